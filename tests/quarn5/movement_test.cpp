/*
 * Moves the hero over hand-made maps and built levels and checks where he ends, what stops him and
 * what the screen shows. move_hero() takes the line change before the column change, the reverse
 * of GridPos. A refused step sets after to 0, meaning that no time was spent, so tests set it to 1
 * first. run_towards() stands in for the turn loop during runs; the last test joins path_to(),
 * clear_monsters() and reveal_secrets() to walk down whole dungeons.
 */
#include <command.h>
#include <look_around.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <squares.h>
#include <traps.h>
#include <turn_state.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "level_fixture.h"

namespace {

// The fixture's room (walls at columns 10 and 30, lines 5 and 15) as the
// hero's room, with the map drawn on the screen.
class Moving : public q5test::LevelGame {
 protected:
  void SetUp() override {
    q5test::LevelGame::SetUp();
    for (RoomRec &room : room_table)
      room = RoomRec{{0, 0}, {-80, -24}, {0, 0}, 0, ROOM_GONE, 0, {}};
    room_table[0] = RoomRec{{10, 5}, {21, 11}, {0, 0}, 0, 0, 0, {}};
    for (RoomRec &p : passage_table)
      p = RoomRec{{0, 0}, {0, 0}, {0, 0}, 0, ROOM_DARK | ROOM_GONE, 0, {}};
    hero.c.room = old_room = &room_table[0];
    pass_go = 0;
    see_floor = 1;
    no_move = 0;
  }
  // Fills the whole rectangle between two corners, both included and given in either order. A call
  // with equal lines or columns makes a corridor; one such as 44,4 to 45,6 makes a block two
  // squares wide.
  static void lay_passage(int x0, int y0, int x1, int y1) {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); x++)
      for (int y = std::min(y0, y1); y <= std::max(y0, y1); y++) {
        level_map[x][y].glyph = '#';
        // The low bits hold passage number 1, which matches the passage_table[1] that
        // put_hero_in_passage() gives the hero as his room.
        level_map[x][y].flags = CELL_REAL | CELL_PASSAGE | 1;
      }
  }
  static void put_hero_in_passage(int x, int y) {
    hero.c.pos = old_position = GridPos{x, y};
    hero.c.room = &passage_table[1];
  }
  // Runs as the turn loop does: the surroundings are looked at before every
  // step, and the run goes on while nothing stops it.
  static void run_towards(int key, bool until_adjacent) {
    // Returns as soon as running is cleared, whether by look_around() before a step or by
    // move_hero() during it. With until_adjacent set it acts as a control run, which halts next to
    // things of interest; otherwise the run goes on until something blocks or ends it.
    running = 1;
    run_char = key;
    door_stop = firstmove = until_adjacent;
    // The limit turns a run that never ends into a test failure instead of a hang.
    for (int steps = 0; steps < 200; steps++) {
      look_around(1);
      if (!running) return;
      static const char *const kKeys = "hjklyubn";
      static const GridPos kSteps[8] = {{-1, 0},  {0, 1},  {0, -1}, {1, 0},
                                        {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
      // Looked up afresh for every step, because a run that follows a bend changes run_char on the
      // way. The two tables run in parallel, so 'l' at index 3 gives {1, 0}; run_char must be one
      // of the eight keys, or strchr() returns null.
      const GridPos &step = kSteps[strchr(kKeys, run_char) - kKeys];
      after = 1;
      move_hero(step.y, step.x);
      if (!running) return;
    }
    ADD_FAILURE() << "the run never stopped";
  }
};

TEST_F(Moving, StepsAndWalls) {
  move_hero(0, 1);
  EXPECT_TRUE(same_pos(hero.c.pos, GridPos{21, 10}));
  hero.c.pos = GridPos{29, 10};
  after = 1;
  move_hero(0, 1);  // the wall
  EXPECT_TRUE(same_pos(hero.c.pos, GridPos{29, 10}));
  EXPECT_EQ(after, 0);
  hero.c.pos = GridPos{79, 22};
  after = 1;
  move_hero(1, 1);  // off the map reads as rock
  EXPECT_TRUE(same_pos(hero.c.pos, GridPos{79, 22}));
  EXPECT_EQ(after, 0);
}

TEST_F(Moving, WalkWithAKeyAndRun) {
  keys("l");
  run_command_turn();
  EXPECT_TRUE(same_pos(hero.c.pos, GridPos{21, 10}));
  run_towards('h', false);
  EXPECT_TRUE(same_pos(hero.c.pos, GridPos{11, 10}));
  EXPECT_EQ(row(10).substr(10, 3), "|@.");
}

// With the door at column 30, the plain run ends on it and the control run ends one square short,
// at 29.
TEST_F(Moving, RunStopsOnADoorAndControlRunBeforeIt) {
  level_map[30][10].glyph = '+';
  run_towards('l', false);
  EXPECT_TRUE(same_pos(hero.c.pos, GridPos{30, 10}));
  hero.c.pos = GridPos{20, 10};
  // The hero is moved back by hand, so his room has to be set by hand as well.
  hero.c.room = &room_table[0];
  run_towards('l', true);
  EXPECT_TRUE(same_pos(hero.c.pos, GridPos{29, 10}));
}

TEST_F(Moving, ControlRunStopsAtAJunction) {
  lay_passage(40, 3, 60, 3);
  lay_passage(50, 4, 50, 8);
  put_hero_in_passage(40, 3);
  run_towards('l', true);
  EXPECT_TRUE(same_pos(hero.c.pos, GridPos{50, 3}));
}

// At 50,3 the way ahead is closed. With one side open the run turns down and goes on to the dead
// end at 50,8; with both sides open there is a choice, and it stops.
TEST_F(Moving, PassageRunsFollowBendsAndStopAtTees) {
  pass_go = 1;
  lay_passage(40, 3, 50, 3);
  lay_passage(50, 4, 50, 8);
  put_hero_in_passage(40, 3);
  run_towards('l', false);
  EXPECT_TRUE(same_pos(hero.c.pos, GridPos{50, 8}));
  EXPECT_TRUE(has_flag(level_map[50][3].flags, CELL_SEEN));  // where it turned

  lay_passage(50, 1, 50, 2);  // now a T: both sides open
  put_hero_in_passage(40, 3);
  run_towards('l', false);
  EXPECT_TRUE(same_pos(hero.c.pos, GridPos{50, 3}));

  pass_go = 0;  // without the option the run ends at the bend
  lay_passage(50, 1, 50, 1);
  // The upper arm becomes rock again, so 50,3 is once more a simple bend and the option decides
  // the outcome.
  level_map[50][1].glyph = level_map[50][2].glyph = ' ';
  level_map[50][1].flags = level_map[50][2].flags = CELL_REAL;
  put_hero_in_passage(40, 3);
  run_towards('l', false);
  EXPECT_TRUE(same_pos(hero.c.pos, GridPos{50, 3}));
}

TEST_F(Moving, HiddenTrapIsFoundAndSprung) {
  MapCellRec &cell = level_map[21][10];
  // The low bits hold the kind of trap, and leaving out CELL_REAL makes it hidden: the square
  // still shows as floor.
  cell.flags = 3;  // a hidden bear trap
  move_hero(0, 1);
  EXPECT_EQ(cell.glyph, '^');
  EXPECT_TRUE(has_flag(cell.flags, CELL_REAL | CELL_SEEN));
  EXPECT_TRUE(same_pos(hero.c.pos, GridPos{21, 10}));
  EXPECT_EQ(no_move, 3);
  EXPECT_EQ(row(0), "You are caught in a bear trap");
  // no_move starts at 3 and each attempt uses up one, so three tries fail and the fourth succeeds.
  // message_pos is cleared in each round because no key is queued to answer a "--More--".
  for (int i = 0; i < 3; i++) {
    message_pos = 0;
    move_hero(0, 1);
    EXPECT_TRUE(same_pos(hero.c.pos, GridPos{21, 10}));
    EXPECT_EQ(row(0), "You are still stuck in the bear trap");
  }
  move_hero(0, 1);
  EXPECT_TRUE(same_pos(hero.c.pos, GridPos{22, 10}));
}

// Crosses a hidden trap and then a visible one. The hidden trap must also stay undiscovered, so
// neither its glyph nor its CELL_REAL flag may change.
TEST_F(Moving, LevitatingHeroPassesOverTraps) {
  set_flag(hero.c.flags, CF_LEVITATING);
  level_map[21][10].flags = 2;  // hidden sleeping gas
  level_map[22][10].glyph = '^';
  level_map[22][10].flags = CELL_REAL | 3;
  move_hero(0, 1);
  move_hero(0, 1);
  EXPECT_TRUE(same_pos(hero.c.pos, GridPos{22, 10}));
  EXPECT_EQ(level_map[21][10].glyph, '.');
  EXPECT_FALSE(has_flag(level_map[21][10].flags, CELL_REAL));
  EXPECT_EQ(no_command, 0);
  EXPECT_EQ(no_move, 0);
}

TEST_F(Moving, TrapDoorLeadsToANewLevel) {
  depth = max_depth = 5;
  level_map[21][10].glyph = '^';
  level_map[21][10].flags = CELL_REAL | kTrapDoor;
  move_hero(0, 1);
  EXPECT_EQ(depth, 6);
  EXPECT_EQ(max_depth, 6);
  EXPECT_EQ(row(0), "You fell into a trap!");
  EXPECT_TRUE(can_step_onto(cell_at(hero.c.pos).glyph));
  // A width other than the fixture's 21 shows that room 0 belongs to a newly built level.
  EXPECT_NE(room_table[0].size.x, 21);
}

// Calls spring_trap() directly for each kind, with a run and a repeat count under way to check
// that a trap ends both. Arrow and dart may hit or miss, so either text is accepted; the mystery
// trap has several texts and need only say something.
TEST_F(Moving, TrapEffects) {
  struct Case {
    int kind;
    const char *text;  // empty: one of several
  };
  const Case cases[] = {
      {kTrapSleep, "A strange white mist envelops you and you fall asleep"},
      {kTrapBear, "You are caught in a bear trap"},
      {kTrapRust, "A gush of water hits you on the head"},
      {kTrapArrow, ""},
      {kTrapDart, ""},
      {kTrapMystery, ""},
  };
  for (const Case &c : cases) {
    q5test::reset_game_state();
    no_move = 0;
    // Enough hit points to live through an arrow or a dart.
    hero.c.stats.hp = hero.c.stats.max_hp = 50;
    level_map[21][10].flags = CELL_REAL | static_cast<uint32_t>(c.kind);
    count = 3;
    running = true;
    EXPECT_EQ(spring_trap(GridPos{21, 10}), c.kind);
    EXPECT_EQ(running, 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(level_map[21][10].glyph, '^');
    std::string text = row(0);
    if (c.text[0] != '\0') {
      EXPECT_EQ(text, c.text);
    } else {
      EXPECT_FALSE(text.empty());
    }
    if (c.kind == kTrapSleep) {
      EXPECT_EQ(no_command, 5);
    }
    if (c.kind == kTrapBear) {
      EXPECT_EQ(no_move, 3);
    }
    if (c.kind == kTrapArrow) {
      EXPECT_TRUE(text == "An arrow shoots past you" || text == "Oh no! An arrow shot you");
    }
    if (c.kind == kTrapDart) {
      EXPECT_TRUE(text == "A small dart whizzes by your ear and vanishes" ||
                  text == "A small dart just hit you in the shoulder");
    }
  }
}

// A higher armour number is worse protection: 4 rusts to 5, while 9 stays as it is. Leather and
// armour already at 9 are passed over in silence, but protected armour or the ring brings a
// message.
TEST_F(Moving, RustSparesGoodAndLeatherArmour) {
  struct Case {
    int kind, value;
    uint32_t flags;
    int ring;  // a ring of maintain armor
    int after;
    const char *text;
  };
  const Case cases[] = {
      {1, 4, 0, 0, 5, "Your armor appears to be weaker now. Oh my!"},
      {0, 4, 0, 0, 4, ""},  // leather
      {1, 9, 0, 0, 9, ""},
      {1, 4, OF_PROTECTED, 0, 4, "The rust vanishes instantly"},
      {1, 4, 0, 1, 4, "The rust vanishes instantly"},
  };
  for (const Case &c : cases) {
    q5test::reset_game_state();
    // Blanks the line, so that a silent case is not judged by the message of the case before it.
    clear_message();
    EntityRec armour{};
    armour.o.item_class = ']';
    armour.o.kind = c.kind;
    armour.o.armour = c.value;
    armour.o.flags = c.flags;
    EntityRec ring{};
    ring.o.item_class = '=';
    ring.o.kind = 13;
    cur_armor = &armour;
    cur_ring[1] = c.ring ? &ring : nullptr;
    corrode_worn_armour();
    EXPECT_EQ(armour.o.armour, c.after);
    EXPECT_EQ(row(0), c.text);
    // Armour and ring are locals of this round, so the globals must not go on pointing at them.
    cur_armor = nullptr;
    cur_ring[1] = nullptr;
  }
}

TEST_F(Moving, RandomStepNeverEntersAWall) {
  hero.c.pos = GridPos{11, 6};  // a corner of the room
  for (int i = 0; i < 500; i++) {
    GridPos to = pick_random_step(&hero);
    EXPECT_LE(std::abs(to.x - 11), 1);
    EXPECT_LE(std::abs(to.y - 6), 1);
    EXPECT_EQ(cell_at(to).glyph, '.');
  }
}

// The glyph says only that an item lies there; the entry in level_objects tells which one. The
// scroll is a local, so it is unlinked again at the end.
TEST_F(Moving, RandomStepAvoidsScareMonster) {
  EntityRec scroll{};
  scroll.o.item_class = '?';
  scroll.o.kind = 10;  // scare monster
  scroll.o.pos = GridPos{21, 10};
  level_objects = &scroll;
  level_map[21][10].glyph = '?';
  for (int i = 0; i < 300; i++) EXPECT_FALSE(same_pos(pick_random_step(&hero), scroll.o.pos));
  level_objects = nullptr;
}

TEST_F(Moving, ConfusedHeroWalksAtRandomMostOfTheTime) {
  set_flag(hero.c.flags, CF_CONFUSED);
  int straight = 0, stayed = 0;
  const int tries = 2000;
  for (int i = 0; i < tries; i++) {
    // Put back for every try, so that all nine squares are open floor and equally likely.
    hero.c.pos = GridPos{20, 10};
    after = 1;
    move_hero(1, 0);
    if (same_pos(hero.c.pos, GridPos{20, 11})) straight++;
    if (same_pos(hero.c.pos, GridPos{20, 10})) stayed++;
  }
  // One step in five goes where asked; the rest are one of nine squares.
  EXPECT_NEAR(straight / double(tries), 0.2 + 0.8 / 9, 0.05);
  // Staying put comes only from the random pick: 0.8 / 9 is about 0.089. Over 2000 tries the usual
  // spread is about 0.006, so 0.04 is a generous margin.
  EXPECT_NEAR(stayed / double(tries), 0.8 / 9, 0.04);
}

// A fight to the death whose direction meets no monster (the hero was
// teleported away) walks on; a wall or a closed corner ends the fight, so the
// turn loop does not repeat the same refused step for ever.
TEST_F(Moving, RefusedStepEndsAFightToTheDeath) {
  lay_passage(40, 3, 45, 3);
  lay_passage(44, 4, 45, 6);
  // Turns one corner of the diagonal from 44,3 to 45,4 into rock. The loop below therefore covers
  // both refusals: a wall straight ahead, and open ground behind a closed corner.
  level_map[44][4].glyph = ' ';
  level_map[44][4].flags = CELL_REAL;
  struct Case {
    GridPos from;
    int dy, dx;
  };
  for (const Case &c : {Case{{29, 10}, 0, 1}, Case{{44, 3}, 1, 1}}) {
    hero.c.pos = old_position = c.from;
    to_death = kamikaze = 1;
    run_char = 'l';
    after = 1;
    move_hero(c.dy, c.dx);
    EXPECT_TRUE(same_pos(hero.c.pos, c.from)) << c.from.x;
    EXPECT_EQ(after, 0) << c.from.x;
    EXPECT_EQ(to_death, 0) << c.from.x;
    EXPECT_EQ(kamikaze, 0) << c.from.x;
  }
  // No key is queued here: with to_death set, the turn takes its direction from run_char, still
  // 'l' from the loop.
  hero.c.pos = old_position = GridPos{20, 10};
  to_death = 1;
  run_command_turn();  // open floor: the hero walks on, still fighting
  EXPECT_EQ(to_death, 1);
  EXPECT_TRUE(same_pos(hero.c.pos, GridPos{21, 10}));
  to_death = 0;
}

// The step from 44,3 to 45,4 passes between 45,3 and 44,4. It succeeds while both are passage and
// is refused once 44,4 is rock, although the target itself is still open.
TEST_F(Moving, DiagonalStepsNeedBothCornersOpen) {
  lay_passage(40, 3, 45, 3);
  lay_passage(44, 4, 45, 6);
  put_hero_in_passage(44, 3);
  after = 1;
  move_hero(1, 1);
  EXPECT_TRUE(same_pos(hero.c.pos, GridPos{45, 4}));
  level_map[44][4].glyph = ' ';
  level_map[44][4].flags = CELL_REAL;
  put_hero_in_passage(44, 3);
  after = 1;
  move_hero(1, 1);  // one corner is rock: no step, and no time spent
  EXPECT_TRUE(same_pos(hero.c.pos, GridPos{44, 3}));
  EXPECT_EQ(after, 0);
}

TEST_F(Moving, DarkRoomShowsOnlyTheLampLitFloor) {
  room_table[0].flags = ROOM_DARK;
  // Blanks the map the fixture drew, so that what shows up afterwards was drawn by the look
  // itself.
  for (int y = 1; y < 23; y++) mvhline(y, 0, ' ', 80);
  see_floor = 1;
  look_around(0);
  EXPECT_EQ(row(9).substr(19, 3), "...");
  EXPECT_EQ(row(10).substr(19, 3), ".@.");
  move_hero(0, 1);
  look_around(0);
  EXPECT_EQ(row(10).substr(19, 4), " .@.");  // the floor left behind goes dark
  see_floor = 0;
  move_hero(0, 1);
  look_around(0);
  // Only two characters are expected although three are asked for, because row() leaves out
  // trailing blanks. The floor to the right of the hero is no longer drawn.
  EXPECT_EQ(row(10).substr(21, 3), " @");
}

// Stepping onto the door makes the hero's room the lit one and draws all of it, 21 columns with
// both walls. Stepping back out must give him passage 1, the number in the low bits of the door
// and the passage.
TEST_F(Moving, DoorsLightAndDarkenRooms) {
  // A lit room with its door on the right wall and a passage beyond it.
  level_map[30][10].glyph = '+';
  level_map[30][10].flags = CELL_REAL | 1;
  lay_passage(31, 10, 35, 10);
  for (int y = 1; y < 23; y++) mvhline(y, 0, ' ', 80);
  put_hero_in_passage(31, 10);
  move_hero(0, -1);  // onto the door: the room is drawn
  EXPECT_EQ(hero.c.room, &room_table[0]);
  EXPECT_EQ(row(8).substr(10, 21), "|...................|");
  look_around(0);
  move_hero(0, 1);  // back out into the passage
  EXPECT_EQ(hero.c.room, &passage_table[1]);
}

// Walks every level from the first down by its stairs: all secrets shown and
// traps disarmed, the hero takes the shortest way with real steps.
std::vector<GridPos> path_to(GridPos goal) {
  // A breadth-first search in which from[x][y] holds the square each one was reached from. A
  // negative x means not reached yet, and the start points to itself so that it is not entered
  // again. Only straight steps are used, which keeps the corner rule for diagonals out of the way.
  std::vector<std::vector<GridPos>> from(kMapWidth, std::vector<GridPos>(kMapHeight, {-1, -1}));
  std::deque<GridPos> todo{hero.c.pos};
  from[hero.c.pos.x][hero.c.pos.y] = hero.c.pos;
  while (!todo.empty()) {
    GridPos at = todo.front();
    todo.pop_front();
    if (same_pos(at, goal)) break;
    const GridPos steps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const GridPos &s : steps) {
      GridPos to{at.x + s.x, at.y + s.y};
      // on_map() has to come first, since the other two tests index by the square.
      if (!on_map(to) || from[to.x][to.y].x >= 0 || !can_step_onto(cell_at(to).glyph)) continue;
      from[to.x][to.y] = at;
      todo.push_back(to);
    }
  }
  std::vector<GridPos> path;
  // An empty path means either that there is no way or that the hero is already on the goal; the
  // caller must tell the two apart.
  if (from[goal.x][goal.y].x < 0) return path;
  // Follows the links back from the goal and then reverses them, so the result starts with the
  // first step and leaves out the hero's own square. From 3,3 to 5,3 it gives 4,3 and 5,3.
  for (GridPos at = goal; !same_pos(at, hero.c.pos); at = from[at.x][at.y]) path.push_back(at);
  return {path.rbegin(), path.rend()};
}

// Takes the monsters off the level: the walk is about the map.
void clear_monsters() {
  // Each next pointer is read before its record is freed, for monsters and for the items in their
  // packs. The map cell is cleared as well, or it would point at freed memory.
  for (EntityRec *m = monster_list; m != nullptr;) {
    EntityRec *next = m->next;
    cell_at(m->c.pos).monster = nullptr;
    for (EntityRec *item = m->c.pack; item != nullptr;) {
      EntityRec *after_item = item->next;
      free(item);
      item = after_item;
    }
    free(m);
    m = next;
  }
  monster_list = nullptr;
}

// A cell without CELL_REAL hides something. A hidden passage or door must also change its glyph,
// because can_step_onto() goes by the glyph and refuses rock and walls.
void reveal_secrets() {
  for (auto &column : level_map)
    for (MapCellRec &cell : column) {
      if (has_flag(cell.flags, CELL_REAL)) continue;
      if (has_flag(cell.flags, CELL_PASSAGE))
        cell.glyph = '#';
      else if (cell.glyph == '-' || cell.glyph == '|')
        cell.glyph = '+';
      set_flag(cell.flags, CELL_REAL);  // hidden traps become plain floor
    }
}

// Each arrival is checked step by step, so a failure names the exact square where map and movement
// disagree. The search uses the same can_step_onto() rule as the tests above, and an empty path is
// accepted only when the hero already stands on the stairs.
TEST_F(Moving, HeroWalksDownEveryLevelByItsStairs) {
  for (uint32_t s = 1; s <= 12; s++) {
    q5test::build_seeded_level(s, 1);
    for (int level = 1; level <= 27; level++) {
      ASSERT_EQ(depth, level);
      clear_monsters();
      hero.c.flags = 0;  // a gaze on arrival may have confused him
      reveal_secrets();
      std::vector<GridPos> path = path_to(stairs);
      ASSERT_FALSE(path.empty() && !same_pos(hero.c.pos, stairs))
          << "seed " << s << " level " << level << "\n"
          << q5test::map_text();
      for (const GridPos &next : path) {
        int dx = next.x - hero.c.pos.x, dy = next.y - hero.c.pos.y;
        after = 1;
        take = 0;
        move_hero(dy, dx);
        look_around(1);
        ASSERT_TRUE(same_pos(hero.c.pos, next))
            << "seed " << s << " level " << level << " at " << next.x << "," << next.y << " from "
            << hero.c.pos.x << "," << hero.c.pos.y << " glyph "
            << static_cast<char>(cell_at(next).glyph) << " no_move " << no_move << " flags "
            << hero.c.flags << " monster " << (cell_at(next).monster != nullptr) << "\n"
            << q5test::map_text();
      }
      // With a message still pending, the ">" could be taken by its "--More--" wait instead of the
      // command.
      message_pos = 0;
      keys(">.");
      run_command_turn();
      ASSERT_EQ(depth, level + 1) << row(0);
    }
  }
}

}  // namespace
