// Hero movement: steps against a small fixed map, attacks and their cost,
// runs through passages, action costs, and the drawing of rooms.
#include <gtest/gtest.h>
#include <hero_stats.h>
#include <movement.h>
#include <surroundings.h>

#include <string>

#include "map_fixture.h"

namespace {

// A lit room with a door on its right wall, a passage off it, and an item.
//           0123456789012
const std::vector<std::string> kRoomAndPassage = {
    "----------",     // line 1
    "|.!......|",     // line 2
    "|........+###",  // line 3
    "|........|  #",  // line 4
    "----------  #",  // line 5
};

// The offsets are line first, as step() and move_hero() take them, while a GridPos is column
// first. Swapping them turns a row of the table into a different move.
struct StepCase {
  const char *what;
  GridPos from;
  int32_t dy, dx;
  GridPos expected;
};

class Movement : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    draw(kRoomAndPassage);
    room(0, 0, 1, 10, 5);
  }
};

TEST_F(Movement, StepsAgainstTheMap) {
  const StepCase cases[] = {
      {"floor", {5, 3}, 0, 1, {6, 3}},
      {"diagonal in the room", {5, 3}, 1, 1, {6, 4}},
      {"into a wall", {8, 2}, -1, 0, {8, 2}},
      {"onto the door", {8, 3}, 0, 1, {9, 3}},
      {"door to passage", {9, 3}, 0, 1, {10, 3}},
      {"diagonal out of the doorway", {9, 3}, -1, 1, {9, 3}},
      {"diagonal into the doorway", {8, 2}, 1, 1, {8, 2}},
      {"passage into rock", {12, 4}, 0, 1, {12, 4}},
      {"passage corner", {12, 3}, 1, 0, {12, 4}},
      {"off the top of the map", {12, 1}, -1, 0, {12, 1}},
  };
  // This passage square on the top line gives the last case a valid place to stand, so that only
  // the edge of the map can refuse the step.
  mvaddch(1, 12, '#');
  for (const StepCase &c : cases) {
    SCOPED_TRACE(c.what);
    place_hero(c.from.x, c.from.y);
    step(c.dy, c.dx);
    EXPECT_EQ(hero.pos, c.expected);
    // A completed step and a refused one both leave no pending action, so this holds for every
    // row. The '@' and the spent time are checked only where the hero really moved.
    EXPECT_EQ(hero.action, kActionNone);
    if (!(c.expected == c.from)) {
      EXPECT_EQ(view_at(c.expected.x, c.expected.y), '@');
      EXPECT_TRUE(took_time);
    }
  }
}

TEST_F(Movement, RefusedCornersAndTheMapEdgeCostNoTime) {
  const StepCase cases[] = {
      {"diagonal out of the doorway", {9, 3}, -1, 1, {9, 3}},
      {"diagonal into the doorway", {8, 2}, 1, 1, {8, 2}},
      {"off the left edge", {0, 3}, 0, -1, {0, 3}},
  };
  for (const StepCase &c : cases) {
    SCOPED_TRACE(c.what);
    place_hero(c.from.x, c.from.y);
    hero.action = kActionNone;
    hero.delay = 0;
    // The flag starts as true, so finding it false afterwards proves that the refusal itself
    // cleared it.
    took_time = true;
    move_hero(c.dy, c.dx);
    EXPECT_FALSE(took_time);
    EXPECT_EQ(hero.action, kActionNone);
    EXPECT_EQ(hero.delay, 0);
  }
}

TEST_F(Movement, FirstPhaseSetsTheDirectionAndDelay) {
  place_hero(5, 3);
  // A move has two phases. The first call only stores the direction letter, here down and left,
  // and the ticks to wait; the position changes when the action is carried out later.
  move_hero(1, -1);
  EXPECT_EQ(hero.action, 'b');
  EXPECT_EQ(hero.delay, 6);
  EXPECT_FALSE(took_time);
  EXPECT_EQ(hero.pos, (GridPos{5, 3}));
}

struct DelayCase {
  int16_t class_index;
  int32_t level;
  bool flying;
  int16_t expected;
};

