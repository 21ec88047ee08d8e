// Class powers, miscellaneous magic and the trading post on the small fixed
// map of the monster tests.
#include <containers.h>
#include <daemons.h>
#include <files.h>
#include <gtest/gtest.h>
#include <hero_condition.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <misc_magic.h>
#include <options.h>
#include <pack.h>
#include <powers.h>
#include <timers.h>
#include <trading_post.h>
#include <turn_state.h>
#include <world_state.h>

#include <climits>
#include <cstring>

#include "monster_fixture.h"
#include "staged_game.h"

namespace {

// Plays class powers, spells, prayers, carried magic, containers and the trading post by calling
// the command functions directly and reading the globals and window lines they leave behind. The
// Powers fixture resets the shared state before each test and empties the timer tables after it,
// while carry and make_hero set up the pack and the hero. Keys have to be queued before the
// command that reads them, and msg_col is set to 0 between commands so that a new message does not
// wait behind the last one. The final test instead runs a staged game in a terminal.
constexpr int16_t kFighter = 0;
constexpr int16_t kMagician = 1;
constexpr int16_t kCleric = 2;
constexpr int16_t kThief = 3;

// Looks for the text anywhere on the line, so a check can leave out the names of monsters and
// items around it.
bool shows(WINDOW *win, int line, const char *text) {
  return GameScreen::line(line, win).find(text) != std::string::npos;
}

int32_t kind_named(const ItemKind *table, int rows, const char *name) {
  for (int32_t i = 0; i < rows; ++i)
    if (strcmp(table[i].name, name) == 0) return i;
  // An unknown name fails the test but does not stop it; the caller goes on with row 0.
  ADD_FAILURE() << "no kind " << name;
  return 0;
}

class Powers : public MonsterFixture {
 public:
  void SetUp() override {
    // The base fixture goes first here and last in TearDown, so the resets below are made on top
    // of its map and hero.
    MonsterFixture::SetUp();
    spell_points_used = prayer_points_used = 0;
    for (int32_t &used : relic_in_use) used = 0;
    for (ItemRec *&slot : worn_misc) slot = nullptr;
    opt_step = false;
    opt_terse = false;
    opt_askme = false;
    // Commands clear this when they cost no turn. Starting from true is what gives a later false
    // its meaning.
    took_time = true;
    // One step to the right, towards column 16 of row 4, where the tests put the monster to be
    // turned or robbed.
    direction = GridPos{1, 0};
  }
  void TearDown() override {
    // Timers left running would carry over into the next test. The counts below are zeroed as
    // well, so that they agree with the emptied tables.
    for (TimerSlot &slot : daemon_table) slot = TimerSlot{};
    for (TimerSlot &slot : fuse_table) slot = TimerSlot{};
    fuse_count = daemon_count = 0;
    MonsterFixture::TearDown();
  }
  // An item of the class and kind in the hero's pack.
  static ItemRec *carry(char cls, int32_t kind, int32_t value = 0) {
    ListNode *node = make_item_of_kind(cls, kind, 0, 0);
    ItemRec *item = static_cast<ItemRec *>(node->data);
    item->class_char = cls;
    item->kind_index = kind;
    item->value = value;
    // The newest item goes to the front and so gets the letter a; anything carried earlier moves
    // down by one letter.
    link_node_front(hero.pack, node);
    // The node is linked by hand, so the count has to be raised by hand too.
    pack_count++;
    return item;
  }
  static void make_hero(int16_t cls, int32_t level, int16_t intel, int16_t wis) {
    hero.class_index = cls;
    // The experience where the level begins, so that a new reckoning of the
    // level (after a kill or a lesson) starts from the level given.
    hero.stats.exp = 0;
    // Each call works out the level from the experience and returns the experience at which the
    // next one begins. Feeding that back climbs one level per pass: for level 3 the first two
    // passes raise the experience and the third leaves the loop.
    for (;;) {
      msg_col = 0;  // each new level's welcome replaces the last one
      const uint32_t next = update_experience_level(false);
      if (hero.stats.level >= level) break;
      hero.stats.exp = next;
    }
    msg_col = 0;
    hero.stats.level = level;
    // Written after the climb, so the abilities are exactly those asked for.
    hero.stats.intel = intel;
    hero.stats.wis = wis;
  }
};

TEST_F(Powers, ALevelNineClericDestroysTurnsOrFailsByTheUndeadsLevel) {
  struct Case {
    int32_t level;
    const char *text;
  } cases[] = {{3, "You have destroyed "}, {4, "You have turned "}, {9, "You do not affect "}};
  make_hero(kCleric, 9, 10, 10);
  for (const Case &c : cases) {
    msg_col = 0;
    CreatureRec *zombie = add_monster("zombie", 16, 4);
    ASSERT_TRUE(has_flag(*zombie, CF_TURNABLE));
    // Overwriting the level lets one kind show all three outcomes against a level 9 cleric: 3 is
    // destroyed, 4 is turned and 9 is not affected.
    zombie->stats.level = c.level;
    repel_undead();
    EXPECT_TRUE(shows(message_window, 0, c.text)) << c.level << GameScreen::line(0, message_window);
    if (c.level == 3) {
      EXPECT_EQ(monster_list, nullptr);  // taken out of play
      // The destroyed zombie is out of play, so its pointer must not be read any further.
      continue;
    }
    EXPECT_FALSE(has_flag(*zombie, CF_TURNABLE)) << "one try per monster";
    EXPECT_EQ(has_flag(*zombie, CF_TERRIFIED), c.level == 4);
    // A second try never works.
    msg_col = 0;
    // Without this the fright from the first try would still be set during the second.
    clear_flag(*zombie, CF_TERRIFIED);
    repel_undead();
    EXPECT_TRUE(shows(message_window, 0, "You do not affect ")) << c.level;
    ListNode *node = monster_list;
    // The zombie that is left is removed from the list, the window and memory, so the next case
    // finds the square free and the list empty. The allocation count falls by 2, for the node and
    // its record.
    unlink_node(monster_list, node);
    mvwaddch(monster_window, 4, 16, ' ');
    free(node->data);
    free(node);
    alloc_count -= 2;
  }
}

TEST_F(Powers, OnlyClericsAndTheAnkhAffectUndead) {
  make_hero(kFighter, 9, 10, 10);
  add_monster("zombie", 16, 4);
  repel_undead();
  EXPECT_TRUE(shows(message_window, 0, "Only clerics can affect undead."));
  relic_in_use[kAnkhRelic] = 1;
  msg_col = 0;
  // Nobody stands to the left. Getting this message in place of the refusal shows that the ankh
  // lets even a fighter try.
  direction = GridPos{-1, 0};
  repel_undead();
  EXPECT_TRUE(shows(message_window, 0, "Nothing to affect."));
}

TEST_F(Powers, SpellsAndPrayersFollowClassAbilitiesAndTheAnkh) {
  struct Case {
    int16_t cls;
    int16_t intel, wis;
    bool ankh;
    int32_t spells, power, prayers, ability;
  } cases[] = {
      {kMagician, 15, 10, false, 1, 15, 0, 5}, {kFighter, 18, 10, false, 3, 9, 0, 5},
      {kFighter, 10, 17, false, 0, 5, 1, 8},   {kFighter, 10, 17, true, 0, 5, 4, 16},
      {kCleric, 10, 10, false, 0, 5, 1, 10},
  };
  // In these level 1 cases the magician's spell power equals his intelligence, 15, while the
  // others get half: a fighter's 18 gives 9. Prayer ability is the cleric's full wisdom and half
  // of it for the others, rounded down, so 17 gives 8. The ankh doubles that to 16 and raises the
  // prayers from 1 to 4.
  for (const Case &c : cases) {
    make_hero(c.cls, 1, c.intel, c.wis);
    relic_in_use[kAnkhRelic] = c.ankh ? 1 : 0;
    EXPECT_EQ(spell_count(), c.spells) << c.cls << " " << c.intel;
    EXPECT_EQ(spell_power(), c.power) << c.cls << " " << c.intel;
    EXPECT_EQ(prayer_count(), c.prayers) << c.cls << " " << c.wis << c.ankh;
    EXPECT_EQ(prayer_ability(), c.ability) << c.cls << " " << c.wis << c.ankh;
  }
}

TEST_F(Powers, CastingDirectlySpendsPointsAndAFailureOnlyTheTurn) {
  make_hero(kMagician, 1, 15, 10);
  // "Your spell is successful." waits at "-- More --" for the detection's
  // own message.
  screen.keys("a ");
  cast_spell_command();
  EXPECT_TRUE(shows(message_window, 0, "You have a strange feeling"))
      << GameScreen::line(0, message_window);
  EXPECT_EQ(spell_points_used, 3);
  EXPECT_TRUE(took_time);
  // Of 15 points 2 are left, too few for a spell that costs 3. The attempt fails without adding to
  // the points spent, but the turn is gone.
  spell_points_used = 13;
  msg_col = 0;
  screen.keys("a");
  cast_spell_command();
  EXPECT_TRUE(shows(message_window, 0, "Your attempt fails."));
  EXPECT_EQ(spell_points_used, 13);
  EXPECT_TRUE(took_time);
}

TEST_F(Powers, TheListShowsThePowerLeftAndEscapeSpendsNoTurn) {
  make_hero(kMagician, 1, 15, 10);
  spell_points_used = 3;
  // The star opens the list, x is not a letter on it and brings the request for a listed spell,
  // and escape leaves.
  screen.keys("*x\x1b");
  cast_spell_command();
  // The two blanks at the end are compared as well, so remains of the longer prompt under this
  // text would be noticed.
  EXPECT_EQ(GameScreen::line(0, overlay_window).substr(0, 40),
            "Please enter one of the listed spells.  ");
  EXPECT_TRUE(shows(overlay_window, 2, "Cost"));
  EXPECT_TRUE(shows(overlay_window, 4, "A spell of magic detection"));
  EXPECT_FALSE(took_time);
  EXPECT_EQ(spell_points_used, 3);
  // The first escape cleared this, so it is set again before the second is tried.
  took_time = true;
  screen.keys("*\x1b");
  cast_spell_command();
  // The 12 is the power of 15 less the 3 points already spent.
  EXPECT_TRUE(shows(overlay_window, 0, "[Current spell power = 12] Which spell are you casting? "));
  EXPECT_FALSE(took_time);
}

TEST_F(Powers, ThoseWithoutThePowerAreRefused) {
  make_hero(kFighter, 1, 10, 10);
  cast_spell_command();
  EXPECT_TRUE(shows(message_window, 0, "You are not permitted to cast spells."));
  msg_col = 0;
  pray_command();
  EXPECT_TRUE(shows(message_window, 0, "You are not permitted to pray."));
  msg_col = 0;
  sense_level_gold();
  EXPECT_TRUE(shows(message_window, 0, "You seem to have no gold sense."));
  ItemRec robe{};
  robe.class_char = ';';
  robe.kind_index = kRobeOfPowerlessness;
  // A cleric may pray by class, yet the robe stops him, and with a different message from the one
  // for a hero who lacks the power.
  worn_misc[kCloakSlot] = &robe;
  make_hero(kCleric, 1, 10, 10);
  msg_col = 0;
  pray_command();
  EXPECT_TRUE(shows(message_window, 0, "You can't seem to pray!"));
}

TEST_F(Powers, AThiefSensesTheLevelsGold) {
  make_hero(kThief, 1, 10, 10);
  sense_level_gold();
  EXPECT_TRUE(shows(message_window, 0, "You can sense no gold on this level."));
  ItemRec *gold = add_item('*', 0, 5, 6);
  gold->count = 40;
  msg_col = 0;
  sense_level_gold();
  EXPECT_TRUE(shows(message_window, 0, "You sense gold!"));
  // Items are placed by column and then row, while curses takes the row first, so 5, 6 is read
  // back as 6, 5.
  EXPECT_EQ(mvwinch(view_window, 6, 5) & A_CHARTEXT, static_cast<chtype>('*'));
}

TEST_F(Powers, StealingChancesFollowClassAndSight) {
  make_hero(kThief, 1, 10, 10);
  hero.stats.dex = 16;
  CreatureRec *kobold = add_monster("kobold", 16, 4);
  kobold->stats.level = 1;
  // One thing changes from check to check: true as the second argument costs 20 (57 to 37), not
  // being a thief costs 60 (57 to -3), and a unique victim costs 15 more (-3 to -18). Negative
  // chances come back as they are, not raised to 0.
  EXPECT_EQ(steal_chance(*kobold, false), 57);
  EXPECT_EQ(steal_chance(*kobold, true), 37);
  hero.class_index = kFighter;
  EXPECT_EQ(steal_chance(*kobold, false), -3);
  set_flag(*kobold, CF_UNIQUE);
  EXPECT_EQ(steal_chance(*kobold, false), -18);
}

TEST_F(Powers, ASuccessfulTheftTakesAnItemButNoRelic) {
  // The test relies on the theft succeeding at the first try, hence the high level and dexterity
  // against a level 1 victim.
  make_hero(kThief, 20, 10, 10);
  hero.stats.dex = 18;
  CreatureRec *kobold = add_monster("kobold", 16, 4);
  kobold->stats.level = 1;
  while (kobold->pack != nullptr) {  // what he was made with
    ListNode *item = kobold->pack;
    // Unlinking moves the head on to the next item, which is what ends the loop; it has to come
    // before the node is freed.
    unlink_node(kobold->pack, item);
    free_item_node(item);
  }
  ListNode *relic = make_item_of_kind(',', 0, 0, 0);
  static_cast<ItemRec *>(relic->data)->class_char = ',';
  link_node_front(kobold->pack, relic);
  steal_command();
  // A pack that holds nothing but a relic counts as having nothing to steal.
  EXPECT_TRUE(shows(message_window, 0, "The kobold apparently has nothing to steal."));
  ListNode *potion = make_item_of_kind('!', 3, 0, 0);
  static_cast<ItemRec *>(potion->data)->class_char = '!';
  link_node_front(kobold->pack, potion);
  msg_col = 0;
  steal_command();
  // The very node changes packs; no copy is made. The relic stays where it was.
  EXPECT_EQ(hero.pack, potion);
  EXPECT_EQ(kobold->pack, relic);
}

TEST_F(Powers, ChargedMagicSpendsACharge) {
  struct Case {
    int32_t kind;
    int32_t charges;
    const char *text;
    bool known_after;
  } cases[] = {
      {9, 2, nullptr, false},                  // drums of panic: a charge and nothing more
      {9, 0, "The drum is broken!", false},    //
      {5, 0, "The chime is cracked!", false},  // chime of opening
      {10, 0, "No more dust!", true},          // dust of disappearance, known all the same
      {11, 0, "No more dust!", true},          // dust of choking
      {15, 0, "The jar is empty!", false},     // dravels ointment
  };
  // The items are made and removed within the loop, so each one in turn is alone in the pack under
  // the letter a.
  for (const Case &c : cases) {
    misc_known[c.kind] = false;
    msg_col = 0;
    ItemRec *item = carry(';', c.kind, c.charges);
    screen.keys("a");
    activate_misc_magic();
    // A use takes one charge, 2 to 1, but an empty item stays at 0 and does not go negative.
    EXPECT_EQ(item->value, c.charges > 0 ? c.charges - 1 : 0) << c.kind;
    if (c.text != nullptr) {
      EXPECT_TRUE(shows(message_window, 0, c.text)) << c.kind;
    }
    // The two dusts become known even when there is none left, while the drum, the chime and the
    // jar stay unknown.
    EXPECT_EQ(misc_known[c.kind], c.known_after) << c.kind;
    misc_known[c.kind] = false;
    ListNode *node = hero.pack;
    unlink_node(hero.pack, node);
    free_item_node(node);
    // Undoes the count that carry raised, since the node is taken out by hand.
    pack_count--;
  }
}

TEST_F(Powers, TheDustOfDisappearanceHidesTheHeroForAWhile) {
  ItemRec *dust = carry(';', 10, 2);
  screen.keys("a");
  activate_misc_magic();
  EXPECT_EQ(dust->value, 1);
  EXPECT_TRUE(has_flag(hero, CF_INVISIBLE));
  EXPECT_EQ(hero_glyph, '_');
  const TimerSlot *slot = locate_fuse_slot(end_invisibility);
  ASSERT_NE(slot, nullptr);
  const int32_t turns = slot->turns;
  // The hiding lasts 21 to 30 turns, so only the range can be checked.
  EXPECT_GE(turns, 21);
  EXPECT_LE(turns, 30);
  msg_col = 0;
  screen.keys("a");
  activate_misc_magic();
  // A second pinch lengthens the fuse already running instead of starting it afresh. No turn
  // passes in between, so at least 21 is added to the earlier number.
  EXPECT_GE(locate_fuse_slot(end_invisibility)->turns, turns + 21);
  // The glyph is a global that the dust changed, so it is put back for the tests that follow.
  hero_glyph = '@';
}

TEST_F(Powers, TheJugEmptiesAndIsKnownAfterUse) {
  ItemRec *jug = carry(';', 0, 3);
  screen.keys("a");
  activate_misc_magic();
  // The value -1 marks an emptied jug. The single use also starts the fuse that will refill it,
  // and until then the jug only reports that it is empty.
  EXPECT_EQ(jug->value, -1);
  EXPECT_NE(jug->item_flags & IF_BONUS_KNOWN, 0u);
  EXPECT_TRUE(misc_known[0]);
  EXPECT_NE(locate_fuse_slot(refill_magic_jug), nullptr);
  msg_col = 0;
  screen.keys("a");
  activate_misc_magic();
  EXPECT_TRUE(shows(message_window, 0, "The jug is empty"));
  misc_known[0] = false;
}

TEST_F(Powers, AStickSpellThatDoesNothingCostsNeitherTurnNorPoints) {
  make_hero(kMagician, 10, 15, 10);
  screen.keys("g \x1b");  // magic missile, "-- More --", and no direction given
  cast_spell_command();
  // Points and turn are charged only for a spell that takes effect, so backing out at the
  // direction leaves both as they were.
  EXPECT_FALSE(took_time);
  EXPECT_EQ(spell_points_used, 0);
}

// Adds nothing to Powers; it gives the container tests a suite name of their own.
class Containers : public Powers {};

TEST_F(Containers, AFullBeakerTakesNothingMore) {
  ItemRec *potion = carry('!', 3);
  // Carried second, so the beaker is a and the potion behind it is b.
  ItemRec *beaker = carry(';', 1);
  for (int i = 0; i < kContainerCapacity; ++i) {
    ListNode *inside = make_item_of_kind('!', 0, 0, 0);
    static_cast<ItemRec *>(inside->data)->class_char = '!';
    put_in_container(beaker, inside);
  }
  // For a container, value is the number of things inside.
  ASSERT_EQ(beaker->value, kContainerCapacity);
  // Key 2 asks to put something in. The full beaker refuses, the space answers its message and
  // escape leaves the menu.
  screen.keys("2 \x1b");
  use_container(hero.pack);
  EXPECT_EQ(beaker->value, kContainerCapacity);
  EXPECT_EQ(hero.pack->next->data, potion);
  // With room, the potion goes in beside its kind.
  ListNode *one = beaker->contents;
  unlink_node(beaker->contents, one);
  // The count has to follow the list; left alone, it would still call the beaker full and the
  // potion would be refused.
  beaker->value--;
  free_item_node(one);
  screen.keys("2b\x1b");
  use_container(hero.pack);
  EXPECT_EQ(beaker->value, kContainerCapacity);
  // The potion has left the pack for the beaker, so only the beaker remains and the count falls
  // from 2 to 1.
  EXPECT_EQ(hero.pack->next, nullptr);
  EXPECT_EQ(pack_count, 1);
}

TEST_F(Containers, AnEmptyOneHasNothingToTakeOut) {
  ItemRec *book = carry(';', 2);
  // An empty container is reported before the item is looked at, so null will do here.
  take_from_container(book, nullptr);
  EXPECT_TRUE(shows(message_window, 0, "Nothing to take out"));
  ListNode *scroll = make_item_of_kind('?', 6, 0, 0);
  static_cast<ItemRec *>(scroll->data)->class_char = '?';
  put_in_container(book, scroll);
  msg_col = 0;
  take_from_container(book, scroll);
  EXPECT_EQ(book->value, 0);
  EXPECT_EQ(book->contents, nullptr);
  // The letter z stands for an item that is not in the pack; another letter shows that the scroll
  // arrived there.
  EXPECT_NE(find_pack_letter(hero.pack, static_cast<ItemRec *>(scroll->data)), 'z');
}

TEST_F(Powers, TheCloakMenuFliesAndTurnsInvisible) {
  screen.keys("1");
  use_magic_cloak();
  EXPECT_TRUE(has_flag(hero, CF_FLYING));
  EXPECT_TRUE(shows(message_window, 0, "You feel lighter than air!"));
  // A flight from a potion loses its end.
  register_fuse(end_levitation, nullptr, 50, kPhaseAfter);
  msg_col = 0;
  screen.keys("1");
  use_magic_cloak();
  EXPECT_TRUE(shows(message_window, 0, "You are already flying."));
  // The potion's fuse has to go, or it would end the cloak's flight 50 turns later.
  EXPECT_EQ(locate_fuse_slot(end_levitation), nullptr);
  msg_col = 0;
  screen.keys("2");
  use_magic_cloak();
  EXPECT_FALSE(has_flag(hero, CF_FLYING));
  msg_col = 0;
  screen.keys("3");
  use_magic_cloak();
  EXPECT_TRUE(has_flag(hero, CF_INVISIBLE));
  EXPECT_EQ(hero_glyph, '_');
  // A running fuse marks the invisibility as one that wears off by itself, not the cloak's. Key 4
  // therefore refuses to end it and the flag stays.
  register_fuse(end_invisibility, nullptr, 30, kPhaseAfter);
  msg_col = 0;
  screen.keys("4");
  use_magic_cloak();
  EXPECT_TRUE(shows(message_window, 0, "You are not invisible by the cloak."));
  EXPECT_TRUE(has_flag(hero, CF_INVISIBLE));
  took_time = true;
  msg_col = 0;
  // The unknown key does nothing, and escape then leaves without using the turn.
  screen.keys("x\x1b");
  use_magic_cloak();
  EXPECT_FALSE(took_time);
  hero_glyph = '@';
}

TEST_F(Powers, TheHornRousesUndeadWithoutPanic) {
  CreatureRec *zombie = add_monster("zombie", 16, 4);
  CreatureRec *kobold = add_monster("kobold", 14, 5);
  kobold->stats.level = -100;  // so feeble that it never saves against the panic
  // At column 25 it is out of reach, unlike the others at columns 16 and 14, so the horn does not
  // make it flee.
  CreatureRec *far = add_monster("kobold", 25, 4);
  // Put to sleep first, so that being awake afterwards is the horn's doing.
  clear_flag(*zombie, CF_AWAKE);
  scare_nearby_monsters();
  EXPECT_TRUE(has_flag(*zombie, CF_AWAKE));
  EXPECT_EQ(zombie->destination, &hero.pos);
  // An undead monster wakes and comes for the hero, but does not flee as the kobold does.
  EXPECT_FALSE(has_flag(*zombie, CF_FLEEING));
  EXPECT_TRUE(has_flag(*kobold, CF_FLEEING));
  EXPECT_TRUE(has_flag(*kobold, CF_TERRIFIED));
  EXPECT_FALSE(has_flag(*far, CF_FLEEING));
}

TEST_F(Powers, TheBookOfSkillsTeachesTheOwnOrAnotherClass) {
  make_hero(kMagician, 3, 10, 10);
  // The value of the book is the number of the class it teaches. For a hero of that class it gives
  // one level, here 3 to 4, and is used up.
  carry(';', 21, kMagician);
  screen.keys("a ");  // the new level's welcome waits at "-- More --"
  activate_misc_magic();
  EXPECT_EQ(hero.stats.level, 4);
  EXPECT_EQ(hero.pack, nullptr);
  hero.stats.exp = 1000;
  hero.stats.hp = 7;
  carry(';', 21, kThief);
  msg_col = 0;
  screen.keys("a  ");
  activate_misc_magic();
  EXPECT_EQ(hero.class_index, kThief);
  // Changing class costs a tenth of the experience, 1000 to 900, and does not raise the hit
  // points.
  EXPECT_EQ(hero.stats.exp, 900u);
  EXPECT_LE(hero.stats.hp, 7);
  EXPECT_EQ(hero.pack, nullptr);
  bool searches = false;
  // A hero who becomes a thief also needs the thief's steady searching, which runs as a daemon;
  // its place in the table is not fixed, so every slot is looked at.
  for (const TimerSlot &slot : daemon_table) searches |= slot.routine == search_as_thief;
  EXPECT_TRUE(searches);
}

TEST_F(Powers, MiscNamesShowTheirContentsOnceKnown) {
  ItemRec jug{};
  jug.class_char = ';';
  jug.kind_index = 0;
  jug.value = -1;
  // The jug is empty, but the name must not give that away before the flag is set.
  EXPECT_STREQ(describe_misc_item(&jug), "alchemy jug");
  jug.item_flags = IF_BONUS_KNOWN;
  EXPECT_STREQ(describe_misc_item(&jug), "alchemy jug [empty]");
  // The copies keep the known flag from the jug, so only the kind and the value have to be
  // changed.
  ItemRec dust = jug;
  dust.kind_index = 10;
  dust.value = 1;
  EXPECT_STREQ(describe_misc_item(&dust), "dust of disappearance [1 pinch]");
  dust.value = 3;
  EXPECT_STREQ(describe_misc_item(&dust), "dust of disappearance [3 pinches]");
  ItemRec book = jug;
  book.kind_index = 21;
  book.value = 1;
  // The value 1 is the magician's class number, printed as a name.
  EXPECT_STREQ(describe_misc_item(&book), "book of skills [magic user]");
}

// Adds nothing to Powers; it keeps the trading tests in a suite of their own.
class TradingPost : public Powers {};

TEST_F(TradingPost, WorthsAndPrices) {
  // Found by name, so the case still holds if the rows of the table change places.
  const int32_t protection = kind_named(ring_kind_table, kRingKinds, "protection");
  struct Case {
    char cls;
    int32_t kind;
    int32_t value;
    uint32_t flags;
    int32_t worth;
  } cases[] = {
      {'!', kind_named(potion_kind_table, kPotionKinds, "healing"), 0, 0, 130},
      {':', 0, 0, 0, 2},
      {'=', protection, 2, IF_BLESSED, 420},
      {'?', 5, 0, IF_CURSED, 100},
      {',', 0, 0, 0, 50000},
  };
  // A kind other than the relic priced below, so that one is not the quest item.
  quest_relic = 5;
  for (const Case &c : cases) {
    ItemRec item{};
    item.class_char = c.cls;
    item.kind_index = c.kind;
    item.value = c.value;
    item.item_flags = c.flags;
    EXPECT_EQ(compute_item_worth(&item), c.worth) << c.cls << c.kind;
  }
  ItemRec sword{};
  sword.class_char = ')';
  sword.kind_index = 1;
  const int32_t plain = compute_item_worth(&sword);
  sword.hit_bonus = 1;
  sword.damage_bonus = 2;
  // Only the difference is compared, so the sword's own price does not matter: one point to hit
  // and two of damage add 600.
  EXPECT_EQ(compute_item_worth(&sword) - plain, 600);
  ItemRec armour{};
  armour.class_char = ']';
  armour.kind_index = 0;
  armour.value = armour_kind_table[0].base_ac + 1;
  // One point above the kind's base value is enough to bring the worth down to nothing; the test
  // of refused goods uses the same armour.
  EXPECT_EQ(compute_item_worth(&armour), 0);
  // A ring whose bonus no game makes (a damaged save) is worth a price that
  // still fits.
  ItemRec odd{};
  odd.class_char = '=';
  odd.kind_index = protection;
  odd.value = INT32_MAX;
  // A price is three times the worth, so the worth stops at a third of the largest number and the
  // price cannot overflow. At the other end it stops at 0.
  EXPECT_EQ(compute_item_worth(&odd), INT32_MAX / 3);
  odd.value = INT32_MIN;
  EXPECT_EQ(compute_item_worth(&odd), 0);

  ItemRec *healing = add_item('!', 3, hero.pos.x, hero.pos.y);
  healing->item_flags = IF_KIND_KNOWN;
  EXPECT_TRUE(price_item_command());
  // Three times the worth of 130 found above.
  EXPECT_EQ(priced_cost, 390);
  EXPECT_TRUE(shows(message_window, 0, " for only 390 pieces of gold"));
  healing->class_char = ':';
  msg_col = 0;
  EXPECT_TRUE(price_item_command());
  // The same item under another class is worth 25, and three times that is 75.
  EXPECT_EQ(priced_cost, 75);
}

TEST_F(TradingPost, WorthlessGoodsAreRefused) {
  trade_transactions = 0;
  ItemRec *armour = carry(']', 0);
  armour->value = armour_kind_table[0].base_ac + 1;
  screen.keys("a");
  sell_item_command();
  EXPECT_TRUE(shows(message_window, 0, "We don't buy those."));
  // An offer that is turned down does not use up one of the visit's transactions.
  EXPECT_EQ(trade_transactions, 0);
}

TEST_F(TradingPost, APricedGoodIsBoughtWithoutAQuestion) {
  purse = 1000;
  trade_transactions = 0;
  // Here -1 means that no price has been quoted.
  priced_cost = -1;
  ItemRec *healing = add_item('!', 3, hero.pos.x, hero.pos.y);
  healing->item_flags = IF_KIND_KNOWN;
  price_item_command();
  msg_col = 0;
  // The quote from the line before stands for consent, so no key is queued to answer a question.
  buy_item_command();
  EXPECT_EQ(purse, 610);
  EXPECT_EQ(trade_transactions, 1);
  // The quote is spent with the purchase and cannot serve for the next item. The purse fell by the
  // quoted 390, from 1000 to 610.
  EXPECT_EQ(priced_cost, -1);
  ASSERT_NE(hero.pack, nullptr);
  // The item itself moves from the floor to the pack, so the pointer from before the purchase is
  // still good.
  EXPECT_EQ(hero.pack->data, healing);
  EXPECT_EQ(level_items, nullptr);
  EXPECT_EQ(healing->item_flags & IF_KIND_KNOWN, 0u);
  EXPECT_NE(healing->item_flags & IF_BONUS_KNOWN, 0u);
}

TEST_F(TradingPost, BuyingWithoutAQuoteAsksFirst) {
  purse = 1000;
  trade_transactions = 0;
  priced_cost = -1;
  add_item('!', 3, hero.pos.x, hero.pos.y);
  // The space passes the quoted price and n declines it.
  screen.keys(" n");
  buy_item_command();
  EXPECT_EQ(purse, 1000);
  EXPECT_EQ(priced_cost, 390);  // the quote stays
  EXPECT_NE(level_items, nullptr);
  // The quote kept from the refusal would let the item go without a question, so it is cleared to
  // be asked again.
  priced_cost = -1;
  msg_col = 0;
  screen.keys(" y");
  buy_item_command();
  EXPECT_EQ(purse, 610);
  EXPECT_EQ(level_items, nullptr);
  purse = 0;
  msg_col = 0;
  buy_item_command();
  // The floor is bare by now, yet the message is about money: the purse is looked at before the
  // goods.
  EXPECT_TRUE(shows(message_window, 0, "You have no money."));
}

TEST_F(TradingPost, FourTransactionsCloseTheMarketButNotForTheWizard) {
  add_item('!', 3, hero.pos.x, hero.pos.y);
  // The visit's allowance is used up, so pricing and selling are both refused.
  trade_transactions = kTransactionsPerVisit;
  EXPECT_FALSE(price_item_command());
  EXPECT_TRUE(shows(message_window, 0, "The market is closed. The stairs are that-a-way."));
  msg_col = 0;
  sell_item_command();
  EXPECT_TRUE(shows(message_window, 0, "The market is closed. The stairs are that-a-way."));
  wizard = true;
  msg_col = 0;
  EXPECT_TRUE(price_item_command());
  show_transactions_left();
  EXPECT_TRUE(shows(view_window, screen_lines - 3,
                    "You have infinite transactions remaining oh great wizard"));
  wizard = false;
  trade_transactions = 1;
  show_transactions_left();
  // One of four is used, which leaves three.
  EXPECT_TRUE(shows(view_window, screen_lines - 3, "You have 3 transactions remaining."));
}

TEST_F(TradingPost, StockingFillsOneRoomWithKnownGoodsOnFreeSquares) {
  // The room is half as wide as the screen and centred on it: 80 columns give a width of 40
  // starting at column 20.
  screen_cols = 80;
  stock_trading_post();
  EXPECT_EQ(rooms[0].x, 20);
  EXPECT_EQ(rooms[0].width, 40);
  EXPECT_EQ(rooms[1].flags, ROOM_ABSENT);
  int goods = 0;
  for (ListNode *node = level_items; node != nullptr; node = node->next) {
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    ++goods;
    EXPECT_NE(item->item_flags & IF_KIND_KNOWN, 0u);
    // The walls stand at columns 20 and 59, so goods may lie only from 21 to 58.
    EXPECT_GT(item->pos.x, 20);
    EXPECT_LT(item->pos.x, 59);
    // Comparing each item with those after it covers every pair once.
    for (ListNode *other = node->next; other != nullptr; other = other->next)
      EXPECT_FALSE(static_cast<const ItemRec *>(other->data)->pos == item->pos);
  }
  EXPECT_GE(goods, 4);
  EXPECT_LE(goods, 40);
  EXPECT_EQ(trade_transactions, 0);
  EXPECT_TRUE(shows(view_window, 12, "Welcome to Friendly Fiend's Flea Market"));
  EXPECT_TRUE(shows(view_window, 16, "%: Trades in something in your pack for gold."));
}

// Magic detection chosen at the prompt: the success is read at "-- More --"
// on the map, before the detection's window covers the message line.
TEST(PowersPlay, ASpellChosenAtThePromptShowsItsSuccessBeforeTheDetection) {
  // The commands run in a program of their own here, so the test sees only what the terminal
  // shows. The asserts stop it when an expected text does not appear.
  testsupport::Terminal t(STAGED_GAME, staged_scene("magic"));
  ASSERT_TRUE(begin_scene(t, "Magic lies on this level."));
  // Kept from before the spell, to show later that the map was still in view while the success
  // message waited.
  const std::string map = t.line(2);
  t.send("Ca");
  ASSERT_TRUE(t.wait_for("More"));
  // The awaited word can arrive before the rest of the screen is drawn, so the comparison waits
  // until output has stopped.
  t.wait_quiet();
  EXPECT_EQ(t.line(0), "Your spell is successful.-- More --");
  EXPECT_EQ(t.line(2), map);
  t.send(" ");
  ASSERT_TRUE(t.wait_for("You sense the presence of magic on this level.-- More --"));
  t.wait_quiet();
  EXPECT_EQ(t.line(0), "You sense the presence of magic on this level.-- More --");
  // The sign belongs to the detection's window; it must be gone again once the last prompt is
  // answered and the map is back.
  EXPECT_EQ(t.line(1).substr(0, 2), " $") << t.screen();
  t.send(" ");
  t.wait_quiet();
  EXPECT_EQ(t.line(0), "");
  EXPECT_EQ(t.line(1).find('$'), std::string::npos) << t.screen();
}

}  // namespace
