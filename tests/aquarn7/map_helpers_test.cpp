// Map helpers: the diagonal rule, the direction prompt, monster names, the
// cursor pick and the teleport.
#include <daemons.h>
#include <equipment.h>
#include <gtest/gtest.h>
#include <hero_stats.h>
#include <map_helpers.h>
#include <movement.h>
#include <options.h>
#include <squares.h>
#include <timers.h>

#include <string>

#include "map_fixture.h"

namespace {

// Checks the helpers that judge squares, directions and monsters, mostly against a small
// hand-drawn map or a record filled in on the spot. The helpers read shared globals such as the
// drawn screen, the room table and the hero's flags, so a test sets these before it calls. Keys
// are queued before the call that reads them, and msg_col is zeroed before a prompt so that it
// does not wait behind an earlier message and swallow those keys. The Teleport tests add two small
// rooms and check that a jump changes position, room and hold state together.
class MapHelpers : public MapFixture {};

// The two squares that matter are the ones beside the step, (2, 5) and (1, 6): the last character
// of the first string and the middle one of the second. One wall among them blocks the step, while
// two walls let it through.
struct DiagonalCase {
  const char *what;
  std::vector<std::string> map;  // from line 5, the step from (1, 5) to (2, 6)
  bool allowed;
};

TEST_F(MapHelpers, DiagonalStepsPastCorners) {
  const DiagonalCase cases[] = {
      {"between two wall squares", {"##-", "#|#"}, true},
      {"across open floor", {"...", "..."}, true},
      {"past the corner of one wall square", {"##|", "#.#"}, false},
      {"past a door post the other way", {"##.", "#-#"}, false},
  };
  for (const DiagonalCase &c : cases) {
    SCOPED_TRACE(c.what);
    draw(c.map, 5);
    EXPECT_EQ(check_diagonal_step(GridPos{1, 5}, GridPos{2, 6}, &hero), c.allowed);
    // The way back passes the same two corner squares, so the answer must be the same.
    EXPECT_EQ(check_diagonal_step(GridPos{2, 6}, GridPos{1, 5}, &hero), c.allowed);
  }
  // The last map still has a wall at (1, 6), yet the answer is true: a straight step has no
  // corners, and whether the target can be entered is not judged here.
  EXPECT_TRUE(check_diagonal_step(GridPos{1, 5}, GridPos{1, 6}, &hero));
}

TEST_F(MapHelpers, AskDirectionTakesALetterAndRefusesEscape) {
  GridPos direction{};
  // The x is no direction and is passed over; the capital L counts as l, one column east.
  GameScreen::keys("xL");
  msg_col = 0;
  EXPECT_TRUE(ask_direction(&direction));
  EXPECT_EQ(direction, (GridPos{1, 0}));
  EXPECT_EQ(std::string(last_message), "Which direction? ");
  GameScreen::keys("\x1b");
  msg_col = 0;
  EXPECT_FALSE(ask_direction(&direction));
  opt_terse = true;
  GameScreen::keys("b");
  msg_col = 0;
  EXPECT_TRUE(ask_direction(&direction));
  // Lines grow downwards, so b, down and left, is x -1 and y +1.
  EXPECT_EQ(direction, (GridPos{-1, 1}));
  EXPECT_EQ(std::string(last_message), "Direction?");
  opt_terse = false;
}

TEST_F(MapHelpers, AConfusedHeroIsOftenTurned) {
  set_flag(hero, CF_CONFUSED);
  int turned = 0;
  for (int i = 0; i < 400; i++) {
    GridPos direction{};
    GameScreen::keys("l");
    msg_col = 0;
    ASSERT_TRUE(ask_direction(&direction));
    // A redrawn direction must still be a real step, so standing still is excluded from the draw.
    EXPECT_FALSE(direction == (GridPos{0, 0}));
    turned += !(direction == GridPos{1, 0});
  }
  // Four in five are drawn anew, one in eight of those east again.
  EXPECT_GT(turned, 240);
  // A turn is expected in 4/5 * 7/8 = 70% of the tries, 280 of 400, and the bounds leave room on
  // both sides.
  EXPECT_LT(turned, 330);
}

TEST_F(MapHelpers, AFrightenedHeroCannotAimAtWhatHeFears) {
  draw({"........|"}, 10);
  place_hero(1, 10);
  CreatureRec *fear = add_monster('D', 5, 10);
  set_flag(hero, CF_FLEEING);
  // The feared creature is known by the address of its position, so this points into the monster's
  // record.
  hero.destination = &fear->pos;
  GridPos direction{};
  GameScreen::keys("l");
  msg_col = 0;
  EXPECT_FALSE(ask_direction(&direction));
  EXPECT_EQ(std::string(last_message), "You are too frightened to!");
  // Away from the dragon the same hero may aim freely.
  GameScreen::keys("h");
  msg_col = 0;
  EXPECT_TRUE(ask_direction(&direction));
  // Something else in between shields it.
  add_monster('R', 3, 10);
  GameScreen::keys("l");
  msg_col = 0;
  EXPECT_TRUE(ask_direction(&direction));
  // TearDown frees the monster, so the global hero must not keep a pointer into its record.
  hero.destination = nullptr;
}

TEST_F(MapHelpers, MonsterNamesWithTheirState) {
  CreatureRec rat{};
  rat.kind_index = 1;
  // The rows fix which state wins: sleep hides charm and confusion, petrified hides terror, and
  // charm hides flight, while terror and confusion are named together. A 0 only fills up a row.
  const struct {
    uint32_t flags[3];
    const char *expected;
  } cases[] = {
      {{CF_AWAKE, CF_FLEEING, CF_CONFUSED}, "terrified confused giant rat"},
      {{CF_AWAKE, CF_CHARMED, CF_FLYING}, "charmed giant rat"},
      {{CF_AWAKE, CF_FLYING, 0}, "flying giant rat"},
      {{CF_CHARMED, CF_CONFUSED, 0}, "sleeping giant rat"},
      {{CF_AWAKE, CF_PETRIFIED, CF_TERRIFIED}, "petrified giant rat"},
      {{CF_AWAKE, 0, 0}, "giant rat"},
  };
  for (const auto &c : cases) {
    for (uint32_t &word : rat.flags) word = 0;
    for (uint32_t flag : c.flags)
      if (flag != 0) set_flag(rat, flag);
    EXPECT_STREQ(describe_monster_state(&rat), c.expected);
  }
  char name[] = "Fang";
  // A given name replaces the whole description, state words included.
  rat.given_name = name;
  EXPECT_STREQ(describe_monster_state(&rat), "Fang");
}

TEST_F(MapHelpers, MonsterKindsByName) {
  EXPECT_EQ(find_monster_by_name("giant rat"), 1);
  // An unknown name also yields 1, the giant rat's own index, so the result alone does not tell a
  // miss from a match.
  EXPECT_EQ(find_monster_by_name("no such beast"), 1);
}

TEST_F(MapHelpers, SecretDoorsShowTheirWall) {
  // The room spans x 10..15 and y 5..8. The calls below take the line first, then the column.
  room(4, 10, 5, 6, 4);
  EXPECT_EQ(choose_wall_char(5, 12), '-');
  EXPECT_EQ(choose_wall_char(8, 12), '-');
  EXPECT_EQ(choose_wall_char(6, 10), '|');
  EXPECT_EQ(choose_wall_char(6, 15), '|');
}

TEST_F(MapHelpers, TheCursorPickStaysOnTheMap) {
  hero.pos = GridPos{1, 2};
  GameScreen::keys("yyhhkx*Ln\n");
  EXPECT_EQ(pick_screen_spot(), (GridPos{2, 2}));
  EXPECT_EQ(std::string(last_message), "Use h,j,k,l,y,u,b,n to position cursor, then hit return.");
  GameScreen::keys("jjjj\x1b");
  // Escape drops the four moves down and gives the hero's own square.
  EXPECT_EQ(pick_screen_spot(), hero.pos);
  hero.pos = GridPos{78, 20};
  GameScreen::keys("nnnlll\r");
  EXPECT_EQ(pick_screen_spot(), (GridPos{79, 21}));
}

// Adds two rooms with 8 and 3 floor squares at opposite ends of the room table. The base SetUp
// must run first, since it marks the rooms absent.
class Teleport : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    draw({"------", "|....|", "|....|", "------"}, 3);
    room(0, 0, 3, 6, 4);
    room(8, 30, 12, 5, 3);
    mvaddstr(12, 30, "-----");
    mvaddstr(13, 30, "|...|");
    mvaddstr(14, 30, "-----");
  }
};

