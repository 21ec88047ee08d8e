// A small drawn level for the movement and trap tests: one lit room with a
// door, a passage that bends and ends in a T, and no other rooms.
#pragma once

#include <curses.h>
#include <game_state.h>
#include <levels.h>
#include <lists.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <records.h>
#include <rooms.h>
#include <windows.h>

#include "game_screen.h"

// Room 0 is columns 0 to 7, lines 1 to 5, with its door at (7, 3).
inline constexpr const char *kSmallMap[] = {
    "--------",          //
    "|......|",          //
    "|......+#####",     //
    "|......|    #",     //
    "--------    #",     //
    "            #",     //
    "         #######",  //
};

class SmallMap {
 public:
  SmallMap() {
    release_level();
    reset_monster_kinds();
    erase();
    for (int i = 0; i < 7; ++i) mvaddstr(i + 1, 0, kSmallMap[i]);
    for (RoomRec &room : rooms)
      room = RoomRec{5, 5, -screen_lines, 0, ROOM_ABSENT, nullptr, nullptr};
    rooms[0] = RoomRec{0, 1, 8, 5, 0, nullptr, nullptr};
    level_type = kLevelRooms;
    trap_count = 0;
    trap_moved_hero = false;
    depth = 1;
    stocked_depth = 1;
    bottom_level = 50;
    hero.stats.hp = 1000;
    hero.stats.dex = 0;
    last_message[0] = '\0';
    touchwin(stdscr);
  }
  ~SmallMap() {
    while (followers != nullptr) {
      ListNode *node = followers;
      unlink_node(followers, node);
      link_node_front(monster_list, node);
    }
    release_level();
    trap_count = 0;
    hero_room = nullptr;
  }
  SmallMap(const SmallMap &) = delete;
  SmallMap &operator=(const SmallMap &) = delete;

  // A monster of the letter (of the kind the letter names) at the square,
  // linked and drawn.
  static CreatureRec *add_monster(GridPos at, char letter, int32_t hp) {
    ListNode *node = new_list_node(sizeof(CreatureRec));
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    monster->pos = at;
    monster->letter = letter;
    monster->kind_index = static_cast<int16_t>(find_monster_by_char(letter));
    monster->class_index = kMonsterClass;
    monster->stats.hp = hp;
    monster->stats.level = 1;
    monster->stats.ac = 10;
    monster->under_char = '.';
    link_node_front(monster_list, node);
    mvwaddch(monster_window, at.y, at.x, static_cast<chtype>(letter));
    return monster;
  }

  static TrapRec &add_trap(GridPos at, char kind) {
    TrapRec &trap = traps[trap_count++];
    trap = TrapRec{kind, '.', at, 0};
    mvaddch(at.y, at.x, static_cast<chtype>(kind));
    return trap;
  }

  static bool listed(ListNode *head, const CreatureRec *monster) {
    for (ListNode *node = head; node != nullptr; node = node->next)
      if (node->data == monster) return true;
    return false;
  }
};
