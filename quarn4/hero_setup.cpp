// Setting up the hero of a new game.
#include <hero_setup.h>
#include <world.h>

// Placeholder until the hero set-up: the starting statistics only, with no
// food clock and an empty pack.
void set_up_hero() {
  hero.c.letter = '@';
  hero.c.shown_char = '@';
  hero.c.stats = max_stats;
}
