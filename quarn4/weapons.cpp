// The weapon table, missiles striking, and objects landing near a square.
#include <chance.h>
#include <chase.h>
#include <classic/idle_turn.h>
#include <combat.h>
#include <curses.h>
#include <daemons.h>
#include <items.h>
#include <keys.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <rings.h>
#include <surroundings.h>
#include <text.h>
#include <timers.h>
#include <turn_state.h>
#include <weapons.h>
#include <world.h>

#include <cctype>
#include <cstring>

// damage, thrown damage, launcher, flags
const WeaponKind weapon_kind_table[kWeaponKinds] = {
    {"2d4", "1d3", kNoLauncher, 0},                     // mace
    {"3d4", "1d2", kNoLauncher, 0},                     // long sword
    {"1d1", "1d1", kNoLauncher, 0},                     // short bow
    {"1d1", "2d3", 2, OF_MISSILE | OF_MANY},            // arrow
    {"1d6", "1d4", kNoLauncher, OF_MISSILE},            // dagger
    {"4d4", "1d2", kNoLauncher, 0},                     // two handed sword
    {"1d1", "1d3", kNoLauncher, OF_MISSILE | OF_MANY},  // dart
    {"1d1", "1d1", kNoLauncher, 0},                     // crossbow
    {"1d2", "2d5", 7, OF_MISSILE | OF_MANY},            // crossbow bolt
    {"2d3", "1d6", kNoLauncher, OF_MISSILE},            // spear
};

// In the order of the table above, whose launcher numbers index this list: 2 for the arrow is the
// short bow, 7 for the crossbow bolt is the crossbow. The extra last name, "bolt", has no row of
// statistics.
const char *weapon_names[kWeaponKinds + 1] = {
    "mace", "long sword", "short bow",     "arrow", "dagger", "two handed sword",
    "dart", "crossbow",   "crossbow bolt", "spear", "bolt",
};

namespace {

constexpr int kGroupCountBase = 8;
constexpr int kConfusedOneIn = 5;

struct DirectionKey {
  char key;
  int8_t dx, dy;
};
constexpr DirectionKey kDirections[] = {
    {'h', -1, 0}, {'j', 0, 1},  {'k', 0, -1}, {'l', 1, 0},
    {'y', -1, -1}, {'u', 1, -1}, {'b', -1, 1}, {'n', 1, 1},
};

// Doors stop a missile as walls do. Monsters count by their shown letter, so one showing an
// object's character does not stop the flight.
bool stops_flight(int shown) {
  return shown == ' ' || shown == '-' || shown == '|' || shown == '+' || isupper(shown);
}

int shown_at(const GridPos &pos) {
  // Off the map reads as blank rock, which also ends a flight and keeps the index below in range.
  if (!on_map(pos.x, pos.y)) return ' ';
  const EntityRec *monster = map_monsters[square_index(pos.x, pos.y)];
  return monster != nullptr ? monster->c.shown_char : map_chars[square_index(pos.x, pos.y)];
}

}  // namespace

bool ask_direction() {
  if (!terse) show_message("which direction? ");
  for (;;) {
    int key = read_key_or_quit(stdscr);
    // Escape leaves direction_delta as it was, so callers must check the result before using it.
    if (key == kEscape) return false;
    const DirectionKey *found = nullptr;
    // Upper-case letters are accepted as well, through tolower.
    for (const DirectionKey &d : kDirections)
      if (d.key == tolower(key)) found = &d;
    if (found != nullptr) {
      direction_delta = GridPos{found->dx, found->dy};
      break;
    }
    message_position = 0;
    show_message(terse ? "direction: " : "which direction? ");
  }
  message_position = 0;
  if (has_flag(hero.c.flags, CF_CONFUSED) && random_below(kConfusedOneIn) == 0) {
    // Of the nine combinations the zero step is rolled again, leaving eight directions, the asked
    // one among them. A zero step could keep a thrown object on the hero's square forever.
    do {
      direction_delta.y = static_cast<int8_t>(random_below(3) - 1);
      direction_delta.x = static_cast<int8_t>(random_below(3) - 1);
    } while (direction_delta.x == 0 && direction_delta.y == 0);
  }
  return true;
}

