// Weapons: their table, throwing, missiles striking, and objects landing.
#pragma once

#include <records.h>

#include <cstdint>

constexpr int kWeaponKinds = 10;
constexpr int kBoltWeapon = 10;  // the weapon-name slot of a bolt in flight
constexpr int kArrowKind = 3;
constexpr uint8_t kNoLauncher = 100;

// A row of the weapon table.
struct WeaponKind {
  const char *damage;
  const char *thrown_damage;
  uint8_t launcher;
  uint16_t flags;
};

extern const WeaponKind weapon_kind_table[kWeaponKinds];
extern const char *weapon_names[kWeaponKinds + 1];

// Asks for a direction into direction_delta; false on escape. A confused
// hero may get a random one.
bool ask_direction();
// Moves a thrown `item` from the hero by the steps until it stops.
void fly_thrown_object(EntityRec *item, int dy, int dx);
// Whether `item` (or none) may be let go; unequips it when it may.
bool release_item_check(EntityRec *item);
// True, with a message, when `item` is worn, wielded or on a hand.
bool is_item_in_use(const EntityRec *item);
// The "t" command after the direction has been asked.
void throw_command(int dy, int dx);
// The "w" command.
void wield_command();
// The "d" command.
void drop_command();
// Copies the weapon table's values for `kind` into `item`.
void set_weapon_stats(EntityRec *item, int kind);
// A random square around `pos` (not the hero's) whose map shows "." or "#".
bool find_free_spot(const GridPos &pos, GridPos *out);
// Puts a landed or dropped object onto a free square near its position, or
// destroys it.
void drop_object_near(EntityRec *item, bool announce);
// A thrown attack on the monster at (x, y); true when it hit.
bool strike_with_missile(int y, int x, EntityRec *missile);
