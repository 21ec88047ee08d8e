// Thrown things: where they stop, where they land and what a throw takes
// from a stack.
#include <gtest/gtest.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <throwing.h>
#include <world_state.h>

#include <cstdlib>
#include <string>

#include "monster_fixture.h"

namespace {

// Checks flight, landing and the split of a stack in separate steps before joining them. Flight
// alone goes through fly_thrown_object, which leaves the last square reached in the item's pos,
// and landing alone goes through drop_object_near, which puts the item's node on level_items.
// throw_command runs a whole throw from the hero's pack. The tests link items into the pack or
// unlink them from a list by hand, so they also set pack_count and free the nodes themselves.
class Throwing : public MonsterFixture {
 public:
  void SetUp() override {
    MonsterFixture::SetUp();
    hero.stats.hp = hero.max_stats.hp = 100000;
    screen.keys(std::string(400, ' '));
  }
};

TEST_F(Throwing, AThrownThingStopsAtADoorAWallAndTheFirstMonster) {
  struct Case {
    const char *what;
    GridPos step;
    GridPos stop;
  };
  mvaddch(4, 20, '+');
  mvaddch(4, 18, '^');  // a trap on the way does not stop it
  add_item(kPotionClass, 0, 17, 4);  // nor an item
  // Two kobolds stand in one column, so the throw downward must end at the nearer one, (15, 6),
  // and not at (15, 7).
  add_monster("kobold", 15, 6);
  add_monster("kobold", 15, 7);
  const Case cases[] = {{"door", {1, 0}, {20, 4}},
                        {"wall", {-1, 0}, {0, 4}},
                        {"monster", {0, 1}, {15, 6}},
                        {"top wall", {0, -1}, {15, 1}}};
  // Each flight starts at (15, 4). The one to the right crosses the potion at 17 and the trap at
  // 18 and ends at 20. The stop is the square of the door, wall or monster itself, not the one
  // before it.
  for (const Case &c : cases) {
    ItemRec dart{};
    dart.class_char = kWeaponClass;
    fly_thrown_object(&dart, c.step.y, c.step.x, &hero);
    EXPECT_EQ(dart.pos, c.stop) << c.what;
  }
}

TEST_F(Throwing, AFlightOffTheMapEndsThere) {
  hero.pos = GridPos{15, 4};
  mvaddstr(4, 0, "..............................");  // no wall on this line
  ItemRec dart{};
  dart.class_char = kWeaponClass;
  fly_thrown_object(&dart, 0, -1, &hero);
  // From x = 15 the dart passes column 0 and ends one square beyond it, so pos can hold a square
  // that is not on the map.
  EXPECT_EQ(dart.pos, (GridPos{-1, 4}));
}

TEST_F(Throwing, NothingLandsOnTheHeroARelicStairsOrATrap) {
  // Around (2, 3): only (3, 2) is floor; the others hold the hero, a relic,
  // stairs, traps and wall.
  const char *rows[] = {"|.-", "|%,", "|^{"};
  // The strings start at column 1, so the middle character of the second one, the relic, is at (2,
  // 3), where each item is dropped.
  for (int i = 0; i < 3; ++i) mvaddstr(2 + i, 1, rows[i]);
  hero.pos = GridPos{2, 2};
  for (int i = 0; i < 50; ++i) {
    ListNode *node = new_list_node(sizeof(ItemRec));
    ItemRec *item = static_cast<ItemRec *>(node->data);
    item->class_char = kPotionClass;
    item->pos = GridPos{2, 3};
    // The map shows floor under the hero, so only a comparison with his position can keep the item
    // off this square.
    mvaddch(2, 2, '.');
    ASSERT_EQ(drop_object_near(node, true), node);
    const GridPos at = item->pos;
    EXPECT_TRUE(at == (GridPos{3, 2}) || std::abs(at.x - 2) > 1 || std::abs(at.y - 3) > 1)
        << at.x << "," << at.y;
    EXPECT_NE(at, hero.pos);
    // The node leaves the list before it is freed. Otherwise level_items would point at freed
    // memory in the next round.
    unlink_node(level_items, node);
    free_item_node(node);
  }
}

TEST_F(Throwing, AThingWithNowhereToLandVanishes) {
  for (int y = 1; y <= 8; ++y) mvaddstr(y, 0, "------------------------------");
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *item = static_cast<ItemRec *>(node->data);
  item->class_char = kWeaponClass;
  item->kind_index = kArrows;
  item->pos = GridPos{10, 4};
  // A null result tells the caller that the item did not land, and the node must not be used after
  // it.
  EXPECT_EQ(drop_object_near(node, true), nullptr);
  EXPECT_EQ(level_items, nullptr);
  EXPECT_NE(screen.line(0, message_window).find("The arrow vanishes as it hits the ground."),
            std::string::npos);
}

TEST_F(Throwing, OneArrowOfABunchFliesAndTheRestStays) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *arrows = static_cast<ItemRec *>(node->data);
  arrows->class_char = kWeaponClass;
  set_weapon_stats(arrows, kArrows);
  arrows->count = 12;
  // Kept from before the throw, because the arrow that flies off must carry the same group as the
  // bunch it came from.
  const int32_t group = arrows->group;
  EXPECT_NE(group, 0);
  link_node_front(hero.pack, node);
  pack_count = 1;
  // The step is given as y and then x, so 0, 1 throws to the right. The bunch goes from 12 to 11
  // and keeps its place in the pack, so pack_count stays 1.
  throw_command(0, 1, node, &hero);
  EXPECT_EQ(arrows->count, 11);
  EXPECT_EQ(pack_count, 1);
  ASSERT_NE(level_items, nullptr);
  const ItemRec *flown = static_cast<ItemRec *>(level_items->data);
  EXPECT_EQ(flown->count, 1);
  EXPECT_EQ(flown->group, group);
  EXPECT_EQ(flown->class_char, kWeaponClass);
  EXPECT_LE(std::abs(flown->pos.x - 29), 3);  // by the right-hand wall
  unlink_node(hero.pack, node);
  free_item_node(node);
}

