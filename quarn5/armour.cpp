// Putting armour on and taking it off.
#include <armour.h>
#include <classic/idle_turn.h>
#include <items.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <turn_state.h>
#include <world.h>

void wear_command() {
  EntityRec *item = choose_pack_item("wear", ']');
  if (item == nullptr) return;
  if (cur_armor != nullptr) {
    append_message("you are already wearing some");
    if (!terse) append_message(".  You'll have to take it off first");
    flush_message();
    after = false;
    return;
  }
  if (item->o.item_class != ']') {
    show_message("you can't wear that");
    return;
  }
  // Putting armour on costs a turn of its own, in which a nymph may steal it.
  pass_idle_turn();
  bool still_carried = false;
  for (EntityRec *held = hero.c.pack; held != nullptr && !still_carried; held = held->next)
    still_carried = held == item;
  if (!still_carried) return;
  // Worn first, so the description carries its note the way "w" and "P" do.
  set_flag(item->o.flags, OF_KNOWN);
  cur_armor = item;
  const char *name = describe_item(item, 1);
  if (!terse) append_message("you are now ");
  show_message("wearing %s", name);
}

void remove_worn_command() {
  EntityRec *armour = cur_armor;
  if (armour == nullptr) {
    show_message("%s", terse ? "not wearing armor" : "you aren't wearing any armor");
    after = false;
    return;
  }
  if (!release_item_check(armour)) return;
  append_message("%s", terse ? "was" : "you used to be");
  show_message(" wearing %c) %s", armour->o.pack_letter, describe_item(armour, 1));
}
