/*
 * Runs a table of item commands twice, first with terse at 0 and then at 1, and compares the top
 * line of the screen with the text expected for that setting. Most cases put an item in the pack,
 * queue the key that picks it and call the command directly. They share the pack, its slot table
 * and the pointers to worn and wielded items, so the loop resets these after each case. A second
 * test covers the direction prompt.
 */
#include <armour.h>
#include <eating.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <rings.h>
#include <weapons.h>
// The short messages of the item commands when the "terse" option is on,
// beside the long ones.
#include <functional>

#include "magic_fixture.h"

namespace {

using q5test::MagicGame;

class TerseItems : public MagicGame {};

TEST_F(TerseItems, ShortAndLongMessages) {
  struct Case {
    const char *what;
    std::function<void()> act;
    const char *terse_text, *long_text;
  };
  // Makes an action that runs the command on food. The pack is empty by then, so the food answers
  // to "a". The closure keeps its own copy of the command.
  auto with_food = [](std::function<void()> command) {
    return [command] {
      give(':', 0);
      keys("a");
      command();
    };
  };
  const Case cases[] = {
      {"quaffing food", with_food(apply_potion_effect), "That's undrinkable",
       "Yuk! Why would you want to drink that?"},
      {"reading food", with_food(apply_scroll_effect), "Nothing to read",
       "There is nothing on it to read"},
      {"putting food on a finger", with_food(put_on_ring), "Not a ring",
       "It would be difficult to wrap that around a finger"},
      {"eating a potion",
       [] {
         give('!', 0);
         keys("a");
         eat_command();
       },
       "That's Inedible!", "Ugh, you would get ill if you ate that"},
      {"removing no ring", remove_ring, "No rings", "You aren't wearing any rings"},
      {"taking off no armour", remove_worn_command, "Not wearing armor",
       "You aren't wearing any armor"},
      {"a third ring",
       [] {
         // The hands need something to point at, but these rings stay out of the pack, which the
         // loop frees.
         static EntityRec left{}, right{};
         cur_ring[0] = &left;
         cur_ring[1] = &right;
         give('=', 0);
         keys("a");
         put_on_ring();
         cur_ring[0] = cur_ring[1] = nullptr;
       },
       "Wearing two", "You already have a ring on each hand"},
      {"wielding what is worn",
       [] {
         cur_ring[0] = give('=', 0);
         keys("a");
         wield_command();
         cur_ring[0] = nullptr;
       },
       "In use", "That's already in use"},
      {"putting armour on",
       [] {
         give(']', 0)->o.armour = 8;
         keys("a");
         wear_command();
       },
       "Wearing +0 leather armor [2] (being worn)",
       "You are now wearing +0 leather armor [protection 2] (being worn)"},
      {"taking armour off",
       [] {
         cur_armor = give(']', 0);
         cur_armor->o.armour = 8;
         // This case skips wear_command, which would have marked the armour as known.
         set_flag(cur_armor->o.flags, OF_KNOWN);
         remove_worn_command();
       },
       "Was wearing a) +0 leather armor [2]",
       "You used to be wearing a) +0 leather armor [protection 2]"},
      {"a magic missile into a wall",
       [] {
         give('/', 6)->o.armour = 3;
         delta = GridPos{0, -1};
         keys("a");
         zap_command();
       },
       "Missle vanishes", "The missle vanishes with a puff of smoke"},
      {"lighting a passage",
       [] {
         // With this flag the lit place counts as a corridor; it is cleared again for the cases
         // and the pass that follow.
         room_table[0].flags = ROOM_GONE;
         give('/', 0)->o.armour = 3;
         keys("a");
         zap_command();
         room_table[0].flags = 0;
       },
       "The corridor glows and then fades", "The corridor glows and then fades"},
  };
  for (int terse_on = 0; terse_on <= 1; terse_on++) {
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.what) + (terse_on ? " (terse)" : ""));
      terse = terse_on;
      clear_message();
      c.act();
      EXPECT_EQ(row(0), terse_on ? c.terse_text : c.long_text);
      // Drop the pointers into the pack before its items are freed.
      cur_armor = cur_weapon = nullptr;
      q5test::free_item_list(hero.c.pack);
      hero.c.pack = nullptr;
      // With all slots free, the next case's first item is "a" again, as its keys expect.
      for (int &used : pack_used) used = 0;
      pack_count = 0;
      // A key left over would be read by the next case.
      EXPECT_TRUE(keys_used_up());
    }
  }
  terse = 0;
}

TEST_F(TerseItems, ATerseDirectionPromptAsksOnlyAfterAWrongKey) {
  terse = 1;
  // "x" is refused and brings up the prompt; "h" then answers it.
  keys("xh");
  ASSERT_EQ(ask_direction(), 1);
  EXPECT_EQ(delta.x, -1);
  EXPECT_EQ(last_message, std::string("direction: "));
  terse = 0;
}

}  // namespace
