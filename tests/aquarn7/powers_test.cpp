// Class powers, the timed routines and the simple commands: power and count,
// casting until the points run out, the chooser's delays, turning the
// undead, the save codes, regeneration, hunger, point regain, the jug, the
// quit question, help pages, the stairs and searching.
#include <chance.h>
#include <combat.h>
#include <command.h>
#include <commands.h>
#include <curses.h>
#include <daemons.h>
#include <equipment.h>
#include <gtest/gtest.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <powers.h>
#include <records.h>
#include <rooms.h>
#include <startup.h>
#include <timers.h>
#include <wizard.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "game_screen.h"

namespace {

// Calls the game's commands and timed routines directly, with keys queued beforehand, and judges
// them by last_message, the hero and the global counters. A power command works in two calls, the
// first choosing and setting hero.action, the second carrying it out; the helper use makes both.
// The points, rings, relics, food and level data are globals, which SetUp puts back before each
// test, while TearDown empties the monster list. This empty routine is one that the timer code
// table does not know, for the save code test.
void not_a_timed_routine(void *) {}

class Powers : public ::testing::Test {
 protected:
  GameScreen screen;
  // Clears what would change the results from outside a test: worn rings and relics in use alter
  // healing, powers and hunger. The fixed seed makes the tests that depend on chance repeatable.
  // Hero fields are not reset here, so a test sets those it relies on.
  void SetUp() override {
    spell_points_used = chant_points_used = prayer_points_used = 0;
    for (int32_t &r : relic_in_use) r = 0;
    for (ItemRec *&ring : worn_rings) ring = nullptr;
    worn_misc[kCloakSlot] = nullptr;
    opt_step = false;
    opt_overlay = true;
    opt_terse = false;
    opt_flush = false;
    took_time = true;
    wizard = false;
    food_left = kFoodAtStart;
    hunger_state = 1;
    load_level = 1;
    seed_random(7);
  }
  // Some tests also call this between trials to clear the level, which works because an empty list
  // ends the loop at once. Each node is unlinked before it is freed, and its data goes before the
  // node that points to it.
  void TearDown() override {
    while (monster_list != nullptr) {
      ListNode *node = monster_list;
      unlink_node(monster_list, node);
      free(node->data);
      free(node);
      // The record and its node are two allocations released with plain free, so the count is
      // corrected by hand.
      alloc_count -= 2;
    }
  }
  // Sets just the fields that decide power and count. Hit points, delay and action keep their
  // values.
  static void set_hero(int16_t cls, int32_t level, int16_t intel, int16_t wis) {
    hero.class_index = cls;
    hero.stats.level = level;
    hero.stats.intel = intel;
    hero.stats.wis = wis;
  }
  // Both phases of a power command with the chosen letter.
  static void use(void (*command)(), const char *letter) {
    msg_col = 0;
    GameScreen::keys(letter);
    // With no action pending, the command takes its first call as the choosing one.
    hero.action = kActionNone;
    command();
    // A refusal or an escape leaves no action, and a second call would then start a new choice and
    // read keys meant for something else.
    if (hero.action != kActionNone) {
      msg_col = 0;
      command();
    }
  }
  // One turning, its messages taken as read.
  static void turn_undead() {
    msg_col = 0;
    repel_undead();
  }
  // The list owns the record, so the returned pointer is good only until TearDown or until the
  // monster is destroyed. The letter is drawn as well, to keep the monster window in step with the
  // list.
  static CreatureRec *undead_at(GridPos pos, int32_t level) {
    ListNode *node = new_list_node(sizeof(CreatureRec));
    CreatureRec *m = static_cast<CreatureRec *>(node->data);
    m->pos = pos;
    m->letter = 'Z';
    m->class_index = kMonsterClass;
    m->stats.level = level;
    m->stats.hp = 10;
    set_flag(*m, CF_TURNABLE);
    link_node_front(monster_list, node);
    mvwaddch(monster_window, pos.y, pos.x, 'Z');
    return m;
  }
};

// For the magician, druid and cleric rows the power is level times ability, as 30 * 18 = 540. The
// ranger and paladin rows come to a third of that, rounded down: 9 * 16 / 3 = 48 and 2 * 14 / 3 =
// 9. A count of 0 with some power means that the class may cast, but not yet. The fighter row has
// the ankh in use.
TEST_F(Powers, PowerAndCountFollowLevelAbilitiesAndTheAnkh) {
  struct Case {
    int16_t cls;
    int32_t level;
    int16_t intel, wis;
    bool ankh;
    int32_t (*power)();
    int32_t (*count)();
    int32_t p, n;
  };
  const Case cases[] = {
      {kMagician, 1, 15, 10, false, spell_power, spell_count, 15, 1},
      {kRanger, 2, 15, 10, false, spell_power, spell_count, 10, 0},
      {kRanger, 9, 16, 10, false, spell_power, spell_count, 48, 3},
      {kMagician, 30, 18, 10, false, spell_power, spell_count, 540, 33},
      {kDruid, 4, 10, 18, false, chant_power, chant_count, 72, 5},
      {kCleric, 1, 10, 18, false, prayer_power, prayer_count, 18, 2},
      {kPaladin, 2, 10, 14, false, prayer_power, prayer_count, 9, 0},
      {kFighter, 3, 10, 10, true, prayer_power, prayer_count, 20, 2},
  };
  for (const Case &c : cases) {
    set_hero(c.cls, c.level, c.intel, c.wis);
    // Written for each row, so the ankh cannot carry over into the next one.
    relic_in_use[kRelicAnkh] = c.ankh ? 1 : 0;
    EXPECT_EQ(c.power(), c.p) << c.cls << " level " << c.level;
    EXPECT_EQ(c.count(), c.n) << c.cls << " level " << c.level;
  }
}

TEST_F(Powers, AMagicianCastsUntilHisPointsRunOut) {
  set_hero(kMagician, 1, 15, 10);
  for (int cast = 0; cast < 5; ++cast) {
    // The spell is granted, then magic detection finds nothing on an empty
    // level; the space answers the prompt between the two messages.
    use(cast_spell_command, "a ");
    EXPECT_STREQ(last_message, "You have a strange feeling for a moment, then it passes.") << cast;
  }
  // The counter holds points used, not points left. Five casts at 3 points each reach the 15 that
  // a level 1 magician with intelligence 15 has, and the sixth must fail without adding to it.
  EXPECT_EQ(spell_points_used, 15);
  use(cast_spell_command, "a");
  EXPECT_STREQ(last_message, "Your attempt fails.");
  EXPECT_EQ(spell_points_used, 15);
}

// took_time is true from SetUp. A refusal leaves it so, while an escape from the chooser clears it
// and leaves no action pending.
TEST_F(Powers, RefusalsSpendTheTickAndEscapesDoNot) {
  set_hero(kFighter, 3, 10, 10);
  use(cast_spell_command, "");
  EXPECT_STREQ(last_message, "You are not permitted to cast spells.");
  EXPECT_TRUE(took_time);
  use(pray_command, "");
  EXPECT_STREQ(last_message, "You are not permitted to pray.");
  // This ranger has a power of 10 but a count of 0, which earns the "yet" message and not the one
  // for a class that never casts.
  set_hero(kRanger, 2, 15, 10);
  use(cast_spell_command, "");
  EXPECT_STREQ(last_message, "You are not allowed to cast spells yet.");
  EXPECT_TRUE(took_time);
  set_hero(kMagician, 30, 18, 10);
  use(cast_spell_command, "\x1b");
  EXPECT_FALSE(took_time);
  EXPECT_EQ(hero.action, kActionNone);
}

// The delay grows by one movement for every three rows, index / 3 + 1: "c" is index 2 and waits 1,
// "d" is index 3 and waits 2, "s" and "t" are 18 and 19 and both wait 7.
TEST_F(Powers, TheChooserWaitsLongerForLaterRows) {
  set_hero(kMagician, 30, 18, 10);
  const int32_t step = movement(&hero);
  const struct {
    const char *letter;
    int32_t movements;
  } cases[] = {{"a", 1}, {"c", 1}, {"d", 2}, {"s", 7}, {"t", 7}};
  for (const auto &c : cases) {
    GameScreen::keys(c.letter);
    ASSERT_TRUE(choose_power_entry(spell_table, 540, 20, 0, "cast", "spell")) << c.letter;
    EXPECT_EQ(hero.delay, step * c.movements) << c.letter;
    EXPECT_EQ(hero.spell_index, c.letter[0] - 'a');
  }
}

TEST_F(Powers, AnAimedSpellAsksADirectionAndADisruptedOneCostsItsPoints) {
  set_hero(kMagician, 30, 18, 10);
  use(cast_spell_command, "f\x1b");  // magic missile, the direction refused
  EXPECT_FALSE(took_time);
  EXPECT_EQ(hero.action, kActionNone);
  // Points are charged when the spell goes off, so refusing the direction costs nothing.
  EXPECT_EQ(spell_points_used, 0);
  // A broken-off power is charged in full, here 7 points for row 2 of the chants, and the chosen
  // index is cleared so that it cannot be resumed.
  waste_prepared_power('c', 2);  // a chant of light broken off
  EXPECT_EQ(chant_points_used, 7);
  EXPECT_EQ(hero.spell_index, 0);
}

TEST_F(Powers, TurningDependsOnTheLevelsAndHappensOncePerMonster) {
  const GridPos square{hero.pos.x + 1, hero.pos.y};
  // The turning looks at the square the hero faces, so this step must point at the one where the
  // undead is placed.
  hero.next_step = {1, 0};
  hero.class_index = kCleric;
  // Level 6 against 3: always turned; level 3 against 3: never.
  for (int trial = 0; trial < 20; ++trial) {
    hero.stats.level = 6;
    CreatureRec *m = undead_at(square, 3);
    turn_undead();
    EXPECT_TRUE(has_flag(*m, CF_TERRIFIED));
    // Each trial needs a fresh monster, since one attempt uses up the chance to turn it.
    TearDown();
    hero.stats.level = 3;
    m = undead_at(square, 3);
    turn_undead();
    EXPECT_FALSE(has_flag(*m, CF_TERRIFIED));
    // This cleared flag is what makes a failed turning final.
    EXPECT_FALSE(has_flag(*m, CF_TURNABLE));
    TearDown();
  }
  // Level 4 against 3: about half the time; a second try never works.
  int turned = 0;
  for (int trial = 0; trial < 200; ++trial) {
    hero.stats.level = 4;
    CreatureRec *m = undead_at(square, 3);
    turn_undead();
    if (has_flag(*m, CF_TERRIFIED)) {
      ++turned;
    } else {
      // The first attempt has already removed CF_TURNABLE, so this one must fail whatever the dice
      // say.
      turn_undead();
      EXPECT_FALSE(has_flag(*m, CF_TERRIFIED));
    }
    TearDown();
  }
  // Around 100 of 200 are expected with a standard deviation of about 7, so the bounds lie more
  // than four deviations away on either side.
  EXPECT_GT(turned, 70);
  EXPECT_LT(turned, 130);
  // Level 9 against 3: destroyed.
  hero.stats.level = 9;
  undead_at(square, 3);
  turn_undead();
  EXPECT_EQ(std::string(last_message).rfind("You have destroyed ", 0), 0u) << last_message;
  TearDown();
  hero.class_index = kPaladin;
  // A level 4 paladin is refused with no monster on the level, so the message comes from his class
  // and level.
  hero.stats.level = 4;
  turn_undead();
  EXPECT_STREQ(last_message, "You cannot affect undead.");
}

// The address of a routine cannot be relied on from one run to the next, so a code is used for it.
// Going from code to routine and back catches a missing row as well as two codes that share a
// routine.
TEST_F(Powers, EveryTimedCodeMapsToItsRoutineAndBack) {
  for (int32_t code = 1; code <= kTimerCodes; ++code) {
    bool valid = false;
    TimerRoutine routine = timer_routine_for_code(code, &valid);
    ASSERT_TRUE(valid);
    ASSERT_NE(routine, nullptr) << code;
    EXPECT_EQ(timer_save_code(routine), code);
  }
  // No routine and an unknown routine get different marks, so a caller can tell an empty slot from
  // one that it cannot encode.
  EXPECT_EQ(timer_save_code(nullptr), kNoTimerRoutine);
  EXPECT_EQ(timer_save_code(not_a_timed_routine), kUncodedTimerRoutine);
  // Starts as true, so the lookup has to write false for the code just past the last one.
  bool valid = true;
  EXPECT_EQ(timer_routine_for_code(kTimerCodes + 1, &valid), nullptr);
  EXPECT_FALSE(valid);
  EXPECT_EQ(timer_routine_for_code(-1, &valid), nullptr);
  EXPECT_FALSE(valid);
}

// Fourteen calls change nothing and the fifteenth adds one point. Two rings of kind 9 then add one
// each on the very next call, 6 to 8, without waiting for the count.
TEST_F(Powers, ALevelOneFighterHealsEveryFifteenthCallAndRingsAddMore) {
  hero.stats.hp = 5;
  hero.max_stats.hp = 20;
  hero.heal_count = 0;
  for (int call = 1; call <= 14; ++call) regenerate_hp(&hero);
  EXPECT_EQ(hero.stats.hp, 5);
  regenerate_hp(&hero);
  EXPECT_EQ(hero.stats.hp, 6);
  ItemRec rings[2]{};
  rings[0].class_char = rings[1].class_char = RING;
  rings[0].kind_index = rings[1].kind_index = 9;
  worn_rings[0] = &rings[0];
  worn_rings[3] = &rings[1];
  regenerate_hp(&hero);
  EXPECT_EQ(hero.stats.hp, 8);
  // The rings would bring 19 to 21, so this call has to be cut at the maximum of 20.
  hero.stats.hp = 19;
  regenerate_hp(&hero);
  EXPECT_EQ(hero.stats.hp, 20);  // never above the maximum
}

// The message belongs to the change of hunger_state from 1 to 2, not to the amount of food. Once
// it is cleared, two more calls within the same state must stay silent.
TEST_F(Powers, HungerTellsOnceWhenItComes) {
  food_left = 200;
  digest_food(nullptr);
  EXPECT_EQ(food_left, 199);
  EXPECT_STREQ(last_message, "You are starting to get hungry");
  EXPECT_EQ(hunger_state, 2);
  last_message[0] = '\0';
  msg_col = 0;
  digest_food(nullptr);
  food_left = 150;
  digest_food(nullptr);
  EXPECT_STREQ(last_message, "");
}

// A turn burns one unit of food for each step of load and each relic in use,
// and at least one.
TEST_F(Powers, FoodBurnsForTheLoadAndEachRelicInUse) {
  const struct {
    int32_t load;
    std::vector<int32_t> relics;  // the relic kinds in use
    int32_t burn;
  } cases[] = {
      {0, {}, 1},
      {2, {}, 2},
      {0, {0}, 1},
      {1, {kRelicKinds - 1}, 2},
      {1, {0, 7, kRelicKinds - 1}, 4},
  };
  for (const auto &c : cases) {
    std::fill(std::begin(relic_in_use), std::end(relic_in_use), 0);
    for (int32_t kind : c.relics) relic_in_use[kind] = 1;
    load_level = c.load;
    food_left = 1000;
    digest_food(nullptr);
    EXPECT_EQ(food_left, 1000 - c.burn) << c.load << " load, " << c.relics.size() << " relics";
  }
}

// Fainting is a matter of chance on each call, so the loop goes on until it happens, with a limit
// of 200 calls so that a failure cannot hang the test.
TEST_F(Powers, WithNoFoodTheHeroFaints) {
  food_left = 0;
  int calls = 0;
  while (hero.action != kActionHelpless && calls < 200) {
    digest_food(nullptr);
    ++calls;
  }
  ASSERT_EQ(hero.action, kActionHelpless);
  EXPECT_EQ(hunger_state, 4);
  EXPECT_NE(std::string(last_message).find("You faint"), std::string::npos);
  // The faint is at least four movements long; the rest is random, so only the lower bound is
  // checked.
  EXPECT_GE(hero.delay, 4 * movement(&hero));
}

// Each call gives back one point and sets a fuse for the next one. The old timers are cleared
// first, so the slot found afterwards is the one that this call made.
TEST_F(Powers, PointsComeBackFasterWithLevelAndAbility) {
  const struct {
    int32_t level;
    int16_t intel;
    int32_t turns;
  } cases[] = {{20, 12, 5}, {2, 18, 28}};
  for (const auto &c : cases) {
    clear_timers();
    set_hero(kMagician, c.level, c.intel, 10);
    spell_points_used = 3;
    regain_spell_points(nullptr);
    EXPECT_EQ(spell_points_used, 2);
    TimerSlot *slot = locate_fuse_slot(regain_spell_points);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->turns, c.turns);
  }
}

