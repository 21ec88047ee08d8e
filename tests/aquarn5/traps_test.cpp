// Each trap on the hero and on a monster, boots and wings, the pool that is
// harmless until dipped, dipping, setting traps, and the texts of found traps.
#include <chance.h>
#include <gtest/gtest.h>
#include <levels.h>
#include <lists.h>
#include <monsters.h>
#include <options.h>
#include <traps.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game_screen.h"
#include "safe_hero.h"
#include "small_map.h"

namespace {

// Springs each kind of trap on the hero and on monsters, and tests the pool, dipping and the
// planting of traps. A test lays a trap, usually on the shared square (4, 4), seeds the generator,
// frees the message line and calls spring_trap, which returns the trap's character, or 0 when the
// creature passes over it. Results are read from globals such as last_message, depth and the
// monster lists, so each round must reset what it compares before the trap is sprung.
struct Traps : ::testing::Test {
  GameScreen screen;
  SmallMap map;
  const GridPos on{4, 4};
};

// Only the latest message is kept, so a trap that says two things is judged by its second.
bool said(const char *text) { return std::string(last_message) == text; }

// Whether the last message is the format with the monster's kind name.
bool said_of(const char *format, const CreatureRec *monster) {
  char text[kLastMessageSize];
  snprintf(text, sizeof text, format, monster_kind_name(monster->kind_index));
  return said(text);
}

// A free message line, and spaces for the "-- More --" prompts of a trap
// that says two things.
void fresh_message_line() {
  msg_col = 0;
  GameScreen::keys("    ");
}

// Whether an item of the class lies within `reach` squares of the position.
bool item_lies_near(int class_char, GridPos p, int32_t reach = 0) {
  // The distance is taken on each axis separately: a reach of 0 means the very square, and a reach
  // of 3 covers a block of 7 by 7 squares.
  for (ListNode *node = level_items; node != nullptr; node = node->next) {
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    if (item->class_char == class_char && std::abs(item->pos.x - p.x) <= reach &&
        std::abs(item->pos.y - p.y) <= reach)
      return true;
  }
  return false;
}

// The first seed whose first draw, modulo 100, lies in [low, high).
uint32_t seed_drawing(int32_t low, int32_t high) {
  // The search has no upper limit, so the range must hold at least one number from 0 to 99. It
  // uses up the draw it tests, so callers seed again with the result. For 45 and 70 it returns a
  // seed whose first draw is from 45 to 69.
  for (uint32_t seed = 1;; ++seed) {
    srand(seed);
    const int32_t r = rand() % 100;
    if (r >= low && r < high) return seed;
  }
}

TEST_F(Traps, TrapsThatKeepTheHeroOnTheLevel) {
  struct Case {
    char kind;
    const char *text;  // the last message, or null for several outcomes
  };
  const Case cases[] = {
      {'}', "You are caught in a bear trap."},
      {'$', "You fall asleep."},
      {'~', nullptr},
      {'{', nullptr},
      {'`', nullptr},
  };
  for (const Case &c : cases) {
    SmallMap fresh;
    TrapRec &trap = SmallMap::add_trap(on, c.kind);
    // The hero stands beside the trap: spring_trap works on the square it is given, not on the
    // hero's own position.
    hero.pos = GridPos{4, 3};
    // Both counters start from zero because the checks below expect exact values, 3 for the bear
    // trap and 4 for sleep, which leftovers from an earlier round would upset.
    hero.stuck_turns = 0;
    no_command = 0;
    // Set so that the check after the call can show that the trap ended the run.
    running = true;
    seed_random(3);
    fresh_message_line();
    EXPECT_EQ(spring_trap(&hero, on), c.kind);
    EXPECT_NE(trap.flags & TRAP_FOUND, 0u) << c.kind;
    EXPECT_FALSE(running);
    EXPECT_EQ(static_cast<int>(mvwinch(view_window, on.y, on.x) & A_CHARTEXT), c.kind);
    if (c.text != nullptr) {
      EXPECT_TRUE(said(c.text)) << c.kind << ": " << last_message;
    }
    if (c.kind == '}') {
      EXPECT_EQ(hero.stuck_turns, 3);
    }
    if (c.kind == '$') {
      EXPECT_EQ(no_command, 4);
    }
    if (c.kind == '{') {
      // An arrow that misses must still come down, within three squares of the trap, while one
      // that hits is known by its message alone.
      EXPECT_TRUE(said("Oh no! An arrow shot you.") ||
                  (said("An arrow shoots past you.") && item_lies_near(')', on, 3)))
          << last_message;
    }
    if (c.kind == '`') {
      // A hit is seen in the lost hit points and a miss in the message, so the test does not
      // depend on which one the seed brings.
      EXPECT_TRUE(hero.stats.hp < 1000 || said("A small dart whizzes by your ear and vanishes."))
          << last_message;
    }
  }
}

TEST_F(Traps, TrapsThatTakeTheHeroDown) {
  struct Case {
    char kind;
    int32_t type;
    const char *text;
  };
  const Case cases[] = {{'>', kLevelRooms, "You fell into a trap!"},
                        {'\'', kLevelMaze, "You are surrounded by twisty passages!"}};
  for (const Case &c : cases) {
    SmallMap fresh;
    keep_hero_from_harm();
    SmallMap::add_trap(on, c.kind);
    hero.pos = on;
    seed_random(11);
    fresh_message_line();
    EXPECT_EQ(spring_trap(&hero, on), c.kind);
    // Both kinds lead one level down, from 1 to 2. They differ in the level that is built there:
    // rooms for one, a maze for the other.
    EXPECT_EQ(depth, 2);
    EXPECT_EQ(level_type, c.type);
    EXPECT_TRUE(said(c.text)) << last_message;
    EXPECT_LT(hero.stats.hp, 1000);
  }
}

TEST_F(Traps, BootsOfElvenkindPassEveryTrapButAPoolAndWingsPassThemAll) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *boots = static_cast<ItemRec *>(node->data);
  boots->class_char = ';';
  boots->kind_index = 3;
  worn_misc[0] = boots;
  TrapRec &bear = SmallMap::add_trap(on, '}');
  fresh_message_line();
  // Zero means that the trap was not sprung, and it also stays unfound, so passing over it gives
  // nothing away.
  EXPECT_EQ(spring_trap(&hero, on), 0);
  EXPECT_EQ(bear.flags & TRAP_FOUND, 0u);
  TrapRec &pool = SmallMap::add_trap(GridPos{5, 4}, '"');
  fresh_message_line();
  EXPECT_EQ(spring_trap(&hero, GridPos{5, 4}), '"');
  // The slot is emptied before the node is freed, since worn_misc points into that node. It also
  // leaves the wings as the only protection in the next check.
  worn_misc[0] = nullptr;
  free_item_node(node);
  set_flag(hero, CF_FLYING);
  fresh_message_line();
  EXPECT_EQ(spring_trap(&hero, on), 0);
  clear_flag(hero, CF_FLYING);
  EXPECT_NE(pool.flags & TRAP_FOUND, 0u);
}

