// Setting up the hero of a new game.
#include <chance.h>
#include <daemons.h>
#include <hero_setup.h>
#include <world.h>

namespace {

constexpr int kStartingFood = 1300;

}  // namespace

// Placeholder until the hero set-up: the starting statistics and food clock,
// with an empty pack.
void set_up_hero() {
  hero.c.letter = '@';
  hero.c.shown_char = '@';
  hero.c.stats = max_stats;
  food_left = spread_value(kStartingFood);
}
