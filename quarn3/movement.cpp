// The hero's steps: the move keys, one step and its bumps, doors, traps and
// attacks, and the random step of a confused creature.
#include <chance.h>
#include <combat.h>
#include <curses.h>
#include <messages.h>
#include <movement.h>
#include <squares.h>
#include <surroundings.h>
#include <traps.h>
#include <turn_state.h>
#include <windows.h>

#include <cctype>
#include <cstring>

// key, line change, column change
constexpr MoveKey kMoveKeys[] = {{'h', 0, -1},  {'j', 1, 0},  {'k', -1, 0}, {'l', 0, 1},
                                 {'y', -1, -1}, {'u', -1, 1}, {'b', 1, -1}, {'n', 1, 1}};

const MoveKey *find_move(int key) {
  for (const MoveKey &row : kMoveKeys)
    if (row.key == key) return &row;
  return nullptr;
}

namespace {

constexpr int kConfusedStepChance = 80;  // percent, below
constexpr const char kItemClasses[] = "!)*,/:=?]";

// strchr also matches the terminating NUL, so a zero character has to be turned away first.
bool in_set(const char *set, int ch) { return ch != 0 && strchr(set, ch) != nullptr; }

}  // namespace

GridPos pick_random_step(GridPos pos) {
  GridPos choice = pos;
  int candidates = 0;
  for (int y = pos.y - 1; y <= pos.y + 1; y++) {
    if (y < 0 || y > LINES - 1) continue;
    for (int x = pos.x - 1; x <= pos.x + 1; x++) {
      if (x < 0 || x > COLS - 1) continue;
      int ch = show(y, x);
      if (!can_step_onto(ch)) continue;
      GridPos to{x, y};
      if (!check_diagonal_step(pos, to)) continue;
      if (ch == '?' && holds_scare_monster(y, x)) continue;
      // The nth candidate replaces the choice with chance 1/n, which makes them all equally likely
      // without keeping a list: of three, the second is taken with 1/2 and survives the third with
      // 2/3, giving 1/3.
      if (random_below(candidates + 1) == 0) choice = to;
      candidates++;
    }
  }
  return choice;
}

void move_hero(int dy, int dx) {
  firstmove = false;
  if (bear_trap_turns > 0) {
    // Each try to move works off one turn of the trap; `after` is left alone, so the failed step
    // still takes time.
    bear_trap_turns--;
    show_message("You are still stuck in the bear trap");
    return;
  }
  GridPos to{hero.pos.x + dx, hero.pos.y + dy};
  // Draws of 0 to 79 count. The draw comes before the flag test, so random_below is called for an
  // unconfused hero as well.
  if (random_below(100) < kConfusedStepChance && (hero.flags & CF_CONFUSED))
    to = pick_random_step(hero.pos);
  if (to.x < 0 || to.x > COLS - 1 || to.y < 0 || to.y > LINES - 1 ||
      !check_diagonal_step(hero.pos, to)) {
    hero_running = false;
    after = false;
    return;
  }
  if (hero_running && same_square(to, hero.pos)) {
    hero_running = false;
    after = false;
  }
  int ch = char_at(to.y, to.x);
  // A held hero may still strike at an 'F'; a step at anything else is refused but leaves `after`
  // as it was.
  if ((hero.flags & CF_HELD) && ch != 'F') {
    show_message("You are being held");
    return;
  }
  if (ch == ' ' || ch == '&' || ch == '-' || ch == '|') {
    hero_running = false;
    after = false;
    return;
  }
  if (in_set(kItemClasses, ch)) {
    hero_running = false;
    take = ch;
  } else if (ch == '^') {
    ch = spring_trap(to);
    if (ch == '>' || ch == '~') return;  // the hero is elsewhere now
  } else if (ch == '#') {
    if (char_at(hero.pos.y, hero.pos.x) == '+') reveal_room_at(hero.pos);
  } else if (ch == '+') {
    hero_running = false;
    if (char_at(hero.pos.y, hero.pos.x) == '#') reveal_room_at(to);
  } else if (ch == '%') {
    hero_running = false;
  } else if (isupper(ch)) {
    hero_running = false;
    attack_monster_at(to, ch, cur_weapon, false);
    // Returning here keeps the hero on the old square even if the attack clears the new one.
    return;
  }
  // The old square must be put back while hero.pos still names it; only then may the position
  // change and the '@' go to the new square.
  mvwaddch(hero_view, hero.pos.y, hero.pos.x, static_cast<chtype>(char_at(hero.pos.y, hero.pos.x)));
  hero.pos = to;
  mvwaddch(hero_view, to.y, to.x, '@');
}
