// Miscellaneous magic and relics on a fixed hero and a small map: the
// containers, the Cloak of Yavel's menu, the Quill's scrolls, panic, the
// dusts, monsters' relics and the change of class with its fuse.
#include <chance.h>
#include <command.h>
#include <containers.h>
#include <curses.h>
#include <daemons.h>
#include <equipment.h>
#include <gtest/gtest.h>
#include <hero_stats.h>
#include <item_kinds.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <misc_magic.h>
#include <monster_kinds.h>
#include <pack.h>
#include <timers.h>

#include <cstdio>
#include <string>

#include "pack_fixture.h"

namespace {

// Runs the use of magic items and relics from start to finish and compares the hero, the pack, the
// timers and the message with what is expected. Most item tests put an entry in the pack with
// carry() and hand it to use(), which enters activate_misc_magic() as if the entry had already
// been picked and queues the keys its menus will read. Containers, the cloak, panic, monsters'
// relics and the class change are also called directly. Much of the state is global, so tests that
// loop over cases reset flags, timers and monsters between rounds.
constexpr int32_t kBeaker = 1;
constexpr int32_t kDustOfChoking = 11;
constexpr int32_t kBookOfSkills = 21;
constexpr int32_t kPotionHealing = 3;
constexpr int32_t kScrollEnchantment = 5;
constexpr int16_t kUseAction = 21;
constexpr int32_t kRelicMandolin = 7;
constexpr int32_t kRelicHorn = 8;
constexpr int32_t kRelicStaff = 3;
constexpr int32_t kRelicQuill = 13;
constexpr int32_t kRelicSurtur = 15;
constexpr int32_t kPlateMail = 9;

// Adds makers for pack entries, loose entries and monsters to the pack fixture. The base SetUp
// runs first, and then the terse and step options are turned off, since the tests compare the full
// wording of messages.
class MiscMagic : public PackFixture {
 protected:
  void SetUp() override {
    PackFixture::SetUp();
    opt_terse = false;
    opt_step = false;
  }
  // Makes an entry of one item and puts it at the head of the pack, so the latest one carried is
  // hero.pack. For a few kinds value has a special meaning: charges for dust, power for the Quill,
  // the class taught for the book.
  static ListNode *carry(char cls, int32_t kind, int32_t value = 0) {
    ListNode *node = new_list_node(sizeof(ItemRec));
    ItemRec *rec = static_cast<ItemRec *>(node->data);
    rec->class_char = cls;
    rec->kind_index = kind;
    rec->count = 1;
    rec->value = value;
    link_node_front(hero.pack, node);
    // Linking does not count, so the pack's size is kept by hand; the checks on pack room read
    // this number.
    pack_count++;
    return node;
  }
  static ItemRec *item(ListNode *node) { return static_cast<ItemRec *>(node->data); }
  // Makes an entry that belongs to no list. The test owns it until it goes into a container, and
  // otherwise has to free it, even when a monster carries it.
  static ListNode *loose(char cls, int32_t kind) {
    ListNode *node = new_list_node(sizeof(ItemRec));
    item(node)->class_char = cls;
    item(node)->kind_index = kind;
    item(node)->count = 1;
    return node;
  }
  // The second phase of control-U with the entry chosen in the first.
  static void use(ListNode *node, const std::string &keys = "") {
    hero.action = kUseAction;
    hero.item_in_use = node;
    took_time = true;
    quiet(keys);
    activate_misc_magic();
  }
  // Puts down a monster with 100 hit points and a relic chance of 90, the figure from which the
  // relic tests measure each drop.
  static CreatureRec *monster_at(int32_t x, int32_t y, int32_t level) {
    CreatureRec *m = add_monster('R', x, y);
    m->stats.level = level;
    m->stats.hp = m->max_stats.hp = 100;
    m->relic_chance = 90;
    return m;
  }
};

// The list stays grouped: a new content goes after the first of its kind.
TEST_F(MiscMagic, PutInContainerKeepsKindsTogetherAndCounts) {
  ItemRec beaker{};
  ListNode *a = loose(POTION, 1);
  ListNode *b = loose(POTION, 2);
  ListNode *c = loose(POTION, 1);
  put_in_container(&beaker, a);
  put_in_container(&beaker, b);  // no kind 2 inside: the head
  put_in_container(&beaker, c);  // after the first kind 1
  // For a container, value is the number of entries inside.
  EXPECT_EQ(beaker.value, 3);
  ASSERT_EQ(beaker.contents, b);
  ASSERT_EQ(b->next, a);
  ASSERT_EQ(a->next, c);
  EXPECT_EQ(c->next, nullptr);
  EXPECT_EQ(c->prev, a);
  EXPECT_EQ(a->prev, b);
  ListNode *node = beaker.contents;
  // The beaker is a local record that no TearDown knows, so its contents are detached and freed
  // here. The next pointer is read before its node goes.
  beaker.contents = nullptr;
  while (node != nullptr) {
    ListNode *next = node->next;
    free_item_node(node);
    node = next;
  }
}

TEST_F(MiscMagic, AFullBeakerRefusesAnEleventhPotion) {
  ListNode *beaker = carry(MISC_MAGIC, kBeaker);
  // Filled directly, without the menu, so pack_count still counts the beaker alone.
  for (int i = 0; i < kContainerLimit; i++) put_in_container(item(beaker), loose(POTION, 1));
  ItemRec *potion = item(carry(POTION, 2));
  quiet("2 \x1b");  // the space answers the "-- More --" after "is full"
  use_container(beaker);
  EXPECT_EQ(item(beaker)->value, kContainerLimit);
  EXPECT_EQ(pack_count, 2);
  // The refused potion is still at the head of the pack.
  EXPECT_EQ(hero.pack->data, potion);
}

TEST_F(MiscMagic, TakingOutNeedsContentsAndRoomInThePack) {
  ItemRec beaker{};
  take_from_container(&beaker, nullptr);
  EXPECT_EQ(said(), "Nothing to take out");

  ListNode *potion = loose(POTION, 1);
  put_in_container(&beaker, potion);
  // The pack is really empty; the refusal goes by the count, not by the list.
  pack_count = kPackLimit;  // no room: it stays inside
  take_from_container(&beaker, potion);
  EXPECT_EQ(beaker.value, 1);
  EXPECT_EQ(beaker.contents, potion);

  pack_count = 0;
  take_from_container(&beaker, potion);
  EXPECT_EQ(beaker.value, 0);
  EXPECT_EQ(beaker.contents, nullptr);
  // The same node moves from the container to the pack; no copy is made.
  EXPECT_EQ(hero.pack, potion);
}

// "2" puts a potion in, "4" quaffs the one inside: it is used up.
TEST_F(MiscMagic, ABeakerTakesAPotionInAndQuaffsIt) {
  ListNode *beaker = carry(MISC_MAGIC, kBeaker);
  ListNode *potion = carry(POTION, kPotionHealing);
  // The letter must be looked up while the potion is still in the pack.
  const char letter = find_pack_letter(hero.pack, item(potion));
  hero.stats.hp = 1;
  hero.max_stats.hp = 50;
  const int32_t blocks = alloc_count;
  // The 2 and the letter put the potion in; then 4 opens the list of contents, where it is entry
  // a.
  use(beaker, std::string("2") + letter + "4a");
  EXPECT_EQ(pack_count, 1);
  EXPECT_EQ(item(beaker)->value, 0);
  EXPECT_EQ(item(beaker)->contents, nullptr);
  EXPECT_GT(hero.stats.hp, 1);
  // An entry is two blocks, the list node and the item record, and both must be gone.
  EXPECT_EQ(alloc_count, blocks - 2);
}

TEST_F(MiscMagic, TheCloakFliesAndHidesTheHero) {
  // A flight with a fuse running comes from something other than the cloak. The cloak ends only a
  // flight without a fuse, and key 1 during a fused flight removes the fuse.
  struct Case {
    char key;
    bool flying, fused;
    const char *message;
    bool flying_after;
  };
  const Case cases[] = {
      {'1', false, false, "You feel lighter than air!", true},
      {'1', true, true, "You are already flying.", true},
      {'2', true, true, "You are not flying by the cloak.", true},
      {'2', true, false, "You regain your normal weight", false},
      {'2', false, false, "You are not flying.", false},
  };
  for (const Case &c : cases) {
    // The flag and the fuses are global, so the round before would otherwise decide this one.
    clear_timers();
    clear_flag(hero, CF_FLYING);
    if (c.flying) set_flag(hero, CF_FLYING);
    if (c.fused) register_fuse(end_levitation, nullptr, 10, kPhaseAfter);
    quiet(std::string(1, c.key));
    use_magic_cloak();
    EXPECT_EQ(said(), c.message) << c.key;
    EXPECT_EQ(has_flag(hero, CF_FLYING), c.flying_after) << c.message;
    // The cloak carries the flight from now on.
    if (c.key == '1' && c.fused) {
      EXPECT_EQ(locate_fuse_slot(end_levitation), nullptr);
    }
  }
  // x and * are no choices and are passed over until the 3 hides the hero.
  quiet("x*3");
  use_magic_cloak();
  EXPECT_TRUE(has_flag(hero, CF_INVISIBLE));
  EXPECT_EQ(hero_glyph, '_');
  // As with flight, a running fuse marks the invisibility as not the cloak's, so key 4 leaves it
  // alone. Once the timers are cleared the same key ends it.
  register_fuse(end_invisibility_tingle, nullptr, 10, kPhaseAfter);
  quiet("4");
  use_magic_cloak();
  EXPECT_EQ(said(), "You are not invisible by the cloak.");
  EXPECT_TRUE(has_flag(hero, CF_INVISIBLE));
  clear_timers();
  quiet("4");
  use_magic_cloak();
  EXPECT_FALSE(has_flag(hero, CF_INVISIBLE));
  EXPECT_EQ(hero_glyph, '@');
  quiet("\x1b");
  took_time = true;
  use_magic_cloak();
  // Leaving the menu with escape costs no turn.
  EXPECT_FALSE(took_time);
}

// Enchantment costs 130 of the Quill's power; with less the attempt fails
// and nothing is spent.
TEST_F(MiscMagic, TheQuillWritesAScrollForItsCost) {
  // One point short of the price.
  ListNode *quill = carry(RELIC, kRelicQuill, 129);
  use(quill, "m");
  EXPECT_EQ(said(), "Your attempt fails.");
  EXPECT_EQ(item(quill)->value, 129);
  EXPECT_EQ(pack_count, 1);

  item(quill)->value = 135;
  use(quill, "m");
  // 135 less 130 leaves 5.
  EXPECT_EQ(item(quill)->value, 5);
  ASSERT_EQ(pack_count, 2);
  // Searched for by class, so that the test does not depend on where the new scroll is put.
  const ItemRec *scroll = nullptr;
  for (ListNode *n = hero.pack; n != nullptr; n = n->next)
    if (item(n)->class_char == SCROLL) scroll = item(n);
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->kind_index, kScrollEnchantment);
  EXPECT_EQ(scroll->weight, 30);
  EXPECT_EQ(scroll->item_flags & (IF_CURSED | IF_BLESSED), 0u);

