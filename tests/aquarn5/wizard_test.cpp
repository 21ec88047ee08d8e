// The item-creation menu, the blessing and monster menus, and the hero's
// teleport.
#include <chance.h>
#include <daemons.h>
#include <gtest/gtest.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <lists.h>
#include <records.h>
#include <timers.h>
#include <wizard.h>
#include <world_state.h>

#include <string>

#include "game_screen.h"

namespace {

// Exercises the creation menu, the monster menu and the teleport by queueing keystrokes, calling
// the routine, and then reading the globals and the overlay window it leaves behind. Keys have to
// be queued before the call, since the menus read them while they run. SetUp empties the pack, so
// a newly made item is found at its head, and tests that make several items call TearDown between
// them to keep that true. The teleport tests alter level globals that TearDown leaves alone, so
// they put those back themselves.
struct Wizard : ::testing::Test {
  GameScreen screen;
  void SetUp() override {
    wizard = false;
    hero.pack = nullptr;
    pack_count = 0;
    hero.stats.capacity = kRoomyPack;  // every made item fits
    // The ring test later expects this to be true, which only proves that creation identified the
    // kind if it starts out false.
    ring_known[0] = false;
    seed_random(3);
  }
  void TearDown() override {
    wizard = false;
    while (hero.pack != nullptr) {
      ListNode *node = hero.pack;
      unlink_node(hero.pack, node);
      free_item_node(node);
    }
    pack_count = 0;
  }
  static constexpr int32_t kRoomyPack = 10000;
  static const ItemRec *first_item() {
    return hero.pack != nullptr ? static_cast<const ItemRec *>(hero.pack->data) : nullptr;
  }
};

TEST_F(Wizard, OutsideWizardModeRelicsAndMonstersAreNotOffered) {
  GameScreen::keys(",m\x1b");
  create_item_interactive();
  EXPECT_EQ(first_item(), nullptr);
  EXPECT_EQ(GameScreen::line(12, overlay_window).find("artifact"), std::string::npos);
}

TEST_F(Wizard, ALetterPastTheKindsIsRefused) {
  // z is the 26th letter, index 25, which lies past the last potion kind; the choice must end in a
  // message and no item.
  GameScreen::keys("!z");
  create_item_interactive();
  EXPECT_EQ(first_item(), nullptr);
  EXPECT_EQ(std::string(last_message), "There is no such potion");
}

TEST_F(Wizard, OrdinaryItemsGetBonusesOfZeroToThreeAndAreNeverCursed) {
  for (int i = 0; i < 40; i++) {
    GameScreen::keys("]a");
    create_item_interactive();
    const ItemRec *armour = first_item();
    ASSERT_NE(armour, nullptr);
    EXPECT_EQ(armour->class_char, ']');
    // Armour improves as its class falls, so the bonus is the base less the value: a base of 8 and
    // a value of 6 would mean a bonus of 2.
    const int32_t bonus = armour_kind_table[0].base_ac - armour->value;
    EXPECT_GE(bonus, 0);
    EXPECT_LE(bonus, 3);
    EXPECT_EQ(armour->item_flags & IF_CURSED, 0u);
    EXPECT_NE(armour->item_flags & IF_BONUS_KNOWN, 0u);
    // Empties the pack so that the next round's first_item() can only be the armour made in that
    // round.
    TearDown();
  }
}

TEST_F(Wizard, TheWizardsBlessedRingOfProtectionTakesItsBonus) {
  wizard = true;
  GameScreen::keys("=a+");
  create_item_interactive();
  const ItemRec *ring = first_item();
  ASSERT_NE(ring, nullptr);
  EXPECT_GE(ring->value, 3);  // m + 1 for m of 2 to 4
  EXPECT_LE(ring->value, 5);
  EXPECT_NE(ring->item_flags & IF_BLESSED, 0u);
  EXPECT_TRUE(ring_known[0]);
  TearDown();
  // TearDown has just switched wizard mode off, so it is set again before the cursed ring is
  // ordered.
  wizard = true;
  GameScreen::keys("=a-");
  create_item_interactive();
  ASSERT_NE(first_item(), nullptr);
  EXPECT_NE(first_item()->item_flags & IF_CURSED, 0u);
  EXPECT_LE(first_item()->value, 0);
}

// What a magic item made to order holds, by kind and bonus.
TEST_F(Wizard, MadeMagicItemsHoldTheirKindsValues) {
  // A bonus of 3 gives the bracers 2 * 3 + 1 = 7; a bonus of -2 gives the chime (2 + 1) * 5 = 15,
  // the sign being dropped. The last row expects 0 although its bonus is 3.
  const struct {
    int32_t kind, bonus, value;
  } cases[] = {{4, 3, 7},    // bracers: 2m + 1
               {5, -2, 15},  // a chime's charges: (|m| + 1) * 5
               {15, 0, 5},   // the ointment's
               {7, 3, 2},    // the displacement cloak's misses
               {8, -1, -1},  // the protection cloak's bonus
               {1, 3, 0}};
  for (const auto &c : cases) EXPECT_EQ(made_misc_value(c.kind, c.bonus), c.value) << c.kind;
  // The book of skills made without a blessing serves the hero's class.
  hero.class_index = 2;
  wizard = true;
  // v is the 22nd letter, hence kind 21 below, and n declines the blessing.
  GameScreen::keys(";vn");
  create_item_interactive();
  ASSERT_NE(first_item(), nullptr);
  EXPECT_EQ(first_item()->kind_index, 21);
  EXPECT_EQ(first_item()->value, 2);
}

TEST_F(Wizard, FoodNeedsNoMenu) {
  GameScreen::keys(":");
  create_item_interactive();
  ASSERT_NE(first_item(), nullptr);
  EXPECT_EQ(first_item()->class_char, ':');
  EXPECT_EQ(first_item()->kind_index, 0);
}

TEST_F(Wizard, TheMonsterMenuAsksUntilTheNumberIsInRange) {
  // 120 kinds in pages of 42: two "-- More --" waits, then the answers.
  GameScreen::keys("  0\rword\r121\r77\r");
  // 0 and 121 fall just outside 1 to 120 and "word" is no number, so 77 is the first answer
  // accepted.
  EXPECT_EQ(ask_monster_kind(false), 77);
  EXPECT_EQ(GameScreen::line(0, overlay_window).rfind("Please enter a number", 0), 0u);
  // Two full pages hold 2 * 42 = 84 kinds, so the third begins with 85.
  EXPECT_EQ(GameScreen::line(2, overlay_window).rfind("[85] ", 0), 0u);
}

TEST_F(Wizard, AnAnswerLongerThanTheMonsterMenusTextIsCutNotOverrun) {
  // 60 digits: read into the 40-character text, too large a number, asked again.
  GameScreen::keys("  " + std::string(60, '9') + "\r5\r");
  EXPECT_EQ(ask_monster_kind(false), 5);
}

TEST_F(Wizard, TeleportEndsHoldsAndSuffocationAndLandsInRoomZeroOfAMaze) {
  level_type = kLevelMaze;
  // Corner (10, 3) with size 12 by 6 includes the walls, leaving floor at x 11 to 20 and y 4 to 7,
  // the bounds checked after the teleport.
  rooms[0] = RoomRec{10, 3, 12, 6, 0, nullptr, nullptr};
  for (int y = 4; y <= 7; y++) mvaddstr(y, 11, "..........");
  ListNode *node = new_list_node(sizeof(CreatureRec));
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  set_flag(*monster, CF_HOLDING);
  set_flag(*monster, CF_SUFFOCATING);
  link_node_front(monster_list, node);
  set_flag(hero, CF_HELD);
  hold_count = 1;
  register_fuse(die_of_suffocation, nullptr, 5, kPhaseAfter);
  // Starting well outside room 0 makes a landing within its bounds proof that the hero moved.
  hero.pos = GridPos{60, 15};
  EXPECT_EQ(teleport_hero(), 0);
  EXPECT_GE(hero.pos.x, 11);
  EXPECT_LE(hero.pos.x, 20);
  EXPECT_GE(hero.pos.y, 4);
  EXPECT_LE(hero.pos.y, 7);
  EXPECT_FALSE(has_flag(hero, CF_HELD));
  EXPECT_EQ(hold_count, 0);
  EXPECT_FALSE(has_flag(*monster, CF_HOLDING));
  // The hold goes back to being an ability, so the monster may seize the hero again later.
  EXPECT_TRUE(has_flag(*monster, CF_CAN_HOLD));
  EXPECT_FALSE(has_flag(*monster, CF_SUFFOCATING));
  EXPECT_EQ(locate_fuse_slot(die_of_suffocation), nullptr);
  unlink_node(monster_list, node);
  free_item_node(node);
  rooms[0] = RoomRec{};
  level_type = kLevelRooms;
}

TEST_F(Wizard, TeleportWithNoFloorLeavesTheHeroWhereHeStands) {
  level_type = kLevelMaze;
  rooms[0] = RoomRec{10, 3, 12, 6, 0, nullptr, nullptr};  // no floor drawn
  hero.pos = GridPos{60, 15};
  teleport_hero();
  EXPECT_EQ(hero.pos, (GridPos{60, 15}));
  rooms[0] = RoomRec{};
  level_type = kLevelRooms;
}

}  // namespace
