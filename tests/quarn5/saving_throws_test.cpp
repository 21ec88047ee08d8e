// The hero's saving throws against magic and poison.
#include <item_kinds.h>
#include <saving_throws.h>

#include "monster_fixture.h"

namespace {

class SavingThrows : public q5test::MonsterGame {};

TEST_F(SavingThrows, WithProtection) {
  // Level 1 against magic needs 17; a +2 ring of protection makes it 15.
  EntityRec ring = {};
  ring.o.item_class = '=';
  ring.o.kind = kRingProtection;
  ring.o.armour = 2;
  uint32_t fifteen = seed_giving(20, 14);
  uint32_t seventeen = seed_giving(20, 16);
  seed = fifteen;
  EXPECT_FALSE(roll_saving_throw(kSaveVsMagic));
  seed = seventeen;
  EXPECT_TRUE(roll_saving_throw(kSaveVsMagic));
  cur_ring[0] = &ring;
  seed = fifteen;
  EXPECT_TRUE(roll_saving_throw(kSaveVsMagic));
  // Poison needs 14 and no ring helps it; level 4 takes 2 off.
  seed = seed_giving(20, 11);
  EXPECT_FALSE(roll_saving_throw(kSaveVsPoison));
  hero.c.stats.level = 4;
  seed = seed_giving(20, 11);
  EXPECT_TRUE(roll_saving_throw(kSaveVsPoison));
  cur_ring[0] = nullptr;
}

}  // namespace
