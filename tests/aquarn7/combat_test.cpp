// Combat on a small fixed map: the to-hit need, damage texts, backstabs,
// splitting, special hit effects, waking and gazes, ranged attacks and
// summons, and the quartermaster struck once.
#include <chase.h>
#include <combat.h>
#include <command.h>
#include <daemons.h>
#include <equipment.h>
#include <gtest/gtest.h>
#include <hero_setup.h>
#include <hero_stats.h>
#include <hit_effects.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <ranged_attacks.h>
#include <timers.h>
#include <waking.h>

#include <set>
#include <string>
#include <vector>

#include "map_fixture.h"

namespace {

// Plays single exchanges of a fight in a small drawn room and checks what they leave in the game's
// globals: hit points, flags, packs, timers and the last message. The tests call the attack,
// touch, waking and ranged routines directly on monsters built by foe(), whose armour class of 100
// lets blows land. Chance is settled by extreme stats, or by running many seeds and collecting the
// outcomes. A killed monster moves from monster_list to discard_list and can still be read there
// until that list is freed, which is why loops that count it free it each round.
constexpr int32_t kGiantRat = 1;
constexpr int32_t kWererat = 22;
constexpr int32_t kRingHeroism = 20;
constexpr int32_t kEyeRelic = 11;

// Resets the globals that a fight reads or changes, so that tests do not depend on the order they
// run in. HitEffects and Waking derive from it and add their own ways of building a monster.
class Combat : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    free_discard_list();  // what an earlier test's fight left for the turn's end
    erase();
    werase(monster_window);
    werase(view_window);
    // Some tests set monster_made or monster_summon_count for a kind, so these tables are restored
    // both before and after each test.
    reset_monster_kind_state();
    depth = 1;
    turn_counter = 0;
    purse = 0;
    lost_strength = 0;
    hunger_state = 1;
    load_level = 1;
    misdeed_count = 0;
    hero.pack = nullptr;
    draw(kRoom);
    room(0, 0, 1, 20, 6);
    // foe() defaults to (6, 3), the square next to this one, so a blow can be struck without
    // moving.
    place_hero(5, 3);
    quiet();
  }
  void TearDown() override {
    // Monsters' packs are freed first, while monster_list can still be walked to find them.
    for (ListNode *node = monster_list; node != nullptr; node = node->next)
      free_pack(static_cast<CreatureRec *>(node->data)->pack);
    free_pack(hero.pack);
    free_discard_list();
    flushinp();
    MapFixture::TearDown();
    reset_monster_kind_state();
    clear_timers();
  }
  // Takes the head by reference, so the caller's pack is null afterwards and freeing an already
  // empty pack does nothing.
  static void free_pack(ListNode *&pack) {
    while (pack != nullptr) {
      ListNode *item = pack;
      unlink_node(pack, item);
      free_item_node(item);
    }
  }
  // An empty message line, and spaces for any "-- More --" wait.
  static void quiet() {
    msg_col = 0;
    last_message[0] = '\0';
    // Leftover keys go before the forty spaces are queued; otherwise repeated calls in a loop
    // would pile up input.
    flushinp();
    GameScreen::keys(std::string(40, ' '));
  }
  // A monster of the fixture standing awake next to the hero, sure to be hit.
  static CreatureRec *foe(int32_t x = 6, int32_t y = 3, int32_t hp = 50) {
    CreatureRec *monster = add_monster('R', x, y);
    // Messages take the name from the kind, so this monster is reported as "The giant rat" until a
    // test gives it another kind.
    monster->kind_index = kGiantRat;
    monster->stats.hp = monster->max_stats.hp = hp;
    monster->stats.level = 1;
    monster->stats.ac = 100;  // every blow lands
    monster->stats.dex = 10;
    monster->stats.str = 10;
    set_flag(*monster, CF_AWAKE);
    snprintf(monster->stats.damage, sizeof monster->stats.damage, "%s", "1d2");
    return monster;
  }
  static ItemRec *item(ListNode *&list, char cls, int32_t kind) {
    ListNode *node = new_list_node(sizeof(ItemRec));
    ItemRec *rec = static_cast<ItemRec *>(node->data);
    rec->class_char = cls;
    rec->kind_index = kind;
    rec->count = 1;
    // With "0d0" an item adds no damage of its own until a test writes other dice, which keeps the
    // expected hit points exact.
    snprintf(rec->hit_dice, sizeof rec->hit_dice, "%s", "0d0");
    snprintf(rec->thrown_dice, sizeof rec->thrown_dice, "%s", "0d0");
    // Items go in at the front, so the last one made is the first one found in the pack.
    link_node_front(list, node);
    return rec;
  }
  static int32_t count(const ListNode *list) {
    int32_t n = 0;
    for (; list != nullptr; list = list->next) ++n;
    return n;
  }
};

