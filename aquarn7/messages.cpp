// The message line and the status lines.
#include <daemons.h>
#include <hero_stats.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <signals.h>
#include "windows.h"

#include <cstdio>
#include <cstring>

char msg_buffer[kMessageBufferSize];
int32_t msg_len = 0;
int32_t msg_col = 0;
char last_message[256];

static void format_pending(const char *format, va_list args) {
  format_message(msg_buffer, kMessageBufferSize, &msg_len, format, args);
}

void append_message(const char *format, ...) {
  va_list args;
  va_start(args, format);
  format_pending(format, args);
  va_end(args);
}

// Lets the map show through the message window again, cursor at its origin.
static void uncover_message_line() {
  overwrite(view_window, message_window);
  wmove(message_window, 0, 0);
}

void show_message(const char *format, ...) {
  if (format == nullptr || format[0] == '\0') {
    uncover_message_line();
    wrefresh(message_window);
    msg_col = 0;
    return;
  }
  va_list args;
  va_start(args, format);
  format_pending(format, args);
  va_end(args);
  flush_message();
}

void await_key_press(int key) {
  for (;;) {
    int c = read_key(message_window);
    if (c == key) return;
    if (key == '\n' && c == '\r') return;
  }
}

void flush_message() {
  size_t kept = strnlen(msg_buffer, sizeof last_message - 1);
  memcpy(last_message, msg_buffer, kept);
  last_message[kept] = '\0';
  if (msg_col == 0) {
    uncover_message_line();
  } else if (hero.heal_count < 0 && msg_col + msg_len + 12 < screen_cols) {
    // In a fight short messages share the line.
    wmove(message_window, 0, msg_col + 2);
    msg_len += msg_col + 2;
  } else {
    mvwaddstr(message_window, 0, msg_col, "-- More --");
    wrefresh(view_window);
    wrefresh(message_window);
    await_key_press(' ');
    uncover_message_line();
    touchwin(view_window);
  }
  waddstr(message_window, msg_buffer);
  int y = 0;
  int x = 0;
  getyx(message_window, y, x);
  msg_col = msg_len;
  msg_len = 0;
  msg_buffer[0] = '\0';
  wmove(message_window, y, x);
  wrefresh(view_window);
  wrefresh(message_window);
}

void show_overlay_window(int32_t lines, int32_t width, int32_t cursor_y, int32_t cursor_x,
                         int wait_key) {
  if (width > screen_cols) width = screen_cols;
  if (width < 0) width = 0;
  WINDOW *scratch = newwin(screen_lines, screen_cols, 0, 0);
  if (scratch == nullptr) return;
  show_message("");
  overwrite(view_window, scratch);
  for (int32_t line = 1; line < lines && line < screen_lines; line++)
    mvwhline(scratch, line, 0, ' ', width);
  overlay(overlay_window, scratch);
  wmove(scratch, cursor_y, cursor_x);
  wnoutrefresh(scratch);
  doupdate();
  if (wait_key != 0) {
    await_key_press(wait_key);
    touchwin(view_window);
    wrefresh(view_window);
  }
  delwin(scratch);
}

static int32_t digit_count(int32_t n) {
  int32_t digits = 0;
  for (int64_t v = n < 0 ? -static_cast<int64_t>(n) : n; v > 0; v /= 10) digits++;
  return digits;
}

// What each status line showed when it was last drawn.
struct StatusLine1 {
  int32_t depth, intel, wis, dex, con, cha, str, hunger;
  int32_t max_intel, max_wis, max_dex, max_con, max_cha, max_str;
  bool operator==(const StatusLine1 &) const = default;
};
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