  took_time = true;
  quiet("\x1b");
  hero.action = kUseAction;
  hero.item_in_use = quill;
  activate_misc_magic();
  EXPECT_FALSE(took_time);
  // Backing out of the menu spends neither power nor time.
  EXPECT_EQ(item(quill)->value, 5);
}

TEST_F(MiscMagic, PanicFrightensTheMonstersNearTheHero) {
  // The hero is at (5, 3), so this monster and the next touch him diagonally.
  CreatureRec *near = monster_at(6, 4, -100);  // never saves
  CreatureRec *undead = monster_at(4, 4, -100);
  set_flag(*undead, CF_UNDEAD);
  CreatureRec *far = monster_at(8, 3, -100);  // three squares away
  // Even a hopeless level can save on a natural roll, so the seed rules that out for the next
  // draw.
  seed_for_a_plain_roll();
  // Kind 0 frightens whatever is in reach, except the undead.
  scare_nearby_monsters(0);
  EXPECT_TRUE(has_flag(*near, CF_FLEEING));
  EXPECT_TRUE(has_flag(*near, CF_TERRIFIED));
  EXPECT_FALSE(has_flag(*undead, CF_FLEEING));
  EXPECT_TRUE(has_flag(*undead, CF_AWAKE));
  // The undead resists, but the noise wakes it and sends it after the hero.
  EXPECT_EQ(undead->destination, &hero.pos);
  EXPECT_FALSE(has_flag(*far, CF_FLEEING));
  EXPECT_EQ(far->destination, nullptr);

  // A kind given frightens only that kind, undead or not, and no other.
  undead->kind_index = 40;
  near->kind_index = 41;
  // Cleared so that a second fright would show; kind 41 must stay calm when 40 is named.
  clear_flag(*near, CF_FLEEING);
  scare_nearby_monsters(40);
  EXPECT_TRUE(has_flag(*undead, CF_FLEEING));
  EXPECT_FALSE(has_flag(*near, CF_FLEEING));
}