// The monster row stands at level 1 here, so the need is base + 10 - ac.
int32_t armour_for_need(int32_t need) {
  // The need formula solved for the armour class. With a base of 10, a need of 23 gives 10 + 10 -
  // 23 = -3, and putting -3 back gives 10 + 10 + 3 = 23.
  return class_kind_table[kMonsterClass].to_hit_base + 10 - need;
}

TEST(CombatRolls, ToHitNeedOf21To25BecomesTwenty) {
  // For a need of 23, lowered to 20, a natural 20 hits, but with a bonus of -1 it reaches only 19.
  // A need of 26 is not lowered, so it takes a bonus of 6 for a roll of 20 to reach 26.
  struct Case {
    int32_t need, bonus;
    bool ever, always;
  } cases[] = {
      {23, 0, true, false},  // a natural 20 meets the lowered need
      {23, -1, false, false}, {25, 0, true, false},
      {26, 0, false, false},  // stays 26: out of reach without a bonus
      {26, 6, true, false},   {1, 0, true, true},
  };
  const int32_t level = class_kind_table[kMonsterClass].to_hit_start;
  for (const Case &c : cases) {
    // Each case replays the same 400 rolls, so differences between the cases come from the need
    // and bonus alone.
    seed_random(7);
    int hits = 0;
    const int rolls = 400;
    for (int i = 0; i < rolls; ++i)
      hits += roll_to_hit(kMonsterClass, level, armour_for_need(c.need), c.bonus) ? 1 : 0;
    EXPECT_EQ(hits > 0, c.ever) << "need " << c.need << " bonus " << c.bonus;
    EXPECT_EQ(hits == rolls, c.always) << "need " << c.need << " bonus " << c.bonus;
  }
}

TEST(CombatRolls, DamageTextsSplitIntoAttacks) {
  struct Part {
    AttackWord word;
    int32_t dice, sides, plus;
  };
  struct Case {
    const char *text;
    // An empty text still yields one attack with no dice, and so does a word that is not a known
    // effect, such as "bite". Leading spaces are skipped. The number of parts is part of the
    // expectation, since a malformed piece ends the list early.
    std::vector<Part> parts;
  } cases[] = {
      {"1d4/1d4/1d4+1/1d3",
       {{AttackWord::Dice, 1, 4, 0},
        {AttackWord::Dice, 1, 4, 0},
        {AttackWord::Dice, 1, 4, 1},
        {AttackWord::Dice, 1, 3, 0}}},
      {"0d6+11", {{AttackWord::Dice, 0, 6, 11}}},
      {"", {{AttackWord::Dice, 0, 0, 0}}},
      {"3d6/paralyze/confuse",
       {{AttackWord::Dice, 3, 6, 0},
        {AttackWord::Paralyze, 0, 0, 0},
        {AttackWord::Confuse, 0, 0, 0}}},
      {"3d6/drain", {{AttackWord::Dice, 3, 6, 0}, {AttackWord::Drain, 0, 0, 0}}},
      {" 2d8/bite", {{AttackWord::Dice, 2, 8, 0}, {AttackWord::Dice, 0, 0, 0}}},
      {"1d4/7/1d6", {{AttackWord::Dice, 1, 4, 0}}},  // a digit without "d" ends the list
  };
  for (const Case &c : cases) {
    AttackPart parts[kMaxAttackParts];
    const int32_t n = parse_damage_text(c.text, parts, kMaxAttackParts);
    // Stops the test on a wrong count, because the loop below indexes both lists by n.
    ASSERT_EQ(n, static_cast<int32_t>(c.parts.size())) << c.text;
    for (int32_t i = 0; i < n; ++i) {
      EXPECT_EQ(parts[i].word, c.parts[i].word) << c.text << " #" << i;
      EXPECT_EQ(parts[i].dice, c.parts[i].dice) << c.text << " #" << i;
      EXPECT_EQ(parts[i].sides, c.parts[i].sides) << c.text << " #" << i;
      EXPECT_EQ(parts[i].plus, c.parts[i].plus) << c.text << " #" << i;
    }
  }
}

