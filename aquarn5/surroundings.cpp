// The look around the hero after every action: what he leaves behind fades to
// what he remembers, what he sees now is drawn, and a careful run stops where
// something shows up.
#include <curses.h>
#include <game_state.h>
#include <map_helpers.h>
#include <mazes.h>
#include <movement.h>
#include <rooms.h>
#include <squares.h>
#include <surroundings.h>
#include <traps.h>
#include <turn_state.h>
#include <waking.h>
#include <windows.h>

#include <cstring>

constexpr int32_t kOutdoorDayReach = 6;
constexpr int32_t kOutdoorLitReach = 3;

// Rock and walls: what a maze passage is bounded by.
static bool is_rock_or_wall(int ch) { return ch == ' ' || ch == '-' || ch == '|'; }

// The map as far as the terminal reaches now (LINES and COLS, which a resize
// changes while the screen's size stays).
static bool on_terminal_map(int32_t y, int32_t x) {
  return x >= 0 && x < COLS && y >= 1 && y <= LINES - 3;
}

namespace {

// Map characters that stay in view where the hero no longer sees.
bool is_remembered(int ch) { return ch > 0 && strchr(" \"#$%&'+->^`{|}~", ch) != nullptr; }

// Whether one of the light carriers of the room can be seen in the maze.
bool carrier_seen(const RoomRec *room) {
  for (const ListNode *node = room->lights; node != nullptr; node = node->next) {
    const CreatureRec *carrier = static_cast<const CreatureRec *>(node->data);
    if (carrier != nullptr && can_see_in_maze(carrier->pos.y, carrier->pos.x)) return true;
  }
  return false;
}

bool is_dark(const RoomRec *room) { return (room->flags & ROOM_DARK) != 0; }
bool has_carriers(const RoomRec *room) { return (room->flags & ROOM_LIT_BY_MONSTER) != 0; }

// Whether an opening seen lets the room be revealed: a dark room only by its
// light carriers (in a maze only by carriers in sight).
bool reveals(const RoomRec *room) {
  if (room == nullptr || !is_dark(room)) return true;
  if (!has_carriers(room)) return false;
  return level_type != kLevelMaze || carrier_seen(room);
}

// What a monster hides at its square: the map character, a trap as it shows,
// the dark floor of an unlit room as nothing.
char under_char_at(int32_t y, int32_t x, const RoomRec *room) {
  int under = map_char(y, x);
  if (is_trap_char(under)) {
    const TrapRec *trap = find_trap_at(y, x);
    if (trap != nullptr && (trap->flags & TRAP_FOUND) == 0) under = trap->shown;
  }
  if (under == '.' && room != nullptr && is_dark(room) && !has_flag(hero, CF_BLIND) &&
      (!has_carriers(room) || (level_type == kLevelMaze && !carrier_seen(room))))
    under = ' ';
  return static_cast<char>(under);
}

}  // namespace

void look_around(bool wake_monsters, bool forced) {
  const GridPos old = hero.prev_pos;
  const GridPos now = hero.pos;
  RoomRec *room = find_room_at(&now);
  const bool outdoor = level_type == kLevelOutdoor;
  const bool maze = level_type == kLevelMaze;
  const bool blind = has_flag(hero, CF_BLIND);
  const bool moved = !(old == now);
  int32_t reach = 1;
  if (outdoor)
    reach = in_daylight ? kOutdoorDayReach
                        : (room != nullptr && is_room_lit(room) ? kOutdoorLitReach : 1);
  int cursor_y, cursor_x;
  getyx(view_window, cursor_y, cursor_x);
  const bool forget =
      outdoor ? !in_daylight : hero_room != nullptr && !is_room_lit(hero_room) && !blind;
  bool light = false;
  const bool maze_step = maze && moved && !running && !blind;

  // What the hero leaves behind: only a view that forgets, or a step in a
  // maze, asks what the squares keep (a square's look draws no number, and
  // the squares around the hero now are read again below).
  if (forget || maze_step) {
    for (int32_t x = old.x - reach; x <= old.x + reach; x++) {
      for (int32_t y = old.y - reach; y <= old.y + reach; y++) {
        if (!on_terminal_map(y, x)) continue;
        const int c = remembered_char(y, x);
        if (forget && !(GridPos{x, y} == now)) {
          if (!is_remembered(c))
            mvwaddch(view_window, y, x, ' ');
          else if (is_monster_letter(view_char(y, x)))
            mvwaddch(view_window, y, x, static_cast<chtype>(c));
        }
        if (maze_step && !is_rock_or_wall(c) && across_travel(old, y, x)) light = true;
      }
    }
  }
  if (light && reveals(room)) reveal_room_at(old);

  if (maze && is_rock_or_wall(show(old.y, old.x)) != is_rock_or_wall(show(now.y, now.x))) {
    light = !blind;
    if (!blind && is_room_lit(&rooms[0])) reveal_room_at(old);
  }

  // What the hero sees now.
  const bool careful = running && door_stop && !first_move;
  RunLook look;
  for (int32_t x = now.x - reach; x <= now.x + reach; x++) {
    for (int32_t y = now.y - reach; y <= now.y + reach; y++) {
      if (!on_terminal_map(y, x)) continue;
      const bool own = GridPos{x, y} == now;
      if (is_monster_letter(monster_char(y, x))) {
        CreatureRec *monster = nullptr;
        if (wake_monsters) {
          ListNode *node = wake(y, x);
          if (node != nullptr) monster = static_cast<CreatureRec *>(node->data);
        } else {
          monster = find_monster_at(y, x);
        }
        if (monster != nullptr) monster->under_char = under_char_at(y, x, room);
      }
      int ch = show(y, x);
      if (ch == '&') ch = choose_wall_char(y, x);
      const bool drawn = blind ? own : !own && !(room == nullptr && (ch == '-' || ch == '|'));
      if (!drawn) continue;
      if (maze && (forced || moved) && !is_rock_or_wall(ch) && across_travel(now, y, x))
        light = !blind;
      mvwaddch(view_window, y, x, static_cast<chtype>(ch));
      if (careful) look_carefully(ch, y, x, look);
    }
  }
  if (careful && run_look_stops(look)) running = false;

  if (light && !running && room != nullptr && reveals(room)) reveal_room_at(now);
  mvwaddch(view_window, now.y, now.x, static_cast<chtype>(hero_glyph));
  wmove(view_window, cursor_y, cursor_x);
  if (moved) {
    hero.prev_pos = now;
    hero_room = room;
  }
}