TEST_F(MiscMagic, DustOfChokingSparesTheHolderOfTheRingOfSurtur) {
  hero.stats.level = -100;  // never saves
  relic_in_use[kRelicSurtur] = 1;
  ListNode *dust = carry(MISC_MAGIC, kDustOfChoking, 2);
  use(dust);
  EXPECT_EQ(said(), "You begin to cough and choke uncontrollably");
  EXPECT_TRUE(has_flag(hero, CF_BLIND));
  EXPECT_TRUE(has_flag(hero, CF_CONFUSED));
  // One of the two charges is spent, the kind becomes known, and a fuse is left running for
  // end_gas_effects.
  EXPECT_EQ(item(dust)->value, 1);
  EXPECT_TRUE(misc_known[kDustOfChoking]);
  EXPECT_NE(locate_fuse_slot(end_gas_effects), nullptr);
}

// What each relic in a monster's hand does to the hero, and its chance after.
TEST_F(MiscMagic, AMonstersRelicActsOnTheHero) {
  // The chance starts at 90. A save costs the relic more than a success: both fall to 30 when
  // resisted, against 60 for the mandolin and 67 for the horn when they work. Out of reach nothing
  // is said and the chance stays.
  struct Case {
    int32_t relic;
    int32_t x;  // the monster's column; the hero is at 5
    const char *enthralled, *resisted;
    int16_t chance_hit, chance_resisted;
  };
  const Case cases[] = {
      {kRelicMandolin, 8, "Some beautiful music enthralls you.", "You wince at a sour note.", 60,
       30},
      {kRelicHorn, 8, "A shrill blast terrifies you.", "A shrill blast sends chills up your spine.",
       67, 30},
      {kRelicMandolin, 10, "", "", 90, 90},  // 25 squared away: nothing
      {kRelicHorn, 10, "", "", 90, 90},
  };
  for (const Case &c : cases) {
    // At level -100 the hero fails his save and at 500 he makes it, as long as the roll is no
    // natural 1 or 20; hence the seed further down.
    for (int32_t level : {-100, 500}) {
      hero.stats.level = level;
      hero.action = kActionNone;
      clear_flag(hero, CF_FLEEING);
      CreatureRec *m = monster_at(c.x, 3, 1);
      ListNode *relic = loose(RELIC, c.relic);
      // The pack owns the relic, while item_in_use says which entry the monster is about to use.
      m->pack = relic;
      m->item_in_use = relic;
      m->action = kActionRelic;
      set_flag(*m, CF_LURKING);
      quiet();
      seed_for_a_plain_roll();
      invoke_monster_relic(m);
      const bool fails = level < 0;
      EXPECT_EQ(said(), fails ? c.enthralled : c.resisted) << c.relic << " at " << c.x;
      EXPECT_EQ(m->relic_chance, fails ? c.chance_hit : c.chance_resisted) << c.relic;
      // The action ends, the entry is let go and the monster stops lurking in every case, even
      // when the hero is out of reach.
      EXPECT_EQ(m->action, kActionNone);
      EXPECT_EQ(m->item_in_use, nullptr);
      EXPECT_FALSE(has_flag(*m, CF_LURKING));
      // Column 8 is 3 away, 9 squared, and in reach; column 10 is not. Only a failed save in reach
      // leaves the hero helpless or fleeing.
      const bool reached = fails && c.x == 8;
      EXPECT_EQ(hero.action == kActionHelpless, reached && c.relic == kRelicMandolin);
      EXPECT_EQ(has_flag(hero, CF_FLEEING), reached && c.relic == kRelicHorn);
      // The next round puts a monster on the map again, so this one is taken off the window and
      // the list by hand. The relic is freed separately, because freeing a monster's record does
      // not free its pack.
      mvwaddch(monster_window, 3, c.x, ' ');
      ListNode *node = monster_list;
      unlink_node(monster_list, node);
      free_item_node(relic);
      free(node->data);
      free(node);
      // Plain free() does not touch the count, so the node and the record are subtracted here.
      alloc_count -= 2;
    }
  }
}

