// Stand-ins until the hero moves: a step only ends a run, and looking
// around only draws the hero.
#include <movement.h>
#include <records.h>
#include <turn_state.h>
#include <windows.h>

void move_hero(int, int) { hero_running = false; }

void look_around(int) { mvwaddch(hero_view, hero.pos.y, hero.pos.x, '@'); }