TEST(CombatRolls, AttributeBonusByValue) {
  // The pairs sit on the edges of the bands where they matter: the bonus steps up between 4 and 5,
  // 7 and 8, 15 and 16, and 18 and 19.
  const std::pair<int32_t, int32_t> cases[] = {{3, -2}, {4, -2}, {5, -1}, {7, -1}, {8, 0}, {15, 0},
                                               {16, 1}, {18, 1}, {19, 2}, {22, 3}, {25, 4}};
  for (const auto &[value, bonus] : cases)
    EXPECT_EQ(compute_attribute_bonus(value), bonus) << value;
}

// A thief's blow on a sleeping monster: a fixed "0d0+10" times the multiplier.
TEST_F(Combat, BackstabMultipliesByLevel) {
  // The multiplier grows by one every four levels from 2 at level 1 to 5 at level 13, and level 20
  // shows that it goes no higher. At level 9 the blow does 10 * 4 = 40.
  const std::pair<int32_t, int32_t> cases[] = {{1, 2}, {4, 2},  {5, 3},  {8, 3},
                                               {9, 4}, {12, 4}, {13, 5}, {20, 5}};
  // This list belongs to nobody. TearDown frees only the packs of the hero and the monsters, so
  // the test has to free it at the end.
  ListNode *loose = nullptr;
  ItemRec *mace = item(loose, WEAPON, kWeaponMace);
  snprintf(mace->hit_dice, sizeof mace->hit_dice, "%s", "0d0+10");
  for (const auto &[level, multiple] : cases) {
    // With 1000 hit points the victim outlives even the largest blow of 50, so the loss can be
    // read from it afterwards.
    CreatureRec *victim = foe(6, 3, 1000);
    clear_flag(*victim, CF_AWAKE);  // asleep: off its guard
    hero.class_index = kThief;
    hero.stats.level = level;
    hero.stats.str = 9;  // no strength bonus
    load_level = 2;      // no load bonus either way
    EXPECT_TRUE(roll_attack(&hero, victim, mace, false, nullptr, true));
    EXPECT_EQ(1000 - victim->stats.hp, 10 * multiple) << "level " << level;
    // Clears the square for the next round's victim, which foe() puts in the same place.
    kill_monster(find_monster_node(victim), false, false, false);
    free_discard_list();
  }
  free_pack(loose);
}

TEST_F(Combat, APuddingSplitsAndTakesNoDamage) {
  CreatureRec *pudding = foe(6, 3, 40);
  set_flag(*pudding, CF_DIVIDES_WHEN_HIT);
  ListNode *loose = nullptr;
  ItemRec *mace = item(loose, WEAPON, kWeaponMace);
  // These dice do at least 5 + 9 = 14, so unchanged hit points cannot be put down to a poor roll.
  snprintf(mace->hit_dice, sizeof mace->hit_dice, "%s", "5d5+9");
  EXPECT_TRUE(roll_attack(&hero, pudding, mace, false, nullptr, false));
  EXPECT_EQ(pudding->stats.hp, 40);
  // The pudding that was struck and the one split off from it.
  EXPECT_EQ(count(monster_list), 2);
  free_pack(loose);
}

class HitEffects : public Combat {
 protected:
  CreatureRec *toucher(uint32_t flag) {
    CreatureRec *monster = foe(6, 3, 30);
    monster->stats.level = 5;
    set_flag(*monster, flag);
    return monster;
  }
  // The result is the cause of the hero's death: 0 while he lives, the attacker's kind index when
  // its touch kills him, and -1 for being turned to stone.
  int16_t touch(CreatureRec *attacker) {
    quiet();
    return apply_hit_effects(attacker, &hero, nullptr, false, true, true);
  }
};

TEST_F(HitEffects, LifeDrainHalvesAndKillsAtOne) {
  bool drained = false;
  bool killed = false;
  // Both outcomes depend on a roll, so seeds are tried until each has been seen, with 40 as the
  // limit.
  for (uint32_t seed = 1; seed <= 40 && !(drained && killed); ++seed) {
    CreatureRec *drainer = toucher(CF_DRAINS_LIFE);
    seed_random(seed);
    // Halving 2 leaves 1 and the hero lives; halving 1 leaves 0, which is reported as death by the
    // drainer's kind. A touch without effect leaves the hit points as they were.
    hero.stats.hp = 2;
    const int16_t at_two = touch(drainer);
    EXPECT_EQ(at_two, 0);
    EXPECT_TRUE(hero.stats.hp == 2 || hero.stats.hp == 1) << hero.stats.hp;
    drained |= hero.stats.hp == 1;
    hero.stats.hp = 1;
    const int16_t at_one = touch(drainer);
    EXPECT_TRUE(at_one == 0 || at_one == kGiantRat) << at_one;
    killed |= at_one == kGiantRat;
    kill_monster(find_monster_node(drainer), false, false, false);
  }
  EXPECT_TRUE(drained);
  EXPECT_TRUE(killed);
}

