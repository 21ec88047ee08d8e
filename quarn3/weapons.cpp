// Weapon stats and names; wielding, dropping and throwing; the flight of
// thrown objects and where they land.
#include <chance.h>
#include <classic/idle_turn.h>
#include <combat.h>
#include <curses.h>
#include <daemons.h>
#include <item_kinds.h>
#include <items.h>
#include <keys.h>
#include <lists.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <squares.h>
#include <surroundings.h>
#include <timers.h>
#include <turn_state.h>
#include <weapon_kinds.h>
#include <weapons.h>
#include <windows.h>

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <initializer_list>

// Gives items their weapon stats and carries them from the pack to the hand, the floor or a
// target. Dropping and throwing first ask release_item_check, which clears the cur_ pointer of an
// item in use, then unlink the node or split one unit off. A thrown item flies until a square
// stops it, and is then freed on a hit or passed to drop_object_near. The node has one owner at a
// time: the pack, level_items or the running command.
int32_t group_counter = 1;
GridPos direction_delta;

namespace {

constexpr int kGroupLeast = 8;
constexpr int kGroupSpread = 8;
constexpr int kConfusedAimChance = 80;  // a draw above this aims at random

ItemRec *item_of(ListNode *node) { return static_cast<ItemRec *>(node->data); }

constexpr size_t kDiceSize = sizeof ItemRec::damage;
static_assert(sizeof ItemRec::thrown == kDiceSize);

constexpr bool table_dice_fit() {
  for (const WeaponKind &row : weapon_kind_table)
    for (const char *text : {row.damage, row.thrown}) {
      size_t length = 0;
      while (text[length] != '\0') length++;
      // Equal length is refused too, because the NUL needs a byte: "1d10" takes five. This
      // compile-time check is what lets copy_table_dice go without a bound.
      if (length >= kDiceSize) return false;
    }
  return true;
}
static_assert(table_dice_fit(), "a weapon's dice text is longer than an item's field");

// Copies a dice text of the weapon table, which fits, with its NUL.
void copy_table_dice(char *field, const char *text) {
  size_t i = 0;
  while ((field[i] = text[i]) != '\0') i++;
}

// Stops when the square holds rock, a secret door, a wall, a monster or a door.
bool stops_flight(int glyph) {
  return glyph == ' ' || glyph == '&' || glyph == '-' || glyph == '|' || glyph == '+' ||
         isupper(glyph);
}

void show_hero() { mvwaddch(hero_view, hero.pos.y, hero.pos.x, '@'); }

// A copy of one unit of the stack `node`, on no list.
ListNode *split_one(ListNode *node) {
  ListNode *copy = new_list_node(sizeof(ItemRec));
  *item_of(copy) = *item_of(node);
  item_of(copy)->count = 1;
  item_of(node)->count--;
  // Units of an ungrouped stack count singly in inpack, while a group counts once however many it
  // holds, so splitting a group leaves inpack alone. Callers split stacks of two or more, so the
  // stack left behind is not empty.
  if (item_of(node)->group == 0) inpack--;
  return copy;
}

// Takes `node` out of the pack; it stays allocated.
void take_from_pack(ListNode *node) {
  unlink_node(&hero.pack, node);
  inpack--;
}

}  // namespace

const char *weapon_kind_name(int kind) {
  return kind >= 0 && kind < kWeaponKinds ? weapon_kind_table[kind].name : "weapon";
}

void set_weapon_stats(ItemRec *item, int kind) {
  if (kind < 0 || kind >= kWeaponKinds) return;
  const WeaponKind &row = weapon_kind_table[kind];
  copy_table_dice(item->damage, row.damage);
  copy_table_dice(item->thrown, row.thrown);
  item->launcher = row.launcher;
  // Replaces the whole flag word, so flags such as IF_CURSED must be added after this call.
  item->flags = row.flags;
  if (row.flags & IF_MANY) {
    // Draws of 0 to 7 give 8 to 15 missiles. The group number is raised before use, so the first
    // is 2, and 0 stays free to mean no group.
    item->count = random_below(kGroupSpread) + kGroupLeast;
    item->group = ++group_counter;
  } else {
    item->count = 1;
  }
}

