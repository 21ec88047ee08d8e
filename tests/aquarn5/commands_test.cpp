// The simple commands: searching, identifying map characters, the stairs,
// calling a kind and marking an item, the direction prompt, and creature
// names in messages.
#include <chance.h>
#include <commands.h>
#include <gtest/gtest.h>
#include <item_kinds.h>
#include <kinds_setup.h>
#include <levels.h>
#include <lists.h>
#include <monster_kinds.h>

#include <cstdio>
#include <string>

#include "game_screen.h"
#include "safe_hero.h"

namespace {

// The globals that the commands read are put in a known state around each test. SetUp draws a
// patch of floor about the hero, and TearDown gives back the levels that the stairs tests build.
struct Commands : ::testing::Test {
  GameScreen screen;
  void SetUp() override {
    opt_terse = false;
    trap_count = 0;
    // The stairs table relies on this value: its rows at depth 50 stand on the lowest level.
    bottom_level = 50;
    followers = nullptr;
    reset_monster_kinds();  // the stairs build real levels with monsters
    // This draws three rows of floor from column 39 to 41, the squares around the hero at (40,
    // 10).
    for (int y = 9; y <= 11; y++) mvaddstr(y, 39, "...");
  }
  void TearDown() override {
    trap_count = 0;
    release_level();  // the stairs build real levels
    for (RoomRec &room : rooms) room = RoomRec{};
  }
};

// A hidden arrow trap to the hero's left and a secret door to his right.
void lay_trap_and_door() {
  // The standard screen holds the real map and view_window what the hero sees. The trap stands
  // only on the first, so a search that finds it shows as '.' turning into '{' in the view.
  mvaddch(10, 39, '{');
  traps[0] = TrapRec{'{', '.', GridPos{39, 10}, 0};
  trap_count = 1;
  mvaddch(10, 41, '&');
  // The view is put back to floor, because an earlier round may have left the found trap showing
  // there.
  mvwaddch(view_window, 10, 39, '.');
}

TEST_F(Commands, TheThiefsForcedSearchAlwaysFindsTrapsAndNeverSecretDoors) {
  seed_random(1);
  for (int i = 0; i < 50; i++) {
    // Each round hides the trap and the door afresh, otherwise a find in the first round would
    // satisfy the other 49.
    lay_trap_and_door();
    search_surroundings(true, false);
    EXPECT_NE(traps[0].flags & TRAP_FOUND, 0u);
    EXPECT_EQ(static_cast<char>(mvwinch(view_window, 10, 39)), '{');
    EXPECT_EQ(static_cast<char>(mvinch(10, 41)), '&');
    msg_col = 0;
  }
  EXPECT_EQ(std::string(last_message), "You found an arrow trap.");
}

TEST_F(Commands, AnOrdinarySearchFindsTrapsAboutHalfTheTimeAndDoorsSometimes) {
  seed_random(4);
  int traps_found = 0, doors_found = 0;
  for (int i = 0; i < 400; i++) {
    lay_trap_and_door();
    search_surroundings(false, false);
    traps_found += (traps[0].flags & TRAP_FOUND) != 0;
    doors_found += static_cast<char>(mvinch(10, 41)) == '+';
    msg_col = 0;
  }
  // Of 400 searches, traps must turn up in more than 40 and less than 62.5 percent, and doors in
  // more than 12.5 and less than 30. The fixed seed makes the counts the same on each run.
  EXPECT_GT(traps_found, 160);
  EXPECT_LT(traps_found, 250);
  EXPECT_GT(doors_found, 50);
  EXPECT_LT(doors_found, 120);
}

TEST_F(Commands, TheChimeFindsDoorsOnlyAndABlindHeroNothing) {
  lay_trap_and_door();
  search_surroundings(false, true);
  EXPECT_EQ(static_cast<char>(mvinch(10, 41)), '+');
  EXPECT_EQ(traps[0].flags & TRAP_FOUND, 0u);
  // The chime has turned the door into '+', so it is laid again before the blind search.
  lay_trap_and_door();
  set_flag(hero, CF_BLIND);
  // Both kinds of search are asked for at once, so blindness is the only reason left for finding
  // nothing.
  search_surroundings(true, true);
  EXPECT_EQ(static_cast<char>(mvinch(10, 41)), '&');
}

struct CharCase {
  char ch;
  const char *below;    // the name in the dungeon
  const char *outdoor;  // and outdoors
};

TEST_F(Commands, MapCharactersAreNamedBelowAndOutdoors) {
  const CharCase cases[] = {
      {'%', "passage leading down", "entrance to a dungeon"},
      {'"', "a shimmering pool", "lake"},
      {'-', "wall of a room", "boundary of sector"},
      {'|', "wall of a room", "boundary of sector"},
      {'.', "room floor", "meadow"},
      {' ', "solid rock", "solid rock"},
      {'@', "the hero of the game ---> you", "the hero of the game ---> you"},
      {'_', "you (but invisible)", "you (but invisible)"},
      {'\\', "forest", "forest"},
      {'~', "teleport trap", "teleport trap"},
      {'0', "unknown character", "unknown character"},
  };
  for (const CharCase &c : cases) {
    // Each character is asked about on both level types, so names that must not change are checked
    // as well as those that do.
    for (int32_t type : {kLevelRooms, kLevelOutdoor}) {
      level_type = type;
      msg_col = 0;
      screen.keys(std::string(1, c.ch));
      identify_map_char();
      char expected[80];
      snprintf(expected, sizeof expected, "'%c' : %s", c.ch,
               type == kLevelOutdoor ? c.outdoor : c.below);
      EXPECT_EQ(std::string(last_message), expected);
    }
  }
  // level_type is a global that SetUp does not reset, so it is put back for the tests that follow.
  level_type = kLevelRooms;
}

TEST_F(Commands, HelpForOneKeyAndForAnUnknownOne) {
  screen.keys("s");
  show_help();
  EXPECT_EQ(std::string(last_message), "s\tsearch for trap/secret door");
  msg_col = 0;
  // The key has code 0x14 and is shown as '^' with the character 64 higher, 0x54, which is T.
  screen.keys("\x14");  // control-T
  show_help();
  EXPECT_EQ(std::string(last_message), "^T<dir>\ttake (steal) from (direction)");
  msg_col = 0;
  screen.keys("X");
  show_help();
  EXPECT_EQ(std::string(last_message), "Unknown character 'X'");
}

struct StairsCase {
  char under;  // the map character under the hero
  int32_t at_depth;
  bool dizzy;
  const char *text;  // what "<" or ">" says
  bool down;
};

TEST_F(Commands, TheStairsCommandsRefuseWhereTheyCannotGo) {
  // Plain floor is refused for want of a stairway. On '%' the depth decides: 50 is the bottom and
  // 0 the top. A hero who passes walls needs no stairway, so at depth 50 he gets a message of his
  // own.
  const StairsCase cases[] = {
      {'.', 5, false, "I see no way down.", true},
      {'.', 5, false, "I see no way up.", false},
      {'%', 50, false, "The stairway only goes up.", true},
      {'.', 50, true, "There is only solid rock below.", true},
      {'%', 0, false, "The stairway only goes down.", false},
  };
  for (const StairsCase &c : cases) {
    mvaddch(hero.pos.y, hero.pos.x, c.under);
    depth = c.at_depth;
    if (c.dizzy) set_flag(hero, CF_PASSES_WALLS);
    msg_col = 0;
    c.down ? descend_stairs() : ascend_stairs();
    EXPECT_EQ(std::string(last_message), c.text);
    // A refusal must leave the hero on the level where he was.
    EXPECT_EQ(depth, c.at_depth);
    clear_flag(hero, CF_PASSES_WALLS);
  }
  depth = 1;
}

TEST_F(Commands, ClimbingUpFreesTheFollowersWithTheirPacks) {
  mvaddch(hero.pos.y, hero.pos.x, '%');
  depth = 3;
  keep_hero_from_harm();
  // The count is taken before the followers are made, so it can only match again if their blocks
  // are all given back.
  const int32_t blocks = alloc_count;
  for (int i = 0; i < 2; i++) {
    // Each follower is four blocks, a node and a record for the monster and the same for its item,
    // so the two add eight.
    ListNode *monster = new_list_node(sizeof(CreatureRec));
    link_node_front(static_cast<CreatureRec *>(monster->data)->pack,
                    new_list_node(sizeof(ItemRec)));
    link_node_front(followers, monster);
  }
  ascend_stairs();
  EXPECT_EQ(followers, nullptr);
  release_level();  // the level climbed to holds blocks of its own
  EXPECT_EQ(alloc_count, blocks);
  EXPECT_EQ(depth, 2);
}

// Puts one item of the class and kind into the hero's pack.
ItemRec *carry(char class_char, int32_t kind) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *item = static_cast<ItemRec *>(node->data);
  // The item goes to the front of the pack, so the one carried last comes first, and pack_count is
  // left as it was. The caller takes the items back with empty_pack.
  item->class_char = class_char;
  item->kind_index = kind;
  link_node_front(hero.pack, node);
  return item;
}

