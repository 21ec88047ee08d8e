// A new game of aquarn7 whose hero starts with a scroll of acquirement and a
// scroll of genocide in his pack, for playing both menus in a terminal: the
// game's own start-up, with the two scrolls given before play begins.
#include <chance.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <levels.h>
#include <messages.h>
#include <pack.h>
#include <startup.h>

namespace {

constexpr int32_t kGivenScrolls[] = {15, 13};  // acquirement, genocide

}  // namespace

int main() {
  seed_random(1);
  no_record = true;
  set_up_new_game_screen();
  begin_new_hero();
  build_level(LEVEL_START);
  for (int32_t kind : kGivenScrolls) {
    ListNode *scroll = make_item_of_kind(SCROLL, kind, 0, 0);
    static_cast<ItemRec *>(scroll->data)->weight = item_class_table[kScrollCategory].worth;
    add_item_to_pack(scroll, true, nullptr);
  }
  wrefresh(view_window);
  show_message("You have been quested to retrieve the %s....", relic_kind_name(0));
  msg_col = 0;
  start_play();
}