// The timer holds a bare pointer to the jug, so the routine has to find it in the pack or on the
// level before it writes to it. A value of -1 means empty, and any potion put in is 0 or more.
TEST_F(Powers, AJugIsRefilledOnlyWhileItIsStillAround) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *jug = static_cast<ItemRec *>(node->data);
  jug->class_char = MISC_MAGIC;
  jug->kind_index = 0;
  jug->value = -1;
  refill_magic_jug(jug);  // neither in the pack nor on the level
  EXPECT_EQ(jug->value, -1);
  link_node_front(hero.pack, node);
  refill_magic_jug(jug);
  EXPECT_GE(jug->value, 0);
  // Taken out of the pack before it is freed, or hero.pack would point to released memory.
  unlink_node(hero.pack, node);
  free_item_node(node);
}

// None of these is exactly "yes": two are cut short, one has a capital and one is an escape. Each
// refusal must also drop a pending repeat count.
TEST_F(Powers, OnlyYesQuits) {
  for (const char *answer : {"ye\r", "y\r", "Yes\r", "\x1b"}) {
    msg_col = 0;
    GameScreen::keys(answer);
    confirm_quit();  // returns: the game goes on
    EXPECT_EQ(repeat_count, 0);
  }
}

TEST_F(Powers, HelpListsFortySixRowsAPage) {
  GameScreen::keys("*  ");
  show_help();
  // The second page: rows 46 to 55 in the left column.
  EXPECT_EQ(GameScreen::text(0, overlay_window).rfind("*", 0), 0u);
  EXPECT_NE(GameScreen::text(9, overlay_window), "");
  EXPECT_EQ(GameScreen::text(10, overlay_window), "");
  msg_col = 0;
  GameScreen::keys("s");
  show_help();
  EXPECT_STREQ(last_message, "s\tsearch for trap/secret door");
}

