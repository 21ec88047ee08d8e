// Throwing, flight, strikes and landing of objects, and the weapon fields.
#include <chance.h>
#include <combat.h>
#include <curses.h>
#include <dropping.h>
#include <game_state.h>
#include <hero_condition.h>
#include <hero_stats.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <item_names.h>
#include <lists.h>
#include <mazes.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <rooms.h>
#include <signals.h>
#include <squares.h>
#include <surroundings.h>
#include <throwing.h>
#include <windows.h>
#include <world_state.h>

#include <cstring>

namespace {

// Nine steps, because the zero step, the square itself, counts as a direction.
constexpr int kLandingDirections = 9;
constexpr GridPos kLandingSteps[kLandingDirections] = {{0, 0},  {0, -1}, {0, 1},  {-1, 0}, {1, 0},
                                                       {-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
constexpr int32_t kMaxLandingReach = 3;
// A bunch holds 8 plus a remainder of 0 to 7, so 8 to 15 pieces.
constexpr int32_t kBunchBase = 8;
constexpr int32_t kBunchSpread = 8;
// The relics counted as in use while their mark is set.
constexpr int32_t kUsedRelics[] = {0, 1, 2, 6, 9, 10};

// What stands at a square for a flight; squares off the map read as rock.
int flight_char(int32_t y, int32_t x) { return is_on_map_in_cols(y, x) ? char_at(y, x) : ' '; }

// Tests what the player's window shows, not the map, so a flight leaves squares that are blank on
// screen untouched.
bool view_blank(int32_t y, int32_t x) { return view_char(y, x) == ' '; }

// Both dice fields are copied with the size of hit_dice. strncpy adds no terminator when the text
// fills the space, so the last byte is set by hand.
void copy_dice(char *to, const char *from) {
  strncpy(to, from, sizeof(ItemRec::hit_dice) - 1);
  to[sizeof(ItemRec::hit_dice) - 1] = '\0';
}

// Whether the hero sees the light of his room (on a maze level only along
// its open corridors), so that a landing there shows.
bool hero_room_shows(GridPos square) {
  const RoomRec *room = find_room_at(&hero.pos);
  if (room == nullptr) return false;
  // A dark room still counts as lit while a monster carries a light in it.
  const bool lit = (room->flags & ROOM_DARK) == 0 || (room->flags & ROOM_LIT_BY_MONSTER) != 0;
  if (!lit) return false;
  return level_type != kLevelMaze || can_see_in_maze(square.y, square.x);
}

// Whether the player agrees to throw something that is not a missile.
bool confirm_throw(const ItemRec *item) {
  // Any key other than y, n or escape asks the question again.
  for (;;) {
    if (opt_terse)
      show_message("Really throw? (y or n): ");
    else
      show_message("Do you really want to throw %s? (y or n): ", describe_item(item, true));
    msg_col = 0;
    const int key = read_key_or_quit();
    if (key == 'y') return true;
    if (key == 'n' || key == kEscape) return false;
  }
}

}  // namespace

// Picks a random direction and walks outward along it, so the nearest usable square of that
// direction wins. An unusable square does not end the walk. The result lives in one static that
// even a failing call overwrites, so callers copy it before searching again.
const GridPos *find_free_spot(const GridPos *position, int32_t reach) {
  static GridPos spot;
  bool tried[kLandingDirections] = {};
  for (int n = 0; n < kLandingDirections; ++n) {
    // A direction already tried moves on to the next untried one, wrapping at the end: with 7 and
    // 8 used, a draw of 7 gives 0. Nine rounds therefore cover every direction once.
    int k = next_random() % kLandingDirections;
    while (tried[k]) k = (k + 1) % kLandingDirections;
    tried[k] = true;
    for (int32_t i = 1; i <= reach; ++i) {
      spot = GridPos{position->x + i * kLandingSteps[k].x, position->y + i * kLandingSteps[k].y};
      if (spot == hero.pos || !is_on_map_in_cols(spot.y, spot.x)) continue;
      const int ch = char_at(spot.y, spot.x);
      // strchr also matches the terminating zero, so a zero character has to be ruled out first.
      const bool item_there = ch != 0 && strchr("!)*/:;=?]", ch) != nullptr;
      if (ch == '.' || ch == '#' || (item_there && level_type != kLevelTradingPost)) return &spot;
    }
  }
  return nullptr;
}

// Each round redraws the square being left, advances one step, then either stops or draws the item
// there. The position is stored before the stop test, so it may end on a wall, a creature or a
// square off the map.
void fly_thrown_object(ItemRec *item, int32_t dy, int32_t dx, CreatureRec *thrower) {
  item->pos = thrower->pos;
  for (;;) {
    const GridPos at = item->pos;
    if (!(at == thrower->pos) && is_on_map_in_cols(at.y, at.x) && is_spot_visible(at.y, at.x) &&
        !view_blank(at.y, at.x))
      mvwaddch(view_window, at.y, at.x, static_cast<chtype>(char_at(at.y, at.x)));
    item->pos = GridPos{at.x + dx, at.y + dy};
    const int ch = flight_char(item->pos.y, item->pos.x);
    // Stopping on the hero's square lets strike_with_missile test a monster's throw against him.
    if (!lets_missile_pass(ch) || ch == '+' || item->pos == hero.pos) return;
    if (is_spot_visible(item->pos.y, item->pos.x) && !view_blank(item->pos.y, item->pos.x)) {
      mvwaddch(view_window, item->pos.y, item->pos.x, static_cast<chtype>(item->class_char));
      wrefresh(view_window);
    }
  }
}

// The hero's missile can only hit a monster, and a monster's only the hero; one that stops at
// another monster counts as a miss and lands.
bool strike_with_missile(int32_t y, int32_t x, ItemRec *item, CreatureRec *thrower) {
  if (thrower == &hero) {
    const int ch = is_on_map_in_cols(y, x) ? monster_char(y, x) : ' ';
    if (is_monster_letter(ch)) return attack_monster_at(GridPos{x, y}, item, true);
    return false;
  }
  if (hero.pos == GridPos{x, y}) return attack_hero(thrower, item, true);
  return false;
}

// Takes over the node, which must already be out of any other list: it ends up in level_items or
// is freed. The item's position changes only once a spot is found, so each wider search keeps the
// same centre.
ListNode *drop_object_near(ListNode *node, bool report) {
  ItemRec *item = static_cast<ItemRec *>(node->data);
  for (int32_t reach = 1; reach <= kMaxLandingReach; ++reach) {
    const GridPos *spot = find_free_spot(&item->pos, reach);
    if (spot == nullptr) continue;
    mvaddch(spot->y, spot->x, static_cast<chtype>(item->class_char));
    item->pos = *spot;
    if (hero_room_shows(*spot)) {
      reveal_room_at(hero.pos);
      mvwaddch(view_window, hero.pos.y, hero.pos.x, static_cast<chtype>(hero_glyph));
    }
    link_node_front(level_items, node);
    return node;
  }
  if (report) {
    if (item->class_char == kWeaponClass && item->kind_index >= 0 && item->kind_index < kWeaponKinds)
      show_message("The %s vanishes as it hits the ground.",
                   weapon_kind_table[item->kind_index].name);
    else
      show_message("%s vanishes as it hits the ground.", describe_item(item, true));
  }
  // Freed only after the message, which still reads the item.
  free_item_node(node);
  return nullptr;
}

void throw_command(int32_t dy, int32_t dx, ListNode *node, CreatureRec *thrower) {
  if (node == nullptr) return;
  ItemRec *item = static_cast<ItemRec *>(node->data);
  if (!release_item_check(item)) return;
  // Both checks come before the stack is touched, so a refusal here leaves the count and the pack
  // as they were.
  if ((item->item_flags & IF_MISSILE) == 0 && !confirm_throw(item)) return;
  ListNode *flying = node;
  if (item->count > 1) {
    // Throwing one of 5 leaves 4 in the pack and flies a separate copy with count 1.
    --item->count;
    flying = new_list_node(sizeof(ItemRec));
    ItemRec *copy = static_cast<ItemRec *>(flying->data);
    *copy = *item;
    copy->count = 1;
    // The copied pointer is cleared so that the two records do not share one contents list.
    copy->contents = nullptr;
  } else {
    // The last piece flies as its own node, so it must leave the pack before landing links it into
    // another list. Only here does the pack lose an entry; a split stack keeps its own.
    unlink_node(thrower->pack, node);
    if (thrower == &hero) --pack_count;
  }
  update_encumbrance(false);
  ItemRec *missile = static_cast<ItemRec *>(flying->data);
  fly_thrown_object(missile, dy, dx, thrower);
  // A missile that strikes is spent; one that misses lands near its square.
  if (strike_with_missile(missile->pos.y, missile->pos.x, missile, thrower))
    free_item_node(flying);
  else
    drop_object_near(flying, true);
  mvwaddch(view_window, hero.pos.y, hero.pos.x, static_cast<chtype>(hero_glyph));
}

// A kind outside the table leaves the item untouched.
void set_weapon_stats(ItemRec *item, int32_t kind) {
  if (kind < 0 || kind >= kWeaponKinds) return;
  const WeaponKind &row = weapon_kind_table[kind];
  item->kind_index = kind;
  copy_dice(item->hit_dice, row.hit_dice);
  copy_dice(item->thrown_dice, row.thrown_dice);
  item->launcher = static_cast<char>(row.launcher);
  // Replaces the whole flag word, so marks set on the item earlier are lost.
  item->item_flags = row.flags;
  item->weight = row.weight;
  if ((row.flags & IF_BUNCHES) != 0) {
    item->count = kBunchBase + next_random() % kBunchSpread;
    // Raising the counter first gives each bunch a new number; a single weapon keeps whatever
    // group it had.
    item->group = ++next_group;
  } else {
    item->count = 1;
  }
}

// Worn and wielded things are matched by address, so an identical item elsewhere in the pack does
// not count. Relics are matched by kind: kind 2 follows its mark, while kind 3, absent from
// kUsedRelics, gives false.
bool is_item_in_use(const ItemRec *item) {
  if (item == worn_armour || item == wielded_weapon) return true;
  for (const ItemRec *ring : worn_rings)
    if (ring == item) return true;
  for (const ItemRec *worn : worn_misc)
    if (worn == item) return true;
  if (item->class_char != kRelicClass) return false;
  for (int32_t relic : kUsedRelics)
    if (item->kind_index == relic) return relic_in_use[relic] != 0;
  return false;
}
