// The hero of a new game: his stats and his first pack.
#include <chance.h>
#include <hero_setup.h>
#include <item_kinds.h>
#include <item_stats.h>
#include <lists.h>
#include <pack.h>
#include <world.h>

#include <cstdio>

// A plain item of a class and kind: no bonuses, no damage, count 1.
static EntityRec *new_plain_item(int item_class, int kind) {
  // Null when no record can be had; set_up_hero then leaves that item out.
  EntityRec *item = alloc_counted();
  if (item == nullptr) return nullptr;
  item->o.item_class = item_class;
  item->o.kind = kind;
  item->o.count = 1;
  item->o.armour = 11;
  snprintf(item->o.damage, sizeof item->o.damage, "0x0");
  snprintf(item->o.thrown_damage, sizeof item->o.thrown_damage, "0x0");
  return item;
}

static EntityRec *new_known_weapon(int kind) {
  EntityRec *item = alloc_counted();
  if (item == nullptr) return nullptr;
  item->o.armour = 11;
  set_weapon_stats(item, kind);
  set_flag(item->o.flags, OF_KNOWN);
  return item;
}

// An item that cannot be allocated is skipped and the rest still follow, so cur_armor and
// cur_weapon are set here only to items that exist.
void set_up_hero() {
  // The maximum and the current stats start out equal.
  max_stats = StatBlock{16, 0, 1, 10, 12, "1x4", 12};
  hero.c.stats = max_stats;
  hero.c.type = '@';
  food_left = 1300;

  if (EntityRec *food = new_plain_item(':', kFoodRation)) add_item_to_pack(food, 1);

  if (EntityRec *armour = new_plain_item(']', kArmourRingMail)) {
    // Replaces the 11 from new_plain_item; in item_worth a lower value brings more.
    armour->o.armour = 6;
    set_flag(armour->o.flags, OF_KNOWN);
    add_item_to_pack(armour, 1);
    cur_armor = armour;
  }

  if (EntityRec *mace = new_known_weapon(kWeaponMace)) {
    // Set after new_known_weapon has run set_weapon_stats, so that call cannot overwrite the
    // bonuses.
    mace->o.hit_bonus = 1;
    mace->o.damage_bonus = 1;
    add_item_to_pack(mace, 1);
    cur_weapon = mace;
  }

  if (EntityRec *bow = new_known_weapon(kWeaponShortBow)) {
    bow->o.hit_bonus = 1;
    add_item_to_pack(bow, 1);
  }

  if (EntityRec *arrows = new_known_weapon(kWeaponArrow)) {
    // Gives 25 to 39 arrows, whatever count the record had before.
    arrows->o.count = 25 + random_below(15);
    add_item_to_pack(arrows, 1);
  }
}
