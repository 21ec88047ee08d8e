// Potions, timed effects and rings.
#include <daemons.h>
#include <item_kinds.h>
#include <item_stats.h>
#include <kinds.h>
#include <messages.h>
#include <pack.h>
#include <potions.h>
#include <rings.h>
#include <timers.h>
#include <turn_state.h>
#include <windows.h>

#include <functional>

#include "magic_fixture.h"

namespace {

using q5test::MagicGame;

// Drinks potions and handles rings through the game's own commands, with the keys queued
// beforehand, then checks the hero's flags and stats, the timers and the screen. A lasting effect
// is a flag on the hero together with a slot in timer_table whose function ends it, so tests look
// slots up by function. An unknown kind without a player's name asks for one after drinking, and
// tests that call name_all do it first to avoid that question. The ring tests build on the same
// helpers.
class Potions : public MagicGame {
 protected:
  // Drinks the first potion of `kind`, given for the occasion.
  static void quaff(int kind) {
    EntityRec *potion = give('!', kind);
    // The letter is read from the item, since it depends on what the pack already holds.
    keys(std::string(1, static_cast<char>(potion->o.pack_letter)));
    apply_potion_effect();
  }
  // A fresh hero between the cases of a table.
  static void fresh_hero() {
    hero.c.flags = 0;
    // Strength 16, level 1 and 12 of 12 hit points are the base of the expected values in the
    // table, such as 17 after gain strength.
    max_stats = StatBlock{16, 0, 1, 10, 12, "1x4", 12};
    hero.c.stats = max_stats;
    no_command = 0;
    // Starts at 1, so that a 0 afterwards comes from the potion.
    after = 1;
    // A slot left from an earlier case would be lengthened or ended instead of a new one being
    // started.
    for (TimerSlot &slot : timer_table) slot = TimerSlot{};
    // Every kind is made unknown again, so that each case shows for itself whether drinking
    // identifies it.
    for (ItemKind &kind : potion_kinds) kind.known = 0;
    name_all(potion_kinds, kPotionKinds);
    clear_message();
  }
};

TEST_F(Potions, EffectsOnAFixedHero) {
  struct Case {
    const char *what;
    int kind;
    const char *message;
    bool known;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"gain strength", 3, "You feel stronger, now.  What bulging muscles!", true,
       [] {
         EXPECT_EQ(hero.c.stats.str, 17);
         EXPECT_EQ(max_stats.str, 17);
       }},
      {"haste self", 10, "You feel yourself moving much faster", true,
       [] {
         EXPECT_TRUE(has_flag(hero.c.flags, CF_HASTED));
         ASSERT_NE(slot_of(end_haste), nullptr);
         EXPECT_GE(slot_of(end_haste)->turns, 4);
         EXPECT_LE(slot_of(end_haste)->turns, 7);
         EXPECT_EQ(after, 0);  // drinking it takes no time
       }},
      {"blindness", 12, "A cloak of darkness falls around you", true,
       [] {
         EXPECT_TRUE(has_flag(hero.c.flags, CF_BLIND));
         ASSERT_NE(slot_of(end_blindness), nullptr);
         EXPECT_EQ(slot_of(end_blindness)->phase, PHASE_AFTER);
         // 850 turns are spread by about a twentieth to either side. 850 / 20 is 42 in whole
         // numbers, which gives 808 to 892.
         EXPECT_GE(slot_of(end_blindness)->turns, 850 - 42);
         EXPECT_LE(slot_of(end_blindness)->turns, 850 - 42 + 84);
       }},
      {"levitation", 13, "You start to float in the air", true,
       [] { EXPECT_TRUE(has_flag(hero.c.flags, CF_LEVITATING)); }},
      {"monster detection with nothing to sense", 6,
       "You have a strange feeling for a moment, then it passes", false,
       [] {
         // The sense is switched on with its timer even when no monster is there to be shown, and
         // the kind stays unknown.
         EXPECT_TRUE(has_flag(hero.c.flags, CF_SENSE_MONSTERS));
         ASSERT_NE(slot_of(end_monster_detection), nullptr);
         EXPECT_EQ(slot_of(end_monster_detection)->argument, 1);
         EXPECT_EQ(slot_of(end_monster_detection)->turns, 20);
       }},
      {"magic detection with nothing on the floor", 7,
       "You have a strange feeling for a moment, then it passes", false, [] {}},
      {"healing at full hit points", 5, "You begin to feel better", true,
       [] {
         // At full hit points the healing goes past the maximum, which rises by one from 12 to 13.
         EXPECT_EQ(hero.c.stats.max_hp, 13);
         EXPECT_EQ(hero.c.stats.hp, 13);
       }},
      {"poison", 2, "You feel very sick now", true,
       [] {
         // Poison takes 1 to 3 points, so 16 becomes 13 to 15. The maximum is left alone, as it is
         // what restore strength goes back to.
         EXPECT_GE(hero.c.stats.str, 13);
         EXPECT_LE(hero.c.stats.str, 15);
         EXPECT_EQ(max_stats.str, 16);
       }},
      {"raise level", 8, "Welcome to level 2", true,
       [] {
         EXPECT_EQ(hero.c.stats.level, 2);
         EXPECT_EQ(hero.c.stats.exp, 11);
       }},
      {"confusion", 0, "Wait, what's going on here. Huh? What? Who?", true,
       [] { EXPECT_TRUE(has_flag(hero.c.flags, CF_CONFUSED)); }},
      {"see invisible", 4, "This potion tastes like slime-mold juice", false,
       [] { EXPECT_TRUE(has_flag(hero.c.flags, CF_SEE_INVISIBLE)); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    fresh_hero();
    keys("     ");  // spaces for any "--More--" on the way
    quaff(c.kind);
    EXPECT_EQ(row(0), c.message);
    EXPECT_EQ(potion_kinds[c.kind].known != 0, c.known);
    c.check();
    // The list, the letter marks and the count are separate state and have to be reset together
    // before the next case.
    q5test::free_item_list(hero.c.pack);
    hero.c.pack = nullptr;
    for (int &used : pack_used) used = 0;
    pack_count = 0;
    // Spaces that no "--More--" asked for are thrown away, or the next case would read them before
    // its potion letter.
    flushinp();
  }
}

TEST_F(Potions, AnUnknownPotionOffersAName) {
  // Restore strength is not identified by drinking.
  EntityRec *potion = give('!', 11);
  // The letter picks the potion, the space answers the wait after its message, and the rest is the
  // name typed at the question.
  keys(std::string(1, static_cast<char>(potion->o.pack_letter)) + " fizzy\r");
  apply_potion_effect();
  ASSERT_NE(potion_kinds[11].called, nullptr);
  EXPECT_STREQ(potion_kinds[11].called, "fizzy");
  EXPECT_EQ(potion_kinds[11].known, 0);
  EXPECT_EQ(hero.c.pack, nullptr);
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Potions, RestoreStrengthCountsWornRings) {
  name_all(potion_kinds, kPotionKinds);
  EntityRec ring{};
  ring.o.item_class = '=';
  ring.o.kind = kRingAddStrength;
  ring.o.armour = 2;
  cur_ring[1] = &ring;
  hero.c.stats.str = 10;  // 8 of his own and 2 of the ring
  quaff(11);
  // The ring's 2 is set aside, the hero's own 8 goes back to the maximum of 16, and the 2 is added
  // again to make 18. The maximum itself must not take in the ring.
  EXPECT_EQ(hero.c.stats.str, 18);
  EXPECT_EQ(max_stats.str, 16);
  EXPECT_EQ(row(0), "Hey, this tastes great.  It make you feel warm all over");
  // The ring is a local variable, so the global pointer has to let go of it before the test
  // returns.
  cur_ring[1] = nullptr;
}

TEST_F(Potions, HallucinationStartsItsRedrawOnce) {
  name_all(potion_kinds, kPotionKinds);
  quaff(1);
  EXPECT_TRUE(has_flag(hero.c.flags, CF_HALLUCINATING));
  EXPECT_EQ(slots_of(redraw_hallucinations), 1);
  EXPECT_EQ(slot_of(redraw_hallucinations)->phase, PHASE_BEFORE);
  int turns = slot_of(end_hallucination)->turns;
  clear_message();
  // The second drink lengthens the running fuse and must not start another redraw, as two would
  // run side by side.
  quaff(1);
  EXPECT_EQ(slots_of(redraw_hallucinations), 1);
  EXPECT_EQ(slots_of(end_hallucination), 1);
  EXPECT_GT(slot_of(end_hallucination)->turns, turns);
  EXPECT_EQ(row(0), "Oh, wow!  Everything seems so cosmic!");
}

TEST_F(Potions, AKnownKindLosesItsPlayerName) {
  // The name is allocated because it is freed once the kind becomes known.
  potion_kinds[5].called = strdup("red one");
  quaff(5);
  EXPECT_EQ(potion_kinds[5].called, nullptr);
  EXPECT_EQ(potion_kinds[5].known, 1);
}

TEST_F(Potions, ASecondConfusionLengthensTheFirst) {
  name_all(potion_kinds, kPotionKinds);
  quaff(0);
  int first = slot_of(end_confusion)->turns;
  clear_message();
  quaff(0);
  EXPECT_EQ(slots_of(end_confusion), 1);
  // The second drink adds 19 or 20 turns to the fuse that is already running.
  EXPECT_GE(slot_of(end_confusion)->turns, first + 19);
  EXPECT_LE(slot_of(end_confusion)->turns, first + 20);
}

TEST_F(Potions, AHallucinatingHeroDoesNotLearnConfusion) {
  name_all(potion_kinds, kPotionKinds);
  set_flag(hero.c.flags, CF_HALLUCINATING);
  quaff(0);
  EXPECT_EQ(potion_kinds[0].known, 0);
  EXPECT_EQ(row(0), "What a tripy feeling!");
}

TEST_F(Potions, HasteWhileHastedFaints) {
  for (uint32_t s = 1; s <= 40; s++) {
    fresh_hero();
    set_flag(hero.c.flags, CF_HASTED);
    // The flag alone is not the whole state of haste: a pending fuse is registered too, so that
    // the test can see it removed.
    register_fuse(end_haste, 0, 5, PHASE_AFTER);
    // The product wraps at 32 bits and, the factor being odd, gives a different seed for each of
    // the 40 rounds, scattered over the range.
    seed = s * 2654435761u;
    EXPECT_EQ(haste_hero(), 0);
    EXPECT_GE(no_command, 0);
    EXPECT_LE(no_command, 7);
    EXPECT_FALSE(has_flag(hero.c.flags, CF_HASTED));
    EXPECT_EQ(slot_of(end_haste), nullptr);
  }
  EXPECT_EQ(row(0), "You faint from exhaustion");
}

TEST_F(Potions, ExtraHealingRaisesTheMaximumByOneOrTwo) {
  name_all(potion_kinds, kPotionKinds);
  // Just past the maximum: one more.
  hero.c.stats.hp = 11;
  // 11 and 2 make 13, just past the maximum of 12, so the maximum rises by one and the hit points
  // stop there.
  seed = seed_giving(8, 1);  // the one die shows 2
  quaff(9);
  EXPECT_EQ(hero.c.stats.max_hp, 13);
  EXPECT_EQ(hero.c.stats.hp, 13);
  // Far past it: two more.
  hero.c.stats.hp = hero.c.stats.max_hp + 5;
  clear_message();
  quaff(9);
  EXPECT_EQ(hero.c.stats.max_hp, 15);
  EXPECT_EQ(hero.c.stats.hp, 15);
}

TEST_F(Potions, RaiseLevelAtTheTopLevelKeepsTheHeroThere) {
  name_all(potion_kinds, kPotionKinds);
  hero.c.stats.level = 21;
  // The 5 extra points would be lost if the potion wrote a threshold into the experience, so they
  // show that it is left alone.
  hero.c.stats.exp = experience_thresholds[19] + 5;
  quaff(8);
  EXPECT_EQ(hero.c.stats.level, 21);
  EXPECT_EQ(hero.c.stats.exp, experience_thresholds[19] + 5);
}

TEST_F(Potions, MonsterDetectionShowsMonstersOutOfSight) {
  name_all(potion_kinds, kPotionKinds);
  // In a dark room the monster at a distance would not be shown without the potion.
  room_table[0].flags = ROOM_DARK;
  monster('K', GridPos{25, 12});
  quaff(6);
  EXPECT_EQ(row(0), "");  // something was sensed: no feeling
  chtype shown = mvinch(12, 25);
  // A chtype carries the character and its attributes together, so each is masked out before it is
  // compared.
  EXPECT_EQ(static_cast<int>(shown & A_CHARTEXT), 'K');
  EXPECT_TRUE(shown & A_STANDOUT);
  // The timer function is called directly, with the argument 1 that the potion stores in its slot.
  end_monster_detection(1);
  EXPECT_FALSE(has_flag(hero.c.flags, CF_SENSE_MONSTERS));
  EXPECT_NE(screen_at(GridPos{25, 12}), 'K');
}

TEST_F(Potions, MagicDetectionIgnoresCarriedMagicWithNothingOnTheFloor) {
  name_all(potion_kinds, kPotionKinds);
  EntityRec *nymph = monster('N', GridPos{25, 12});
  // Magic carried by a monster does not count when the floor list is empty, so the potion fails
  // and stays unknown.
  nymph->c.pack = item('!', 3);
  quaff(7);
  EXPECT_EQ(row(0), "You have a strange feeling for a moment, then it passes");
  EXPECT_EQ(potion_kinds[7].known, 0);
}

TEST_F(Potions, MagicDetectionMarksMagicOnTheLevel) {
  name_all(potion_kinds, kPotionKinds);
  on_floor(item('?', 2), GridPos{12, 6});
  on_floor(item(':', 0), GridPos{13, 6});
  EntityRec *nymph = monster('N', GridPos{25, 12});
  nymph->c.pack = item('=', 4);
  // The keys are queued before the potion is given, so its letter has to be a, the first in an
  // empty pack. The space answers the "--More--" of the list window.
  keys(std::string(1, 'a') + " ");
  give('!', 7);
  apply_potion_effect();
  EXPECT_EQ(potion_kinds[7].known, 1);
  EXPECT_EQ(row(0, help_window), "You sense the presence of magic on this level.--More--");
  EXPECT_EQ(static_cast<int>(mvwinch(help_window, 6, 12) & A_CHARTEXT), '$');
  EXPECT_NE(static_cast<int>(mvwinch(help_window, 6, 13) & A_CHARTEXT), '$');
  // With an item on the floor the carried ring is marked as well, at the nymph's square. The food
  // at column 13 is not.
  EXPECT_EQ(static_cast<int>(mvwinch(help_window, 12, 25) & A_CHARTEXT), '$');
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Potions, SeeInvisibleRevealsAPhantom) {
  name_all(potion_kinds, kPotionKinds);
  EntityRec *phantom = monster('P', GridPos{21, 10});
  phantom->c.glyph_under = '.';
  // The screen shows plain floor where the phantom stands, so the P can only come from the potion.
  mvaddch(10, 21, '.');
  quaff(4);
  EXPECT_EQ(screen_at(GridPos{21, 10}), 'P');
}

TEST_F(Potions, MagicOfEveryClass) {
  struct Case {
    int item_class, kind, hit, damage, armour;
    uint32_t flags;
    bool magic;
  };
  // The first five classes are magic without any bonus. A weapon needs a hit or damage bonus, and
  // armour needs the protected flag or a value other than that of its kind: for kind 1, 7 is plain
  // and 6 is magic. Food and gold never count.
  const Case cases[] = {
      {'!', 0, 0, 0, 11, 0, true},  {'?', 0, 0, 0, 11, 0, true},
      {'=', 0, 0, 0, 1, 0, true},   {'/', 0, 0, 0, 3, 0, true},
      {',', 0, 0, 0, 11, 0, true},  {')', 0, 0, 0, 11, 0, false},
      {')', 0, 0, 1, 11, 0, true},  {']', 1, 0, 0, 7, 0, false},
      {']', 1, 0, 0, 6, 0, true},   {']', 1, 0, 0, 7, OF_PROTECTED, true},
      {':', 0, 0, 0, 11, 0, false}, {'*', 0, 0, 0, 50, 0, false},
  };
  for (const Case &c : cases) {
    EntityRec rec{};
    rec.o.item_class = c.item_class;
    rec.o.kind = c.kind;
    rec.o.hit_bonus = c.hit;
    rec.o.damage_bonus = c.damage;
    rec.o.armour = c.armour;
    rec.o.flags = c.flags;
    EXPECT_EQ(is_item_magic(&rec), c.magic) << static_cast<char>(c.item_class) << c.kind;
  }
}

class Rings : public Potions {
 protected:
  static EntityRec *ring(int kind, int bonus) {
    EntityRec *r = give('=', kind);
    // A ring keeps its bonus in the armour field, and it is set after the ring is already in the
    // pack.
    r->o.armour = bonus;
    return r;
  }
};

TEST_F(Rings, FoodCostByKind) {
  EXPECT_EQ(compute_ring_food_cost(0), 0);  // no ring
  struct Case {
    int kind;
    int low, high;  // uses of food out of 1000 turns
    int each;       // what one turn can cost
  };
  // The ranges leave room for chance: one in five of 1000 turns is about 200, and half of them
  // about 500. Slow digestion counts below zero because it gives food back.
  const Case cases[] = {
      {0, 1000, 1000, 1},   {9, 2000, 2000, 2},
      {5, 0, 0, 0},          // protection, regeneration, adornment
      {4, 130, 270, 1},      // see invisible: one in five
      {10, -600, -400, -1},  // slow digestion saves half the time
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.kind);
    EntityRec worn{};
    worn.o.item_class = '=';
    worn.o.kind = c.kind;
    cur_ring[0] = &worn;
    int sum = 0;
    for (int turn = 0; turn < 1000; turn++) {
      int cost = compute_ring_food_cost(0);
      EXPECT_TRUE(cost == 0 || cost == c.each) << cost;
      sum += cost;
    }
    EXPECT_GE(sum, c.low);
    EXPECT_LE(sum, c.high);
    // The ring lives only for this round of the loop, so the pointer is cleared before it goes out
    // of scope.
    cur_ring[0] = nullptr;
  }
}

TEST_F(Rings, RegenerationRingsEatIntoFood) {
  EntityRec worn{};
  worn.o.item_class = '=';
  worn.o.kind = 9;
  cur_ring[1] = &worn;
  digest_food(0);
  // One for the turn itself and two for the ring.
  EXPECT_EQ(food_left, 1300 - 3);
  cur_ring[1] = nullptr;
}

TEST_F(Rings, AddStrengthOnAndOffKeepsTheMaximum) {
  hero.c.stats.str = max_stats.str = 30;
  EntityRec *r = ring(kRingAddStrength, 2);
  keys("al");
  put_on_ring();
  EXPECT_EQ(cur_ring[0], r);
  // 30 and 2 would be 32, but strength stops at 31. Taking the ring off subtracts the whole 2 and
  // leaves 29, while the maximum stays at 30 throughout.
  EXPECT_EQ(hero.c.stats.str, 31);
  EXPECT_EQ(max_stats.str, 30);
  EXPECT_EQ(row(0), "You are now wearing an alexandrite ring (on left hand) (a)");
  clear_message();
  // No key is queued, since with a single ring worn there is nothing to choose.
  remove_ring();
  EXPECT_EQ(cur_ring[0], nullptr);
  EXPECT_EQ(hero.c.stats.str, 29);
  EXPECT_EQ(max_stats.str, 30);
  EXPECT_EQ(row(0), "Was wearing an alexandrite ring(a)");
}

TEST_F(Rings, HandChoiceAndFullHands) {
  ring(0, 1);
  ring(3, 0);
  ring(12, 0);
  // The space between x and r dismisses the complaint about x before the hand is asked for again.
  keys("ax r");
  put_on_ring();  // "x" is refused, then the right hand
  EXPECT_NE(cur_ring[1], nullptr);
  EXPECT_EQ(cur_ring[0], nullptr);
  clear_message();
  keys("b");
  put_on_ring();  // the left hand is the only free one
  EXPECT_NE(cur_ring[0], nullptr);
  clear_message();
  keys("c");
  put_on_ring();
  EXPECT_EQ(row(0), "You already have a ring on each hand");
  clear_message();
  keys("\x1b");
  remove_ring();  // both worn: the hand is asked, and escape takes no time
  EXPECT_EQ(after, 0);
  EXPECT_NE(cur_ring[0], nullptr);
  EXPECT_NE(cur_ring[1], nullptr);
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Rings, ACursedRingStaysOn) {
  EntityRec *r = ring(11, 0);
  set_flag(r->o.flags, OF_CURSED);
  keys("ar");
  put_on_ring();
  clear_message();
  remove_ring();
  // Index 1 is the right hand, chosen by the r. The refusal must leave the ring in place.
  EXPECT_EQ(cur_ring[1], r);
  EXPECT_EQ(row(0), "You can't.  It appears to be cursed");
}

TEST_F(Rings, NotARing) {
  give(':', 0);
  // One key is enough, because the class of the item is checked before a hand is asked for.
  keys("a");
  put_on_ring();
  EXPECT_EQ(row(0), "It would be difficult to wrap that around a finger");
  EXPECT_EQ(cur_ring[0], nullptr);
  EXPECT_EQ(cur_ring[1], nullptr);
}

}  // namespace
