// Sticks: zapping wands and staves, a new stick's values and the charge text
// of stick names.
#pragma once

#include <records.h>

#include <cstdint>

bool zap_command(int32_t kind, uint32_t flags);
// A monster zaps the stick in its hand at the hero.
void zap_stick_at_hero(CreatureRec *monster);
// Sets a new stick's weight, charges and damage by its type word and kind.
void prepare_new_stick(ItemRec *item);
// " [%d charges]" (terse " [%d]") once the bonus is known, else ""; in a
// static buffer overwritten by the next call.
const char *format_charge_text(const ItemRec *item);
// Flies a bolt of the named kind from the start square in the direction;
// `cause` is the death cause when it kills the hero.
void launch_bolt(CreatureRec *user, GridPos start, GridPos direction, bool retarget, int16_t cause,
                 const char *name, int32_t damage);
// Applies a stick's effect for a user (hero or monster); `item` is the stick
// or relic zapped, or null; flags: bit 1 cursed, 0x20 blessed.
void apply_stick_effect(CreatureRec *user, ItemRec *item, GridPos direction, int32_t kind,
                        uint32_t flags);
// Drains the hero's life into the monsters on rows first..last and columns
// first..last, shared among them.
void zap_drain_life(int32_t first_row, int32_t last_row, int32_t first_col, int32_t last_col);