TEST_F(Movement, MonksStepFasterAndFlyingHalves) {
  // A monk gains nothing at level 5, needs 4 ticks at level 12 and bottoms out at 1 by level 36.
  // Flying halves what is left: 4 becomes 2, and a fighter's 6 becomes 3.
  const DelayCase cases[] = {
      {kFighter, 12, false, 6}, {kMonk, 5, false, 6},  {kMonk, 12, false, 4},
      {kMonk, 12, true, 2},     {kMonk, 36, false, 1}, {kFighter, 1, true, 3},
  };
  for (const DelayCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.class_index << " level " << c.level);
    place_hero(5, 3);
    hero.class_index = c.class_index;
    hero.stats.level = c.level;
    // The hero is shared by all rows, so flight from an earlier one has to be cleared. The pending
    // action is reset below for the same reason, as each row must start in the first phase.
    hero.flags[flag_word(CF_FLYING)] = 0;
    if (c.flying) set_flag(hero, CF_FLYING);
    hero.action = kActionNone;
    move_hero(0, 1);
    EXPECT_EQ(hero.delay, c.expected);
  }
}

TEST_F(Movement, SteppingOntoItemsStopsTheRunAndMarksThem) {
  place_hero(3, 2);
  running = true;
  step(0, -1);
  EXPECT_EQ(hero.pos, (GridPos{2, 2}));
  EXPECT_TRUE(stepped_on_items);
  EXPECT_FALSE(running);
}

TEST_F(Movement, AMonsterInTheWayIsAttackedAtTheCostOfTheBlows) {
  place_hero(5, 3);
  add_monster('R', 6, 3);
  step(0, 1);
  EXPECT_EQ(hero.pos, (GridPos{5, 3}));
  EXPECT_EQ(hero.action, kActionAttack);
  EXPECT_EQ(hero.next_step, (GridPos{6, 3}));
  // No weapon: 10 + 1 ticks of attack over one blow, less the step's 6.
  EXPECT_EQ(hero.delay, 11);
  EXPECT_TRUE(took_time);
}

TEST_F(Movement, SeveralBlowsCanStrikeAtOnce) {
  // A fighter of level 18 strikes three times; with an attack speed of 3
  // (19 / 3 - 6 = 0) the blow follows in the same tick.
  ItemRec weapon{};
  weapon.class_char = WEAPON;
  weapon.kind_index = 4;  // a dagger: speed 1
  weapon.hit_bonus = -5;  // slowed by (2 + 5) / 3
  // The dagger's speed of 1 plus (2 + 5) / 3 = 2 gives 3. The check stands before the weapon is
  // wielded, so a failure here cannot leave the global pointing at a local.
  ASSERT_EQ(weap_move(&hero, &weapon), 3);
  wielded_weapon = &weapon;
  hero.stats.level = 18;
  place_hero(5, 3);
  add_monster('R', 6, 3);
  step(0, 1);
  EXPECT_EQ(hero.action, kActionAttack);
  EXPECT_EQ(hero.delay, 0);
  EXPECT_FALSE(took_time);
  // The weapon is a local variable, so the global pointer must be cleared before the test returns.
  wielded_weapon = nullptr;
}

TEST_F(Movement, AHeldHeroCanStrikeButNotStep) {
  place_hero(5, 3);
  set_flag(hero, CF_HELD);
  add_monster('R', 6, 3);
  step(1, 0);
  EXPECT_EQ(hero.pos, (GridPos{5, 3}));
  EXPECT_EQ(std::string(last_message), "You are being held.");
  // The monster's square is still allowed: being held stops a change of place, not a blow at a
  // neighbour.
  step(0, 1);
  EXPECT_EQ(hero.action, kActionAttack);
}