TEST_F(Traps, APoolIsHarmlessUntilDippedInto) {
  SmallMap::add_trap(on, '"');
  hero.pos = on;
  // Many seeds are tried because a used pool acts by its draw, while an unused one must do nothing
  // whatever is drawn.
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    seed_random(seed);
    fresh_message_line();
    EXPECT_EQ(spring_trap(&hero, on), '"');
    EXPECT_FALSE(trap_moved_hero);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(hero.pos, on);
  }
}

TEST_F(Traps, AUsedPoolSendsTheHeroDownOrUp) {
  struct Case {
    int32_t low, high;  // the pool's draw
    int32_t depth_before;
    const char *text;
  };
  // With a draw from 45 to 69 the hero goes from level 1 to somewhere between 2 and 5. With one
  // from 30 to 44 he goes from level 6 to a higher one, nearer the surface.
  const Case cases[] = {{45, 70, 1, "You find yourself in strange surroundings."},
                        {30, 45, 6, "You here a faint groan from below."}};
  for (const Case &c : cases) {
    SmallMap fresh;
    keep_hero_from_harm();
    TrapRec &pool = SmallMap::add_trap(on, '"');
    // This flag is what arms the pool; without it the same draw would leave the hero where he is.
    pool.flags |= TRAP_USED;
    hero.pos = on;
    // Both depths start equal, so that after the way up the test can see that stocked_depth was
    // lowered along with depth.
    depth = stocked_depth = c.depth_before;
    seed_random(seed_drawing(c.low, c.high));
    fresh_message_line();
    EXPECT_EQ(spring_trap(&hero, on), '"');
    EXPECT_TRUE(trap_moved_hero);
    EXPECT_TRUE(said(c.text)) << last_message;
    if (c.depth_before == 1) {
      EXPECT_GE(depth, 2);
      EXPECT_LE(depth, 5);
    } else {
      EXPECT_LT(depth, c.depth_before);
      EXPECT_EQ(stocked_depth, depth);
    }
  }
}

