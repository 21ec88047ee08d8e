// The hero's attributes: experience levels, saving throws, armour class,
// strength, confusion and the step test.
#include <character.h>
#include <daemons.h>
#include <gtest/gtest.h>
#include <hero_stats.h>
#include <saving_throws.h>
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
    hero.stats.level = 1;
    hero.stats.exp = c.exp;
    msg_col = 0;
    EXPECT_EQ(update_experience_level(), c.next);
    EXPECT_EQ(hero.stats.level, c.level);
  }
}

TEST_F(HeroStats, ALevelGainedRollsHitPointsAndWelcomes) {
  hero.stats.con = 16;  // +2 a level
  hero.stats.hp = 5;
  hero.max_stats.hp = 20;
  hero.stats.exp = 160;
  update_experience_level();
  EXPECT_EQ(hero.stats.level, 3);
  EXPECT_GE(hero.max_stats.hp, 20 + 2 * 3);
  EXPECT_LE(hero.max_stats.hp, 20 + 2 * 14);
  EXPECT_EQ(hero.stats.hp, 5 + hero.max_stats.hp - 20);
  EXPECT_EQ(std::string(last_message), "Welcome, Swordsman, to level 3");
}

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
  EXPECT_EQ(hero.stats.exp, 200u);
  EXPECT_LT(hero.max_stats.hp, 30);
  EXPECT_EQ(hero.stats.hp, hero.max_stats.hp);
  EXPECT_EQ(std::string(last_message), "You suddenly feel less skillful.");
  hero.stats.level_boost = 1;
  msg_col = 0;
  drain_hero_level(-5);
  EXPECT_EQ(hero.stats.level, 2);
  EXPECT_EQ(hero.stats.level_boost, 0);
  EXPECT_EQ(hero.stats.exp, 200u);
  hero.stats.exp = 3000000;  // above twice the cap: one cap is taken
  msg_col = 0;
  drain_hero_level(-5);
  EXPECT_EQ(hero.stats.exp, 3000000u - 1310720u);
}

struct SaveCase {
  const char *what;
  int16_t class_index;
  int32_t level;
  int32_t kind;
  int16_t con;
  int32_t modifier;
  int32_t need;
};

TEST_F(HeroStats, SavingThrowNeeds) {
  const SaveCase cases[] = {
      {"magician level 1", kMagician, 1, 2, 12, 0, 11},
      {"magician level 6", kMagician, 6, 2, 12, 0, 9},
      {"fighter level 9", kFighter, 9, 0, 12, 0, 10},
      {"cleric level 4", kCleric, 4, 0, 12, 0, 9},
      {"thief level 3", kThief, 3, 1, 12, 0, 11},
      {"constitution 20 against poison", kFighter, 1, 0, 20, 0, 13},
      {"constitution 20 elsewhere", kFighter, 1, 1, 20, 0, 15},
      {"never below 2", kFighter, 40, 4, 12, 0, 2},
      {"never above 20", kFighter, 1, 4, 12, -10, 20},
      {"a modifier helps", kDruid, 1, 3, 12, 3, 13},
  };
  wizard = true;
  for (const SaveCase &c : cases) {
    SCOPED_TRACE(c.what);
    hero.class_index = c.class_index;
    hero.stats.level = c.level;
    hero.stats.con = c.con;
    msg_col = 0;
    roll_saving_throw(c.kind, &hero, c.modifier);
    EXPECT_EQ(std::string(last_message), "need a " + std::to_string(c.need) + " to save");
  }
  wizard = false;
}

TEST_F(HeroStats, ProtectionCountsAtMostFourAndUniquesHaveNoFloor) {
  ItemRec ring{};
  ring.class_char = RING;
  ring.kind_index = kRingProtection;
  ring.value = 3;
  ItemRec cloak{};
  cloak.class_char = MISC_MAGIC;
  cloak.value = 2;
  worn_rings[0] = &ring;
  worn_misc[kCloakSlot] = &cloak;
  wizard = true;
  msg_col = 0;
  roll_saving_throw(4, &hero, 0);
  EXPECT_EQ(std::string(last_message), "need a 13 to save");

  CreatureRec lord{};
  lord.class_index = kMonsterClass;
  lord.stats.level = 40;
  set_flag(lord, CF_UNIQUE);
  msg_col = 0;
  roll_saving_throw(0, &lord, 0);
  EXPECT_EQ(std::string(last_message), "need a -5 to save");
  lord.flags[0] = 0;
  msg_col = 0;
  roll_saving_throw(0, &lord, 0);
  EXPECT_EQ(std::string(last_message), "need a 2 to save");
  wizard = false;
  // A need of 2 or less always saves; 20 saves one time in twenty.
  int saved = 0;
  for (int i = 0; i < 2000; i++) saved += roll_saving_throw(0, &lord, 0);
  EXPECT_GT(saved, 1800);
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
  worn_armour = nullptr;
  worn_rings[3] = nullptr;
  worn_misc[kBracersSlot] = nullptr;
}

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
  hero.stats.str = 27;
  change_strength(1);
  EXPECT_EQ(hero.stats.str, 27);
  worn_rings[1] = nullptr;
}

