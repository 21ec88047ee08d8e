// The item-creation menu of the acquirement scroll (the wizard also gets
// relics, monsters and the blessing prompt), the wizard's monster menu, and
// the teleport of the hero.
#pragma once

#include <files.h>  // the wizard flag, read by the shared trap lookup

#include <cstdint>

// Lets the player make one item of a chosen class and kind and gives it to
// the hero (in wizard mode also a relic or a monster); escape makes nothing.
void create_item_interactive();
// Asks "Blessing? (+,-,n)": 2 to 4 for "+", -1 to -3 for "-", else 0.
int32_t ask_blessing();
// Pages through monster kinds 1 to 120 and asks for one by number, again
// until it is in range; with `create` makes it beside the hero. The kind.
int32_t ask_monster_kind(bool create);
// Moves the hero to a random floor square of a random room and frees him
// from every hold; the index of the room reached.
int32_t teleport_hero();