TEST_F(Traps, EachTrapOnAMonster) {
  for (const char kind : {'>', '}', '$', '{', '~', '`', '"', '\''}) {
    SmallMap fresh;
    SmallMap::add_trap(on, kind);
    hero.pos = GridPos{2, 2};
    // With a single hit point the monster dies if the arrow strikes it, so that case has just two
    // outcomes: dead, or alive with an arrow on the square. The others get 100, so a dart can
    // wound them without killing.
    CreatureRec *monster = SmallMap::add_monster(on, 'K', kind == '{' ? 1 : 100);
    seed_random(21);
    fresh_message_line();
    EXPECT_EQ(spring_trap(monster, on), kind);
    const bool alive = SmallMap::listed(monster_list, monster);
    // A monster that dies here is moved to discard_list and not freed at once, so its record can
    // still be read below.
    const bool dead = SmallMap::listed(discard_list, monster);
    switch (kind) {
      case '>':
        // A monster that falls is not dead: it waits in followers, marked as gone from the level
        // and wiped from the monster window, until the next level is built.
        EXPECT_TRUE(SmallMap::listed(followers, monster));
        EXPECT_TRUE(has_flag(*monster, CF_LEFT_LEVEL));
        EXPECT_EQ(mvwinch(monster_window, on.y, on.x) & A_CHARTEXT, static_cast<chtype>(' '));
        EXPECT_TRUE(said_of("The %s fell into a trap!", monster)) << last_message;
        break;
      case '}':
        EXPECT_EQ(monster->stuck_turns, 3);
        EXPECT_TRUE(said_of("The %s is caught in a bear trap.", monster));
        break;
      case '$':
        EXPECT_EQ(monster->stuck_turns, 4);
        break;
      case '{':
        EXPECT_TRUE(dead || (alive && item_lies_near(')', on))) << last_message;
        break;
      case '~':
        EXPECT_TRUE(alive);
        EXPECT_NE(monster->pos, on);
        // The letter belongs to the monster window only; the map under the new square must still
        // show floor.
        EXPECT_EQ(mvwinch(monster_window, monster->pos.y, monster->pos.x) & A_CHARTEXT,
                  static_cast<chtype>('K'));
        EXPECT_EQ(mvinch(monster->pos.y, monster->pos.x) & A_CHARTEXT, static_cast<chtype>('.'));
        break;
      case '`':
        EXPECT_TRUE(monster->stats.hp < 100 ||
                    said_of("A small dart whizzes by the %s's ear and vanishes.", monster));
        break;
      case '"':
        // The pool may kill the monster or leave it on the level, and it must then be in exactly
        // one of the two lists.
        EXPECT_NE(alive, dead);
        break;
      case '\'':
        // The maze entrance gives the same message as the trap door, but here the monster is lost
        // and does not follow to the next level.
        EXPECT_TRUE(dead);
        EXPECT_TRUE(said_of("The %s fell into a trap!", monster));
        break;
    }
  }
}

// The hero's square shows floor on the map: a monster that teleports never
// lands there, and with no other floor it stays where it was.
TEST_F(Traps, ATeleportedMonsterNeverLandsOnTheHero) {
  // Fills the rows from 2 to 4 with passage, which leaves the hero's square, drawn as floor just
  // below, as the one tempting place to land.
  for (int y = 2; y <= 4; ++y) mvhline(y, 1, '#', 6);
  hero.pos = GridPos{2, 2};
  mvaddch(2, 2, '.');
  SmallMap::add_trap(on, '~');
  CreatureRec *monster = SmallMap::add_monster(on, 'K', 10);
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    seed_random(seed);
    fresh_message_line();
    spring_trap(monster, on);
    EXPECT_EQ(monster->pos, on) << seed;
  }
}

