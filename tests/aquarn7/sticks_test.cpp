// Sticks on a small fixed map: bolts that bounce, stop and fly past, and the
// zap command's charges and empty pack.
#include <gtest/gtest.h>
#include <command.h>
#include <item_kinds.h>
#include <lists.h>
#include <messages.h>
#include <pack.h>
#include <sticks.h>
#include <timers.h>

#include <climits>
#include <cstdio>
#include <string>

#include "map_fixture.h"

namespace {

// Fires bolts and applies stick effects in a small walled room, then checks hit points, flags,
// messages and the screen. Outcomes depend on dice, so a test either tries seeds until a hit shows
// or sets a monster's level far up or down to settle its saving throw. The hero, his pack, the
// monster list, the last message and the key queue are globals, so what one step leaves behind can
// change the next. That is why the tests clear messages and keys between steps and take monsters
// and items off their lists by hand.
constexpr int32_t kGiantRat = 1;
constexpr int32_t kLightningStick = 2;
// A hit may show on the first seed, but a claim that a bolt cannot hit rests on all 60 seeds
// missing.
constexpr int32_t kSeeds = 60;

// The room's walls are columns 0 and 19 and rows 1 and 6, which leaves floor at x 1 to 18 and y 2
// to 5. Bounce and teleport squares in the tests are worked out from these bounds.
class Sticks : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    erase();
    werase(monster_window);
    werase(view_window);
    hero.pack = nullptr;
    draw(kRoom);
    room(0, 0, 1, 20, 6);
    place_hero(2, 5);
    // With 1000 points a one-point hit shows as 999, and no bolt of that strength comes near to
    // killing the hero.
    hero.stats.hp = hero.max_stats.hp = 1000;
    quiet();
  }
  // The pack is released before the base class tears down, and the flush drops spaces left over
  // from quiet() so that the next test does not read them.
  void TearDown() override {
    release_pack();
    flushinp();
    MapFixture::TearDown();
    clear_timers();
  }
  // Empties the message line, so a later check sees only new text, and queues 200 spaces for
  // anything that waits for a key. Flushing first also discards keys a test has queued, so keys
  // meant for a command must be added after this call.
  static void quiet() {
    msg_col = 0;
    last_message[0] = '\0';
    flushinp();
    GameScreen::keys(std::string(200, ' '));
  }
  // The kind and hit points are overwritten after add_monster, so that damage can be read as the
  // drop from 1000. At level 1 the monster may or may not save; tests that need a sure result
  // change the level afterwards.
  static CreatureRec *target(int32_t x, int32_t y) {
    CreatureRec *monster = add_monster('R', x, y);
    monster->kind_index = kGiantRat;
    monster->stats.hp = monster->max_stats.hp = 1000;
    monster->stats.level = 1;
    return monster;
  }
  // Whether some seed lets a one-point lightning bolt from `start` hurt the
  // monster at (x, y); the monster is made again for every seed.
  bool bolt_can_hit(GridPos start, GridPos direction, int32_t x, int32_t y) {
    bool hit = false;
    for (uint32_t seed = 1; seed <= kSeeds && !hit; seed++) {
      seed_random(seed);
      CreatureRec *monster = target(x, y);
      quiet();
      launch_bolt(&hero, start, direction, false, -5, "lightning bolt", 1);
      // The result has to be read here, because the record is freed below.
      hit = monster->stats.hp < 1000;
      // Takes the head of the list to be the target, so no other monster may be listed when this
      // helper is called. Plain free does not touch alloc_count, hence the 2 taken off for the
      // record and its node.
      ListNode *node = monster_list;
      unlink_node(monster_list, node);
      free(node->data);
      free(node);
      alloc_count -= 2;
      mvwaddch(monster_window, y, x, ' ');
    }
    return hit;
  }
  // Puts the stick at the front of the hero's pack, where the key 'a' picks it when it is the only
  // item. The pack owns the node, and TearDown releases it unless the test has done so.
  ItemRec *carry_stick(int32_t kind, int32_t charges) {
    ListNode *node = new_list_node(sizeof(ItemRec));
    ItemRec *stick = static_cast<ItemRec *>(node->data);
    stick->class_char = STICK;
    stick->kind_index = kind;
    stick->count = 1;
    stick->value = charges;
    link_node_front(hero.pack, node);
    return stick;
  }
};

