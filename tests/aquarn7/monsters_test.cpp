// Monsters: the kind chooser by difficulty, records made from their rows, the
// monster scheduler, chase steps on small fixed maps, and what a monster
// leaving play undoes.
#include <chase.h>
#include <combat.h>
#include <command.h>
#include <daemons.h>
#include <gtest/gtest.h>
#include <hero_stats.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monster_turns.h>
#include <monsters.h>
#include <timers.h>

#include <set>
#include <string>
#include <vector>

#include "map_fixture.h"

namespace {

constexpr int32_t kGiantRat = 1;
constexpr int32_t kBrassDragon = 82;
constexpr int32_t kLich = 86;

// The state reset here lives outside the fixture, in the game's own globals: two windows, the
// message column, the kind tables, the depth and the turn counter. It is put back before and after
// each test, so a unique monster made in one test is available again in the next.
class Monsters : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    erase();
    msg_col = 0;
    werase(monster_window);
    werase(view_window);
    reset_monster_kind_state();
    depth = 1;
    turn_counter = 0;
  }
  void TearDown() override {
    // Only the packs are emptied here. The creatures stay linked in monster_list, so node->next is
    // still valid after the inner loop. The base TearDown must come later, while the packs can
    // still be reached through their owners.
    for (ListNode *node = monster_list; node != nullptr; node = node->next) {
      CreatureRec *monster = static_cast<CreatureRec *>(node->data);
      // unlink_node moves the head of the pack to the next item, which is what ends this loop. The
      // unlinking has to come before the free, or the head would point at released memory.
      while (monster->pack != nullptr) {
        ListNode *item = monster->pack;
        unlink_node(monster->pack, item);
        free_item_node(item);
      }
    }
    free_discard_list();
    MapFixture::TearDown();
    reset_monster_kind_state();
  }
  // A monster made from its row on a floor square.
  static CreatureRec *make(int32_t kind, GridPos spot, bool use_max) {
    // fill_monster_record does more than fill the record: the new node ends up at the front of
    // monster_list and the letter is drawn on monster_window. The caller therefore must not link
    // the node again.
    ListNode *node = new_list_node(sizeof(CreatureRec));
    fill_monster_record(node, kind, spot, use_max);
    return static_cast<CreatureRec *>(node->data);
  }
  // Clears the level for the next case of a table.
  void start_over() {
    // This is a full tear-down, so the map, the rooms and the hero's square must be set up again
    // afterwards, and creature pointers taken before the call must not be used any more.
    TearDown();
    SetUp();
  }
  // The lit room of kRoom as room 0, with the hero on a square of it.
  static void lit_room(int32_t hero_x, int32_t hero_y);
  // A running monster of the fixture with a delay.
  static CreatureRec *runner(char letter, int32_t x, int32_t y, int16_t delay) {
    CreatureRec *monster = add_monster(letter, x, y);
    set_flag(*monster, CF_AWAKE);
    monster->delay = delay;
    // The goal is a pointer to the hero's own position, not a copy, so a runner keeps following
    // him when he moves.
    monster->destination = &hero.pos;
    return monster;
  }
};

void Monsters::lit_room(int32_t hero_x, int32_t hero_y) {
  draw(kRoom);
  room(0, 0, 1, 20, 6);
  place_hero(hero_x, hero_y);
}

