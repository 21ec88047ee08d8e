// Using items: potions, scrolls, rings, sticks, throwing, wielding, armour
// and eating.
#include <armour.h>
#include <daemons.h>
#include <eating.h>
#include <gtest/gtest.h>
#include <item_kinds.h>
#include <items.h>
#include <lists.h>
#include <monsters.h>
#include <pack.h>
#include <potions.h>
#include <rings.h>
#include <scrolls.h>
#include <sticks.h>
#include <timers.h>
#include <weapons.h>

#include <cstdlib>
#include <string>

#include "fixture.h"

namespace {

// Game fixture for item tests. carry() fills the pack, quaff_first() drinks from it, and message()
// reads the last line shown.
class Uses : public q4test::Game {
 protected:
  void SetUp() override {
    q4test::Game::SetUp();
    // With askme off, an item that stays unknown does not ask for a name and so reads no keys the
    // test did not queue.
    askme = 0;
  }
  void TearDown() override {
    // Items and level records are released before the base fixture takes the game down.
    q4test::empty_pack();
    free_level_records();
    askme = 1;
    q4test::Game::TearDown();
  }
  // Puts an item into the pack silently; it is the pack's only item of its
  // class unless more are added.
  static EntityRec *carry(int item_class, int kind, int count = 1) {
    EntityRec *item = alloc_counted();
    // Class, kind and count are narrowed to one byte each, so values must lie in 0 to 255. The
    // pack holds the record afterwards, and the returned pointer is good only until the item is
    // used up or the pack is emptied.
    item->o.item_class = static_cast<uint8_t>(item_class);
    item->o.kind = static_cast<uint8_t>(kind);
    item->o.count = static_cast<uint8_t>(count);
    add_item_to_pack(item, true);
    return item;
  }
  // Quaffs the pack's first item.
  static void quaff_first(const std::string &more = "") {
    message_position = 0;
    // 'a' picks the first pack letter; `more` holds the keys for waits that follow.
    keys("a" + more);
    apply_potion_effect();
  }
  static std::string message() { return last_message; }
  // Drops the keys pushed for "--More--" waits that did not come.
  static void drop_spare_keys() {
    // Without delay, wgetch() returns ERR once the input is empty, which ends the loop; otherwise
    // it would block. Blocking reads are switched back on afterwards.
    nodelay(stdscr, TRUE);
    while (wgetch(stdscr) != ERR) {
    }
    nodelay(stdscr, FALSE);
  }
};

// The order sets the kind numbers, from kConfusion 0 to kThirst 13. They are used as item kinds
// and as indexes into potion_knowledge, so they must keep the order of the game's own potion
// table.
enum { kConfusion, kParalysis, kPoison, kGainStrength, kSeeInvisible, kHealing, kDetectMonsters,
       kDetectMagic, kRaiseLevel, kExtraHealing, kHaste, kRestore, kBlindness, kThirst };

TEST_F(Uses, PotionEffectsOnAFixedHero) {
  struct Case {
    const char *what;
    int kind;
    int strength;
    const char *text;
    int strength_after;
  } cases[] = {
      {"gain at the top", kGainStrength, 31, "you feel stronger, now.  What bulging muscles!", 31},
      {"gain", kGainStrength, 16, "you feel stronger, now.  What bulging muscles!", 17},
      {"poison at the bottom", kPoison, 3, "you feel very sick now", 3},
      {"thirst", kThirst, 16, "this potion tastes extremely dull", 16},
      {"restore", kRestore, 10, "hey, this tastes great.  It make you feel warm all over", 16},
  };
  for (const Case &c : cases) {
    // Set again for each case because a gain can raise the maximum too. Restoring lifts 10 to this
    // 16, while 31 and 3 are the limits that gaining and poison do not pass.
    max_stats.strength = 16;
    hero.c.stats.strength = c.strength;
    carry('!', c.kind);
    quaff_first();
    EXPECT_EQ(message(), c.text) << c.what;
    EXPECT_EQ(hero.c.stats.strength, c.strength_after) << c.what;
    EXPECT_EQ(hero.c.pack, nullptr) << c.what;
    EXPECT_EQ(pack_count, 0) << c.what;
  }
}

TEST_F(Uses, HealingAtFullHitPointsRaisesTheMaximum) {
  carry('!', kHealing);
  quaff_first();
  EXPECT_EQ(hero.c.stats.max_hit_points, 13);
  EXPECT_EQ(hero.c.stats.hit_points, 13);
  EXPECT_TRUE(potion_knowledge[kHealing].known);
}

TEST_F(Uses, ASecondHasteFaintsTheHero) {
  carry('!', kHaste, 2);
  quaff_first();
  EXPECT_TRUE(has_flag(hero.c.flags, CF_HASTED));
  // The running timer is what ends the haste; the second potion must remove it together with the
  // flag.
  EXPECT_NE(find_timer_slot(end_haste), nullptr);
  quaff_first();
  EXPECT_EQ(message(), "you faint from exhaustion");
  EXPECT_FALSE(has_flag(hero.c.flags, CF_HASTED));
  EXPECT_EQ(find_timer_slot(end_haste), nullptr);
  EXPECT_LE(no_command, 7);
}

TEST_F(Uses, HasteWithoutAFreeSlotDoesNotHaste) {
  // Fills every slot, so the fuse that would end the haste has no place. haste_hero() must then
  // refuse, or the hero would stay fast with nothing to stop it.
  for (TimerSlot &slot : timer_slots) slot = TimerSlot{PHASE_AFTER, regenerate_hp, 0, -1};
  EXPECT_FALSE(haste_hero());
  EXPECT_FALSE(has_flag(hero.c.flags, CF_HASTED));
}

TEST_F(Uses, BlindnessHasItsFuseAndASecondConfusionChangesNothing) {
  carry('!', kBlindness);
  quaff_first();
  EXPECT_TRUE(has_flag(hero.c.flags, CF_BLIND));
  TimerSlot *slot = find_timer_slot(end_blindness);
  ASSERT_NE(slot, nullptr);
  EXPECT_GE(slot->turns_left, 765);
  EXPECT_LE(slot->turns_left, 1019);
  // The blindness potion is used up by now, so 'a' picks the confusion potions.
  carry('!', kConfusion, 2);
  quaff_first();
  EXPECT_TRUE(has_flag(hero.c.flags, CF_CONFUSED));
  // Takes a copy, not the pointer: a change made in the slot itself would otherwise be compared
  // with itself.
  TimerSlot before = *find_timer_slot(end_confusion);
  quaff_first();
  EXPECT_EQ(message(), "which object do you want to quaff? (* for list): ");  // nothing after it
  EXPECT_EQ(find_timer_slot(end_confusion)->turns_left, before.turns_left);
}

TEST_F(Uses, MonsterDetectionWithAndWithoutMonsters) {
  carry('!', kDetectMonsters, 2);
  quaff_first();
  // With no monster on the level the potion has nothing to show, so its kind stays unknown.
  EXPECT_EQ(message(), "you have a strange feeling for a moment");
  EXPECT_FALSE(potion_knowledge[kDetectMonsters].known);
  EntityRec *monster = alloc_counted();
  rooms[0].flags = ROOM_DARK;
  fill_monster_record(monster, 'K', GridPos{28, 14});  // out of sight in the dark
  quaff_first();
  EXPECT_TRUE(potion_knowledge[kDetectMonsters].known);
  EXPECT_TRUE(has_flag(hero.c.flags, CF_DETECTS_MONSTERS));
  // Called directly, so the effect ends without playing the turns in between.
  end_monster_detection(1);
  EXPECT_FALSE(has_flag(hero.c.flags, CF_DETECTS_MONSTERS));
}

TEST_F(Uses, RaiseLevelAtTheTopKeepsTheExperience) {
  carry('!', kRaiseLevel, 2);
  quaff_first(" ");  // "--More--" before the new level
  EXPECT_EQ(hero.c.stats.level, 2);
  EXPECT_EQ(hero.c.stats.experience, 11);
  // Puts the hero at the top level by hand; the second potion must change neither number.
  hero.c.stats.level = 20;
  hero.c.stats.experience = 3000000;
  quaff_first();
  EXPECT_EQ(hero.c.stats.level, 20);
  EXPECT_EQ(hero.c.stats.experience, 3000000);
}

TEST_F(Uses, AnUnknownPotionAsksForAName) {
  askme = 1;
  carry('!', kThirst);
  // 'a' picks the potion, the space passes the wait, and "dull" with the return key answers the
  // question.
  keys("a dull\r");  // a space for the "--More--" after the taste
  message_position = 0;
  apply_potion_effect();
  EXPECT_EQ(message(), "what do you want to call it? ");
  ASSERT_NE(potion_knowledge[kThirst].called, nullptr);
  EXPECT_STREQ(potion_knowledge[kThirst].called, "dull");
  // The name is heap memory held by potion_knowledge. It is freed here and the pointer cleared so
  // that nothing later reads it.
  free(potion_knowledge[kThirst].called);
  potion_knowledge[kThirst].called = nullptr;
}

TEST_F(Uses, FoodIsNotForDrinkingAndEatingFillsToTheTop) {
  carry(':', 0, 2);
  // pack_count counts every ration, while carry() adds both as one item, so the test sets the
  // number itself.
  pack_count = 2;  // one for each ration
  quaff_first();
  EXPECT_EQ(message(), "yuk! Why would you want to drink that?");
  // A ration would go past the limit from here, so the result is exactly 2000.
  food_left = 1900;
  message_position = 0;
  keys("a");
  eat_command();
  EXPECT_EQ(food_left, 2000);
  // Either taste may come up, so both messages are accepted.
  EXPECT_TRUE(message() == "yum, that tasted good" || message() == "yuk, this food tastes awful")
      << message();
  EXPECT_EQ(hero.c.pack->o.count, 1);
  EXPECT_EQ(pack_count, 1);
}

TEST_F(Uses, CreateMonsterWithNoFreeSquare) {
  // Walls in all eight squares around the hero at (20, 10), leaving only his own.
  for (int y = 9; y <= 11; y++)
    for (int x = 19; x <= 21; x++)
      if (x != 20 || y != 10) map_chars[square_index(x, y)] = '|';
  carry('?', 10);
  message_position = 0;
  keys("a ");
  apply_scroll_effect();
  EXPECT_EQ(message(), "you hear a faint cry of anguish in the distance");
  EXPECT_EQ(level_monsters, nullptr);
}

TEST_F(Uses, AddStrengthOnAndOffRestoresTheStrength) {
  EntityRec *ring = carry('=', kRingOfAddStrength);
  // For this ring armour_value is the bonus: strength goes from 16 to 18, while the maximum stays
  // 16 because the ring's share is not the hero's own.
  ring->o.armour_value = 2;
  message_position = 0;
  // 'a' picks the ring and 'l' answers the question about the hand.
  keys("al");
  put_on_ring();
  EXPECT_EQ(current_rings[kLeftHand], ring);
  EXPECT_EQ(hero.c.stats.strength, 18);
  EXPECT_EQ(max_stats.strength, 16);
  message_position = 0;
  // Needs no keys: with one ring on there is no hand to choose.
  remove_ring();
  EXPECT_EQ(current_rings[kLeftHand], nullptr);
  EXPECT_EQ(hero.c.stats.strength, 16);
}

TEST_F(Uses, RingFoodCosts) {
  struct Case {
    int kind;
    int low, high;
  } cases[] = {
      {kRingOfProtection, 1, 1},  {kRingOfAddStrength, 1, 1},  {kRingOfSustainStrength, 1, 1},
      {kRingOfStealth, 1, 1},     {kRingOfMaintainArmour, 1, 1}, {kRingOfSearching, 0, 1},
      {kRingOfDexterity, 0, 1},   {kRingOfIncreaseDamage, 0, 1}, {kRingOfSeeInvisible, 0, 1},
      {kRingOfRegeneration, 2, 2}, {kRingOfSlowDigestion, -1, 0}, {kRingOfAdornment, 0, 0},
      {kRingOfAggravation, 0, 0}, {kRingOfTeleportation, 0, 0},
  };
  EntityRec ring{};
  ring.o.item_class = '=';
  // The ring lives on the stack and never enters the pack, so the slot must be cleared before the
  // test returns.
  current_rings[kRightHand] = &ring;
  for (const Case &c : cases) {
    ring.o.kind = static_cast<uint8_t>(c.kind);
    // Some costs vary from call to call, such as 0 or 1 for searching, so each kind is asked 50
    // times and every answer must stay within its limits.
    for (int i = 0; i < 50; i++) {
      int cost = compute_ring_food_cost(kRightHand);
      EXPECT_GE(cost, c.low) << c.kind;
      EXPECT_LE(cost, c.high) << c.kind;
    }
  }
  current_rings[kRightHand] = nullptr;
  EXPECT_EQ(compute_ring_food_cost(kRightHand), 0);
}

TEST_F(Uses, DrainLifeWithOneHitPointKeepsTheCharge) {
  EntityRec *stick = carry('/', 9);
  // A stick keeps its charges in armour_value; a refused zap must leave all 4.
  stick->o.armour_value = 4;
  hero.c.stats.hit_points = 1;
  message_position = 0;
  keys("a");
  zap_command();
  EXPECT_EQ(message(), "you are too weak to use it");
  EXPECT_EQ(stick->o.armour_value, 4);
}

TEST_F(Uses, StrikingTakesTwoCharges) {
  EntityRec *monster = alloc_counted();
  fill_monster_record(monster, 'Z', GridPos{21, 10});
  // Enough hit points to live through the blow, so the monster's record stays in place.
  monster->c.stats.hit_points = 100;
  EntityRec *stick = carry('/', 1);
  prepare_new_stick(stick);
  // Set after prepare_new_stick(), which would otherwise decide the charges. From 5, one strike
  // leaves 3.
  stick->o.armour_value = 5;
  direction_delta = GridPos{1, 0};
  message_position = 0;
  // The spaces answer waits that may come up during the fight; those left over are dropped below.
  keys("a    ");
  zap_command();
  drop_spare_keys();
  EXPECT_EQ(stick->o.armour_value, 3);
}

TEST_F(Uses, ABoltAtAWallNextToTheHeroCanHitHim) {
  map_chars[square_index(21, 10)] = '|';
  bool hit = false;
  // Whether the returning bolt hits depends on the draws, so seeds 1 to 39 are tried until one
  // does. Hit points go back to 100 each time, so any loss means a hit.
  for (int32_t start = 1; start < 40 && !hit; start++) {
    seed = start;
    hero.c.stats.hit_points = 100;
    message_position = 0;
    keys("     ");
    launch_bolt(hero.c.pos, GridPos{1, 0}, "bolt");
    drop_spare_keys();
    hit = hero.c.stats.hit_points < 100;
  }
  EXPECT_TRUE(hit);
}

TEST_F(Uses, AnArrowWithNoFreeSquareVanishes) {
  // Unlike the scroll test, the middle square is walled too, so the arrow cannot land even where
  // it is.
  for (int y = 9; y <= 11; y++)
    for (int x = 24; x <= 26; x++) map_chars[square_index(x, y)] = '|';
  EntityRec *arrow = alloc_counted();
  arrow->o.item_class = ')';
  arrow->o.kind = kArrowKind;
  arrow->o.count = 1;
  arrow->o.pos = GridPos{25, 10};
  // Counted after the arrow is allocated: the drop must free that one record, and `arrow` may not
  // be used afterwards.
  int records = live_records;
  drop_object_near(arrow, true);
  EXPECT_EQ(message(), "the arrow vanishes as it hits the ground");
  EXPECT_EQ(live_records, records - 1);
}

TEST_F(Uses, ThrowingOneFromAStack) {
  EntityRec *potions = carry('!', 0, 3);
  EntityRec *arrows = carry(')', kArrowKind, 10);
  // A stack with a group number takes one place in the pack however many it holds, while potions
  // take one each: 3 + 1 = 4. Taking a potion therefore lowers pack_count and taking an arrow does
  // not.
  arrows->o.group = 7;
  pack_count = 4;  // three potions and one group
  EntityRec *one = take_one_from_pack(potions);
  EXPECT_EQ(potions->o.count, 2);
  EXPECT_EQ(pack_count, 3);
  // The single item came off a larger stack as its own record, outside the pack, so the test has
  // to free it.
  free_counted(one);
  one = take_one_from_pack(arrows);
  EXPECT_EQ(arrows->o.count, 9);
  EXPECT_EQ(pack_count, 3);
  EXPECT_EQ(one->o.group, 7);
  free_counted(one);
}

TEST_F(Uses, WieldingPastACursedWeaponFailsButTakesTheTurn) {
  EntityRec *mace = carry(')', 0);
  set_flag(mace->o.flags, OF_CURSED);
  current_weapon = mace;
  carry(')', 1);
  // Set beforehand so that the command clearing it, which would make the turn free, would show.
  after = 1;
  message_position = 0;
  // No keys are queued: the curse stops the command before it asks for an item.
  wield_command();
  EXPECT_EQ(message(), "you can't.  It appears to be cursed");
  EXPECT_EQ(current_weapon, mace);
  EXPECT_EQ(after, 1);
}

TEST_F(Uses, TakingOffAndWearingArmour) {
  EntityRec *mail = carry(']', kRingMail);
  mail->o.armour_value = 6;
  // Worn by assignment, so the mail is not yet known; wear_command() below is what sets OF_KNOWN.
  current_armour = mail;
  message_position = 0;
  remove_worn_command();
  EXPECT_EQ(current_armour, nullptr);
  EXPECT_EQ(message(), "you used to be  wearing a) ring mail");
  message_position = 0;
  keys("a");
  wear_command();
  EXPECT_EQ(current_armour, mail);
  EXPECT_TRUE(has_flag(mail->o.flags, OF_KNOWN));
  EXPECT_EQ(message(), "you are now wearing +1 ring mail [armor class 6] (being worn)");
}

}  // namespace
