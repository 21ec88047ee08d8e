// The status line: depth, gold, hit points, strength, armour, experience and hunger.
#include <records.h>
#include <status.h>
#include <windows.h>

#include <cstdio>

namespace {

// What the status line shows now; -1 until it is first drawn.
struct Shown {
  int32_t hp, exp, purse, armour, strength, exceptional, depth, hunger;
};
Shown shown = {-1, -1, -1, -1, -1, -1, -1, -1};
int hp_width = -1;

const char *const kHungerTexts[] = {"", "  Hungry", "  Weak", "  Fainting"};
constexpr int kHungerStates = sizeof kHungerTexts / sizeof kHungerTexts[0];

int decimal_digits(int32_t n) {
  int digits = 1;
  for (int64_t v = n < 0 ? -static_cast<int64_t>(n) : n; v >= 10; v /= 10) digits++;
  return digits;
}

}  // namespace

void reset_status_line() {
  shown = {-1, -1, -1, -1, -1, -1, -1, -1};
  hp_width = -1;
}

void draw_status_line() {
  const StatBlock &stats = hero.stats;
  Shown now = {stats.hp,       stats.exp,
               purse,          cur_armour != nullptr ? cur_armour->value : stats.armour,
               stats.strength, stats.exceptional,
               depth,          hunger_state};
  if (now.hp == shown.hp && now.exp == shown.exp && now.purse == shown.purse &&
      now.armour == shown.armour && now.strength == shown.strength &&
      now.exceptional == shown.exceptional && now.depth == shown.depth &&
      now.hunger == shown.hunger)
    return;
  int old_y, old_x;
  getyx(hero_view, old_y, old_x);
  hp_width = decimal_digits(max_hp);
  char line[256];
  int used = snprintf(line, sizeof line, "Level: %d  Gold: %-5d  Hp: %*d(%*d)  Str: %-2d",
                      now.depth, now.purse, hp_width, now.hp, hp_width, max_hp, now.strength);
  if (now.exceptional != 0 && used >= 0 && used < static_cast<int>(sizeof line))
    used += snprintf(line + used, sizeof line - used, "/%d", now.exceptional);
  if (used >= 0 && used < static_cast<int>(sizeof line))
    used += snprintf(line + used, sizeof line - used, "  Ac: %-2d  Exp: %d/%d", now.armour,
                     stats.level, now.exp);
  if (used >= 0 && used < static_cast<int>(sizeof line) && now.hunger > 0 &&
      now.hunger < kHungerStates)
    snprintf(line + used, sizeof line - used, "%s", kHungerTexts[now.hunger]);
  int last = getmaxy(hero_view) - 1;
  mvwaddnstr(hero_view, last, 0, line, getmaxx(hero_view));
  wclrtoeol(hero_view);
  shown = now;
  wmove(hero_view, old_y, old_x);
}
