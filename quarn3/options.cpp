// Options. Stand-ins until the option table and screen are built: nothing is
// parsed and editing a text is always cancelled.
#include <options.h>
#include <turn_state.h>

bool terse;
bool jump;
bool flush;

void parse_option_string(const char *) {}

void show_options_screen() { after = false; }

int edit_text_line(char *, WINDOW *) { return 1; }
