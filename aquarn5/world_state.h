// What the creatures and items keep between turns and the save file carries:
// trading, pricing, the pack's size, missile groups, energy spent and the
// last chase step. Data only; defined in world_state.cpp.
#pragma once

#include <records.h>

#include <cstdint>

constexpr int kPricedNameSize = 160;
constexpr int32_t kMaxPackEntries = 22;

extern int32_t trade_transactions;         // purchases at the current trading post
extern int32_t priced_cost;                // the price last quoted, -1 for none
extern char priced_name[kPricedNameSize];  // the item last priced
extern int32_t pack_count;                 // entries in the hero's pack, at most 22
extern int32_t next_group;                 // the next missile group number
extern int32_t spell_points_used;
extern int32_t prayer_points_used;
extern GridPos chase_step_pos;  // the square the last chase step chose