TEST_F(HitEffects, TheStoningTouchIsSpentOnTheFirstTouch) {
  std::set<std::string> outcomes;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    CreatureRec *cockatrice = toucher(CF_STONING_TOUCH);
    seed_random(seed);
    // A hero still stiff from the previous seed cannot be stiffened again, so both fields are
    // cleared or the outcome would be misread.
    hero.action = kActionNone;
    hero.delay = 0;
    const int16_t cause = touch(cockatrice);
    // The flag goes whatever the outcome, which is why the second touch below must return 0.
    EXPECT_FALSE(has_flag(*cockatrice, CF_STONING_TOUCH)) << seed;
    if (cause == -1)
      outcomes.insert("stone");
    else if (hero.action == kActionHelpless)
      outcomes.insert("stiff");
    else
      outcomes.insert("resisted");
    EXPECT_EQ(touch(cockatrice), 0) << "a second touch does nothing";
    kill_monster(find_monster_node(cockatrice), false, false, false);
  }
  // Not turned to stone, the hero is stiffened: the touch is never just resisted.
  EXPECT_EQ(outcomes.count("resisted"), 0u);
  // Stiffness must turn up within the 60 seeds; turning to stone is allowed but not required.
  EXPECT_EQ(outcomes.count("stiff"), 1u);
}

TEST_F(HitEffects, AParalysedHeroIsNotParalysedAgain) {
  for (uint32_t flag : {CF_PARALYSING_TOUCH, CF_FAINTING_WOUND, CF_STONING_TOUCH}) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
      CreatureRec *monster = toucher(flag);
      seed_random(seed);
      hero.action = kActionHelpless;
      hero.delay = 5;
      const int16_t cause = touch(monster);
      // A stoning touch can still kill a helpless hero. The delay is compared only when he
      // survives, and must then be exactly the 5 turns he started with.
      if (cause == 0) {
        EXPECT_EQ(hero.delay, 5) << std::hex << flag;
      }
      kill_monster(find_monster_node(monster), false, false, false);
    }
  }
}

TEST_F(HitEffects, FoulOdourWhileStrengthIsLostOnlyProlongsTheLoss) {
  bool overcome = false;
  for (uint32_t seed = 1; seed <= 20 && !overcome; ++seed) {
    CreatureRec *monster = toucher(CF_FOUL_ODOUR);
    clear_timers();
    int32_t none = 0;
    // The running fuse stands for strength already lost. It must be lengthened in place, from 10
    // turns to 30, while the strength and the amount owed stay the same.
    register_fuse(regain_lost_strength, &none, 10, kPhaseAfter);
    lost_strength = 2;
    hero.stats.str = 12;
    seed_random(seed);
    touch(monster);
    // The odour is used up whether the hero is overcome or merely notices it.
    EXPECT_FALSE(has_flag(*monster, CF_FOUL_ODOUR));
    EXPECT_EQ(hero.stats.str, 12);
    EXPECT_EQ(lost_strength, 2);
    if (std::string(last_message) == "You are overcome by a foul odor.") {
      overcome = true;
      EXPECT_EQ(locate_fuse_slot(regain_lost_strength)->turns, 30);
    } else {
      EXPECT_EQ(std::string(last_message), "You smell an unpleasant odor.");
      EXPECT_EQ(locate_fuse_slot(regain_lost_strength)->turns, 10);
    }
    kill_monster(find_monster_node(monster), false, false, false);
  }
  EXPECT_TRUE(overcome);
}

TEST_F(HitEffects, AGoldThiefTakesGoldTurnsInvisibleAndFlees) {
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    CreatureRec *thief = toucher(CF_STEALS_GOLD);
    purse = 5000;
    seed_random(seed);
    touch(thief);
    // What leaves the purse must equal the count of the gold in the thief's pack, so that no gold
    // is made or lost on the way.
    const int32_t taken = 5000 - purse;
    EXPECT_GE(taken, 4);
    EXPECT_TRUE(has_flag(*thief, CF_INVISIBLE));
    EXPECT_TRUE(has_flag(*thief, CF_FLEEING));
    ASSERT_NE(thief->pack, nullptr);
    const ItemRec *gold = static_cast<const ItemRec *>(thief->pack->data);
    EXPECT_EQ(gold->class_char, GOLD);
    EXPECT_EQ(gold->count, taken);
    EXPECT_EQ(std::string(last_message), "Your purse feels lighter");
    // The gold is freed before the kill, so that the thief has nothing left in its pack when it
    // dies.
    free_pack(thief->pack);
    kill_monster(find_monster_node(thief), false, false, false);
  }
  // An empty purse stays empty, and the thief still runs.
  CreatureRec *thief = toucher(CF_STEALS_GOLD);
  purse = 0;
  touch(thief);
  EXPECT_EQ(purse, 0);
  EXPECT_EQ(thief->pack, nullptr);
  EXPECT_TRUE(has_flag(*thief, CF_FLEEING));
}

