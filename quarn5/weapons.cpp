// Weapons and throwing, and the helpers item commands share: the refusal of
// an item in use, the direction prompt and the freeing of a used-up item.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <curses.h>
#include <item_kinds.h>
#include <items.h>
#include <keys.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <squares.h>
#include <surroundings.h>
#include <turn_state.h>
#include <weapons.h>
#include <world.h>

#include <cctype>
#include <cstdlib>

namespace {

// Whether a flying item stops on a square showing `glyph`.
bool stops_flight(int glyph) {
  // A letter stands for a monster. The range test comes first because isalpha is undefined for
  // negative values other than EOF and for values beyond a byte.
  return glyph == ' ' || glyph == '-' || glyph == '|' || glyph == '+' ||
         (glyph >= 0 && glyph < 128 && isalpha(glyph));
}

// The word the vanish message names a thrown item by.
const char *vanishing_name(const EntityRec *item) {
  if (item->o.item_class == ')') {
    int kind = item->o.kind;
    // The kind is checked before it indexes the table; a kind out of range or without a name falls
    // back to "weapon".
    if (kind >= 0 && kind < kWeaponKinds && weapon_kinds[kind].name != nullptr)
      return weapon_kinds[kind].name;
    return "weapon";
  }
  const char *word = name_item_class(item->o.item_class);
  return word != nullptr ? word : "thing";
}

struct DirectionKey {
  int key, dx, dy;
};
// Lines grow downwards, so 'j' (down) has dy 1 and 'k' (up) has dy -1.
constexpr DirectionKey kDirectionKeys[] = {{'h', -1, 0},  {'j', 0, 1},  {'k', 0, -1}, {'l', 1, 0},
                                           {'y', -1, -1}, {'u', 1, -1}, {'b', -1, 1}, {'n', 1, 1}};

const DirectionKey *find_direction(int key) {
  // Capitals are folded to lower case, so 'H' gives the same direction as 'h'.
  int lower = key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
  for (const DirectionKey &d : kDirectionKeys)
    if (d.key == lower) return &d;
  return nullptr;
}

}  // namespace

void discard_used_item(EntityRec *item) {
  if (item == nullptr) return;
  // Monsters' goals and the items remembered for "a" are cleared before the memory goes, or they
  // would point at freed storage. Another lasting pointer to items would need the same here.
  forget_goals_on(item);
  if (last_pick == item) last_pick = nullptr;
  if (prev_last_pick == item) prev_last_pick = nullptr;
  free(item->o.label);
  free(item);
}

bool find_free_spot(const GridPos *pos, GridPos *result) {
  int found = 0;
  for (int y = pos->y - 1; y <= pos->y + 1; y++) {
    for (int x = pos->x - 1; x <= pos->x + 1; x++) {
      GridPos at{x, y};
      if (!on_map(at) || same_pos(at, hero.c.pos)) continue;
      int glyph = cell_at(at).glyph;
      // Squares already showing an object are refused, so two objects do not end up on one square.
      if (glyph != '.' && glyph != '#') continue;
      // Picks evenly in one pass: the nth candidate replaces the choice with chance 1/n. Of three,
      // the first survives with 1/2 * 2/3 = 1/3. With no candidate, `result` is left untouched.
      if (random_below(++found) == 0) *result = at;
    }
  }
  return found > 0;
}

void fly_thrown_object(EntityRec *item, int dy, int dx) {
  // This is a reference into the item, so each step of the flight also moves the item's stored
  // position.
  GridPos &at = item->o.pos;
  at = hero.c.pos;
  for (;;) {
    // Puts back the square drawn over in the last step, before the item moves on. Floor that is
    // not being shown comes back as a blank.
    if (!same_pos(at, hero.c.pos) && is_spot_visible(at.y, at.x) && !terse) {
      int glyph = cell_at(at).glyph;
      if (glyph == '.' && !check_floor_visible()) glyph = ' ';
      mvaddch(at.y, at.x, static_cast<chtype>(glyph));
    }
    GridPos next{at.x + dx, at.y + dy};
    // The edge of the map stops the flight as rock does; the item stays on the map.
    if (!on_map(next)) return;
    at = next;
    // The position has already advanced, so it ends on the wall, door or monster that stopped the
    // flight; throw_command relies on this to find its target.
    if (stops_flight(glyph_met_at(at))) return;
    if (is_spot_visible(at.y, at.x) && !terse) {
      mvaddch(at.y, at.x, static_cast<chtype>(item->o.item_class));
      refresh();
    }
  }
}

