// Weapon stats and names. Stand-ins until the rest of weapons, armour and
// food is built: no direction is given, the commands do nothing, no free
// spot is found and a dropped object is destroyed.
#include <chance.h>
#include <lists.h>
#include <weapon_kinds.h>
#include <weapons.h>

#include <cstdio>

int32_t group_counter = 1;

constexpr int kGroupLeast = 8;
constexpr int kGroupSpread = 8;

const char *weapon_kind_name(int kind) {
  return kind >= 0 && kind < kWeaponKinds ? weapon_kind_table[kind].name : "weapon";
}

bool find_free_spot(GridPos, GridPos *, bool) { return false; }

GridPos direction_delta;

void set_weapon_stats(ItemRec *item, int kind) {
  if (kind < 0 || kind >= kWeaponKinds) return;
  const WeaponKind &row = weapon_kind_table[kind];
  snprintf(item->damage, sizeof item->damage, "%s", row.damage);
  snprintf(item->thrown, sizeof item->thrown, "%s", row.thrown);
  item->launcher = row.launcher;
  item->flags = row.flags;
  if (row.flags & IF_MANY) {
    item->count = random_below(kGroupSpread) + kGroupLeast;
    item->group = ++group_counter;
  } else {
    item->count = 1;
  }
}
bool ask_direction() { return false; }
void throw_command(int, int) {}
void wield_command() {}
void wear_command() {}
void remove_worn_command() {}
void drop_command() {}
void eat_command() {}
void drop_object_near(ListNode *node, bool) { free_item_node(node); }