TEST_F(HitEffects, AnItemThiefVanishesWithMagicOnly) {
  CreatureRec *nymph = toucher(CF_STEALS_ITEMS);
  // Food does not count as magic, so with nothing else in the pack the nymph stays and takes
  // nothing.
  item(hero.pack, FOOD, 0);
  touch(nymph);
  EXPECT_FALSE(has_flag(*nymph, CF_DEAD)) << "nothing magic to steal";
  EXPECT_EQ(count(hero.pack), 1);

  item(hero.pack, POTION, 3);
  touch(nymph);
  // The nymph has left monster_list but waits on discard_list, so its flags can still be read
  // here.
  EXPECT_TRUE(has_flag(*nymph, CF_DEAD));
  EXPECT_EQ(count(monster_list), 0);
  EXPECT_EQ(count(discard_list), 1);
  ASSERT_EQ(count(hero.pack), 1);
  EXPECT_EQ(static_cast<ItemRec *>(hero.pack->data)->class_char, FOOD);
}

class Waking : public Combat {
 protected:
  void TearDown() override {
    relic_in_use[kEyeRelic] = 0;  // the Eye would go on acting in later tests
    Combat::TearDown();
  }
  // Builds a monster three squares from the hero, awake and already heading for him. Tests then
  // call wake(3, 8), which takes the row before the column.
  CreatureRec *gazer(uint32_t flag) {
    CreatureRec *monster = foe(8, 3, 30);
    set_flag(*monster, CF_AWAKE);
    set_flag(*monster, flag);
    monster->stats.level = -60;  // every saving throw of its own fails
    monster->destination = &hero.pos;
    return monster;
  }
};

TEST_F(Waking, TheEyePetrifiesBeforeAnyGaze) {
  relic_in_use[kEyeRelic] = 1;
  CreatureRec *basilisk = gazer(CF_PETRIFYING_GAZE);
  bool stoned = false;
  for (uint32_t seed = 1; seed <= 20 && !stoned; ++seed) {
    // The mark and the waking flag are reset for every seed, so that the Eye gets a fresh attempt
    // at the same monster.
    clear_flag(*basilisk, CF_SEEN_BY_EYE);
    set_flag(*basilisk, CF_AWAKE);
    seed_random(seed);
    quiet();
    EXPECT_EQ(wake(3, 8)->data, basilisk);
    stoned = has_flag(*basilisk, CF_PETRIFIED);
  }
  ASSERT_TRUE(stoned);
  EXPECT_TRUE(has_flag(*basilisk, CF_PETRIFYING_GAZE)) << "its gaze was never used";
  EXPECT_EQ(hero.action, kActionNone);
  EXPECT_EQ(std::string(last_message), "The giant rat is turned to stone!");
}

TEST_F(Waking, AFearAuraIsSpentUnderHeroism) {
  ListNode *loose = nullptr;
  worn_rings[0] = item(loose, RING, kRingHeroism);
  CreatureRec *monster = gazer(CF_FEAR_AURA);
  wake(3, 8);
  // The aura is spent even though the ring of heroism keeps the hero from being terrified.
  EXPECT_FALSE(has_flag(*monster, CF_FEAR_AURA));
  EXPECT_FALSE(has_flag(hero, CF_TERRIFIED));
  // The ring is taken off before it is freed, so that worn_rings does not keep a pointer to freed
  // memory.
  worn_rings[0] = nullptr;
  free_pack(loose);
}

TEST_F(Waking, AGreedyMonsterGoesForTheGoldWhichGrows) {
  ItemRec *gold = add_item(GOLD, 0, 15, 4);
  gold->count = 10;
  CreatureRec *monster = foe(12, 4, 30);
  set_flag(*monster, CF_GREEDY);
  clear_flag(*monster, CF_AWAKE);  // a greedy monster goes for gold only before it runs
  wake(4, 12);
  EXPECT_EQ(monster->destination, &gold->pos);
  EXPECT_GE(gold->count, 14);
  // The gold grows by at least 4 and at most 2 * 59 + 4 = 122, so 10 pieces become 14 to 132.
  EXPECT_LE(gold->count, 10 + 2 * 59 + 4);
}