TEST_F(Throwing, TheHerosMissileStrikesTheMonsterItMeets) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *dagger = static_cast<ItemRec *>(node->data);
  dagger->class_char = kWeaponClass;
  set_weapon_stats(dagger, 4);
  dagger->count = 1;
  link_node_front(hero.pack, node);
  pack_count = 1;
  CreatureRec *kobold = add_monster("kobold", 20, 4);
  kobold->stats.ac = 100;  // it is hit
  hero.stats.level = 30;
  const int32_t hp = kobold->stats.hp;
  throw_command(0, 1, node, &hero);
  // A single dagger takes its whole pack entry with it, unlike an arrow from a bunch.
  EXPECT_EQ(pack_count, 0);
  // The blow may kill the kobold, so either mark counts as a hit.
  EXPECT_TRUE(kobold->was_shot || has_flag(*kobold, CF_KILLED));
  EXPECT_TRUE(kobold->stats.hp < hp);
  EXPECT_NE(screen.line(0, message_window).find("The dagger hits the kobold"), std::string::npos);
}

TEST_F(Throwing, SetWeaponStatsFillsFromTheTable) {
  ItemRec sword{};
  set_weapon_stats(&sword, 1);
  EXPECT_STREQ(sword.hit_dice, "1d12");
  EXPECT_STREQ(sword.thrown_dice, "1d2");
  EXPECT_EQ(sword.launcher, kNoLauncher);
  EXPECT_EQ(sword.item_flags, IF_METAL);
  EXPECT_EQ(sword.count, 1);
  ItemRec rocks{};
  set_weapon_stats(&rocks, kRocks);
  // The size of a bunch varies from 8 to 15, so only its bounds can be checked.
  EXPECT_GE(rocks.count, 8);
  EXPECT_LE(rocks.count, 15);
  EXPECT_EQ(rocks.launcher, kSling);
}

}  // namespace
