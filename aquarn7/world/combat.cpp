// Combat. Creature names are whole; no blow lands yet, monsters use no
// weapons, and a killed monster simply leaves the level.
#include <chase.h>
#include <combat.h>
#include <curses.h>
#include <lists.h>
#include <monsters.h>
#include <rooms.h>
#include <startup.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Not yet built: no blow is struck.
bool attack_monster_at(GridPos, ItemRec *, bool) { return false; }
bool attack_hero(CreatureRec *, ItemRec *, bool) { return false; }
bool attack_other_monster(CreatureRec *, GridPos, ItemRec *, bool) { return false; }

// Not yet built: monsters fight bare-handed.
ListNode *pick_monster_weapon(ListNode *, CreatureRec *) { return nullptr; }

const char *format_creature_name(const char *name, bool capitalise) {
  static char text[200];
  if (name == nullptr)
    snprintf(text, sizeof text, "%s", "you");
  else if (has_flag(hero, CF_BLIND) || strcmp(name, "something") == 0)
    snprintf(text, sizeof text, "%s", "something");
  else if (islower(static_cast<unsigned char>(name[0])))
    snprintf(text, sizeof text, "the %s", name);
  else
    snprintf(text, sizeof text, "%s", name);
  if (capitalise) text[0] = static_cast<char>(toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// Not yet built: takes the monster off the level, undoing what it held,
// without a word, experience or dropped items.
void kill_monster(ListNode *node, bool, bool) {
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
  release_goals_on(&monster->pos);
  set_flag(*monster, CF_DEAD);
  link_node_front(discard_list, node);
}
