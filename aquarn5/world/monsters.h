// Monster kinds and the making of monsters: choosing a kind, filling the
// record, placing monsters, their loot, waking, killing, and undoing what a
// monster holds when it leaves play.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

#include <cstdint>

// A kind for the current depth and turn count; no kind above 95 once a
// unique is placed.
int32_t choose_monster_kind(bool wandering, bool unique_placed);
// Fills the zeroed creature of `node` from the kind, puts it at the square
// and links it at the front of monster_list.
void fill_monster_record(ListNode *node, int32_t kind, GridPos square, bool max_hit_points);
// Adds to the monster's pack what its kind's carry flags name.
void give_monster_loot(CreatureRec *monster, int32_t chance);
// The kind's carry chance in per cent.
int32_t monster_kind_carry_chance(int32_t kind);
// The kind's name.
const char *monster_kind_name(int32_t kind);
// Lets a unique kind be made again (its may-be-made byte).
void allow_monster_kind_again(int32_t kind);
// Puts count + depth monsters (half of them unless forced) in room 0.
void scatter_monsters(int32_t count, bool forced);
// The node of the monster standing at the square, after its chance to
// notice the hero; null with a message when none stands there.
ListNode *wake(int32_t y, int32_t x);
// Takes the monster out of play, with its experience and pack when `reward`.
void kill_monster(ListNode *node, bool announce, bool reward);
// Undoes what the monster holds on the level (the hold, its light...).
void release_monster_effects(CreatureRec *monster);