TEST_F(Waking, NoMonsterThereIsReported) {
  EXPECT_EQ(wake(4, 12), nullptr);
  EXPECT_EQ(std::string(last_message), "Wake:  can't find monster in show (4, 12)");
}

TEST_F(Combat, FixedBreathsAreUsedInTableOrder) {
  CreatureRec *dragon = foe(8, 3, 30);
  // The flags are set in the order fear, fire, acid, the reverse of the order of use expected
  // below, so the order of setting cannot explain the result.
  for (uint32_t flag : {CF_BREATHES_FEAR, CF_BREATHES_FIRE, CF_BREATHES_ACID})
    set_flag(*dragon, flag);
  const uint32_t order[] = {CF_BREATHES_ACID, CF_BREATHES_FIRE, CF_BREATHES_FEAR};
  for (uint32_t flag : order) {
    EXPECT_TRUE(has_flag(*dragon, flag));
    fire_monster_breath(dragon);
    EXPECT_FALSE(has_flag(*dragon, flag)) << std::hex << flag;
  }
  // The whole word holding the breath flags must be empty, so the three breaths leave no other
  // flag behind in it.
  EXPECT_EQ(dragon->flags[flag_word(CF_BREATHES_RANDOM)], 0u);
}

TEST_F(Combat, ARandomBreatherGainsItsImmunityFirst) {
  const uint32_t immunities[] = {CF_RESISTS_ACID,  CF_FIRE_RESISTANT, CF_LIGHTNING_RESISTANT,
                                 CF_RESISTS_GAS,   CF_COLD_RESISTANT, CF_RESISTS_PARALYSIS,
                                 CF_RESISTS_SLEEP, CF_RESISTS_SLOW,   CF_CONFUSION_PROOF,
                                 CF_RESISTS_FEAR};
  CreatureRec *dragon = foe(8, 3, 30);
  set_flag(*dragon, CF_BREATHES_RANDOM);
  fire_monster_breath(dragon);
  EXPECT_FALSE(has_flag(*dragon, CF_BREATHES_RANDOM));
  int gained = 0;
  for (uint32_t flag : immunities) gained += has_flag(*dragon, flag) ? 1 : 0;
  // Exactly one of the ten, since the breather takes on the immunity that goes with the breath it
  // picked.
  EXPECT_EQ(gained, 1);
}

TEST_F(Combat, TheSonicBlastDoesSeventyFiveOrOneHundredFifty) {
  std::set<int32_t> seen;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    CreatureRec *blaster = foe(8, 3, 30);
    set_flag(*blaster, CF_SONIC_BLAST);
    // Enough hit points to survive either blast, and a round figure from which the damage is read
    // back.
    hero.stats.hp = 1000;
    seed_random(seed);
    quiet();
    fire_sonic_blast(blaster);
    seen.insert(1000 - hero.stats.hp);
    EXPECT_FALSE(has_flag(*blaster, CF_SONIC_BLAST));
    EXPECT_EQ(std::string(last_message), "The giant rat's sonic blast hits you");
    kill_monster(find_monster_node(blaster), false, false, false);
  }
  // Comparing whole sets demands that both amounts occur within the 40 seeds and that no third
  // amount does.
  EXPECT_EQ(seen, (std::set<int32_t>{75, 150}));
}

TEST_F(Combat, AMissileCastersTextIsItsLevelInFourSidedDice) {
  CreatureRec *caster = foe(8, 3, 30);
  caster->stats.level = 45;
  set_flag(*caster, CF_CASTS_MISSILE);
  cast_monster_missile(caster);
  // The dice text is written into the shared projectile record and stays there after the cast, so
  // it can be checked once the missile has flown.
  EXPECT_STREQ(magic_missile_projectile.thrown_dice, "45d4");
  EXPECT_FALSE(has_flag(*caster, CF_CASTS_MISSILE));
}

TEST_F(Combat, ASummonerOfAKindNoLongerMadeAppearsDismayed) {
  CreatureRec *summoner = foe(8, 3, 30);
  summoner->kind_index = kWererat;
  set_flag(*summoner, CF_SUMMONS);
  // Giant rats are the kind a wererat calls, so marking them as no longer made leaves it without
  // helpers.
  monster_made[kGiantRat] = 0;
  call_monster_helpers(summoner);
  EXPECT_EQ(std::string(last_message), "The wererat appears dismayed");
  EXPECT_EQ(monster_summon_count[kWererat], 0);
  EXPECT_EQ(count(monster_list), 1);
  EXPECT_FALSE(has_flag(*summoner, CF_SUMMONS));
}

