// Reading scrolls: the read command and the effects of the 17 scroll kinds,
// which spells, prayers, the book of spells and worn magic also call.
#pragma once

#include <cstdint>

// The highest row of the monster table the genocide list offers.
constexpr int32_t kGenocideRows = 95;

// With a kind below 0 the "r" command; otherwise the kind's effect with the
// curse (0x1) and blessing (0x20) bits of `flags`. `learn` lets the effect
// make the kind known and offer to name it.
void apply_scroll_effect(int32_t kind, int32_t flags, bool learn);
// Lists the monster kinds, reads a number from 1 to 95 and wipes that kind
// out: its monsters on the level die and it is never made again.
void genocide_monster_kind();
// Whether the typed text is a genocide choice; the row it names, else 0.
int32_t parse_genocide_choice(const char *text);