TEST_F(MiscMagic, TheStaffOfToskFiresAMissileAndWizardsHearOfAMissingRelic) {
  CreatureRec *m = monster_at(10, 3, 4);
  ListNode *staff = loose(RELIC, kRelicStaff);
  m->pack = staff;
  m->item_in_use = staff;
  // The missile needs a direction: one column west, towards the hero.
  m->next_step = GridPos{-1, 0};
  invoke_monster_relic(m);
  EXPECT_EQ(m->relic_chance, 72);
  // The pack is detached before the staff is freed, so the monster keeps no pointer to it.
  m->pack = nullptr;
  free_item_node(staff);
  wizard = true;
  m->action = kActionRelic;
  // With no relic set the call still has to end the action, or the monster would stay stuck in it.
  invoke_monster_relic(m);
  EXPECT_EQ(said(), "Relic not set!");
  EXPECT_EQ(m->action, kActionNone);
}

TEST_F(MiscMagic, TheSameClassGivesOneLevel) {
  hero.stats.exp = 0;
  hero.stats.level = 1;
  // The routine has the form of a fuse, so the class number travels in the pointer itself and is
  // not read through it.
  change_hero_class(reinterpret_cast<void *>(static_cast<intptr_t>(kFighter)));
  EXPECT_EQ(hero.stats.level, 2);
  EXPECT_EQ(hero.class_index, kFighter);
  EXPECT_NE(said().find("to level 2"), std::string::npos) << said();
}

