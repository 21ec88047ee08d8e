// Searching beside the hero: secret doors, hidden traps and passages.
#include <messages.h>
#include <search.h>
#include <turn_state.h>

#include "fixture.h"

namespace {

using Search = q5test::Game;

TEST_F(Search, FindsASecretDoorBesideTheHero) {
  hero.c.pos = GridPos{11, 10};
  level_map[10][10].flags = 0;  // the wall to the left hides a door
  int tries = 0;
  while (level_map[10][10].glyph != '+' && tries < 200) {
    message_pos = 0;
    search_surroundings();
    tries++;
  }
  EXPECT_EQ(level_map[10][10].glyph, '+');
  EXPECT_TRUE(has_flag(level_map[10][10].flags, CELL_REAL));
  EXPECT_EQ(row(0), "A secret door");
  EXPECT_EQ(level_map[10][9].glyph, '|');  // real walls never change
}

TEST_F(Search, FindsAHiddenTrapAndNamesIt) {
  level_map[21][10].flags = 3;  // floor hiding a beartrap
  count = 5;
  while (level_map[21][10].glyph != '^') {
    message_pos = 0;
    search_surroundings();
  }
  EXPECT_EQ(row(0), "You found a beartrap");
  EXPECT_TRUE(has_flag(level_map[21][10].flags, CELL_SEEN));
  EXPECT_EQ(count, 0);
}

TEST_F(Search, FindsAHiddenPassage) {
  hero.c.pos = GridPos{40, 10};
  level_map[41][11].flags = 0;
  running = 1;
  while (level_map[41][11].glyph != '#') search_surroundings();
  EXPECT_EQ(running, 0);
}

}  // namespace
