// Setting up the hero of a new game: statistics, food clock and pack.
#include <armour.h>
#include <chance.h>
#include <daemons.h>
#include <hero_setup.h>
#include <lists.h>
#include <pack.h>
#include <text.h>
#include <weapons.h>
#include <world.h>

namespace {

// Fills the hero record and hands the new game its five starting items. Two helpers allocate and
// fill an item, one for weapons and one for the rest, and set_up_hero then adds the result to the
// pack. An item whose allocation fails is left out and setup goes on without it. The mace and the
// mail also become the current weapon and armour, which point at the very records given to the
// pack.
constexpr int kStartingFood = 1300;
constexpr int kMaceKind = 0;
constexpr int kShortBowKind = 2;
constexpr int kArrowBase = 25;
constexpr int kArrowRange = 15;
constexpr int16_t kRingMailClass = 6;
constexpr int kRationKind = 0;

// A known weapon of `kind` with its table values and the given bonuses.
EntityRec *make_known_weapon(int kind, int hit, int damage) {
  EntityRec *item = alloc_counted();
  if (item == nullptr) return nullptr;
  item->o.item_class = ')';
  item->o.kind = static_cast<uint8_t>(kind);
  set_weapon_stats(item, kind);
  set_flag(item->o.flags, OF_KNOWN);
  // Written after set_weapon_stats, so the caller's bonuses stand whatever the table step left in
  // these fields.
  item->o.hit_bonus = static_cast<int8_t>(hit);
  item->o.damage_bonus = static_cast<int8_t>(damage);
  return item;
}

EntityRec *make_plain_item(int item_class, int kind) {
  EntityRec *item = alloc_counted();
  if (item == nullptr) return nullptr;
  item->o.item_class = static_cast<uint8_t>(item_class);
  item->o.kind = static_cast<uint8_t>(kind);
  item->o.count = 1;
  copy_bounded(item->o.damage, sizeof item->o.damage, "0d0");
  copy_bounded(item->o.thrown_damage, sizeof item->o.thrown_damage, "0d0");
  return item;
}

}  // namespace

void set_up_hero() {
  hero.c.letter = '@';
  hero.c.shown_char = '@';
  hero.c.stats = max_stats;
  food_left = spread_value(kStartingFood);
  if (EntityRec *mace = make_known_weapon(kMaceKind, 1, 1)) {
    add_item_to_pack(mace, true);
    current_weapon = mace;
  }
  if (EntityRec *bow = make_known_weapon(kShortBowKind, 1, 0)) add_item_to_pack(bow, true);
  if (EntityRec *arrows = make_known_weapon(kArrowKind, 0, 0)) {
    // random_below(15) gives 0 to 14, so the hero starts with 25 to 39 arrows.
    arrows->o.count = static_cast<uint8_t>(random_below(kArrowRange) + kArrowBase);
    add_item_to_pack(arrows, true);
  }
  if (EntityRec *mail = make_plain_item(']', kRingMail)) {
    mail->o.armour_value = kRingMailClass;
    set_flag(mail->o.flags, OF_KNOWN);
    add_item_to_pack(mail, true);
    current_armour = mail;
  }
  if (EntityRec *food = make_plain_item(':', kRationKind)) add_item_to_pack(food, true);
}
