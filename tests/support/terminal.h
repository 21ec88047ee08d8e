// End-to-end terminal harness: runs a program in a pseudo-terminal behind a
// libvterm emulator, types keys as an xterm sends them and reads the screen.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

struct VTerm;
struct VTermScreen;

namespace testsupport {

enum class Key {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  Backspace,
  Enter,
  Tab,
  Escape,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  // Numeric keypad; sent in application mode when the program asked for it.
  Kp0,
  Kp1,
  Kp2,
  Kp3,
  Kp4,
  Kp5,
  Kp6,
  Kp7,
  Kp8,
  Kp9,
  KpEnter,
};

enum Modifier : int { kNone = 0, kShift = 1, kAlt = 2, kCtrl = 4 };

struct TerminalOptions {
  std::vector<std::string> args;                         // after argv[0]
  std::vector<std::pair<std::string, std::string>> env;  // added or replaced
  std::vector<std::string> unset_env;                    // removed
  int rows = 24;
  int cols = 80;
  // Working folder; empty means the harness's own fresh temporary folder,
  // which is also HOME unless env sets HOME.
  std::string folder;
};

class Terminal {
 public:
  // Starts `program`. The child gets PATH, TERM=xterm, HOME=folder(), the
  // sanitizer option variables and the variables of opts.env, nothing else
  // from the test's environment.
  Terminal(const std::string &program, TerminalOptions opts = {});
  ~Terminal();  // kills the program if it still runs
  Terminal(const Terminal &) = delete;
  Terminal &operator=(const Terminal &) = delete;

  void send(std::string_view bytes);
  void key(Key k, int modifiers = kNone);

  // Waits until `text` stands on the screen; fails the test with the whole
  // screen printed when it does not appear within `timeout_ms`.
  bool wait_for(std::string_view text, int timeout_ms = 5000);
  // Waits until nothing has arrived for `quiet_ms`.
  void wait_quiet(int quiet_ms = 150, int timeout_ms = 5000);
  // Takes in what the program has written so far, without waiting.
  void drain() { pump(0); }
  // Waits for the program to end; returns its exit status, or 128 + signal,
  // or -1 (and fails the test) on a timeout.
  int wait_exit(int timeout_ms = 5000);
  bool running();

  std::string line(int row);     // trailing blanks removed
  std::string screen();          // all lines joined by "\n"
  std::pair<int, int> cursor();  // (row, col)
  // Everything the program wrote, raw (what curses sends included).
  const std::string &output() const { return raw_; }

  // The terminal's modes (line editing, echo ...): as they are now, or as the
  // program left them once it has ended.
  termios modes();
  // The modes a program starts with here: a fresh pseudo-terminal's.
  static termios fresh_modes();
  // Reads what has arrived, waiting up to `timeout_ms` for the first bytes.
  void pump(int timeout_ms);

  const std::string &folder() const { return folder_; }
  pid_t pid() const { return pid_; }  // the program's own process
  // When the program's process was forked.
  std::chrono::steady_clock::time_point started() const { return started_; }
  TempFolder &temp() { return *temp_; }

 private:
  void feed(const char *bytes, size_t len);
  void write_all(const char *bytes, size_t len);
  static void on_output(const char *s, size_t len, void *user);

  std::unique_ptr<TempFolder> temp_;
  std::string folder_;
  int master_ = -1;
  pid_t pid_ = -1;
  std::chrono::steady_clock::time_point started_;
  int status_ = -1;
  bool exited_ = false;
  int rows_ = 24;
  int cols_ = 80;
  VTerm *vt_ = nullptr;
  VTermScreen *vscreen_ = nullptr;
  std::string raw_;
  std::string escape_;     // an escape sequence not yet complete
  char last_graphic_ = 0;  // the character a repeat would repeat, or 0
  termios last_modes_{};
};

// Checks that the program left the terminal's line editing and echo on, and
// its local, input and output modes as a fresh terminal has them.
void expect_modes_as_they_were(Terminal &t);

}  // namespace testsupport