TEST_F(Monsters, KindsFollowTheDifficulty) {
  struct Case {
    const char *what;
    int32_t depth;
    bool no_lords;
    int32_t lowest, highest;
    bool lords_expected;
  };
  // The near limit grows by three rows for each point of difficulty, so difficulty 1 allows rows 1
  // to 3. Difficulty 40 would reach past row 97, the last ordinary one; without lords those draws
  // have to land in 86 to 97 instead.
  const Case cases[] = {
      {"difficulty 1 makes only the first three rows", 1, false, 1, 3, false},
      {"difficulty 40 without lords folds into 86..97", 40, true, 86, 97, false},
      {"difficulty 40 with lords reaches the unique rows", 40, false, 86, 124, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    seed_random(42);
    depth = c.depth;
    // The set is ordered, so its first and last elements are the smallest and largest kind drawn.
    // The range checks pass even if an end is never drawn, but the lords case needs at least one
    // draw above kLastOrdinaryKind.
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(choose_monster_kind(false, c.no_lords));
    EXPECT_GE(*seen.begin(), c.lowest);
    EXPECT_LE(*seen.rbegin(), c.highest);
    EXPECT_EQ(*seen.rbegin() > kLastOrdinaryKind, c.lords_expected);
  }
}

TEST_F(Monsters, MadeUniquesAndTheQuartermasterAreNotDrawnAgain) {
  depth = 40;
  // An entry of 0 means the unique kind has been made already, and 1 means it is still available.
  // Difficulty 40 normally reaches these rows, so clearing all of them proves that the chooser
  // reads the table.
  for (int32_t kind = kLastOrdinaryKind + 1; kind <= kLastMonsterKind; ++kind)
    monster_made[kind] = 0;
  seed_random(3);
  for (int i = 0; i < 2000; ++i) {
    const int32_t kind = choose_monster_kind(false, false);
    ASSERT_LE(kind, kLastOrdinaryKind);
  }
  // A hero of charisma 3 never meets the quartermaster as a wanderer.
  hero.stats.cha = 3;
  for (int i = 0; i < 2000; ++i) ASSERT_NE(choose_monster_kind(true, false), kQuartermasterKind);
}

TEST_F(Monsters, RecordsComeFromTheirRows) {
  draw(kRoom);
  room(0, 0, 1, 20, 6);
  seed_random(9);
  // The dice part of this row is zero, so the random and the maximum record must agree: 64 hit
  // points both times, and 50 * 64 + 10000 = 13200 experience.
  for (bool use_max : {false, true}) {
    SCOPED_TRACE(use_max ? "maximum" : "random");
    CreatureRec *dragon = make(kBrassDragon, GridPos{4, 3}, use_max);
    EXPECT_EQ(dragon->stats.hp, 64);  // "0d8+64"
    EXPECT_EQ(dragon->letter, 'r');
    EXPECT_EQ(dragon->stats.exp, 50u * 64 + 10000);
    EXPECT_EQ(dragon->max_stats.hp, 64);
    EXPECT_EQ(dragon->under_char, '.');
    // The curses calls take the line before the column, so the square {4, 3} is read as 3, 4. The
    // mask drops display attributes and leaves the bare character.
    EXPECT_EQ(mvwinch(monster_window, 3, 4) & A_CHARTEXT, static_cast<chtype>('r'));
    EXPECT_TRUE(has_flag(*dragon, CF_BREATHES_SLEEP));
    EXPECT_EQ(dragon->stick_chance, 50);
    EXPECT_EQ(monster_list->data, dragon);
    // The first dragon stays in monster_list on the same square. Wiping its letter makes the
    // second pass prove that its own record was drawn.
    werase(monster_window);
  }
  // Intelligence "13-20": 13 to 19 at random, 20 at the maximum.
  std::set<int32_t> drawn;
  // Seven values are possible, so 300 draws are ample to meet both ends, 13 and 19. The upper end
  // of the row's range is left to the maximum record below.
  for (int i = 0; i < 300; ++i) {
    drawn.insert(make(kLich, GridPos{6, 3}, false)->stats.intel);
    werase(monster_window);
  }
  EXPECT_EQ(*drawn.begin(), 13);
  EXPECT_EQ(*drawn.rbegin(), 19);
  EXPECT_EQ(make(kLich, GridPos{6, 3}, true)->stats.intel, 20);
  // A unique monster is made once.
  CreatureRec *thief = make(98, GridPos{8, 3}, true);
  EXPECT_EQ(thief->stick_chance, 35);
  // Making the record is what marks the kind as used; no separate call is needed.
  // allow_monster_kind_again turns the entry back to 1.
  EXPECT_EQ(monster_made[98], 0);
  allow_monster_kind_again(98);
  EXPECT_EQ(monster_made[98], 1);
}

TEST_F(Monsters, TheSchedulerRunsOnlyWhatIsDue) {
  // None running: the longest wait.
  add_monster('R', 3, 3);
  // This monster comes from add_monster without CF_AWAKE, unlike those from runner, so the
  // scheduler has no delay to count down and returns its upper limit.
  EXPECT_EQ(run_monster_turns(5), kLongestMonsterWait);
  // Delays 3 and 7 after 2 ticks: neither acts, the next is due in 1.
  CreatureRec *a = runner('K', 5, 3, 3);
  CreatureRec *b = runner('G', 7, 3, 7);
  // The argument is the number of ticks that have passed. It is taken from each running monster's
  // delay, giving 3 - 2 = 1 and 7 - 2 = 5, and the smaller remainder is returned as the time until
  // the next call is needed.
  EXPECT_EQ(run_monster_turns(2), 1);
  EXPECT_EQ(a->delay, 1);
  EXPECT_EQ(b->delay, 5);
  EXPECT_EQ(a->action, kActionNone);
}

TEST_F(Monsters, AHeldMonsterOfLevelZeroStaysHeld) {
  lit_room(15, 4);
  CreatureRec *monster = runner('K', 3, 3, 1);
  set_flag(*monster, CF_HELD);
  monster->stats.level = 0;
  for (int i = 0; i < 50; ++i) {
    // The delay is set to 1 again before each one-tick run, so the monster is due every time.
    // Fifty turns in a row would expose an escape that depends on a random roll.
    monster->delay = 1;
    run_monster_turns(1);
    ASSERT_TRUE(has_flag(*monster, CF_HELD));
    ASSERT_EQ(monster->pos, (GridPos{3, 3}));
  }
}

TEST_F(Monsters, AnUnknownActionIsReportedAndThenPlanned) {
  lit_room(15, 4);
  CreatureRec *monster = runner('K', 3, 3, 0);
  monster->action = 99;
  // A value that matches no action must not leave the monster stuck. After the message it plans an
  // ordinary move, and the delay of at least 1 keeps it from acting again in the same tick.
  perform_monster_action(monster);
  EXPECT_EQ(std::string(last_message), "Unknown monster action (99)");
  EXPECT_EQ(monster->action, kActionMove);
  EXPECT_GE(monster->delay, 1);
}

TEST_F(Monsters, RunningMonstersStepTowardTheHero) {
  lit_room(15, 3);
  CreatureRec *monster = runner('K', 3, 3, 1);
  int16_t wait = 1;
  // Each result is passed back as the ticks of the next run, the way a game loop would drive the
  // scheduler. The goal is column 14, beside the hero at column 15, and the limit of 200 ends the
  // loop if the monster never gets there.
  for (int i = 0; i < 200 && monster->pos.x < 14; ++i) wait = run_monster_turns(wait);
  EXPECT_EQ(monster->pos, (GridPos{14, 3}));
  EXPECT_EQ(mvwinch(monster_window, 3, 14) & A_CHARTEXT, static_cast<chtype>('K'));
  EXPECT_EQ(mvwinch(monster_window, 3, 3) & A_CHARTEXT, static_cast<chtype>(' '));
  EXPECT_GE(wait, 1);
}

TEST_F(Monsters, TiesGoToTheSmallerColumnThenLine) {
  struct Case {
    const char *what;
    GridPos wall, destination, expected;
  };
  // In the first case {4, 3} and {6, 3} are both one column and six lines from the goal, and the
  // smaller column wins. In the second {5, 2} and {5, 4} are both seven columns and one line away,
  // share a column, and the smaller line wins.
  const Case cases[] = {
      // The wall refuses both diagonals past it, leaving two equal sides.
      {"two columns tie beside a wall below", {5, 4}, {5, 9}, {4, 3}},
      {"two lines tie beside a wall to the right", {6, 3}, {12, 3}, {5, 2}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    lit_room(17, 5);
    // The extra wall goes in after lit_room, which draws the whole map and would overwrite it.
    mvaddch(c.wall.y, c.wall.x, '|');
    CreatureRec *monster = runner('K', 5, 3, 0);
    choose_chase_step(monster, c.destination, &rooms[0], &rooms[0], false);
    EXPECT_EQ(monster->action, kActionMove);
    EXPECT_EQ(monster->next_step, c.expected);
    start_over();
  }
}

// A dead-end passage: the monster at its end can only go back.
//                                  0123456789
const std::vector<std::string> kDeadEnd = {"          ", "  #####   ", "          "};

TEST_F(Monsters, ACorneredMonsterFleesBackOnlyWhenThatIsFarther) {
  struct Case {
    const char *what;
    GridPos hero_at, expected;
  };
  // The monster stands at column 6 and its way back is column 5. With the hero at column 9, going
  // back widens the gap from 3 to 4, so it goes. With the hero at column 0 it would shrink from 6
  // to 5, so the chosen step is its own square.
  const Case cases[] = {
      {"back is farther from the hero", {9, 2}, {5, 2}},
      {"back is nearer the hero: it stays", {0, 2}, {6, 2}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    draw(kDeadEnd);
    place_hero(c.hero_at.x, c.hero_at.y);
    CreatureRec *monster = runner('K', 6, 2, 0);
    monster->prev_pos = GridPos{5, 2};
    // Both rooms are null because the chase runs through a passage, and the last argument makes
    // the monster flee from the given position instead of approaching it.
    choose_chase_step(monster, hero.pos, nullptr, nullptr, true);
    EXPECT_EQ(monster->next_step, c.expected);
    start_over();
  }
}

TEST_F(Monsters, AStepAwayLetsTheHeroBreatheAgain) {
  lit_room(17, 4);
  CreatureRec *monster = runner('s', 3, 3, 0);
  // The flags on both sides, the hold count and the fuse describe one hold and have to agree. The
  // hero is far off at column 17, so the step cannot keep the grip and all of them must be undone
  // together.
  set_flag(*monster, CF_SUFFOCATING);
  set_flag(*monster, CF_HOLDING);
  set_flag(hero, CF_HELD);
  hold_count = 1;
  register_fuse(die_of_suffocation, nullptr, 10, kPhaseAfter);
  choose_chase_step(monster, hero.pos, &rooms[0], &rooms[0], false);
  EXPECT_EQ(std::string(last_message), "You can breathe again.....Whew!");
  EXPECT_EQ(locate_fuse_slot(die_of_suffocation), nullptr);
  // Neither of these two flags was set above. They replace the active ones, so the monster keeps
  // the ability and can seize the hero again later.
  EXPECT_TRUE(has_flag(*monster, CF_SUFFOCATES));
  EXPECT_TRUE(has_flag(*monster, CF_CAN_HOLD));
  EXPECT_FALSE(has_flag(*monster, CF_HOLDING));
  EXPECT_FALSE(has_flag(hero, CF_HELD));
  EXPECT_EQ(hold_count, 0);
}

TEST_F(Monsters, AFlierNeverGetsADelayOfZero) {
  lit_room(17, 4);
  CreatureRec *bat = runner('b', 3, 3, 0);
  set_flag(*bat, CF_FLYING);
  // One tick is the smallest cost, and cutting it for flight in whole numbers would give 0. A
  // delay of 0 would make the bat due again at once.
  bat->move_ticks = 1;
  choose_chase_step(bat, hero.pos, &rooms[0], &rooms[0], false);
  EXPECT_GE(bat->delay, 1);
}

TEST_F(Monsters, LeavingPlayUndoesTheHoldOnceAndFreesTheGoals) {
  lit_room(17, 4);
  CreatureRec *holder = runner('K', 3, 3, 5);
  CreatureRec *other = runner('G', 5, 3, 5);
  set_flag(*holder, CF_HOLDING);
  set_flag(*other, CF_HOLDING);
  set_flag(hero, CF_HELD);
  // The count holds one entry for each creature that grips the hero. Releasing the first takes it
  // from 2 to 1, the repeated call finds nothing left to release, and the hero stays held because
  // the other still has him.
  hold_count = 2;
  release_monster_effects(holder);
  release_monster_effects(holder);  // a polymorph, then a kill
  EXPECT_EQ(hold_count, 1);
  EXPECT_TRUE(has_flag(hero, CF_HELD));
  // A monster chasing the holder turns to the hero when the holder dies.
  CreatureRec *chaser = runner('R', 7, 3, 5);
  chaser->destination = &holder->pos;
  // New monsters go to the front of the list, so the order is chaser, other, holder, and the third
  // node is the holder. The chaser's goal points into that record and would dangle if the kill did
  // not redirect it.
  kill_monster(monster_list->next->next, false, false, false);
  EXPECT_EQ(chaser->destination, &hero.pos);
}

TEST_F(Monsters, ADisruptedSpellSaturatesTheSummonChance) {
  CreatureRec *monster = add_monster('w', 3, 3);
  // The value is close to the 16-bit limit of 32767, so the rise caused by the disruption has to
  // stop at INT16_MAX instead of wrapping to a negative chance. The spell chance is halved in
  // whole numbers, 75 to 37.
  monster->summon_chance = 30000;
  monster->spell_chance = 75;
  monster->action = kActionSummon;
  cancel_monster_spell(monster, false, false);
  EXPECT_EQ(monster->summon_chance, INT16_MAX);
  EXPECT_EQ(monster->spell_chance, 37);
  EXPECT_EQ(monster->action, kActionNone);
  // Not preparing a spell: only a forced cancel resets the action.
  monster->action = kActionMove;
  cancel_monster_spell(monster, false, false);
  EXPECT_EQ(monster->action, kActionMove);
  cancel_monster_spell(monster, true, false);
  EXPECT_EQ(monster->action, kActionNone);
}

TEST_F(Monsters, ScatteringFindsNoFloorAndSkips) {
  draw({"------", "|    |", "------"});
  room(0, 0, 1, 6, 3);
  // The inside of the room is blank, with no floor character, so no square can be chosen. The call
  // has to give up and return without adding a monster.
  scatter_monsters(3, true);
  EXPECT_EQ(monster_list, nullptr);
}

TEST_F(Monsters, ShotLinesStopAtWallsAndCreatures) {
  draw(kRoom);
  room(0, 0, 1, 20, 6);
  GridPos direction{};
  EXPECT_TRUE(trace_straight_line(3, 2, 3, 10, &direction));
  EXPECT_EQ(direction, (GridPos{1, 0}));
  EXPECT_FALSE(trace_straight_line(3, 2, 4, 10, nullptr));  // not a line
  mvaddch(3, 6, '|');
  EXPECT_FALSE(trace_straight_line(3, 2, 3, 10, nullptr));
  mvaddch(3, 6, '.');
  add_monster('K', 6, 3);
  // The last argument also selects the rule. With no direction wanted only the terrain is checked,
  // so the monster at column 6 does not matter; with a direction the line must be free of
  // creatures too.
  EXPECT_TRUE(trace_straight_line(3, 2, 3, 10, nullptr));
  EXPECT_FALSE(trace_straight_line(3, 2, 3, 10, &direction));
}

}  // namespace

namespace {

TEST_F(Monsters, StepsPickUpWhatTheFlagsAllow) {
  struct Case {
    const char *what;
    uint32_t flag;
    bool kept;
  };
  const Case cases[] = {
      {"a gold carrier keeps the gold", CF_CARRIES_GOLD, true},
      {"an item eater keeps anything", CF_EATS_ITEMS, true},
      {"a monster that carries nothing leaves it", 0, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    lit_room(17, 4);
    CreatureRec *monster = runner('K', 3, 3, 0);
    if (c.flag != 0) set_flag(*monster, c.flag);
    add_item(GOLD, 0, 4, 3);
    // The step is set by hand and carried out directly, so no planning can send the monster
    // elsewhere. Afterwards the gold is either in the pack or on the level, and the map shows '.'
    // or '*' to match.
    monster->next_step = GridPos{4, 3};
    execute_monster_move(monster);
    EXPECT_EQ(monster->pos, (GridPos{4, 3}));
    EXPECT_EQ(monster->pack != nullptr, c.kept);
    EXPECT_EQ(level_items == nullptr, c.kept);
    EXPECT_EQ(mvinch(3, 4) & A_CHARTEXT, static_cast<chtype>(c.kept ? '.' : '*'));
    start_over();
  }
}

TEST_F(Monsters, MissilesOfOneGroupJoinInThePack) {
  lit_room(17, 4);
  CreatureRec *monster = runner('K', 3, 3, 0);
  set_flag(*monster, CF_CARRIES_WEAPONS);
  ListNode *held = new_list_node(sizeof(ItemRec));
  ItemRec *arrows = static_cast<ItemRec *>(held->data);
  arrows->class_char = WEAPON;
  arrows->group = 3;
  arrows->count = 5;
  link_node_front(monster->pack, held);
  ItemRec *more = add_item(WEAPON, 3, 4, 3);
  more->group = 3;
  more->count = 2;
  monster->next_step = GridPos{4, 3};
  execute_monster_move(monster);
  // The two arrows from the floor are added to the five already held, and the held node stays the
  // only one in the pack. Both the weapon class and the group number match here.
  EXPECT_EQ(monster->pack, held);
  EXPECT_EQ(held->next, nullptr);
  EXPECT_EQ(arrows->count, 7);
}

TEST_F(Monsters, TunnellersLeavePassagesAndDoors) {
  // Rock beside the room becomes passage; the room's wall becomes a door.
  lit_room(10, 4);
  CreatureRec *monster = runner('U', 18, 3, 0);
  set_flag(*monster, CF_TUNNELS);
  set_flag(*monster, CF_PASSES_WALLS);  // lets the step onto the wall
  // Column 19 is the room's right wall, so the digger leaves a '+' there and the square is added
  // to the room's exits. Column 20 lies outside the room and becomes a plain passage square.
  monster->next_step = GridPos{19, 3};
  execute_monster_move(monster);
  EXPECT_EQ(mvinch(3, 19) & A_CHARTEXT, static_cast<chtype>('+'));
  ASSERT_NE(rooms[0].exits, nullptr);
  EXPECT_EQ(*static_cast<GridPos *>(rooms[0].exits->data), (GridPos{19, 3}));
  monster->next_step = GridPos{20, 3};
  execute_monster_move(monster);
  EXPECT_EQ(mvinch(3, 20) & A_CHARTEXT, static_cast<chtype>('#'));
  ListNode *door = rooms[0].exits;
  unlink_node(rooms[0].exits, door);
  free(door->data);
  free(door);
  // Plain free() does not touch the allocation count, so it is lowered by hand: one for the stored
  // position and one for the list node.
  alloc_count -= 2;
}

TEST_F(Monsters, AMonsterHeadsForTheExitNearestItsGoal) {
  // Room 0 on the left with doors on its right and bottom walls; the hero in
  // a room far to the right.
  draw({"---------      ---------", "|.......|      |.......|", "|.......|      |.......|",
        "|.......|      |.......|", "---------      ---------"});
  room(0, 0, 1, 9, 5);
  room(1, 15, 1, 9, 5);
  // The bottom door is nearer to the monster at {3, 2}, but the right door is nearer to the hero
  // at {20, 3}. Choosing the right one shows that the distance is measured from the goal, and the
  // first step toward it is the diagonal to {4, 3}.
  const GridPos right{8, 3}, bottom{4, 5};
  place_room_door(&rooms[0], &bottom);
  place_room_door(&rooms[0], &right);
  place_hero(20, 3);
  CreatureRec *monster = runner('K', 3, 2, 0);
  plan_monster_move(monster, false);
  ASSERT_NE(monster->exit_target, nullptr);
  EXPECT_EQ(*monster->exit_target, right);
  EXPECT_EQ(monster->next_step, (GridPos{4, 3}));
  // The loop variable is a reference to the room's own list head. unlink_node advances that head,
  // so the loop needs no step of its own.
  for (ListNode *&exits = rooms[0].exits; exits != nullptr;) {
    ListNode *door = exits;
    unlink_node(exits, door);
    free(door->data);
    free(door);
    alloc_count -= 2;
  }
}

TEST_F(Monsters, SpecialActionsNeedTheirFlagAndRange) {
  lit_room(10, 3);
  CreatureRec *monster = runner('I', 4, 3, 0);
  // No flag: no special action.
  EXPECT_FALSE(choose_monster_action(monster, false, &rooms[0], &rooms[0]));
  set_flag(*monster, CF_CASTS_SLOW);
  // A chance of 100 takes luck out of the test. Preparing the spell then costs the time of three
  // steps.
  monster->spell_chance = 100;
  EXPECT_TRUE(choose_monster_action(monster, false, &rooms[0], &rooms[0]));
  EXPECT_EQ(monster->action, kActionSlowSpell);
  EXPECT_EQ(monster->delay, 3 * movement(monster));
  // A fleeing monster of no intelligence never stops to cast.
  monster->stats.intel = 0;
  EXPECT_FALSE(choose_monster_action(monster, true, &rooms[0], &rooms[0]));
}

TEST_F(Monsters, HurtingTheHeroBreaksOffHisTimedAction) {
  struct Case {
    int16_t action;
    const char *message;
  };
  const Case cases[] = {
      {'C', "Your spell was disrupted!"},
      {'c', "Your prayer was disrupted!"},
      {'p', "Your prayer was disrupted!"},
      {'^', "Oww....You can't get a trap set."},
      {'e', "You gag on your food for a moment."},
      {'s', "Oww....You decide to stop searching."},
      {kActionPickUp, "You drop what you are picking up!"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.message);
    // The interruption clears these fields, so they are filled again for each case. The remaining
    // 40 ticks are replaced by the cost of one step, and the spell index is cleared even for
    // actions that are not spells.
    hero.action = c.action;
    hero.delay = 40;
    hero.spell_index = 3;
    msg_col = 0;  // each message on an empty line, with no wait before it
    interrupt_hero_action();
    EXPECT_EQ(std::string(last_message), c.message);
    EXPECT_EQ(hero.action, kActionNone);
    EXPECT_EQ(hero.delay, movement(&hero));
    EXPECT_EQ(hero.spell_index, 0);
  }
  // Any other pending action is left alone.
  hero.action = 'd';
  hero.delay = 40;
  interrupt_hero_action();
  EXPECT_EQ(hero.action, 'd');
  EXPECT_EQ(hero.delay, 40);
}

TEST_F(Monsters, CountedGoldFliesEverywhereAndNoneIsLost) {
  lit_room(10, 3);
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    seed_random(seed);
    purse = 25;
    hero.action = '*';
    interrupt_hero_action();
    int32_t scattered = 0;
    for (ListNode *node = level_items; node != nullptr; node = node->next) {
      const ItemRec *gold = static_cast<const ItemRec *>(node->data);
      EXPECT_GE(gold->count, 1);
      EXPECT_LE(gold->count, 10);
      scattered += gold->count;
    }
    // However the random piles fall, what lies on the floor and what is left in the purse must add
    // up to the original 25.
    EXPECT_EQ(scattered + purse, 25);
    EXPECT_EQ(std::string(last_message), "Your gold goes flying everywhere!");
    // The piles must go before the next seed, or they would be counted in its total. The room is
    // then drawn again because start_over removes it as well.
    start_over();
    lit_room(10, 3);
  }
}

}  // namespace

namespace {

// The classes of a monster's pack, front first.
std::string pack_classes(const CreatureRec *monster) {
  std::string classes;
  for (const ListNode *node = monster->pack; node != nullptr; node = node->next)
    classes += static_cast<char>(static_cast<const ItemRec *>(node->data)->class_char);
  return classes;
}

TEST_F(Monsters, UniquesCarryTheirRelicsAndTheQuartermasterHisGoods) {
  lit_room(17, 4);
  CreatureRec *thief = make(98, GridPos{3, 3}, true);  // keeper of relic 0
  give_monster_loot(thief, 0);
  EXPECT_EQ(thief->pack, nullptr);  // no chance, nothing at all
  give_monster_loot(thief, 1);
  ASSERT_NE(thief->pack, nullptr);
  const ItemRec *last = nullptr;
  // The walk ends with the back item in last. Items are linked at the front, so the first one made
  // is found there.
  for (const ListNode *node = thief->pack; node != nullptr; node = node->next)
    last = static_cast<const ItemRec *>(node->data);
  EXPECT_EQ(last->class_char, RELIC);  // made first, so at the back
  EXPECT_EQ(last->kind_index, 0);
  EXPECT_EQ(last->pos, thief->pos);

  CreatureRec *trader = make(kQuartermasterKind, GridPos{5, 3}, true);
  // No loot call is made for him: his goods are already in the pack when his record has been
  // filled.
  const std::string goods = pack_classes(trader);
  EXPECT_GE(goods.size(), 5u);
  EXPECT_LE(goods.size(), 10u);
  // The division is in whole numbers, so a difficulty of 1 gives level 0 + 1 = 1 and a difficulty
  // of 5 gives 2 + 1 = 3.
  EXPECT_EQ(trader->stats.level, difficulty_level() / 2 + 1);
}

TEST_F(Monsters, FindByGlyphLooksNearTheDifficultyFirst) {
  // Difficulty 1 covers rows 1 to 3, so the kobold is found at once, while the bat and the
  // quartermaster need the search beyond them. A letter that no row uses gives 0, which is not a
  // valid kind.
  depth = 1;
  EXPECT_EQ(find_monster_by_char('K'), 2);  // kobold, row 2
  EXPECT_EQ(find_monster_by_char('b'), 4);  // bat before the deeper b's
  EXPECT_EQ(find_monster_by_char('q'), kQuartermasterKind);
  EXPECT_EQ(find_monster_by_char('%'), 0);
  depth = 20;                                // rows up to 60 first, from the top
  EXPECT_EQ(find_monster_by_char('b'), 37);  // blindheim
}

TEST_F(Monsters, AdjacentSquaresInTwoRoomsStillGetAShotLine) {
  draw({"----------", "|...||...|", "----------"});
  room(0, 0, 1, 5, 3);
  room(1, 5, 1, 5, 3);
  EXPECT_EQ(find_shot_line(GridPos{3, 2}, GridPos{6, 2}), nullptr);  // apart, two rooms
  // Both squares belong to room 0, whose columns are 0 to 4. The direction leads from the first
  // square to the second: 2 - 3 = -1 column and no change of line.
  const GridPos *direction = find_shot_line(GridPos{3, 2}, GridPos{2, 2});
  ASSERT_NE(direction, nullptr);
  EXPECT_EQ(*direction, (GridPos{-1, 0}));
}

}  // namespace