TEST_F(Traps, TheSleepingMistLeavesTheUndeadAndWingsCarryAMonsterOver) {
  SmallMap::add_trap(on, '$');
  hero.pos = GridPos{2, 2};
  CreatureRec *monster = SmallMap::add_monster(on, 'Z', 10);
  set_flag(*monster, CF_UNDEAD);
  fresh_message_line();
  // The trap is sprung and returns its kind although the mist has no effect. With wings, below,
  // the result is 0 because it is not sprung at all.
  EXPECT_EQ(spring_trap(monster, on), '$');
  EXPECT_EQ(monster->stuck_turns, 0);
  EXPECT_TRUE(said_of("The mist doesn't seem to affect the %s.", monster));
  set_flag(*monster, CF_FLYING);
  fresh_message_line();
  EXPECT_EQ(spring_trap(monster, on), 0);
}

TEST_F(Traps, AMonsterThatFellArrivesOnTheNextLevel) {
  SmallMap::add_trap(on, '>');
  CreatureRec *monster = SmallMap::add_monster(on, 'K', 100);
  // Goals on the old level: a door and an item that go with it.
  GridPos old_door{7, 3};
  GridPos old_item{5, 5};
  // Both goals are pointers to positions on the old level. If they were kept after the move, the
  // monster would follow places that no longer exist, so the new level must clear the exit and aim
  // the monster at the hero.
  monster->exit_target = &old_door;
  monster->destination = &old_item;
  fresh_message_line();
  spring_trap(monster, on);
  ASSERT_TRUE(SmallMap::listed(followers, monster));
  keep_hero_from_harm();
  seed_random(8);
  depth = 2;
  // Building the level empties followers into monster_list and gives each arrival a square and its
  // letter in the monster window.
  build_level(kLevelRooms);
  EXPECT_EQ(followers, nullptr);
  EXPECT_TRUE(SmallMap::listed(monster_list, monster));
  EXPECT_FALSE(has_flag(*monster, CF_LEFT_LEVEL));
  EXPECT_EQ(mvwinch(monster_window, monster->pos.y, monster->pos.x) & A_CHARTEXT,
            static_cast<chtype>('K'));
  EXPECT_EQ(monster->exit_target, nullptr);
  EXPECT_EQ(monster->destination, &hero.pos);
}

TEST_F(Traps, DippedArmourThatImprovesGetsALowerArmourClass) {
  // A lower value is better armour. From 6, a blue glow leaves uncursed armour at 4 or 5. On
  // cursed armour it lifts the curse and ends between 6 and 8. A red glow raises the value and
  // leaves the armour cursed, and a draw of 75 or more changes nothing.
  struct Case {
    bool cursed;
    int32_t low, high;
    int32_t min_value, max_value;
    bool cursed_after;
    const char *text;
  };
  // Leather armour of value 6 over its base of 8.
  const Case cases[] = {
      {false, 0, 50, 4, 5, false, "The leather armor glows blue for a moment"},
      {true, 0, 50, 6, 8, false, "The leather armor glows blue for a moment"},
      {true, 50, 75, 7, 8, true, "The leather armor glows red for a moment."},
      {false, 50, 75, 8, 10, true, "The leather armor glows red for a moment."},
      {false, 75, 100, 6, 6, false, "Nothing seems to happen."},
  };
  for (const Case &c : cases) {
    TrapRec pool{'"', '.', on, TRAP_FOUND};
    ItemRec armour{};
    armour.class_char = ']';
    armour.value = 6;
    armour.item_flags = c.cursed ? IF_CURSED : 0;
    // The seed is set right before the dip, because the chosen draw must be the first one that the
    // pool makes.
    seed_random(seed_drawing(c.low, c.high));
    msg_col = 0;
    dip_item_in_pool(&pool, &armour);
    // The pool is spent and the bonus becomes known even when nothing seems to happen.
    EXPECT_NE(pool.flags & TRAP_USED, 0u);
    EXPECT_NE(armour.item_flags & IF_BONUS_KNOWN, 0u);
    EXPECT_GE(armour.value, c.min_value) << c.low;
    EXPECT_LE(armour.value, c.max_value) << c.low;
    EXPECT_EQ((armour.item_flags & IF_CURSED) != 0, c.cursed_after) << c.low;
    EXPECT_TRUE(said(c.text)) << last_message;
  }
}

