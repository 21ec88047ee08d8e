// Feeds any text to the quarn4 option-string parser, as the environment
// would, and checks its text options stay terminated and within 50
// characters after the home folder.
#include <files.h>
#include <options.h>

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
  home_folder[home_length] = '\0';
  player_name[0] = save_path[0] = fruit_name[0] = '\0';

  std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
  parse_option_string(text.c_str());

  for (const char *field : {static_cast<const char *>(player_name), static_cast<const char *>(fruit_name)})
    if (strnlen(field, kNameSize) == kNameSize) abort();
  if (strnlen(save_path, sizeof save_path) == sizeof save_path) abort();
  if (named_game && (player_name[0] != '\0' || save_path[0] != '\0')) abort();
  for (uint8_t flag : {terse, flush_typeahead, jump, step, askme, passgo})
    if (flag > 1) abort();
  return 0;
}
