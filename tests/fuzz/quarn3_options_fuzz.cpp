// Feeds any text to the quarn3 option-string parser, as the environment
// would, and checks its text options stay terminated and printable.
#include <files.h>
#include <options.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

static void check_text(const char *text, size_t size) {
  if (strnlen(text, size) == size) abort();
  for (const char *c = text; *c != '\0'; c++)
    if (iscntrl(static_cast<unsigned char>(*c))) abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The first byte picks a named game and a long home folder for "~".
  if (size == 0) return 0;
  named_game = data[0] & 1;
  const size_t home_length = (data[0] & 2) != 0 ? sizeof home_folder - 1 : 6;
  memset(home_folder, 'h', home_length);
  home_folder[0] = '/';
  home_folder[home_length - 1] = '/';
  home_folder[home_length] = '\0';
  player_name[0] = save_path[0] = fruit_name[0] = '\0';
  std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
  parse_option_string(text.c_str());
  check_text(player_name, sizeof player_name);
  check_text(fruit_name, sizeof fruit_name);
  check_text(save_path, sizeof save_path);
  return 0;
}
