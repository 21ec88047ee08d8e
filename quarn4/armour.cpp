// The armour table, and wearing and taking off armour.
#include <armour.h>
#include <classic/idle_turn.h>
#include <items.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <turn_state.h>
#include <weapons.h>
#include <world.h>

// Keeps the armour table and changes which armour is worn. The three arrays are parallel, indexed
// by kind, and current_armour points at the worn record, which wear_command sets only when it is
// null.
const char *const armour_names[kArmourKinds] = {
    "leather armor", "ring mail",   "studded leather armor", "scale mail",
    "chain mail",    "splint mail", "banded mail",           "plate mail",
};
// Running sums up to 100: scale mail's own chance is 63 - 50 = 13.
const uint8_t armour_odds[kArmourKinds] = {20, 35, 50, 63, 75, 85, 95, 100};
// Lower is better, from leather at 8 to plate at 3.
const int armour_base_class[kArmourKinds] = {8, 7, 7, 6, 5, 4, 4, 3};

void wear_command() {
  if (current_armour != nullptr) {
    append_message("you are already wearing some");
    if (!terse) append_message(".  You'll have to take it off first");
    flush_message();
    after = 0;
    return;
  }
  EntityRec *armour = choose_pack_item("wear", ']');
  if (armour == nullptr) return;
  if (armour->o.item_class != ']') {
    show_message("you can't wear that");
    return;
  }
  // The idle turn passes before current_armour is set, so the new armour gives no protection
  // during it.
  pass_idle_turn();
  set_flag(armour->o.flags, OF_KNOWN);
  current_armour = armour;
  if (!terse) append_message("you are now ");
  show_message("wearing %s", describe_item(*armour, true));
}

void remove_worn_command() {
  EntityRec *armour = current_armour;
  if (armour == nullptr) {
    show_message(terse ? "not wearing armor" : "you aren't wearing any armor");
    after = 0;
    return;
  }
  // A refusal ends the command without a message from here.
  if (!release_item_check(armour)) return;
  append_message(terse ? "was" : "you used to be ");
  show_message(" wearing %c) %s", pack_letter(armour), describe_item(*armour, true));
}
