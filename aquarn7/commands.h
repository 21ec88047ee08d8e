// The simple commands: quitting, searching, help, looking, the stairs, the
// shell, naming, the purse and stealing.
#pragma once

#include <advanced/help_rows.h>
#include <records.h>

#include <array>
#include <cstdint>

constexpr int kHelpRows = 56;
extern const std::array<HelpRow, kHelpRows + 1> help_table;  // ended by a row with key 0

extern bool in_shell;  // set while the shell escape runs

// Asks "Really quit?"; "yes" records the game and ends the program.
void confirm_quit();
// Searches the eight squares around the hero. A thorough search always finds
// traps and never secret doors; mode 1 finds secret doors only, always.
void search_surroundings(bool thorough, int32_t mode);
void show_help();
// Names a screen character; 0 asks for one.
void identify_map_char(int ch);
void show_what_is_there();
void descend_stairs();
void ascend_stairs();
void escape_to_shell();
void ask_name_target();
// Marks one item or names its kind; with no node the player chooses one.
void name_or_mark_item(ListNode *node, bool mark);
void assign_monster_name();
// "*" in two phases: the counting takes longer the fuller the purse.
void tally_purse_gold();
// The second phase of control-T: the hero's next_step is the direction.
void steal_command();
