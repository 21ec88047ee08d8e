// Routines and state of modules not written yet that hero movement, sight,
// the hero's attributes and the map helpers call: the item kind tables,
// traps, monster waking and moving, encumbrance. Each stands as a plain
// placeholder; its module replaces it. The worn slots (equipment.h) and the
// maze sight (mazes.h) are declared in their own headers, which shared files
// include; their placeholder definitions are in map_placeholders.cpp.
#pragma once

#include <records.h>

#include <cstdint>

// --- worn equipment ---
#include <equipment.h>

// --- item kinds ---
// The base armour class of an armour kind.
int32_t armour_kind_base_ac(int32_t kind);
// The attack speed of a weapon kind.
int32_t weapon_kind_speed(int32_t kind);
// The name of a monster kind row, or null for a row that has none.
const char *monster_kind_name(int32_t row);
constexpr int32_t kLastMonsterKind = 124;
// The summed bonus of the worn rings of a kind.
int32_t sum_ring_bonus(int32_t kind);
// Weight carried against capacity, after a change of strength or load.
void update_encumbrance();
// Set while a turn passed for the timed effects alone must not pass again.
extern bool idle_turn_lock;

// --- trading post ---
extern int32_t priced_cost;  // the price last quoted, -1 for none

// --- traps and pools ---
extern bool trap_moved_hero;  // a trap or pool has moved the hero
bool is_trap_char(int ch);
TrapRec *find_trap_at(int32_t y, int32_t x);
int spring_trap(CreatureRec *creature, GridPos position);

// --- monsters ---
// The monster standing on a square after its chance to notice the hero.
ListNode *wake(int32_t y, int32_t x);
void execute_monster_move(CreatureRec *monster);
void interrupt_hero_action();

// --- timed effects ---
void end_confusion(void *argument);