TEST_F(Combat, AUniqueSummonerBringsHelpersAndItsChanceSaturates) {
  CreatureRec *summoner = foe(8, 3, 30);
  summoner->kind_index = kWererat;
  set_flag(*summoner, CF_SUMMONS);
  set_flag(*summoner, CF_UNIQUE);
  // Close to the 16-bit limit of 32767, so raising the chance further would overflow if it were
  // not held at INT16_MAX.
  summoner->summon_chance = 30000;
  monster_summon_count[kWererat] = 2;
  call_monster_helpers(summoner);
  EXPECT_EQ(monster_summon_count[kWererat], 1);
  EXPECT_EQ(summoner->summon_chance, INT16_MAX);
  // The summoner and two helpers. One call uses up one of the two summonings set above, and being
  // unique, the summoner keeps CF_SUMMONS for the other.
  EXPECT_EQ(count(monster_list), 3);
  EXPECT_TRUE(has_flag(*summoner, CF_SUMMONS));
  EXPECT_TRUE(has_flag(*summoner, CF_HAS_SUMMONED));
}

TEST_F(Combat, MonstersThrowOnlyWhatTheyCanLaunch) {
  // An arrow needs its bow in the pack, otherwise the spear is chosen, or nothing. In the crossbow
  // case the spear lies first in the pack, yet the bolt is picked because its launcher is carried.
  struct Case {
    std::vector<int32_t> kinds;  // pushed in order, so the last is first in the pack
    int32_t thrown;              // -1 for nothing
  } cases[] = {
      {{kWeaponArrow}, -1},
      {{kWeaponArrow, kWeaponSpear}, kWeaponSpear},
      {{kWeaponShortBow, kWeaponArrow}, kWeaponArrow},
      {{kWeaponRock, kWeaponDart}, kWeaponDart},
      {{kWeaponCrossbow, kWeaponCrossbowBolt, kWeaponSpear}, kWeaponCrossbowBolt},
      {{kWeaponDagger}, -1},  // a single dagger is kept
  };
  for (const Case &c : cases) {
    CreatureRec *monster = foe(8, 3, 30);
    for (int32_t kind : c.kinds) item(monster->pack, WEAPON, kind);
    const ListNode *picked = pick_monster_missile(monster);
    const int32_t kind = picked != nullptr ? static_cast<ItemRec *>(picked->data)->kind_index : -1;
    EXPECT_EQ(kind, c.thrown) << c.kinds.size();
    free_pack(monster->pack);
    kill_monster(find_monster_node(monster), false, false, false);
  }
}

TEST_F(Combat, AQuartermasterHitOnceVanishesOnce) {
  for (int32_t hp : {1, 500}) {  // killed by the blow, or not
    CreatureRec *trader = foe(6, 3, hp);
    trader->kind_index = kQuartermasterKind;
    set_flag(*trader, CF_QUARTERMASTER);
    set_flag(*trader, CF_AWAKE);
    item(trader->pack, FOOD, 0);
    ListNode *loose = nullptr;
    ItemRec *mace = item(loose, WEAPON, kWeaponMace);
    // Nine dice of nine do at least 9 and at most 81, so the trader with 1 hit point dies of the
    // blow and the one with 500 does not; both must vanish in the same way.
    snprintf(mace->hit_dice, sizeof mace->hit_dice, "%s", "9d9");
    const int32_t before = alloc_count;
    quiet();
    EXPECT_TRUE(attack_monster_at(trader->pos, mace, false));
    EXPECT_EQ(std::string(last_message), "The quartermaster disappears with his wares in a flash.");
    EXPECT_EQ(count(discard_list), 1) << "hp " << hp;
    EXPECT_EQ(count(monster_list), 0);
    EXPECT_EQ(level_items, nullptr) << "his wares go with him";
    // The drop of two is the single ware he carried. The trader himself is still allocated,
    // waiting on discard_list.
    EXPECT_EQ(alloc_count, before - 2);
    free_discard_list();
    free_pack(loose);
  }
}

