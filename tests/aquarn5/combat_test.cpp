// Melee: the to-hit table, backstabs, the monsters' special hits, splitting,
// the cloak of displacement, kills and the gas spore's explosion.
#include <combat.h>
#include <fight_reports.h>
#include <gtest/gtest.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <monster_turns.h>
#include <world_state.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "monster_fixture.h"
#include "support/temp_folder.h"

namespace {

// Fights on the small map: the hero outlives the blows he is dealt, and
// spaces answer the "-- More --" prompts.
class Combat : public MonsterFixture {
 public:
  // The base set-up runs first, so the hit points, strength and keys given here stand whatever it
  // does to the hero.
  void SetUp() override {
    MonsterFixture::SetUp();
    hero.stats.hp = hero.max_stats.hp = kTough;
    hero.stats.str = hero.max_stats.str = 9;  // no strength bonus to damage
    screen.keys(std::string(kMoreAnswers, ' '));
  }
  // A test may leave a pointer to its own local cloak in this slot, so it is cleared before the
  // base tears down and before another test can follow it.
  void TearDown() override {
    worn_misc[kCloakSlot] = nullptr;
    MonsterFixture::TearDown();
  }
  static constexpr int32_t kTough = 100000;
  static constexpr int kCloakSlot = 2;
  static constexpr size_t kMoreAnswers = 4000;
  static constexpr int kEndingAnswers = 60;
};

// The smallest bonus with which the roll never fails, over many tries: one
// below the need on d20.
int32_t sure_bonus(const std::function<bool(int32_t)> &roll) {
  // Each bonus gets up to 400 rolls and is dropped at its first miss. If just one face of the d20
  // still failed, 400 hits in a row would have a chance of about one in 800 million, so the first
  // bonus that passes is the sure one.
  for (int32_t bonus = -40; bonus <= 60; ++bonus) {
    bool always = true;
    for (int i = 0; i < 400 && always; ++i) always = roll(bonus);
    if (always) return bonus;
  }
  // This lies far outside the range tried, so it matches no expected value and the calling test
  // fails.
  return 1000;
}

TEST_F(Combat, AFighterOfLevelOneNeedsTheTableRoll) {
  struct Case {
    int32_t armour_class;
    int32_t need;
  };
  // 21 to 25 count as 20; beyond that the need stands.
  const Case cases[] = {{10, 10}, {-8, 28}, {-1, 20}, {-5, 20}, {-6, 26}};
  // The lowest roll is 1, so a need of N is always met from a bonus of N - 1. Armour class 10
  // needs 10 and gives 9. Class -1 would need 21, which counts as 20 and gives 19, while class -6
  // keeps its 26 and gives 25.
  for (const Case &c : cases) {
    EXPECT_EQ(sure_bonus([&](int32_t bonus) { return roll_to_hit(0, 1, c.armour_class, bonus); }),
              c.need - 1)
        << c.armour_class;
  }
}

TEST_F(Combat, BackstabsMultiplyTheDamage) {
  struct Case {
    bool by_hero;
    int32_t level;
    int32_t times;
  };
  // At level 9 both sides multiply by 4, but at level 17 the hero reaches 6 and a monster only 5,
  // so the two need rows of their own.
  const Case cases[] = {{true, 9, 4}, {true, 17, 6}, {false, 9, 4}, {false, 17, 5}};
  for (const Case &c : cases) {
    CreatureRec *monster = add_monster("kobold", 14, 4);
    ItemRec weapon{};
    weapon.class_char = kWeaponClass;
    // Dice of 1d1 can only roll 1, so the hit points lost equal the multiplier: a hero of level 9
    // takes the monster from 100 to 96.
    strcpy(weapon.hit_dice, "1d1");
    monster->stats.str = 9;
    monster->stats.level = c.level;
    strcpy(monster->stats.damage, "1d1");
    if (c.by_hero) {
      hero.class_index = 3;
      hero.stats.level = c.level;
      strcpy(hero.stats.damage, "1d1");
      monster->stats.ac = 100;  // every blow lands
      monster->stats.hp = 100;
      // The hero's backstab is asked for by the last argument. The monster's comes from its
      // CF_BACKSTABS flag, so the call in the other branch passes false.
      ASSERT_TRUE(roll_attack(&hero, monster, nullptr, false, nullptr, true));
      EXPECT_EQ(monster->stats.hp, 100 - c.times) << c.level;
    } else {
      set_flag(*monster, CF_BACKSTABS);
      monster->stats.level = c.level;
      hero.stats.hp = 100;
      ASSERT_TRUE(roll_attack(monster, &hero, &weapon, false, nullptr, false));
      EXPECT_EQ(hero.stats.hp, 100 - c.times) << c.level;
    }
  }
}

TEST_F(Combat, AbilityBonusesFollowTheirBands) {
  // The values sit at the edges of the bands: 7 gives -1 and 8 gives 0, then 15 still gives 0 and
  // 16 gives 1.
  const std::pair<int32_t, int32_t> cases[] = {{4, -2},  {7, -1}, {8, 0},  {10, 0},
                                               {15, 0},  {16, 1}, {18, 1}, {3, -2}};
  for (auto [value, bonus] : cases) EXPECT_EQ(compute_attribute_bonus(value), bonus) << value;
}

TEST_F(Combat, ASpentStrikingStickAndARelicWithoutDiceDoNoHarm) {
  struct Case {
    char cls;
    int32_t kind;
    bool hits;
  };
  // The stick's blow counts as a hit although it takes no hit points, while the relics do not hit
  // at all, so the result and the damage are checked apart.
  const Case cases[] = {{kStickClass, 1, true}, {kRelicClass, 1, false}, {kRelicClass, 2, false}};
  for (const Case &c : cases) {
    CreatureRec *kobold = add_monster("kobold", 14, 4);
    kobold->stats.ac = 100;
    kobold->stats.hp = 50;
    ItemRec thing{};
    thing.class_char = c.cls;
    thing.kind_index = c.kind;
    thing.hit_bonus = thing.damage_bonus = 5;  // a spent stick of striking ignores them
    // Real dice and bonuses are set so that harm would show: if either counted, the kobold would
    // end below 50.
    strcpy(thing.hit_dice, "2d6");
    EXPECT_EQ(roll_attack(&hero, kobold, &thing, false, nullptr, false), c.hits) << c.cls;
    EXPECT_EQ(kobold->stats.hp, 50) << c.cls;
  }
}

TEST_F(Combat, OnlyAPlainMetalWeaponRustsInTheHerosHand) {
  struct Case {
    uint32_t flags;
    int32_t bonus;
    bool rusts;
  };
  const Case cases[] = {{IF_METAL, 0, true}, {IF_METAL, 1, false}, {IF_METAL | IF_PROTECTED, 0, false},
                        {0, 0, false}};
  for (const Case &c : cases) {
    CreatureRec *pudding = awake_monster("black pudding", 14, 4);
    // Without the flag the blow cannot add a second pudding, so the one at the head of
    // monster_list is the one removed at the end of the round.
    clear_flag(*pudding, CF_SPLITS);
    pudding->stats.ac = 100;
    // The pudding has to outlive the blow, so that it is the rust and not a kill that the round
    // tests.
    pudding->stats.hp = kTough;
    ItemRec sword{};
    sword.class_char = kWeaponClass;
    sword.item_flags = c.flags;
    sword.hit_bonus = c.bonus;
    strcpy(sword.hit_dice, "1d4");
    hero.stats.level = 30;
    ASSERT_TRUE(attack_monster_at(pudding->pos, &sword, false));
    // Rust may lower either bonus, so the sum is compared. The damage bonus starts at 0, which
    // makes the starting sum equal to c.bonus: a plain sword must fall below 0, and the one at 1
    // must stay there.
    EXPECT_EQ(sword.hit_bonus + sword.damage_bonus < c.bonus, c.rusts) << std::hex << c.flags;
    kill_monster(monster_list, false, false);
  }
}

TEST_F(Combat, ACloakOfDisplacementTurnsAsideOnlyTheFirstHit) {
  ItemRec cloak{};
  cloak.class_char = kMiscClass;
  cloak.kind_index = 7;
  worn_misc[kCloakSlot] = &cloak;
  CreatureRec *monster = awake_monster("kobold", 14, 4);
  monster->stats.level = 30;  // never misses
  // A monster of this level cannot miss, so the false result comes from the cloak. The same call
  // made again, with the cloak still worn, has to land.
  EXPECT_FALSE(roll_attack(monster, &hero, nullptr, false, nullptr, false));
  EXPECT_EQ(hero.stats.hp, kTough);
  EXPECT_NE(screen.line(0, message_window).find("The kobold looks amazed"), std::string::npos);
  EXPECT_TRUE(roll_attack(monster, &hero, nullptr, false, nullptr, false));
  EXPECT_LT(hero.stats.hp, kTough);
}

// A vampire whose blows do no damage, so that only its drain acts.
CreatureRec *harmless_vampire() {
  CreatureRec *vampire = MonsterFixture::awake_monster("vampire", 14, 4);
  strcpy(vampire->stats.damage, "0d0");
  vampire->stats.str = 9;
  vampire->stats.level = 30;
  return vampire;
}

TEST_F(Combat, AVampireLeavesOneHitPointOfTwo) {
  CreatureRec *vampire = harmless_vampire();
  hero.stats.hp = 2;
  // Not every blow need drain, so the vampire gets up to 200 tries and the loop stops at the first
  // change. The blows themselves do 0 damage, so going from 2 to 1 is the drain alone.
  for (int i = 0; i < 200 && hero.stats.hp == 2; ++i) attack_hero(vampire, nullptr, false);
  EXPECT_EQ(hero.stats.hp, 1);
  EXPECT_NE(screen.line(0, message_window).find("You feel your life force being drawn from you."),
            std::string::npos);
}

// The death never returns: it runs in a child, which ends with status 0 once
// the tombstone's prompts are answered; its log line names the vampire.
TEST_F(Combat, AVampireKillsAHeroAtOneHitPoint) {
  testsupport::TempFolder folder;
  const std::string log_path = folder.file("log");
  // The block runs in a process of its own, so the changed hit points, the open log and the queued
  // keys do not reach the tests that follow.
  EXPECT_EXIT(
      {
        CreatureRec *vampire = harmless_vampire();
        hero.stats.hp = 1;
        log_file = fopen(log_path.c_str(), "w");
        // Each pair answers a "-- More --" or ends a line of the ending.
        flushinp();
        std::string answers;
        for (int i = 0; i < kEndingAnswers; ++i) answers += " \n";
        screen.keys(answers);
        for (int i = 0; i < 200; ++i) attack_hero(vampire, nullptr, false);
        exit(3);  // still alive: wrong
      },
      ::testing::ExitedWithCode(0), "");
  // An exit status of 0 only shows that the game ended. The log, written by the child and read
  // here, shows what killed the hero.
  EXPECT_NE(folder.read("log").find(" killed by a vampire\n"), std::string::npos)
      << folder.read("log");
}

TEST_F(Combat, ASplittingMonsterMultipliesInsteadOfBleeding) {
  CreatureRec *pudding = awake_monster("black pudding", 14, 4);
  const int32_t hp = pudding->stats.hp;
  hero.stats.level = 30;
  strcpy(hero.stats.damage, "1d4");
  // The blow has to land, or unchanged hit points would prove nothing. It does no harm, and the
  // list grows from one pudding to two.
  ASSERT_TRUE(roll_attack(&hero, pudding, nullptr, false, nullptr, false));
  EXPECT_EQ(pudding->stats.hp, hp);
  int monsters = 0;
  for (ListNode *node = monster_list; node != nullptr; node = node->next) ++monsters;
  EXPECT_EQ(monsters, 2);
}

TEST_F(Combat, AKillGivesExperienceAndDropsThePack) {
  CreatureRec *kobold = awake_monster("kobold", 14, 4);
  ListNode *loot = new_list_node(sizeof(ItemRec));
  static_cast<ItemRec *>(loot->data)->class_char = kPotionClass;
  // The kobold's pack takes over the node, and the kill must move it to level_items, on some
  // square other than the hero's.
  link_node_front(kobold->pack, loot);
  kobold->stats.hp = 1;
  kobold->stats.ac = 100;
  hero.stats.level = 30;
  // Two dice roll at least 2, so any blow that lands kills a kobold with 1 hit point.
  strcpy(hero.stats.damage, "2d4");
  EXPECT_TRUE(attack_monster_at(kobold->pos, nullptr, false));
  // This check and the experience check read the kobold after it has left monster_list, so they
  // rely on the kill not freeing the record at once.
  EXPECT_TRUE(has_flag(*kobold, CF_KILLED));
  EXPECT_EQ(monster_list, nullptr);
  EXPECT_EQ(hero.stats.exp, static_cast<uint32_t>(kobold->stats.exp));
  ASSERT_NE(level_items, nullptr);
  EXPECT_NE(static_cast<ItemRec *>(level_items->data)->pos, hero.pos);
  EXPECT_NE(screen.line(0, message_window).find("You have defeated the "), std::string::npos);
}

TEST_F(Combat, TheExplosionHitsTheHeroInACircleAndMonstersInASquare) {
  struct Case {
    GridPos hero_at;
    bool hero_hit;
  };
  // The spore at (8, 4): (13, 4) and (12, 7) lie 25 away squared, (14, 4)
  // and (13, 8) beyond the circle, though (13, 8) is inside the square.
  const Case cases[] = {{{13, 4}, true}, {{12, 7}, true}, {{14, 4}, false}, {{13, 8}, false}};
  // Distances from the spore, squared: (12, 7) is 16 + 9 = 25 and just inside, (14, 4) is 36 and
  // (13, 8) is 25 + 16 = 41, both outside. The square reaches 5 each way, so it takes in the
  // kobold at (13, 7) but not the one at x = 2.
  for (const Case &c : cases) {
    hero.pos = c.hero_at;
    hero.stats.hp = kTough;
    CreatureRec *spore = add_monster("gas spore", 8, 4);
    CreatureRec *corner = add_monster("kobold", 13, 7);  // 5 across, 3 down: in the square
    CreatureRec *outside = add_monster("kobold", 2, 4);  // 6 across
    // Both kobolds must survive the blast, so that a loss of hit points can be read from the one
    // and its absence from the other.
    corner->stats.hp = outside->stats.hp = kTough;
    explode_creature(spore);
    EXPECT_EQ(hero.stats.hp < kTough, c.hero_hit) << c.hero_at.x << "," << c.hero_at.y;
    EXPECT_LT(corner->stats.hp, kTough);
    EXPECT_EQ(outside->stats.hp, kTough);
    // All three go before the next case puts new ones on the same squares. kill_monster takes a
    // list node while add_monster returns the record, so the node is looked up by its data. The
    // loop must break after the kill, since that node has left the list.
    for (CreatureRec *monster : {spore, corner, outside}) {
      for (ListNode *node = monster_list; node != nullptr; node = node->next) {
        if (node->data != monster) continue;
        kill_monster(node, false, false);
        break;
      }
    }
  }
}

TEST_F(Combat, AGasSporeHitToNothingExplodesAndDies) {
  CreatureRec *spore = awake_monster("gas spore", 14, 4);
  spore->stats.hp = 1;
  spore->stats.ac = 100;
  hero.stats.level = 30;
  strcpy(hero.stats.damage, "2d4");
  EXPECT_TRUE(attack_monster_at(spore->pos, nullptr, false));
  // The hero is not attacked in this test, so any loss he shows comes from the explosion.
  EXPECT_LT(hero.stats.hp, kTough);
  EXPECT_TRUE(has_flag(*spore, CF_KILLED));
}

TEST_F(Combat, AnInfestingHitOnAHeroWithoutConstitutionInfestsHim) {
  CreatureRec *spore = awake_monster("gas spore", 14, 4);
  spore->stats.level = 30;  // never misses
  hero.stats.con = 0;  // as an aging gaze can leave him
  parasite_loss = 0;
  // There is a single attack and no loop, so the test counts on the infestation being certain at
  // zero constitution.
  EXPECT_TRUE(attack_hero(spore, nullptr, false));
  EXPECT_TRUE(has_flag(hero, CF_INFESTED));
  EXPECT_FALSE(has_flag(*spore, CF_INFESTS));  // once only
  EXPECT_EQ(parasite_loss, 1);
}

// A monster of the kind whose blows do no damage and never miss.
CreatureRec *harmless(const char *name) {
  CreatureRec *monster = MonsterFixture::awake_monster(name, 14, 4);
  strcpy(monster->stats.damage, "0d0");
  monster->stats.str = 9;
  monster->stats.level = 30;
  return monster;
}

TEST_F(Combat, SpecialHitsWithoutASavingThrowAlwaysAct) {
  // A flag is lent to a harmless kobold, and done looks for its effect on the hero, the monster or
  // the armour. A null message means that no text is checked.
  struct Case {
    uint32_t flag;
    const char *message;
    std::function<bool(const CreatureRec &)> done;
  };
  ItemRec mail{};
  mail.class_char = kArmourClass;
  mail.kind_index = 1;  // ring mail rusts
  // Rust raises this number, as a higher armour class protects less: 7 becomes 8.
  mail.value = 7;
  const Case cases[] = {
      {CF_SUCKS_BLOOD, "The kobold sates itself with your blood.",
       [](const CreatureRec &m) {
         return hero.stats.hp == kTough - 12 && has_flag(m, CF_FLEEING) &&
                !has_flag(m, CF_SUCKS_BLOOD);
       }},
      {CF_CAN_HOLD, nullptr,
       [](const CreatureRec &m) {
         return has_flag(hero, CF_HELD) && has_flag(m, CF_HOLDING) && hold_count == 1;
       }},
      {CF_RUSTS, "Your armor appears to be weaker now. Oh my!",
       [&mail](const CreatureRec &) { return mail.value == 8; }},
  };
  opt_terse = false;
  for (const Case &c : cases) {
    // The blood case expects exactly 12 points lost, so each case starts from full hit points.
    hero.stats.hp = kTough;
    worn_armour = &mail;
    CreatureRec *monster = harmless("kobold");
    set_flag(*monster, c.flag);
    // The column is reset so that the message of the round before does not get in the way of this
    // one.
    msg_col = 0;
    ASSERT_TRUE(attack_hero(monster, nullptr, false));
    EXPECT_TRUE(c.done(*monster)) << std::hex << c.flag;
    if (c.message != nullptr) {
      EXPECT_NE(screen.line(0, message_window).find(c.message), std::string::npos) << c.message;
    }
    kill_monster(monster_list, false, false);
  }
  // The mail is a local of this test, so the global must let go of it before it goes out of scope.
  worn_armour = nullptr;
}

TEST_F(Combat, ALeprechaunTakesGoldAndTurnsToFlee) {
  purse = 1000;
  CreatureRec *leprechaun = harmless("leprechaun");
  ASSERT_TRUE(attack_hero(leprechaun, nullptr, false));
  EXPECT_LT(purse, 1000);
  EXPECT_TRUE(has_flag(*leprechaun, CF_INVISIBLE));
  EXPECT_TRUE(has_flag(*leprechaun, CF_FLEEING));
  ASSERT_NE(leprechaun->pack, nullptr);
  // The amount is not fixed, so the test checks that nothing is lost: if the purse falls to 850,
  // the gold item in the leprechaun's pack must count 150.
  EXPECT_EQ(static_cast<ItemRec *>(leprechaun->pack->data)->count, 1000 - purse);
}

TEST_F(Combat, ANymphVanishesWithAMagicItemButNotOneInUse) {
  ItemRec *worn = nullptr;
  for (int i = 0; i < 2; ++i) {
    ListNode *node = new_list_node(sizeof(ItemRec));
    ItemRec *ring = static_cast<ItemRec *>(node->data);
    ring->class_char = kRingClass;
    ring->count = 1;
    link_node_front(hero.pack, node);
    // Only the first ring is remembered and worn, which leaves the second as the one item the
    // nymph can take.
    worn = worn == nullptr ? ring : worn;
  }
  // link_node_front knows nothing of the pack's size, so the count is set by hand to match the two
  // rings.
  pack_count = 2;
  worn_rings[0] = worn;
  CreatureRec *nymph = harmless("nymph");
  ASSERT_TRUE(attack_hero(nymph, nullptr, false));
  EXPECT_TRUE(has_flag(*nymph, CF_KILLED));
  EXPECT_EQ(monster_list, nullptr);
  EXPECT_EQ(pack_count, 1);
  ASSERT_NE(hero.pack, nullptr);
  EXPECT_EQ(hero.pack->data, worn);
  // The ring is taken off before it is freed, so that worn_rings never points at a freed item.
  worn_rings[0] = nullptr;
  ListNode *left = hero.pack;
  unlink_node(hero.pack, left);
  free_item_node(left);
}

TEST_F(Combat, AMonsterBesideTheHeroShowsItsHitOrMiss) {
  awake_monster("kobold", 14, 4);
  opt_terse = false;
  // Three turns give the kobold several chances to strike before the message line is read.
  for (int turn = 0; turn < 3; ++turn) run_monster_turns(nullptr);
  const std::string line = screen.line(0, message_window);
  EXPECT_TRUE(line.find("The kobold") != std::string::npos) << line;
  // The dice decide whether the blow lands, so wording for a hit or for a miss is accepted.
  EXPECT_TRUE(line.find("you") != std::string::npos || line.find("miss") != std::string::npos)
      << line;
}

}  // namespace
