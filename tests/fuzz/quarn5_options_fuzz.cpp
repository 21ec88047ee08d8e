// Feeds any text to the quarn5 option-string parser, as the environment
// would, and checks its text options stay terminated and its style in range.
#include <options.h>
#include <files.h>
#include <option_screen.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The first byte picks a named game and a long home folder for "~".
  if (size == 0) return 0;
  named_game = data[0] & 1;
  const size_t home_length = (data[0] & 2) != 0 ? sizeof home_folder - 1 : 6;
  memset(home_folder, 'h', home_length);
  home_folder[0] = '/';
  home_folder[home_length - 1] = '/';
  home_folder[home_length] = '\0';
  player_name[0] = save_path[0] = fruit[0] = '\0';
  inventory_style = 0;

  std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
  parse_option_string(text.c_str());

  if (strnlen(player_name, sizeof player_name) == sizeof player_name ||
      strnlen(save_path, sizeof save_path) == sizeof save_path ||
      strnlen(fruit, sizeof fruit) == sizeof fruit)
    abort();
  if (inventory_style < 0 || inventory_style > 2) abort();
  return 0;
}
