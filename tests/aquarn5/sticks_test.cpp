// Sticks and bolts on the small fixed room with a fixed seed: where bolts
// bounce, how far they fly, the amulet's immunity, charging and what
// cancellation leaves of a monster.
#include <game_state.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <pack.h>
#include <squares.h>
#include <sticks.h>

#include <string>

#include "monster_fixture.h"

namespace {

constexpr int32_t kStrikingKind = 1;
constexpr int32_t kChargingKind = 9;
constexpr int32_t kCancellationKind = 11;
constexpr int32_t kAmuletRelic = 6;
constexpr int32_t kBolt = 5;  // damage of the test bolts

class StickTest : public MonsterFixture {
 protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    opt_terse = false;
    hero.stats.hp = hero.max_stats.hp = 40;
    hero.stats.capacity = 100000;  // the pack takes whatever a test gives
    for (int32_t &counter : relic_in_use) counter = 0;
    // Enough spaces for every "-- More --" a flight shows.
    GameScreen::keys(std::string(40, ' '));
  }
  void TearDown() override {
    for (const char *&type : stick_types) type = nullptr;
    MonsterFixture::TearDown();
  }
  static bool fly(GridPos start, GridPos step, const char *name = "ice",
                  CreatureRec *shooter = &hero) {
    msg_col = 0;
    return launch_bolt(shooter, start, step, true, -5, name, kBolt);
  }
  // A shooter so mighty that no saving throw avoids its bolts (each ten
  // levels make the save one harder).
  static CreatureRec *mighty_shooter() {
    static CreatureRec shooter;
    shooter = CreatureRec{};
    shooter.stats.level = 400;
    return &shooter;
  }
  static ItemRec *carry_stick(int32_t kind, int32_t charges) {
    ListNode *node = new_list_node(sizeof(ItemRec));
    ItemRec *item = static_cast<ItemRec *>(node->data);
    item->class_char = kStickClass;
    item->kind_index = kind;
    item->value = charges;
    item->count = 1;
    add_item_to_pack(node, true, nullptr);
    return item;
  }
};

TEST_F(StickTest, ADiagonalIntoACornerComesStraightBack) {
  // From the hero toward the lower right corner (29, 8) and back onto him.
  hero.pos = GridPos{26, 5};
  fly(hero.pos, GridPos{1, 1}, "ice", mighty_shooter());
  EXPECT_EQ(hero.stats.hp, 40 - kBolt);
}

TEST_F(StickTest, ADiagonalAlongAWallReflects) {
  // Up to the top wall at (18, 1), then down and to the right.
  CreatureRec *reflected = add_monster("kobold", 20, 3);
  CreatureRec *straight = add_monster("kobold", 19, 2);  // met first after the bounce
  const int32_t before = reflected->stats.hp;
  const int32_t straight_before = straight->stats.hp;
  fly(hero.pos, GridPos{1, -1});
  EXPECT_LT(straight->stats.hp, straight_before);  // the first one met stops the bolt
  EXPECT_EQ(reflected->stats.hp, before);
}

TEST_F(StickTest, ABoltFliesAtMostTenSquares) {
  struct Case {
    int32_t x;
    bool reached;
  };
  for (const Case &c : {Case{25, true}, Case{26, false}}) {
    CreatureRec *target = add_monster("kobold", c.x, hero.pos.y);
    target->stats.hp = 100;
    fly(hero.pos, GridPos{1, 0});
    EXPECT_EQ(target->stats.hp < 100, c.reached) << c.x;
    mvwaddch(monster_window, target->pos.y, target->pos.x, ' ');
    target->pos = GridPos{2, 7};
    mvwaddch(monster_window, 7, 2, static_cast<chtype>(target->letter));
  }
}

TEST_F(StickTest, ABoltInRockStopsAfterTheEleventhBounce) {
  // Both squares are rock: the bolt bounces between them and never counts a
  // square.
  EXPECT_FALSE(fly(GridPos{5, 15}, GridPos{1, 0}));
  EXPECT_EQ(std::string(last_message), "The ice bounces");
  EXPECT_EQ(hero.stats.hp, 40);
}

