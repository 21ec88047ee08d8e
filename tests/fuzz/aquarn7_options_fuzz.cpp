// Feeds any text to the aquarn7 option-string parser, as the environment
// would, and checks the text options stay terminated and printable.
#include <hero_setup.h>
#include <options.h>
#include <startup.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The first byte picks a named game and a long home folder for "~".
  if (size == 0) return 0;
  named_game = (data[0] & 1) != 0;
  const size_t home_length = (data[0] & 2) != 0 ? kPathSize - 2 : 6;
  memset(home_folder, 'h', home_length);
  home_folder[0] = '/';
  home_folder[home_length - 1] = '/';
  home_folder[home_length] = '\0';
  player_name[0] = save_path[0] = score_path[0] = '\0';
  class_choice = -1;

  std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
  parse_option_string(text.c_str());

  for (const char *value : {player_name, save_path, score_path}) {
    size_t length = strnlen(value, kPathSize);
    if (length >= kOptionTextSize) abort();
    for (size_t i = 0; i < length; i++)
      if (const unsigned char c = static_cast<unsigned char>(value[i]);
          c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0))
        abort();
  }
  if (class_choice < -1 || class_choice >= kHeroClasses) abort();
  return 0;
}