// On a stairway at the bottom level, going down is refused and the depth stays. With floor under
// the hero, going up is refused because there is no stairway at all.
TEST_F(Powers, TheStairsAtTheBottomOnlyGoUp) {
  mvaddch(hero.pos.y, hero.pos.x, '%');
  bottom_level = 50;
  depth = 50;
  descend_stairs();
  EXPECT_STREQ(last_message, "The stairway only goes up.");
  EXPECT_EQ(depth, 50);
  msg_col = 0;
  mvaddch(hero.pos.y, hero.pos.x, '.');
  ascend_stairs();
  EXPECT_STREQ(last_message, "I see no way up.");
}

TEST_F(Powers, ASearchSkipsATrapCharacterWithoutARecord) {
  trap_count = 0;
  // Floor on all nine squares leaves the one trap character as the only thing to be found.
  for (int32_t y = hero.pos.y - 1; y <= hero.pos.y + 1; ++y)
    for (int32_t x = hero.pos.x - 1; x <= hero.pos.x + 1; ++x) mvaddch(y, x, '.');
  mvaddch(hero.pos.y, hero.pos.x + 1, '>');
  // The map shows a trap but the table is empty, so the lookup finds no record and the search must
  // pass on without a message.
  search_surroundings(true, 0);
  EXPECT_STREQ(last_message, "");
  traps[0] = TrapRec{'>', '.', GridPos{hero.pos.x + 1, hero.pos.y}, 0};
  trap_count = 1;
  // The same square now has a record, so the search reports the trap and marks it as found in the
  // table.
  search_surroundings(true, 0);
  EXPECT_STREQ(last_message, "You found a trapdoor.");
  EXPECT_NE(traps[0].flags & TRAP_FOUND, 0u);
  trap_count = 0;
}

}  // namespace
