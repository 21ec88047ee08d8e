// The class table and the creation of a new hero: the class menu, the
// ability form, and the hero's starting figures.
#include <advanced/plain_rows.h>
#include <curses.h>
#include <daemons.h>
#include <hero_setup.h>
#include <hero_stats.h>
#include <lists.h>
#include <options.h>
#include <signals.h>
#include "windows.h"

#include <cstdio>

// Columns: name, experience for level 2, experience cap, hit die, to-hit
// base, level cap, gain, start, step.
constexpr ClassKind class_kind_table[kHeroClasses + 1] = {
    {"fighter", 80, 1310720, 12, 10, 30, 2, 1, 2},  {"ranger", 140, 2293760, 8, 10, 20, 2, 1, 2},
    {"paladin", 120, 1966080, 10, 10, 23, 2, 1, 2}, {"magician", 130, 2129920, 6, 9, 18, 2, 1, 5},
    {"cleric", 110, 1802240, 8, 10, 19, 2, 1, 3},   {"thief", 75, 1228800, 6, 10, 25, 2, 1, 4},
    {"assassin", 85, 1392640, 6, 10, 25, 2, 1, 4},  {"druid", 100, 1638400, 8, 10, 19, 2, 1, 3},
    {"monk", 95, 1556480, 6, 10, 25, 2, 1, 3},      {"monster", 0, 0, 8, 7, 30, 1, 0, 2},
};
static_assert(class_kind_table[kMonsterClass].hit_die == 8, "every class is listed");

int32_t compute_constitution_bonus() {
  int32_t con = hero.stats.con;
  int32_t bonus = con >= 15 ? con - 14 : con >= 7 ? 0 : con >= 4 ? -1 : -2;
  int32_t cap;
  switch (hero.class_index) {
    case kFighter:
      cap = 11;
      break;
    case kRanger:
    case kMonk:
      cap = 6;
      break;
    case kPaladin:
      cap = 8;
      break;
    default:
      cap = 4;
      break;
  }
  return bonus < cap ? bonus : cap;
}

// Position in the form (intelligence, strength, wisdom, dexterity,
// constitution) of the class's prime ability.
static int prime_position(int cls) {
  switch (cls) {
    case kMagician:
      return 0;
    case kFighter:
    case kRanger:
    case kPaladin:
      return 1;
    case kCleric:
    case kDruid:
      return 2;
    default:
      return 3;
  }
}

static void ring_bell() {
  putchar(7);
  fflush(stdout);
}

static bool is_backspace(int c) { return c == 8 || c == 127 || c == erasechar(); }

int choose_hero_class() {
  if (class_choice >= 0 && class_choice < kHeroClasses) return class_choice;
  WINDOW *win = overlay_window;
  // The menu is the first thing the overlay window shows: it is still blank
  // from its making, so it needs no clearing, and only the squares written
  // are marked for the refresh to copy (the first refresh clears the
  // terminal either way).
  untouchwin(win);
  // Each row as "[%d] %s": the numbers are single digits.
  static_assert(kHeroClasses <= 9, "one digit per class number");
  for (int i = 0; i < kHeroClasses; i++) {
    const char number[] = {'[', static_cast<char>('1' + i), ']', ' ', '\0'};
    put_plain_row(win, 2 + i, number, class_kind_table[i].class_name);
  }
  wmove(win, 0, put_plain_row(win, 0, "What character class do you desire? "));
  for (;;) {
    wrefresh(win);
    int c = read_key(win);
    if (c >= '1' && c < '1' + kHeroClasses) {
      class_choice = c - '1';
      return class_choice;
    }
    mvwprintw(win, 0, 0, "Please enter a character type between 1 and %d: ", kHeroClasses);
  }
}

// Draws the form's ability line with the values so far.
static void draw_ability_line(WINDOW *win, const StatBlock &s, const char *const labels[6]) {
  const int16_t values[6] = {s.intel, s.str, s.wis, s.dex, s.con, s.cha};
  wmove(win, 6, 0);
  for (int k = 0; k < 6; k++) wprintw(win, labels[k], values[k]);
  wclrtoeol(win);
}

