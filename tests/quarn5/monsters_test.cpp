/*
 * Checks how monsters are chosen, created and woken, in a map whose one real room holds the hero.
 * monster() and chaser() come from the fixture and put each new record at the head of monster_list
 * and into its map cell; wake() then finds it through that cell. GridPos takes the column first
 * while wake() takes the line first, so GridPos{12, 6} is woken by wake(6, 12). Most checks repeat
 * a random choice many times, and the medusa tests pick a seed for the roll they need.
 */
#include <daemons.h>
#include <item_kinds.h>
#include <monster_kinds.h>
#include <squares.h>
#include <timers.h>
// Monster kinds and creation: kinds by depth, new monster records,
// wanderers, noticing the hero, gazes, greed and loot.
#include <set>

#include "monster_fixture.h"

namespace {

using q5test::MonsterGame;

class Monsters : public MonsterGame {};

// The allowed letters are an upper bound: a letter outside them fails, while one that never turns
// up passes. Depth 1 is stricter, because five different letters must be seen out of five allowed.
TEST_F(Monsters, KindsByDepth) {
  struct Case {
    int depth;
    int wandering;
    std::string allowed;
  };
  const Case cases[] = {
      {1, 0, "KEBSH"},                                   // index -5..4: negatives become 0..4
      {1, 1, "KEBSH"},   {10, 1, "KEBSHROZCQAYTWPUMV"},  // never I L N F X D
      {40, 0, "UMVGJD"},                                 // past 25: 21..25
      {40, 1, "UMVGJ"},                                  // the dragon's 0 entry is drawn again
  };
  for (const Case &c : cases) {
    depth = c.depth;
    std::set<char> seen;
    for (uint32_t s = 1; s <= 3000; s++) {
      seen.insert(static_cast<char>(choose_monster_kind(c.wandering)));
    }
    std::string got(seen.begin(), seen.end());
    for (char letter : got) {
      EXPECT_NE(c.allowed.find(letter), std::string::npos) << letter << " at depth " << c.depth;
    }
    if (c.depth == 1) {
      EXPECT_EQ(got.size(), 5u);
    }
  }
}

// Extra levels are the depth beyond 26: none at 26, 4 at 30 and 7 at 33. Each one adds a level,
// lowers the armour class by one and adds 10 experience.
TEST_F(Monsters, NewMonsterRecord) {
  struct Case {
    int depth;
    int letter;
    int extra;
  };
  const Case cases[] = {{1, 'B', 0}, {26, 'H', 0}, {30, 'B', 4}, {33, 'T', 7}};
  for (const Case &c : cases) {
    depth = c.depth;
    seed = 11;
    GridPos at{15, 8};
    EntityRec *m = monster(c.letter, at);
    const MonsterKind &kind = monster_kind_of(c.letter);
    const StatBlock &s = m->c.stats;
    EXPECT_EQ(monster_list, m);
    EXPECT_EQ(cell_at(at).monster, m);
    EXPECT_EQ(m->c.room, &room_table[0]);
    EXPECT_EQ(m->c.glyph_under, '.');
    EXPECT_EQ(m->c.turn, 1);
    EXPECT_EQ(s.level, kind.stats.level + c.extra);
    EXPECT_EQ(s.ac, kind.stats.ac - c.extra);
    EXPECT_EQ(s.hp, s.max_hp);
    EXPECT_GE(s.max_hp, s.level);
    EXPECT_LE(s.max_hp, 8 * s.level);
    EXPECT_STREQ(s.damage, kind.stats.damage);
    // The experience bonus depends on the level after the extra ones are added. For example, level
    // 8 with 30 hit points gives 30 / 6 = 5, times 4, so 20; above level 9 the factor is 20.
    int bonus = s.level == 1 ? s.max_hp / 8 : s.max_hp / 6;
    if (s.level > 9)
      bonus *= 20;
    else if (s.level > 6)
      bonus *= 4;
    EXPECT_EQ(s.exp, kind.stats.exp + 10 * c.extra + bonus) << c.depth;
    EXPECT_EQ(has_flag(m->c.flags, CF_HASTED), c.depth >= 30);
    EXPECT_FALSE(has_flag(m->c.flags, CF_RUNNING));
  }
}

TEST_F(Monsters, XerocShowsAsAnItem) {
  const std::string items = "!?=/)]:*,%";
  for (uint32_t s = 1; s <= 50; s++) {
    EntityRec *m =
        monster('X', GridPos{11 + static_cast<int>(s % 15), 6 + static_cast<int>(s % 8)});
    EXPECT_NE(items.find(static_cast<char>(m->c.disguise)), std::string::npos) << m->c.disguise;
    // Takes the monster off the map but leaves its record in monster_list.
    cell_at(m->c.pos).monster = nullptr;
  }
}

// The ring has to be worn before monster() is called, because the record is already running when
// it comes back; nothing here calls wake().
TEST_F(Monsters, AggravationWakesNewMonsters) {
  EntityRec ring = {};
  ring.o.item_class = '=';
  ring.o.kind = kRingAggravateMonster;
  cur_ring[1] = &ring;
  EntityRec *m = monster('E', GridPos{12, 6});
  EXPECT_TRUE(has_flag(m->c.flags, CF_RUNNING));
  EXPECT_EQ(m->c.goal, &hero.c.pos);
  // The ring lives on this test's stack, so the global pointer must be cleared before the test
  // returns.
  cur_ring[1] = nullptr;
}

// A wanderer needs floor outside the hero's room, so a second room is laid out for it. New records
// go to the head of monster_list, which makes the head the latest wanderer in each round.
TEST_F(Monsters, WandererComesOutsideTheHerosRoom) {
  room_table[1] = RoomRec{{40, 5}, {10, 6}, {0, 0}, 0, 0, 0, {}};
  for (int x = 41; x < 50; x++)
    for (int y = 6; y < 11; y++) level_map[x][y].glyph = '.';
  for (uint32_t s = 1; s <= 20; s++) {
    wanderer();
    ASSERT_NE(monster_list, nullptr);
    EntityRec *m = monster_list;
    EXPECT_EQ(m->c.room, &room_table[1]);
    EXPECT_TRUE(has_flag(m->c.flags, CF_RUNNING));
    EXPECT_EQ(m->c.goal, &hero.c.pos);
    EXPECT_EQ(std::string("IDLNFX").find(static_cast<char>(m->c.type)), std::string::npos);
  }
}

TEST_F(Monsters, WandererGivesUpWithoutASquare) {
  // The hero's room is the only one: every square is refused.
  for (uint32_t s = 1; s <= 5; s++) {
    wanderer();
  }
  EXPECT_EQ(monster_list, nullptr);
}

// Each round puts a new monster on the same square and wakes it once. Two chances in three over
// 300 rounds give about 200 notices, and the bounds of 150 and 250 leave wide room for luck.
// Stealth and levitation must give none at all.
TEST_F(Monsters, NoticingTheHero) {
  struct Case {
    const char *what;
    int ring;  // ring kind worn, -1 for none
    uint32_t hero_flags;
    bool may_notice;
  };
  const Case cases[] = {
      {"plain", -1, 0, true},
      {"stealth", 12, 0, false},
      {"levitating", -1, CF_LEVITATING, false},
  };
  for (const Case &c : cases) {
    EntityRec ring = {};
    ring.o.item_class = '=';
    ring.o.kind = c.ring;
    cur_ring[0] = c.ring >= 0 ? &ring : nullptr;
    hero.c.flags = c.hero_flags;
    int noticed = 0;
    for (uint32_t s = 1; s <= 300; s++) {
      EntityRec *m = monster('H', GridPos{12, 6});
      EXPECT_EQ(wake(6, 12), m);
      if (has_flag(m->c.flags, CF_RUNNING)) {
        noticed++;
        EXPECT_EQ(m->c.goal, &hero.c.pos);
      }
      clear_flag(m->c.flags, CF_RUNNING);
    }
    if (c.may_notice) {
      EXPECT_GT(noticed, 150) << c.what;  // two in three
      EXPECT_LT(noticed, 250) << c.what;
    } else {
      EXPECT_EQ(noticed, 0) << c.what;
    }
    cur_ring[0] = nullptr;
  }
  // An empty square gives a null pointer.
  EXPECT_EQ(wake(7, 12), nullptr);
}

// The stealth ring rules out ordinary noticing, so the running flag can only come from the gold.
// The goal is the address of the room's own gold_spot, not of a copy.
TEST_F(Monsters, GreedyMonsterHeadsForTheGoldEvenUnnoticed) {
  EntityRec ring = {};
  ring.o.item_class = '=';
  ring.o.kind = 12;  // stealth
  cur_ring[0] = &ring;
  room_table[0].gold_value = 30;
  room_table[0].gold_spot = GridPos{25, 12};
  EntityRec *orc = monster('O', GridPos{12, 6});
  wake(6, 12);
  EXPECT_TRUE(has_flag(orc->c.flags, CF_RUNNING));
  EXPECT_EQ(orc->c.goal, &room_table[0].gold_spot);
  cur_ring[0] = nullptr;
}

TEST_F(Monsters, MedusaGazesOnce) {
  // A seed whose saving roll fails: 1 + rnd(20) stays below 17 at level 1.
  EntityRec *medusa = chaser('M', GridPos{14, 8});
  // seed_giving() has already used up the draw it tested, so storing its result rewinds the
  // generator. The saving roll must be the first draw in wake(): 1 + 3 = 4 fails against 17.
  seed = seed_giving(20, 3);
  wake(8, 14);
  EXPECT_TRUE(has_flag(hero.c.flags, CF_CONFUSED));
  EXPECT_TRUE(has_flag(medusa->c.flags, CF_GAZED));
  EXPECT_EQ(take_message(), "The medusa's gaze has confused you");
  bool fuse = false;
  for (const TimerSlot &slot : timer_table)
    fuse = fuse || (slot.routine == end_confusion && slot.phase == PHASE_AFTER && slot.turns >= 19);
  EXPECT_TRUE(fuse);

  // Confusion is lifted by hand but CF_GAZED stays on the medusa, so fifty more wakes must not
  // confuse the hero again.
  clear_flag(hero.c.flags, CF_CONFUSED);
  for (uint32_t s = 1; s <= 50; s++) {
    wake(8, 14);
  }
  EXPECT_FALSE(has_flag(hero.c.flags, CF_CONFUSED));
}

// A resisted gaze counts as used. Against a blind or hallucinating hero no gaze is tried, so
// CF_GAZED stays clear and the medusa keeps it for later.
TEST_F(Monsters, MedusaGazeSpentOnASaveAndNeverOnTheBlind) {
  EntityRec *medusa = chaser('M', GridPos{14, 8});
  seed = seed_giving(20, 19);  // 1 + 19 resists
  wake(8, 14);
  EXPECT_FALSE(has_flag(hero.c.flags, CF_CONFUSED));
  EXPECT_TRUE(has_flag(medusa->c.flags, CF_GAZED));

  EntityRec *second = chaser('M', GridPos{16, 8});
  for (uint32_t flag : {CF_BLIND, CF_HALLUCINATING}) {
    hero.c.flags = flag;
    for (uint32_t s = 1; s <= 30; s++) {
      wake(8, 16);
    }
    EXPECT_FALSE(has_flag(second->c.flags, CF_GAZED));
  }
}

// Above the deepest level reached even a dragon gets nothing. The bat is tried twenty times
// because a single empty result could be chance.
TEST_F(Monsters, LootOnlyFromTheDeepestLevel) {
  depth = 3;
  max_depth = 5;
  EntityRec *dragon = monster('D', GridPos{12, 6});
  give_monster_loot(dragon);
  EXPECT_EQ(dragon->c.pack, nullptr);
  depth = 5;
  give_monster_loot(dragon);
  ASSERT_NE(dragon->c.pack, nullptr);  // a dragon always carries
  EntityRec *bat = monster('B', GridPos{13, 6});
  for (int i = 0; i < 20; i++) give_monster_loot(bat);
  EXPECT_EQ(bat->c.pack, nullptr);
}

// One monster is held, to check that rousing also frees it; otherwise it would be awake but stuck.
TEST_F(Monsters, RouseAllWakesEveryone) {
  EntityRec *a = monster('H', GridPos{12, 6});
  EntityRec *b = monster('I', GridPos{20, 12});
  set_flag(b->c.flags, CF_HELD);
  rouse_all_monsters();
  for (EntityRec *m : {a, b}) {
    EXPECT_TRUE(has_flag(m->c.flags, CF_RUNNING));
    EXPECT_FALSE(has_flag(m->c.flags, CF_HELD));
    EXPECT_EQ(m->c.goal, &hero.c.pos);
  }
}

}  // namespace