TEST_F(Movement, AFrightenedHeroWillNotStepTowardWhatHeFears) {
  CreatureRec *dread = add_monster('D', 8, 3);
  // The fear is directed at whatever destination points to, so moving right leads toward the
  // monster at column 8 and moving left leads away.
  hero.destination = &dread->pos;
  int refused = 0;
  for (uint32_t seed = 1; seed <= 60; seed++) {
    SCOPED_TRACE(seed);
    seed_random(seed);
    place_hero(5, 3);
    set_flag(hero, CF_FLEEING);
    msg_col = 0;
    hero.action = kActionNone;
    move_hero(0, 1);
    // The outcome is random, and the flag tells which one occurred. A refusal leaves no action
    // pending but still costs the 6 ticks of a step, while regained courage lets the move begin as
    // usual.
    if (has_flag(hero, CF_FLEEING)) {
      EXPECT_EQ(std::string(last_message), "You are too terrified to move that way");
      EXPECT_EQ(hero.action, kActionNone);
      EXPECT_EQ(hero.delay, 6);  // the turn is spent
      refused++;
    } else {
      EXPECT_EQ(std::string(last_message), "You regain your composure.");
      EXPECT_EQ(hero.action, 'l');
    }
    // Away from it is always allowed.
    set_flag(hero, CF_FLEEING);
    hero.action = kActionNone;
    msg_col = 0;
    move_hero(0, -1);
    EXPECT_EQ(hero.action, 'h');
  }
  // Over sixty seeds refusal must be the usual result, but at least one seed has to let the hero
  // recover.
  EXPECT_GT(refused, 40);
  EXPECT_LT(refused, 60);
  hero.destination = nullptr;
}

TEST_F(Movement, ARunningHeroStopsBeforeAMonsterHeSeesInAPassage) {
  draw({"  ######  "}, 8);
  place_hero(2, 8);
  CreatureRec *monster = add_monster('R', 3, 8);
  struct Case {
    bool invisible;
    int16_t expected_action;
  } cases[] = {{false, kActionNone}, {true, kActionAttack}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.invisible ? "invisible" : "visible");
    // The whole first flag word is replaced, which also removes the invisibility when it is not
    // wanted. A monster the hero sees ends the run without a blow; one he cannot see is run into
    // and becomes an attack.
    monster->flags[0] = c.invisible ? CF_INVISIBLE : 0;
    running = true;
    run_mode = false;
    step(0, 1);
    EXPECT_EQ(hero.action, c.expected_action);
    EXPECT_FALSE(running);
    EXPECT_EQ(hero.pos, (GridPos{2, 8}));
  }
}

TEST_F(Movement, LeavingALitRoomForgetsItsFloorAndEnteringDrawsIt) {
  place_hero(10, 3);
  step(0, -1);  // into the room through the door
  EXPECT_EQ(GameScreen::text(2, view_window), "|.!......|");
  EXPECT_EQ(view_at(9, 3), '@');
  step(0, 1);  // out into the passage
  // Floor and item are both forgotten when the hero leaves, but the walls remain on the view.
  EXPECT_EQ(GameScreen::text(2, view_window), "|        |");
  EXPECT_EQ(GameScreen::text(1, view_window), "----------");
  EXPECT_EQ(view_at(10, 3), '@');
}

TEST_F(Movement, ADarkRoomShowsOnlyTheSquaresBesideTheHero) {
  rooms[0].flags |= ROOM_DARK;
  place_hero(4, 3);
  look_around(false, false);
  // The hero at column 4 sees columns 3 to 5 on three lines. After one step right the window moves
  // to columns 4 to 6 and column 3 goes blank.
  EXPECT_EQ(GameScreen::text(2, view_window), "   ...");
  EXPECT_EQ(GameScreen::text(3, view_window), "   .@.");
  EXPECT_EQ(GameScreen::text(4, view_window), "   ...");
  step(0, 1);
  look_around(false, false);
  EXPECT_EQ(GameScreen::text(3, view_window), "    .@.");
  EXPECT_EQ(GameScreen::text(2, view_window), "    ...");
  // Walls stay once seen; floor left behind goes blank.
  place_hero(1, 2);
  look_around(false, false);
  step(0, 1);
  look_around(false, false);
  EXPECT_EQ(GameScreen::text(1, view_window).substr(0, 4), "----");
  EXPECT_EQ(view_at(0, 2), '|');
  EXPECT_EQ(view_at(1, 3), '.');
  // After the first step the hero is at column 2 and column 1 is still beside him. This step takes
  // him to column 3, so the floor at {1, 3} is forgotten while the wall above it stays.
  step(0, 1);
  look_around(false, false);
  EXPECT_EQ(view_at(1, 3), ' ');
  EXPECT_EQ(view_at(1, 1), '-');
}