// One pass of the ability form: spreads 72 points over the five asked
// abilities; returns the points left for charisma.
static int fill_ability_form(int cls) {
  static const char *const labels[6] = {"    Int: %-2d", "    Str: %-2d", "    Wis: %-2d",
                                        "    Dex: %-2d", "    Con: %-2d", "    Cha: %-2d"};
  WINDOW *win = overlay_window;
  StatBlock &s = hero.stats;
  int16_t *asked[5] = {&s.intel, &s.str, &s.wis, &s.dex, &s.con};
  s.str = s.intel = s.wis = s.dex = s.con = s.cha = 0;
  const int prime = prime_position(cls);
  int points = 72;
  bool escaped = false;
  int j = 0;
  while (j < 5) {
    mvwprintw(win, 2, 0, "You are creating a %s with %2d attribute points.",
              class_kind_table[cls].class_name, points);
    int low = j == prime ? 11 : 7;
    int high = points - 35 + 7 * j - (prime > j ? 4 : 0);
    if (high > 18) high = 18;
    mvwprintw(win, 4, 0, "Minimum: %2d; Maximum: %2d (%s corrects previous entry)", low, high,
              unctrl(8));
    draw_ability_line(win, s, labels);
    wmove(win, 6, 9 + 11 * j);
    int16_t &value = *asked[j];
    if (!escaped) wrefresh(win);
    if (escaped || low == high) {
      value = static_cast<int16_t>(high);
      points -= high;
      j++;
      continue;
    }
    value = 0;
    for (;;) {
      int c = read_key(win);
      if (c >= '0' && c <= '9') {
        value = static_cast<int16_t>(value * 10 + (c - '0'));
        if (value >= low && value <= high) {
          points -= value;
          j++;
          break;
        }
        if (value == 1) {
          waddch(win, '1');
          wrefresh(win);
          continue;
        }
        ring_bell();
        value = 0;
        break;
      }
      if (is_backspace(c)) {
        if (j == 0) continue;
        value = 0;
        j--;
        points += *asked[j];
        *asked[j] = 0;
        break;
      }
      if (c == 27) {
        escaped = true;
        value = static_cast<int16_t>(high);
        points -= high;
        j++;
        break;
      }
      ring_bell();
      value = 0;
      break;
    }
  }
  return points;
}

void create_character() {
  const int cls = choose_hero_class();
  hero.class_index = static_cast<int16_t>(cls);
  hero.heal_count = 0;
  hero.pack = nullptr;
  purse = cls == kFighter ? 4500 : cls == kThief || cls == kAssassin ? 3300 : 2700;

  WINDOW *win = overlay_window;
  StatBlock &s = hero.stats;
  for (;;) {
    wclear(win);
    mvwhline(win, 12, 0, '-', screen_cols);
    mvwaddstr(win, 14, 0,
              "You no longer fall into trading posts. They are now entered like going down the "
              "stairs.");
    int left = fill_ability_form(cls);

    s.level = 1;
    s.exp = 0;
    s.level_boost = 0;
    s.cha = static_cast<int16_t>(left > 18 ? 18 : left);
    snprintf(s.damage, sizeof s.damage, "%s", "1d4");
    s.capacity = (get_effective_strength() + 22) * 50;
    if (hunger_state == 3) s.capacity -= s.capacity / 10;
    if (hunger_state == 4) s.capacity /= 2;
    s.hp = 12 + class_kind_table[cls].hit_die + compute_constitution_bonus();

    mvwprintw(win, 2, 0, "You are creating a %s.", class_kind_table[cls].class_name);
    wclrtoeol(win);
    wmove(win, 4, 0);
    wclrtoeol(win);
    mvwprintw(win, 6, 0, "    Int: %2d    Str: %2d    Wis: %2d    Dex: %2d    Con: %2d    Cha: %2d",
              s.intel, s.str, s.wis, s.dex, s.con, s.cha);
    wclrtoeol(win);
    mvwprintw(win, 8, 0, "    Hp: %2d", s.hp);
    mvwprintw(win, 10, 0, "    Gold: %d", purse);
    mvwaddstr(win, 0, 0, "Is this character okay? ");
    wrefresh(win);
    if (read_key(win) == 'y') break;
  }

  s.ac = 10;
  hero.move_ticks = 6;
  hero.action = kActionNone;
  hero.delay = 0;
  hero.item_in_use = nullptr;
  hero.max_stats = hero.stats;
}
