// The hero's attributes: experience levels, armour class, strength and
// confusion.
#include <daemons.h>
#include <gtest/gtest.h>
#include <hero_setup.h>
#include <hero_stats.h>
#include <timers.h>

#include <cstring>
#include <string>

#include "map_fixture.h"

namespace {

class HeroStats : public MapFixture {};

struct LevelCase {
  uint32_t exp;
  int32_t level;
  uint32_t next;
};

// Thresholds double from 80 up to 1310720, then rise by 1310720 a level. The largest experience
// holds 3276 whole steps, hence level 15 + 3276; the next threshold, 3277 steps, would not fit in
// 32 bits, so the maximum value is returned instead.
TEST_F(HeroStats, FighterExperienceTable) {
  const LevelCase cases[] = {
      {0, 1, 80},
      {79, 1, 80},
      {80, 2, 160},
      {159, 2, 160},
      {160, 3, 320},
      {655359, 14, 655360},
      {655360, 15, 1310720},
      {1310719, 15, 1310720},
      {1310720, 16, 2621440},
      {2621440, 17, 3932160},
      {4294967295u, 15 + 3276, 4294967295u},
  };
  for (const LevelCase &c : cases) {
    SCOPED_TRACE(c.exp);
    // Each row climbs from level 1 again, so no result depends on the row before it.
    hero.stats.level = 1;
    hero.stats.exp = c.exp;
    msg_col = 0;
    EXPECT_EQ(update_experience_level(), c.next);
    EXPECT_EQ(hero.stats.level, c.level);
  }
}

// Experience 160 takes the hero up two levels in one call, and the welcome names the last one
// reached.
TEST_F(HeroStats, ALevelGainedRollsHitPointsAndWelcomes) {
  hero.stats.con = 16;  // +2 a level
  hero.stats.hp = 5;
  hero.max_stats.hp = 20;
  hero.stats.exp = 160;
  update_experience_level();
  EXPECT_EQ(hero.stats.level, 3);
  // Two rolls of the fighter's 12-sided hit die, each with 2 added, give 3 to 14 a level. The
  // random sum is therefore checked by its bounds.
  EXPECT_GE(hero.max_stats.hp, 20 + 2 * 3);
  EXPECT_LE(hero.max_stats.hp, 20 + 2 * 14);
  // Current hit points rise by the same amount as the maximum, so a wounded hero stays as far
  // below it as before.
  EXPECT_EQ(hero.stats.hp, 5 + hero.max_stats.hp - 20);
  EXPECT_EQ(std::string(last_message), "Welcome, Swordsman, to level 3");
}

// The level earned and the boost are added, 3 + 2 = 5, which is what the hero already has. No
// level counts as gained, so no hit points are rolled.
TEST_F(HeroStats, ABoostedLevelKeepsItsBoost) {
  hero.stats.level = 5;
  hero.stats.level_boost = 2;
  hero.stats.exp = 200;  // level 3 of its own
  const int32_t hp = hero.max_stats.hp;
  update_experience_level();
  EXPECT_EQ(hero.stats.level, 5);
  EXPECT_EQ(hero.max_stats.hp, hp);
}

TEST_F(HeroStats, DrainingALevelHalvesTheExperience) {
  hero.stats.level = 4;
  hero.stats.exp = 400;
  hero.stats.hp = 30;
  hero.max_stats.hp = 30;
  msg_col = 0;
  drain_hero_level(-5);
  EXPECT_EQ(hero.stats.level, 3);
  // Half of 400 is 200, which lies between 160 and 320 and so belongs to level 3.
  EXPECT_EQ(hero.stats.exp, 200u);
  EXPECT_LT(hero.max_stats.hp, 30);
  EXPECT_EQ(hero.stats.hp, hero.max_stats.hp);
  EXPECT_EQ(std::string(last_message), "You suddenly feel less skillful.");
  // A boosted level is taken first: the level falls from 3 to 2 and the boost to 0, while the
  // experience stays at 200.
  hero.stats.level_boost = 1;
  msg_col = 0;
  drain_hero_level(-5);
  EXPECT_EQ(hero.stats.level, 2);
  EXPECT_EQ(hero.stats.level_boost, 0);
  EXPECT_EQ(hero.stats.exp, 200u);
  // Twice the cap is 2621440. Above that, halving would cost more than one level's worth, so
  // 1310720 is subtracted and 1689280 remains.
  hero.stats.exp = 3000000;  // above twice the cap: one cap is taken
  msg_col = 0;
  drain_hero_level(-5);
  EXPECT_EQ(hero.stats.exp, 3000000u - 1310720u);
}

struct ArmourCase {
  const char *what;
  int16_t class_index;
  int32_t level;
  int32_t armour_kind;  // -1: none
  int32_t armour_value;
  int32_t ring_bonus;
  int32_t bracers;
  bool cloak_relic;
  bool soft_ignored;
  int32_t expected;
};

// A lower class is better and 10 is the bare value. The bracers' 3 and the cloak relic's 5 bring
// it to 2. A ring of -3 would give 13, which is cut back to 10. With soft_ignored set, leather
// counts for nothing while plate still protects.
TEST_F(HeroStats, ArmourClass) {
  const ArmourCase cases[] = {
      {"nothing worn", kFighter, 1, -1, 0, 0, 0, false, false, 10},
      {"plate", kFighter, 1, 9, 3, 0, 0, false, false, 3},
      {"leather", kFighter, 1, 0, 8, 0, 0, false, false, 8},
      {"leather against a soft touch", kFighter, 1, 0, 8, 0, 0, false, true, 10},
      {"plate against a soft touch", kFighter, 1, 9, 3, 0, 0, false, true, 3},
      {"monk of level 7", kMonk, 7, -1, 0, 0, 0, false, false, 6},
      {"ring of protection +2", kFighter, 1, -1, 0, 2, 0, false, false, 8},
      {"bracers and cloak relic", kFighter, 1, -1, 0, 0, 3, true, false, 2},
      {"a cursed ring never above 10", kFighter, 1, -1, 0, -3, 0, false, false, 10},
  };
  for (const ArmourCase &c : cases) {
    SCOPED_TRACE(c.what);
    hero.class_index = c.class_index;
    hero.stats.level = c.level;
    ItemRec armour{};
    armour.class_char = ARMOUR;
    armour.kind_index = c.armour_kind;
    armour.value = c.armour_value;
    // The worn slots hold pointers to items local to this pass, so each slot is set or emptied
    // before the class is computed.
    worn_armour = c.armour_kind >= 0 ? &armour : nullptr;
    ItemRec ring{};
    ring.class_char = RING;
    ring.kind_index = kRingProtection;
    ring.value = c.ring_bonus;
    worn_rings[3] = c.ring_bonus != 0 ? &ring : nullptr;
    ItemRec bracers{};
    bracers.class_char = MISC_MAGIC;
    bracers.value = c.bracers;
    worn_misc[kBracersSlot] = c.bracers != 0 ? &bracers : nullptr;
    relic_in_use[1] = c.cloak_relic ? 1 : 0;
    EXPECT_EQ(compute_armour_class(c.soft_ignored), c.expected);
  }
  // The items died with the loop body; the slots must not carry their addresses into later tests.
  worn_armour = nullptr;
  worn_rings[3] = nullptr;
  worn_misc[kBracersSlot] = nullptr;
}

// Raising 24 by 3 stops at 25 and lifts the maximum with it. The loss that follows lowers the
// current value alone.
TEST_F(HeroStats, StrengthStopsAtTwentyFiveAndRaisesTheMaximum) {
  hero.stats.str = 24;
  hero.max_stats.str = 24;
  change_strength(3);
  EXPECT_EQ(hero.stats.str, 25);
  EXPECT_EQ(hero.max_stats.str, 25);
  change_strength(-2);
  EXPECT_EQ(hero.stats.str, 23);
  EXPECT_EQ(hero.max_stats.str, 25);
  // A ring's bonus rides on top of the cap.
  ItemRec ring{};
  ring.class_char = RING;
  ring.kind_index = kRingAddStrength;
  ring.value = 2;
  worn_rings[1] = &ring;
  // 27 is the hero's own 25 plus the ring's 2. His own part is already at the cap, so one more
  // point changes nothing.
  hero.stats.str = 27;
  change_strength(1);
  EXPECT_EQ(hero.stats.str, 27);
  worn_rings[1] = nullptr;
}

TEST_F(HeroStats, ConfusionTwiceExtendsOneFuse) {
  msg_col = 0;
  confuse_hero();
  EXPECT_TRUE(has_flag(hero, CF_CONFUSED));
  // The pointer leads into the fuse table itself, so the second confusion shows up through it
  // without another search.
  const TimerSlot *slot = locate_fuse_slot(end_confusion);
  ASSERT_NE(slot, nullptr);
  const int32_t first = slot->turns;
  EXPECT_GE(first, 50);
  EXPECT_LE(first, 79);
  msg_col = 0;
  confuse_hero();
  EXPECT_GE(slot->turns, first + 50);
  EXPECT_EQ(std::string(last_message), "Wait, what's going on here. Huh? What? Who?");
  int fuses = 0;
  // The phase is tested too, so a free slot does not count, whatever routine it holds.
  for (const TimerSlot &each : fuse_table)
    fuses += each.phase != kPhaseFree && each.routine == end_confusion;
  EXPECT_EQ(fuses, 1);

  // The first fuse is still burning here, so the flag and the message, not the fuse table, show
  // that the proof worked.
  clear_flag(hero, CF_CONFUSED);
  set_flag(hero, CF_CONFUSION_PROOF);
  msg_col = 0;
  confuse_hero();
  EXPECT_FALSE(has_flag(hero, CF_CONFUSED));
  EXPECT_EQ(std::string(last_message), "You feel dizzy for a moment, but it quickly passes.");
}

TEST_F(HeroStats, EffectiveAbilitiesWithGauntlets) {
  hero.stats.str = 9;
  hero.stats.dex = 9;
  ItemRec gauntlets{};
  gauntlets.class_char = MISC_MAGIC;
  gauntlets.kind_index = kGauntletsOfOgrePower;
  worn_misc[kGauntletsSlot] = &gauntlets;
  EXPECT_EQ(get_effective_strength(), 18);
  EXPECT_EQ(get_effective_dexterity(), 9);
  gauntlets.item_flags = IF_CURSED;
  EXPECT_EQ(get_effective_strength(), 3);
  // The curse flag stays set, so the changed kind now brings dexterity to 3, and strength returns
  // to the hero's own 9.
  gauntlets.kind_index = kGauntletsOfDexterity;
  EXPECT_EQ(get_effective_strength(), 9);
  EXPECT_EQ(get_effective_dexterity(), 3);
  worn_misc[kGauntletsSlot] = nullptr;
}

TEST_F(HeroStats, ItemsInUse) {
  ItemRec armour{}, ring{}, misc{}, sword{}, spare{}, relic{};
  relic.class_char = RELIC;
  relic.kind_index = 6;
  worn_armour = &armour;
  worn_rings[7] = &ring;
  worn_misc[5] = &misc;
  wielded_weapon = &sword;
  EXPECT_TRUE(is_item_in_use(&armour));
  EXPECT_TRUE(is_item_in_use(&ring));
  EXPECT_TRUE(is_item_in_use(&misc));
  EXPECT_TRUE(is_item_in_use(&sword));
  EXPECT_FALSE(is_item_in_use(&spare));
  // Empty slots hold null too, so a plain comparison with the slots would report a null item as in
  // use.
  EXPECT_FALSE(is_item_in_use(nullptr));
  EXPECT_FALSE(is_item_in_use(&relic));
  relic_in_use[6] = 1;
  EXPECT_TRUE(is_item_in_use(&relic));
  // Kind 7 is refused even with its entry set, unlike kind 6.
  relic.kind_index = 7;
  relic_in_use[7] = 1;
  EXPECT_FALSE(is_item_in_use(&relic));
  worn_armour = nullptr;
  worn_rings[7] = nullptr;
  worn_misc[5] = nullptr;
  wielded_weapon = nullptr;
}

// This test needs no map. It has its own suite name because gtest does not allow TEST and TEST_F
// in one suite.
TEST(HeroStatsPlain, MissilesStopAtRockWallsForestAndMonsters) {
  for (int ch : {' ', '&', '-', '|', '\\', 'a', 'Z'}) EXPECT_FALSE(lets_missile_pass(ch)) << ch;
  for (int ch : {'.', '#', '+', '%', '!', '"', '^'}) EXPECT_TRUE(lets_missile_pass(ch)) << ch;
}

// Levels beyond the last title keep it, as 30 does for the fighter, and level 0 still gets a
// title.
TEST_F(HeroStats, TitlesFollowTheLevel) {
  const struct {
    int16_t class_index;
    int32_t level;
    const char *title;
  } cases[] = {{kFighter, 1, "Veteran"},
               {kFighter, 9, "Lord"},
               {kFighter, 30, "Lord"},
               {kMagician, 17, "High Wizard"},
               {kAssassin, 15, "Grandfather Assassin"},
               {kMonk, 0, "Novice"}};
  for (const auto &c : cases) {
    hero.class_index = c.class_index;
    hero.stats.level = c.level;
    EXPECT_STREQ(hero_title(), c.title);
  }
}

}  // namespace
