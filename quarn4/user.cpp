// The user's name and home folder, from the environment and the password
// entry.
#include <pwd.h>
#include <text.h>
#include <unistd.h>
#include <user.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Both lookups try their sources in turn, with an unset or empty text treated as null so that the
// next source is tried. The result is copied into a static buffer, which the next call of the same
// lookup overwrites.
const char *set_text(const char *name) {
  return name != nullptr && name[0] != '\0' ? name : nullptr;
}

}  // namespace

const char *lookup_user_name(int user_number) {
  static char name[80];
  const char *chosen = nullptr;
  if (user_number == kUserNumber) {
    chosen = set_text(getenv("LOGNAME"));
    if (chosen == nullptr) {
      const passwd *entry = getpwuid(geteuid());
      if (entry != nullptr) chosen = set_text(entry->pw_name);
    }
  } else {
    // Being non-null, this skips the environment variables below.
    chosen = "someone";
  }
  if (chosen == nullptr) chosen = set_text(getenv("USERNAME"));
  if (chosen == nullptr) chosen = set_text(getenv("USER"));
  if (chosen == nullptr) chosen = "nobody";
  copy_bounded(name, sizeof name, chosen);
  return name;
}

const char *lookup_home_folder() {
  static char folder[260];
  const char *home = set_text(getenv("HOME"));
  if (home == nullptr) {
    const passwd *entry = getpwuid(geteuid());
    if (entry != nullptr) home = set_text(entry->pw_dir);
  }
  copy_bounded(folder, sizeof folder, home != nullptr ? home : "");
  size_t length = strlen(folder);
  // One slash at most goes: "/" becomes empty, and "/a//" becomes "/a/".
  if (length > 0 && folder[length - 1] == '/') folder[length - 1] = '\0';
  return folder;
}
