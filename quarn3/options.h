// The options the player sets by the option string and the option screen.
#pragma once

#include <curses.h>

extern bool terse;  // short texts
extern bool jump;   // no screen refresh during runs and counted commands
extern bool flush;  // typed-ahead keys are dropped after a monster's attack

// Sets the options named in a QUARNOPTS text.
void parse_option_string(const char *text);
// The "o" command; takes no time.
void show_options_screen();
// Edits `buffer` (of kNameSize bytes) on `win`: 0 done, 1 cancelled, 2 a "-" typed first.
int edit_text_line(char *buffer, WINDOW *win);
