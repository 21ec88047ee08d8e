// The status line at the bottom of the screen: level, gold, hit points,
// strength, armour, experience and hunger, redrawn when one of them changed.
#include <curses.h>
#include <messages.h>
#include <platform/cells.h>
#include <status.h>
#include <turn_state.h>
#include <world.h>

#include <cstdio>
#include <cstring>

// What the status line shows now.
static int shown_hp, shown_exp, shown_purse, shown_armour, shown_str, shown_depth;
// Lies outside the range of hunger_texts, so a hunger_state of 0 to 3 differs from it and the
// first draw goes through even while the other shown values are still zero.
static int shown_hunger = -1;
static int hp_width;

static const char *const hunger_texts[] = {"", "Hungry", "Weak", "Faint"};

void reset_status_line() { shown_hunger = -1; }

// Gives 3 for 120 but 0 for 0, and a minus sign is not counted.
static int decimal_digits(int n) {
  int digits = 0;
  for (; n != 0; n /= 10) digits++;
  return digits;
}

void draw_status_line() {
  const StatBlock &stats = hero.c.stats;
  int armour = cur_armor != nullptr ? cur_armor->o.armour : stats.ac;
  if (stats.hp == shown_hp && stats.exp == shown_exp && purse == shown_purse &&
      armour == shown_armour && stats.str == shown_str && depth == shown_depth &&
      hunger_state == shown_hunger && !status_on_request)
    return;
  // Drawing moves the cursor, so its place is kept here and put back at the end.
  int old_y, old_x;
  getyx(stdscr, old_y, old_x);
  if (stats.max_hp != shown_hp) hp_width = decimal_digits(stats.max_hp);
  shown_hp = stats.hp;
  shown_exp = stats.exp;
  shown_purse = purse;
  shown_armour = armour;
  shown_str = stats.str;
  shown_depth = depth;
  shown_hunger = hunger_state;
  const char *hunger = hunger_state >= 0 && hunger_state <= 3 ? hunger_texts[hunger_state] : "";
  char line[256];
  // Both hit point figures take the width worked out from the maximum: 7 of 12 prints as " 7(12)".
  // Armour is shown as 10 minus the stored figure, so a stored 3 reads as 7.
  snprintf(line, sizeof line,
           "Level: %d  Gold: %-5d  Hp: %*d(%*d)  Str: %2d(%d)  Arm: %-2d  Exp: %d/%d  %s", depth,
           purse, hp_width, stats.hp, hp_width, stats.max_hp, stats.str, max_stats.str, 10 - armour,
           stats.level, stats.exp, hunger);
  if (status_on_request) {
    move(0, 0);
    show_message("%s", line);
  } else {
    platform::put_text(kStatusRow, 0, line, static_cast<int>(strlen(line)));
  }
  clrtoeol();
  move(old_y, old_x);
}