TEST_F(Teleport, ARandomTeleportLandsOnFloorAndFreesTheHero) {
  place_hero(2, 4);
  CreatureRec *holder = add_monster('F', 3, 4);
  set_flag(*holder, CF_HOLDING);
  set_flag(*holder, CF_SUFFOCATING);
  set_flag(hero, CF_HELD);
  hold_count = 1;
  register_fuse(die_of_suffocation, nullptr, 5, kPhaseAfter);
  // A pending action, a run and a repeat count are set so that the checks below can see the jump
  // cancel them.
  hero.action = 's';
  running = true;
  repeat_count = 7;
  msg_col = 0;
  teleport_hero();
  EXPECT_EQ(char_at(hero.pos.y, hero.pos.x), '.');
  EXPECT_EQ(view_at(hero.pos.x, hero.pos.y), '@');
  EXPECT_EQ(hero_room, find_room_at(&hero.pos));
  EXPECT_EQ(hero.prev_pos, hero.pos);
  EXPECT_FALSE(has_flag(hero, CF_HELD));
  EXPECT_EQ(hold_count, 0);
  EXPECT_FALSE(has_flag(*holder, CF_HOLDING));
  // The holder loses its grip but gets back the ability to seize the hero again.
  EXPECT_TRUE(has_flag(*holder, CF_CAN_HOLD));
  EXPECT_FALSE(has_flag(*holder, CF_SUFFOCATING));
  EXPECT_EQ(locate_fuse_slot(die_of_suffocation), nullptr);
  EXPECT_EQ(hero.action, kActionNone);
  EXPECT_FALSE(running);
  EXPECT_EQ(repeat_count, 0);
}

