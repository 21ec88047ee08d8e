// Machine-dependent services every game links: the user's name, the home
// folder, the shell escape, the start and end of the screen, the advanced
// games' key reader and the classic games' last prompt. The classic games read
// keys through the decoder of <platform/key_decoder.h> with their own bindings.
#pragma once

#include <curses.h>

namespace platform {

// The user's name (password entry, then USERNAME, LOGNAME, USER, "nobody"),
// at most 79 characters, in a static buffer valid until the next call.
const char *lookup_user_name();

// The home folder (HOME, else the password entry's folder, else HOMEDRIVE
// followed by HOMEPATH), ending in "/" unless empty; at most 259 characters,
// in a static buffer valid until the next call. A folder that would need more
// gives the empty text rather than a cut one that names another folder.
const char *lookup_home_folder();

// Runs the user's command shell (COMSPEC, else SHELL, else /bin/sh) and waits
// for it; a shell that cannot be started is ignored. The interrupt and quit
// signals are ignored while the shell runs.
void spawn_shell();

// Starts curses (initscr) for the program `game` and trims the terminal's
// description (use_short_cursor_motions). A terminal that cannot address the
// cursor is refused before anything is drawn: the terminal's modes are put
// back, "GAME: this terminal cannot move the cursor (no cursor addressing)"
// goes to the standard error and the program ends with status 1.
void start_screen(const char *game);

// Ends curses when it has started and is still on, before the game writes to
// the terminal itself.
void end_screen();

// Drops from the running terminal's description the cursor motions, line
// clearing and repeats that only make curses' choice of output dearer; call it right
// after initscr. What reaches the screen stays the same.
void use_short_cursor_motions();

// The advanced games' key reader. Reads one key from `win` and turns cursor,
// keypad and escape-sequence keys into the move letters h j k l y u b n
// (upper case to run) and "."; every other key comes back as its character. The result is in 0..127; a failed
// read gives 27 (escape). Leaves the terminal in raw mode without half-delay.
int read_game_key(WINDOW *win);

// True when the last read_game_key ended on a failed read of the input (a
// closed or broken terminal, or a signal), not on a key or a lone escape.
bool game_key_read_failed();

// The last prompt of a classic game, once curses has ended: shows "[Press
// return to exit]" and ends the program with status 0 on a line of standard
// input, its end, or an interrupt, termination or hang-up. A signal the game
// recorded before (`recorded_before` says so) ends it at once; one that comes
// while it waits ends the wait, whenever it comes. After a signal a new line
// stands where the return key's echo would be.
[[noreturn]] void press_return_to_exit(bool (*recorded_before)());

}  // namespace platform
