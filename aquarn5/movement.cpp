// The hero's step and the bend of a run round a corner, random steps, what a
// square shows the hero, and the drawing of a room on his view.
#include <chance.h>
#include <combat.h>
#include <curses.h>
#include <equipment.h>
#include <game_state.h>
#include <levels.h>
#include <map_helpers.h>
#include <mazes.h>
#include <messages.h>
#include <movement.h>
#include <rooms.h>
#include <squares.h>
#include <surroundings.h>
#include <traps.h>
#include <turn_state.h>
#include <waking.h>
#include <windows.h>
#include <world_state.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

// Ring kinds that change steps and sight.
constexpr int32_t kRingAlertness = 5;
constexpr int32_t kRingIllumination = 17;
constexpr int32_t kRingDelusion = 18;
constexpr int16_t kFighterClass = 0;

// The key square: the direction letter of a step (dy, dx) is at
// (dy + 1) * 3 + (dx + 1).
constexpr char kKeySquare[] = "ykuh.lbjn";
// The widest room drawn a line at a time; wider screens draw square by square.
constexpr int32_t kMaxRoomWidth = 512;
// The codes a map character may have (A_CHARTEXT).
constexpr int kCharacterCodes = 256;

// The square a step aims at.
GridPos step_target;

// Rock and walls: what a run or a side glance cannot pass.
bool is_rock_or_wall(int ch) { return ch == ' ' || ch == '-' || ch == '|'; }

bool is_item_char(int ch) { return ch != 0 && strchr("!)*,/:;=?]", ch) != nullptr; }

int32_t squared_distance(GridPos a, GridPos b) {
  const int32_t dx = a.x - b.x;
  const int32_t dy = a.y - b.y;
  return dx * dx + dy * dy;
}

bool random_step_now() {
  return (has_flag(hero, CF_CONFUSED) && next_random() % 100 < 80) ||
         (has_flag(hero, CF_DANCING) && next_random() % 100 < 80) ||
         (hero_wears_ring(kRingDelusion) && next_random() % 100 < 25);
}

// A side opening beside the square left, across the direction of travel.
bool maze_side_opening(GridPos old) {
  auto opening = [](int32_t y, int32_t x) {
    return on_map(y, x) && !is_rock_or_wall(char_at(y, x));
  };
  switch (run_dir) {
    case 'h':
    case 'l':
      return opening(old.y + 1, old.x) || opening(old.y - 1, old.x);
    case 'j':
    case 'k':
      return opening(old.y, old.x + 1) || opening(old.y, old.x - 1);
    default:
      return true;
  }
}

void end_run() { running = false; }

// The step onto the target, the redraw of the rooms left and entered and of
// the two squares.
void complete_step(bool was_first_move) {
  const GridPos old = hero.pos;
  hero.pos = step_target;
  RoomRec *now = find_room_at(&hero.pos);
  RoomRec *before = find_room_at(&old);
  if (level_type != kLevelMaze) {
    if (before != nullptr && now == nullptr) {
      before->flags |= ROOM_FADING;
      reveal_room_at(old);
      before->flags &= ~ROOM_FADING;
    } else if (now != nullptr && before == nullptr) {
      reveal_room_at(hero.pos);
    }
  } else if (was_first_move && is_room_lit(&rooms[0])) {
    hero.prev_pos = old;
    if (maze_side_opening(old)) reveal_room_at(old);
  }
  mvwaddch(view_window, old.y, old.x, static_cast<chtype>(char_at(old.y, old.x)));
  mvwaddch(view_window, hero.pos.y, hero.pos.x, static_cast<chtype>(hero_glyph));
}

// Map characters a dark room keeps in view once seen.
bool is_remembered_feature(int ch) { return ch != 0 && strchr(" \"$%&'+->^`{|}~", ch) != nullptr; }

// Whether the hero sees a maze square from his square (1), else from the
// square he stood on before (2), or not at all (0).
int seen_in_maze(int32_t y, int32_t x) {
  if (can_see_in_maze(y, x)) return 1;
  if (hero.prev_pos == hero.pos) return 0;
  const GridPos here = hero.pos;
  hero.pos = hero.prev_pos;
  const bool before = can_see_in_maze(y, x);
  hero.pos = here;
  return before ? 2 : 0;
}

}  // namespace

static int show_visible(int32_t y, int32_t x, int ch);

int32_t hero_blow_count() {
  return hero.class_index == kFighterClass ? hero.stats.level / 10 + 1 : 1;
}

