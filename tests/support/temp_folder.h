// A fresh temporary folder, removed with everything in it when the object goes.
#pragma once

#include <string>

namespace testsupport {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder &) = delete;
  TempFolder &operator=(const TempFolder &) = delete;

  const std::string &path() const { return path_; }
  // path() + "/" + name
  std::string file(const std::string &name) const;
  // Writes `bytes` to file(name), replacing it.
  void write(const std::string &name, const std::string &bytes) const;
  // The whole content of file(name); empty when it does not exist.
  std::string read(const std::string &name) const;
  bool exists(const std::string &name) const;

 private:
  std::string path_;
};

}  // namespace testsupport
