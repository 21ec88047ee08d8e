// Eating on a small fixed map: a ration filling the stomach and the fruits
// with an effect.
#include <daemons.h>
#include <eating.h>
#include <gtest/gtest.h>
#include <lists.h>
#include <messages.h>
#include <records.h>

#include <cstdint>
#include <string>
#include <vector>

#include "equipment_fixture.h"

namespace {

// Puts food in the hero's pack, eats it by its letter through the fixture's timed runner, and
// checks the stomach, the pack, the last message and the numbers a fruit changes. The fixture's
// starting values, 800 food left and hunger state 1, are what the results are measured against.
class Eating : public EquipmentFixture {};

TEST_F(Eating, ARationFillsTheStomach) {
  carry(FOOD, 0, 2);
  const std::vector<int32_t> delays = run_timed(eat_command, "a");
  EXPECT_EQ(delays, std::vector<int32_t>{7});
  EXPECT_EQ(food_left, 1500);
  EXPECT_EQ(hunger_state, 0);
  EXPECT_EQ(rec(hero.pack)->count, 1);
  EXPECT_STREQ(last_message, "Your stomach feels like its about to burst!");
  EXPECT_EQ(hero.action, kActionNone);
  EXPECT_EQ(hero.item_in_use, nullptr);
}

TEST_F(Eating, FruitsWithAnEffect) {
  struct Case {
    int32_t kind;
    const char *message;  // the last one, or "" for none
  } cases[] = {
      {6, "You feel you have more spell casting ability"},
      {10, "Your skin feels more resilient now"},
      {13, "You feel a bit tougher now. Go get 'em!"},
      {18, ""},  // the level gained speaks last
      {1, ""},
  };
  for (const Case &c : cases) {
    // Set again for each fruit, since the hero is shared by all the rounds and an earlier effect
    // would shift the expected numbers.
    food_left = 100;
    chant_points_used = 0;
    prayer_points_used = 70;
    spell_points_used = 30;
    hero.stats.ac = 10;
    hero.stats.hp = hero.max_stats.hp = 20;
    hero.stats.exp = 500;
    carry(FOOD, c.kind);
    // Also empties last_message, so the text of the round before cannot satisfy this one.
    quiet();
    run_timed(eat_command, "a");
    EXPECT_EQ(hunger_state, 1);
    if (c.message[0] != '\0') {
      EXPECT_STREQ(last_message, c.message) << c.kind;
    }
    switch (c.kind) {
      case 6:
        EXPECT_EQ(chant_points_used, 0);
        // Prayer points drop by 50, while the smaller counts, 30 and 0, end at 0 and not below.
        EXPECT_EQ(prayer_points_used, 20);
        EXPECT_EQ(spell_points_used, 0);
        break;
      case 10:
        EXPECT_EQ(hero.stats.ac, 9);
        break;
      case 13:
        EXPECT_EQ(hero.stats.hp, 21);
        EXPECT_EQ(hero.max_stats.hp, 21);
        break;
      case 18:
        EXPECT_EQ(hero.stats.exp, 505u);
        break;
      default:
        EXPECT_NE(std::string(last_message).find(", that was a"), std::string::npos)
            << last_message;
        break;
    }
    EXPECT_EQ(hero.pack, nullptr);
  }
  // Experience stops at its largest count.
  hero.stats.exp = UINT32_MAX - 10;
  // A flat gain of 5, as from 500 to 505, would end 5 short of the limit, so the gain has to grow
  // with the experience and stop without wrapping round.
  carry(FOOD, 18);
  run_timed(eat_command, "a");
  EXPECT_EQ(hero.stats.exp, UINT32_MAX);
}

}  // namespace
