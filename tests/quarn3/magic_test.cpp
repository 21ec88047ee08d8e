// Reading scrolls and zapping sticks.
#include <curses.h>
#include <item_kinds.h>
#include <lists.h>
#include <monsters.h>
#include <pack.h>
#include <scrolls.h>
#include <squares.h>
#include <sticks.h>
#include <weapons.h>

#include <string>

#include "fixture.h"

namespace {

using q3test::PackGame;

// A lit room of floor from (30, 5) to (49, 14), walls around it, the hero
// at (40, 10); every other room gone.
class Magic : public PackGame {
 protected:
  // The base set-up runs first and its monsters are then freed, so that level_monsters holds only
  // what a test puts there.
  void SetUp() override {
    PackGame::SetUp();
    free_monster_list(&level_monsters);
    askme = false;
    for (RoomRec &room : rooms) room.flags = RF_GONE;
    // Room 0 is filled in after the loop, which would otherwise mark it gone too. Its walls are
    // counted in its size: 29 + 22 - 1 = 50 is the right wall and 4 + 12 - 1 = 15 the lower one.
    rooms[0] = RoomRec{{29, 4}, {22, 12}, {0, 0}, 0, 0, 0, {}};
    for (int y = 4; y <= 15; y++)
      for (int x = 29; x <= 50; x++)
        mvaddch(y, x, y == 4 || y == 15 ? '-' : x == 29 || x == 50 ? '|' : '.');
    for (bool &known : scroll_known) known = false;
    for (bool &known : stick_known) known = false;
    for (int k = 0; k < kStickKinds; k++) stick_type[k] = "wand";
  }
  void TearDown() override {
    free_monster_list(&level_monsters);
    PackGame::TearDown();
  }
  ItemRec *carry(int cls, int kind) {
    ListNode *node = new_item(cls, kind);
    add_item_to_pack(node, true);
    return static_cast<ItemRec *>(node->data);
  }
  void read(int kind) {
    // The pack is emptied so that the scroll is the only item and answers to 'a'. The count in
    // inpack is separate from the list and has to be reset with it.
    free_item_list(&hero.pack);
    inpack = 0;
    carry(kScroll, kind);
    message_column = 0;
    keys("a        ");  // spaces for any --More--
    apply_scroll_effect();
    drain_keys();
  }
  // Zaps the pack's only stick along (dy, dx).
  void zap(ItemRec *stick, int dy, int dx) {
    (void)stick;
    // The arguments come line first, but GridPos holds the column first: zap(wand, 0, 1) gives {1,
    // 0}, one column to the right. The direction is set here because the keys below contain none.
    direction_delta = GridPos{dx, dy};
    message_column = 0;
    keys("a                    ");  // spaces for any --More--
    zap_command(true);
    drain_keys();
  }
  static CreatureRec *monster_at(int letter, int x, int y, int32_t hp) {
    ListNode *node = new_list_node(sizeof(CreatureRec));
    fill_monster_record(node, letter, GridPos{x, y});
    auto *monster = static_cast<CreatureRec *>(node->data);
    // Set after the record is filled, so that the test's number replaces the one the kind would
    // get.
    monster->stats.hp = hp;
    return monster;
  }
};

TEST_F(Magic, ScrollsWhoseEffectShowsStillStayUnknown) {
  ItemRec mail{};
  mail.cls = kArmour;
  mail.value = 5;
  mail.flags = IF_CURSED;
  ItemRec mace{};
  mace.cls = kWeapon;
  mace.flags = IF_CURSED;
  const int kinds[] = {0, 5, 10, 12};
  for (int kind : kinds) {
    cur_armour = &mail;
    cur_weapon = &mace;
    read(kind);
    EXPECT_FALSE(scroll_known[kind]) << kind;
    EXPECT_EQ(hero.pack, nullptr);
    EXPECT_EQ(inpack, 0);
  }
  // These are the sums of all four reads. The mail went from 5 to 4, and the mace gained one point
  // that may lie in either bonus, which is why the two are added.
  EXPECT_EQ(mail.value, 4);
  EXPECT_FALSE(mail.flags & IF_CURSED);
  EXPECT_FALSE(mace.flags & IF_CURSED);
  EXPECT_EQ(mace.hit_bonus + mace.dmg_bonus, 1);
  EXPECT_TRUE(hero.flags & CF_HANDS_GLOW);
}

TEST_F(Magic, TeleportationFromAPassageIsKnown) {
  // Column 60 is outside room 0. All the other rooms are gone, so the hero can only land in that
  // one.
  hero.pos = GridPos{60, 10};
  mvaddch(10, 60, '#');
  read(9);
  EXPECT_TRUE(scroll_known[9]);
  EXPECT_EQ(find_room_at(hero.pos), &rooms[0]);
  EXPECT_EQ(mvinch(hero.pos.y, hero.pos.x) & A_CHARTEXT, static_cast<chtype>('.'));
}

TEST_F(Magic, MagicMappingTurnsSecretDoorsIntoDoors) {
  mvaddch(4, 35, '&');
  read(1);
  EXPECT_TRUE(scroll_known[1]);
  EXPECT_EQ(mvinch(4, 35) & A_CHARTEXT, static_cast<chtype>('+'));
  EXPECT_EQ(mvwinch(hero_view, 4, 35) & A_CHARTEXT, static_cast<chtype>('+'));
}

TEST_F(Magic, CreateMonsterWithEverySquareBlocked) {
  // Walls off the eight squares around the hero and leaves his own, so a new monster has nowhere
  // to stand.
  for (int y = 9; y <= 11; y++)
    for (int x = 39; x <= 41; x++)
      if (y != 10 || x != 40) mvaddch(y, x, '-');
  read(11);
  EXPECT_EQ(row(0), "You hear a faint cry of anguish in the distance.");
  EXPECT_EQ(level_monsters, nullptr);
}

TEST_F(Magic, ABoltTravelsAtMostSixSquares) {
  ItemRec *wand = carry(kStick, 2);
  wand->value = 5;
  // The hero is at column 40, so this monster is three squares away and the other one seven, just
  // out of reach.
  CreatureRec *near = monster_at('K', 43, 10, 100);
  near->stats.level = -100;  // never saves
  CreatureRec *far = monster_at('K', 47, 10, 100);
  far->stats.level = -100;
  zap(wand, 0, 1);
  EXPECT_LT(near->stats.hp, 100);
  EXPECT_EQ(far->stats.hp, 100);
  EXPECT_EQ(wand->value, 4);
  EXPECT_TRUE(stick_known[2]);
  // Past six squares even a monster that cannot save is safe.
  near->stats.hp = 100;
  // From column 36 six squares end at 42, well short of the monster at 47.
  hero.pos = GridPos{36, 10};
  // The letter in the window is separate from the record, so changing the position alone would
  // leave it standing at column 43.
  mvwaddch(monster_window, 10, 43, ' ');
  near->pos = GridPos{30, 12};
  zap(wand, 0, 1);
  EXPECT_EQ(far->stats.hp, 100);
}

TEST_F(Magic, ABoltStrikesTheHeroOnlyAfterABounce) {
  ItemRec *wand = carry(kStick, 3);
  // The right wall is at column 50, two squares away, so a bolt to the right turns back over the
  // hero. One to the left ends at column 42, far from the wall at 29, and never returns.
  hero.pos = GridPos{48, 10};
  int struck = 0;
  // Whether the returning bolt hits is a matter of chance, so twenty seeds are tried and more than
  // five hits are asked for.
  for (int32_t s = 1; s <= 20; s++) {
    seed = s;
    hero.stats.hp = 100;
    // Each pass spends two charges, so the wand is refilled before it can run out.
    wand->value = 5;
    zap(wand, 0, 1);
    if (hero.stats.hp < 100) struck++;
    hero.stats.hp = 100;
    zap(wand, 0, -1);
    EXPECT_EQ(hero.stats.hp, 100);
  }
  EXPECT_GT(struck, 5);
}

TEST_F(Magic, ABoltFiredFromADoorAlongItsWallStops) {
  ItemRec *wand = carry(kStick, 4);
  wand->value = 5;
  hero.pos = GridPos{35, 4};
  mvaddch(4, 35, '+');
  // The door is in the upper wall, so the next square to the left is already wall. The zap must
  // still come to an end, with its charge spent.
  zap(wand, 0, -1);
  EXPECT_EQ(wand->value, 4);
}

TEST_F(Magic, DrainLifeSharesTheHerosHitPoints) {
  ItemRec *wand = carry(kStick, 9);
  wand->value = 3;
  CreatureRec *one = monster_at('K', 32, 6, 20);
  CreatureRec *two = monster_at('K', 45, 13, 20);
  hero.stats.hp = 10;
  // Neither monster is in line with the zap; being in the room is enough. The hero's 10 points
  // shared between two take 5 from each, 20 to 15, and he keeps half, 5.
  zap(wand, 0, 1);
  EXPECT_EQ(one->stats.hp, 15);
  EXPECT_EQ(two->stats.hp, 15);
  EXPECT_EQ(hero.stats.hp, 5);
  hero.stats.hp = 1;
  message_column = 0;
  // One hit point is too few to share. The zap is refused before a charge is spent, so the value
  // stays at the 2 left by the first zap.
  zap(wand, 0, 1);
  EXPECT_EQ(row(0), "You are too weak to use it.");
  EXPECT_EQ(wand->value, 2);
}

TEST_F(Magic, AnEmptyStickDoesNothing) {
  ItemRec *wand = carry(kStick, 5);
  wand->value = 0;
  zap(wand, 0, 1);
  EXPECT_EQ(row(0), "Nothing happens.");
  EXPECT_EQ(hero.pack->data, wand);
  carry(kFood, kFoodRation);
  message_column = 0;
  // Set to true first, so that the check below shows that the refusal itself clears it.
  after = true;
  // The same letter that picked the stick now picks the food, which stands ahead of it in the
  // pack.
  keys("a");
  zap_command(false);
  EXPECT_EQ(row(0), "You can't zap with that!");
  EXPECT_FALSE(after);
}

}  // namespace
