// Routines that level building calls and that other modules of the game will
// provide: monster and item creation, the other level builders and the
// suffocation fuse. Until then they stand here as placeholders.
#pragma once

#include <records.h>

#include <cstdint>

// Item maker counters: levels built since food was last made, food made here.
extern int32_t levels_without_food;
extern int32_t food_this_level;

int32_t choose_monster_kind(bool wandering, bool no_lords);
void fill_monster_record(ListNode *node, int32_t kind, GridPos spot, bool use_max);
void give_monster_loot(CreatureRec *monster, int32_t chance);
int32_t monster_kind_carry_chance(int32_t kind);
bool monster_kind_has_flag(int32_t kind, uint32_t flag);
void allow_monster_kind_again(int32_t kind);
void kill_monster(ListNode *node, bool announce, bool reward);

ListNode *make_item_of_kind(int32_t class_char, int32_t kind, int32_t a, int32_t b);
ListNode *make_random_item(int32_t category, bool allow_bad);

void stock_trading_post(bool full);
void make_maze_level();
void make_outdoor_level(int32_t line, int32_t col, int32_t line_step, int32_t col_step,
                        bool first_line);

void die_of_suffocation(void *argument);
