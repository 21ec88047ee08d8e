// What the hero carries, wears, wields and throws, on a small fixed map:
// weights and capacity, the forced drop, the worn rings,
// the timed equipment commands, and missiles in flight and where they land.
#include <combat.h>
#include <command.h>
#include <curses.h>
#include <daemons.h>
#include <encumbrance.h>
#include <equipment.h>
#include <gtest/gtest.h>
#include <hero_stats.h>
#include <item_kinds.h>
#include <lists.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <rings.h>
#include <throwing.h>
#include <timers.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "equipment_fixture.h"
#include "item_fixture.h"
#include "map_fixture.h"

namespace {

// These kind numbers count within one item class, so a number means nothing without its class: 12
// is the gauntlets under MISC_MAGIC and the axe under RELIC.
constexpr int32_t kPlateArmor = 9;
constexpr int32_t kRingDexterity = 7;
constexpr int32_t kRingSlowDigestion = 10;
constexpr int32_t kRingCarrying = 16;
constexpr int32_t kGauntletsOfDexterity = 12;
constexpr int32_t kArrow = 3;
constexpr int32_t kDagger = 4;
constexpr int32_t kDart = 8;
constexpr int32_t kTwoHandedSword = 6;
constexpr int32_t kAxeRelic = 12;

class Equipment : public EquipmentFixture {};

// Magic changes an item's weight, and a curse adds a fifth on top. Each row gives the bare weight
// of one piece and the total expected for the whole stack.
TEST_F(Equipment, WeightsFollowBonusCurseAndKind) {
  struct Case {
    char cls;
    int32_t kind, count, weight, hit, damage, value;
    uint32_t flags;
    // Armour loses a tenth of its weight for each plus and gains a tenth for each minus: +2 turns
    // 450 into 360, while -1 gives 495, and the curse makes that 594. Daggers are halved one by
    // one with rounding down, so four of weight 7 come to 4 * 3 = 12, not 14. The halving looks at
    // the sum of both bonuses, which is why +1 and -1 leave the full 28. The cursed potions are 3
    // * 20 = 60, plus a fifth, 72.
    int32_t expected;
  } cases[] = {
      {ARMOUR, kPlateArmor, 1, 450, 0, 0, 0, 0, 360},          // +2 plate armor
      {ARMOUR, kPlateArmor, 1, 450, 0, 0, 3, IF_CURSED, 594},  // cursed -1
      {ARMOUR, kPlateArmor, 1, 450, 0, 0, -20, 0, 0},          // never below nothing
      {WEAPON, kDagger, 4, 7, 1, 0, 0, 0, 12},                 // +1 daggers weigh half
      {WEAPON, kDagger, 4, 7, 1, -1, 0, 0, 28},                // bonuses that cancel
      {POTION, 0, 3, 20, 0, 0, 0, IF_CURSED, 72},
  };
  for (const Case &c : cases) {
    ItemRec item{};
    item.class_char = c.cls;
    item.kind_index = c.kind;
    item.count = c.count;
    item.weight = c.weight;
    item.hit_bonus = c.hit;
    item.damage_bonus = c.damage;
    item.value = c.value;
    item.item_flags = c.flags;
    EXPECT_EQ(weigh_item(&item), c.expected) << c.cls << c.kind << " value " << c.value;
  }
}

TEST_F(Equipment, CapacityFollowsStrengthAndHunger) {
  hero.stats.str = 18;
  // Strength 18 gives 2000 at hunger state 1; state 3 takes a tenth off and state 4 leaves half.
  for (auto [state, capacity] : {std::pair{1, 2000}, {3, 1800}, {4, 1000}}) {
    hunger_state = state;
    EXPECT_EQ(compute_carry_capacity(&hero), capacity) << "hunger " << state;
  }
  // The hunger state belongs to the hero alone: a monster of strength 10 keeps its full 1600
  // although the state is still 4.
  CreatureRec monster{};
  monster.stats.str = 10;
  hunger_state = 4;
  EXPECT_EQ(compute_carry_capacity(&monster), 1600);
}

// Each worn ring of carrying moves the pack's weight by a quarter of what is carried: up when
// cursed, down otherwise. The rings add no weight of their own here, so the potion's 1000 is the
// base of both sums.
TEST_F(Equipment, RingsOfCarryingChangeThePackByQuarters) {
  rec(carry(POTION, 0, 1))->weight = 1000;
  EXPECT_EQ(weigh_pack(&hero), 1000);
  ListNode *cursed = carry(RING, kRingCarrying, 1, IF_CURSED);
  worn_rings[3] = rec(cursed);
  EXPECT_EQ(weigh_pack(&hero), 1250);
  // The cursed ring stays in the pack but is no longer worn, so it drops out of the sum. Five good
  // rings then take off 5 * 250 = 1250 from 1000, which has to stop at 0.
  worn_rings[3] = nullptr;
  for (int slot = 0; slot < 5; slot++) worn_rings[slot] = rec(carry(RING, kRingCarrying));
  EXPECT_EQ(weigh_pack(&hero), 0);  // five would make it negative
}

TEST_F(Equipment, TheLoadLevelFollowsTheShareCarried) {
  hero.stats.str = 18;
  ListNode *rock = carry(POTION, 0);
  // With a capacity of 2000 these loads are 60, 85, 65 and 5 percent, which cover the three
  // levels. The order goes up and down again, so a level must also be able to fall.
  for (auto [weight, level] : {std::pair{1200, 1}, {1700, 3}, {1300, 2}, {100, 1}}) {
    rec(rock)->weight = weight;
    // Zero is none of the expected levels, so the loop below has to run at least once and a level
    // left by the row before cannot pass for a new one.
    load_level = 0;
    // A heavy load takes hold only most of the time: some tries make it.
    for (int tries = 0; tries < 50 && load_level != level; tries++) update_encumbrance(true, &hero);
    EXPECT_EQ(load_level, level) << weight;
    EXPECT_EQ(hero.stats.load, weight);
    EXPECT_EQ(hero.stats.capacity, 2000);
  }
}

TEST_F(Equipment, OverloadIsPutOffWhereNothingCanBeDropped) {
  rec(carry(POTION, 0))->weight = 5000;
  update_encumbrance(true, &hero);
  // mvaddch takes the row first and place_hero the column first, so both name the same square,
  // column 19 of row 3.
  mvaddch(3, 19, '+');
  place_hero(19, 3);  // in the doorway
  check_overload(nullptr);
  EXPECT_EQ(pack_count, 1);
  // A check that cannot be carried out sets itself as a fuse for the next turn instead of dropping
  // the matter. The lock on idle turns must be open again as well, since no prompt is left
  // waiting.
  ASSERT_NE(locate_fuse_slot(check_overload), nullptr);
  EXPECT_EQ(locate_fuse_slot(check_overload)->turns, 1);
  EXPECT_FALSE(idle_turn_lock);

  // Only cursed worn things left: no prompt that could never be left.
  place_hero(5, 3);
  // The fuse from the doorway has to go first; otherwise the check below would find it even if the
  // second call set none.
  clear_timers();
  free_pack(hero.pack);
  ListNode *mail = carry(ARMOUR, kPlateArmor, 1, IF_CURSED);
  rec(mail)->weight = 5000;
  worn_armour = rec(mail);
  // The count is set by hand to match the one suit of armour now in the pack, because the pack was
  // emptied directly and not by a command.
  pack_count = 1;
  update_encumbrance(true, &hero);
  check_overload(nullptr);
  EXPECT_NE(locate_fuse_slot(check_overload), nullptr);
  EXPECT_EQ(pack_count, 1);
  // The global must not go on pointing at armour of this test's pack once the test is over.
  worn_armour = nullptr;
}

TEST_F(Equipment, AnOverloadedHeroMustDropSomething) {
  rec(carry(POTION, 0))->weight = 5000;
  update_encumbrance(true, &hero);
  // Escape is tried first and must not get the hero out of the prompt; the "a" then names the
  // potion. The spaces answer whatever else stops for a key, with plenty to spare so that the test
  // cannot run out of input.
  GameScreen::keys(std::string(" \x1b a ") + std::string(20, ' '));
  check_overload(nullptr);
  EXPECT_EQ(pack_count, 0);
  EXPECT_EQ(items_on_level(), 1);
  EXPECT_FALSE(idle_turn_lock);
}

TEST_F(Equipment, RingBonusesAndFoodCosts) {
  ListNode *plus = carry(RING, kRingDexterity);
  ListNode *minus = carry(RING, kRingDexterity);
  rec(plus)->value = 2;
  rec(minus)->value = -1;
  worn_rings[0] = rec(plus);
  worn_rings[6] = rec(minus);
  // Bonuses of one kind add up over the slots, here 2 - 1 = 1 from slots 0 and 6. A kind that is
  // not worn gives 0.
  EXPECT_EQ(sum_ring_bonus(kRingDexterity), 1);
  EXPECT_EQ(sum_ring_bonus(kRingSlowDigestion), 0);
  // A slow digestion ring saves food by its value plus one, so +2 gives -3 and even +0 gives -1. A
  // negative value turns the ring round and costs food instead.
  for (auto [value, cost] : {std::pair{2, -3}, {1, -2}, {0, -1}, {-1, 1}}) {
    rec(plus)->kind_index = kRingSlowDigestion;
    rec(plus)->value = value;
    EXPECT_EQ(compute_ring_food_cost(0), cost) << value;
  }
  EXPECT_EQ(compute_ring_food_cost(1), 0);  // empty slot
}

TEST_F(Equipment, PuttingOnARingStartsItsEffect) {
  hero.stats.dex = 12;
  ListNode *ring = carry(RING, kRingDexterity);
  rec(ring)->value = 2;
  const std::vector<int32_t> delays = run_timed(wear_command, "a");
  // run_timed hands back the delays the command asked for, here a single one of 2. The ring counts
  // in full once it is on: dexterity 12 + 2 = 14.
  EXPECT_EQ(delays, std::vector<int32_t>{2});
  EXPECT_EQ(worn_rings[0], rec(ring));
  EXPECT_EQ(hero.stats.dex, 14);
}

TEST_F(Equipment, AKnownRingKindLosesItsGuessWhenPutOn) {
  constexpr int32_t kExtraSight = 4;
  ring_known[kExtraSight] = true;
  // The guess is a counted allocation and not a literal, because the command is expected to let go
  // of it and clear the pointer.
  ring_guess[kExtraSight] = static_cast<char *>(alloc_counted(8));
  snprintf(ring_guess[kExtraSight], 8, "%s", "tingly");
  carry(RING, kExtraSight);
  run_timed(wear_command, "a");
  EXPECT_EQ(ring_guess[kExtraSight], nullptr);
  EXPECT_TRUE(has_flag(hero, CF_SEES_INVISIBLE));
  EXPECT_STREQ(last_message, "Your eyes begin to tingle");
  // This table is global, so the mark is taken back for the tests that follow.
  ring_known[kExtraSight] = false;
}

TEST_F(Equipment, NoNinthRingAndNoneUnderGauntlets) {
  // Eight rings take the pack letters a to h and fill the slots, so the spare one carried next is
  // "i".
  for (ItemRec *&slot : worn_rings) slot = rec(carry(RING, 0));
  carry(RING, 0);
  quiet();
  run_timed(wear_command, "i");
  EXPECT_STREQ(last_message, "You already have on eight rings");
  EXPECT_EQ(hero.action, kActionNone);
  // One slot is freed so that the next refusal can come from the gauntlets alone. The letter "h"
  // is the ring that was just taken out of that slot.
  worn_rings[7] = nullptr;
  worn_misc[kGauntletsSlot] = rec(carry(MISC_MAGIC, kGauntletsOfDexterity));
  quiet();
  run_timed(wear_command, "h");
  EXPECT_STREQ(last_message, "You have to remove your gauntlets first!");
  EXPECT_EQ(worn_rings[7], nullptr);
}

TEST_F(Equipment, ArmourTakesTimeByItsKind) {
  ListNode *mail = carry(ARMOUR, kPlateArmor);
  // Value 2 is plate armour without a bonus, as the "+0" in the message further down shows.
  rec(mail)->value = 2;
  EXPECT_EQ(compute_wear_time(mail), 8);
  EXPECT_EQ(run_timed(wear_command, "a"), std::vector<int32_t>{8});
  EXPECT_EQ(worn_armour, rec(mail));
  EXPECT_STREQ(last_message, "You are now wearing plate armor.");
  carry(ARMOUR, 0);
  quiet();
  run_timed(wear_command, "b");
  EXPECT_STREQ(last_message, "You are already wearing armor.  You'll have to take it off first.");
  // A refusal before anything is begun must not use up the hero's turn.
  EXPECT_FALSE(took_time);

  // Off again: the full time when uncursed, one movement and a refusal when cursed.
  EXPECT_EQ(run_timed(remove_worn_command, "a"), std::vector<int32_t>{8});
  EXPECT_EQ(worn_armour, nullptr);
  EXPECT_STREQ(last_message, "Was wearing a) +0 plate armor");
  // The armour is put back directly, without the command, so the only delay measured next is that
  // of the failed removal.
  worn_armour = rec(mail);
  rec(mail)->item_flags |= IF_CURSED;
  EXPECT_EQ(run_timed(remove_worn_command, "a"), std::vector<int32_t>{1});
  EXPECT_EQ(worn_armour, rec(mail));
  EXPECT_STREQ(last_message, "You can't.  It appears to be cursed.");
}

TEST_F(Equipment, WieldingAfterACursedWeaponOrAsTheWrongClass) {
  ListNode *old = carry(WEAPON, 0, 1, IF_CURSED);
  carry(WEAPON, 1);
  wielded_weapon = rec(old);
  // The attempt costs its two movements even though the cursed weapon stays in hand.
  EXPECT_EQ(run_timed(wield_command, "b"), std::vector<int32_t>{2});
  EXPECT_EQ(wielded_weapon, rec(old));
  EXPECT_STREQ(last_message, "You can't.  It appears to be cursed.");

  rec(old)->item_flags = 0;
  wielded_weapon = nullptr;
  ListNode *big = carry(WEAPON, kTwoHandedSword);
  // The class is checked with the hand empty and the curse gone, so neither can be the reason for
  // this refusal. It still costs the same two movements.
  hero.class_index = kCleric;
  quiet();
  EXPECT_EQ(run_timed(wield_command, "c"), std::vector<int32_t>{2});
  EXPECT_EQ(wielded_weapon, nullptr);
  EXPECT_STREQ(last_message, "Only fighter types can wield a two-handed sword");
  hero.class_index = kFighter;
  run_timed(wield_command, "c");
  EXPECT_EQ(wielded_weapon, rec(big));
  // rfind with start 0 can match only at the very beginning, so a result of 0 means that the
  // message starts with this text.
  EXPECT_EQ(std::string(last_message).rfind("You are now wielding ", 0), 0u) << last_message;
}

TEST_F(Equipment, AMissileStopsBeforeTheDoor) {
  // A copy of the hero throws, so its position can change from row to row without moving the hero
  // on the map.
  CreatureRec thrower = hero;
  struct Case {
    GridPos from;
    int32_t dx;
    // A missile rests on the last open square before an obstacle, but on the monster's own square
    // when it meets one. Flying left from column 24 it passes 23, 22 and 21 and stops at 20, as
    // the door is at 19. From column 0 the first step would leave the map, so it does not move.
    GridPos rest;
  } cases[] = {
      {{24, 3}, -1, {20, 3}},  // along the passage into the door
      {{5, 3}, 1, {12, 3}},    // onto the monster
      {{0, 3}, -1, {0, 3}},    // from the wall at the map's edge: off the map is rock
  };
  target(12, 3, 0);
  for (const Case &c : cases) {
    thrower.pos = c.from;
    ItemRec dart{};
    dart.class_char = WEAPON;
    fly_thrown_object(&dart, 0, c.dx, &thrower);
    EXPECT_EQ(dart.pos, c.rest) << c.from.x;
  }
  // Thrown, one dart of the stack lands near where it stopped.
  place_hero(24, 3);
  carry(WEAPON, kDart, 3, IF_MISSILE | IF_STACKS);
  throw_command(0, -1, hero.pack, &hero);
  ASSERT_EQ(items_on_level(), 1);
  const GridPos at = rec(level_items)->pos;
  // The distance is the larger of the column and row gaps, so a diagonal step counts as one. The
  // landing place is partly chance, hence a range and not a fixed square.
  EXPECT_LE(std::max(std::abs(at.x - 20), std::abs(at.y - 3)), 3);
  EXPECT_EQ(static_cast<char>(mvinch(at.y, at.x) & A_CHARTEXT), ')');
  EXPECT_EQ(rec(hero.pack)->count, 2);
}

TEST_F(Equipment, AMissLandsNearAndAHitIsGone) {
  hero.stats.level = 1;
  hero.stats.dex = 10;
  ListNode *arrows = carry(WEAPON, kArrow, 20, IF_MISSILE | IF_STACKS);
  rec(arrows)->group = 7;
  CreatureRec *easy = target(12, 3, 100);
  // Taken before the throw: splitting one arrow off the stack allocates, and after a hit the count
  // must be back here.
  const int32_t allocated = alloc_count;
  throw_command(0, 1, arrows, &hero);
  EXPECT_EQ(items_on_level(), 0);     // hit and used up
  EXPECT_EQ(alloc_count, allocated);  // the arrow split off is freed
  EXPECT_EQ(rec(arrows)->count, 19);
  easy->stats.ac = -200;  // now never hit
  throw_command(0, 1, arrows, &hero);
  ASSERT_EQ(items_on_level(), 1);
  const GridPos at = rec(level_items)->pos;
  const int32_t reach = std::max(std::abs(at.x - 12), std::abs(at.y - 3));
  // The monster still stands on its square, so a missed arrow has to land at least one step away
  // from it.
  EXPECT_GE(reach, 1);
  EXPECT_LE(reach, 3);
  EXPECT_EQ(view_at(at.x, at.y), ')');  // the lit room shows where it fell
}

TEST_F(Equipment, ArrowsThrownOneByOneMergeWhereTheyLand) {
  ListNode *arrows = carry(WEAPON, kArrow, 12, IF_MISSILE | IF_STACKS);
  rec(arrows)->group = 9;
  // A pillar in front of the hero: each arrow stops right before it.
  mvaddch(3, 9, '|');
  // The pack's head is read anew for each throw, because the last arrow leaves the pack altogether
  // and hero.pack becomes null.
  for (int i = 0; i < 12; i++) throw_command(0, 1, hero.pack, &hero);
  EXPECT_EQ(hero.pack, nullptr);
  EXPECT_EQ(pack_count, 0);
  int32_t total = 0;
  for (const ListNode *p = level_items; p != nullptr; p = p->next) total += rec(p)->count;
  // No arrow may get lost or doubled when piles merge. Fewer than twelve piles shows that some did
  // merge, and the pairs compared below show that no square holds two.
  EXPECT_EQ(total, 12);
  EXPECT_LT(items_on_level(), 12);
  for (const ListNode *p = level_items; p != nullptr; p = p->next)
    for (const ListNode *q = p->next; q != nullptr; q = q->next)
      EXPECT_FALSE(rec(p)->pos == rec(q)->pos);
}

TEST_F(Equipment, TheAxeComesBack) {
  ListNode *axe = carry(RELIC, kAxeRelic);
  // A mark far from the flight path: after the throw the axe must be the same node in the pack,
  // with its old position put back.
  rec(axe)->pos = GridPos{1, 1};
  throw_command(0, 1, axe, &hero);
  EXPECT_EQ(hero.pack, axe);
  EXPECT_EQ(pack_count, 1);
  EXPECT_EQ(items_on_level(), 0);
  EXPECT_EQ(rec(axe)->pos, (GridPos{1, 1}));
}

TEST_F(Equipment, OnlyThingsThatAreNoMissilesAsk) {
  ListNode *potion = carry(POTION, 0);
  // The "x" is no valid answer, so the question has to wait for the "n". took_time is set
  // beforehand so that its being cleared shows the refused throw costs no turn.
  GameScreen::keys("xn" + std::string(20, ' '));
  took_time = true;
  throw_command(0, 1, potion, &hero);
  EXPECT_FALSE(took_time);
  EXPECT_EQ(hero.pack, potion);
  EXPECT_EQ(std::string(last_message).rfind("Do you really want to throw ", 0), 0u);
  EXPECT_NE(std::string(last_message).find("? (y or n): "), std::string::npos);

  free_pack(hero.pack);
  pack_count = 0;
  ListNode *darts = carry(WEAPON, kDart, 2, IF_MISSILE | IF_STACKS);
  quiet();
  // Set again for the opposite case: a missile goes without a question and the turn stays spent.
  took_time = true;
  throw_command(0, 1, darts, &hero);
  EXPECT_TRUE(took_time);
  EXPECT_EQ(std::string(last_message).find("really"), std::string::npos);
  EXPECT_EQ(rec(darts)->count, 1);
}

TEST_F(Equipment, ThingsWithNowhereToLandVanish) {
  // A blank map has no floor, neither on the hero's square nor around it, so the search for a
  // landing place comes up empty. The null result tells the caller that nothing was placed.
  erase();  // rock all around
  struct Case {
    char cls;
    int32_t kind;
    const char *message;
  } cases[] = {
      {WEAPON, kDart, "The dart vanishes as it hits the ground."},
      {FOOD, 0, "A food ration vanishes as it hits the ground."},
  };
  for (const Case &c : cases) {
    ListNode *node = new_list_node(sizeof(ItemRec));
    rec(node)->class_char = c.cls;
    rec(node)->kind_index = c.kind;
    rec(node)->count = 1;
    rec(node)->pos = hero.pos;
    quiet();
    EXPECT_EQ(drop_object_near(node, true), nullptr);
    EXPECT_STREQ(last_message, c.message);
  }
}

}  // namespace
