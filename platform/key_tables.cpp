// Looking keys up by curses code and by capability name.
#include <curses.h>
#include <platform/key_tables.h>
#include <term.h>

namespace platform::detail {

bool find_key(std::span<const KeyCode> table, int code, int *key) {
  for (const KeyCode &row : table) {
    if (row.code == code) {
      *key = row.key;
      return true;
    }
  }
  return false;
}

int named_key_code(const char *capability) {
  char *sequence = tigetstr(capability);
  if (sequence == nullptr || sequence == reinterpret_cast<char *>(-1)) return 0;
  int code = key_defined(sequence);
  return code > 0 ? code : 0;
}

}  // namespace platform::detail