TEST(KeySquare, DirectionLetters) {
  EXPECT_EQ(direction_letter(-1, -1), 'y');
  EXPECT_EQ(direction_letter(0, 1), 'l');
  EXPECT_EQ(direction_letter(1, 0), 'j');
  EXPECT_EQ(direction_letter(0, 0), '.');
}

struct CostCase {
  const char *what;
  int16_t dex;
  int32_t load, capacity;
  uint32_t flag;
  int16_t move_ticks;
  uint16_t expected;
};

TEST_F(Movement, StepCosts) {
  // A load counts as heavy only above three quarters of the capacity, so 750 of 1000 is free and
  // 800 adds a tick. Zero capacity needs its own rule because no share can be computed. Haste
  // halves 6 to 3, but 1 stays 1 instead of becoming 0.
  const CostCase cases[] = {
      {"unhindered", 12, 0, 1000, 0, 6, 6},
      {"dexterity 18 never below the base", 18, 0, 1000, 0, 6, 6},
      {"dexterity 18 offsets a heavy load", 18, 800, 1000, 0, 6, 6},
      {"dexterity 3", 3, 0, 1000, 0, 6, 8},
      {"heavy load", 12, 800, 1000, 0, 6, 7},
      {"load of three quarters", 12, 750, 1000, 0, 6, 6},
      {"no capacity, some load", 12, 5, 0, 0, 6, 7},
      {"no capacity, no load", 12, 0, 0, 0, 6, 6},
      {"slowed", 12, 0, 1000, CF_SLOWED, 6, 12},
      {"dancing", 12, 0, 1000, CF_DANCING, 6, 12},
      {"hasted", 12, 0, 1000, CF_HASTED, 6, 3},
      {"hasted from one tick", 12, 0, 1000, CF_HASTED, 1, 1},
      {"no ticks of its own", 12, 0, 1000, 0, 0, 1},
  };
  for (const CostCase &c : cases) {
    SCOPED_TRACE(c.what);
    CreatureRec creature{};
    creature.stats.dex = c.dex;
    creature.stats.load = c.load;
    creature.stats.capacity = c.capacity;
    creature.move_ticks = c.move_ticks;
    if (c.flag != 0) set_flag(creature, c.flag);
    EXPECT_EQ(movement(&creature), c.expected);
  }
}

TEST_F(Movement, GauntletsOfDexterityReplaceTheHerosOwn) {
  ItemRec gauntlets{};
  gauntlets.class_char = MISC_MAGIC;
  gauntlets.kind_index = kGauntletsOfDexterity;
  worn_misc[kGauntletsSlot] = &gauntlets;
  hero.stats.dex = 3;
  EXPECT_EQ(movement(&hero), 6);
  gauntlets.item_flags = IF_CURSED;
  // Cursed gauntlets bring no benefit: the cost is again the 8 ticks that a dexterity of 3 gives.
  EXPECT_EQ(movement(&hero), 8);
  worn_misc[kGauntletsSlot] = nullptr;
}

TEST_F(Movement, AttackSpeeds) {
  ItemRec staff{};
  staff.class_char = STICK;
  staff.kind_index = 0;
  // The entry belongs to a table shared by the whole program, so it is saved and put back. The
  // speed follows the name stored there: 2 for a staff and 1 for a wand, with the same item
  // record.
  const char *kept = stick_types[0];
  stick_types[0] = "staff";
  EXPECT_EQ(weap_move(&hero, &staff), 2);
  stick_types[0] = "wand";
  EXPECT_EQ(weap_move(&hero, &staff), 1);
  stick_types[0] = kept;

  ItemRec relic{};
  relic.class_char = RELIC;
  relic.kind_index = 3;
  EXPECT_EQ(weap_move(&hero, &relic), 1);
  relic.kind_index = 6;
  EXPECT_EQ(weap_move(&hero, &relic), 10);
  EXPECT_EQ(weap_move(&hero, nullptr), 1);

  // Weakness slows a blow; haste never brings it below one tick.
  hero.stats.str = 3;
  EXPECT_EQ(weap_move(&hero, &relic), 11);
  set_flag(hero, CF_HASTED);
  relic.kind_index = 0;
  hero.stats.str = 12;
  EXPECT_EQ(weap_move(&hero, &relic), 1);
}

}  // namespace