TEST_F(Sticks, ABoltAtAWallAStepAwayBouncesBackOntoTheHero) {
  place_hero(5, 2);
  bool hit = false;
  for (uint32_t seed = 1; seed <= kSeeds && !hit; seed++) {
    seed_random(seed);
    hero.stats.hp = 1000;
    quiet();
    launch_bolt(&hero, hero.pos, GridPos{0, -1}, true, -5, "lightning bolt", 1);
    // The bolt goes from (5, 2) into the wall at (5, 1) and comes back through the hero's square.
    // It can still miss him, so the seeds are tried until one costs him exactly one point.
    hit = hero.stats.hp == 999;
  }
  EXPECT_TRUE(hit);
}

// Off a straight wall one component turns; into a corner both do.
TEST_F(Sticks, DiagonalBoltsTurnOffWallsAndCorners) {
  struct Case {
    GridPos start, direction, reached, missed;
  };
  // The turn happens on the wall square itself. The first bolt goes (6, 2), (7, 1), (8, 2), (9,
  // 3); the second goes (18, 2), (19, 1), then back through (18, 2) and (17, 3) to (16, 4).
  const Case cases[] = {
      {{5, 3}, {1, -1}, {9, 3}, {3, 1}},     // ceiling: the row step turns
      {{17, 3}, {1, -1}, {16, 4}, {18, 4}},  // corner: back the way it came
  };
  for (const Case &c : cases) {
    EXPECT_TRUE(bolt_can_hit(c.start, c.direction, c.reached.x, c.reached.y));
    EXPECT_FALSE(bolt_can_hit(c.start, c.direction, c.missed.x, c.missed.y));
  }
}

TEST_F(Sticks, ABoltDrawsTenSquaresAndLeavesTheViewAsItWas) {
  // Copies the map into the view without attributes, so that there is text under the bolt's path
  // to compare once it has passed.
  for (int y = 1; y <= 6; y++)
    for (int x = 0; x < 20; x++) mvwaddch(view_window, y, x, mvinch(y, x) & A_CHARTEXT);
  const std::string before = GameScreen::text(3, view_window);
  // Ten steps from x = 0 end at x = 10, so a monster there can be hit and one at 11 cannot.
  EXPECT_TRUE(bolt_can_hit(GridPos{0, 3}, GridPos{1, 0}, 10, 3));
  EXPECT_FALSE(bolt_can_hit(GridPos{0, 3}, GridPos{1, 0}, 11, 3));
  EXPECT_EQ(GameScreen::text(3, view_window), before);
}

// Inside rock and off the map every square is a wall: the bolt stops after
// its bounces, every square it visited put back.
TEST_F(Sticks, ABoltInRockOrOffTheMapStopsAfterItsBounces) {
  // The first start lies outside the room's walls; from the second, the first step already leaves
  // the map at (-1, -1).
  const GridPos starts[] = {{40, 12}, {0, 0}};
  for (const GridPos &start : starts) {
    const std::string before = GameScreen::text(start.y, view_window);
    launch_bolt(&hero, start, GridPos{-1, -1}, false, -5, "flame", 1);
    EXPECT_EQ(std::string(last_message), "The flame bounces");
    EXPECT_EQ(GameScreen::text(start.y, view_window), before);
  }
}

TEST_F(Sticks, AMonsterThatSavesLetsTheBoltFlyOnPastIt) {
  CreatureRec *monster = target(10, 3);
  set_flag(*monster, CF_UNIQUE);
  monster->stats.level = 500;  // always saves
  launch_bolt(&hero, GridPos{0, 3}, GridPos{1, 0}, false, -5, "lightning bolt", 1);
  EXPECT_EQ(monster->stats.hp, 1000);
  // rfind with position 0 matches only at the start of the text, so this is a prefix test.
  EXPECT_EQ(std::string(last_message).rfind("The lightning bolt whizzes past ", 0), 0u)
      << last_message;
}

TEST_F(Sticks, AStickWithoutChargesDoesNothingAndKeepsItsCount) {
  ItemRec *stick = carry_stick(kLightningStick, 0);
  flushinp();
  GameScreen::keys("ak");
  // A zap takes two calls: the first reads the stick and the direction and sets the action, the
  // second carries it out. The quiet() in between throws away unread keys, so the second call has
  // to work from what the first one stored.
  ASSERT_TRUE(zap_command(0, 0));
  EXPECT_EQ(hero.action, 'z');
  quiet();
  ASSERT_TRUE(zap_command(0, 0));
  EXPECT_EQ(std::string(last_message), "Nothing seems to happen.");
  // The count stays at 0 and does not go down to -1.
  EXPECT_EQ(stick->value, 0);
  EXPECT_TRUE(stick_known[kLightningStick]);
}

