// Monster kinds and the making of monsters.
// Placeholders until this part of the game is built: a monster is recorded
// and linked but has no kind yet, so nothing is drawn for it.
#include <curses.h>
#include <lists.h>
#include <messages.h>
#include <monsters.h>
#include <windows.h>

int32_t choose_monster_kind(bool /*wandering*/, bool /*unique_placed*/) { return 1; }

void fill_monster_record(ListNode *node, int32_t kind, GridPos square, bool /*max_hit_points*/) {
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  monster->kind_index = static_cast<int16_t>(kind);
  monster->class_index = kMonsterClass;
  monster->pos = square;
  monster->stats.hp = 1;
  monster->under_char = static_cast<char>(mvwinch(view_window, square.y, square.x) & A_CHARTEXT);
  link_node_front(monster_list, node);
}

void give_monster_loot(CreatureRec * /*monster*/, int32_t /*chance*/) {}
int32_t monster_kind_carry_chance(int32_t /*kind*/) { return 0; }
const char *monster_kind_name(int32_t /*kind*/) { return "monster"; }
void allow_monster_kind_again(int32_t /*kind*/) {}
void scatter_monsters(int32_t /*count*/, bool /*forced*/) {}

ListNode *wake(int32_t y, int32_t x) {
  for (ListNode *node = monster_list; node != nullptr; node = node->next) {
    const CreatureRec *monster = static_cast<const CreatureRec *>(node->data);
    if (monster->pos == GridPos{x, y}) return node;
  }
  show_message("Can't find monster in show");
  return nullptr;
}

void kill_monster(ListNode *node, bool /*announce*/, bool /*reward*/) {
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  mvwaddch(monster_window, monster->pos.y, monster->pos.x, ' ');
  mvwaddch(view_window, monster->pos.y, monster->pos.x, static_cast<chtype>(monster->under_char));
  unlink_node(monster_list, node);
  link_node_front(discard_list, node);
}

void release_monster_effects(CreatureRec * /*monster*/) {}
