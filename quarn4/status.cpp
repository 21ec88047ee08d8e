// The status line: depth, gold, hit points, strength, armour class,
// experience and hunger, redrawn only when one of them changed.
#include <curses.h>
#include <platform/cells.h>
#include <status.h>
#include <windows.h>
#include <world.h>

#include <cstdio>

namespace {

constexpr int kStatusLineSize = 160;

const char *const kHungerWords[kHungerStates] = {"", "Hungry", "Weak", "Faint"};

// The values the status line shows now.
struct Shown {
  int hit_points, max_hit_points, experience, purse, armour, strength, max_strength, level, depth,
      hunger;
  bool operator==(const Shown &) const = default;
};
Shown shown;
bool shown_valid;
int hit_point_width;

int decimal_digits(int n) {
  int digits = 0;
  for (; n != 0; n /= 10) digits++;
  return digits;
}

Shown present_values() {
  const StatBlock &stats = hero.c.stats;
  int armour = current_armour != nullptr ? current_armour->o.armour_value : stats.armour_class;
  int hunger = hunger_state >= 0 && hunger_state < kHungerStates ? hunger_state : 0;
  return Shown{stats.hit_points, stats.max_hit_points, stats.experience, purse, armour,
               stats.strength,   max_stats.strength,   stats.level,      depth, hunger};
}

}  // namespace

void reset_status_line() { shown_valid = false; }

void draw_status_line() {
  Shown now = present_values();
  if (shown_valid && now == shown) return;
  int old_y, old_x;
  getyx(stdscr, old_y, old_x);
  if (!shown_valid || now.max_hit_points != shown.hit_points)
    hit_point_width = decimal_digits(now.max_hit_points);
  char line[kStatusLineSize];
  snprintf(line, sizeof line,
           "Level: %d  Gold: %-5d  Hp: %*d(%*d)  Str: %2d(%d)  Ac: %-2d  Exp: %d/%d  %s", now.depth,
           now.purse, hit_point_width, now.hit_points, hit_point_width, now.max_hit_points,
           now.strength, now.max_strength, now.armour, now.level, now.experience,
           kHungerWords[now.hunger]);
  // The line stays inside the game's width, so it never wraps below.
  platform::put_text(game_lines - 1, 0, line, game_cols);
  clrtoeol();
  shown = now;
  shown_valid = true;
  move(old_y, old_x);
}