TEST_F(Sticks, AZapUsesOneCharge) {
  ItemRec *stick = carry_stick(kLightningStick, 3);
  flushinp();
  GameScreen::keys("al");
  ASSERT_TRUE(zap_command(0, 0));
  quiet();
  ASSERT_TRUE(zap_command(0, 0));
  // Both calls together cost one charge, 3 to 2.
  EXPECT_EQ(stick->value, 2);
}

// Cancellation takes a monster's charm, stone and invisibility, and leaves its
// breath and fleeing.
TEST_F(Sticks, CancellationMasksTheFlagWords) {
  CreatureRec *monster = target(8, 5);
  monster->stats.level = -100;  // hardly ever saves
  for (uint32_t flag : {CF_CHARMED, CF_PETRIFIED, CF_INVISIBLE, CF_BREATHES_FIRE, CF_FLEEING})
    set_flag(*monster, flag);
  // This whole word must end up as 0, whereas the breath and fleeing flags set above must survive.
  monster->flags[9] = 0x123;
  // The kind is passed as a number, so no stick is needed. The monster is found along the
  // direction, six squares to the right of the hero at (2, 5).
  apply_stick_effect(&hero, nullptr, GridPos{1, 0}, 11, 0);
  EXPECT_FALSE(has_flag(*monster, CF_CHARMED));
  EXPECT_FALSE(has_flag(*monster, CF_PETRIFIED));
  EXPECT_FALSE(has_flag(*monster, CF_INVISIBLE));
  EXPECT_TRUE(has_flag(*monster, CF_BREATHES_FIRE));
  EXPECT_TRUE(has_flag(*monster, CF_FLEEING));
  EXPECT_EQ(monster->flags[9], 0u);
}

TEST_F(Sticks, ACursedDegenerationSaturatesAMonstersHitPoints) {
  CreatureRec *monster = target(8, 5);
  // Only 10 below the limit, so a larger gain would overflow a signed integer, which is undefined
  // in C++; the result must stop at INT32_MAX.
  monster->stats.hp = INT32_MAX - 10;
  apply_stick_effect(&hero, nullptr, GridPos{1, 0}, 16, IF_CURSED);
  EXPECT_EQ(monster->stats.hp, INT32_MAX);
  EXPECT_NE(std::string(last_message).find("appears to be stronger now!"), std::string::npos)
      << last_message;
}

TEST_F(Sticks, ChargingCapsAStaffAtAHundredAndAWandAtFifty) {
  struct Case {
    const char *type;
    int32_t charges;
    uint32_t flags;
    int32_t after;
  };
  // A blessed charge adds 2, so 10 becomes 12, but 99 stops at 100 for a staff. A wand at 48 just
  // reaches 50, and one already at 50 stays there.
  const Case cases[] = {
      {"staff", 99, IF_BLESSED, 100},
      {"staff", 10, IF_BLESSED, 12},
      {"wand", 50, 0, 50},
      {"wand", 48, IF_BLESSED, 50},
  };
  // The type table is global and the cap depends on its text, so the old entry is put back after
  // the loop. The EXPECT checks do not leave the function on failure, so the restore is still
  // reached.
  const char *saved = stick_types[kLightningStick];
  for (const Case &c : cases) {
    stick_types[kLightningStick] = c.type;
    ItemRec *stick = carry_stick(kLightningStick, c.charges);
    flushinp();
    GameScreen::keys("a");
    apply_stick_effect(&hero, nullptr, GridPos{0, 0}, 9, c.flags);
    EXPECT_EQ(stick->value, c.after) << c.type << " " << c.charges;
    // Removes this case's stick, so the next one is again the only item under 'a'.
    ListNode *node = hero.pack;
    unlink_node(hero.pack, node);
    free_item_node(node);
  }
  stick_types[kLightningStick] = saved;
}

TEST_F(Sticks, DrainLifeSharesHalfTheHerosHitPointsAmongTheMonstersAround) {
  place_hero(5, 3);
  hero.stats.hp = 100;
  CreatureRec *first = target(6, 3);
  CreatureRec *second = target(4, 4);
  target(7, 3);  // two squares away: untouched
  // The hero goes from 100 to 50, and each of the two neighbours from 1000 to 950.
  apply_stick_effect(&hero, nullptr, GridPos{0, 0}, 8, 0);
  EXPECT_EQ(hero.stats.hp, 50);
  EXPECT_EQ(first->stats.hp, 950);
  EXPECT_EQ(second->stats.hp, 950);
}

