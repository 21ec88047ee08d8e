// Saving throws: one roll of 20 against a number that falls as the creature's
// level rises.
#include <chance.h>
#include <item_kinds.h>
#include <saving_throws.h>
#include <world.h>

#include <cstdint>

int roll_saving_throw(int kind) {
  int64_t need = 14 + static_cast<int64_t>(kind) - hero.c.stats.level / 2;
  if (kind == kSaveVsMagic) {
    for (EntityRec *ring : cur_ring)
      if (ring != nullptr && ring->o.kind == kRingProtection) need -= ring->o.armour;
  }
  return random_below(20) + 1 >= need;
}

bool monster_resists(const EntityRec *monster) {
  return 1 + random_below(20) >= 17 - monster->c.stats.level / 2;
}
