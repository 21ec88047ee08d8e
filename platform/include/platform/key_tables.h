// The rows of the platform's two key readers' tables, and looking keys up in
// them.
#pragma once

#include <span>

namespace platform {

// A curses code or a character, and the game key it gives.
struct KeyCode {
  int code;
  int key;
};

// A key ncurses knows only by the terminal's extended capability name, and
// the game key it gives.
struct NamedKeyCode {
  const char *capability;
  int key;
};

}  // namespace platform

namespace platform::detail {

// The key of the row for `code` in `table`, put in `key`; false when no row
// has it.
bool find_key(std::span<const KeyCode> table, int code, int *key);

// The curses code the current terminal gives the key named `capability`, or
// 0 when it has none.
int named_key_code(const char *capability);

}  // namespace platform::detail