// Teleported away, a monster lands only on open floor away from the hero;
// with none, it stays.
TEST_F(Sticks, TeleportAwayNeedsAnOpenFloorSquare) {
  CreatureRec *monster = target(3, 5);
  monster->stats.level = -100;  // hardly ever saves
  // Letters in the monster window are enough to make a square count as taken; no records stand
  // behind them. The squares left out are the first three of row 5, which hold the hero and the
  // monster.
  for (int32_t y = 2; y <= 5; y++)
    for (int32_t x = 1; x <= 18; x++)
      if (!(y == 5 && x <= 3)) mvwaddch(monster_window, y, x, 'k');
  mvwaddch(monster_window, 5, 1, 'k');
  mvwaddch(monster_window, 2, 10, ' ');  // the one free square
  apply_stick_effect(&hero, nullptr, GridPos{1, 0}, 10, 0);
  EXPECT_EQ(monster->pos.x, 10);
  EXPECT_EQ(monster->pos.y, 2);
  EXPECT_EQ(monster->action, kActionHelpless);

  mvwaddch(monster_window, 2, 10, 'k');  // now only the hero's square is open
  // The first teleport moved the monster, so its position and its letter are both set back by
  // hand; the two have to agree.
  monster->pos = GridPos{3, 5};
  mvwaddch(monster_window, 5, 3, 'R');
  apply_stick_effect(&hero, nullptr, GridPos{1, 0}, 10, 0);
  EXPECT_EQ(monster->pos.x, 3);
  EXPECT_EQ(monster->pos.y, 5);
}

TEST_F(Sticks, CuringHealsAndEndsRotAndInfestation) {
  // Well below the maximum of 1000, so the cap cannot hide the gain. The amount is random, and the
  // checks accept 3 to 18 points for this level 3 hero.
  hero.stats.hp = 100;
  hero.stats.level = 3;
  set_flag(hero, CF_ROTTING);
  set_flag(hero, CF_INFESTED);
  parasite_loss = 2;
  apply_stick_effect(&hero, nullptr, GridPos{0, 0}, 17, IF_BLESSED);
  EXPECT_FALSE(has_flag(hero, CF_ROTTING));
  EXPECT_FALSE(has_flag(hero, CF_INFESTED));
  EXPECT_EQ(parasite_loss, 0);
  EXPECT_GE(hero.stats.hp, 103);
  EXPECT_LE(hero.stats.hp, 118);
  EXPECT_EQ(std::string(last_message), "You begin to feel much better.");
}

// Follows next until null, so an empty list gives 0.
int32_t list_length(const ListNode *list) {
  int32_t n = 0;
  for (; list != nullptr; list = list->next) n++;
  return n;
}

// The hero strikes the monster beside him with a copy of the stick: the
// stick itself keeps its own dice and bonus.
TEST_F(Sticks, StrikingHitsTheMonsterBesideTheHeroWithACopy) {
  ItemRec *stick = carry_stick(1, 5);
  snprintf(stick->hit_dice, sizeof stick->hit_dice, "%s", "1d1");
  stick->hit_bonus = 1;
  bool hit = false;
  for (uint32_t seed = 1; seed <= kSeeds && !hit; seed++) {
    seed_random(seed);
    CreatureRec *monster = target(3, 5);
    apply_stick_effect(&hero, stick, GridPos{1, 0}, 1, 0);
    hit = monster->stats.hp < 999;  // more than the stick's own 1d1
    monster->stats.hp = 1000;
  }
  EXPECT_TRUE(hit);
  EXPECT_STREQ(stick->hit_dice, "1d1");
  EXPECT_EQ(stick->hit_bonus, 1);
  quiet();
  // quiet() has just emptied the message, so an empty text here means that the blow at (2, 4)
  // reported nothing.
  apply_stick_effect(&hero, stick, GridPos{0, -1}, 1, 0);  // nobody above the hero
  EXPECT_EQ(std::string(last_message), "");
}

