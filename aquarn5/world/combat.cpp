// Melee, kills and experience.
// Placeholders until this part of the game is built: no blow lands, and a
// kill gives no message, experience or treasure.
#include <combat.h>
#include <curses.h>
#include <kinds.h>
#include <lists.h>
#include <monsters.h>
#include <windows.h>

bool attack_hero(CreatureRec * /*monster*/, ItemRec * /*missile*/, bool /*thrown*/) {
  return false;
}

bool is_item_magic(const ItemRec *item) {
  switch (item->class_char) {
    case ')':
      return item->hit_bonus != 0 || item->damage_bonus != 0;
    case ']':
      return item->kind_index >= 0 && item->kind_index < kArmourKinds &&
             item->value != armour_kind_table[item->kind_index].base_ac;
    case '!':
    case '?':
    case '=':
    case '/':
    case ';':
    case ',':
      return true;
    default:
      return false;
  }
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