TEST_F(Combat, KillingPaysExperienceAndDropsThePack) {
  CreatureRec *rat = foe(6, 3, 1);
  rat->stats.exp = 25;
  item(rat->pack, FOOD, 0);
  hero.stats.exp = 0;
  ListNode *loose = nullptr;
  ItemRec *mace = item(loose, WEAPON, kWeaponMace);
  snprintf(mace->hit_dice, sizeof mace->hit_dice, "%s", "0d0+5");
  quiet();
  EXPECT_TRUE(attack_monster_at(rat->pos, mace, false));
  EXPECT_EQ(hero.stats.exp, 25u);
  EXPECT_TRUE(has_flag(*rat, CF_DEAD));
  ASSERT_NE(level_items, nullptr);
  // The pack falls where the rat stood, so its food now lies on the level at (6, 3).
  EXPECT_EQ(static_cast<ItemRec *>(level_items->data)->pos, (GridPos{6, 3}));
  EXPECT_EQ(std::string(last_message), "You have defeated the giant rat.");
  ListNode *node = discard_list;
  kill_monster(node, true, true, true);  // already dead: nothing more
  EXPECT_EQ(count(discard_list), 1);
  // A second payment would have made this 50.
  EXPECT_EQ(hero.stats.exp, 25u);
  free_pack(loose);
}

TEST_F(Combat, ARangerLosesExperienceForAPeacefulKill) {
  CreatureRec *rat = foe(6, 3, 1);
  rat->stats.exp = 25;
  hero.class_index = kRanger;
  hero.stats.exp = 100;
  kill_monster(find_monster_node(rat), false, true, false);
  // The rat's worth of 25 is taken away instead of paid: 100 - 25 = 75.
  EXPECT_EQ(hero.stats.exp, 75u);
  EXPECT_EQ(misdeed_count, 1);
  EXPECT_EQ(std::string(last_message), "You feel uneasy for a moment");
}

TEST_F(Combat, LongGivenNamesStayBoundedPlainText) {
  // The percent signs would be read as conversions if the name were ever used as a format, so they
  // must come out unchanged.
  const std::string name = "ghoul %s%n" + std::string(400, 'x');
  const char *text = format_creature_name(name.c_str(), true);
  // "The " is 4 characters and "ghoul %s%n" is 10, which makes the 14 compared here; the 400
  // letters after them must be cut to keep the text under 200.
  EXPECT_EQ(std::string(text).substr(0, 14), "The ghoul %s%n");
  EXPECT_LT(std::string(text).size(), 200u);
}

}  // namespace

namespace {

TEST_F(HitEffects, InfestationOfAHeroWithoutConstitutionDrawsNothing) {
  CreatureRec *monster = toucher(CF_INFESTS);
  hero.stats.con = 0;
  parasite_loss = 0;
  EXPECT_EQ(touch(monster), 0);
  EXPECT_TRUE(has_flag(hero, CF_INFESTED));
  EXPECT_EQ(parasite_loss, 1);
  EXPECT_FALSE(has_flag(*monster, CF_INFESTS));
  // SetUp does not reset this counter, so the test puts it back for those that follow.
  parasite_loss = 0;
}

using CombatDeath = HitEffects;

// The blast of a struck exploder kills the hero there and then, with the
// exploder's kind as the cause.
TEST_F(CombatDeath, AnExplosionThatLeavesTheHeroWithoutHitPointsEndsTheGame) {
  CreatureRec *exploder = foe(6, 3, 30);
  set_flag(*exploder, CF_EXPLODES);
  hero.stats.hp = 1;
  // The roles are reversed from touch(): the hero strikes and the exploder is the one hit.
  // EXPECT_EXIT runs the call in a child process, so the game's exit with status 0 does not end
  // the test program.
  EXPECT_EXIT(apply_hit_effects(&hero, exploder, nullptr, false, true, true),
              ::testing::ExitedWithCode(0), "");
}

// With the hero's room the only room, only a monster that teleports in may
// come; any other wanderer gives up.
TEST_F(Waking, AWandererWithNowhereToGoIsNotMade) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    seed_random(seed);
    wanderer();
    // Arrivals from earlier seeds stay in the list, so each pass checks them all again.
    for (ListNode *node = monster_list; node != nullptr; node = node->next) {
      const CreatureRec *monster = static_cast<const CreatureRec *>(node->data);
      EXPECT_TRUE(monster_kind_has_flag(monster->kind_index, CF_TELEPORTS_IN)) << seed;
    }
  }
  // Given another room, every wanderer is made there.
  for (int y = 10; y <= 14; ++y) mvaddstr(y, 30, y == 10 || y == 14 ? "-------" : "|.....|");
  // The record matches the walls just drawn: corner (30, 10), 7 wide and 5 high, as room 1.
  room(1, 30, 10, 7, 5);
  // Monsters that teleported in above may still be listed, so the new arrival is measured against
  // this count and not against zero.
  const int32_t before = count(monster_list);
  seed_random(3);
  wanderer();
  EXPECT_EQ(count(monster_list), before + 1);
}

}  // namespace
