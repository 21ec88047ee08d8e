// Items of aquarn5: names by class and knowledge, the constructors, the pack's
// stacking, placement and relic rules, the pile menu and the potion effects,
// on the small fixed map of the monster tests.
#include <daemons.h>
#include <gtest/gtest.h>
#include <item_creation.h>
#include <item_names.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <timers.h>

#include <cstring>
#include <string>

#include "items_fixture.h"

namespace {

// One item and the name expected for it. kind_known goes to the known table of the item's class,
// while flags holds what is known of this single item; what only labels a failure.
struct NameCase {
  const char *what;
  int32_t cls;
  int32_t kind;
  int32_t count;
  uint32_t flags;
  int32_t value;
  bool kind_known;
  bool lower;
  const char *expected;
};

TEST_F(Items, NamesFollowTheClassAndWhatThePlayerKnows) {
  // Knowledge comes from two places. An unknown kind shows its look, a known one its name with the
  // look in brackets, and an item flagged IF_KIND_KNOWN its name even though the table still says
  // unknown. The bonus or charges appear only with IF_BONUS_KNOWN. The last argument, lower, gives
  // a small first letter and no full stop. A relic index or class without an entry falls back to a
  // vague name.
  const NameCase cases[] = {
      {"unknown potion", '!', 3, 1, 0, 0, false, false, "An amber potion."},
      {"several unknown potions", '!', 3, 2, 0, 0, false, false, "2 amber potions."},
      {"known potion", '!', 3, 1, 0, 0, true, false, "A potion of healing (amber)."},
      {"potion shown known", '!', 3, 1, IF_KIND_KNOWN | IF_BONUS_KNOWN | IF_BLESSED, 0, false,
       false, "A blessed potion of healing."},
      {"ration", ':', kRation, 1, 0, 0, false, false, "Some food."},
      {"rations", ':', kRation, 3, 0, 0, false, false, "3 rations of food."},
      {"fruit", ':', kFruit, 2, 0, 0, false, false, "2 mangos."},
      {"lower-case food", ':', kRation, 1, 0, 0, false, true, "some food"},
      {"known cursed ring", '=', 11, 1, IF_CURSED | IF_BONUS_KNOWN, 0, true, false,
       "A cursed ring of teleportation (ruby)."},
      {"known ring with a bonus", '=', 0, 1, IF_BONUS_KNOWN, 2, true, false,
       "A +2 ring of protection (ruby)."},
      {"unknown ring", '=', 0, 1, 0, 2, false, false, "A ruby ring."},
      {"stick of a known kind", '/', 0, 1, 0, 5, true, false, "A staff of light (oak)."},
      {"identified stick", '/', 0, 1, IF_BONUS_KNOWN, 5, true, false,
       "A normal staff of light [5 charges] (oak)."},
      {"unknown stick", '/', 0, 1, 0, 5, false, false, "A oak staff."},
      {"unknown relic", ',', kRelicAnkh, 1, 0, 0, false, false, "A golden ankh."},
      {"relic past its table", ',', 40, 1, 0, 0, false, false, "A magical item."},
      {"gold", '*', 0, 25, 0, 0, false, false, "25 Pieces of Gold."},
      {"odd class", 1, 0, 1, 0, 0, false, false, "Something bizarre ^A."},
      {"several weapons", ')', kDagger, 8, 0, 0, false, false, "8 daggers."},
      {"unknown weapon", ')', kArrows, 1, 0, 0, false, false, "A arrow."},
  };
  for (const NameCase &c : cases) {
    // Zeroed for each case, so no label, group or flag carries over from the one before.
    ItemRec item{};
    item.class_char = c.cls;
    item.kind_index = c.kind;
    item.count = c.count;
    item.item_flags = c.flags;
    item.value = c.value;
    // Written for false as well as true, because cases share kinds: potion 3 is unknown, then
    // known, then unknown again.
    if (c.cls == '!') potion_known[c.kind] = c.kind_known;
    if (c.cls == '=') ring_known[c.kind] = c.kind_known;
    if (c.cls == '/') stick_known[c.kind] = c.kind_known;
    EXPECT_STREQ(describe_item(&item, c.lower), c.expected) << c.what;
  }
}

TEST_F(Items, TheWornAndWieldedItemsSayItAndIdentifiedOnesShowTheirBonus) {
  // The last two arguments are the bonuses that the name shows in the same order, "+1, +2". The
  // mail has one bonus, so only its third argument matters to the name.
  ListNode *mace = make_item_of_kind(')', kMace, 1, 2);
  ListNode *mail = make_item_of_kind(']', 5, 1, 0);
  item_of(mace)->item_flags |= IF_BONUS_KNOWN;
  item_of(mail)->item_flags |= IF_BONUS_KNOWN;
  // The ending "weapon in hand" depends on which record these globals point to, not on a flag in
  // the item.
  wielded_weapon = item_of(mace);
  worn_armour = item_of(mail);
  EXPECT_STREQ(describe_item(item_of(mace), false), "A +1, +2 mace (weapon in hand).");
  EXPECT_STREQ(describe_item(item_of(mail), false), "+1 chain mail (being worn).");
  // Cleared before the records are freed, so that neither global is left pointing at freed memory.
  wielded_weapon = worn_armour = nullptr;
  free_item_node(mace);
  free_item_node(mail);
}

TEST_F(Items, LongGuessesAndLabelsAreCutToTheScreenAndNeverReadAsFormats) {
  const std::string guess(300, '%');
  // Taken with alloc_counted because TearDown frees any guess left behind and lowers alloc_count
  // for it. The extra byte holds the terminator.
  potion_guess[0] = static_cast<char *>(alloc_counted(guess.size() + 1));
  memcpy(potion_guess[0], guess.c_str(), guess.size() + 1);
  ItemRec item{};
  item.class_char = '!';
  item.count = 1;
  memset(item.label, 'x', sizeof item.label);  // no terminator inside
  // Copied into a string because describe_item is called again below. The percent signs show
  // whether the guess was used as a format: printf would turn each "%%" into a single "%".
  const std::string name = describe_item(&item, false);
  EXPECT_EQ(name.rfind("A potion called %%%%", 0), 0u);
  // The 300-character guess is cut so that the whole name, label included, fits in COLS - 4
  // characters; on an 80-column screen that is 76.
  EXPECT_EQ(name.size(), static_cast<size_t>(COLS - 4));
  ItemRec labelled{};
  labelled.class_char = ':';
  labelled.count = 1;
  memset(labelled.label, 'x', sizeof labelled.label);
  // A label that fills its field has no terminator, so reading must stop at the field's size, here
  // 20 characters.
  EXPECT_EQ(std::string(describe_item(&labelled, true)), "some food <" + std::string(20, 'x') + ">");
}

TEST_F(Items, KindsMadeWithABonusAreBlessedOrCursedByTheirRules) {
  ListNode *armour = make_item_of_kind(']', 0, 2, 0);
  // A bonus lowers the armour's value, since a lower class is better: leather has a base of 8, so
  // +2 gives 6.
  EXPECT_EQ(item_of(armour)->value, armour_kind_table[0].base_ac - 2);
  EXPECT_NE(item_of(armour)->item_flags & IF_BLESSED, 0u);
  ListNode *ring = make_item_of_kind('=', kRingSlowDigestion, 1, 0);
  EXPECT_EQ(item_of(ring)->value, 1);
  // Slow digestion keeps the value asked for, yet a bonus of 1 marks it neither blessed nor
  // cursed, unlike the armour above.
  EXPECT_EQ(item_of(ring)->item_flags & (IF_BLESSED | IF_CURSED), 0u);
  ListNode *gold = make_item_of_kind('*', 0, 0, 0);
  EXPECT_GE(item_of(gold)->count, 2);
  // The count grows with depth: on level 1 it lies between 2 and 61.
  EXPECT_LT(item_of(gold)->count, 2 + 10 * (depth + 5));
  for (ListNode *node : {armour, ring, gold}) free_item_node(node);
}

TEST_F(Items, FoodIsForcedAfterThreeBareLevelsUnlessTheLevelHasEnough) {
  for (int i = 0; i < kItemClasses; ++i) item_class_chances[i] = 0;
  item_class_chances[0] = 1000;  // every pick is a potion otherwise
  // The column holds running totals, so the later entries repeat 1000. The first class then covers
  // the whole range, and any roll picks a potion.
  for (int i = 1; i < kItemClasses; ++i) item_class_chances[i] = 1000;
  // Four levels without food is past the limit of three, so the chances above are overridden and
  // the counter goes back to 0.
  levels_without_food = 4;
  food_this_level = 0;
  ListNode *food = make_random_item(kAnyItemClass);
  EXPECT_EQ(item_of(food)->class_char, ':');
  EXPECT_EQ(levels_without_food, 0);
  levels_without_food = 4;
  // The same hunger with food already counted on this level: the forced pick is skipped and the
  // ordinary roll gives a potion.
  food_this_level = 3;
  ListNode *other = make_random_item(kAnyItemClass);
  EXPECT_EQ(item_of(other)->class_char, '!');
  free_item_node(food);
  free_item_node(other);
  // The counters and chances are globals shared with the other tests, so they are put back to
  // zero.
  levels_without_food = food_this_level = 0;
  for (int i = 0; i < kItemClasses; ++i) item_class_chances[i] = 0;
}

TEST_F(Items, AFullPackRefusesANewEntryButFoodAndBunchesStillJoin) {
  ASSERT_TRUE(take(':', kRation));
  ASSERT_TRUE(take(')', kArrows, 5));
  // There are fewer potion kinds than 20, so some kinds repeat, yet each potion takes an entry of
  // its own: 1 ration + 1 bunch + 20 potions = 22.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(take('!', i % kPotionKinds));
  EXPECT_EQ(pack_count, 22);
  EXPECT_FALSE(take('?', 1));
  EXPECT_NE(message().find("You can't carry anything else."), std::string::npos);
  // Food joins the ration entry, and the arrows join the bunch because they carry the same group,
  // 5. Neither needs a new entry, so the limit does not stop them.
  EXPECT_TRUE(take(':', kRation));
  EXPECT_TRUE(take(')', kArrows, 5));
  EXPECT_EQ(pack_count, 22);
  EXPECT_EQ(pack_entry(0)->count, 2);
  // The first potion, as a new class, went in right after the food, and the others followed beside
  // it. The arrows were pushed behind them all.
  EXPECT_EQ(item_of(hero.pack->next->next)->class_char, '!');
}

TEST_F(Items, EntriesGoBesideTheirKindAndClassAfterTheFood) {
  ASSERT_TRUE(take('!', 3));
  ASSERT_TRUE(take('?', 1));  // a new class goes to the head, no food there
  ASSERT_TRUE(take(':', kRation));
  ASSERT_TRUE(take('!', 4));  // after the last potion
  ASSERT_TRUE(take('!', 3));  // before the potion of its kind
  ASSERT_TRUE(take(':', kRation));
  ASSERT_TRUE(take(']', 0));  // a new class after the food
  // The pack grows like this: !3, then ?1 !3, then food in front, then !4 at the end, then the
  // second !3 before the first, and at last the armour between food and scroll. The second ration
  // joins the first, so seven items make six entries.
  const char *classes = ":]?!!!";
  const int kinds[] = {kRation, 0, 1, 3, 3, 4};
  for (int i = 0; i < 6; ++i) {
    ASSERT_NE(pack_entry(i), nullptr);
    EXPECT_EQ(pack_entry(i)->class_char, classes[i]) << i;
    EXPECT_EQ(pack_entry(i)->kind_index, kinds[i]) << i;
  }
  EXPECT_EQ(pack_entry(0)->count, 2);
  EXPECT_EQ(pack_count, 6);
  EXPECT_EQ(find_pack_letter(hero.pack, pack_entry(5)), 'f');
  ItemRec stranger{};
  // An item that is not in the list gives 'z' instead of a position.
  EXPECT_EQ(find_pack_letter(hero.pack, &stranger), 'z');
}

TEST_F(Items, ACursedScareMonsterScrollCrumblesAndAPlainOneIsTaken) {
  ItemRec *cursed = add_item('?', kScareMonster, hero.pos.x, hero.pos.y);
  cursed->item_flags = IF_CURSED;
  // With no node given, the item is looked for on the hero's square. The answer is true although
  // nothing enters the pack: the scroll was dealt with and is gone from the level.
  EXPECT_TRUE(add_item_to_pack(nullptr, false, nullptr));
  EXPECT_NE(message().find("The scroll turns to dust as you pick it up."), std::string::npos);
  EXPECT_EQ(level_items, nullptr);
  EXPECT_EQ(hero.pack, nullptr);
  // mvinch returns the character together with its attributes, so the mask keeps the character
  // alone. The floor must be drawn again where the scroll lay.
  EXPECT_EQ(mvinch(hero.pos.y, hero.pos.x) & A_CHARTEXT, static_cast<chtype>('.'));
  add_item('?', kScareMonster, hero.pos.x, hero.pos.y);
  // Marks the message line as free, so the next report does not wait for a space that was never
  // queued.
  msg_col = 0;
  EXPECT_TRUE(add_item_to_pack(nullptr, false, nullptr));
  EXPECT_NE(message().find("You now have a scroll titled"), std::string::npos);
  EXPECT_EQ(pack_count, 1);
}

TEST_F(Items, AStepOntoAPileTakesEveryItemThere) {
  add_item('!', 1, hero.pos.x, hero.pos.y);
  add_item(':', kRation, hero.pos.x, hero.pos.y);
  add_item('?', 2, hero.pos.x + 1, hero.pos.y);
  GameScreen::keys(" ");  // the first report stands until a space
  take_item_here();
  EXPECT_EQ(pack_count, 2);
  ASSERT_NE(level_items, nullptr);
  EXPECT_EQ(level_items->next, nullptr);
  EXPECT_EQ(item_of(level_items)->class_char, '?');
  // The potion is reported last and has letter b because the food heads the pack as a.
  EXPECT_NE(message().find("You now have an amber potion (b)"), std::string::npos);
}

TEST_F(Items, GoldGoesToThePurseAndItsSeekersTurnToTheHero) {
  ItemRec *gold = add_item('*', 0, hero.pos.x, hero.pos.y);
  gold->count = 40;
  CreatureRec *monster = add_monster("kobold", 20, 5);
  // The destination is a pointer into the gold's own record. Once the gold is taken that square no
  // longer stands for anything, so the pointer has to move to the hero's position.
  monster->destination = &gold->pos;
  purse = 10;
  EXPECT_TRUE(add_item_to_pack(nullptr, false, nullptr));
  EXPECT_EQ(purse, 50);
  EXPECT_EQ(monster->destination, &hero.pos);
  EXPECT_NE(message().find("You found 40 gold pieces."), std::string::npos);
  EXPECT_EQ(hero.pack, nullptr);
}

TEST_F(Items, TheDaggersRelicWithACursedWeaponInHandKillsTheHero) {
  ListNode *sword = make_item_of_kind(')', kLongSword, -1, 0);
  ASSERT_TRUE(add_item_to_pack(sword, true, nullptr));
  wielded_weapon = item_of(sword);
  // A space for each message on the way to the end; input that runs out
  // would end the game as a lost terminal does, with status 1.
  GameScreen::keys(std::string(8, ' '));
  // EXPECT_EXIT runs the statement in a child process, so the hero dies there and the pack and
  // weapon of this process stay as they were for the second half.
  EXPECT_EXIT(take(',', kRelicDaggers), ::testing::ExitedWithCode(0), "");
  // A weapon that may be let go is replaced by the relic.
  item_of(sword)->item_flags = 0;
  relic_in_use[kRelicDaggers] = 0;
  ASSERT_TRUE(take(',', kRelicDaggers));
  EXPECT_EQ(relic_in_use[kRelicDaggers], 1);
  ASSERT_NE(wielded_weapon, nullptr);
  EXPECT_EQ(wielded_weapon->class_char, ',');
  // The count is a global that outlives this test, so it is put back.
  relic_in_use[kRelicDaggers] = 0;
}

TEST_F(Items, ThePileMenuTakesEverythingWithAStar) {
  for (int k = 0; k < 3; ++k) add_item('!', k, hero.pos.x, hero.pos.y);
  add_item('?', 0, 3, 3);  // elsewhere
  GameScreen::keys("*");
  // The result is the number of items taken: the three potions on this square, while the scroll at
  // 3, 3 stays on the level.
  EXPECT_EQ(choose_pile_pickup(hero.pos.y, hero.pos.x), 3);
  EXPECT_EQ(pack_count, 3);
  ASSERT_NE(level_items, nullptr);
  EXPECT_EQ(level_items->next, nullptr);
  EXPECT_EQ(message().find("You now have"), std::string::npos);  // silent
  GameScreen::keys("\x1b");
  add_item('!', 5, hero.pos.x, hero.pos.y);
  add_item('!', 6, hero.pos.x, hero.pos.y);
  // Set beforehand so that the false below can only come from the call: leaving the menu with
  // escape costs no turn and takes nothing.
  took_time = true;
  EXPECT_EQ(choose_pile_pickup(hero.pos.y, hero.pos.x), 0);
  EXPECT_FALSE(took_time);
  EXPECT_EQ(pack_count, 3);
}

TEST_F(Items, ThePromptTakesALetterAndRefusesWhatDoesNotMatch) {
  ASSERT_TRUE(take(':', kRation));
  ASSERT_TRUE(take('!', 2));
  ASSERT_TRUE(take('!', 3));
  // Each refusal stands until a space.
  GameScreen::keys("a z c");
  // The pack is a ration (a), potion 2 (b) and potion 3 (c). The a is refused as no potion and the
  // z as no entry; c then gives kind 3.
  ListNode *chosen = choose_pack_item(hero.pack, "quaff", '!');
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(item_of(chosen)->kind_index, 3);
  msg_col = 0;
  // One match without a verb: shown once and given back.
  EXPECT_EQ(choose_pack_item(hero.pack, nullptr, ':'), hero.pack);
  EXPECT_EQ(message().rfind("a) Some food.", 0), 0u);
  msg_col = 0;
  // Neither the ration nor the potions can be zapped, so the prompt ends at once without reading a
  // key.
  EXPECT_EQ(choose_pack_item(hero.pack, "zap with", kCategoryZap), nullptr);
  EXPECT_EQ(message().rfind("Nothing to zap with", 0), 0u);
}

struct CategoryCase {
  int32_t cls;
  int32_t kind;
  uint32_t flags;
  int32_t category;
  bool matches;
};

TEST_F(Items, CategoriesPickTheItemsOfEachPrompt) {
  // A category may depend on more than the class: ';' of kind 3 can be worn but kind 0 cannot, and
  // a potion leaves the identify prompt once its bonus is known. A plain class character such as
  // '?' also serves as a category and matches that class.
  const CategoryCase cases[] = {
      {']', 0, 0, kCategoryWear, true},         {';', 3, 0, kCategoryWear, true},
      {';', 0, 0, kCategoryWear, false},        {',', kRelicAnkh, 0, kCategoryWear, true},
      {'!', 0, 0, kCategoryCall, true},         {':', 0, 0, kCategoryCall, false},
      {'/', 0, 0, kCategoryWield, true},        {',', kRelicFlail, 0, kCategoryWield, true},
      {',', kRelicHorn, 0, kCategoryWield, false}, {';', 21, 0, kCategoryUse, true},
      {';', 3, 0, kCategoryUse, false},         {'!', 0, 0, kCategoryIdentify, true},
      {'!', 0, IF_BONUS_KNOWN, kCategoryIdentify, false}, {':', 0, 0, kCategoryIdentify, false},
      {')', 0, IF_METAL, kCategoryProtect, true}, {')', 2, 0, kCategoryProtect, false},
      {';', 4, 0, kCategoryProtect, true},      {',', kRelicRod, 0, kCategoryZap, true},
      {'?', 0, 0, '?', true},                   {'?', 0, 0, '!', false},
  };
  for (const CategoryCase &c : cases) {
    ItemRec item{};
    item.class_char = c.cls;
    item.kind_index = c.kind;
    item.item_flags = c.flags;
    EXPECT_EQ(match_item_category(&item, c.category), c.matches)
        << static_cast<char>(c.cls) << c.kind << " in " << c.category;
  }
  ItemRec armour{};
  armour.class_char = ']';
  worn_armour = &armour;
  // The same record changes sides with the worn_armour pointer: while worn, it can be taken off
  // but not put on.
  EXPECT_FALSE(match_item_category(&armour, kCategoryWear));
  EXPECT_TRUE(match_item_category(&armour, kCategoryTakeOff));
  // worn_armour points at a local variable here, so it must be cleared before the test returns.
  worn_armour = nullptr;
}

TEST_F(Items, UsingUpOneItemLowersTheCountThenTakesTheEntry) {
  ASSERT_TRUE(take(':', kRation));
  ASSERT_TRUE(take(':', kRation));
  // Counted with both rations in a single entry. Lowering its count frees nothing; using up the
  // last one frees the node and the record, hence blocks - 2.
  const int32_t blocks = alloc_count;
  discard_pack_item(hero.pack);
  EXPECT_EQ(pack_entry(0)->count, 1);
  discard_pack_item(hero.pack);
  EXPECT_EQ(hero.pack, nullptr);
  EXPECT_EQ(pack_count, 0);
  EXPECT_EQ(alloc_count, blocks - 2);
}

TEST_F(Items, AMonstersTreasureLiesAtItsSquareWithItsRelicsFirst) {
  CreatureRec *monster = add_monster("kobold", 20, 5);
  // Emptied first so that the counts below see only the loot. Each node is unlinked before it is
  // freed, which keeps the head valid for the next pass.
  while (monster->pack != nullptr) {  // what it was armed with
    ListNode *node = monster->pack;
    unlink_node(monster->pack, node);
    free_item_node(node);
  }
  set_flag(*monster, CF_CARRIES_RELIC_2);
  set_flag(*monster, CF_CARRIES_FOOD);
  give_monster_loot(monster, 100);
  ASSERT_NE(monster->pack, nullptr);
  int relics = 0, food = 0;
  for (ListNode *node = monster->pack; node != nullptr; node = node->next) {
    EXPECT_EQ(item_of(node)->pos, monster->pos);
    relics += item_of(node)->class_char == ',';
    food += item_of(node)->class_char == ':';
  }
  EXPECT_EQ(relics, 1);
  EXPECT_EQ(food, 1);
  ListNode *last = monster->pack;
  while (last->next != nullptr) last = last->next;
  EXPECT_EQ(item_of(last)->class_char, ',');  // made first, pushed deepest
  ListNode *before = monster->pack;
  give_monster_loot(monster, 0);
  // New loot is pushed at the head, so an unchanged head means that a chance of 0 added nothing.
  EXPECT_EQ(monster->pack, before);
}

TEST_F(Items, IdentifyingMakesTheKindKnownAndForgetsTheGuess) {
  ListNode *node = make_item_of_kind('!', 4, 0, 0);
  potion_guess[4] = static_cast<char *>(alloc_counted(4));
  memcpy(potion_guess[4], "odd", 4);
  identify_pack_item(node);
  EXPECT_TRUE(potion_known[4]);
  // Once the kind is known the guess has no use, and its counted block goes with it. The pointer
  // must be null, because TearDown frees any guess that is not.
  EXPECT_EQ(potion_guess[4], nullptr);
  EXPECT_NE(item_of(node)->item_flags & IF_BONUS_KNOWN, 0u);
  free_item_node(node);
  ItemRec relic{};
  relic.class_char = ',';
  relic.kind_index = kRelicFlail;
  EXPECT_STREQ(get_weapon_word(&relic), "flail");
  EXPECT_STREQ(get_item_category_word(&relic), "artifact");
  relic.class_char = 'x';
  EXPECT_STREQ(get_item_category_word(&relic), "unknown");
}

// Potions drunk by a fixed hero.
class Potions : public FixedHero {
 public:
  // Gives -1 when no fuse is set for the routine, so a missing fuse cannot be mistaken for a count
  // of turns.
  static int32_t fuse_turns(TimerRoutine routine) {
    const TimerSlot *slot = locate_fuse_slot(routine);
    return slot != nullptr ? slot->turns : -1;
  }
  // Applies the effect directly by kind, without a potion in the pack. Clearing msg_col first
  // keeps repeated drinks from waiting on the earlier message.
  static void drink(int32_t kind, uint32_t flags = 0, bool learn = true) {
    msg_col = 0;
    apply_potion_effect(kind, flags, learn);
  }
};

TEST_F(Potions, ABlessedHealingAtFullHitPointsRaisesTheMaximum) {
  drink(3, IF_BLESSED);
  // The hero starts at 20 of 20, so healing has no room left and the maximum itself goes up by
  // one, with the current points following to 21.
  EXPECT_EQ(hero.max_stats.hp, 21);
  EXPECT_EQ(hero.stats.hp, 21);
  EXPECT_NE(message().find("You begin to feel much better."), std::string::npos);
  EXPECT_TRUE(potion_known[3]);
}

TEST_F(Potions, ABlessedHasteWhileSlowedEndsTheSlownessAndHastesBriefly) {
  set_flag(hero, CF_SLOWED);
  // The slowed state and the fuse that ends it go together. The potion must remove both, or the
  // old fuse would still burn with nothing to end.
  register_fuse(end_slowness, nullptr, 10, kPhaseAfter);
  drink(7, IF_BLESSED);
  EXPECT_FALSE(has_flag(hero, CF_SLOWED));
  EXPECT_EQ(fuse_turns(end_slowness), -1);
  EXPECT_TRUE(has_flag(hero, CF_HASTED));
  EXPECT_GE(fuse_turns(end_haste), 3);
  EXPECT_LE(fuse_turns(end_haste), 9);
}

TEST_F(Potions, RaiseLevelNamesItselfEvenFromASpell) {
  GameScreen::keys(" ");  // the feeling waits at "-- More --" for the welcome
  // learn is false, as for a spell, yet the kind becomes known. The fixture's experience points
  // match level 3, so the raise leads to level 4.
  drink(6, 0, false);
  EXPECT_TRUE(potion_known[6]);
  EXPECT_EQ(hero.stats.level, 4);
  EXPECT_NE(message().find("to level 4"), std::string::npos) << message();
}

// turns is what the first drink sets on the routine's fuse; state is the hero flag that must be on
// meanwhile.
struct RepeatCase {
  int32_t kind;
  TimerRoutine routine;
  uint32_t state;
  int32_t turns;
};

TEST_F(Potions, PhasingInvisibilityAndFlyingLengthenTheirFuseWhenDrunkTwice) {
  const RepeatCase cases[] = {
      {9, end_dizziness, CF_PASSES_WALLS, 300},
      {10, end_invisibility_tingle, CF_INVISIBLE, 200},
      {11, end_levitation, CF_FLYING, 300},
  };
  for (const RepeatCase &c : cases) {
    drink(c.kind);
    EXPECT_TRUE(has_flag(hero, c.state)) << c.kind;
    EXPECT_EQ(fuse_turns(c.routine), c.turns) << c.kind;
    drink(c.kind);
    // The second drink adds to the fuse instead of starting it again: 300 becomes 600, and 200
    // becomes 400.
    EXPECT_EQ(fuse_turns(c.routine), 2 * c.turns) << c.kind;
  }
  EXPECT_EQ(hero_glyph, '_');
  EXPECT_NE(message().find("You feel lighter than air!"), std::string::npos);
  hero_glyph = '@';
  // Levitating by other means: nothing happens.
  cancel_fuse(end_levitation);
  // Flying with no fuse stands for flight that the potion did not give, so the drink must not
  // start a fuse that would end it.
  drink(11);
  EXPECT_EQ(fuse_turns(end_levitation), -1);
  EXPECT_NE(message().find("Nothing happens."), std::string::npos);
}

TEST_F(Potions, AKindOutsideTheTableTastesOddAndDoesNothing) {
  const CreatureRec before = hero;
  const int32_t fuses = fuse_count;
  drink(40);
  EXPECT_NE(message().find("What an odd tasting potion!"), std::string::npos);
  EXPECT_EQ(hero.stats.hp, before.stats.hp);
  // No effect here means the same hit points and no new fuse; only the message is given.
  EXPECT_EQ(fuse_count, fuses);
}

TEST_F(Potions, QuaffingAnUnknownKindOffersToNameIt) {
  opt_askme = true;
  ASSERT_TRUE(take('!', 4));
  // The a picks the potion, the space clears the message, and the rest up to the newline is the
  // name. kQuaffCommand in place of a kind is what makes the call ask for an item from the pack.
  GameScreen::keys("a murky\n");  // the effect's message stands until a space
  apply_potion_effect(kQuaffCommand, 0, true);
  EXPECT_EQ(hero.pack, nullptr);
  EXPECT_EQ(pack_count, 0);
  ASSERT_NE(potion_guess[4], nullptr);
  EXPECT_STREQ(potion_guess[4], "murky");
  msg_col = 0;
  apply_potion_effect(kQuaffCommand, 0, true);
  EXPECT_EQ(message().rfind("You aren't carrying anything.", 0), 0u);
}

TEST_F(Potions, ADrainedLevelNeverHealsAndLevelZeroKills) {
  for (int seed = 0; seed < 50; ++seed) {
    seed_random(static_cast<uint32_t>(seed));
    hero.class_index = 3;  // the thief's small die
    hero.stats.level = 5;
    // A low roll with -2 can come to zero or less: a 1 would give -1, and taking that away would
    // heal. At least one point must go, so 30 ends at 29 or lower. Fifty seeds vary the roll, and
    // the hero is set up again for each.
    hero.stats.con = 3;  // a bonus of -2
    hero.stats.hp = hero.max_stats.hp = 30;
    msg_col = 0;
    drain_hero_level(-7);
    EXPECT_LE(hero.max_stats.hp, 29) << seed;
    EXPECT_LE(hero.stats.hp, 29) << seed;
  }
  hero.stats.level = 1;
  // From level 1 the drain leads to level zero and death, so the call runs in a child process that
  // must exit with status 0.
  EXPECT_EXIT(drain_hero_level(-7), ::testing::ExitedWithCode(0), "");
}

}  // namespace