bool find_free_spot(GridPos pos, GridPos *spot, bool allow_passages) {
  int found = 0;
  for (int y = pos.y - 1; y <= pos.y + 1; y++)
    for (int x = pos.x - 1; x <= pos.x + 1; x++) {
      if (y == hero.pos.y && x == hero.pos.x) continue;
      int glyph = char_at(y, x);
      if (glyph != '.' && !(allow_passages && glyph == '#')) continue;
      // Picks evenly in one pass: the n-th candidate replaces the choice with chance 1/n. With
      // three candidates the first survives with 1/2 * 2/3 = 1/3. With none, `spot` is left
      // untouched.
      if (random_below(++found) == 0) *spot = GridPos{x, y};
    }
  return found > 0;
}

bool ask_direction() {
  if (!terse) show_message("Which direction? ");
  for (;;) {
    int key = read_key_or_quit(hero_view);
    if (key == kEscape) return false;
    if (const MoveKey *move = find_move(tolower(key))) {
      direction_delta = GridPos{move->dx, move->dy};
      break;
    }
    message_column = 0;
    show_message("%s", terse ? "Direction: " : "Which direction? ");
  }
  // Draws of 81 to 99 pass, so a confused hero's aim goes astray 19 times in 100.
  if ((hero.flags & CF_CONFUSED) && random_below(100) > kConfusedAimChance) {
    // Drawn again on (0, 0), since a thrown item would not leave the hero's square with that
    // delta.
    do {
      direction_delta.y = random_below(3) - 1;
      direction_delta.x = random_below(3) - 1;
    } while (direction_delta.y == 0 && direction_delta.x == 0);
  }
  message_column = 0;
  return true;
}

bool is_item_in_use(const ItemRec *item) {
  // Needed because empty slots are null too, and a null item would match one.
  if (item == nullptr) return false;
  if (item != cur_armour && item != cur_weapon && item != cur_ring[0] && item != cur_ring[1])
    return false;
  show_message("%s", terse ? "In use." : "That's already in use.");
  return true;
}

bool release_item_check(ItemRec *item) {
  if (item == nullptr) return true;
  if (item != cur_armour && item != cur_weapon && item != cur_ring[0] && item != cur_ring[1])
    return true;
  if (item->flags & IF_CURSED) {
    show_message("You can't.  It appears to be cursed.");
    return false;
  }
  if (item == cur_weapon) {
    cur_weapon = nullptr;
  } else if (item == cur_armour) {
    // The turn passes while the armour is still worn.
    pass_idle_turn();
    cur_armour = nullptr;
  } else {
    int hand = item == cur_ring[0] ? 0 : 1;
    if (item->kind == kRingAddStrength) {
      // Saved around the call, so taking off the ring leaves the recorded best stats as they were,
      // whichever way the strength moves.
      StatBlock best = max_stats;
      change_strength(-item->value);
      max_stats = best;
    } else if (item->kind == kRingSeeInvisible) {
      // Cleared before the redraw, which reads it to decide whether invisible monsters show. The
      // redraw writes map characters over the hero's square too, so the hero is drawn again
      // afterwards.
      hero.flags &= ~CF_SEES_INVISIBLE;
      cancel_fuse(end_see_invisible);
      reveal_room_at(hero.pos);
      show_hero();
    }
    cur_ring[hand] = nullptr;
  }
  return true;
}

void wield_command() {
  if (!release_item_check(cur_weapon)) return;
  ListNode *node = choose_pack_item("wield", kWeapon);
  ItemRec *item = node != nullptr ? item_of(node) : nullptr;
  if (item != nullptr && item->cls == kArmour) {
    show_message("You can't wield armor");
    item = nullptr;
  } else if (is_item_in_use(item)) {
    item = nullptr;
  }
  if (item == nullptr) {
    after = false;
    return;
  }
  // The two calls build one line: "W" or "You are now w" is completed by "ielding".
  append_message("%s", terse ? "W" : "You are now w");
  show_message("ielding %s", describe_item(item, true));
  cur_weapon = item;
}

