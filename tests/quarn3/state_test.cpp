// The saved state: the scrambler's pieces, a whole game written and read
// back, and damaged states refused without changing the game.
#include <files.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "save_fixture.h"

namespace {

using q3test::file_with;
using q3test::item_of;
using q3test::load_state;
using q3test::monster_of;
using q3test::saved_state;
using q3test::scrambled_int;
using q3test::written;

// The scrambling key restarts with each piece, so a piece's bytes do not depend on its place in
// the file. The patching of saved states further down relies on this.
TEST(Scrambler, EveryPieceStartsAtTheKeysFirstCharacter) {
  // Two writes of the same bytes give the same bytes, whatever came before.
  std::string one = written([](FILE *f) { store_char_block(f, "abc", 3); });
  std::string two = written([](FILE *f) {
    store_int_field(f, 7);
    store_char_block(f, "abc", 3);
  });
  // The first four bytes are the int written ahead of the block; the rest must equal the block
  // written alone.
  EXPECT_EQ(two.substr(4), one);
  // An int is four bytes, least significant first, under the key.
  std::string zero = scrambled_int(0);
  std::string value = scrambled_int(0x01020304);
  ASSERT_EQ(value.size(), 4u);
  // Zero under the key shows the key's own bytes, so XOR with them uncovers the plain value:
  // 0x01020304 gives 4, 3, 2, 1.
  for (int b = 0; b < 4; b++) EXPECT_EQ(value[b] ^ zero[b], 4 - b);
}

TEST(Scrambler, TextsAndNone) {
  std::string bytes = written([](FILE *f) {
    store_string_field(f, "fire");
    store_string_field(f, nullptr);
  });
  // "fire" takes two four-byte lengths and five bytes with its terminator; a null text takes a
  // single int.
  EXPECT_EQ(bytes.size(), 4u + 4u + 5u + 4u);
  FILE *file = file_with(bytes);
  char *text = nullptr;
  char stale = 'x';
  // Starts as a non-null pointer, so the null found later must have been stored by the load. It
  // points at a local and must not be freed.
  char *none = &stale;
  load_string_field(file, &text, 80);
  load_string_field(file, &none, 80);
  EXPECT_EQ(restore_error, 0);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "fire");
  EXPECT_EQ(none, nullptr);
  // A loaded text is allocated for the caller, who has to free it.
  free(text);
  fclose(file);
}

// Each case breaks a text in one way, with 80 as the longest length allowed. Nothing may be handed
// back, and reads after the error must do nothing.
TEST(Scrambler, BadPiecesSetTheErrorAndStopReading) {
  struct Case {
    const char *what;
    std::string bytes;
  } cases[] = {
      {"short int", scrambled_int(5).substr(0, 3)},
      {"length twice differs", scrambled_int(5) + scrambled_int(4) + "abcd"},
      {"too long", scrambled_int(81) + scrambled_int(81) + std::string(81, 'a')},
      {"unterminated", written([](FILE *f) {
         store_int_field(f, 3);
         store_char_block(f, "abc", 3);
       })},
      {"short text", scrambled_int(5) + scrambled_int(5) + "ab"},
  };
  for (const Case &c : cases) {
    FILE *file = file_with(c.bytes);
    char *text = nullptr;
    load_string_field(file, &text, 80);
    EXPECT_NE(restore_error, 0) << c.what;
    EXPECT_EQ(text, nullptr) << c.what;
    // The value 77 has to survive, because a load after an error leaves its target untouched.
    int32_t after = 77;
    load_int_field(file, &after);
    EXPECT_EQ(after, 77) << c.what;
    // The error is a global that stays set, so it must be cleared or the next case would fail
    // before reading its bytes.
    restore_error = 0;
    fclose(file);
  }
}

class SavedGameTest : public q3test::MidGame {};

// Gives an item's index in the pack, or -1 if it is not there. Indexes can be compared across a
// load, while the addresses of the records cannot.
int pack_place(const ItemRec *item) {
  int i = 0;
  for (ListNode *n = hero.pack; n != nullptr; n = n->next, i++)
    if (n->data == item) return i;
  return -1;
}

