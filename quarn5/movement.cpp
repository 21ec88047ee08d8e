// The hero's movement: a step, what lies on the square he steps onto, where
// a run turns, and the random step of a confused creature.
#include <chance.h>
#include <combat.h>
#include <curses.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <rooms.h>
#include <squares.h>
#include <traps.h>
#include <turn_state.h>
#include <world.h>

#include <cctype>

void mark_turn_point() {
  MapCellRec &cell = cell_at(hero.c.pos);
  if (has_flag(cell.flags, CELL_SEEN)) return;
  if (jump) {
    leaveok(stdscr, TRUE);
    refresh();
    leaveok(stdscr, FALSE);
  }
  set_flag(cell.flags, CELL_SEEN);
}

GridPos pick_random_step(const EntityRec *creature) {
  const GridPos from = creature->c.pos;
  int y = from.y + random_below(3) - 1;
  int x = from.x + random_below(3) - 1;
  GridPos to{x, y};
  if (same_pos(to, from)) return to;
  if (!check_diagonal_step(from, to)) return from;
  if (x < 0 || x >= kMapWidth || y < kTopMapRow || y > kBottomMapRow) return from;
  const MapCellRec &cell = level_map[x][y];
  int shown = shown_glyph(cell);
  if (!can_step_onto(shown)) return from;
  if (scare_scroll_at(to)) return from;
  return to;
}

// A square a run along a passage may turn into: a door or a real passage square.
static bool is_turn_square(int y, int x) {
  if (x < 0 || x >= kMapWidth || y < kTopMapRow || y > kBottomMapRow) return false;
  const MapCellRec &cell = level_map[x][y];
  return cell.glyph == '+' ||
         (cell.flags & (CELL_REAL | CELL_PASSAGE)) == (CELL_REAL | CELL_PASSAGE);
}

// On a run along a passage that meets a wall, turns into the one open side
// when there is exactly one; false when the run cannot turn.
static bool turn_run(int *dy, int *dx) {
  const GridPos &at = hero.c.pos;
  bool first, second;
  switch (run_char) {
    case 'h':
    case 'l':
      first = at.y != kTopMapRow && is_turn_square(at.y - 1, at.x);
      second = at.y != kBottomMapRow && is_turn_square(at.y + 1, at.x);
      if (first == second) return false;
      run_char = first ? 'k' : 'j';
      *dy = first ? -1 : 1;
      *dx = 0;
      return true;
    case 'j':
    case 'k':
      first = at.x != 0 && is_turn_square(at.y, at.x - 1);
      second = at.x != kMapWidth - 1 && is_turn_square(at.y, at.x + 1);
      if (first == second) return false;
      run_char = first ? 'h' : 'l';
      *dx = first ? -1 : 1;
      *dy = 0;
      return true;
    default:
      return false;
  }
}

// Takes the hero from his square to `to`.
static void step_hero_to(GridPos to) {
  mvaddch(hero.c.pos.y, hero.c.pos.x, static_cast<chtype>(read_glyph_here()));
  if (has_flag(cell_at(to).flags, CELL_PASSAGE) && on_map(old_position) &&
      cell_at(old_position).glyph == '+')
    darken_left_room(to);
  hero.c.pos = to;
}

// A step that cannot be taken costs no time and ends a run. It also ends a
// fight to the death: with no monster in the way (the hero was teleported or
// stumbled away) the same refused step would come round again for ever.
static void refuse_step() {
  running = false;
  to_death = kamikaze = false;
  after = false;
}

void move_hero(int dy, int dx) {
  firstmove = false;
  if (no_move > 0) {
    no_move--;
    show_message("you are still stuck in the bear trap");
    return;
  }
  GridPos to;
  if (has_flag(hero.c.flags, CF_CONFUSED) && random_below(5) != 0) {
    to = pick_random_step(&hero);
    if (same_pos(to, hero.c.pos)) {
      after = false;
      running = false;
      to_death = false;
      return;
    }
  } else {
    to = GridPos{hero.c.pos.x + dx, hero.c.pos.y + dy};
  }

  for (;;) {
    int c;
    bool off_map = to.x < 0 || to.x >= kMapWidth || to.y < kTopMapRow || to.y > kBottomMapRow;
    if (off_map) {
      c = ' ';
    } else {
      if (!check_diagonal_step(hero.c.pos, to)) {
        refuse_step();
        return;
      }
      if (running && same_pos(to, hero.c.pos)) {
        running = false;
        after = false;
      }
      MapCellRec &cell = cell_at(to);
      c = shown_glyph(cell);
      if (c == '.' && !has_flag(cell.flags, CELL_REAL)) {
        if (!has_flag(hero.c.flags, CF_LEVITATING)) {
          cell.glyph = c = '^';
          set_flag(cell.flags, CELL_REAL);
        }
      } else if (has_flag(hero.c.flags, CF_HELD) && c != 'F') {
        show_message("you are being held");
        return;
      }
    }

    switch (c) {
      case ' ':
      case '-':
      case '|': {
        RoomRec *room = hero.c.room;
        if (pass_go && running && room != nullptr && has_flag(room->flags, ROOM_GONE) &&
            !has_flag(hero.c.flags, CF_BLIND) && turn_run(&dy, &dx)) {
          mark_turn_point();
          to = GridPos{hero.c.pos.x + dx, hero.c.pos.y + dy};
          continue;
        }
        refuse_step();
        return;
      }
      case '#':
        hero.c.room = find_room_at(&hero.c.pos);
        step_hero_to(to);
        return;
      case '+':
        running = false;
        if (has_flag(cell_at(hero.c.pos).flags, CELL_PASSAGE)) light_entered_room(to);
        step_hero_to(to);
        return;
      case '.':
        step_hero_to(to);
        return;
      case '^': {
        int kind = spring_trap(to);
        if (kind == kTrapDoor || kind == kTrapTeleport) return;
        step_hero_to(to);
        return;
      }
      default:
        if (c == '%') seen_stairs = 1;
        running = false;
        if (isupper(c) || cell_at(to).monster != nullptr) {
          attack_monster_at(&to, cur_weapon, 0);
          return;
        }
        if (c != '%') take = c;
        step_hero_to(to);
        return;
    }
  }
}
