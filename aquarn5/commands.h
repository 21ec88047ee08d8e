// The simple commands: search, help, identifying a map character, the
// stairs, the shell, calling a kind and marking an item, the direction
// prompt; and the name the combat and magic messages give a creature.
#pragma once

#include <advanced/help_rows.h>

#include <array>
#include <cstdint>

constexpr int kHelpRows = 53;
extern const std::array<HelpRow, kHelpRows + 1> help_table;  // ended by a row with key 0

// Examines the eight squares around the hero ("s" passes false, false; the
// thief's daemon forces it: traps always, secret doors never; the chime
// looks for doors only).
void search_surroundings(bool forced, bool doors_only);
// The "?" command.
void show_help();
// The "/" command.
void identify_map_char();
// The ">" command.
void descend_stairs();
// The "<" command.
void ascend_stairs();
// The "!" command.
void escape_to_shell();
// "c" calls a kind, "m" marks one item.
void name_or_mark_item(bool mark);
// Asks for a direction into `direction`; false on escape. A confused or
// dancing hero mostly gets a random one.
bool ask_direction();
// "you" for no name, "it" while the hero is blind, else "the " and the name;
// in a static buffer.
const char *format_creature_name(const char *name, bool capitalise);
