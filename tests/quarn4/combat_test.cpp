/*
 * Checks attacks between the hero and monsters, together with what follows from them: special
 * attacks, experience and death. The tests shut out chance by extreme values: an armour class of
 * 100 is hit every time and one of -100 not at all, and dice of "0d0" add nothing. Damage is then
 * the drop in hit points after one call. The special attacks go through a fixture that puts a new
 * monster beside the hero and lets it strike. Where an effect comes by chance, the attack is
 * repeated until it shows.
 */
#include <combat.h>
#include <gtest/gtest.h>
#include <items.h>
#include <lists.h>
#include <monsters.h>
#include <rings.h>
#include <weapons.h>

#include <cstring>
#include <deque>
#include <string>

#include "fixture.h"

namespace {

constexpr int kRingOfIncreaseDamage = 8;

using Combat = q4test::Game;

EntityRec *monster_at(int letter, int x, int y) {
  EntityRec *monster = alloc_counted();
  fill_monster_record(monster, letter, GridPos{static_cast<int8_t>(x), static_cast<int8_t>(y)});
  return monster;
}

// Items the tests hold themselves; they live until the program ends.
EntityRec *test_item() {
  // A deque does not move its elements when it grows at the end, so pointers handed out earlier
  // stay good. These records are not made by alloc_counted and must not be given to free_counted.
  static std::deque<EntityRec> items;
  return &items.emplace_back();
}

EntityRec *weapon(int kind, int hit, int damage, const char *dice, const char *thrown) {
  EntityRec *item = test_item();
  item->o.item_class = ')';
  item->o.kind = static_cast<uint8_t>(kind);
  item->o.hit_bonus = static_cast<int8_t>(hit);
  item->o.damage_bonus = static_cast<int8_t>(damage);
  strcpy(item->o.damage, dice);
  strcpy(item->o.thrown_damage, thrown);
  // Without this a weapon could pass for one that needs a launcher; the arrow test sets its own.
  item->o.launcher = kNoLauncher;
  return item;
}

EntityRec *ring(int kind, int value) {
  EntityRec *item = test_item();
  item->o.item_class = '=';
  item->o.kind = static_cast<uint8_t>(kind);
  // Rings keep their bonus in the same field in which armour keeps its value.
  item->o.armour_value = static_cast<int16_t>(value);
  return item;
}

TEST_F(Combat, StrengthBonuses) {
  // The strengths lie on both sides of the steps in the tables. At 16 the damage already gains 1
  // while the hit bonus is still 0.
  struct Case {
    int strength, hit, damage;
  } cases[] = {{3, -4, -4}, {6, -1, -1}, {7, 0, 0},  {15, 0, 0}, {16, 0, 1}, {17, 1, 1}, {18, 1, 2},
               {19, 1, 3},  {20, 1, 3},  {21, 2, 4}, {22, 2, 5}, {30, 2, 5}, {31, 3, 6}};
  for (const Case &c : cases) {
    EXPECT_EQ(strength_hit_bonus(c.strength), c.hit) << c.strength;
    EXPECT_EQ(strength_damage_bonus(c.strength), c.damage) << c.strength;
  }
}

// "0d0" dice make the damage the sum of the bonuses alone.
TEST_F(Combat, DamageBonusesAddUp) {
  EntityRec *target = monster_at('K', 21, 10);
  target->c.stats.armour_class = 100;  // every part hits
  EntityRec *bow = weapon(2, 1, 2, "1d1", "1d1");
  // For the wielded weapon strength 16 gives 1, the weapon 3 and the ring 2, together 6; unwielded
  // the ring drops out and 4 are left. At strength 3 the sum is 1 - 4 = -3, which is held at 0 so
  // that a blow does not heal.
  struct Case {
    const char *what;
    int strength;
    EntityRec *weapon;
    bool wielded, thrown;
    int ring_kind, ring_value;
    int damage;
  } cases[] = {
      {"bare 0d0 at strength 18", 18, nullptr, false, false, -1, 0, 2},
      {"weapon bonus", 16, weapon(0, 0, 3, "0d0", "0d0"), false, false, -1, 0, 4},
      {"wielded with increase damage", 16, weapon(0, 0, 3, "0d0", "0d0"), true, false,
       kRingOfIncreaseDamage, 2, 6},
      {"ring only counts for the wielded weapon", 16, weapon(0, 0, 3, "0d0", "0d0"), false, false,
       kRingOfIncreaseDamage, 2, 4},
      {"strength 3 cuts damage to nothing", 3, weapon(0, 0, 1, "0d0", "0d0"), false, false, -1, 0,
       0},
  };
  for (const Case &c : cases) {
    hero.c.stats.strength = c.strength;
    strcpy(hero.c.stats.damage, "0d0");
    current_weapon = c.wielded ? c.weapon : nullptr;
    current_rings[0] = c.ring_kind >= 0 ? ring(c.ring_kind, c.ring_value) : nullptr;
    // Filled up before each blow, so that the damage can be read as the distance from 100.
    target->c.stats.hit_points = 100;
    EXPECT_TRUE(roll_attack(&hero, target, c.weapon, c.thrown)) << c.what;
    EXPECT_EQ(100 - target->c.stats.hit_points, c.damage) << c.what;
    current_rings[0] = nullptr;
  }
  // An arrow thrown with the bow wielded takes the bow's bonuses.
  EntityRec *arrow = weapon(kArrowKind, 0, 1, "0d0", "0d0");
  arrow->o.flags = OF_MISSILE;
  // This is the kind of the bow made above; the match is what brings in its bonuses.
  arrow->o.launcher = 2;
  current_weapon = bow;
  hero.c.stats.strength = 16;
  target->c.stats.hit_points = 100;
  roll_attack(&hero, target, arrow, true);
  // One from strength 16, one from the arrow and two from the bow.
  EXPECT_EQ(100 - target->c.stats.hit_points, 1 + 1 + 2);
  current_weapon = nullptr;
  target->c.stats.armour_class = -100;  // no part can hit
  EXPECT_FALSE(roll_attack(&hero, target, arrow, true));
}

// Makes the hero easy to hit and gives him enough hit points to live through the blows. This
// armour class counts while he wears no armour.
class SpecialAttacks : public q4test::Game {
 protected:
  void SetUp() override {
    q4test::Game::SetUp();
    hero.c.stats.armour_class = 100;  // every monster part hits
    hero.c.stats.hit_points = 100;
    hero.c.stats.max_hit_points = 100;
  }
  // The attack of a monster of `letter` beside the hero.
  static int attack_by(int letter, EntityRec **out = nullptr) {
    message_position = 0;
    EntityRec *monster = monster_at(letter, 21, 10);
    // Of use where the monster stays. After a successful theft its record is gone, so the theft
    // tests do not ask for it.
    if (out != nullptr) *out = monster;
    keys(std::string(8, ' '));  // spaces for any "--More--"
    return attack_hero(monster);
  }
  // A saving throw depends on the hero's level, so extreme levels settle it either way.
  static void fail_saves() { hero.c.stats.level = -100; }
  static void pass_saves() { hero.c.stats.level = 100; }
};

TEST_F(SpecialAttacks, AntSting) {
  // A saved throw would ward off the sting and leave nothing to check.
  fail_saves();
  attack_by('A');
  EXPECT_EQ(std::string(last_message), "you feel a sting in your arm and now feel weaker");
  current_rings[1] = ring(kRingOfSustainStrength, 0);
  attack_by('A');
  EXPECT_EQ(std::string(last_message), "a sting momentarily weakens you");
}

TEST_F(SpecialAttacks, FloatingEyeTransfixes) {
  attack_by('E');
  EXPECT_GE(no_command, 2);
  EXPECT_LE(no_command, 3);
  EXPECT_EQ(std::string(last_message), "you are transfixed by the gaze of the floating eye");
}

TEST_F(SpecialAttacks, FungusHoldsAndHurtsOnAMiss) {
  EntityRec *fungus = nullptr;
  attack_by('F', &fungus);
  EXPECT_TRUE(has_flag(hero.c.flags, CF_HELD));
  EXPECT_EQ(fungus_hold, 1);
  EXPECT_STREQ(fungus->c.stats.damage, "1d1");
  // The hold goes on doing damage when the blow misses: one point, equal to the hold count of 1.
  hero.c.stats.armour_class = -100;  // now it misses
  int before = hero.c.stats.hit_points;
  keys(std::string(8, ' '));
  attack_hero(fungus);
  EXPECT_EQ(hero.c.stats.hit_points, before - 1);
  // The death of the fungus must let the hero go, or he would stay held by nothing.
  kill_monster(fungus, false);
  EXPECT_FALSE(has_flag(hero.c.flags, CF_HELD));
  EXPECT_EQ(fungus_hold, 0);
}

TEST_F(SpecialAttacks, LeprechaunStealsAndLeaves) {
  // With the throw saved, one amount is taken; a failed throw would cost more than the limit below
  // allows for.
  pass_saves();
  purse = 500;
  // Counted before the leprechaun is made. An equal count afterwards means that its record was
  // released and that it dropped no gold.
  int live = live_records;
  EXPECT_EQ(attack_by('L'), -1);
  EXPECT_LT(purse, 500);
  EXPECT_GE(purse, 500 - 61);     // one amount at depth 1
  EXPECT_EQ(live_records, live);  // it came and went
  EXPECT_EQ(std::string(last_message), "your purse feels lighter");
}

TEST_F(SpecialAttacks, NymphStealsOnlyMagic) {
  EntityRec *mace = alloc_counted();
  mace->o.item_class = ')';
  EntityRec *potion = alloc_counted();
  potion->o.item_class = '!';
  potion->o.count = 1;
  link_at_front(hero.c.pack, mace);
  link_at_front(hero.c.pack, potion);
  pack_count = 2;
  // The text is put together before the theft, while the potion is still there to be described.
  std::string stolen = std::string("she stole ") + describe_item(*potion, true) + "!";
  EXPECT_EQ(attack_by('N'), -1);
  EXPECT_EQ(hero.c.pack, mace);
  EXPECT_EQ(mace->next, nullptr);
  EXPECT_EQ(pack_count, 1);
  EXPECT_EQ(std::string(last_message), stolen);
  // The first nymph left with the potion, so this new one finds only the mace, steals nothing and
  // stays.
  EXPECT_EQ(attack_by('N'), 0);  // nothing magic is left
  unlink_node(hero.c.pack, mace);
  free_counted(mace);
}

TEST_F(SpecialAttacks, RustAndMaintainArmour) {
  EntityRec *mail = alloc_counted();
  mail->o.item_class = ']';
  mail->o.kind = 1;
  mail->o.armour_value = 7;
  current_armour = mail;
  // The worn armour decides the armour class in a fight: a monster of level
  // 100 still hits every time.
  EntityRec *rust = monster_at('R', 21, 10);
  rust->c.stats.level = 100;
  keys(std::string(8, ' '));
  attack_hero(rust);
  // A higher value is worse armour: the rust takes it from 7 to 8.
  EXPECT_EQ(mail->o.armour_value, 8);
  EXPECT_EQ(std::string(last_message), "your armor appears to be weaker now. Oh my!");
  // This ring keeps the armour from rusting, so the value stays at 8.
  current_rings[0] = ring(13, 0);
  message_position = 0;
  keys(std::string(8, ' '));
  attack_hero(rust);
  EXPECT_EQ(mail->o.armour_value, 8);
  EXPECT_EQ(std::string(last_message), "The rust vanishes instantly");
  // Cleared before the record is released, so that the pointer does not dangle.
  current_armour = nullptr;
  free_counted(mail);
}

TEST_F(SpecialAttacks, WraithAndVampireDrain) {
  for (int letter : {'W', 'V'}) {
    bool drained = false;
    // The drain comes by chance on a hit, so the attack is repeated with the hero restored, and
    // the loop ends once his maximum falls.
    for (int i = 0; i < 200 && !drained; i++) {
      hero.c.stats.level = 3;
      hero.c.stats.experience = 50;
      hero.c.stats.hit_points = 100;
      hero.c.stats.max_hit_points = 100;
      EntityRec *monster = nullptr;
      attack_by(letter, &monster);
      // Frees the square beside the hero for the monster of the next round.
      purge_monster_record(monster->c.pos, monster, false);
      drained = hero.c.stats.max_hit_points < 100;
    }
    ASSERT_TRUE(drained) << static_cast<char>(letter);
    EXPECT_EQ(std::string(last_message), "you suddenly feel weaker");
    if (letter == 'W') {
      EXPECT_EQ(hero.c.stats.level, 2);
      // The lost level brings the experience down as well, into the range of level 2, so that the
      // level does not come straight back.
      EXPECT_GE(hero.c.stats.experience, experience_level_table[0]);
      EXPECT_LT(hero.c.stats.experience, experience_level_table[1]);
    } else {
      EXPECT_EQ(hero.c.stats.level, 3);
    }
  }
}

TEST_F(SpecialAttacks, CancelledMonstersHaveNoSpecialAttack) {
  EntityRec *eye = monster_at('E', 21, 10);
  // The same eye without this flag would hold the hero for 2 or 3 turns.
  set_flag(eye->c.flags, CF_CANCELLED);
  attack_hero(eye);
  EXPECT_EQ(no_command, 0);
}

TEST_F(Combat, RingOfDexterityHelpsTheWieldedWeaponHit) {
  EntityRec *target = monster_at('K', 21, 10);
  target->c.stats.armour_class = -15;  // needs a roll of 34 more than the die gives
  EntityRec *mace = weapon(0, 0, 0, "1d1", "1d1");
  // Strength 16 gives no bonus to hit, so the change below comes from the ring alone. The ring
  // helps only the weapon in hand, which is why the mace has to be wielded too.
  hero.c.stats.strength = 16;
  for (int i = 0; i < 20; i++) EXPECT_FALSE(roll_attack(&hero, target, mace, false));
  current_weapon = mace;
  current_rings[0] = ring(7, 30);  // dexterity +30
  for (int i = 0; i < 20; i++) EXPECT_TRUE(roll_attack(&hero, target, mace, false));
  current_weapon = nullptr;
  current_rings[0] = nullptr;
}

TEST_F(Combat, ExperienceLevels) {
  // The values stand on both sides of a threshold: 9 is still level 1 and 10 is level 2. Beyond
  // 2621440 the level stays at 20.
  struct Case {
    int32_t experience;
    int level;
  } cases[] = {{0, 1},      {9, 1},        {10, 2},       {40919, 13},
               {40920, 14}, {2621439, 19}, {2621440, 20}, {99999999, 20}};
  for (const Case &c : cases) {
    // Starting from level 1 makes a single call climb several levels at once; the hit points
    // gained on the way stop at 127.
    hero.c.stats.level = 1;
    hero.c.stats.max_hit_points = 12;
    hero.c.stats.experience = c.experience;
    message_position = 0;
    update_experience_level();
    EXPECT_EQ(hero.c.stats.level, c.level) << c.experience;
    EXPECT_LE(hero.c.stats.max_hit_points, 127);
    EXPECT_GE(hero.c.stats.max_hit_points, 12);
  }
  hero.c.stats.level = 1;
  hero.c.stats.experience = 10;
  message_position = 0;
  update_experience_level();
  EXPECT_EQ(row(0), "Welcome to level 2");
}

TEST_F(Combat, KillGivesExperienceAndAMessage) {
  EntityRec *jackal = monster_at('J', 21, 10);
  jackal->c.stats.hit_points = 0;
  // Seven is below the 10 needed for level 2, so no welcome message replaces the one about the
  // kill.
  jackal->c.stats.experience = 7;
  int live = live_records;
  kill_monster(jackal, true);
  EXPECT_EQ(hero.c.stats.experience, 7);
  EXPECT_EQ(live_records, live - 1);
  EXPECT_EQ(std::string(last_message), "you have defeated the jackal");
  EXPECT_EQ(map_monsters[square_index(21, 10)], nullptr);
}

TEST_F(Combat, FirstBumpIntoAMimicRevealsIt) {
  EntityRec *mimic = monster_at('M', 21, 10);
  ASSERT_NE(mimic->c.shown_char, 'M');
  int hit_points = mimic->c.stats.hit_points;
  // The hero strikes at what he sees, the disguise. The blow is spent on uncovering the mimic: no
  // damage, no message and a result of false.
  EXPECT_FALSE(attack_monster_at(GridPos{21, 10}, mimic->c.shown_char, nullptr, false));
  EXPECT_EQ(mimic->c.shown_char, 'M');
  EXPECT_EQ(mimic->c.stats.hit_points, hit_points);
  EXPECT_STREQ(last_message, "");
}

TEST_F(Combat, KilledLeprechaunLeavesGold) {
  EntityRec *leprechaun = monster_at('L', 21, 10);
  kill_monster(leprechaun, false);
  bool gold = false;
  // The gold need not be the first item on the level, so the whole list is looked through.
  for (EntityRec *item = level_items; item != nullptr; item = item->next)
    gold = gold || item->o.item_class == '*';
  EXPECT_TRUE(gold);
}

}  // namespace
