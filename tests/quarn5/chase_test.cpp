#include <chase.h>
#include <item_kinds.h>
#include <messages.h>
#include <squares.h>
#include <surroundings.h>
#include <turn_state.h>
// Monster chasing: the monster daemon, chase steps through doors and
// passages, speeds, ties, squares a monster refuses, dragon flame, item
// pick-ups, visibility and goals.
#include "monster_fixture.h"

namespace {

using q5test::MonsterGame;

class Chase : public MonsterGame {
 protected:
  // A second room east of the first, joined to it by passage 0 from the
  // door (30, 10) to the door (40, 10).
  static void add_east_room() {
    for (int x = 40; x <= 50; x++)
      for (int y = 5; y <= 15; y++)
        level_map[x][y].glyph = y == 5 || y == 15 ? '-' : x == 40 || x == 50 ? '|' : '.';
    room_table[1] = RoomRec{{40, 5}, {10, 10}, {0, 0}, 0, 0, 0, {}};
    level_map[30][10].glyph = '+';
    level_map[40][10].glyph = '+';
    for (int x = 31; x < 40; x++) {
      level_map[x][10].glyph = '#';
      level_map[x][10].flags = CELL_REAL | CELL_PASSAGE;  // passage number 0
    }
    room_table[0].exit_count = 1;
    room_table[0].exits[0] = GridPos{30, 10};
    room_table[1].exit_count = 1;
    room_table[1].exits[0] = GridPos{40, 10};
    passage_table[0].exit_count = 2;
    passage_table[0].exits[0] = GridPos{30, 10};
    passage_table[0].exits[1] = GridPos{40, 10};
    draw_map();
  }
  static void monster_turn() {
    message_pos = 0;
    run_monster_turns(0);
  }
};

TEST_F(Chase, MonsterComesThroughTheDoorsToTheHero) {
  add_east_room();
  hero.c.pos = GridPos{20, 10};
  EntityRec *zombie = chaser('Z', GridPos{45, 12});
  zombie->c.stats.level = -30;  // it cannot hit, so the hero stays whole
  bool east_door = false, west_door = false, passage = false;
  for (int turn = 0; turn < 40 && distance_squared(zombie->c.pos, hero.c.pos) > 2; turn++) {
    monster_turn();
    east_door = east_door || same_pos(zombie->c.pos, GridPos{40, 10});
    west_door = west_door || same_pos(zombie->c.pos, GridPos{30, 10});
    passage = passage || zombie->c.room == &passage_table[0];
    EXPECT_EQ(cell_at(zombie->c.pos).monster, zombie);
  }
  EXPECT_TRUE(east_door);
  EXPECT_TRUE(passage);
  EXPECT_TRUE(west_door);
  EXPECT_LE(distance_squared(zombie->c.pos, hero.c.pos), 2);
  EXPECT_EQ(zombie->c.room, &room_table[0]);
  // Next to the hero, its turn is an attack.
  monster_turn();
  std::string line = take_message();
  EXPECT_EQ(line.rfind("The zombie ", 0), 0u) << line;
  EXPECT_EQ(line.substr(line.size() - 4), " you") << line;
}

TEST_F(Chase, SpeedsPerTurn) {
  struct Case {
    int letter;
    uint32_t flags;
    int first, second;  // squares gained in two turns
  };
  const Case cases[] = {
      {'Z', 0, 1, 1},         {'Z', CF_SLOWED, 1, 0},
      {'Z', CF_HASTED, 2, 2}, {'Z', CF_SLOWED | CF_HASTED, 2, 1},
      {'K', 0, 2, 2},          // a kestrel flies
      {'K', CF_HASTED, 4, 4},  // and flies hasted
  };
  hero.c.pos = GridPos{29, 10};
  for (const Case &c : cases) {
    EntityRec *m = chaser(c.letter, GridPos{11, 10});
    m->c.flags |= c.flags;
    m->c.stats.level = -30;
    monster_turn();
    EXPECT_EQ(m->c.pos.x, 11 + c.first) << static_cast<char>(c.letter) << " " << c.flags;
    monster_turn();
    EXPECT_EQ(m->c.pos.x, 11 + c.first + c.second) << static_cast<char>(c.letter) << " " << c.flags;
    clear_flag(m->c.flags, CF_RUNNING);
    cell_at(m->c.pos).monster = nullptr;
  }
}

TEST_F(Chase, EqualSquaresShareTheChoice) {
  hero.c.pos = GridPos{20, 10};
  EntityRec *blocker = monster('H', GridPos{20, 9});
  EntityRec *m = chaser('Z', GridPos{20, 8});
  int left = 0, right = 0;
  for (uint32_t s = 1; s <= 2000; s++) {
    EXPECT_EQ(choose_chase_square(m, hero.c.pos), 1);
    if (same_pos(chase_square, GridPos{19, 9})) left++;
    if (same_pos(chase_square, GridPos{21, 9})) right++;
  }
  EXPECT_EQ(left + right, 2000);
  EXPECT_GT(left, 850);
  EXPECT_GT(right, 850);
  (void)blocker;
}

TEST_F(Chase, SquaresAMonsterRefuses) {
  struct Case {
    const char *what;
    int item_class, kind;  // an item lying on the square in the way, or 0
    int xeroc;             // a xeroc stands there instead
    bool refused;
  };
  const Case cases[] = {
      {"scare monster", '?', kScrollScareMonster, 0, true},
      {"other scroll", '?', 0, 0, false},
      {"potion", '!', 0, 0, false},
      {"xeroc", 0, 0, 1, true},
  };
  hero.c.pos = GridPos{20, 11};
  const GridPos way{20, 9};
  for (const Case &c : cases) {
    EntityRec *m = chaser('Z', GridPos{20, 8});
    EntityRec *thing = nullptr;
    if (c.xeroc) {
      thing = monster('X', way);
    } else {
      thing = on_floor(item(c.item_class, c.kind), way);
    }
    for (uint32_t s = 1; s <= 50; s++) {
      choose_chase_square(m, hero.c.pos);
      EXPECT_EQ(same_pos(chase_square, way), !c.refused) << c.what;
    }
    cell_at(m->c.pos).monster = nullptr;
    if (c.xeroc) {
      cell_at(way).monster = nullptr;
    } else {
      unlink_node(&level_objects, thing);
      free(thing);
      level_map[way.x][way.y].glyph = '.';
    }
  }
}

TEST_F(Chase, ConfusedMonsterNeverStepsOntoAnother) {
  hero.c.pos = GridPos{28, 14};
  EntityRec *m = chaser('Z', GridPos{20, 8});
  set_flag(m->c.flags, CF_CONFUSED);
  for (int dx = -1; dx <= 1; dx++)
    for (int dy = -1; dy <= 1; dy++)
      if (dx != 0 || dy != 0) monster('X', GridPos{20 + dx, 8 + dy});
  for (uint32_t s = 1; s <= 200; s++) {
    choose_chase_square(m, hero.c.pos);
    EXPECT_TRUE(same_pos(chase_square, m->c.pos));
    set_flag(m->c.flags, CF_CONFUSED);
  }
}

TEST_F(Chase, VenusFlytrapStaysButBites) {
  hero.c.pos = GridPos{20, 10};
  EntityRec *trap = sure_hitter('F', GridPos{23, 10});
  for (int turn = 0; turn < 5; turn++) monster_turn();
  EXPECT_TRUE(same_pos(trap->c.pos, GridPos{23, 10}));
  hero.c.pos = GridPos{22, 10};
  monster_turn();
  EXPECT_TRUE(has_flag(hero.c.flags, CF_HELD));
  EXPECT_TRUE(same_pos(trap->c.pos, GridPos{23, 10}));
}

TEST_F(Chase, DragonBreathesOnlyInLineAndInReach) {
  struct Case {
    const char *what;
    GridPos at;
    bool cancelled;
    bool may_breathe;
  };
  const Case cases[] = {
      {"in line", {24, 10}, false, true},   {"on the diagonal", {24, 14}, false, true},
      {"too far", {27, 10}, false, false},  {"off the lines", {23, 12}, false, false},
      {"cancelled", {24, 10}, true, false},
  };
  hero.c.pos = GridPos{20, 10};
  for (const Case &c : cases) {
    EntityRec *dragon = chaser('D', c.at);
    if (c.cancelled) set_flag(dragon->c.flags, CF_CANCELLED);
    int breaths = 0;
    for (uint32_t s = 1; s <= 300; s++) {
      running = 1;
      hero.c.stats.hp = 100000;  // the flame may burn him
      message_pos = 0;
      keys("        ");  // past every line the flame may bring
      step_chasing_monster(dragon);
      drain_keys();
      if (same_pos(dragon->c.pos, c.at)) {
        breaths++;
        EXPECT_EQ(running, 0);
      }
      relocate_monster(dragon, c.at);
    }
    if (c.may_breathe) {
      EXPECT_GT(breaths, 30) << c.what;  // one in five
      EXPECT_LT(breaths, 100) << c.what;
    } else {
      EXPECT_EQ(breaths, 0) << c.what;
    }
    clear_flag(dragon->c.flags, CF_RUNNING);
    cell_at(dragon->c.pos).monster = nullptr;
  }
}

TEST_F(Chase, MonsterTakesTheItemItWanted) {
  hero.c.pos = GridPos{28, 6};
  EntityRec *potion = on_floor(item('!', 0), GridPos{15, 12});
  draw_map();
  EntityRec *yeti = chaser('Y', GridPos{13, 12});
  yeti->c.goal = &potion->o.pos;
  monster_turn();
  monster_turn();
  EXPECT_EQ(yeti->c.pack, potion);
  EXPECT_EQ(level_objects, nullptr);
  EXPECT_EQ(level_map[15][12].glyph, '.');
  EXPECT_EQ(yeti->c.goal, &hero.c.pos);  // it is in the hero's room
  EXPECT_TRUE(has_flag(yeti->c.flags, CF_RUNNING));
  monster_turn();
  EXPECT_FALSE(same_pos(yeti->c.pos, GridPos{15, 12}));
  EXPECT_EQ(screen_at(GridPos{15, 12}), '.');  // the item does not linger on the screen
}

TEST_F(Chase, GreedyMonsterSettlesOnTheGold) {
  room_table[0].gold_value = 40;
  room_table[0].gold_spot = GridPos{14, 12};
  EntityRec *orc = chaser('O', GridPos{12, 12});
  orc->c.goal = &room_table[0].gold_spot;
  for (int turn = 0; turn < 4; turn++) monster_turn();
  EXPECT_TRUE(same_pos(orc->c.pos, GridPos{14, 12}));
  EXPECT_FALSE(has_flag(orc->c.flags, CF_RUNNING));
}

TEST_F(Chase, WhatTheHeroSees) {
  struct Case {
    const char *what;
    GridPos at;
    uint32_t monster_flags, hero_flags;
    uint32_t room_flags;
    bool seen;
  };
  const Case cases[] = {
      {"next to him", {21, 11}, 0, 0, 0, true},
      {"invisible next to him", {21, 10}, CF_INVISIBLE, 0, 0, false},
      {"invisible, seen", {21, 10}, CF_INVISIBLE, CF_SEE_INVISIBLE, 0, true},
      {"blind", {21, 10}, 0, CF_BLIND, 0, false},
      {"across a lit room", {12, 6}, 0, 0, 0, true},
      {"across a dark room", {12, 6}, 0, 0, ROOM_DARK, false},
      {"next to him in the dark", {21, 11}, 0, 0, ROOM_DARK, true},
  };
  hero.c.pos = GridPos{20, 10};
  for (const Case &c : cases) {
    room_table[0].flags = c.room_flags;
    hero.c.flags = c.hero_flags;
    EntityRec *m = monster('Z', c.at);
    m->c.flags |= c.monster_flags;
    EXPECT_EQ(is_monster_visible(m), c.seen) << c.what;
    cell_at(c.at).monster = nullptr;
  }
  // Diagonal past two solid corners is out of sight.
  room_table[0].flags = 0;
  hero.c.flags = 0;
  level_map[21][10].glyph = '|';
  level_map[20][11].glyph = '-';
  EXPECT_FALSE(is_monster_visible(monster('Z', GridPos{21, 11})));
}

TEST_F(Chase, GoalsForItemsInTheRoom) {
  // A yeti out of the hero's sight picks an item of its own room, never a
  // scare monster scroll, and never one another monster already wants.
  room_table[1] = RoomRec{{40, 5}, {10, 10}, {0, 0}, 0, ROOM_DARK, 0, {}};
  for (int x = 41; x < 50; x++)
    for (int y = 6; y < 15; y++) level_map[x][y].glyph = '.';
  on_floor(item('?', kScrollScareMonster), GridPos{45, 8});
  EntityRec *food = on_floor(item(':', 0), GridPos{46, 8});
  on_floor(item('!', 0), GridPos{20, 8});  // the hero's room
  EntityRec *yeti = monster('Y', GridPos{44, 10});
  EntityRec *other = monster('Y', GridPos{48, 10});
  int wanted = 0;
  for (uint32_t s = 1; s <= 200; s++) {
    GridPos *goal = pick_monster_goal(yeti);
    EXPECT_TRUE(goal == &hero.c.pos || goal == &food->o.pos);
    if (goal == &food->o.pos) wanted++;
  }
  EXPECT_GT(wanted, 30);  // three in ten
  EXPECT_LT(wanted, 100);
  other->c.goal = &food->o.pos;
  for (uint32_t s = 1; s <= 50; s++) {
    EXPECT_EQ(pick_monster_goal(yeti), &hero.c.pos);
  }
  // Kinds that carry nothing always go for the hero.
  EXPECT_EQ(pick_monster_goal(monster('Z', GridPos{42, 12})), &hero.c.pos);
}

TEST_F(Chase, ThiefVanishingMidTurnLeavesTheOthersWhole) {
  // The list holds the leprechaun first, then the zombie that moves after it.
  hero.c.pos = GridPos{20, 10};
  purse = 500;
  EntityRec *zombie = chaser('Z', GridPos{26, 10});
  zombie->c.stats.level = -30;
  EntityRec *leprechaun = sure_hitter('L', GridPos{21, 10});
  leprechaun->c.stats.str = 0;  // no damage: its blow does 1 - 7, kept at 0
  zombie->c.goal = &leprechaun->c.pos;
  keys(" ");  // past the hit line
  monster_turn();
  EXPECT_LT(purse, 500);
  EXPECT_EQ(monster_list, zombie);
  EXPECT_EQ(zombie->prev, nullptr);
  EXPECT_EQ(cell_at(GridPos{21, 10}).monster, nullptr);
  EXPECT_EQ(zombie->c.goal, &hero.c.pos);
  EXPECT_TRUE(same_pos(zombie->c.pos, GridPos{25, 10}));
  EXPECT_EQ(hero.c.stats.hp, 12);
}

TEST_F(Chase, FlameKillingTheNextMonsterLeavesTheTurnWhole) {
  // The dragon moves first; its flame passes the hero (who always resists)
  // and may kill the bat that would move after it in the same turn.
  hero.c.pos = GridPos{20, 10};
  hero.c.stats.level = 40;
  int kills = 0;
  for (int round = 0; round < 3000 && kills < 3; round++) {
    EntityRec *bat = monster('B', GridPos{18, 10});
    bat->c.stats.hp = 1;
    EntityRec *dragon = chaser('D', GridPos{24, 10});
    ASSERT_EQ(monster_list, dragon);
    hero.c.stats.hp = hero.c.stats.max_hp = 100000;
    message_pos = 0;
    keys("          ");
    monster_turn();
    drain_keys();
    if (monster_list == dragon && dragon->next == nullptr) {
      kills++;
      EXPECT_EQ(cell_at(GridPos{18, 10}).monster, nullptr);
    }
    // Clear the square for the next round.
    while (monster_list != nullptr) {
      EntityRec *m = monster_list;
      cell_at(m->c.pos).monster = nullptr;
      unlink_node(&monster_list, m);
      free(m);
    }
    draw_map();
  }
  EXPECT_GT(kills, 0);
}

TEST_F(Chase, FightTargetThatMovesEndsTheFight) {
  hero.c.pos = GridPos{20, 10};
  EntityRec *zombie = chaser('Z', GridPos{24, 10});
  set_flag(zombie->c.flags, CF_TARGET);
  to_death = 1;
  monster_turn();
  EXPECT_EQ(to_death, 0);
  EXPECT_FALSE(has_flag(zombie->c.flags, CF_TARGET));
}

}  // namespace
