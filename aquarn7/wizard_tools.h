// The item-creation menu, the blessing prompt and the monster-kind menu that
// the acquirement and genocide scrolls open; the wizard gets more choices.
#pragma once

#include <cstdint>

// Lets the player make one item (with the wizard flag also a relic or a
// monster) and gives it to the hero; escape makes nothing.
void create_item_interactive();
// Asks "Blessing? (+,-,n)": 2 to 4 for "+", -1 to -3 for "-", else 0.
int32_t ask_blessing();
// Pages through the monster kinds (rows 1 to 125 with the full list, else 1
// to 97) and asks which to `verb`; the chosen row, asked again until it is
// one of those shown.
int32_t ask_monster_kind(bool full_list, const char *verb);