void drop_command() {
  int here = level_char_at(hero.pos.y, hero.pos.x);
  if (here != '.' && here != '#') {
    show_message("There is something there already");
    return;
  }
  ListNode *node = choose_pack_item("drop", 0);
  if (node == nullptr || !release_item_check(item_of(node))) return;
  // Weapons leave as a whole stack; from other stacks one unit is split off.
  if (item_of(node)->count < 2 || item_of(node)->cls == kWeapon)
    take_from_pack(node);
  else
    node = split_one(node);
  ItemRec *item = item_of(node);
  item->pos = hero.pos;
  link_at_head(&level_items, node);
  mvaddch(hero.pos.y, hero.pos.x, static_cast<chtype>(item->cls));
  show_message("Dropped %s", describe_item(item, true));
}

void throw_command(int dy, int dx) {
  ListNode *node = choose_pack_item("throw", kWeapon);
  if (node == nullptr || !release_item_check(item_of(node))) return;
  if (item_of(node)->count > 1)
    node = split_one(node);
  else
    take_from_pack(node);
  ItemRec *item = item_of(node);
  fly_thrown_object(item, dy, dx);
  // The item's position is now the square that stopped it, perhaps a wall; a miss lands beside it.
  int glyph = mvwinch(monster_window, item->pos.y, item->pos.x) & A_CHARTEXT;
  if (isupper(glyph) && strike_with_missile(item->pos.y, item->pos.x, item))
    free_item_node(node);
  else
    drop_object_near(node, true);
  show_hero();
}

void fly_thrown_object(ItemRec *item, int dy, int dx) {
  item->pos = hero.pos;
  for (;;) {
    GridPos &at = item->pos;
    // Restores the square the item is leaving before it moves on. With the hero at column 10 and a
    // wall at 13, flying right, the item shows at 11 and 12, and 12 is restored before the step to
    // 13 returns. Squares blank in the view stay blank, so a throw reveals nothing new.
    if (!same_square(at, hero.pos) && is_spot_visible(at.y, at.x) &&
        view_char_at(at.y, at.x) != ' ')
      mvwaddch(hero_view, at.y, at.x, static_cast<chtype>(show(at.y, at.x)));
    at.y += dy;
    at.x += dx;
    if (stops_flight(char_at(at.y, at.x))) return;
    if (is_spot_visible(at.y, at.x) && view_char_at(at.y, at.x) != ' ') {
      mvwaddch(hero_view, at.y, at.x, static_cast<chtype>(item->cls));
      wrefresh(hero_view);
    }
  }
}

bool strike_with_missile(int y, int x, ItemRec *item) {
  int letter = mvwinch(monster_window, y, x) & A_CHARTEXT;
  if (letter == ' ') letter = level_char_at(y, x);
  return attack_monster_at(GridPos{x, y}, letter, item, true);
}

void drop_object_near(ListNode *node, bool report) {
  ItemRec *item = item_of(node);
  GridPos spot{};
  if (find_free_spot(item->pos, &spot, true)) {
    mvaddch(spot.y, spot.x, static_cast<chtype>(item->cls));
    item->pos = spot;
    // The redraw reads the level map, so the item's character must already be there. It is done
    // just for a lit room shared with the hero.
    RoomRec *room = find_room_at(hero.pos);
    if (room != nullptr && room == find_room_at(spot) && !(room->flags & RF_DARK)) {
      reveal_room_at(hero.pos);
      show_hero();
    }
    link_at_head(&level_items, node);
    return;
  }
  if (report) {
    if (item->cls == kWeapon)
      show_message("Your %s vanishes as it hits the ground.", weapon_kind_name(item->kind));
    else
      show_message("%s vanishes as it hits the ground.", describe_item(item, true));
  }
  // Freed after the message, which still reads the item; callers must not use the node after this
  // call.
  free_item_node(node);
}
