// Room light: whether a room counts as lit, and lighting or darkening the
// hero's room, told on the message line and redrawn on the view.
#include <advanced/movement.h>
#include <curses.h>
#include <game_state.h>  // in_daylight
#include <mazes.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <rooms.h>
#include <windows.h>  // view_window

// Decides whether a room counts as lit and switches its darkness on or off around the hero. A room
// without ROOM_DARK is lit; a dark one can still be lit by a monster, though in a maze only if the
// hero has a line of sight to one of the room's lights. set_room_light asks this question to
// choose its message, changes the flag, then redraws the view.
bool is_room_lit(const RoomRec *room) {
  if ((room->flags & ROOM_DARK) == 0) return true;
  if ((room->flags & ROOM_LIT_BY_MONSTER) == 0) return false;
  if (level_type != LEVEL_MAZE) return true;
  for (const ListNode *node = room->lights; node != nullptr; node = node->next) {
    const CreatureRec *light = static_cast<const CreatureRec *>(node->data);
    if (can_see_in_maze(light->pos.y, light->pos.x)) return true;
  }
  return false;
}

bool set_room_light(bool bright, bool darken) {
  RoomRec *room = find_room_at(&hero.pos);
  const bool outdoor_day = level_type == LEVEL_OUTDOOR && in_daylight;
  const char *area = level_type == LEVEL_OUTDOOR ? "area" : "room";
  bool showed = false;
  if (darken) {
    if (room == nullptr || !is_room_lit(room)) {
      show_message("Nothing seems to happen.");
    } else {
      room->flags |= ROOM_DARK;
      // Asked again after the flag is set: a monster's light or daylight can keep the place
      // bright, and then no darkness is announced.
      if (is_room_lit(room) || outdoor_day)
        show_message("Nothing seems to happen.");
      else
        show_message("The %s suddenly goes dark.", area);
      showed = true;
    }
  } else {
    // This test must come before ROOM_DARK is cleared below, or the room would already look lit.
    if (room != nullptr && !is_room_lit(room) && !outdoor_day) {
      append_message("The %s is lit", area);
      if (!opt_terse) append_message(" by a %s blue light.", bright ? "bright" : "shimmering");
      flush_message();
      showed = true;
    } else if ((mvinch(hero.pos.y, hero.pos.x) & A_CHARTEXT) == '#') {
      show_message("The corridor glows %sand then fades", bright ? "brightly " : "");
      showed = true;
    } else {
      show_message("Nothing seems to happen.");
    }
    if (bright) {
      // Bright light clears the flag in the whole room table, even when the hero stands in no
      // room.
      for (RoomRec &each : rooms) each.flags &= ~ROOM_DARK;
    } else if (room != nullptr) {
      room->flags &= ~ROOM_DARK;
    }
  }
  reveal_room_at(hero.pos);
  // Drawn after the reveal so that the hero ends up on top.
  mvwaddch(view_window, hero.pos.y, hero.pos.x, static_cast<chtype>(hero_glyph));
  return showed;
}
