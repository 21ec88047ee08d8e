// Stand-in until levels are built: the screen is left as rock and the hero
// stands in its middle.
#include <curses.h>
#include <levels.h>
#include <records.h>

void build_level() {
  hero.pos.y = LINES / 2;
  hero.pos.x = COLS / 2;
}