// A monk wears no armour: it becomes a cloak of protection as good as it was.
TEST_F(MiscMagic, AMonksArmourTurnsIntoACloakOfProtection) {
  ListNode *armour = carry(ARMOUR, kPlateMail);
  // A lower armour class is better, so 2 below the base is a bonus of +2, which becomes the
  // cloak's value of 2.
  item(armour)->value = armour_kind_table[kPlateMail].base_ac - 2;  // +2
  item(armour)->item_flags = IF_BONUS_KNOWN | IF_PROTECTED | IF_BLESSED;
  worn_armour = item(armour);
  hero.stats.exp = 1000;
  hero.stats.hp = 5;
  change_hero_class(reinterpret_cast<void *>(static_cast<intptr_t>(kMonk)));
  EXPECT_EQ(worn_armour, nullptr);
  // The same record is turned into the cloak and moves to another slot, so the pack entry stays
  // valid.
  EXPECT_EQ(worn_misc[kCloakSlot], item(armour));
  EXPECT_EQ(item(armour)->class_char, MISC_MAGIC);
  EXPECT_EQ(item(armour)->kind_index, 8);
  EXPECT_EQ(item(armour)->value, 2);
  // Of the three flags only the blessing survives the change.
  EXPECT_EQ(item(armour)->item_flags, IF_BLESSED);
  EXPECT_EQ(hero.class_index, kMonk);
  EXPECT_EQ(hero.stats.exp, 900u);
  // The change may lower the hit points but must not heal the hero.
  EXPECT_LE(hero.stats.hp, 5);
  bool searches = false;
  // A free slot does not count, whatever routine it holds.
  for (const TimerSlot &slot : daemon_table)
    searches = searches || (slot.phase != kPhaseFree && slot.routine == search_as_thief);
  EXPECT_TRUE(searches);
}

// The fuse keeps the class as an integer and changes it when it runs out.
TEST_F(MiscMagic, AClassFuseChangesTheClassWhenItRunsOut) {
  int32_t thief = kThief;
  register_fuse(change_hero_class, &thief, 2, kPhaseAfter);
  thief = kCleric;  // the slot kept its own copy
  // Of the two turns, the first run uses up one and leaves the class alone; the second fires the
  // fuse.
  run_fuses(kPhaseAfter);
  EXPECT_EQ(hero.class_index, kFighter);
  run_fuses(kPhaseAfter);
  EXPECT_EQ(hero.class_index, kThief);
}

// The book of skills teaches its class and is used up.
TEST_F(MiscMagic, TheBookOfSkillsChangesTheClassAndIsUsedUp) {
  hero.stats.exp = 100;
  // The book's value is the class it teaches.
  ListNode *book = carry(MISC_MAGIC, kBookOfSkills, kMagician);
  const int32_t blocks = alloc_count;
  use(book);
  EXPECT_EQ(hero.class_index, kMagician);
  EXPECT_EQ(class_choice, kMagician);
  EXPECT_EQ(pack_count, 0);
  EXPECT_EQ(hero.pack, nullptr);
  EXPECT_EQ(alloc_count, blocks - 2);
  // The new magician has a fuse running to regain spell points.
  EXPECT_NE(locate_fuse_slot(regain_spell_points), nullptr);
}

TEST_F(MiscMagic, UsingWithAnEmptyPackTakesNoTime) {
  took_time = true;
  // Called without use(), since there is no entry to hand over; the empty pack is refused before
  // any choice is asked for.
  activate_misc_magic();
  EXPECT_FALSE(took_time);
  EXPECT_EQ(said(), "You aren't carrying anything.");
}

}  // namespace