TEST_F(Traps, ADippedWeaponIsNamedByItsKind) {
  TrapRec pool{'"', '.', on, TRAP_FOUND};
  ItemRec sword{};
  sword.class_char = ')';
  sword.kind_index = 1;
  seed_random(seed_drawing(0, 50));
  msg_col = 0;
  dip_item_in_pool(&pool, &sword);
  // The blue glow adds one to each bonus, from 0 to 1.
  EXPECT_EQ(sword.hit_bonus, 1);
  EXPECT_EQ(sword.damage_bonus, 1);
  EXPECT_TRUE(said("The long sword glows blue for a moment.")) << last_message;
}

TEST_F(Traps, DippingNeedsAnUnusedPoolUnderTheHero) {
  hero.pos = on;
  msg_col = 0;
  dip_in_pool();
  EXPECT_TRUE(said("I see no shimmering pool here"));
  TrapRec &pool = SmallMap::add_trap(on, '"');
  // A used pool is refused with its own message, so one pool gives one dip.
  pool.flags |= TRAP_USED;
  msg_col = 0;
  dip_in_pool();
  EXPECT_TRUE(said("This shimmering pool appears to have used once already"));
}

TEST_F(Traps, AThiefSetsTheTrapHeChooses) {
  hero.class_index = 3;
  hero.stats.dex = 60;
  hero.pos = GridPos{2, 2};
  traps_planted = 0;
  msg_col = 0;
  // The x is no valid choice and is passed over; the 2 then picks the bear trap.
  GameScreen::keys("x2");
  plant_trap(&hero, 2, 2);
  ASSERT_EQ(trap_count, 1);
  EXPECT_EQ(traps[0].kind, '}');
  // The record keeps the floor that the square showed before, while the map itself now holds the
  // trap's character.
  EXPECT_EQ(traps[0].shown, '.');
  // The flags must equal this one exactly, so a planted trap does not start out as found.
  EXPECT_EQ(traps[0].flags, TRAP_PLANTED);
  EXPECT_EQ(mvinch(2, 2) & A_CHARTEXT, static_cast<chtype>('}'));
  EXPECT_EQ(traps_planted, 1);

  msg_col = 0;
  GameScreen::keys("\x1b");
  // Set to true so that the check can show that escape gives the turn back. Nothing is planted and
  // the attempt is not counted.
  took_time = true;
  plant_trap(&hero, 2, 3);
  EXPECT_EQ(trap_count, 1);
  EXPECT_EQ(traps_planted, 1);
  EXPECT_FALSE(took_time);

  depth = bottom_level;
  msg_col = 0;
  GameScreen::keys("1");
  plant_trap(&hero, 2, 4);
  EXPECT_TRUE(said("There is no level below this one."));
  EXPECT_EQ(trap_count, 1);
  // The refused trap door still counts as an attempt: traps_planted goes to 2 while trap_count
  // stays at 1.
  EXPECT_EQ(traps_planted, 2);

  // With the count at 7 the attempt fails before a kind is asked for, so no key is supplied.
  traps_planted = 7;
  msg_col = 0;
  plant_trap(&hero, 2, 5);
  EXPECT_TRUE(said("The trap failed!"));
  msg_col = 0;
  plant_trap(&hero, 1, 1);  // a wall
  EXPECT_TRUE(said("The trap failed!"));
  EXPECT_EQ(trap_count, 1);
}

TEST_F(Traps, FoundTrapsAreToldTerselyOrInFull) {
  EXPECT_EQ(std::string(name_trap_kind('`')), "You found a poison dart trap.");
  EXPECT_EQ(std::string(name_trap_kind('\'')), "You found a maze entrance");
  opt_terse = true;
  EXPECT_EQ(std::string(name_trap_kind('`')), "A dart trap.");
  EXPECT_EQ(std::string(name_trap_kind('}')), "A beartrap.");
  // The option is a global, so it is put back before the last check.
  opt_terse = false;
  // A character that is no trap gives null, which a caller must test for before printing the text.
  EXPECT_EQ(name_trap_kind('.'), nullptr);
}

}  // namespace
