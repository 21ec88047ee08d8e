// Potions and scrolls on a fixed hero and a small map: the ability changes
// and their bounds, healing, the blue aura, haste and slowness, skill,
// poison, detection, the read command's refusals, enchantment, curses,
// teleportation, charm and genocide.
#include <chance.h>
#include <combat.h>
#include <command.h>
#include <curses.h>
#include <daemons.h>
#include <equipment.h>
#include <gtest/gtest.h>
#include <item_kinds.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <pack.h>
#include <potions.h>
#include <saving_throws.h>
#include <scrolls.h>
#include <timers.h>

#include <climits>
#include <string>

#include "magic_fixture.h"

namespace {

// Item flags of a potion or scroll that is neither blessed nor cursed. The numbers below it are
// kind indices, and each sort of item counts its own, so they must follow the order of the game's
// tables: potion_known[3] has to be the entry for healing, or the tests drink something else.
constexpr uint32_t kNormal = 0;
constexpr int32_t kRingSustainAbility = 2;
constexpr int32_t kPotionHealing = 3;
constexpr int32_t kPotionClearThought = 0;
constexpr int32_t kPotionMonsterDetection = 4;
constexpr int32_t kPotionHaste = 7;
constexpr int32_t kPotionSkill = 13;
constexpr int32_t kPotionPoison = 17;
constexpr int32_t kScrollEnchantment = 5;
constexpr int32_t kScrollTeleportation = 9;
constexpr int32_t kScrollRemoveCurse = 11;
constexpr int32_t kScrollRunes = 18;
constexpr int32_t kScrollCharm = 19;

TEST_F(Magic, ACursedGainAbilityUnderSustainAbilityDoesNothing) {
  ItemRec ring{};
  ring.class_char = RING;
  ring.kind_index = kRingSustainAbility;
  // The slot holds a plain pointer to a local record, so it is emptied again below, both for the
  // second half and so that it does not outlive the ring.
  worn_rings[0] = &ring;
  // Ability 0 is intelligence, which starts at 12 here; the second drink brings it to 11.
  drink(kPotionGainAbility, IF_CURSED, 0);
  EXPECT_EQ(said(), "Nothing seems to happen.");
  EXPECT_EQ(hero.stats.intel, 12);
  EXPECT_FALSE(potion_known[kPotionGainAbility]);
  worn_rings[0] = nullptr;
  // Without the ring it takes a point, and the kind is known.
  drink(kPotionGainAbility, IF_CURSED, 0);
  EXPECT_EQ(hero.stats.intel, 11);
  EXPECT_TRUE(potion_known[kPotionGainAbility]);
}

// Each ability stays within 3 and 25, whatever the potions say.
TEST_F(Magic, GainAbilityKeepsAbilitiesWithinBounds) {
  struct Case {
    int32_t ability;
    // A pointer to member lets one loop check the same field in both hero.stats and
    // hero.max_stats.
    int16_t StatBlock::*field;
  } cases[] = {
      {0, &StatBlock::intel}, {2, &StatBlock::wis}, {3, &StatBlock::dex}, {5, &StatBlock::cha}};
  for (const Case &c : cases) {
    // One below the upper bound, so a blessed gain must stop at exactly 25. The cursed drink then
    // starts at 3 and may take nothing.
    hero.stats.*c.field = 24;
    drink(kPotionGainAbility, IF_BLESSED, c.ability);
    EXPECT_EQ(hero.stats.*c.field, 25) << c.ability;
    EXPECT_EQ(hero.max_stats.*c.field, 25) << c.ability;
    hero.stats.*c.field = 3;
    drink(kPotionGainAbility, IF_CURSED, c.ability);
    EXPECT_EQ(hero.stats.*c.field, 3) << c.ability;
  }
  // Constitution, ability 4, stands apart from the table because its loss is not held at 3: the
  // next test takes it from 1 and the game ends.
  hero.stats.con = 24;
  drink(kPotionGainAbility, IF_BLESSED, 4);
  EXPECT_EQ(hero.stats.con, 25);
}

TEST_F(Magic, ConstitutionLostToNothingKills) {
  hero.stats.con = 1;
  // The drink ends the program with code 0, so it runs in a child process and this one carries on.
  // The empty pattern accepts whatever is written to stderr.
  EXPECT_EXIT(drink(kPotionGainAbility, IF_CURSED, 4), ::testing::ExitedWithCode(0), "");
}

TEST_F(Magic, HealingAtFullHitPointsRaisesTheMaximumByOne) {
  hero.stats.hp = hero.max_stats.hp = 12;
  drink(kPotionHealing);
  EXPECT_EQ(hero.max_stats.hp, 13);
  EXPECT_EQ(hero.stats.hp, 13);
  EXPECT_EQ(said(), "You begin to feel better.");
  EXPECT_TRUE(potion_known[kPotionHealing]);
}

TEST_F(Magic, ABlessedBlueAuraHasNoEndAndANormalOneThenGlowsOn) {
  drink(kPotionClearThought, IF_BLESSED);
  EXPECT_EQ(said(), "A strong blue aura surrounds your head.");
  EXPECT_TRUE(has_flag(hero, CF_CONFUSION_PROOF));
  // No fuse is lit for the end of a blessed aura, so nothing is set to put it out.
  EXPECT_EQ(locate_fuse_slot(end_blue_aura), nullptr);
  quiet();
  drink(kPotionClearThought);
  EXPECT_EQ(said(), "Your blue aura continues to glow strongly.");
  // Neither drink names the potion, although both gave a message about the aura.
  EXPECT_FALSE(potion_known[kPotionClearThought]);
}

TEST_F(Magic, SeeInvisibleLiftsBlindnessAndARingKeepsTheSight) {
  drink(2, IF_CURSED);
  ASSERT_TRUE(has_flag(hero, CF_BLIND));
  // The cursed potion sets the flag and lights a fuse to end it. The cure must remove both, or the
  // fuse would still go off later.
  ASSERT_NE(locate_fuse_slot(end_blindness), nullptr);
  quiet();
  drink(2);
  EXPECT_EQ(said(), "The veil of darkness lifts");
  EXPECT_FALSE(has_flag(hero, CF_BLIND));
  EXPECT_EQ(locate_fuse_slot(end_blindness), nullptr);
  EXPECT_TRUE(has_flag(hero, CF_SEES_INVISIBLE));
  ItemRec ring{};
  ring.class_char = RING;
  ring.kind_index = 4;  // extra sight
  worn_rings[0] = &ring;
  // The end of the effect is called directly, as its timer would call it. While the ring is worn
  // the flag stays; once the ring is off, the same call clears it.
  end_see_invisible(nullptr);
  EXPECT_TRUE(has_flag(hero, CF_SEES_INVISIBLE));
  worn_rings[0] = nullptr;
  end_see_invisible(nullptr);
  EXPECT_FALSE(has_flag(hero, CF_SEES_INVISIBLE));
}

TEST_F(Magic, HasteOnASlowedHero) {
  for (bool blessed : {true, false}) {
    // The second round must not inherit the haste or the fuses of the blessed round.
    clear_timers();
    hero.flags[0] = 0;
    slow_down_hero();
    ASSERT_TRUE(has_flag(hero, CF_SLOWED));
    drink(kPotionHaste, blessed ? IF_BLESSED : kNormal);
    EXPECT_FALSE(has_flag(hero, CF_SLOWED));
    EXPECT_EQ(locate_fuse_slot(end_slowness), nullptr);
    // Either potion cancels the slowness, but only the blessed one goes on to give haste; a normal
    // one is spent on the cure.
    EXPECT_EQ(has_flag(hero, CF_HASTED), blessed);
    const TimerSlot *haste = locate_fuse_slot(end_haste);
    EXPECT_EQ(haste != nullptr, blessed);
    if (haste != nullptr) {
      EXPECT_GE(haste->turns, 5);
      EXPECT_LE(haste->turns, 25);
    }
  }
}

TEST_F(Magic, HasteWhileHastedFaintsAndLengthensTheHaste) {
  drink(kPotionHaste);
  ASSERT_TRUE(has_flag(hero, CF_HASTED));
  // The count is copied first, since the second drink lengthens the same haste.
  const int32_t before = locate_fuse_slot(end_haste)->turns;
  quiet();
  drink(kPotionHaste);
  EXPECT_EQ(said(), "You faint from exhaustion.");
  EXPECT_EQ(hero.action, kActionHelpless);
  EXPECT_GE(locate_fuse_slot(end_haste)->turns, before + 11);
}

TEST_F(Magic, ANormalSkillPotionKeepsAGreaterBoost) {
  drink(kPotionSkill, IF_BLESSED);
  ASSERT_EQ(hero.stats.level_boost, 3);
  EXPECT_EQ(hero.stats.level, 4);
  const int32_t before = locate_fuse_slot(end_skill_boost)->turns;
  drink(kPotionSkill);
  EXPECT_EQ(hero.stats.level_boost, 3);
  EXPECT_EQ(hero.stats.level, 4);
  // The weaker potion leaves the boost at 3 but still adds turns to its fuse.
  EXPECT_GT(locate_fuse_slot(end_skill_boost)->turns, before);
  end_skill_boost(nullptr);
  // Ending the boost takes off the 3 levels it gave: 4 - 3 = 1.
  EXPECT_EQ(hero.stats.level, 1);
}

TEST_F(Magic, PoisonAtOneHitPointKillsWhenTheSaveFails) {
  // Looks for a seed whose first saving throw fails. Seeding again with it just before the drink
  // repeats that roll, which holds only while the potion makes the same throw before it uses other
  // random numbers.
  uint32_t seed = 1;
  for (; seed < 200; ++seed) {
    seed_random(seed);
    if (!roll_saving_throw(0, &hero, -2)) break;
  }
  hero.stats.hp = 1;
  seed_random(seed);
  EXPECT_EXIT(drink(kPotionPoison), ::testing::ExitedWithCode(0), "");
}

TEST_F(Magic, MonsterDetectionOnAnEmptyLevelLeavesTheKindUnknown) {
  drink(kPotionMonsterDetection);
  EXPECT_EQ(said(), "You have a strange feeling for a moment, then it passes.");
  EXPECT_FALSE(potion_known[kPotionMonsterDetection]);
  // A monster hidden from detection still gives the sense.
  set_flag(*add_monster('R', 8, 3), CF_UNDETECTABLE);
  quiet();
  drink(kPotionMonsterDetection);
  EXPECT_TRUE(potion_known[kPotionMonsterDetection]);
}

// Powers apply effects without identifying: no kind becomes known that way.
TEST_F(Magic, EffectsWithoutIdentifyLeaveKindsUnknown) {
  for (int32_t kind : {kPotionHealing, 6, kPotionGainAbility}) {
    quiet();
    apply_potion_effect(kind, 0, kNormal, 0);
    EXPECT_FALSE(potion_known[kind]) << kind;
  }
  // The level went from 1 to 2, which shows that the effects did happen and only the identifying
  // was left out.
  EXPECT_EQ(hero.stats.level, 2);
}

TEST_F(Magic, KindsOutsideTheTablesArePuzzling) {
  // The number of kinds is one past the last valid index.
  drink(kPotionKinds);
  EXPECT_EQ(said(), "What an odd tasting potion!");
  quiet();
  read_scroll(kScrollKinds);
  EXPECT_EQ(said(), "What a puzzling scroll!");
}

TEST_F(Magic, ReadingBlindOrInsideRockSpendsNoTime) {
  const struct {
    uint32_t flag;
    const char *text;
  } cases[] = {{CF_BLIND, "You can't see to read anything"},
               {CF_IN_WALL, "You can't see the scroll while inside rock!"}};
  // With a scroll in the pack, an empty pack cannot be the reason for the refusal.
  carry(SCROLL, kScrollEnchantment);
  for (const auto &c : cases) {
    hero.flags[0] = 0;
    set_flag(hero, c.flag);
    quiet("a");
    // Set beforehand, so the refusal has to clear it itself.
    took_time = true;
    // Kind -1 makes the call read a scroll chosen from the pack, not apply a kind given by the
    // caller.
    apply_scroll_effect(-1, 0, 1);
    EXPECT_EQ(said(), c.text);
    EXPECT_FALSE(took_time);
    EXPECT_EQ(hero.action, kActionNone);
    EXPECT_EQ(pack_count, 1);
  }
}

TEST_F(Magic, BothPhasesOfReadingUseTheScrollUp) {
  carry(SCROLL, 7);
  quiet("a");
  // The first call only picks the scroll and starts the reading: the action becomes 'r', a delay
  // is set and the scroll stays in the pack. The second call, given no keys, applies the effect
  // and removes it.
  apply_scroll_effect(-1, 0, 1);
  EXPECT_EQ(hero.action, 'r');
  EXPECT_EQ(hero.delay, 4 * movement(&hero));
  EXPECT_EQ(pack_count, 1);
  quiet();
  apply_scroll_effect(-1, 0, 1);
  EXPECT_EQ(said(), "You hear maniacal laughter in the distance.");
  EXPECT_EQ(hero.pack, nullptr);
  EXPECT_EQ(pack_count, 0);
  EXPECT_EQ(hero.action, kActionNone);
}

TEST_F(Magic, EnchantingAWeaponAtTwentyFailsYetUncursesIt) {
  ItemRec *sword = carry(WEAPON, 1, IF_CURSED);
  // The limit is on the sum of the bonuses: 12 + 8 = 20, though neither reaches 20 alone.
  sword->hit_bonus = 12;
  sword->damage_bonus = 8;
  quiet("  a");  // past the two "-- More --" waits of the first reading
  read_scroll(kScrollEnchantment);
  EXPECT_EQ(said(), "The enchantment doesn't seem to work!");
  EXPECT_EQ(sword->hit_bonus + sword->damage_bonus, 20);
  EXPECT_EQ(sword->item_flags & IF_CURSED, 0u);
}

TEST_F(Magic, EnchantedSticksKeepTheirChargesInBounds) {
  // The loop below leaves the last staff and the last other stick here; -1 remains if there is
  // none, which the assertions catch.
  int32_t wand = -1;
  int32_t staff = -1;
  for (int32_t k = 0; k < kStickKinds; ++k)
    (std::string(stick_types[k]) == "staff" ? staff : wand) = k;
  ASSERT_GE(wand, 0);
  ASSERT_GE(staff, 0);
  // With the kind already known, the waits of a first reading do not come up and the single key
  // "a" is enough.
  scroll_known[kScrollEnchantment] = true;
  const struct {
    int32_t kind;
    // The value must end between low and high. A blessed staff goes from 95 to 100 and a blessed
    // wand from 45 to 50, while a normal scroll adds 10 to 14 to a wand holding 10.
    uint32_t flags;
    int32_t charges, low, high;
  } cases[] = {{wand, IF_CURSED, 3, 0, 7},
               {staff, IF_BLESSED, 95, 100, 100},
               {wand, IF_BLESSED, 45, 50, 50},
               {wand, kNormal, 10, 20, 24}};
  for (const auto &c : cases) {
    ItemRec *stick = carry(STICK, c.kind);
    stick->value = c.charges;
    quiet("a");
    read_scroll(kScrollEnchantment, c.flags);
    EXPECT_GE(stick->value, c.low) << c.kind << " " << c.charges;
    EXPECT_LE(stick->value, c.high) << c.kind << " " << c.charges;
    EXPECT_EQ(said().rfind("Enchanted ", 0), 0u) << said();
  }
}

TEST_F(Magic, TheEnchantmentSpellCostsConstitution) {
  carry(POTION, 0);
  quiet("a");
  // A last argument of 0 applies the effect as a spell: it takes a point of constitution, 12 to
  // 11, from the maximum too, and the scroll kind stays unknown.
  apply_scroll_effect(kScrollEnchantment, 0, 0);
  EXPECT_EQ(hero.stats.con, 11);
  EXPECT_EQ(hero.max_stats.con, 11);
  EXPECT_FALSE(scroll_known[kScrollEnchantment]);
}

TEST_F(Magic, ACursedRemoveCurseCursesThePackAndStripsBlessings) {
  ItemRec *plain = carry(POTION, 0);
  ItemRec *blessed = carry(SCROLL, 0, IF_BLESSED);
  read_scroll(kScrollRemoveCurse, IF_CURSED);
  EXPECT_EQ(said(), "The smell of fire and brimstone fills the air.");
  EXPECT_EQ(plain->item_flags & IF_CURSED, IF_CURSED);
  // The blessed item only loses its blessing and is not cursed as well.
  EXPECT_EQ(blessed->item_flags & (IF_CURSED | IF_BLESSED), 0u);
  EXPECT_TRUE(scroll_known[kScrollRemoveCurse]);
}

TEST_F(Magic, RunesBurnScrollsOfThePackSafely) {
  for (int i = 0; i < 8; ++i) carry(SCROLL, 0);
  carry(POTION, 0);
  hero.stats.hp = hero.max_stats.hp = 500;
  read_scroll(kScrollRunes);
  EXPECT_LT(pack_count, 9);
  int32_t left = 0;
  for (ListNode *node = hero.pack; node != nullptr; node = node->next) ++left;
  // Scrolls are unlinked while the pack is gone through, so the list and its separate count must
  // still agree afterwards.
  EXPECT_EQ(left, pack_count);
}

TEST_F(Magic, CharmPassesOverUniqueAndUndeadNeighbours) {
  // The only two monsters are ones the charm passes over, so even a blessed scroll finds nobody to
  // affect.
  set_flag(*add_monster('V', 6, 3), CF_UNDEAD);
  set_flag(*add_monster('D', 4, 3), CF_UNIQUE);
  read_scroll(kScrollCharm, IF_BLESSED);
  EXPECT_EQ(said(), "Nothing seems to happen.");
  for (ListNode *node = monster_list; node != nullptr; node = node->next)
    EXPECT_FALSE(has_flag(*static_cast<CreatureRec *>(node->data), CF_CHARMED));
}

TEST_F(Magic, AGenocidedKindIsNeverMadeAgain) {
  constexpr int32_t kGiantRat = 1;
  add_monster('R', 7, 3)->kind_index = kGiantRat;
  add_monster('R', 9, 3)->kind_index = kGiantRat;
  wipe_out_monster_kind(kGiantRat);
  EXPECT_EQ(monster_list, nullptr);
  EXPECT_EQ(said(), std::string("You have wiped out the ") + monster_kind_name(kGiantRat) + ".");
  // The choice is random, so many seeds are tried, each with both values of the first argument.
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    seed_random(seed);
    EXPECT_NE(choose_monster_kind(false, false), kGiantRat);
    EXPECT_NE(choose_monster_kind(true, false), kGiantRat);
  }
}

