/*
 * Checks hit and damage sums, the monsters' special attacks and the growth of experience by
 * calling the combat code in process. The Fight fixture puts a hero with 100 hit points on a patch
 * of floor; a test lists a monster beside him, strikes a blow and reads the outcome from globals
 * such as `hero`, `last_message` and `purse`. An attacker level of 100 makes blows land. A message
 * may wait for a space, so tests push spaces or set message_column to 0 before the next blow.
 */
#include <combat.h>
#include <daemons.h>
#include <item_kinds.h>
#include <monsters.h>
#include <squares.h>

#include <climits>
#include <set>
#include <string>

#include "fixture.h"

namespace {

TEST(StrengthBonus, ExceptionalStrengthBands) {
  struct Case {
    int32_t strength, exceptional;
    int hit, damage;
  } cases[] = {
      {18, 50, 1, 3}, {18, 51, 2, 3}, {18, 100, 3, 6}, {18, 0, 1, 2},
      {18, 76, 2, 4}, {18, 91, 2, 5}, {16, 0, 0, 1},   {17, 0, 1, 1},
      {10, 0, 0, 0},  {6, 0, -1, -1}, {3, 0, -4, -4},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(strength_hit_bonus(c.strength, c.exceptional), c.hit)
        << c.strength << "/" << c.exceptional;
    EXPECT_EQ(strength_damage_bonus(c.strength, c.exceptional), c.damage)
        << c.strength << "/" << c.exceptional;
  }
}

// The hero against a monster record; every blow lands (the attacker's level
// is far above what any armour needs).
class Fight : public q3test::Game {
 protected:
  void SetUp() override {
    // The base class must run first, because its reset gives the hero 12 hit points and would undo
    // the values set below.
    q3test::Game::SetUp();
    hero.stats.strength = 16;
    hero.stats.hp = max_hp = 100;
    for (int y = 5; y <= 15; y++)
      for (int x = 30; x <= 50; x++) mvaddch(y, x, '.');
  }
  void TearDown() override {
    free_monster_list(&level_monsters);
    q3test::Game::TearDown();
  }
  static CreatureRec *add_monster(int letter, GridPos pos = {41, 10}) {
    ListNode *node = new_list_node(sizeof(CreatureRec));
    fill_monster_record(node, letter, pos);
    return static_cast<CreatureRec *>(node->data);
  }
  // Every part of `damage` hits when the attacker's level is this high.
  static constexpr int32_t kSureLevel = 100;
  // The attacker is a copy, so the hero keeps his own level and damage text. The defender starts
  // with 1000 hit points, and what is missing afterwards is the damage of the whole roll.
  static int32_t damage_dealt(const char *damage, ItemRec *weapon, bool thrown) {
    StatBlock attacker = hero.stats;
    attacker.level = kSureLevel;
    snprintf(attacker.damage, sizeof attacker.damage, "%s", damage);
    StatBlock defender{10, 0, 0, 1, 10, 1000, "1d1"};
    roll_attack(&attacker, &defender, weapon, thrown);
    return 1000 - defender.hp;
  }
  // Plays one monster attack for each seed; the set of last messages.
  static std::set<std::string> outcomes(CreatureRec *monster, void (*prepare)() = nullptr) {
    std::set<std::string> seen;
    // Which effect a blow has depends on the draws, so 300 seeds are tried and the set holds each
    // different last message. Hit points are refilled for every seed, or the blows could add up
    // and kill the hero.
    for (int32_t s = 1; s <= 300; s++) {
      hero.stats.hp = max_hp = 100;
      if (prepare != nullptr) prepare();
      keys(std::string(8, ' '));
      message_column = 0;
      // Without this a blow that printed nothing would be credited with the text of the previous
      // seed.
      last_message[0] = '\0';
      seed = s;
      attack_hero(monster);
      seen.insert(last_message);
      drain_keys();
    }
    return seen;
  }
};

TEST_F(Fight, DamageTextsBonusesAndLaunchers) {
  ItemRec bow{};
  bow.cls = kWeapon;
  bow.kind = 2;
  bow.dmg_bonus = 3;
  ItemRec arrow{};
  arrow.cls = kWeapon;
  arrow.kind = 3;
  arrow.launcher = 2;
  arrow.flags = IF_MISSILE;
  snprintf(arrow.damage, sizeof arrow.damage, "2d1");
  snprintf(arrow.thrown, sizeof arrow.thrown, "1d1");
  ItemRec ring{};
  ring.cls = kRing;
  ring.kind = kRingIncreaseDamage;
  ring.value = 2;
  // Strength 16 adds 1 to each part, so 1d1/1d1/1d1 deals 3 * (1 + 1) = 6. The weapon's own dice
  // replace the text passed in: 9d9 would deal at least 9, yet the arrow from its bow deals 1 from
  // `thrown`, 1 for strength and 3 from the bow, and without the bow 2 from `damage` and 1 for
  // strength.
  struct Case {
    const char *what;
    const char *damage;
    ItemRec *weapon;
    bool thrown;
    ItemRec *wielded;
    ItemRec *ring;
    int32_t dealt;
  } cases[] = {
      {"bare hands with strength 16", "1d1", nullptr, false, nullptr, nullptr, 2},
      {"three parts", "1d1/1d1/1d1", nullptr, false, nullptr, nullptr, 6},
      {"a part without dice ends the roll", "1d1/x/1d1", nullptr, false, nullptr, nullptr, 2},
      {"no dice", "0d0", nullptr, false, nullptr, nullptr, 1},
      {"a ring of increase damage on bare hands", "1d1", nullptr, false, nullptr, &ring, 4},
      {"an arrow from the bow", "9d9", &arrow, true, &bow, nullptr, 1 + 1 + 3},
      {"an arrow without the bow", "9d9", &arrow, true, nullptr, nullptr, 2 + 1},
  };
  for (const Case &c : cases) {
    cur_weapon = c.wielded;
    cur_ring[0] = c.ring;
    EXPECT_EQ(damage_dealt(c.damage, c.weapon, c.thrown), c.dealt) << c.what;
  }
  cur_weapon = nullptr;
  cur_ring[0] = nullptr;
}

TEST_F(Fight, TwoRingsOfProtectionCountAsOne) {
  ItemRec left{}, right{};
  left.kind = right.kind = kRingProtection;
  left.value = right.value = 9;
  // With strength 10 and 0d0 a hit does no damage, so the hero outlasts all the swings.
  StatBlock attacker{10, 0, 0, 0, 10, 1, "0d0"};
  auto hits = [&] {
    int count = 0;
    for (int i = 0; i < 400; i++) count += roll_attack(&attacker, &hero.stats, nullptr, false);
    return count;
  };
  // Armour 10 less one ring's 9: only a 20 hits. Both rings would stop every blow.
  cur_ring[0] = &left;
  cur_ring[1] = &right;
  EXPECT_GT(hits(), 0);
  cur_ring[0] = nullptr;
  EXPECT_GT(hits(), 0);
  cur_ring[1] = nullptr;
}

TEST_F(Fight, TheStingWeakensUnlessStrengthIsSustained) {
  CreatureRec *ant = add_monster('A');
  ant->stats.level = kSureLevel;
  std::set<std::string> plain = outcomes(ant);
  EXPECT_TRUE(plain.count("You feel a sting in your arm and now feel weaker"));
  EXPECT_FALSE(plain.count("A sting momentarily weakens you"));
  ItemRec sustain{};
  sustain.kind = kRingSustainStrength;
  cur_ring[1] = &sustain;
  std::set<std::string> sustained = outcomes(ant);
  cur_ring[1] = nullptr;
  EXPECT_TRUE(sustained.count("A sting momentarily weakens you"));
  EXPECT_FALSE(sustained.count("You feel a sting in your arm and now feel weaker"));
}

TEST_F(Fight, TheFloatingEyeTransfixes) {
  CreatureRec *eye = add_monster('E');
  eye->stats.level = kSureLevel;
  attack_hero(eye);
  EXPECT_GE(no_command, 2);
  EXPECT_LE(no_command, 3);
  EXPECT_STREQ(last_message, "You are transfixed by the gaze of the floating eye.");
}

TEST_F(Fight, TheFloatingEyeKillsAStarvingTransfixedHero) {
  CreatureRec *eye = add_monster('E');
  eye->stats.level = kSureLevel;
  food_left = 0;
  no_command = 100;
  // The death test runs in a child process. Clearing test_running there keeps the fixture's exit
  // hook from turning the expected exit code 0 into 3, and the code 7 tells a hero who survived
  // from one who died.
  EXPECT_EXIT(
      {
        q3test::test_running = false;
        attack_hero(eye);
        exit(7);  // still alive
      },
      ::testing::ExitedWithCode(0), "");
  // reset_game_state does not touch food_left, so a zero left here would reach later tests.
  food_left = kStartingFood;
  no_command = 0;
}

TEST_F(Fight, TheFungiGripGrowsOnHitsAndSqueezesOnMisses) {
  CreatureRec *fungi = add_monster('F');
  fungi->stats.level = kSureLevel;
  keys("    ");
  attack_hero(fungi);
  EXPECT_TRUE(hero.flags & CF_HELD);
  EXPECT_EQ(fungus_grip, 1);
  // The grip count is written into the monster's own damage text, so the second hit turns 1d1 into
  // 2d1.
  EXPECT_STREQ(fungi->stats.damage, "1d1");
  message_column = 0;
  attack_hero(fungi);
  EXPECT_EQ(fungus_grip, 2);
  EXPECT_STREQ(fungi->stats.damage, "2d1");
  fungi->stats.level = -100;  // every blow misses now
  int32_t hp = hero.stats.hp;
  message_column = 0;
  attack_hero(fungi);
  // A miss still costs as many hit points as the grip count, which two hits have brought to 2.
  EXPECT_EQ(hero.stats.hp, hp - 2);
  hero.flags &= ~CF_HELD;
  // Unlike hero.flags, fungus_grip is not cleared by reset_game_state.
  fungus_grip = 0;
}

TEST_F(Fight, TheLeprechaunStealsGoldAndLeaves) {
  CreatureRec *leprechaun = add_monster('L');
  leprechaun->stats.level = kSureLevel;
  purse = 1000;
  int32_t records = live_records;
  keys("    ");
  // The result -1 tells the caller that the monster is gone, so its record must not be used
  // afterwards; a monster that stays gives 0, as the nymph below shows.
  EXPECT_EQ(attack_hero(leprechaun), -1);
  EXPECT_LT(purse, 1000);
  EXPECT_STREQ(last_message, "Your purse feels lighter");
  EXPECT_EQ(find_monster_at(GridPos{41, 10}), nullptr);
  EXPECT_EQ(live_records, records - 2);
  // GridPos holds x first, while curses takes the row first: {41, 10} is row 10, column 41.
  EXPECT_EQ(mvwinch(monster_window, 10, 41) & A_CHARTEXT, static_cast<chtype>(' '));
}

TEST_F(Fight, ANymphWithNothingToStealStays) {
  CreatureRec *nymph = add_monster('N');
  nymph->stats.level = kSureLevel;
  keys("    ");
  EXPECT_EQ(attack_hero(nymph), 0);
  EXPECT_NE(find_monster_at(GridPos{41, 10}), nullptr);
}

TEST_F(Fight, RustWeakensArmour) {
  CreatureRec *rust = add_monster('R');
  rust->stats.level = kSureLevel;
  ItemRec mail{};
  mail.cls = kArmour;
  mail.value = 6;
  cur_armour = &mail;
  keys("    ");
  attack_hero(rust);
  cur_armour = nullptr;
  // Armour counts downwards: a larger value protects less, so 6 rusting to 7 is a loss.
  EXPECT_EQ(mail.value, 7);
  EXPECT_STREQ(last_message, "Your armor appears to be weaker now. Oh my!");
}

int32_t wraith_level, wraith_exp;
void set_wraith_victim() {
  hero.stats.level = wraith_level;
  hero.stats.exp = wraith_exp;
}

TEST_F(Fight, TheWraithDrainsALevel) {
  CreatureRec *wraith = add_monster('W');
  wraith->stats.level = kSureLevel;
  // Level 4 with 90 points falls to level 3 with 21, and level 2 falls to level 1 with 1. A hero
  // already on level 1 stays there and loses all his points.
  struct Case {
    int32_t level, exp;
    int32_t after_level, after_exp;
  } cases[] = {{1, 5, 1, 0}, {2, 25, 1, 1}, {4, 90, 3, 21}};
  for (const Case &c : cases) {
    wraith_level = c.level;
    wraith_exp = c.exp;
    bool drained = false;
    for (int32_t s = 1; s <= 300 && !drained; s++) {
      set_wraith_victim();
      hero.stats.hp = max_hp = 100;
      keys(std::string(8, ' '));
      message_column = 0;
      seed = s;
      attack_hero(wraith);
      drained = strcmp(last_message, "You suddenly feel weaker.") == 0;
      drain_keys();
    }
    ASSERT_TRUE(drained) << c.level;
    EXPECT_EQ(hero.stats.level, c.after_level) << c.level;
    EXPECT_EQ(hero.stats.exp, c.after_exp) << c.level;
    // A drain takes 1 to 10 from max_hp.
    EXPECT_LT(max_hp, 100);
    EXPECT_GE(max_hp, 90);
  }
}

TEST_F(Fight, AKillIsAnnouncedAndRewarded) {
  CreatureRec *kobold = add_monster('K');
  kobold->stats.hp = 1;
  hero.stats.level = kSureLevel;
  hero.stats.exp = 9;
  keys("    ");
  for (int blow = 0; blow < 20 && find_monster_at(GridPos{41, 10}) != nullptr; blow++) {
    message_column = 0;
    attack_monster_at(GridPos{41, 10}, 'K', nullptr, false);
  }
  EXPECT_EQ(find_monster_at(GridPos{41, 10}), nullptr);
  EXPECT_EQ(hero.stats.exp, 10);
  EXPECT_STREQ(last_message, "You have defeated the kobold.");
}

TEST_F(Fight, ExperienceLevels) {
  struct Case {
    int32_t exp, level;
  } cases[] = {{0, 1}, {9, 1}, {10, 2}, {39, 3}, {40919, 13}, {40920, 14}, {2621440, 20}};
  for (const Case &c : cases) {
    // Each row starts from level 1, so the level found comes from the experience alone.
    hero.stats.level = 1;
    hero.stats.exp = c.exp;
    message_column = 0;
    update_experience_level();
    EXPECT_EQ(hero.stats.level, c.level) << c.exp;
  }
  hero.stats.level = 1;
  hero.stats.exp = 10;
  max_hp = hero.stats.hp = 12;
  message_column = 0;
  update_experience_level();
  EXPECT_STREQ(last_message, "Welcome to level 2");
  // Gaining one level adds 1 to 10 hit points to the 12.
  EXPECT_GE(max_hp, 13);
  EXPECT_LE(max_hp, 22);
}

TEST_F(Fight, AMimicIsUnmaskedByTheFirstBlow) {
  CreatureRec *mimic = add_monster('M');
  mimic->disguise = '!';
  EXPECT_FALSE(attack_monster_at(mimic->pos, 'M', nullptr, false));
  EXPECT_STREQ(last_message, "Wait! That's a mimic!");
  EXPECT_EQ(mimic->disguise, 'M');
  EXPECT_TRUE(mimic->flags & CF_RUNNING);
}

TEST_F(Fight, TerseHitAndMissTexts) {
  terse = true;
  // A null name stands for the hero, as attacker or as defender.
  report_hit(nullptr, "bat");
  EXPECT_STREQ(last_message, "You hit.");
  message_column = 0;
  report_miss("bat", nullptr);
  EXPECT_STREQ(last_message, "The bat misses");
  terse = false;
  hero.flags |= CF_BLIND;
  message_column = 0;
  report_miss(nullptr, "bat");
  hero.flags &= ~CF_BLIND;
  // Only the two ends are compared, so the wording between them may vary; a blind hero reads "it"
  // in place of the bat's name.
  EXPECT_EQ(std::string(last_message).substr(0, 3), "You");
  EXPECT_EQ(std::string(last_message).substr(std::string(last_message).size() - 3), " it");
}

}  // namespace