TEST_F(Teleport, ControlLetsTheHeroChooseFloorButNotAMonster) {
  ItemRec ring{};
  ring.class_char = RING;
  ring.kind_index = kRingTeleportControl;
  worn_rings[2] = &ring;
  place_hero(1, 4);
  GameScreen::keys("lll\n");
  msg_col = 0;
  teleport_hero();
  EXPECT_EQ(hero.pos, (GridPos{4, 4}));
  EXPECT_EQ(std::string(last_message), "You teleport successfully.");
  add_monster('R', 3, 5);
  // From (4, 4) this picks (3, 5), where the monster stands. The choice is refused and the hero
  // lands on some other floor square.
  GameScreen::keys("hj\n");
  msg_col = 0;
  teleport_hero();
  EXPECT_FALSE(hero.pos == (GridPos{3, 5}));
  EXPECT_EQ(char_at(hero.pos.y, hero.pos.x), '.');
  // The ring lives on this test's stack, so the global slot must let go of it.
  worn_rings[2] = nullptr;
}

TEST_F(Teleport, ALevelWithoutFloorLeavesTheHeroWhereHeIs) {
  // The rooms drawn by SetUp stay on the screen, but being absent they offer no landing place.
  for (RoomRec &each : rooms) each.flags = ROOM_ABSENT;
  room(0, 40, 3, 3, 3);
  mvaddstr(3, 40, "---");
  // The one inner square shows a monster instead of floor, so the search has to give up rather
  // than go on for ever.
  mvaddstr(4, 40, "|R|");
  mvaddstr(5, 40, "---");
  place_hero(60, 10);
  msg_col = 0;
  teleport_hero();
  EXPECT_EQ(hero.pos, (GridPos{60, 10}));
}

}  // namespace
