// Wielding, wearing, taking off and dropping on the small fixed room: the
// slots, the refusals, the worn effects and the extra turn of armour.
#include <dropping.h>
#include <equipment.h>
#include <game_state.h>
#include <hero_stats.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <item_names.h>
#include <pack.h>
#include <rings.h>
#include <throwing.h>
#include <timers.h>
#include <turn_state.h>

#include <string>

#include "monster_fixture.h"

namespace {

// The tests play the item commands as a player does: an item goes into the pack, its letter is
// pushed as a key, the command runs, and then the slots, the hero's stats and the last message are
// compared. The helper carry makes the items and choose turns one into its key press. Slots hold
// bare pointers to item records and are global, so the fixture empties them around each test. The
// counter here is raised by a daemon, which makes the extra turns that a command spends visible.
int idle_turns = 0;
void count_turn(void *) { idle_turns++; }

class EquipmentTest : public MonsterFixture {
 protected:
  // The base fixture is set up first, since the hero's values below are laid over the state it
  // leaves.
  void SetUp() override {
    MonsterFixture::SetUp();
    wielded_weapon = worn_armour = nullptr;
    for (ItemRec *&slot : worn_misc) slot = nullptr;
    for (int32_t &counter : relic_in_use) counter = 0;
    hero.class_index = 0;
    hero.stats.str = hero.max_stats.str = 16;
    hero.stats.dex = 12;
    hero.stats.capacity = 100000;  // the pack takes whatever a test gives
    opt_terse = false;
    opt_askme = false;
    idle_turns = 0;
  }
  // The slots are emptied before the base is torn down, so that none is left pointing at a test's
  // item.
  void TearDown() override {
    wielded_weapon = worn_armour = nullptr;
    for (ItemRec *&slot : worn_misc) slot = nullptr;
    for (ItemRec *&slot : worn_rings) slot = nullptr;
    MonsterFixture::TearDown();
  }
  // An item of the class and kind put into the pack; its letter.
  static ItemRec *carry(char cls, int32_t kind, int32_t count = 1) {
    ListNode *node = new_list_node(sizeof(ItemRec));
    ItemRec *item = static_cast<ItemRec *>(node->data);
    item->class_char = cls;
    item->kind_index = kind;
    item->count = count;
    item->weight = 10;
    add_item_to_pack(node, true, nullptr);
    return item;
  }
  // Runs a command that asks for the pack entry of the item.
  static void choose(void (*command)(), const ItemRec *item) {
    // A message still on the line would make the next one wait at "-- More --" and swallow the
    // pushed letter.
    msg_col = 0;
    // Set beforehand, so that a false afterwards can only come from the command refusing to use
    // the turn.
    took_time = true;
    // The letter is looked up at the moment of the call, so a test need not know where the item
    // stands in the pack.
    GameScreen::keys(std::string(1, find_pack_letter(hero.pack, item)));
    command();
  }
  static std::string said() { return last_message; }
};

TEST_F(EquipmentTest, ANinthRingIsRefusedAndGauntletsBlockRings) {
  // One ring more than there are slots; the last is the one refused.
  ItemRec *rings[kRingSlots + 1];
  for (ItemRec *&ring : rings) ring = carry(kRingClass, 12);
  for (int i = 0; i < kRingSlots; i++) choose(wear_command, rings[i]);
  for (int i = 0; i < kRingSlots; i++) EXPECT_EQ(worn_rings[i], rings[i]) << "slot " << i;
  choose(wear_command, rings[kRingSlots]);
  EXPECT_EQ(said(), "You already have on eight rings");
  EXPECT_FALSE(is_item_in_use(rings[kRingSlots]));

  // Gauntlets go on over rings already worn, but from then on no ring can be put on or taken off.
  ItemRec *gauntlets = carry(kMiscClass, kGauntletsOfDexterity);
  choose(wear_command, gauntlets);
  EXPECT_EQ(worn_misc[kGauntletsSlot], gauntlets);
  choose(remove_worn_command, rings[0]);
  EXPECT_EQ(said(), "You have to remove your gauntlets first!");
  EXPECT_EQ(worn_rings[0], rings[0]);
  choose(remove_worn_command, gauntlets);
  choose(remove_worn_command, rings[0]);
  EXPECT_EQ(worn_rings[0], nullptr);
  choose(wear_command, gauntlets);
  // Slot 0 is free by now, so the refusal can come only from the gauntlets and not from a full set
  // of rings.
  choose(wear_command, rings[0]);
  EXPECT_EQ(said(), "You have to remove your gauntlets first!");
  EXPECT_EQ(worn_rings[0], nullptr);
}

TEST_F(EquipmentTest, RingEffectsComeAndGoWithTheRing) {
  ItemRec *dexterity = carry(kRingClass, kRingDexterityKind);
  dexterity->value = 2;
  ItemRec *fire = carry(kRingClass, kRingFireResistanceKind);
  ItemRec *searching = carry(kRingClass, kRingSearchingKind);
  choose(wear_command, dexterity);
  choose(wear_command, fire);
  choose(wear_command, searching);
  // The ring's value is added to the stat: 12 + 2 = 14, and back to 12 when it comes off. The
  // searching ring works through a daemon instead, hence the count of 1.
  EXPECT_EQ(hero.stats.dex, 14);
  EXPECT_TRUE(has_flag(hero, CF_RESISTS_FIRE));
  EXPECT_EQ(daemon_count, 1);
  for (const ItemRec *ring : {dexterity, fire, searching}) choose(remove_worn_command, ring);
  EXPECT_EQ(hero.stats.dex, 12);
  EXPECT_FALSE(has_flag(hero, CF_RESISTS_FIRE));
  EXPECT_EQ(daemon_count, 0);
  // A ring taken off stays in the pack, so the third one carried still has the letter c.
  EXPECT_EQ(said(), std::string("Was wearing c) ") + describe_item(searching, true));
}

TEST_F(EquipmentTest, AThiefWearsOnlyLeatherArmour) {
  hero.class_index = 3;
  struct Case {
    int32_t kind;
    bool worn;
  };
  for (const Case &c : {Case{0, true}, Case{2, true}, Case{1, false}, Case{8, false}}) {
    ItemRec *armour = carry(kArmourClass, c.kind);
    choose(wear_command, armour);
    EXPECT_EQ(worn_armour == armour, c.worn) << armour_kind_table[c.kind].name;
    if (!c.worn) {
      EXPECT_EQ(said(), "Thieves can only wear leather or studded leather armor");
    }
    // Emptied by hand, or the next case would be refused for armour already worn before the
    // thief's rule was tried.
    worn_armour = nullptr;
  }
}

TEST_F(EquipmentTest, ArmourCostsAnExtraTurnOnAndOff) {
  // The daemon runs once for each turn the command itself passes, so the count rises only by the
  // extra turns.
  register_daemon(count_turn, nullptr, kPhaseAfter);
  ItemRec *armour = carry(kArmourClass, 5);
  choose(wear_command, armour);
  EXPECT_EQ(worn_armour, armour);
  EXPECT_EQ(idle_turns, 1);
  EXPECT_EQ(said(), "You are now wearing chain mail.");
  EXPECT_NE(armour->item_flags & IF_BONUS_KNOWN, 0u);
  ItemRec *other = carry(kArmourClass, 0);
  choose(wear_command, other);
  EXPECT_EQ(said(), "You are already wearing armor.  You'll have to take it off first.");
  EXPECT_FALSE(took_time);
  choose(remove_worn_command, armour);
  EXPECT_EQ(worn_armour, nullptr);
  // One turn for putting on and one for taking off; the refused second armour in between added
  // none.
  EXPECT_EQ(idle_turns, 2);
  stop_daemon(count_turn);
}

TEST_F(EquipmentTest, CursedWornItemsStayAndWieldingSwapsWeapons) {
  ItemRec *mace = carry(kWeaponClass, 0);
  ItemRec *sword = carry(kWeaponClass, 6);
  choose(wield_command, mace);
  EXPECT_EQ(wielded_weapon, mace);
  // Cursed only once it is in the hand, so that the next wield has to get past it.
  mace->item_flags |= IF_CURSED;
  choose(wield_command, sword);
  EXPECT_EQ(said(), "You can't.  It appears to be cursed.");
  EXPECT_EQ(wielded_weapon, mace);
  mace->item_flags = 0;
  hero.class_index = 1;
  GameScreen::keys(" ");  // the "-- More --" after "You were wielding"
  choose(wield_command, sword);
  EXPECT_EQ(said(), std::string("Only fighters can wield a ") + item_kind_name(kWeaponClass, 6));
  // The mace is put away before the class is checked, so the refusal leaves the hand empty.
  EXPECT_EQ(wielded_weapon, nullptr);
}

TEST_F(EquipmentTest, ARelicIsNeverDroppedAndEachTryCounts) {
  ItemRec *relic = carry(kRelicClass, 2);
  relic_in_use[2] = 1;
  seed_random(3);
  for (int tries = 0; tries < 3; tries++) {
    msg_col = 0;
    EXPECT_FALSE(release_item_check(relic));
    EXPECT_EQ(said(), "You cannot bring yourself to release it.");
  }
  // The count began at 1 and each of the three refused tries added one.
  EXPECT_EQ(relic_in_use[2], 4);
  EXPECT_EQ(pack_count, 1);
}

TEST_F(EquipmentTest, DroppingTakesOneOfAStackOrAWholeBunch) {
  ItemRec *rations = carry(':', 0, 3);
  ItemRec *arrows = carry(kWeaponClass, kArrows, 12);
  // A group number makes the arrows a bunch, which is dropped whole: all 12 go. The rations have
  // none, so one of the 3 goes to the floor and 2 stay.
  arrows->group = 4;
  GameScreen::keys("a");
  msg_col = 0;
  EXPECT_TRUE(drop_command(nullptr));
  EXPECT_EQ(rations->count, 2);
  ASSERT_NE(level_items, nullptr);
  const ItemRec *dropped = static_cast<const ItemRec *>(level_items->data);
  EXPECT_EQ(dropped->count, 1);
  EXPECT_EQ(dropped->pos, hero.pos);
  EXPECT_EQ(static_cast<char>(mvinch(hero.pos.y, hero.pos.x) & A_CHARTEXT), ':');
  // The two rations left keep the letter a, so the arrows are still b.
  GameScreen::keys("b");
  msg_col = 0;
  EXPECT_TRUE(drop_command(nullptr));
  // The bunch moves as the same record and is linked at the front of the level's list.
  EXPECT_EQ(static_cast<const ItemRec *>(level_items->data), arrows);
  EXPECT_EQ(arrows->count, 12);
  EXPECT_EQ(pack_count, 1);
}

TEST_F(EquipmentTest, AnItemDroppedIntoAPoolSinksByItsInSentenceName) {
  carry(kWeaponClass, 1);
  // The command reads the square from the screen, so drawing the character is enough to make a
  // pool.
  mvaddch(hero.pos.y, hero.pos.x, '"');
  GameScreen::keys("a");
  msg_col = 0;
  EXPECT_TRUE(drop_command(nullptr));
  EXPECT_EQ(said(), "Your a long sword sinks out of sight.");
  EXPECT_EQ(pack_count, 0);
  // A sunk item is in neither list.
  EXPECT_EQ(level_items, nullptr);
}

TEST_F(EquipmentTest, ADroppedScareMonsterScrollIsSpoiled) {
  constexpr int32_t kScareMonster = 7;
  ItemRec *plain = carry(kScrollClass, kScareMonster);
  // Blessed before it goes in, so that it keeps an entry of its own.
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *blessed = static_cast<ItemRec *>(node->data);
  *blessed = *plain;
  blessed->item_flags = IF_BLESSED;
  add_item_to_pack(node, true, nullptr);
  ASSERT_NE(find_pack_letter(hero.pack, blessed), 'z');
  GameScreen::keys(std::string(1, find_pack_letter(hero.pack, plain)));
  msg_col = 0;
  drop_command(nullptr);
  EXPECT_EQ(plain->item_flags, IF_CURSED);
  // One step aside, so that the second scroll lands on a square of its own.
  hero.pos.x++;
  GameScreen::keys(std::string(1, find_pack_letter(hero.pack, blessed)));
  msg_col = 0;
  drop_command(nullptr);
  // A blessed scroll loses only its blessing; the curse is put on the plain one.
  EXPECT_EQ(blessed->item_flags, 0u);
}

TEST_F(EquipmentTest, NothingIsDroppedOnAWall) {
  carry(':', 0);
  // No key is pushed here: the square is refused before the command asks for an item.
  hero.pos = GridPos{0, 3};
  msg_col = 0;
  EXPECT_FALSE(drop_command(nullptr));
  EXPECT_EQ(said(), "Can't leave it here");
  EXPECT_EQ(pack_count, 1);
}

TEST_F(EquipmentTest, RingFoodCostsAndBonusTexts) {
  struct Case {
    int32_t kind;
    int32_t value;
    int32_t food;
    const char *bonus;
  };
  // A cost below zero saves food. Kind 10 saves its value plus one, so 0 gives -1 and 2 gives -3,
  // but at -2 it costs 2.
  const Case cases[] = {
      {2, 0, 1, ""},
      {9, 0, 2, ""},
      {23, 0, 3, ""},
      {10, 0, -1, " +0"},
      {10, 2, -3, " +2"},
      {10, -2, 2, " -2"},
      {kRingProtectionKind, 1, 0, " +1"},
      {kRingAggravateKind, 0, 0, " cursed"},
  };
  for (const Case &c : cases) {
    ItemRec ring{};
    ring.class_char = kRingClass;
    ring.kind_index = c.kind;
    ring.value = c.value;
    ring.item_flags = IF_BONUS_KNOWN | (c.kind == kRingAggravateKind ? IF_CURSED : 0);
    worn_rings[2] = &ring;
    EXPECT_EQ(compute_ring_food_cost(2), c.food) << c.kind;
    EXPECT_STREQ(format_ring_bonus(&ring), c.bonus) << c.kind;
    // With neither flag set the text is empty, whatever the value, so an unknown bonus is not
    // given away.
    ring.item_flags = 0;
    EXPECT_STREQ(format_ring_bonus(&ring), "") << c.kind;
    worn_rings[2] = nullptr;
  }
  // An empty slot costs nothing.
  EXPECT_EQ(compute_ring_food_cost(2), 0);
}

}  // namespace
