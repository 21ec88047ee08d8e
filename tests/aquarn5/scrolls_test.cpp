// Scroll effects on the small fixed room with a fixed seed: mapping, holding,
// enchanting, the costs of casting, teleporting, curses, protection and the
// genocide choice.
#include <equipment.h>
#include <game_state.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <pack.h>
#include <scrolls.h>
#include <turn_state.h>

#include <climits>
#include <string>

#include "monster_fixture.h"

namespace {

// Each test hands apply_scroll_effect a kind, the item flags that make the scroll plain, blessed
// or cursed, and true for a scroll read or false for a spell cast. The outcome is then read from
// the game's globals: the hero, the pack, the depth, the turn counter and the last message. Keys
// are queued before the call, in the order in which the prompts will take them. Between casts in
// one test msg_col goes back to 0, so that the previous message does not ask for a key of its own.
constexpr int32_t kMagicMapping = 1;
constexpr int32_t kHoldMonster = 3;
constexpr int32_t kEnchantment = 5;
constexpr int32_t kTeleportation = 9;
constexpr int32_t kRemoveCurse = 11;
constexpr int32_t kProtection = 16;
constexpr uint32_t kProtected = 0x10;

class ScrollTest : public MonsterFixture {
 protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    // An unknown scroll announces itself and may pause for a key, so every test begins with none
    // known and sets the ones it wants silent.
    for (bool &known : scroll_known) known = false;
    opt_askme = false;
    opt_terse = false;
    // The constitution test counts down from this 14, in the current and the highest value alike.
    hero.stats.con = hero.max_stats.con = 14;
    hero.stats.capacity = 100000;  // the pack takes whatever a test gives
    msg_col = 0;
  }
  // The pack takes the node, and the returned pointer is that node's own data. A test can go on
  // changing the item through it until the node is freed.
  static ItemRec *carry(char cls, int32_t kind) {
    ListNode *node = new_list_node(sizeof(ItemRec));
    ItemRec *item = static_cast<ItemRec *>(node->data);
    item->class_char = cls;
    item->kind_index = kind;
    item->count = 1;
    add_item_to_pack(node, true, nullptr);
    return item;
  }
  static std::string said() { return last_message; }
  static char seen(int32_t y, int32_t x) {
    // mvwinch returns the character together with its attributes; the mask leaves a plain char to
    // compare.
    return static_cast<char>(mvwinch(view_window, y, x) & A_CHARTEXT);
  }
};

TEST_F(ScrollTest, MagicMappingPausesAndNamesOnlyTheFirstTime) {
  // The door is put on the standard screen, while seen() reads view_window, so finding it there
  // later shows that the mapping copied it across.
  mvaddch(4, 20, '+');
  GameScreen::keys(" ");
  apply_scroll_effect(kMagicMapping, 0, true);
  EXPECT_TRUE(scroll_known[kMagicMapping]);
  EXPECT_EQ(said(), "Oh, now this scroll has a map on it.");
  EXPECT_EQ(seen(1, 5), '-');
  EXPECT_EQ(seen(4, 20), '+');
  msg_col = 0;
  // With the old text wiped, an empty message after the second cast proves that nothing new was
  // said.
  last_message[0] = '\0';
  apply_scroll_effect(kMagicMapping, 0, true);  // no key waits this time
  EXPECT_EQ(said(), "");
}

TEST_F(ScrollTest, HoldMonsterReachesTwoSquaresOrTheWholeLevelWhenBlessed) {
  // Two and three columns away on the same row, the kobolds stand on either side of the plain
  // scroll's reach.
  CreatureRec *near = awake_monster("kobold", hero.pos.x + 2, hero.pos.y);
  CreatureRec *far = awake_monster("kobold", hero.pos.x + 3, hero.pos.y);
  apply_scroll_effect(kHoldMonster, 0, true);
  EXPECT_EQ(said(), "A sudden peace surrounds you.");
  EXPECT_TRUE(has_flag(*near, CF_HELD));
  EXPECT_FALSE(has_flag(*near, CF_AWAKE));
  EXPECT_FALSE(has_flag(*far, CF_HELD));
  msg_col = 0;
  apply_scroll_effect(kHoldMonster, IF_BLESSED, true);
  EXPECT_EQ(said(), "A sudden peace comes over the dungeon.");
  EXPECT_TRUE(has_flag(*far, CF_HELD));
}

