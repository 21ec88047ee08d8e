// Scrolls, identification and teleporting.
#include <item_kinds.h>
#include <item_stats.h>
#include <messages.h>
#include <pack.h>
#include <squares.h>
#include <turn_state.h>
#include <windows.h>

#include <functional>

#include "magic_fixture.h"

namespace {

using q5test::MagicGame;

// Reads scrolls through the real prompt, with the keys queued beforehand, and checks the message
// row, the learned kinds and the changes to hero, pack, map and monsters. The fixture's hero
// stands at (20, 10), and distances in the tests are meant from there.
class Scrolls : public MagicGame {
 protected:
  void SetUp() override {
    MagicGame::SetUp();
    // Reading a scroll that stays unknown and has no name brings an offer to call it, which would
    // consume keys meant for something else. Named kinds skip that prompt.
    name_all(scroll_kinds, kScrollKinds);
  }
  // Reads a scroll of `kind`, given for the occasion; `more` are the keys
  // that follow the choice.
  static void read_scroll(int kind, const std::string &more = "") {
    // The scroll is given first because its pack letter, the first key to type, is not known
    // before. The keys must be queued before the effect starts asking for them.
    EntityRec *scroll = give('?', kind);
    keys(std::string(1, static_cast<char>(scroll->o.pack_letter)) + more);
    apply_scroll_effect();
  }
  // The pack owns the returned item, so the pointer is good only until the pack is freed.
  static EntityRec *armour(int kind, int value) {
    EntityRec *a = give(']', kind);
    a->o.armour = value;
    return a;
  }
};

TEST_F(Scrolls, EffectsOnAFixedHero) {
  // `set_up` runs before the scroll is read and `check` after it. `message` is compared with the
  // entire top row, so an empty string demands that nothing was said, and `known` tells whether
  // reading alone gives the kind away.
  struct Case {
    const char *what;
    int kind;
    const char *message;
    bool known;
    std::function<void()> set_up, check;
  };
  const Case cases[] = {
      {"monster confusion", 0, "Your hands begin to glow red", false, [] {},
       [] { EXPECT_TRUE(has_flag(hero.c.flags, CF_CAN_CONFUSE)); }},
      {"sleep", 3, "You fall asleep", true, [] {},
       [] {
         // The length of the sleep is random, so only its range is checked; no_command is 0 before
         // the case runs.
         EXPECT_GE(no_command, 4);
         EXPECT_LE(no_command, 8);
       }},
      {"enchant armor", 4, "Your armor glows silver for a moment", false,
       [] {
         cur_armor = armour(1, 7);
         set_flag(cur_armor->o.flags, OF_CURSED);
       },
       [] {
         // Enchanting improves armour by lowering its value, here from 7 to 6, and lifts the curse
         // as well.
         EXPECT_EQ(cur_armor->o.armour, 6);
         EXPECT_FALSE(has_flag(cur_armor->o.flags, OF_CURSED));
       }},
      {"enchant armor without armour", 4, "", false, [] {}, [] {}},
      {"scare monster", 10, "You hear maniacal laughter in the distance", false, [] {}, [] {}},
      {"food detection without food", 11, "Your nose tingles", false, [] {}, [] {}},
      {"enchant weapon", 13, "Your mace glows blue for a moment", false,
       [] {
         cur_weapon = give(')', 0);
         set_flag(cur_weapon->o.flags, OF_CURSED);
       },
       [] {
         // The sum is checked because the point may go to either of the two bonuses.
         EXPECT_EQ(cur_weapon->o.hit_bonus + cur_weapon->o.damage_bonus, 1);
         EXPECT_FALSE(has_flag(cur_weapon->o.flags, OF_CURSED));
       }},
      {"enchant weapon with nothing wielded", 13, "You feel a strange sense of loss", false, [] {},
       [] {}},
      {"remove curse", 15, "You feel as if somebody is watching over you", false,
       [] {
         cur_armor = armour(1, 7);
         set_flag(cur_armor->o.flags, OF_CURSED);
       },
       [] { EXPECT_FALSE(has_flag(cur_armor->o.flags, OF_CURSED)); }},
      {"aggravate monsters", 16, "You hear a high pitched humming noise", false,
       [] {
         monster('K', GridPos{25, 12});
       },
       [] { EXPECT_TRUE(has_flag(monster_list->c.flags, CF_RUNNING)); }},
      {"protect armor", 17, "Your armor is covered by a shimmering gold shield", false,
       [] { cur_armor = armour(1, 7); },
       [] { EXPECT_TRUE(has_flag(cur_armor->o.flags, OF_PROTECTED)); }},
      {"protect armor without armour", 17, "You feel a strange sense of loss", false, [] {}, [] {}},
      {"hold monster with nobody running", 2, "You feel a strange sense of loss", false,
       [] {
         // Stands right beside the hero but is not running, so there is nobody to hold and the
         // scroll remains unknown.
         monster('K', GridPos{21, 11});
       },
       [] {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    c.set_up();
    read_scroll(c.kind);
    EXPECT_EQ(row(0), c.message);
    EXPECT_EQ(scroll_kinds[c.kind].known != 0, c.known);
    c.check();
    // The scroll was used up.
    for (EntityRec *e = hero.c.pack; e != nullptr; e = e->next) EXPECT_NE(e->o.item_class, '?');
    // From here the loop restores what the fixture set up, because all cases share one hero. The
    // worn and wielded pointers lead into the pack and are dropped before its items are freed.
    cur_armor = cur_weapon = nullptr;
    q5test::free_item_list(hero.c.pack);
    hero.c.pack = nullptr;
    for (int &used : pack_used) used = 0;
    pack_count = 0;
    hero.c.flags = 0;
    no_command = 0;
    scroll_kinds[c.kind].known = 0;
    for (EntityRec *m = monster_list; m != nullptr;) {
      // The link is read before the monster is freed, and its map cell is cleared so that no
      // square points at freed memory.
      EntityRec *next = m->next;
      cell_at(m->c.pos).monster = nullptr;
      free(m);
      m = next;
    }
    monster_list = nullptr;
    // Otherwise a case expecting an empty row would find the message of the one before.
    clear_message();
  }
}

TEST_F(Scrolls, HoldMonsterHoldsOnlyRunningMonstersNearby) {
  // The runner at (22, 12) and the sleeper at (18, 9) are at most two squares from the hero, the
  // other runner five. Only the first is both near and running, so the message is in the singular.
  EntityRec *near_runner = chaser('K', GridPos{22, 12});
  EntityRec *near_sleeper = monster('E', GridPos{18, 9});
  EntityRec *far_runner = chaser('B', GridPos{25, 10});
  read_scroll(2);
  EXPECT_EQ(row(0), "The monster freezes");
  EXPECT_TRUE(has_flag(near_runner->c.flags, CF_HELD));
  EXPECT_FALSE(has_flag(near_runner->c.flags, CF_RUNNING));
  EXPECT_FALSE(has_flag(near_sleeper->c.flags, CF_HELD));
  EXPECT_TRUE(has_flag(far_runner->c.flags, CF_RUNNING));
  EXPECT_EQ(scroll_kinds[2].known, 1);

  clear_message();
  // The monster held before no longer runs and does not count again; these two newcomers make the
  // message plural.
  chaser('S', GridPos{19, 11});
  chaser('H', GridPos{21, 9});
  read_scroll(2);
  EXPECT_EQ(row(0), "The monsters around you freeze");
}

TEST_F(Scrolls, MagicMappingShowsWhatIsHidden) {
  // A secret door in the left wall, a hidden passage beyond it, a hidden
  // trap on the floor and a found passage square.
  MapCellRec &door = level_map[10][8];
  // A wall square without CELL_REAL hides something, here a door. The passage below is hidden in
  // the same way, by having CELL_PASSAGE alone.
  clear_flag(door.flags, CELL_REAL);
  MapCellRec &hidden = level_map[9][8];
  hidden.flags = CELL_PASSAGE;
  MapCellRec &trap = level_map[15][7];
  trap.flags = 3;  // a bear trap, not found
  MapCellRec &passage = level_map[8][8];
  passage = MapCellRec{'#', CELL_PASSAGE, nullptr};
  // Blanks the map area, leaving the message row and the status row, so that whatever is seen
  // there later was drawn by the scroll.
  for (int y = 1; y <= 22; y++)
    for (int x = 0; x < kMapWidth; x++) mvaddch(y, x, ' ');
  read_scroll(1);
  EXPECT_EQ(row(0), "Oh, now this scroll has a map on it");
  EXPECT_EQ(screen_at(GridPos{10, 8}), '+');
  EXPECT_EQ(door.glyph, '+');
  EXPECT_TRUE(has_flag(door.flags, CELL_REAL));
  EXPECT_EQ(screen_at(GridPos{9, 8}), '#');
  EXPECT_EQ(hidden.glyph, '#');
  EXPECT_TRUE(has_flag(hidden.flags, CELL_REAL | CELL_SEEN));
  EXPECT_EQ(screen_at(GridPos{8, 8}), '#');
  EXPECT_EQ(screen_at(GridPos{15, 7}), '^');
  EXPECT_EQ(trap.glyph, '^');
  EXPECT_TRUE(has_flag(trap.flags, CELL_SEEN));
  EXPECT_EQ(screen_at(GridPos{16, 7}), ' ');   // plain lit floor is not drawn
  EXPECT_EQ(screen_at(GridPos{10, 6}), '|');   // a real wall
  EXPECT_EQ(screen_at(GridPos{50, 20}), ' ');  // solid rock
  EXPECT_EQ(scroll_kinds[1].known, 1);
}

TEST_F(Scrolls, CreateMonsterNeedsAFreeSquare) {
  // Walls on every side of the hero but one, and that one holds a scroll of
  // scare monster.
  for (int y = 9; y <= 11; y++)
    for (int x = 19; x <= 21; x++)
      if (x != 20 || y != 10) level_map[x][y].glyph = '|';
  level_map[21][11].glyph = '?';
  // The square is open, but no monster may be put on a scroll of scare monster, so creation finds
  // no place at all.
  on_floor(item('?', kScrollScareMonster), GridPos{21, 11});
  read_scroll(14);
  EXPECT_EQ(row(0), "You hear a faint cry of anguish in the distance");
  EXPECT_EQ(monster_list, nullptr);

  clear_message();
  // Now exactly one square qualifies, which fixes the monster's position without fixing the seed.
  level_map[19][9].glyph = '.';
  read_scroll(14);
  ASSERT_NE(monster_list, nullptr);
  EXPECT_TRUE(same_pos(monster_list->c.pos, GridPos{19, 9}));
  EXPECT_EQ(row(0), "");
}

TEST_F(Scrolls, FoodDetectionShowsTheFood) {
  on_floor(item(':', 0), GridPos{12, 6});
  // The space answers the "--More--" under the picture of the level.
  read_scroll(11, " ");
  EXPECT_EQ(scroll_kinds[11].known, 1);
  EXPECT_EQ(row(0, help_window), "Your nose tingles and you smell food.--More--");
  // Curses takes the row before the column, so the food at (12, 6) is looked up as 6, 12. The mask
  // strips the attributes and leaves the character.
  EXPECT_EQ(static_cast<int>(mvwinch(help_window, 6, 12) & A_CHARTEXT), ':');
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Scrolls, IdentifyAsksUntilSomethingFits) {
  // Given before the food, so the food's letter is the next one, as the keys below assume. Neither
  // escape nor the food ends the question; if one did, keys would be left over or the potion would
  // stay unknown.
  EntityRec *potion = give('!', 5);
  give(':', 0);
  listed_count = 5;
  // Escape, a food item, then the potion.
  read_scroll(5, std::string(" \x1b ") + static_cast<char>(potion->o.pack_letter + 1) + " " +
                     static_cast<char>(potion->o.pack_letter));
  EXPECT_EQ(potion_kinds[5].known, 1);
  EXPECT_TRUE(has_flag(potion->o.flags, OF_KNOWN));
  EXPECT_EQ(scroll_kinds[5].known, 1);
  EXPECT_EQ(row(0), "A potion of healing(clear)");
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Scrolls, IdentifyGivesUpWhenNothingFits) {
  // Kind 9 accepts only a ring or a stick, and the pack has neither. Reading still teaches the
  // scroll's kind, and the prompt ends without a choice.
  give(':', 0);
  // "*" finds no ring or stick to list.
  read_scroll(9, " *");
  EXPECT_EQ(scroll_kinds[9].known, 1);
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Scrolls, IdentifyingARingShowsItsBonus) {
  EntityRec *ring = give('=', 0);
  // For a ring of protection the armour field holds the bonus, shown as [+2] once the ring is
  // identified.
  ring->o.armour = 2;
  read_scroll(9, std::string(" ") + static_cast<char>(ring->o.pack_letter));
  EXPECT_EQ(ring_kinds[0].called, nullptr);
  EXPECT_EQ(row(0), "A ring of protection [+2](agate)");
}

TEST_F(Scrolls, TeleportationInTheSameRoomStaysUnknown) {
  // Sets up a hero in the grip of a flytrap that has already hit three times. Teleporting must
  // undo both sides of this: the hero's held flag, and the trap's count and damage.
  EntityRec *flytrap = monster('F', GridPos{21, 10});
  snprintf(flytrap->c.stats.damage, sizeof flytrap->c.stats.damage, "3x1");
  set_flag(hero.c.flags, CF_HELD);
  flytrap_hits = 3;
  // These are non-zero so that the sum checked at the end shows that the jump has stopped a run, a
  // repeat count and a forced pause.
  count = no_move = 1;
  running = true;
  read_scroll(12);
  EXPECT_EQ(scroll_kinds[12].known, 0);  // there is only one room
  EXPECT_EQ(cell_at(hero.c.pos).monster, nullptr);
  EXPECT_EQ(screen_at(hero.c.pos), '@');
  EXPECT_FALSE(has_flag(hero.c.flags, CF_HELD));
  EXPECT_EQ(flytrap_hits, 0);
  EXPECT_STREQ(flytrap->c.stats.damage, "0x0");
  EXPECT_EQ(running + count + no_move, 0);
}

TEST_F(Scrolls, TeleportationIsLearntOnlyInAnotherRoom) {
  // A second room of 5 by 5 squares from (40, 5), walls included, which leaves 3 by 3 squares of
  // floor to land on.
  room_table[1] = RoomRec{{40, 5}, {5, 5}, {0, 0}, 0, 0, 0, {}};
  for (int x = 40; x <= 44; x++)
    for (int y = 5; y <= 9; y++)
      level_map[x][y].glyph = x == 40 || x == 44 ? '|' : y == 5 || y == 9 ? '-' : '.';
  bool moved_rooms = false, stayed = false;
  // The landing place is random, so seeds are tried until both outcomes have been seen, 40 at
  // most.
  for (uint32_t s = 1; s <= 40 && !(moved_rooms && stayed); s++) {
    SCOPED_TRACE(s);
    // Each round starts over in the first room with the kind unknown; a kind learned in an earlier
    // round would spoil the comparison below.
    hero.c.pos = old_position = GridPos{20, 10};
    hero.c.room = &room_table[0];
    scroll_kinds[12].known = 0;
    name_all(scroll_kinds, kScrollKinds);  // learning the kind dropped its name: no offer to call it
    clear_message();
    // The product wraps around within 32 bits and spreads small values of s over the whole range.
    seed = s * 2654435761u;
    read_scroll(12);
    bool changed = hero.c.room != &room_table[0];
    EXPECT_EQ(scroll_kinds[12].known != 0, changed);
    EXPECT_EQ(hero.c.room, find_room_at(&hero.c.pos));
    moved_rooms = moved_rooms || changed;
    stayed = stayed || !changed;
  }
  // Without these two checks the loop could pass having seen only one of the outcomes.
  EXPECT_TRUE(moved_rooms);
  EXPECT_TRUE(stayed);
}

}  // namespace