TEST_F(StickTest, TheAmuletRelicShieldsTheHeroFromEveryBolt) {
  relic_in_use[kAmuletRelic] = 1;
  for (const char *name : {"flame", "ice", "lightning bolt", "nerve gas", "fear gas"}) {
    hero.pos = GridPos{26, 5};
    fly(hero.pos, GridPos{1, 1}, name, mighty_shooter());
    EXPECT_EQ(std::string(last_message), std::string("The ") + name + " has no affect");
    EXPECT_EQ(hero.stats.hp, 40) << name;
    EXPECT_EQ(no_command, 0) << name;
    EXPECT_FALSE(has_flag(hero, CF_FLEEING)) << name;
  }
}

TEST_F(StickTest, ChargingKeepsTheLimitAndPreparesAnEmptyStrikingStick) {
  stick_types[kChargingKind] = "staff";
  stick_types[kStrikingKind] = "wand";
  ItemRec *full = carry_stick(kChargingKind, 100);
  ItemRec *empty = carry_stick(kStrikingKind, 0);
  GameScreen::keys("a");
  EXPECT_TRUE(zap_command(kChargingKind, 0));
  EXPECT_EQ(full->value, 100);
  msg_col = 0;
  GameScreen::keys("b");
  EXPECT_TRUE(zap_command(kChargingKind, 0));
  EXPECT_GE(empty->value, 3);
  EXPECT_LE(empty->value, 7);
  EXPECT_EQ(empty->hit_bonus, 3);
  EXPECT_STREQ(empty->hit_dice, "1d8");
}

TEST_F(StickTest, CancellationKeepsOnlyItsListedFlags) {
  CreatureRec *monster = add_monster("kobold", hero.pos.x + 3, hero.pos.y);
  for (int word = 0; word < kFlagWords; word++) monster->flags[word] = 0;
  for (uint32_t flag : {CF_BLINKS, CF_REGENERATES, CF_UNDEAD, CF_BREATHES_FIRE, CF_STINGS, CF_HELD,
                        CF_SICKENED, CF_CARRIES_POTION})
    set_flag(*monster, flag);
  GameScreen::keys("l");
  msg_col = 0;
  EXPECT_TRUE(zap_command(kCancellationKind, 0));
  struct Case {
    uint32_t flag;
    bool kept;
  };
  for (const Case &c :
       {Case{CF_BLINKS, false}, Case{CF_REGENERATES, false}, Case{CF_UNDEAD, true},
        Case{CF_BREATHES_FIRE, true}, Case{CF_STINGS, false}, Case{CF_HELD, true},
        Case{CF_SICKENED, true}, Case{CF_CARRIES_POTION, false}, Case{CF_AWAKE, true}})
    EXPECT_EQ(has_flag(*monster, c.flag), c.kept) << std::hex << c.flag;
}

TEST_F(StickTest, PetrificationFreesItsMonsterAndItsPackAtOnce) {
  constexpr int32_t kPetrificationKind = 14;
  CreatureRec *watcher = add_monster("kobold", 3, 7);
  const int32_t blocks_before = alloc_count;
  CreatureRec *sealed = add_monster("kobold", hero.pos.x + 3, hero.pos.y);
  ListNode *loot = new_list_node(sizeof(ItemRec));
  static_cast<ItemRec *>(loot->data)->class_char = kPotionClass;
  link_node_front(sealed->pack, loot);
  watcher->destination = &sealed->pos;
  GameScreen::keys("l");
  msg_col = 0;
  EXPECT_TRUE(zap_command(kPetrificationKind, 0));
  EXPECT_EQ(find_monster_at(4, hero.pos.x + 3), nullptr);
  EXPECT_EQ(discard_list, nullptr);
  EXPECT_EQ(watcher->destination, &hero.pos);
  EXPECT_EQ(alloc_count, blocks_before);  // the sealed monster and all it carried are gone
  for (int32_t x = hero.pos.x + 2; x <= hero.pos.x + 4; x++)
    EXPECT_EQ(static_cast<char>(mvinch(hero.pos.y, x) & A_CHARTEXT), ' ') << x;
}

TEST_F(StickTest, AnEmptyStickIsNamedAndStillUsesTheTurn) {
  ItemRec *wand = carry_stick(kCancellationKind, 0);
  stick_known[kCancellationKind] = false;
  GameScreen::keys("al");
  msg_col = 0;
  EXPECT_TRUE(zap_command(0, 0));
  EXPECT_TRUE(stick_known[kCancellationKind]);
  EXPECT_EQ(std::string(last_message), "Nothing seems to happen.");
  EXPECT_EQ(wand->value, 0);
}

}  // namespace