// Finds the first item of a class in the pack, or null if there is none.
ItemRec *in_pack(int cls) {
  for (ListNode *n = hero.pack; n != nullptr; n = n->next)
    if (item_of(n)->cls == cls) return item_of(n);
  return nullptr;
}

// Compares addresses, not coordinates, so it tells which monster a goal belongs to even if two
// positions hold equal values. A goal that is no monster's position gives -1.
int monster_place(const GridPos *goal) {
  int i = 0;
  for (ListNode *n = level_monsters; n != nullptr; n = n->next, i++)
    if (goal == &monster_of(n)->pos) return i;
  return -1;
}

TEST_F(SavedGameTest, ReadBackItSavesTheSameFile) {
  std::string before = saved_state();
  ASSERT_EQ(load_state(before), 0);
  // Comparing inside EXPECT_TRUE keeps the binary states out of the failure message.
  EXPECT_TRUE(saved_state() == before);
}

TEST_F(SavedGameTest, PointersComeBackToTheNewRecords) {
  // Places and the room index are taken before the load, as the old pointers cannot be compared
  // with the new records.
  int weapon = pack_place(cur_weapon), armour = pack_place(cur_armour);
  int left = pack_place(cur_ring[0]), right = pack_place(cur_ring[1]);
  int32_t seed_before = seed;
  int gold_room = static_cast<int>(gold_room_ - rooms);
  ASSERT_EQ(load_state(saved_state()), 0);
  EXPECT_EQ(pack_place(cur_weapon), weapon);
  EXPECT_EQ(pack_place(cur_armour), armour);
  EXPECT_EQ(pack_place(cur_ring[0]), left);
  EXPECT_EQ(pack_place(cur_ring[1]), right);
  EXPECT_EQ(cur_weapon->cls, kWeapon);
  EXPECT_EQ(seed, seed_before);
  // The list is d, c, b, a: d chases a, c a floor item, b a room's gold, a the hero.
  ListNode *d = level_monsters, *c = d->next, *b = c->next, *a = b->next;
  // Counting from the head, d is 0, c is 1, b is 2 and a is 3, so d's goal must be the position
  // inside a's new record.
  EXPECT_EQ(monster_place(monster_of(d)->goal), 3);
  if (level_items != nullptr) {
    EXPECT_EQ(monster_of(c)->goal, &item_of(level_items)->pos);
  }
  EXPECT_EQ(monster_of(b)->goal, &rooms[gold_room].gold_spot);
  EXPECT_EQ(monster_of(a)->goal, &hero.pos);
  // The fungi's grip, the genocided kind and the guesses survive.
  EXPECT_EQ(fungus_grip, 3);
  EXPECT_STREQ(monster_of(c)->stats.damage, "3d1");
  // A blank in slot 4 stands for the genocided kind, and both orders must keep it.
  EXPECT_EQ(level_monster_order[4], ' ');
  EXPECT_EQ(wandering_monster_order[4], ' ');
  ASSERT_NE(potion_guess[2], nullptr);
  EXPECT_STREQ(potion_guess[2], "maybe poison");
  EXPECT_TRUE(scroll_known[6]);
  // The monster window holds each monster's letter where it stands.
  for (ListNode *n = level_monsters; n != nullptr; n = n->next) {
    GridPos at = monster_of(n)->pos;
    // mvwinch returns the attributes along with the character, so they are masked off before the
    // letters are compared.
    EXPECT_EQ(static_cast<int>(mvwinch(monster_window, at.y, at.x) & A_CHARTEXT), monster_of(n)->letter);
  }
  // The running sums of the chances are made again.
  EXPECT_EQ(potion_odds[kPotionKinds - 1], 100);
  // Each table of odds is cumulative, so its last slot has to reach 100.
  EXPECT_EQ(stick_odds[kStickKinds - 1], 100);
}

