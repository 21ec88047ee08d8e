// The two status lines at the bottom of the map window: the abilities with
// the hunger word, then the depth, hit points, armour, load and experience.
#include <curses.h>
#include <daemons.h>
#include <hero_stats.h>
#include <records.h>
#include <rooms.h>
#include <status.h>
#include "windows.h"

#include <cstdint>

// Prints the hero's numbers on the last two rows of view_window and skips a row whose values have
// not changed. Each call packs a row's values into a record, compares it with the one saved at the
// last print, and prints when they differ, when forced, or when nothing was drawn before. The
// cursor is read first and put back last, so other drawing code does not see it move.
static int32_t digit_count(int32_t n) {
  int32_t digits = 0;
  // Widened to 64 bits because negating the lowest 32-bit number would overflow. 120 goes 12, 1, 0
  // and gives 3; zero gives no digits at all.
  for (int64_t v = n < 0 ? -static_cast<int64_t>(n) : n; v > 0; v /= 10) digits++;
  return digits;
}

// What each status line showed when it was last drawn.
struct StatusLine1 {
  int32_t depth, intel, wis, dex, con, cha, str, hunger;
  int32_t max_intel, max_wis, max_dex, max_con, max_cha, max_str;
  bool operator==(const StatusLine1 &) const = default;
};
// class_index is not printed as a number; keeping it here makes a change of class redraw the row.
struct StatusLine2 {
  int32_t depth, hp, max_hp, ac, load, capacity, level;
  uint32_t exp;
  int32_t class_index;
  bool operator==(const StatusLine2 &) const = default;
};
static StatusLine1 shown_line1;
static StatusLine2 shown_line2;
static bool status_drawn = false;

static const char *hunger_word(int32_t state) {
  switch (state) {
    case 0:
      return "  Satiated";
    case 2:
      return "  Hungry";
    case 3:
      return "  Weak";
    case 4:
      return "  Fainting";
    default:
      return "";
  }
}

void draw_status_line(bool forced) {
  int cy = 0;
  int cx = 0;
  getyx(view_window, cy, cx);
  const StatBlock &s = hero.stats;
  const StatBlock &m = hero.max_stats;
  int32_t dex = get_effective_dexterity();
  StatusLine1 line1{depth,        s.intel, s.wis, dex,   s.con, s.cha, get_effective_strength(),
                    hunger_state, m.intel, m.wis, m.dex, m.con, m.cha, m.str};
  if (forced || !status_drawn || !(line1 == shown_line1)) {
    mvwprintw(view_window, screen_lines - 2, 0, "Int:%d(%d)  Str:%d", line1.intel, line1.max_intel,
              line1.str);
    wprintw(view_window, "(%d)", line1.max_str);
    wprintw(view_window, "  Wis:%d(%d)  Dxt:%d(%d)  Con:%d(%d)  Cha:%d(%d)", line1.wis,
            line1.max_wis, line1.dex, line1.max_dex, line1.con, line1.max_con, line1.cha,
            line1.max_cha);
    waddstr(view_window, hunger_word(hunger_state));
    wclrtoeol(view_window);
    shown_line1 = line1;
  }
  // The armour class shown counts the dexterity bonus, truncated toward zero.
  int32_t ac = compute_armour_class(false) - (dex - 10) / 2;
  StatusLine2 line2{depth, s.hp, m.hp, ac, s.load, s.capacity, s.level, s.exp, hero.class_index};
  if (forced || !status_drawn || !(line2 == shown_line2)) {
    // Current hit points are padded to the width of the maximum, so 7 of 120 prints as "  7(120)"
    // and the text after it stays in place.
    int width = static_cast<int>(digit_count(m.hp));
    mvwprintw(view_window, screen_lines - 1, 0,
              "Lvl:%d  Hp:%*d(%*d)  Ac:%d  Carry:%d(%d)  Exp:%d/%u  %s", line2.depth, width,
              line2.hp, width, line2.max_hp, line2.ac, line2.load / 10, line2.capacity / 10,
              line2.level, line2.exp, hero_title());
    wclrtoeol(view_window);
    shown_line2 = line2;
  }
  status_drawn = true;
  wmove(view_window, cy, cx);
}
