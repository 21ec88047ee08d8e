// Wands and staffs, bolts and drain life.
#include <item_kinds.h>
#include <item_stats.h>
#include <messages.h>
#include <squares.h>
#include <turn_state.h>

#include "magic_fixture.h"

namespace {

using q5test::MagicGame;

// Gives the hero 100 hit points, so that losses are easy to read off. In these tests
// seed_giving(20, 0) makes a saving throw fail and seed_giving(20, 19) makes it succeed; the seed
// is set after the monsters are made, since a draw in between would shift the result.
class Sticks : public MagicGame {
 protected:
  void SetUp() override {
    MagicGame::SetUp();
    hero.c.stats.hp = hero.c.stats.max_hp = 100;
  }
  // Zaps a new stick of `kind` with `charges` towards (dx, dy).
  static EntityRec *zap(int kind, int dx, int dy, int charges = 5, const std::string &more = "") {
    // Each zap adds another stick to the pack, so the letter that answers the item question is
    // read from the record. The direction is put straight into delta, and `more` holds any keys
    // needed after the letter.
    EntityRec *stick = give('/', kind);
    // For a stick the armour field holds the charges, so tests read the charges left from the
    // returned record.
    stick->o.armour = charges;
    delta = GridPos{dx, dy};
    keys(std::string(1, static_cast<char>(stick->o.pack_letter)) + more);
    zap_command();
    return stick;
  }
};

TEST_F(Sticks, ABoltBouncesOffAWallAndHitsTheHero) {
  // The room's floor starts at x 11, so the bolt crosses 11, meets the wall at 10, turns round and
  // reaches the hero from the left.
  hero.c.pos = GridPos{12, 10};
  GridPos start = hero.c.pos;
  GridPos direction{-1, 0};
  seed = seed_giving(20, 0);  // the hero's saving throw fails
  keys(" ");
  launch_bolt(&start, &direction, "bolt");
  EXPECT_EQ(row(0), "You are hit by the bolt");
  // The loss must lie between 6 and 36, the range of six six-sided dice.
  EXPECT_GE(hero.c.stats.hp, 100 - 36);
  EXPECT_LE(hero.c.stats.hp, 100 - 6);
  EXPECT_EQ(direction.x, 1);  // reversed in place
  EXPECT_EQ(direction.y, 0);
  EXPECT_EQ(screen_at(GridPos{11, 10}), '.');  // the path shows the floor again
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Sticks, AHeroWhoSavesIsMissed) {
  hero.c.pos = GridPos{12, 10};
  GridPos start = hero.c.pos;
  GridPos direction{-1, 0};
  seed = seed_giving(20, 19);
  keys(" ");
  launch_bolt(&start, &direction, "ice");
  EXPECT_EQ(row(0), "The ice whizzes by you");
  EXPECT_EQ(hero.c.stats.hp, 100);
}

TEST_F(Sticks, ADragonsFlameCanHitTheHeroFirst) {
  // The dragon stands to the right of the hero in the same row and the flame flies left, so it
  // strikes before any wall can turn it.
  EntityRec *dragon = monster('D', GridPos{25, 10});
  GridPos start = dragon->c.pos;
  GridPos direction{-1, 0};
  seed = seed_giving(20, 0);
  launch_bolt(&start, &direction, "flame");
  EXPECT_EQ(row(0), "You are hit by the flame");
  EXPECT_LT(hero.c.stats.hp, 100);
}

TEST_F(Sticks, FireNeverHarmsADragon) {
  EntityRec *dragon = monster('D', GridPos{23, 10});
  int hp = dragon->c.stats.hp;
  // With a successful save the hit points would stay the same anyway; a failed one leaves only the
  // dragon's resistance to flame to explain it.
  seed = seed_giving(20, 0);  // the dragon fails its saving throw
  zap(3, 1, 0);
  EXPECT_EQ(row(0), "The flame bounces off the dragon");
  EXPECT_EQ(dragon->c.stats.hp, hp);
  EXPECT_EQ(stick_kinds[3].known, 1);
}

TEST_F(Sticks, ABoltBoxedInByRockStillEnds) {
  GridPos start{50, 18};  // solid rock all around
  GridPos direction{1, 0};
  // With rock on all sides the bolt can only turn back and forth, so it needs a limit of its own
  // to end. The forty spaces are more than enough for the messages, and flushinp discards the rest
  // so that they do not reach a later test.
  keys(std::string(40, ' '));
  launch_bolt(&start, &direction, "bolt");
  EXPECT_EQ(row(0), "The bolt bounces");
  flushinp();
}

TEST_F(Sticks, ChargesAndRefusals) {
  EntityRec *empty = zap(2, 1, 0, 0);
  EXPECT_EQ(row(0), "Nothing happens");
  // An empty stick still costs the turn, and its charges stay at 0. The two refusals below cost no
  // turn, and the drain keeps its charges.
  EXPECT_EQ(after, 1);
  EXPECT_EQ(empty->o.armour, 0);

  clear_message();
  hero.c.stats.hp = 1;
  EntityRec *drain = zap(9, 1, 0, 3);
  EXPECT_EQ(row(0), "You are too weak to use it");
  EXPECT_EQ(after, 0);
  EXPECT_EQ(drain->o.armour, 3);

  clear_message();
  // The refusal before left this at 0, so without setting it the last check would prove nothing.
  after = 1;
  give(':', 0);
  // The two sticks above took the first two pack letters, so the food has the third.
  keys("c");
  delta = GridPos{1, 0};
  zap_command();
  EXPECT_EQ(row(0), "You can't zap with that!");
  EXPECT_EQ(after, 0);
}

TEST_F(Sticks, DrainLifeSharesTheHalvedHitPoints) {
  EntityRec *victim = monster('K', GridPos{25, 12});
  victim->c.stats.hp = 30;
  hero.c.stats.hp = 20;
  EntityRec *stick = zap(9, 1, 0, 3);
  // Half of the hero's 20 points go, and the only victim takes all 10 of them: 30 becomes 20.
  EXPECT_EQ(hero.c.stats.hp, 10);
  EXPECT_EQ(victim->c.stats.hp, 20);
  EXPECT_TRUE(has_flag(victim->c.flags, CF_RUNNING));
  EXPECT_EQ(stick->o.armour, 2);

  clear_message();
  // The monster is moved by hand, so its old cell must be cleared as well, or the map would still
  // show it there. With no room it is no longer in the hero's, and the drain finds nobody.
  cell_at(victim->c.pos).monster = nullptr;
  victim->c.pos = GridPos{60, 3};
  victim->c.room = nullptr;
  zap(9, 1, 0, 3);
  EXPECT_EQ(row(0), "You have a tingling feeling");
}

TEST_F(Sticks, DrainLifeInAPassageReachesItsDoors) {
  // The hero in passage 2, which leads to a door of the room; one monster
  // in the passage, one on the door, one inside the room.
  RoomRec &passage = passage_table[2];
  passage.exit_count = 1;
  passage.exits[0] = GridPos{30, 10};
  // The door carries the passage's number without CELL_PASSAGE; the number and the exit entry tie
  // it to passage 2.
  level_map[30][10] = MapCellRec{'+', CELL_REAL | 2, nullptr};
  for (int x = 31; x <= 35; x++)
    level_map[x][10] = MapCellRec{'#', CELL_REAL | CELL_PASSAGE | 2, nullptr};
  hero.c.pos = GridPos{33, 10};
  hero.c.room = &passage;
  EntityRec *in_passage = monster('K', GridPos{35, 10});
  EntityRec *on_door = monster('E', GridPos{30, 10});
  EntityRec *in_room = monster('B', GridPos{25, 10});
  in_passage->c.stats.hp = on_door->c.stats.hp = in_room->c.stats.hp = 50;
  hero.c.stats.hp = 40;
  zap(9, 1, 0);
  // The hero gives up 20 of 40, shared by the monster in the passage and the one on the door: 10
  // each, so 50 becomes 40. The drain stops at the door and does not go on into the room.
  EXPECT_EQ(hero.c.stats.hp, 20);
  EXPECT_EQ(in_passage->c.stats.hp, 40);
  EXPECT_EQ(on_door->c.stats.hp, 40);
  EXPECT_EQ(in_room->c.stats.hp, 50);
}

TEST_F(Sticks, DrainLifeKillsTheWeak) {
  EntityRec *weak = monster('K', GridPos{25, 12});
  weak->c.stats.hp = 3;
  hero.c.stats.hp = 20;
  // The share is 10 and the victim has 3, so the drain has to go through the normal defeat, with
  // its message and removal from the level.
  zap(9, 1, 0);
  EXPECT_FALSE(on_level(weak));
  EXPECT_EQ(row(0), "You have defeated the kestrel");
}

TEST_F(Sticks, DrainLifeReachesAtMostItsListOfMonsters) {
  int made = 0;
  for (int y = 6; y <= 14 && made < kDrainVictims + 6; y++)
    for (int x = 11; x <= 29 && made < kDrainVictims + 6; x++) {
      // The hero's own square must stay free of monsters.
      if (x == hero.c.pos.x && y == hero.c.pos.y) continue;
      EntityRec *m = monster('K', GridPos{x, y});
      m->c.stats.hp = 10;
      made++;
    }
  zap(9, 1, 0, 3);
  EXPECT_EQ(hero.c.stats.hp, 50);
  // The 50 points are divided in whole numbers over kDrainVictims. The share must be at least 1 to
  // tell drained from spared, and below 10 so that nobody dies and drops out of the count.
  int drained = 0, spared = 0;
  for (EntityRec *m = monster_list; m != nullptr; m = m->next)
    (m->c.stats.hp == 10 - 50 / kDrainVictims ? drained : spared)++;
  EXPECT_EQ(drained, kDrainVictims);
  EXPECT_EQ(spared, 6);
}

TEST_F(Sticks, HasteAndSlowUndoEachOther) {
  EntityRec *m = monster('K', GridPos{25, 10});
  set_flag(m->c.flags, CF_SLOWED);
  // A stick first takes away the opposite effect and leaves normal speed; only a second zap sets
  // its own flag.
  zap(7, 1, 0);
  EXPECT_FALSE(has_flag(m->c.flags, CF_SLOWED));
  EXPECT_FALSE(has_flag(m->c.flags, CF_HASTED));
  EXPECT_TRUE(has_flag(m->c.flags, CF_RUNNING));
  zap(7, 1, 0);
  EXPECT_TRUE(has_flag(m->c.flags, CF_HASTED));
  // Set to 0 so that the 1 below is known to come from the slowing stick.
  m->c.turn = 0;
  zap(8, 1, 0);
  EXPECT_FALSE(has_flag(m->c.flags, CF_HASTED));
  EXPECT_FALSE(has_flag(m->c.flags, CF_SLOWED));
  EXPECT_EQ(m->c.turn, 1);
  zap(8, 1, 0);
  EXPECT_TRUE(has_flag(m->c.flags, CF_SLOWED));
}

TEST_F(Sticks, SearchesAndBoltsStayOnTheMap) {
  // An open passage from the hero to the left edge of the map.
  for (int x = 0; x <= 10; x++)
    level_map[x][10] = MapCellRec{'#', CELL_REAL | CELL_PASSAGE, nullptr};
  // The cells from here to x 0 are all open passage, so nothing but the edge of the map can stop
  // the search or turn the bolt.
  hero.c.pos = GridPos{1, 10};
  hero.c.room = &passage_table[0];
  EntityRec *slow = zap(8, -1, 0);
  // The charge is spent, 5 to 4, although there was no monster to slow.
  EXPECT_EQ(slow->o.armour, 4);
  seed = seed_giving(20, 19);  // the hero saves against his own bolt
  keys("   ");
  zap(2, -1, 0);
  EXPECT_EQ(row(0), "The bolt whizzes by you");
  flushinp();
}

TEST_F(Sticks, TeleportToBringsTheMonsterNextToTheHero) {
  EntityRec *m = monster('K', GridPos{24, 14});
  // The monster is four diagonal steps away and lands on the first square in that direction. Its
  // old cell must be emptied too, or two cells would point at one record.
  zap(12, 1, 1);
  EXPECT_TRUE(same_pos(m->c.pos, GridPos{21, 11}));
  EXPECT_EQ(cell_at(GridPos{21, 11}).monster, m);
  EXPECT_EQ(cell_at(GridPos{24, 14}).monster, nullptr);
  EXPECT_TRUE(has_flag(m->c.flags, CF_RUNNING));
}

TEST_F(Sticks, TeleportAwaySendsItElsewhere) {
  EntityRec *m = monster('K', GridPos{22, 10});
  zap(11, 1, 0);
  // The new place is random, so the test only rules out the old square and the hero's, and asks
  // that record and map agree.
  EXPECT_FALSE(same_pos(m->c.pos, GridPos{22, 10}));
  EXPECT_FALSE(same_pos(m->c.pos, hero.c.pos));
  EXPECT_EQ(cell_at(m->c.pos).monster, m);
  EXPECT_TRUE(has_flag(m->c.flags, CF_RUNNING));
}

TEST_F(Sticks, PolymorphKeepsPlacePackAndGlyphUnder) {
  EntityRec *m = monster('K', GridPos{24, 10});
  EntityRec *loot = item('!', 3);
  m->c.pack = loot;
  m->c.glyph_under = '%';
  set_flag(m->c.flags, CF_RUNNING);
  seed = seed_giving(26, 0);  // an aquator, which is never invisible
  zap(5, 1, 0);
  // The monster is changed within its own record, so m stays valid and linked, and pack and
  // glyph_under must outlast the rewrite. The running flag does not.
  EXPECT_EQ(cell_at(GridPos{24, 10}).monster, m);
  EXPECT_TRUE(same_pos(m->c.pos, GridPos{24, 10}));
  EXPECT_EQ(m->c.pack, loot);
  EXPECT_EQ(m->c.glyph_under, '%');
  EXPECT_FALSE(has_flag(m->c.flags, CF_RUNNING));
  EXPECT_TRUE(on_level(m));
  EXPECT_EQ(stick_kinds[5].known, 1);  // the new monster is in view
}

TEST_F(Sticks, CancellationUnmasksAndMakesVisible) {
  EntityRec *phantom = monster('P', GridPos{23, 10});
  zap(13, 1, 0);
  EXPECT_FALSE(has_flag(phantom->c.flags, CF_INVISIBLE));
  EXPECT_TRUE(has_flag(phantom->c.flags, CF_CANCELLED));
  // A phantom starts out invisible, so clearing the flag is not enough: its letter has to be drawn
  // at once.
  EXPECT_EQ(screen_at(GridPos{23, 10}), 'P');
}

TEST_F(Sticks, InvisibilityHidesTheMonster) {
  EntityRec *m = monster('K', GridPos{23, 10});
  m->c.glyph_under = '.';
  // mvaddch takes the row first, so this is GridPos{23, 10}. With the letter on screen, the '.'
  // below shows that the stick put glyph_under back.
  mvaddch(10, 23, 'K');
  zap(1, 1, 0);
  EXPECT_TRUE(has_flag(m->c.flags, CF_INVISIBLE));
  EXPECT_EQ(screen_at(GridPos{23, 10}), '.');
}

TEST_F(Sticks, LightLightsADarkRoom) {
  room_table[0].flags = ROOM_DARK;
  zap(0, 1, 0);
  EXPECT_FALSE(has_flag(room_table[0].flags, ROOM_DARK));
  EXPECT_EQ(row(0), "The room is lit by a shimmering blue light");
  EXPECT_EQ(stick_kinds[0].known, 1);
}

TEST_F(Sticks, MagicMissileStrikesAMonsterThatFailsToSave) {
  EntityRec *m = monster('J', GridPos{25, 10});  // a jabberwock survives one missile
  m->c.stats.hp = 100;
  // The monster's saving throw is made to fail, since a successful one would let the missile miss.
  seed = seed_giving(20, 0);
  zap(6, 1, 0);
  EXPECT_LT(m->c.stats.hp, 100);
  EXPECT_EQ(row(0), "You hit the jabberwock");
  EXPECT_EQ(stick_kinds[6].known, 1);
}

TEST_F(Sticks, MagicMissileIntoAWallVanishes) {
  // No monster stands above the hero, so the missile flies on until the wall stops it.
  zap(6, 0, -1);
  EXPECT_EQ(row(0), "The missle vanishes with a puff of smoke");
}

}  // namespace
