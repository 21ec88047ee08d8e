// Melee, kills and experience.
// Placeholders until this part of the game is built: no blow lands, and a
// kill gives no message, experience or treasure.
#include <combat.h>
#include <curses.h>
#include <game_state.h>
#include <lists.h>
#include <monsters.h>
#include <random.h>
#include <windows.h>

bool attack_hero(CreatureRec * /*monster*/, ItemRec * /*missile*/, bool /*thrown*/) {
  return false;
}

void kill_monster(ListNode *node, bool /*report*/, bool /*experience*/) {
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  release_monster_effects(monster);
  mvwaddch(monster_window, monster->pos.y, monster->pos.x, ' ');
  mvwaddch(view_window, monster->pos.y, monster->pos.x,
           static_cast<chtype>(static_cast<unsigned char>(monster->under_char)));
  while (monster->pack != nullptr) {
    ListNode *item = monster->pack;
    unlink_node(monster->pack, item);
    free_item_node(item);
  }
  unlink_node(monster_list, node);
  set_flag(*monster, CF_KILLED);
  link_node_front(discard_list, node);
}

bool roll_to_hit(int32_t /*class_index*/, int32_t level, int32_t armour_class, int32_t bonus) {
  return roll_dice(1, 20) + bonus >= 21 - level - armour_class;
}

bool attack_monster_at(GridPos /*target*/, ItemRec * /*weapon*/, bool /*thrown*/) { return false; }