// A polymorphed monster is the same record rebuilt: its name is freed, its
// pack and what lies under it stay, and it is linked once.
TEST_F(Sticks, PolymorphRebuildsTheMonsterKeepingItsPack) {
  CreatureRec *monster = target(8, 5);
  monster->stats.level = -100;  // hardly ever saves
  monster->under_char = '%';
  // Allocated through the counter, so that freeing the name lowers alloc_count by one.
  monster->given_name = static_cast<char *>(alloc_counted(6));
  snprintf(monster->given_name, 6, "%s", "Fred");
  ListNode *loot = new_list_node(sizeof(ItemRec));
  static_cast<ItemRec *>(loot->data)->class_char = POTION;
  monster->pack = loot;
  // Taken after the name and the loot exist. The later check for one block fewer then means that
  // the name went and nothing else was gained or lost on balance.
  const int32_t blocks = alloc_count;
  seed_for_a_plain_roll();
  apply_stick_effect(&hero, nullptr, GridPos{1, 0}, 5, 0);
  EXPECT_EQ(monster->given_name, nullptr);
  EXPECT_EQ(monster->pack, loot);
  EXPECT_EQ(loot->next, nullptr);
  EXPECT_EQ(monster->under_char, '%');
  EXPECT_EQ(monster->pos, (GridPos{8, 5}));
  // Compares addresses: the monster must point at the hero's own position, not at a copy of it,
  // and so follows him as he moves.
  EXPECT_EQ(monster->destination, &hero.pos);
  EXPECT_EQ(list_length(monster_list), 1);
  EXPECT_EQ(alloc_count, blocks - 1);
  EXPECT_EQ(std::string(last_message).rfind("You have created a new ", 0), 0u) << last_message;
  EXPECT_EQ(static_cast<char>(mvwinch(monster_window, 5, 8) & A_CHARTEXT), monster->letter);
  // unlink_node moves the pack's head on, which is what ends this loop; each item must be unlinked
  // before it is freed.
  while (monster->pack != nullptr) {
    ListNode *item = monster->pack;
    unlink_node(monster->pack, item);
    free_item_node(item);
  }
}

TEST_F(Sticks, DisintegrationRemovesOrCopiesAMonster) {
  struct Case {
    uint32_t zap_flags;
    bool unique;
    int32_t monsters_after;
  };
  const Case cases[] = {
      {0, false, 0},          // gone
      {IF_CURSED, false, 9},  // a copy on each of the eight squares around it
      {IF_CURSED, true, 1},   // a unique one is untouched
  };
  for (const Case &c : cases) {
    // Two diagonal steps from the hero at (2, 5). The eight squares around (4, 3) are all floor
    // and none is his, so a cursed zap has room for eight copies, nine monsters with the original.
    CreatureRec *monster = target(4, 3);
    // Differs from the kind target() sets, so the check below shows that the copies took their
    // kind from this monster.
    monster->kind_index = 5;
    if (c.unique) set_flag(*monster, CF_UNIQUE);
    monster->stats.level = -100;
    quiet();
    seed_for_a_plain_roll();
    apply_stick_effect(&hero, nullptr, GridPos{1, -1}, 13, c.zap_flags);
    int32_t alive = 0;
    // A dead monster may still be on the list with its flag set, so only those without the flag
    // are counted.
    for (const ListNode *n = monster_list; n != nullptr; n = n->next)
      if (!has_flag(*static_cast<const CreatureRec *>(n->data), CF_DEAD)) alive++;
    EXPECT_EQ(alive, c.monsters_after) << c.zap_flags << c.unique;
    if (c.monsters_after == 0) {
      EXPECT_EQ(std::string(last_message).rfind("You have disintegrated ", 0), 0u) << last_message;
    }
    for (const ListNode *n = monster_list; n != nullptr; n = n->next) {
      EXPECT_EQ(static_cast<const CreatureRec *>(n->data)->kind_index, 5);
    }
    free_discard_list();
    // Empties the list so that the next case counts only its own monsters. The letter is wiped and
    // the pack freed while the record still exists, since both are reached through it.
    while (monster_list != nullptr) {
      ListNode *node = monster_list;
      CreatureRec *m = static_cast<CreatureRec *>(node->data);
      mvwaddch(monster_window, m->pos.y, m->pos.x, ' ');
      unlink_node(monster_list, node);
      while (m->pack != nullptr) {
        ListNode *item = m->pack;
        unlink_node(m->pack, item);
        free_item_node(item);
      }
      free(m);
      free(node);
      alloc_count -= 2;
    }
  }
}

// SetUp leaves the pack null. The false result is what tells the caller that no turn was used,
// unlike the true of both calls in a real zap.
TEST_F(Sticks, ZappingWithAnEmptyPackTakesNoTime) {
  EXPECT_FALSE(zap_command(0, 0));
  EXPECT_EQ(std::string(last_message), "You aren't carrying anything.");
}

}  // namespace
