// The option flags, printable copies of outside texts, and (still to come)
// the option string parser, the options screen and the line editor.
#include <options.h>

#include <cctype>

uint8_t terse;
uint8_t flush_typeahead;
uint8_t jump;
uint8_t step;
uint8_t askme = 1;
uint8_t passgo;

constexpr size_t kPrintableLimit = 50;

void copy_printable_text(char *destination, const char *source, size_t size) {
  if (size == 0) return;
  size_t used = 0;
  for (size_t i = 0; source[i] != '\0' && used < kPrintableLimit && used + 1 < size; i++) {
    unsigned char c = static_cast<unsigned char>(source[i]);
    if (isprint(c) || c == ' ') destination[used++] = static_cast<char>(c);
  }
  destination[used] = '\0';
}

// Placeholder until the options work: no option is read from the string.
void parse_option_string(const char *) {}

// Placeholder until the options work: every edit counts as cancelled.
int edit_text_line(char *, WINDOW *) { return 1; }

// Placeholder until the options work: the screen is not shown.
void show_options_screen() {}
