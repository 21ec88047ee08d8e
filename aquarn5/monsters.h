// Making monsters: the depth that sets their strength, whether the hero sees
// one, choosing a kind, filling the record, placing them near a creature or
// over a maze or outdoor level, the kind of a letter and what a monster
// leaves behind when it goes.
#pragma once

#include <records.h>

#include <cstdint>

constexpr int32_t kRingOfAlertness = 5;
constexpr int32_t kRingOfAggravation = 6;
constexpr int32_t kRingOfStealth = 12;
constexpr int32_t kRingOfHeroism = 20;

// The larger of turns played / 600 + 1 and the dungeon depth.
int32_t monster_depth();
// Whether the hero sees the monster: not invisible (shadowy ones show when a
// roll of 100 comes out 90 or more) unless he sees invisible; an ambusher
// only with a ring of alertness.
bool can_see_monster(const CreatureRec &monster);
// A row of the monster table for the current depth.
int32_t choose_monster_kind(bool wanderer, bool no_uniques);
// Fills the zeroed creature of `node` from the row, links it at the head of
// the level's monsters and draws it; `maximal` takes the highest hit points
// and intelligence the row allows.
void fill_monster_record(ListNode *node, int32_t kind, GridPos position, bool maximal);
// Makes a monster of the row (0: a random one) on a free square within two
// steps of the creature, awake and heading for the hero; false when none came.
bool create_monster_near(const CreatureRec *creature, int32_t kind, bool report);
// Places monsters on floor squares of room 0; the number placed.
int32_t scatter_monsters(int32_t count, bool forced);
// The row with that glyph nearest three times the monster depth, or 0.
int32_t find_monster_by_char(int ch);
// The name of a row of the monster table.
const char *monster_kind_name(int32_t row);
// The row's carry chance in per cent.
int32_t monster_kind_carry_chance(int32_t row);
// Lets a unique kind be made again.
void allow_monster_kind_again(int32_t row);
// Wakes the monster and sends it at the hero.
void send_at_hero(CreatureRec *monster);
// Takes a light-carrying monster off the room's list of light carriers; true when the room has no
// light carrier left.
bool remove_light_carrier(RoomRec *room, const CreatureRec *monster);
// Sends every goal, exit goal and the hero's fear that points at the
// position back to the hero, so that nothing heads for a freed record.
void forget_goals_on(const GridPos *position);
// A holding monster lets go of the hero; he is free when none holds him.
void release_hold(CreatureRec *monster);
// Undoes what the monster still does to the hero and the level as it goes.
void release_monster_effects(CreatureRec *monster);
