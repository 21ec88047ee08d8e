// Monster kinds and creation. Not built yet: every monster made is a giant
// rat (row 1) with no table flags and no loot.
#include <curses.h>
#include <lists.h>
#include <monsters.h>
#include <startup.h>

#include <cstdio>

// Not yet built: only the stand-in giant rat has a name.
const char *monster_kind_name(int32_t row) { return row == 1 ? "giant rat" : nullptr; }

// Not yet built: every monster made is a giant rat.
int32_t choose_monster_kind(bool, bool) { return 1; }

// Not yet built: fills only the fields the map needs, as a giant rat.
void fill_monster_record(ListNode *node, int32_t kind, GridPos spot, bool) {
  link_node_front(monster_list, node);
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  monster->kind_index = static_cast<int16_t>(kind);
  monster->letter = 'R';
  monster->class_index = kMonsterClass;
  monster->action = kActionNone;
  monster->move_ticks = 6;
  monster->pos = spot;
  monster->prev_pos = spot;
  monster->under_char = static_cast<char>(mvinch(spot.y, spot.x) & A_CHARTEXT);
  monster->stats.level = 1;
  monster->stats.hp = 1;
  monster->stats.ac = 7;
  snprintf(monster->stats.damage, sizeof monster->stats.damage, "%s", "1d3");
  monster->max_stats = monster->stats;
  mvwaddch(monster_window, spot.y, spot.x, static_cast<chtype>(monster->letter));
}

// Not yet built: monsters carry nothing.
void give_monster_loot(CreatureRec *, int32_t) {}

// Not yet built: no kind carries anything.
int32_t monster_kind_carry_chance(int32_t) { return 0; }

// Not yet built: no kind has table flags.
bool monster_kind_has_flag(int32_t, uint32_t) { return false; }

// Not yet built: kinds have no may-be-made flag.
void allow_monster_kind_again(int32_t) {}
