// Throwing, wielding, armour, eating and the direction prompt.
#include <armour.h>
#include <eating.h>
#include <item_stats.h>
#include <messages.h>
#include <pack.h>
#include <squares.h>
#include <timers.h>
#include <turn_state.h>
#include <weapons.h>

#include <functional>

#include "magic_fixture.h"

namespace {

using q5test::MagicGame;

// Turns that pass inside a command. These tests call the commands directly and not through
// run_command_turn, so this moves only when a command runs the AFTER timers itself.
int idle_turns;
void count_idle_turn(int) { idle_turns++; }

// Tests of commands called directly, with the keys they will read queued beforehand. The hero
// stands at (20, 10) in a room whose right wall is at column 30, and the positions in the tests
// are counted from there.
class Weapons : public MagicGame {
 protected:
  void SetUp() override {
    MagicGame::SetUp();
    idle_turns = 0;
  }
  static EntityRec *weapon(int kind, int count = 1) {
    EntityRec *w = item(')', kind, count);
    set_weapon_stats(w, kind);
    // Count and group are written after set_weapon_stats, so the test's numbers stand whatever
    // that call puts there. A stack gets a group number of its own, a single weapon 0.
    w->o.count = count;
    w->o.group = count > 1 ? next_group++ : 0;
    add_item_to_pack(w, 1);
    return w;
  }
  // Queues the item's pack letter, then any further keys, before the command runs. The helper
  // takes the column step first, but throw_command takes the row step first.
  static void throw_item(const EntityRec *what, int dx, int dy, const std::string &more = "") {
    keys(std::string(1, static_cast<char>(what->o.pack_letter)) + more);
    throw_command(dy, dx);
  }
  // Walls on every square around the hero's right-hand neighbour, so that a
  // throw to the right stops there with no free floor about it.
  static void wall_in_the_right() {
    // The neighbour's own square (21, 10) becomes wall as well; only the hero's square is spared.
    for (int y = 9; y <= 11; y++)
      for (int x = 20; x <= 22; x++)
        if (x != 20 || y != 10) level_map[x][y].glyph = '|';
  }
};

TEST_F(Weapons, AThrownPotionLandsNearWhereItStopped) {
  EntityRec *potions = give('!', 3, 2);
  throw_item(potions, 1, 0);
  // One potion is split off: the stack in the pack drops from 2 to 1, and the floor gets a record
  // of its own.
  EXPECT_EQ(potions->o.count, 1);
  ASSERT_NE(level_objects, nullptr);
  EntityRec *landed = level_objects;
  EXPECT_EQ(landed->o.item_class, '!');
  EXPECT_EQ(landed->o.count, 1);
  EXPECT_EQ(landed->o.pos.x, 29);  // beside the wall at column 30
  // The row is left open because the landing square is chosen from the free ones about the end of
  // the flight, (29, 9) to (29, 11).
  EXPECT_GE(landed->o.pos.y, 9);
  EXPECT_LE(landed->o.pos.y, 11);
  EXPECT_EQ(cell_at(landed->o.pos).glyph, '!');
  EXPECT_EQ(screen_at(landed->o.pos), '!');
}

TEST_F(Weapons, NoFreeFloorMakesTheThrownItemVanish) {
  wall_in_the_right();
  EntityRec *darts = weapon(6, 10);
  throw_item(darts, 1, 0);
  EXPECT_EQ(row(0), "The dart vanishes as it hits the ground");
  // The dart is gone from the stack although nothing landed.
  EXPECT_EQ(darts->o.count, 9);
  EXPECT_EQ(level_objects, nullptr);

  clear_message();
  EntityRec *potion = give('!', 3);
  throw_item(potion, 1, 0);
  EXPECT_EQ(row(0), "The potion vanishes as it hits the ground");
}

TEST_F(Weapons, DartsAtAMonster) {
  bool hit = false, missed = false;
  // Whether a dart hits depends on the seed, so seeds are tried until both a hit and a miss have
  // been seen, 60 at most.
  for (uint32_t s = 1; s <= 60 && !(hit && missed); s++) {
    EntityRec *emu = monster('E', GridPos{24, 10});
    // Enough hit points that a dart does not kill the emu, which is looked at again after the
    // throw.
    emu->c.stats.hp = 1000;
    EntityRec *darts = weapon(6, 10);
    clear_message();
    seed = s * 2654435761u;  // seeds spread over the generator's range
    throw_item(darts, 1, 0);
    std::string top = row(0);
    EntityRec *landed = level_objects;
    if (top == "The dart hits the emu") {
      hit = true;
      EXPECT_EQ(landed, nullptr);  // used up
      EXPECT_LT(emu->c.stats.hp, 1000);
    } else {
      EXPECT_EQ(top, "The dart misses the emu") << s;
      missed = true;
      ASSERT_NE(landed, nullptr);
      EXPECT_LE(abs(landed->o.pos.x - 24), 1);
      EXPECT_LE(abs(landed->o.pos.y - 10), 1);
    }
    EXPECT_EQ(darts->o.count, 9);
    // Hit or missed, the emu is set moving by the throw.
    EXPECT_TRUE(has_flag(emu->c.flags, CF_RUNNING));
    // Each round starts from the same state: floor, pack, slots and monster are cleared, and the
    // emu leaves its cell and the list before it is freed.
    q5test::free_item_list(level_objects);
    level_objects = nullptr;
    q5test::free_item_list(hero.c.pack);
    hero.c.pack = nullptr;
    for (int &used : pack_used) used = 0;
    pack_count = 0;
    cell_at(emu->c.pos).monster = nullptr;
    unlink_node(&monster_list, emu);
    free(emu);
    level_map[24][10].glyph = '.';
    // A missed dart leaves its glyph on one of these nine squares. They go back to plain floor so
    // that the next dart has the same places to land.
    for (int y = 9; y <= 11; y++)
      for (int x = 23; x <= 25; x++) level_map[x][y].glyph = '.';
  }
  EXPECT_TRUE(hit);
  EXPECT_TRUE(missed);
}

TEST_F(Weapons, ThrowingTheWieldedWeaponLetsGoOfIt) {
  EntityRec *spear = weapon(8);
  cur_weapon = spear;
  throw_item(spear, 0, 1);
  EXPECT_EQ(cur_weapon, nullptr);
  EXPECT_EQ(hero.c.pack, nullptr);
  ASSERT_NE(level_objects, nullptr);
  // A single item is not split: the record itself moves from the pack to the floor, so the pointer
  // is the same.
  EXPECT_EQ(level_objects, spear);

  clear_message();
  EntityRec *mace = weapon(0);
  set_flag(mace->o.flags, OF_CURSED);
  cur_weapon = mace;
  throw_item(mace, 0, 1);
  // The curse refuses the throw before anything changes hands.
  EXPECT_EQ(cur_weapon, mace);
  EXPECT_EQ(row(0), "You can't.  It appears to be cursed");
}

TEST_F(Weapons, FlightStopsAtTheEdgeOfTheMap) {
  // The passage opens row 10 from the room to column 0, so the edge of the map is what ends the
  // flight. The dart then drops there or one column beside it.
  for (int x = 0; x <= 10; x++)
    level_map[x][10] = MapCellRec{'#', CELL_REAL | CELL_PASSAGE, nullptr};
  EntityRec *dart = weapon(6);
  throw_item(dart, -1, 0);
  ASSERT_NE(level_objects, nullptr);
  EXPECT_GE(level_objects->o.pos.x, 0);
  EXPECT_LE(level_objects->o.pos.x, 1);
}

TEST_F(Weapons, ACursedWeaponCannotBeSwapped) {
  EntityRec *mace = weapon(0);
  EntityRec *sword = weapon(1);
  set_flag(mace->o.flags, OF_CURSED);
  cur_weapon = mace;
  keys(std::string(1, static_cast<char>(sword->o.pack_letter)));
  wield_command();
  EXPECT_EQ(cur_weapon, mace);
  EXPECT_EQ(row(0), "You can't.  It appears to be cursed");
  EXPECT_FALSE(keys_used_up());  // nothing was asked
  // The unread letter would otherwise stay in the input.
  flushinp();
}

TEST_F(Weapons, WieldingRefusalsTakeNoTime) {
  EntityRec *mail = give(']', 1);
  EntityRec *ring = give('=', 0);
  cur_ring[0] = ring;
  EntityRec *sword = weapon(1);
  struct Case {
    EntityRec *what;
    const char *message;
  };
  const Case cases[] = {
      {mail, "You can't wield armor"},
      {ring, "That's already in use"},
  };
  for (const Case &c : cases) {
    // A command that takes no time sets after to 0, so it is put back to 1 before each call. The
    // successful wield below leaves it at 1.
    after = 1;
    clear_message();
    keys(std::string(1, static_cast<char>(c.what->o.pack_letter)));
    wield_command();
    EXPECT_EQ(row(0), c.message);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(cur_weapon, nullptr);
  }
  after = 1;
  clear_message();
  keys(std::string(1, static_cast<char>(sword->o.pack_letter)));
  wield_command();
  EXPECT_EQ(cur_weapon, sword);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(row(0), std::string("You are now wielding a long sword (weapon in hand) (") +
                        static_cast<char>(sword->o.pack_letter) + ")");
}

TEST_F(Weapons, WearingAndTakingOffCostATurnEach) {
  register_daemon(count_idle_turn, 0, PHASE_AFTER);
  EntityRec *mail = give(']', 1);
  mail->o.armour = 5;
  keys("a");
  wear_command();
  EXPECT_EQ(cur_armor, mail);
  // wear_command lets this turn pass itself; nothing else here runs the timers.
  EXPECT_EQ(idle_turns, 1);
  EXPECT_TRUE(has_flag(mail->o.flags, OF_KNOWN));
  EXPECT_EQ(row(0), "You are now wearing +2 ring mail [protection 5] (being worn)");

  clear_message();
  give(']', 3);
  keys("b");
  wear_command();
  EXPECT_EQ(row(0), "You are already wearing some.  You'll have to take it off first");
  EXPECT_EQ(after, 0);
  // The refusal costs nothing, so the number stays at 1 until the armour is taken off.
  EXPECT_EQ(idle_turns, 1);

  clear_message();
  after = 1;
  remove_worn_command();
  EXPECT_EQ(cur_armor, nullptr);
  EXPECT_EQ(idle_turns, 2);
  EXPECT_EQ(row(0), "You used to be wearing a) +2 ring mail [protection 5]");

  clear_message();
  remove_worn_command();
  EXPECT_EQ(row(0), "You aren't wearing any armor");
  EXPECT_EQ(after, 0);

  clear_message();
  after = 1;
  give(':', 0);
  // The two suits of armour still hold "a" and "b".
  keys("c");
  wear_command();
  EXPECT_EQ(row(0), "You can't wear that");
}

TEST_F(Weapons, Eating) {
  struct Case {
    const char *what;
    int kind, food_before;
    uint32_t flags;
    int low, high;  // food_left afterwards
    std::function<bool(const std::string &)> message;
  };
  auto one_of = [](const char *a, const char *b) {
    // Either text will do, since the taste is random. The pointers are kept, not the text, which
    // is fine for string literals.
    return [a, b](const std::string &m) { return m == a || m == b; };
  };
  // A meal adds 1100 to 1499 and the total is cut at 2000. From 1500 even the smallest meal would
  // give 2600, so the result is exactly 2000. Below zero counts as 0, so -100 ends at 1100 to
  // 1499, and 100 ends at 1200 to 1599.
  const Case cases[] = {
      {"a ration when half fed", 0, 1500, 0, 2000, 2000,
       one_of("Yum, that tasted good", "Yuk, this food tastes awful")},
      {"a ration when starving", 0, -100, 0, 1100, 1499,
       one_of("Yum, that tasted good", "Yuk, this food tastes awful")},
      {"a ration while hallucinating", 0, 0, CF_HALLUCINATING, 1100, 1499,
       one_of("Oh, wow, that tasted good", "Bummer, this food tastes awful")},
      {"the fruit", 1, 100, 0, 1200, 1599, one_of("My, that was a yummy slime-mold", "")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    food_left = c.food_before;
    hunger_state = 2;
    // The whole set of flags is replaced, so hallucination does not last into the next case.
    hero.c.flags = c.flags;
    clear_message();
    EntityRec *food = give(':', c.kind, 2);
    // The spaces answer any prompt after a message; those not needed are flushed at the end of the
    // case.
    keys(std::string(1, static_cast<char>(food->o.pack_letter)) + "  ");
    eat_command();
    EXPECT_GE(food_left, c.low);
    EXPECT_LE(food_left, c.high);
    EXPECT_EQ(hunger_state, 0);
    std::string top = row(0);
    EXPECT_TRUE(c.message(top)) << top;
    EXPECT_EQ(food->o.count, 1);
    flushinp();
  }
  clear_message();
  give('!', 0);
  // Food left from the cases still holds the letters before "c".
  keys("c");
  eat_command();
  EXPECT_EQ(row(0), "Ugh, you would get ill if you ate that");
}

TEST_F(Weapons, EatingTheLastRationEmptiesItsSlot) {
  give(':', 0);
  keys("a");
  eat_command();
  EXPECT_EQ(hero.c.pack, nullptr);
  EXPECT_EQ(pack_count, 0);
}

TEST_F(Weapons, DirectionKeys) {
  struct Case {
    int key, dx, dy;
  };
  const Case cases[] = {{'h', -1, 0},  {'J', 0, 1},  {'k', 0, -1}, {'L', 1, 0},
                        {'y', -1, -1}, {'u', 1, -1}, {'B', -1, 1}, {'n', 1, 1}};
  for (const Case &c : cases) {
    keys(std::string("x") + static_cast<char>(c.key));  // "x" is no direction: asked again
    ASSERT_EQ(ask_direction(), 1);
    EXPECT_EQ(delta.x, c.dx);
    EXPECT_EQ(delta.y, c.dy);
    // Capitals work like small letters and are stored as small ones: 'J' gives (0, 1) and 'j'.
    EXPECT_EQ(dir_char, tolower(c.key));
    EXPECT_EQ(last_dir, tolower(c.key));
    EXPECT_EQ(row(0), "");
  }
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Weapons, EscapeGivesTheLastCommandBack) {
  prev_last_command = 'q';
  prev_last_dir = 'h';
  last_command = 't';
  keys("\x1b");
  EXPECT_EQ(ask_direction(), 0);
  // The abandoned command is forgotten, so a later repeat finds 'q' towards 'h' and not 't'.
  EXPECT_EQ(last_command, 'q');
  EXPECT_EQ(last_dir, 'h');
}

TEST_F(Weapons, RepeatUsesTheRememberedDirection) {
  // With again set, the direction comes from last_dir and no key is read: 'u' gives (1, -1).
  again = 1;
  last_dir = 'u';
  EXPECT_EQ(ask_direction(), 1);
  EXPECT_EQ(delta.x, 1);
  EXPECT_EQ(delta.y, -1);
  EXPECT_EQ(dir_char, 'u');
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Weapons, AConfusedHeroSometimesGoesAstray) {
  set_flag(hero.c.flags, CF_CONFUSED);
  int astray = 0;
  for (int i = 0; i < 400; i++) {
    keys("l");
    ASSERT_EQ(ask_direction(), 1);
    // Even a random direction must move him.
    EXPECT_FALSE(delta.x == 0 && delta.y == 0);
    if (delta.x != 1 || delta.y != 0) astray++;
  }
  // One in five is random, and eight of nine random ones differ from "l".
  EXPECT_GT(astray, 40);
  // Of 400 tries about 80 are random and some 70 of those go astray, so both limits leave a wide
  // margin for chance.
  EXPECT_LT(astray, 110);
}

}  // namespace