void move_hero(int32_t dy, int32_t dx) {
  const bool was_first_move = first_move;
  first_move = false;
  priced_cost = -1;
  if (hero.stuck_turns != 0) {
    --hero.stuck_turns;
    show_message("You are still stuck in the bear trap");
    return;
  }
  if (random_step_now())
    step_target = *pick_random_step(&hero);
  else
    step_target = GridPos{hero.pos.x + dx, hero.pos.y + dy};
  if (!on_map(step_target.y, step_target.x) ||
      !check_diagonal_step(hero.pos, step_target, &hero)) {
    took_time = false;
    end_run();
    return;
  }
  if (running && step_target == hero.pos) {
    end_run();
    took_time = false;
    return;
  }
  const int c = char_at(step_target.y, step_target.x);
  if (has_flag(hero, CF_FLEEING)) {
    if (next_random() % 100 < 10) {
      clear_flag(hero, CF_FLEEING);
      show_message("You regain your composure.");
    } else if (hero.destination != nullptr && squared_distance(step_target, *hero.destination) <
                                                  squared_distance(hero.pos, *hero.destination)) {
      return;
    }
  }
  if (has_flag(hero, CF_HELD) && !is_monster_letter(c)) {
    show_message("You are being held");
    return;
  }
  if (!is_monster_letter(c)) clear_flag(hero, CF_INSIDE_ROCK);

  const bool outdoor = level_type == kLevelOutdoor;
  if (outdoor && (c == '-' || c == '|')) {
    hero.pos = step_target;
    build_level(kLevelOutdoor);
    return;
  }
  if (c == ' ' || c == '&' || c == '-' || c == '|') {
    if (has_flag(hero, CF_PASSES_WALLS) && !running) {
      set_flag(hero, CF_INSIDE_ROCK);
    } else {
      end_run();
      took_time = false;
      if (level_type == kLevelMaze && is_room_lit(&rooms[0])) look_around(false, true);
      return;
    }
  } else if (outdoor && (c == '"' || c == '\'')) {
    end_run();
  } else if (is_trap_char(c)) {
    const int kind = spring_trap(&hero, step_target);
    if (kind == '>' || kind == '~' || kind == '\'' || trap_moved_hero) {
      trap_moved_hero = false;
      return;
    }
  } else if (c == '%' || c == '+') {
    end_run();
  } else if (is_item_char(c)) {
    end_run();
    pickup_char = static_cast<char>(c);
  } else if (c == '^') {
    end_run();
    build_level(kLevelTradingPost);
    return;
  }
  if (is_monster_letter(c)) {
    end_run();
    const int32_t blows = hero_blow_count();
    for (int32_t i = 0; i < blows; ++i) attack_monster_at(step_target, wielded_weapon, false);
    return;
  }
  complete_step(was_first_move);
}

void follow_corridor_turn(int32_t dy, int32_t dx) {
  step_target = GridPos{hero.pos.x + dx, hero.pos.y + dy};
  if (on_map(step_target.y, step_target.x) &&
      !is_rock_or_wall(char_at(step_target.y, step_target.x)) &&
      check_diagonal_step(hero.pos, step_target, &hero))
    return;
  const GridPos behind{hero.pos.x - dx, hero.pos.y - dy};
  int found = 0;
  char letter = 0;
  for (int32_t y = hero.pos.y - 1; y <= hero.pos.y + 1; ++y) {
    for (int32_t x = hero.pos.x - 1; x <= hero.pos.x + 1; ++x) {
      const GridPos square{x, y};
      if (!on_map(y, x) || square == behind || square == step_target || square == hero.pos)
        continue;
      if (is_rock_or_wall(char_at(y, x)) || !check_diagonal_step(hero.pos, square, &hero)) continue;
      ++found;
      letter = kKeySquare[(y - hero.pos.y + 1) * 3 + (x - hero.pos.x + 1)];
    }
  }
  if (found != 1) return;
  run_dir = letter;
  if (level_type == kLevelMaze) first_move = true;
}

const GridPos *pick_random_step(const CreatureRec *creature) {
  static GridPos result;
  result = creature->pos;
  int32_t candidates = 0;
  for (int32_t y = creature->pos.y - 1; y <= creature->pos.y + 1; ++y) {
    for (int32_t x = creature->pos.x - 1; x <= creature->pos.x + 1; ++x) {
      const GridPos square{x, y};
      if (!on_map(y, x) || !can_step_onto(y, x, 2, creature) ||
          !check_diagonal_step(creature->pos, square, creature))
        continue;
      ++candidates;
      if (next_random() % candidates == 0) result = square;
    }
  }
  return &result;
}