void empty_pack() {
  while (hero.pack != nullptr) {
    ListNode *node = hero.pack;
    // Unlinking moves hero.pack on to the next node, which ends the loop and keeps the pack from
    // pointing at a freed one.
    unlink_node(hero.pack, node);
    free_item_node(node);
  }
}

TEST_F(Commands, CallingAKindTwiceOffersTheFirstNameAndEscapeKeepsIt) {
  shuffle_potion_colours();
  carry('!', 3);
  const std::string colour = potion_colours[3];
  // The keys are the item's letter, a space for the "-- More --", and the name ended by return.
  screen.keys("a Fizz\r");
  name_or_mark_item(false);
  ASSERT_NE(potion_guess[3], nullptr);
  EXPECT_EQ(std::string(potion_guess[3]), "Fizz");
  msg_col = 0;
  screen.keys("a Buzz\r");
  name_or_mark_item(false);
  EXPECT_EQ(std::string(potion_guess[3]), "Buzz");
  msg_col = 0;
  screen.keys("a \x1b");
  name_or_mark_item(false);
  EXPECT_EQ(std::string(potion_guess[3]), "Buzz");
  EXPECT_NE(colour, "");
  // The name is a counted block held by potion_guess and not by the item, so empty_pack does not
  // free it. It is freed here, the pointer cleared and the count lowered by hand.
  free(potion_guess[3]);
  potion_guess[3] = nullptr;
  alloc_count--;
  empty_pack();
}