void throw_command(int dy, int dx) {
  EntityRec *item = choose_pack_item("throw", ')');
  // The release check comes before the item leaves the pack: it refuses a cursed item in use and
  // otherwise empties the slot that points to it.
  if (item == nullptr || !release_item_check(item)) return;
  EntityRec *missile = take_one_from_pack(item);
  if (missile == nullptr) return;
  fly_thrown_object(missile, dy, dx);
  // The flight leaves its end square in the missile's own position, which is where a struck
  // monster stands.
  const GridPos &at = missile->o.pos;
  EntityRec *monster = on_map(at.x, at.y) ? map_monsters[square_index(at.x, at.y)] : nullptr;
  // A hit uses the missile up; a miss or an empty square lets it fall nearby.
  if (monster != nullptr && attack_monster_at(at, monster->c.letter, missile, true)) {
    free_counted(missile);
    return;
  }
  drop_object_near(missile, true);
}

void fly_thrown_object(EntityRec *item, int dy, int dx) {
  GridPos &at = item->o.pos;
  at = hero.c.pos;
  for (;;) {
    // Restores the map character where the missile was last drawn. The hero's square is left out
    // so that his own sign stays.
    if (!same_pos(at, hero.c.pos) && hero_sees_square(at))
      mvaddch(at.y, at.x, map_chars[square_index(at.x, at.y)]);
    GridPos next{static_cast<int8_t>(at.x + dx), static_cast<int8_t>(at.y + dy)};
    // Off the map is rock: the flight ends where it is.
    if (!on_map(next.x, next.y)) return;
    at = next;
    // The position is now the blocking square itself, a wall or a monster, and not the one before
    // it.
    if (stops_flight(shown_at(at))) return;
    if (hero_sees_square(at)) {
      mvaddch(at.y, at.x, item->o.item_class);
      refresh();
    }
  }
}

void wield_command() {
  EntityRec *old = current_weapon;
  if (!release_item_check(current_weapon)) {
    current_weapon = old;
    return;
  }
  // The release check has emptied the hand. Putting the weapon back keeps it wielded if the choice
  // is cancelled, and lets is_item_in_use recognise it when chosen again.
  current_weapon = old;
  EntityRec *item = choose_pack_item("wield", ')');
  if (item == nullptr) {
    // A cancelled or refused choice takes no time.
    after = 0;
    return;
  }
  if (item->o.item_class == ']') {
    show_message("you can't wield armor");
    after = 0;
    return;
  }
  if (is_item_in_use(item)) {
    after = 0;
    return;
  }
  current_weapon = item;
  if (!terse) append_message("you are now ");
  show_message("wielding %s (%c)", describe_item(*item, true), pack_letter(item));
}

void drop_command() {
  int here = square_index(hero.c.pos.x, hero.c.pos.y);
  // Bare floor or passage is required, since the map holds one character per square and the
  // dropped object's replaces it.
  if (map_chars[here] != '.' && map_chars[here] != '#') {
    show_message("there is something there already");
    after = 0;
    return;
  }
  EntityRec *item = choose_pack_item("drop", 0);
  if (item == nullptr || !release_item_check(item)) return;
  EntityRec *dropped;
  // A stack of weapons goes down whole, as does a single item; from three of another class just
  // one is taken. Twelve arrows therefore land together.
  if (item->o.item_class == ')' || item->o.count < 2) {
    unlink_node(hero.c.pack, item);
    pack_count--;
    dropped = item;
  } else {
    dropped = take_one_from_pack(item);
    if (dropped == nullptr) return;
  }
  dropped->o.pos = hero.c.pos;
  // From here the level's list holds the object instead of the pack.
  link_at_front(level_items, dropped);
  map_flags[here] = static_cast<uint8_t>(map_flags[here] | SQ_DROPPED);
  map_chars[here] = dropped->o.item_class;
  if (dropped->o.item_class == ',') has_amulet = 0;
  show_message("dropped %s", describe_item(*dropped, true));
}

