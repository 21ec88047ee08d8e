// The weapon table, missiles striking, and objects landing near a square.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <curses.h>
#include <items.h>
#include <lists.h>
#include <messages.h>
#include <text.h>
#include <weapons.h>
#include <world.h>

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

const char *weapon_names[kWeaponKinds + 1] = {
    "mace", "long sword", "short bow",     "arrow", "dagger", "two handed sword",
    "dart", "crossbow",   "crossbow bolt", "spear", "bolt",
};

namespace {

constexpr int kGroupCountBase = 8;
constexpr int kNearDistance = 3;

// The hero can see the square: not blind, near him, or in his lit room.
bool hero_sees_square(const GridPos &pos) {
  if (has_flag(hero.c.flags, CF_BLIND)) return false;
  int dx = pos.x - hero.c.pos.x, dy = pos.y - hero.c.pos.y;
  if (dx * dx + dy * dy < kNearDistance) return true;
  const RoomRec *room = hero.c.room;
  if (room == nullptr || has_flag(room->flags, ROOM_DARK) || has_flag(room->flags, ROOM_GONE))
    return false;
  return pos.x >= room->pos.x && pos.x < room->pos.x + room->size.x && pos.y >= room->pos.y &&
         pos.y < room->pos.y + room->size.y;
}

}  // namespace

// Placeholder until weapons: no direction is chosen.
bool ask_direction() { return false; }

// Placeholder until weapons: nothing is thrown.
void throw_command(int, int) {}

// Placeholder until weapons: nothing is wielded.
void wield_command() {}

// Placeholder until weapons: nothing is dropped.
void drop_command() {}

void set_weapon_stats(EntityRec *item, int kind) {
  if (kind < 0 || kind >= kWeaponKinds) return;
  const WeaponKind &row = weapon_kind_table[kind];
  copy_bounded(item->o.damage, sizeof item->o.damage, row.damage);
  copy_bounded(item->o.thrown_damage, sizeof item->o.thrown_damage, row.thrown_damage);
  item->o.launcher = row.launcher;
  item->o.flags = row.flags;
  if (has_flag(row.flags, OF_MANY)) {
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
      if (random_below(++candidates) == 0)
        *out = GridPos{static_cast<int8_t>(x), static_cast<int8_t>(y)};
    }
  return candidates > 0;
}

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
    if (EntityRec *monster = map_monsters[square]) monster->c.char_under = item->o.item_class;
  }
  link_at_front(level_items, item);
}

bool strike_with_missile(int y, int x, EntityRec *missile) {
  if (!on_map(x, y)) return false;
  EntityRec *monster = map_monsters[square_index(x, y)];
  if (monster == nullptr) return false;
  return attack_monster_at(GridPos{static_cast<int8_t>(x), static_cast<int8_t>(y)},
                           monster->c.letter, missile, true);
}