TEST_F(ScrollTest, EnchantmentStopsAtTheLimits) {
  struct Case {
    char cls;
    int32_t kind;
    int32_t value;
    int32_t flags;
    // An upper bound for the value afterwards. A wand at 45 may rise to 50 at most, and a ring at
    // 10 must not pass 10.
    int32_t at_most;
    // Null means that the enchantment works and the message starts with "Enchanted ".
    const char *said;
  };
  stick_types[2] = "wand";
  scroll_known[kEnchantment] = true;  // no announcement before the prompt
  const Case cases[] = {
      {kStickClass, 2, 45, 0, 50, nullptr},
      {kRingClass, 12, 10, 0, 10, "The enchantment doesn't seem to work!"},
      {kArmourClass, 0, -2, 0, -2, "The enchantment doesn't seem to work!"},
      {kRingClass, 12, 3, IF_BLESSED, 5, nullptr},
  };
  for (const Case &c : cases) {
    ItemRec *item = carry(c.cls, c.kind);
    item->value = c.value;
    msg_col = 0;
    // The items of earlier rows stay in the pack, so the letter is looked up afresh for each one.
    GameScreen::keys(std::string(1, find_pack_letter(hero.pack, item)));
    apply_scroll_effect(kEnchantment, c.flags, true);
    EXPECT_LE(item->value, c.at_most) << c.cls;
    if (c.said != nullptr) {
      EXPECT_EQ(said(), c.said) << c.cls;
    } else {
      EXPECT_EQ(said().rfind("Enchanted ", 0), 0u) << said();
    }
  }
  // The table of stick names is global, so the borrowed entry is taken out again.
  stick_types[2] = nullptr;
}

TEST_F(ScrollTest, ACursedEnchantmentCastAsASpellCostsConstitution) {
  ItemRec *potion = carry(kPotionClass, 0);
  GameScreen::keys("a ");  // the item, then "-- More --" before the cost
  apply_scroll_effect(kEnchantment, IF_CURSED, false);
  EXPECT_EQ(potion->item_flags & IF_CURSED, IF_CURSED);
  EXPECT_EQ(hero.stats.con, 13);
  EXPECT_EQ(hero.max_stats.con, 13);
  EXPECT_EQ(said(), "You feel less healthy now");
  msg_col = 0;
  GameScreen::keys("\x1b");  // nothing chosen still costs a point
  apply_scroll_effect(kEnchantment, IF_CURSED, false);
  // Escape leaves the potion alone, yet constitution goes from 13 to 12.
  EXPECT_EQ(hero.stats.con, 12);
  EXPECT_FALSE(scroll_known[kEnchantment]);
}

TEST_F(ScrollTest, RemoveCurseByBlessing) {
  struct Case {
    int32_t flags;
    uint32_t before;
    uint32_t after;
  };
  // A curse takes a blessing off first: blessed becomes plain, and plain becomes cursed. A blessed
  // scroll turns cursed into plain.
  const Case cases[] = {
      {IF_CURSED, IF_BLESSED, 0},
      {IF_CURSED, 0, IF_CURSED},
      {IF_BLESSED, IF_CURSED, 0},
  };
  for (const Case &c : cases) {
    ItemRec *item = carry(kWeaponClass, 0);
    item->item_flags = c.before;
    msg_col = 0;
    apply_scroll_effect(kRemoveCurse, c.flags, true);
    EXPECT_EQ(item->item_flags, c.after) << c.flags << " " << c.before;
    free_item_node(hero.pack);
    // The node is already freed, so the head and the count must be cleared by hand, or the next
    // carry would link to dead memory.
    hero.pack = nullptr;
    pack_count = 0;
  }
  EXPECT_TRUE(scroll_known[kRemoveCurse]);
}

TEST_F(ScrollTest, ProtectionAndItsCurse) {
  ItemRec *sword = carry(kWeaponClass, 1);
  sword->item_flags |= IF_METAL;  // only metal weapons are offered
  // A bonus above zero, so that its loss to the cursed scroll shows.
  sword->hit_bonus = 2;
  GameScreen::keys(" a");  // "-- More --" after the announcement, then the item
  apply_scroll_effect(kProtection, 0, true);
  EXPECT_EQ(sword->item_flags & kProtected, kProtected);
  msg_col = 0;
  GameScreen::keys(" a");
  apply_scroll_effect(kProtection, IF_CURSED, true);
  EXPECT_EQ(sword->item_flags & kProtected, 0u);
  EXPECT_EQ(sword->hit_bonus, 0);
  EXPECT_EQ(said().rfind("Your ", 0), 0u) << said();
}