// Has side effects when it succeeds: an item in use is taken off and its ring effects are undone.
// A caller that may still keep the item has to restore the slot itself, as wield_command does.
// Null counts as releasable, which covers an empty hand.
bool release_item_check(EntityRec *item) {
  if (item == nullptr) return true;
  bool on_hand = item == current_rings[kLeftHand] || item == current_rings[kRightHand];
  if (item != current_armour && item != current_weapon && !on_hand) return true;
  if (has_flag(item->o.flags, OF_CURSED)) {
    show_message("you can't.  It appears to be cursed");
    return false;
  }
  if (item == current_weapon) current_weapon = nullptr;
  if (item == current_armour) {
    // The idle turn passes while the armour is still worn; the slot is emptied afterwards.
    pass_idle_turn();
    current_armour = nullptr;
  }
  // Taken by reference, so that clearing the pointer empties the hand's slot itself.
  for (EntityRec *&ring : current_rings) {
    if (ring != item) continue;
    ring = nullptr;
    if (item->o.kind == kRingOfAddStrength) {
      // The ring's bonus is held in armour_value; a ring of +2 changes strength by -2 here.
      change_strength(-item->o.armour_value);
    } else if (item->o.kind == kRingOfSeeInvisible) {
      end_see_invisible(0);
      // The effect has just been ended by hand, so a pending fuse must not end it again later.
      cancel_fuse(end_see_invisible);
    }
  }
  return true;
}

// Reports to the player as well as answering, so callers need no message of their own.
bool is_item_in_use(const EntityRec *item) {
  if (item == nullptr) return false;
  if (item != current_armour && item != current_weapon && item != current_rings[kLeftHand] &&
      item != current_rings[kRightHand])
    return false;
  if (!terse) append_message("That's already ");
  show_message("in use");
  return true;
}

void set_weapon_stats(EntityRec *item, int kind) {
  // An unknown kind leaves the item untouched.
  if (kind < 0 || kind >= kWeaponKinds) return;
  const WeaponKind &row = weapon_kind_table[kind];
  copy_bounded(item->o.damage, sizeof item->o.damage, row.damage);
  copy_bounded(item->o.thrown_damage, sizeof item->o.thrown_damage, row.thrown_damage);
  item->o.launcher = row.launcher;
  item->o.flags = row.flags;
  if (has_flag(row.flags, OF_MANY)) {
    // Gives 8 to 15 pieces. The bundle takes a fresh group number, cut to eight bits, so numbers
    // repeat after 256 bundles.
    item->o.count = static_cast<uint8_t>(random_below(8) + kGroupCountBase);
    item->o.group = static_cast<uint8_t>(next_group++);
  } else {
    item->o.count = 1;
  }
}

bool find_free_spot(const GridPos &pos, GridPos *out) {
  int candidates = 0;
  for (int y = pos.y - 1; y <= pos.y + 1; y++)
    for (int x = pos.x - 1; x <= pos.x + 1; x++) {
      if ((x == hero.c.pos.x && y == hero.c.pos.y) || !on_map(x, y)) continue;
      uint8_t shown = map_chars[square_index(x, y)];
      if (shown != '.' && shown != '#') continue;
      // Picks evenly in one pass without storing the candidates: the first is taken for certain,
      // the second replaces it with chance 1/2, the third with 1/3, so after three each has 1/3.
      if (random_below(++candidates) == 0)
        *out = GridPos{static_cast<int8_t>(x), static_cast<int8_t>(y)};
    }
  return candidates > 0;
}

// Takes over the item: it ends up either freed or linked into level_items, so a caller must not
// free it afterwards.
void drop_object_near(EntityRec *item, bool announce) {
  GridPos spot;
  if (!find_free_spot(item->o.pos, &spot)) {
    if (announce) {
      if (item->o.item_class == ')' && item->o.kind < kWeaponKinds)
        show_message("the %s vanishes as it hits the ground", weapon_names[item->o.kind]);
      else
        show_message("the %s vanishes as it hits the ground", describe_item(*item, true));
    }
    free_counted(item);
    return;
  }
  int square = square_index(spot.x, spot.y);
  map_chars[square] = item->o.item_class;
  item->o.pos = spot;
  if (hero_sees_square(spot)) {
    mvaddch(spot.y, spot.x, item->o.item_class);
    // The spot search looks at the map and not at monsters, so the object may land beneath one;
    // the character stored under that monster is then updated.
    if (EntityRec *monster = map_monsters[square]) monster->c.char_under = item->o.item_class;
  }
  link_at_front(level_items, item);
}

// Neither drops nor frees the missile itself, unlike throw_command; a false result covers a miss,
// an empty square and one off the map.
bool strike_with_missile(int y, int x, EntityRec *missile) {
  if (!on_map(x, y)) return false;
  EntityRec *monster = map_monsters[square_index(x, y)];
  if (monster == nullptr) return false;
  return attack_monster_at(GridPos{static_cast<int8_t>(x), static_cast<int8_t>(y)},
                           monster->c.letter, missile, true);
}