void drop_object_near(EntityRec *item, bool report) {
  GridPos spot{};
  if (find_free_spot(&item->o.pos, &spot)) {
    cell_at(spot).glyph = item->o.item_class;
    item->o.pos = spot;
    if (is_spot_visible(spot.y, spot.x)) {
      EntityRec *monster = cell_at(spot).monster;
      // The monster keeps the object as the glyph beneath it, and the screen still shows the
      // monster.
      if (monster != nullptr)
        monster->c.glyph_under = item->o.item_class;
      else
        mvaddch(spot.y, spot.x, static_cast<chtype>(item->o.item_class));
    }
    push_front_node(&level_objects, item);
    return;
  }
  if (report) {
    // A pending hit message is flushed first, so that the two texts are not run together.
    if (has_hit) {
      flush_message();
      has_hit = false;
    }
    show_message("the %s vanishes as it hits the ground", vanishing_name(item));
  }
  // Ownership ends here in either case: the item is now in level_objects or freed, so a caller
  // must not use it after a failed drop.
  discard_used_item(item);
}

void throw_command(int dy, int dx) {
  EntityRec *item = choose_pack_item("throw", ')');
  if (item == nullptr || !release_item_check(item)) return;
  EntityRec *thrown = take_from_pack(item, 1, 0);
  // The amulet counts only while it is carried.
  if (thrown->o.item_class == ',') amulet = 0;
  fly_thrown_object(thrown, dy, dx);
  GridPos at = thrown->o.pos;
  // A true result uses the item up; otherwise it falls near the square where it stopped.
  if (on_map(at) && cell_at(at).monster != nullptr && attack_monster_at(&at, thrown, 1)) {
    discard_used_item(thrown);
    return;
  }
  drop_object_near(thrown, 1);
}

bool is_item_in_use(const EntityRec *item) {
  if (item == nullptr) return false;
  if (item != cur_armor && item != cur_weapon && item != cur_ring[0] && item != cur_ring[1])
    return false;
  // The two calls build one line, "That's already in use", of which terse mode keeps only the end.
  if (!terse) append_message("That's already ");
  show_message("in use");
  return true;
}

bool ask_direction() {
  const DirectionKey *chosen = nullptr;
  // A repeated command reuses the last direction without asking; if that is no direction key, the
  // prompt follows as usual.
  if (again && last_dir != 0) chosen = find_direction(last_dir);
  if (chosen != nullptr) {
    dir_char = last_dir;
  } else {
    if (!terse) show_message("which direction? ");
    for (;;) {
      int key = read_key_or_quit();
      message_pos = 0;
      if (key == kEscape) {
        // Cancelling restores the previous command, direction and item, so "a" repeats the last
        // command that was not abandoned.
        last_command = prev_last_command;
        last_dir = prev_last_dir;
        last_pick = prev_last_pick;
        clear_message();
        return false;
      }
      chosen = find_direction(key);
      if (chosen != nullptr) break;
      show_message("%s", terse ? "direction: " : "which direction? ");
    }
    dir_char = last_dir = chosen->key;
  }
  delta = GridPos{chosen->dx, chosen->dy};
  // One time in five a confused hero goes astray. Standing still is rolled again, which leaves
  // eight equally likely directions, the chosen one included; dir_char keeps the key that was
  // chosen.
  if (has_flag(hero.c.flags, CF_CONFUSED) && random_below(5) == 0) {
    do {
      delta.y = random_below(3) - 1;
      delta.x = random_below(3) - 1;
    } while (delta.x == 0 && delta.y == 0);
  }
  clear_message();
  return true;
}

void wield_command() {
  // A cursed weapon ends the command before any item is asked for. Unlike the refusals below, this
  // path does not clear `after`.
  if (cur_weapon != nullptr && has_flag(cur_weapon->o.flags, OF_CURSED)) {
    release_item_check(cur_weapon);
    return;
  }
  EntityRec *item = choose_pack_item("wield", ')');
  if (item == nullptr) {
    after = false;
    return;
  }
  if (item->o.item_class == ']') {
    show_message("you can't wield armor");
    after = false;
    return;
  }
  if (is_item_in_use(item)) {
    after = false;
    return;
  }
  cur_weapon = item;
  if (!terse) append_message("you are now ");
  show_message("wielding %s (%c)", describe_item(item, 1), item->o.pack_letter);
}
