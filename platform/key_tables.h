// Looking keys up in the tables of the platform's two key readers.
#pragma once

#include <platform/key_decoder.h>

#include <span>

namespace platform::detail {

// The key of the row for `code` in `table`, put in `key`; false when no row
// has it.
bool find_key(std::span<const KeyCode> table, int code, int *key);

// The curses code the current terminal gives the key named `capability`, or
// 0 when it has none.
int named_key_code(const char *capability);

}  // namespace platform::detail