TEST_F(Commands, AnEmptyLineCallsTheKindByItsLook) {
  shuffle_ring_stones();
  carry('=', 5);
  screen.keys("a \r");  // an empty line keeps the stone as the name
  name_or_mark_item(false);
  EXPECT_EQ(std::string(last_message), "What do you want to call it? ");
  EXPECT_EQ(std::string(ring_guess[5]), ring_stones[5]);
  // The guess has the same text as the stone but is a block of its own, so freeing it leaves
  // ring_stones intact.
  free(ring_guess[5]);
  ring_guess[5] = nullptr;
  alloc_count--;
  empty_pack();
}

TEST_F(Commands, MarkingNeedsOnlyTheItemUnknownAndCallingAKindUnknown) {
  shuffle_potion_colours();
  ItemRec *potion = carry('!', 2);
  potion_known[2] = true;
  screen.keys("aHealing?\r");
  name_or_mark_item(true);  // the kind is known, the item itself is not
  EXPECT_EQ(std::string(potion->label), "Healing?");
  msg_col = 0;
  screen.keys("a");
  name_or_mark_item(false);
  EXPECT_EQ(std::string(last_message), "That has already been identified.");
  // The kind is made unknown again, so that the refusal further down is due to the weapon and not
  // to a known potion.
  potion_known[2] = false;
  // A weapon has no kind to call: alone in the pack nothing is offered, and
  // beside the potion it is refused and the question asked again.
  empty_pack();
  carry(')', 1);
  msg_col = 0;
  name_or_mark_item(false);
  EXPECT_EQ(std::string(last_message), "Nothing to call");
  // The potion is linked in front of the weapon, so it answers to a and the weapon to b.
  potion = carry('!', 2);
  msg_col = 0;
  screen.keys("b \x1b");  // the weapon, the space for "-- More --", then escape
  name_or_mark_item(false);
  EXPECT_EQ(std::string(last_message), "call what (* for the item)? ");
  EXPECT_EQ(potion_guess[2], nullptr);
  empty_pack();
}

TEST_F(Commands, ADirectionIsAskedUntilAMoveLetterOrEscape) {
  // The 'x' is no move letter and is passed over. The capital L then counts as l, one step to the
  // right.
  screen.keys("xL");
  EXPECT_TRUE(ask_direction());
  EXPECT_EQ(direction, (GridPos{1, 0}));
  EXPECT_EQ(msg_col, 0);
  screen.keys("b");
  EXPECT_TRUE(ask_direction());
  // Rows are counted downwards, so a y of 1 is down and b leads down and to the left.
  EXPECT_EQ(direction, (GridPos{-1, 1}));
  screen.keys("\x1b");
  EXPECT_FALSE(ask_direction());
}

TEST_F(Commands, AConfusedHeroKeepsHisDirectionAboutOneTimeInFive) {
  seed_random(9);
  set_flag(hero, CF_CONFUSED);
  int kept = 0;
  for (int i = 0; i < 1000; i++) {
    screen.keys("k");
    ASSERT_TRUE(ask_direction());
    // Confusion may turn the step but must never leave the hero without one.
    ASSERT_FALSE(direction == (GridPos{0, 0}));
    kept += direction == GridPos{0, -1};
  }
  // 21 in 100 keep it, and one in eight of the others draws it again.
  EXPECT_GT(kept, 230);
  // 21 percent plus an eighth of the other 79 is about 31 percent, so some 309 of the 1000 should
  // be kept, well within both bounds.
  EXPECT_LT(kept, 380);
}

TEST(CreatureNames, YouItOrTheName) {
  // This test has no fixture, so the hero is cleared by hand; blindness left by an earlier test
  // would turn the names into "It".
  hero = CreatureRec{};
  // A null name stands for the hero himself, and the second argument asks for a capital at the
  // start.
  EXPECT_EQ(std::string(format_creature_name(nullptr, false)), "you");
  EXPECT_EQ(std::string(format_creature_name("orc", true)), "The orc");
  EXPECT_EQ(std::string(format_creature_name("Medusa", false)), "the Medusa");
  set_flag(hero, CF_BLIND);
  EXPECT_EQ(std::string(format_creature_name("orc", true)), "It");
}

}  // namespace