// A long message and a fruit named in another script are part of a game
// the player can save.
TEST_F(SavedGameTest, AWholeMessageLineAndLettersOfOtherScriptsSave) {
  // The literal is split after \xaa because the c of "che" is a hex digit and would otherwise be
  // taken into the escape.
  mvwaddstr(hero_view, 0, 0, "My, that was a yummy p\xc3\xaa" "che");
  // The highest column that still lies inside the message buffer.
  message_column = kMessageBufferSize - 1;
  ASSERT_EQ(load_state(saved_state()), 0);
  EXPECT_EQ(message_column, kMessageBufferSize - 1);
}

TEST_F(SavedGameTest, TimersKeepTheirRoutines) {
  ASSERT_EQ(load_state(saved_state()), 0);
  // Slots are looked up by routine, so finding one after the load shows that the saved timer was
  // tied to the right function again.
  ASSERT_NE(find_fuse_slot(end_haste), nullptr);
  EXPECT_EQ(find_fuse_slot(end_haste)->turns, 12);
  EXPECT_NE(find_fuse_slot(run_monster_turns), nullptr);
}

// Where each piece of the state begins, worked out by writing what comes before it.
struct Offsets {
  size_t hero_pack_count, level_items_count, rooms, potions, view;
};

// Measures offsets by calling the store functions in the order of a save and counting bytes. The
// sizes depend on the lists and texts of the current game, so this must run on the same game as
// the state to be patched. A change in the saved layout has to be followed here.
Offsets state_offsets() {
  Offsets o{};
  auto upto = [](const std::function<void(FILE *)> &write) { return written(write).size(); };
  // Creature: tag, present, position, turn, letter, disguise, under, goal, flags, stats.
  o.hero_pack_count = upto([](FILE *f) {
    // Ten ints, as position and goal take two each. The values do not matter, only the 40 bytes
    // they fill; the goal is the last pair, at offsets 32 and 36.
    for (int i = 0; i < 10; i++) store_int_field(f, 0);
    store_stats_block(f, hero.stats);
    store_int_field(f, 0);  // the pack's tag
  });
  size_t hero_size = upto([](FILE *f) { store_creature_record(f, &hero); });
  // The extra 4 steps over the list's tag to its count.
  o.level_items_count = hero_size + 4;
  o.rooms = upto([](FILE *f) {
    store_creature_record(f, &hero);
    store_item_list(f, level_items);
    store_monster_list(f);
    store_trap_table(f);
  });
  o.potions = o.rooms + upto([](FILE *f) {
    store_room_array(f);
    store_room_index(f, old_room);
    store_stats_block(f, max_stats);
    for (int i = 0; i < 4 + 22; i++) store_int_field(f, 0);
    store_scroll_titles(f);
  });
  o.view = o.potions + upto([](FILE *f) {
    store_potion_colours(f);
    store_ring_stones(f);
    store_stick_materials(f);
    store_char_block(f, player_name, kNameSize);
    store_char_block(f, fruit_name, kNameSize);
  });
  return o;
}

// Swaps one stored int for another without touching the rest. It works at any offset where an int
// begins, since each piece is scrambled from the key's start. The bytes are taken by value, so the
// caller's good state stays whole.
std::string patched(std::string bytes, size_t offset, int32_t value) {
  bytes.replace(offset, 4, scrambled_int(value));
  return bytes;
}

