// Combat. Not built yet: no blow lands, and a killed monster simply leaves
// the level.
#include <combat.h>
#include <curses.h>
#include <lists.h>
#include <rooms.h>
#include <startup.h>

#include <cstdlib>

// Not yet built: no blow is struck.
bool attack_monster_at(GridPos, ItemRec *, bool) { return false; }

// Not yet built: takes the monster off the level without a word, experience
// or dropped items.
void kill_monster(ListNode *node, bool, bool) {
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  for (RoomRec &room : rooms) {
    for (ListNode *light = room.lights; light != nullptr; light = light->next) {
      if (light->data != monster) continue;
      unlink_node(room.lights, light);
      alloc_count -= 1;
      free(light);
      if (room.lights == nullptr) room.flags &= ~ROOM_LIT_BY_MONSTER;
      break;
    }
  }
  mvwaddch(monster_window, monster->pos.y, monster->pos.x, ' ');
  mvwaddch(view_window, monster->pos.y, monster->pos.x,
           static_cast<chtype>(static_cast<unsigned char>(monster->under_char)));
  while (monster->pack != nullptr) {
    ListNode *item = monster->pack;
    unlink_node(monster->pack, item);
    free_item_node(item);
  }
  unlink_node(monster_list, node);
  set_flag(*monster, CF_DEAD);
  link_node_front(discard_list, node);
}