int show(int32_t y, int32_t x) { return show_visible(y, x, char_at(y, x)); }

// What the hero sees at a square whose visible character is `ch`.
static int show_visible(int32_t y, int32_t x, int ch) {
  if (is_trap_char(ch)) {
    const TrapRec *trap = find_trap_at(y, x);
    if (trap == nullptr) return ch;
    return (trap->flags & TRAP_FOUND) != 0 ? ch : trap->shown;
  }
  if (!is_monster_letter(ch)) return ch;
  const CreatureRec *monster = find_monster_at(y, x);
  if (monster == nullptr) {
    show_message("Can't find monster in show");
    return map_char(y, x);
  }
  if (has_flag(*monster, CF_DISGUISED)) return monster->disguise_char;
  if ((has_flag(*monster, CF_INVISIBLE) ||
       (has_flag(*monster, CF_SHADOWY) && next_random() % 100 < 90)) &&
      !has_flag(hero, CF_SEES_INVISIBLE))
    return map_char(y, x);
  if (has_flag(*monster, CF_AMBUSHER) && !hero_wears_ring(kRingAlertness)) return map_char(y, x);
  if (has_flag(*monster, CF_PASSES_WALLS) && is_rock_or_wall(map_char(y, x))) return map_char(y, x);
  return ch;
}

namespace {

// What a look over a room needs of it.
struct RoomLook {
  const RoomRec *room;
  int32_t bottom;
  bool room_lit;
  bool drawn_dark;
};

// What the view keeps of a square out of sight, from what it showed and the
// map under it: stairs and gold seen stay, a monster gives way to the map,
// floor and what is not a remembered feature are forgotten.
int remembered_char(int seen_before, int under) {
  if (seen_before == '$' || seen_before == '<' || seen_before == '>') return seen_before;
  if (!is_remembered_feature(under)) return ' ';
  if (is_monster_letter(seen_before)) return under;
  if (seen_before == '.') return ' ';
  return seen_before;
}

bool drawn_out_of_sight(const RoomLook &look, int seen) {
  return !look.room_lit || look.drawn_dark || seen == 2;
}

int wall_for_door_gap(const RoomLook &look, int32_t y, int ch) {
  if (ch != '&') return ch;
  return (y == look.room->y || y == look.bottom) ? '-' : '|';
}

// The character the look draws at a square, `seen` as seen_in_maze gives it;
// a monster there wakes and learns what it stands on.
int reveal_square(const RoomLook &look, int32_t y, int32_t x, int seen) {
  const int visible = char_at(y, x);
  const int lit_char = wall_for_door_gap(look, y, show_visible(y, x, visible));
  if (is_monster_letter(visible)) {
    ListNode *node = wake(y, x);
    if (node != nullptr) {
      CreatureRec *monster = static_cast<CreatureRec *>(node->data);
      const bool visible = is_spot_visible(y, x);
      if (monster->under_char == ' ' && visible)
        monster->under_char = static_cast<char>(map_char(y, x));
      const GridPos square{x, y};
      if (!visible && find_room_at(&square) != nullptr &&
          strchr("&+-|", monster->under_char) == nullptr)
        monster->under_char = ' ';
    }
  }
  if (!drawn_out_of_sight(look, seen)) return lit_char;
  const int seen_before = view_char(y, x);
  return remembered_char(seen_before, map_char(y, x));
}

// is_trap_char asked once a look for each character met: the look asks it of
// every square of a room, and its answer holds while the look lasts.
class TrapCharMemo {
 public:
  bool operator()(int ch) {
    if (ch < 0 || ch >= kCharacterCodes) return is_trap_char(ch);
    int8_t &known = answers_[static_cast<size_t>(ch)];
    if (known < 0) known = is_trap_char(ch) ? 1 : 0;
    return known != 0;
  }

