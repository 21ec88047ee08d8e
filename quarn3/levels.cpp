// Levels: the rooms and passages, the items and the amulet, the stairs, the
// traps and the hero.
#include <chance.h>
#include <curses.h>
#include <items.h>
#include <levels.h>
#include <lists.h>
#include <pack.h>
#include <passages.h>
#include <rooms.h>
#include <status.h>
#include <surroundings.h>
#include <windows.h>

#include <cstring>
#include <initializer_list>

int32_t no_food;

namespace {

constexpr int kItemTries = 9;
constexpr int kItemChance = 35;
constexpr int kAmuletDepth = 25;  // the amulet lies below this depth
constexpr int kAmuletValue = 11;
constexpr int kTrapKindCount = 6;

// draw, trap character
constexpr int kTrapKinds[kTrapKindCount] = {'>', '}', '$', '{', '~', '`'};

// Puts an item on a random floor square of the level; false when none is free.
bool lay_item_on_floor(ListNode *node) {
  auto *item = static_cast<ItemRec *>(node->data);
  GridPos pos{};
  if (!find_floor_square(&pos)) return false;
  mvaddch(pos.y, pos.x, static_cast<chtype>(item->cls));
  item->pos = pos;
  return true;
}

void place_item(ListNode *node) {
  link_at_head(&level_items, node);
  if (!lay_item_on_floor(node)) {
    unlink_node(&level_items, node);
    free_item_node(node);
  }
}

ListNode *make_amulet() {
  ListNode *node = new_list_node(sizeof(ItemRec));
  auto *amulet = static_cast<ItemRec *>(node->data);
  amulet->cls = kAmulet;
  memcpy(amulet->damage, "0d0", sizeof "0d0");
  memcpy(amulet->thrown, "0d0", sizeof "0d0");
  amulet->value = kAmuletValue;
  return node;
}

void place_traps() {
  // A level without traps holds none of the last level's either.
  trap_count = 0;
  if (random_below(10) >= depth) return;
  int n = random_below(depth / 4) + 1;
  if (n > kTrapSlots) n = kTrapSlots;
  trap_count = n;
  for (int i = n - 1; i >= 0; i--) {
    GridPos pos{};
    if (!find_floor_square(&pos)) {
      // No floor left: keep the traps already placed, in slots from 0.
      int placed = n - 1 - i;
      memmove(&traps[0], &traps[i + 1], sizeof(TrapRec) * static_cast<size_t>(placed));
      trap_count = placed;
      return;
    }
    mvaddch(pos.y, pos.x, '^');
    traps[i] = TrapRec{pos, kTrapKinds[random_below(kTrapKindCount)], 0};
  }
}

}  // namespace

void place_level_items() {
  free_item_list(&level_items);
  if (has_amulet() && depth < max_depth) return;
  for (int i = 0; i < kItemTries; i++) {
    if (random_below(100) >= kItemChance) continue;
    if (ListNode *node = make_random_item()) place_item(node);
  }
  if (depth > kAmuletDepth && !has_amulet()) place_item(make_amulet());
}

namespace {

// build_level after the windows are cleared.
void lay_out_level() {
  if (depth > max_depth) max_depth = depth;
  free_monster_list(&level_monsters);
  build_level_rooms();
  connect_rooms();
  no_food++;
  place_level_items();
  GridPos stairs{};
  if (find_floor_square(&stairs)) mvaddch(stairs.y, stairs.x, '%');
  place_traps();
  GridPos start{};
  if (find_floor_square(&start)) hero.pos = start;
  reveal_room_at(hero.pos);
  mvwaddch(hero_view, hero.pos.y, hero.pos.x, '@');
}

}  // namespace

void build_level() {
  wclear(hero_view);
  wclear(monster_window);
  clear();
  // The cleared view no longer shows the status line.
  reset_status_line();
  draw_status_line();
  lay_out_level();
}

void build_first_level() {
  // The windows are blank already: each is only marked, as wclear marks it,
  // to clear the screen at its refresh. The screen curses keeps is blank as
  // well, so the view's first refresh need copy only the lines drawn on it.
  for (WINDOW *win : {hero_view, monster_window, stdscr}) clearok(win, TRUE);
  untouchwin(hero_view);
  // The status line is first drawn before the first key is read, once the
  // starting kit is packed: no message can show the screen before that.
  lay_out_level();
}
