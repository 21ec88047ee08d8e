// Scrolls: the read command, the effect of every scroll kind and genocide.
#pragma once

#include <cstdint>

// With a negative kind, the read command in two phases; otherwise applies
// the kind's effect at once. `flags` give cursed and blessed; a non-zero
// `identify` lets the effect make the kind known.
void apply_scroll_effect(int32_t kind, uint32_t flags, int32_t identify);
// Asks for a monster kind and wipes it out.
void genocide_monster_kind();
// Kills every monster of the kind on the level and bars the kind for good.
void wipe_out_monster_kind(int32_t kind);