TEST_F(HeroStats, ConfusionTwiceExtendsOneFuse) {
  msg_col = 0;
  confuse_hero();
  EXPECT_TRUE(has_flag(hero, CF_CONFUSED));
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
  for (const TimerSlot &each : fuse_table)
    fuses += each.phase != kPhaseFree && each.routine == end_confusion;
  EXPECT_EQ(fuses, 1);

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
  EXPECT_FALSE(is_item_in_use(nullptr));
  EXPECT_FALSE(is_item_in_use(&relic));
  relic_in_use[6] = 1;
  EXPECT_TRUE(is_item_in_use(&relic));
  relic.kind_index = 7;
  relic_in_use[7] = 1;
  EXPECT_FALSE(is_item_in_use(&relic));
  worn_armour = nullptr;
  worn_rings[7] = nullptr;
  worn_misc[5] = nullptr;
  wielded_weapon = nullptr;
}

TEST_F(HeroStats, AScareMonsterScrollKeepsDullMonstersOff) {
  draw({"....."}, 5);
  add_item('?', 7, 2, 5);
  CreatureRec *orc = add_monster('O', 0, 5);
  EXPECT_FALSE(can_step_onto(5, 2, 2, orc));
  orc->stats.intel = 16;
  EXPECT_TRUE(can_step_onto(5, 2, 2, orc));
  orc->stats.intel = 10;
  EXPECT_TRUE(can_step_onto(5, 2, 1, orc));  // the map alone
  EXPECT_TRUE(can_step_onto(5, 2, 2, &hero));
}

// A spot asked for with no creature (where a wandering monster may come)
// is judged for one without powers: walls and trees refuse it, floor and a
// scroll take it.
TEST_F(HeroStats, ASquareAskedForWithoutACreatureIsJudgedForAPlainOne) {
  draw({"|. -&?"}, 5);
  add_item('?', 7, 5, 5);
  for (int x : {0, 2, 3, 4}) EXPECT_FALSE(can_step_onto(5, x, 2, nullptr)) << x;
  EXPECT_TRUE(can_step_onto(5, 1, 2, nullptr));
  EXPECT_TRUE(can_step_onto(5, 5, 2, nullptr));
}

TEST_F(HeroStats, StepTestAgainstWallsAndMonsters) {
  draw({"|. -&"}, 5);
  CreatureRec *rat = add_monster('R', 1, 5);
  EXPECT_FALSE(can_step_onto(5, 0, 2, &hero));
  EXPECT_FALSE(can_step_onto(5, 2, 2, &hero));
  EXPECT_FALSE(can_step_onto(5, 4, 1, &hero));
  EXPECT_FALSE(can_step_onto(5, 1, 2, &hero));  // the rat stands there
  EXPECT_TRUE(can_step_onto(5, 1, 1, &hero));   // the map alone
  set_flag(hero, CF_PASSES_WALLS);
  EXPECT_TRUE(can_step_onto(5, 3, 1, &hero));
  // Mode 3: a monster may step onto what it is after, a charmed one onto a
  // foe of another kind.
  CreatureRec hunter{};
  hunter.class_index = kMonsterClass;
  hunter.kind_index = 2;
  EXPECT_FALSE(can_step_onto(5, 1, 3, &hunter));
  hunter.destination = &rat->pos;
  EXPECT_TRUE(can_step_onto(5, 1, 3, &hunter));
  hunter.destination = nullptr;
  set_flag(hunter, CF_CHARMED);
  EXPECT_TRUE(can_step_onto(5, 1, 3, &hunter));
  hunter.kind_index = rat->kind_index;
  EXPECT_FALSE(can_step_onto(5, 1, 3, &hunter));
}

TEST(HeroStatsPlain, MissilesStopAtRockWallsForestAndMonsters) {
  for (int ch : {' ', '&', '-', '|', '\\', 'a', 'Z'}) EXPECT_FALSE(lets_missile_pass(ch)) << ch;
  for (int ch : {'.', '#', '+', '%', '!', '"', '^'}) EXPECT_TRUE(lets_missile_pass(ch)) << ch;
}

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