class Teleporting : public Magic {
 protected:
  // The level that the scroll made is released before the base fixture takes down its own state.
  void TearDown() override {
    release_level();
    Magic::TearDown();
  }
};

TEST_F(Teleporting, ABlessedScrollFromLevelTwoLandsOnLevelOne) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    depth = 2;
    turn_counter = 3000;
    seed_random(seed);
    quiet();
    read_scroll(kScrollTeleportation, IF_BLESSED);
    EXPECT_EQ(depth, 1);
    // Shows that the new level was stocked too, not just that the depth number changed.
    EXPECT_EQ(stocked_depth, 1);
    EXPECT_GE(turn_counter, 600);
    EXPECT_EQ(said(), "You are whisked away to another region.");
  }
}

TEST_F(Teleporting, ACursedScrollStopsTheClockAtItsLimit) {
  bottom_level = 12;
  depth = 3;
  turn_counter = 2000;
  read_scroll(kScrollTeleportation, IF_CURSED);
  EXPECT_EQ(turn_counter, 4 * 1800);
  EXPECT_EQ(depth, 12);
  // The clock is already at half the largest value, so the jump must stop at INT32_MAX and not
  // overflow.
  turn_counter = INT32_MAX / 2;
  quiet();
  read_scroll(kScrollTeleportation, IF_CURSED);
  EXPECT_EQ(turn_counter, INT32_MAX);
  EXPECT_EQ(said(), "You are banished to the lower regions.");
}

}  // namespace
