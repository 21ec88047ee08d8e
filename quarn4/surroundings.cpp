// What the hero sees around him.
#include <curses.h>
#include <surroundings.h>
#include <world.h>

// Placeholder until sight is built: only the hero is drawn.
void look_around(bool) { mvaddch(hero.c.pos.y, hero.c.pos.x, '@'); }