// A state the game could not have saved: each is refused and the game it
// was read into stays as it was.
TEST_F(SavedGameTest, DamagedStatesAreRefusedAndChangeNothing) {
  const std::string good = saved_state();
  const Offsets at = state_offsets();
  struct Case {
    const char *what;
    std::function<std::string()> make;
  };
  // Builds a maker that changes the live game, saves it and runs the undo before returning the
  // bytes. Both functions are captured by copy because the maker is called later, from the loop,
  // when these parameters are gone.
  auto changed = [](const std::function<void()> &change, const std::function<void()> &undo) {
    return [change, undo] {
      change();
      std::string bytes = saved_state();
      undo();
      return bytes;
    };
  };
  // The makers run one at a time in the loop below. Cuts and patches work on the good bytes:
  // offset 0 is the hero's tag, 4 tells whether he is present, 32 is the kind of his goal and 36
  // its index. The others go through a save of a changed game, so they also need the save itself
  // to accept such values.
  const Case cases[] = {
      {"empty", [&] { return std::string(); }},
      {"cut in an int", [&] { return good.substr(0, 3); }},
      {"cut after the hero", [&] { return good.substr(0, at.level_items_count); }},
      {"cut in the kinds", [&] { return good.substr(0, at.potions + 2); }},
      {"cut at the end", [&] { return good.substr(0, good.size() - 1); }},
      {"wrong tag", [&] { return patched(good, 0, static_cast<int32_t>(kBlockItem)); }},
      {"absent hero", [&] { return patched(good, 4, 0); }},
      {"goal of no kind", [&] { return patched(good, 32, 5); }},
      {"goal beyond the monsters", [&] { return patched(patched(good, 32, 1), 36, 999); }},
      {"pack count too large", [&] { return patched(good, at.hero_pack_count, kPackLimit + 1); }},
      {"item count negative", [&] { return patched(good, at.level_items_count, -1); }},
      {"nine rooms said ten", [&] { return patched(good, at.rooms, 10); }},
      {"exit count 5", [&] { return patched(good, at.rooms + 4 + 32, 5); }},
      {"colour index 24", [&] { return patched(good, at.potions, 24); }},
      {"colour of none", [&] { return patched(good, at.potions, -1); }},
      {"window of no lines", [&] { return patched(good, at.view + 4, 0); }},
      {"window too wide", [&] { return patched(good, at.view + 8, 100000); }},
      {"a potion as the worn armour",
       changed([] { cur_armour = in_pack(kPotion); }, [] { cur_armour = in_pack(kArmour); })},
      {"one ring on both hands", changed([] { cur_ring[1] = cur_ring[0]; }, [] {})},
      {"monster letter", changed([] { monster_of(level_monsters)->letter = '!'; },
                                 [] { monster_of(level_monsters)->letter = 'L'; })},
      {"monster off the screen", changed([] { monster_of(level_monsters)->pos.x += 1000; },
                                         [] { monster_of(level_monsters)->pos.x -= 1000; })},
      {"item kind", changed([] { item_of(hero.pack)->kind += 50; },
                            [] { item_of(hero.pack)->kind -= 50; })},
      {"damage text", changed([] { strcpy(monster_of(level_monsters)->stats.damage, "99999d9"); },
                              [] { strcpy(monster_of(level_monsters)->stats.damage, "1d1"); })},
      {"hero level 21", changed([] { hero.stats.level = 21; }, [] { hero.stats.level = 1; })},
      {"strength 19", changed([] { hero.stats.strength = 19; }, [] { hero.stats.strength = 16; })},
      {"hunger state 4", changed([] { hunger_state = 4; }, [] { hunger_state = 0; })},
      {"eleven traps said", changed([] { trap_count = 11; }, [] { trap_count = 0; })},
      {"timer phase 3", changed([] { timer_slots[0].phase = 3; }, [] { timer_slots[0].phase = PHASE_AFTER; })},
      {"run key", changed([] { run_char = 'x'; }, [] { run_char = 0; })},
      {"depth 0", changed([] { depth = 0; }, [] { depth = 3; })},
      {"letter order", changed([] { level_monster_order[0] = 'a'; }, [] { level_monster_order[0] = 'K'; })},
      {"cell in another character set",
       changed([] { mvwaddch(stdscr, 0, 0, 'q' | A_ALTCHARSET); }, [] { mvwaddch(stdscr, 0, 0, ' '); })},
  };
  // The addresses are kept because a refused load must leave the very same lists in place, not
  // equal copies of them.
  ListNode *pack = hero.pack, *monsters = level_monsters;
  for (const Case &c : cases) {
    // The bytes are complete, and any undo has run, before the load starts, so the depth of 3
    // checked below also holds for the case that saves depth 0.
    std::string bytes = c.make();
    EXPECT_NE(load_state(bytes), 0) << c.what;
    EXPECT_EQ(hero.pack, pack) << c.what;
    EXPECT_EQ(level_monsters, monsters) << c.what;
    EXPECT_EQ(depth, 3) << c.what;
  }
}

}  // namespace