 private:
  std::array<int8_t, kCharacterCodes> answers_ = [] {
    std::array<int8_t, kCharacterCodes> unknown{};
    unknown.fill(-1);
    return unknown;
  }();
};

// One line of a room outside mazes. The monster window, the map and the view
// are read a line at a time; a square with a monster or a trap character, or
// one beside a wake, takes reveal_square's way. The cursors end where reading
// square by square would leave them.
void reveal_room_line(const RoomLook &look, int32_t y, TrapCharMemo &is_trap, chtype *drawn) {
  const int32_t left = look.room->x;
  const int32_t width = look.room->width;
  const bool out_of_sight = drawn_out_of_sight(look, 1);
  chtype monsters[kMaxRoomWidth + 1], map[kMaxRoomWidth + 1], view[kMaxRoomWidth + 1];
  WINDOW *const windows[] = {monster_window, stdscr, view_window};
  // Reads the line from x on without moving a cursor.
  const auto read_from = [&](int32_t x) {
    int cursor_y[3], cursor_x[3];
    for (int i = 0; i < 3; ++i) getyx(windows[i], cursor_y[i], cursor_x[i]);
    mvwinchnstr(monster_window, y, x, monsters + (x - left), width - (x - left));
    mvwinchnstr(stdscr, y, x, map + (x - left), width - (x - left));
    if (out_of_sight) mvwinchnstr(view_window, y, x, view + (x - left), width - (x - left));
    for (int i = 0; i < 3; ++i) wmove(windows[i], cursor_y[i], cursor_x[i]);
  };
  // The cursors a square read on its own leaves at the last quick square.
  int32_t quick_x = -1;
  const auto leave_cursors = [&]() {
    if (quick_x < 0) return;
    wmove(monster_window, y, quick_x);
    wmove(stdscr, y, quick_x);
    if (out_of_sight) wmove(view_window, y, quick_x);
    quick_x = -1;
  };
  read_from(left);
  for (int32_t x = left; x < left + width; ++x) {
    const int32_t i = x - left;
    const int under = static_cast<int>(map[i] & A_CHARTEXT);
    if ((monsters[i] & A_CHARTEXT) != ' ' || is_trap(under) || is_monster_letter(under)) {
      leave_cursors();
      drawn[i] = static_cast<chtype>(reveal_square(look, y, x, 1));
      if (x + 1 < left + width) read_from(x + 1);
      continue;
    }
    const int lit_char = wall_for_door_gap(look, y, under);
    drawn[i] = static_cast<chtype>(
        out_of_sight ? remembered_char(static_cast<int>(view[i] & A_CHARTEXT), under) : lit_char);
    quick_x = x;
  }
  leave_cursors();
}

}  // namespace

void reveal_room_at(GridPos position) {
  RoomRec *room = find_room_at(&position);
  if (room == nullptr) return;
  const bool at_hero = position == hero.pos;
  if (at_hero && hero_wears_ring(kRingIllumination)) room->flags &= ~ROOM_DARK;
  const bool maze = level_type == kLevelMaze;
  int32_t reach = 1;
  if (maze && (at_hero || position == hero.prev_pos) &&
      (is_rock_or_wall(char_at(hero.pos.y, hero.pos.x)) ||
       is_rock_or_wall(char_at(hero.prev_pos.y, hero.prev_pos.x))))
    reach = 2;
  const RoomLook look{room, room->y + room->height - 1,
                      level_type == kLevelOutdoor ? in_daylight : is_room_lit(room),
                      has_flag(hero, CF_BLIND) || (room->flags & ROOM_FADING) != 0};

  // Outside mazes every square of the room is drawn: a line at a time.
  chtype line[kMaxRoomWidth];
  TrapCharMemo is_trap;
  const bool by_line = !maze && room->x >= 0 && room->width > 0 && room->width <= kMaxRoomWidth;
  // Lines are read whole where the room lies inside every window read.
  bool quick = by_line && monster_window != nullptr && room->y >= 0;
  for (WINDOW *win : {monster_window, stdscr, view_window}) {
    if (!quick) break;
    quick = room->x + room->width <= getmaxx(win) && look.bottom < getmaxy(win);
  }
  for (int32_t y = room->y; y <= look.bottom; ++y) {
    if (quick) {
      reveal_room_line(look, y, is_trap, line);
    } else if (by_line) {
      for (int32_t x = room->x; x < room->x + room->width; ++x)
        line[x - room->x] = static_cast<chtype>(reveal_square(look, y, x, 1));
    }
    if (by_line) {
      mvwaddchnstr(view_window, y, room->x, line, room->width);
      continue;
    }
    for (int32_t x = room->x; x < room->x + room->width; ++x) {
      int seen = 1;
      if (maze) {
        if (std::abs(y - position.y) > reach && std::abs(x - position.x) > reach) continue;
        seen = seen_in_maze(y, x);
        if (seen == 0) continue;
      }
      const int drawn = reveal_square(look, y, x, seen);  // before the cursor moves there
      mvwaddch(view_window, y, x, static_cast<chtype>(drawn));
    }
  }
}