// Inside a sentence an item is named in lower case, without its full stop.
TEST_F(ScrollTest, TheMessagesNameTheChosenItemInsideTheSentence) {
  struct Case {
    int32_t kind;
    int32_t flags;
    const char *keys;  // past the announcement, then the item
    const char *said;
  };
  scroll_known[kEnchantment] = true;  // no announcement before the prompt
  // One sword goes through the rows in order: the third protects it and its name gains
  // "[protected]", which the fourth takes away again.
  const Case cases[] = {
      {kEnchantment, 0, "a", "Enchanted a long sword."},
      {kRemoveCurse, 0, "a", "Removed the curse from a long sword"},
      {kProtection, 0, " a", "Protected a long sword [protected]."},
      {kProtection, IF_CURSED, " a", "Your a long sword glows red for a moment"},
  };
  ItemRec *sword = carry(kWeaponClass, 1);
  sword->item_flags |= IF_METAL;  // only metal weapons are offered for protection
  for (const Case &c : cases) {
    msg_col = 0;
    GameScreen::keys(c.keys);
    apply_scroll_effect(c.kind, c.flags, true);
    EXPECT_EQ(said(), c.said) << c.kind << " " << c.flags;
  }
}

TEST_F(ScrollTest, GenocideAcceptsOnlyOneTo95) {
  struct Case {
    const char *typed;
    // 0 stands for no valid choice, whether the number is out of range or the text is no number.
    int32_t row;
  };
  for (const Case &c : {Case{"1", 1}, Case{"95", 95}, Case{"0", 0}, Case{"96", 0}, Case{"-3", 0},
                        Case{"", 0}, Case{"x", 0}, Case{"42", 42}})
    EXPECT_EQ(parse_genocide_choice(c.typed), c.row) << c.typed;
}

TEST_F(ScrollTest, ABlessedTeleportationOnTheFirstLevelStaysThere) {
  depth = max_depth = 1;
  // A start other than 0, so that the reset can be seen.
  turn_counter = 100;
  apply_scroll_effect(kTeleportation, IF_BLESSED, true);
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(max_depth, 1);
  EXPECT_EQ(turn_counter, 0);
  EXPECT_EQ(said(), "You are whisked away to another region.");
  EXPECT_TRUE(scroll_known[kTeleportation]);
}

TEST_F(ScrollTest, ACursedTeleportationBanishesWithoutOverflow) {
  struct Case {
    int32_t turns;
    int32_t banished;
  };
  // From turn 0 the counter goes to 5400 and from 6000 to 19800; five short of the largest value
  // it stops at the top instead of wrapping to a negative number.
  for (const Case &c : {Case{0, 1800 * 3}, Case{6000, 1800 * 11}, Case{INT32_MAX - 5, INT32_MAX}}) {
    // An earlier cast may have moved the hero deeper, so each row starts again from level 3.
    depth = max_depth = 3;
    turn_counter = c.turns;
    msg_col = 0;
    apply_scroll_effect(kTeleportation, IF_CURSED, true);
    EXPECT_EQ(turn_counter, c.banished) << c.turns;
    EXPECT_GE(depth, 3);
  }
}

TEST_F(ScrollTest, PetrificationEndsWalkingThroughWallsAndSealsTheHero) {
  constexpr int32_t kPetrification = 12;
  set_flag(hero, CF_PASSES_WALLS);
  GameScreen::keys(" ");  // "-- More --" before the dizziness message
  apply_scroll_effect(kPetrification, 0, true);
  EXPECT_FALSE(has_flag(hero, CF_PASSES_WALLS));
  EXPECT_TRUE(has_flag(hero, CF_INSIDE_ROCK));
  // This reads the standard screen, not view_window: the hero's own square has become blank rock.
  EXPECT_EQ(static_cast<char>(mvinch(hero.pos.y, hero.pos.x) & A_CHARTEXT), ' ');
  EXPECT_EQ(said(), "Your dizzy feeling leaves you.");
  clear_flag(hero, CF_INSIDE_ROCK);
}

TEST_F(ScrollTest, OnlyAScrollIsRead) {
  ItemRec *armour = carry(kArmourClass, 0);
  worn_armour = armour;
  GameScreen::keys("a");
  // A kind of -1 has the player choose the scroll from the pack. The armour is refused, stays
  // there and costs no turn.
  apply_scroll_effect(-1, 0, true);
  EXPECT_EQ(pack_count, 1);
  EXPECT_EQ(hero.pack->data, armour);
  EXPECT_FALSE(took_time);
  worn_armour = nullptr;
}

TEST_F(ScrollTest, ReadingNeedsSight) {
  set_flag(hero, CF_BLIND);
  // A real scroll is carried, so blindness alone explains the refusal; no key is queued, as the
  // check comes before the choice.
  carry(kScrollClass, kTeleportation);
  apply_scroll_effect(-1, 0, true);
  EXPECT_EQ(said(), "You can't see to read anything");
  EXPECT_EQ(pack_count, 1);
  clear_flag(hero, CF_BLIND);
}

}  // namespace
