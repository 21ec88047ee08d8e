// Dropping items, and the check every item passes before it leaves the
// hero's use: relics never go, cursed worn items stay, and a worn item's
// effects end as it comes off.
#include <chance.h>
#include <daemons.h>
#include <death.h>
#include <dropping.h>
#include <equipment.h>
#include <game_state.h>
#include <hero_condition.h>
#include <item_creation.h>
#include <item_names.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <rings.h>
#include <squares.h>
#include <surroundings.h>
#include <throwing.h>
#include <timers.h>
#include <windows.h>
#include <world_state.h>

#include <cstring>

namespace {

constexpr int16_t kCauseArtifactWrath = -17;
constexpr int32_t kScareMonsterScroll = 7;
constexpr char kPoolChar = '"';

// Whether something may be dropped onto a square showing the character.
bool can_drop_on(int ch) {
  // The zero test is needed because strchr also finds the terminating zero of its string.
  return ch == '.' || ch == '#' || ch == kPoolChar ||
         (ch != 0 && strchr("!)*,/:;=?]", ch) != nullptr);
}

// A relic is never let go; each try may turn it against the hero.
bool refuse_relic(ItemRec *relic) {
  // The kind is used as an index unchecked, so the caller must test its range first. digest_food
  // reads the same counters and charges one extra food for each that is not zero.
  int32_t &counter = relic_in_use[relic->kind_index];
  const int32_t before = counter++;
  // The count before this try is the chance: the first try at 0 cannot kill, while a count of 5
  // makes draws 0 to 4 fatal.
  if (random_below(100) < before) {
    show_message("The artifact turns on you.");
    show_message("It crushes your mind!!! -- More --");
    hero.stats.hp = -1;
    await_key_press(message_window, ' ');
    show_death_screen(kCauseArtifactWrath);
  }
  show_message("%s", opt_terse ? "Can't release it." : "You cannot bring yourself to release it.");
  return false;
}

// Ends what the ring does while worn; false when gauntlets are in the way.
bool take_ring_off(const ItemRec *ring) {
  // This refusal comes before any change, so a ring that stays on keeps its whole effect.
  if (worn_misc[kGauntletsSlot] != nullptr) {
    show_message("You have to remove your gauntlets first!");
    return false;
  }
  change_ring_abilities(ring, -1);
  switch (ring->kind_index) {
    case kRingSearchingKind:
      stop_daemon(search_every_turn);
      break;
    case kRingTeleportationKind:
      stop_daemon(teleport_at_random);
      break;
    case kRingExtraSightKind:
      // A pending fuse means the sight also comes from another source, so the flag is left for
      // that fuse to clear.
      if (locate_fuse_slot(end_see_invisible) == nullptr) {
        clear_flag(hero, CF_SEES_INVISIBLE);
        show_message("The tingling feeling leaves your eyes");
      }
      look_around(false, true);
      break;
    case kRingIlluminationKind:
      if (hero_room != nullptr) look_around(false, true);
      break;
    case kRingFireResistanceKind:
      clear_flag(hero, CF_RESISTS_FIRE);
      break;
    case kRingWarmthKind:
      clear_flag(hero, CF_RESISTS_COLD);
      break;
    default:
      break;
  }
  return true;
}

// The entry that leaves the pack: the whole of it, or one taken off a stack.
ListNode *take_from_pack(ListNode *node) {
  ItemRec *item = static_cast<ItemRec *>(node->data);
  // A grouped item leaves whole whatever its count. Otherwise a stack of 3 gives up one copy,
  // keeps 2, and pack_count stays the same because its entry remains.
  if (item->count <= 1 || item->group != 0) {
    unlink_node(hero.pack, node);
    pack_count--;
    return node;
  }
  ListNode *copy = new_list_node(sizeof(ItemRec));
  ItemRec *single = static_cast<ItemRec *>(copy->data);
  *single = *item;
  // The copied pointer is dropped so that two records never claim the same contents list.
  single->contents = nullptr;
  single->count = 1;
  item->count--;
  return copy;
}

}  // namespace

// Returns true once the item is free to go, with its worn effects already ended. Every refusal
// must come before clear_item_slots, or an item that stays would lose its place in use. Null
// passes, as there is nothing to hold back.
bool release_item_check(ItemRec *item) {
  if (item == nullptr) return true;
  // Both flags must be set: a cursed item whose bonus is not yet known passes this test.
  if (level_type == kLevelTradingPost &&
      (item->item_flags & (IF_CURSED | IF_BONUS_KNOWN)) == (IF_CURSED | IF_BONUS_KNOWN)) {
    show_message("The trader does not accept your shoddy merchandise");
    return false;
  }
  // Tested before the check for use, so a relic that is merely carried is refused too.
  if (item->class_char == kRelicClass && item->kind_index >= 0 && item->kind_index < kRelicKinds)
    return refuse_relic(item);
  if (!is_item_in_use(item)) return true;
  if ((item->item_flags & IF_CURSED) != 0) {
    show_message("You can't.  It appears to be cursed.");
    return false;
  }
  if (item == worn_armour) pass_idle_turn();
  if (item->class_char == kRingClass && !take_ring_off(item)) return false;
  if (item->class_char == kMiscClass) undo_misc_magic(item);
  clear_item_slots(item);
  return true;
}

// A null node means the player's command, which tests the square and asks for an item; a given
// node, as from loosen_weapon_grip, skips both. True means that the item has left the pack.
bool drop_command(ListNode *node) {
  const bool as_command = node == nullptr;
  // Read before the item is drawn, because the character decides its fate further down.
  const int under = map_char(hero.pos.y, hero.pos.x);
  if (as_command) {
    if (!can_drop_on(under)) {
      show_message("Can't leave it here");
      return false;
    }
    node = choose_pack_item(hero.pack, "drop", -1);
    if (node == nullptr) return false;
  }
  ItemRec *item = static_cast<ItemRec *>(node->data);
  if (!release_item_check(item)) return false;
  if (item->class_char == kScrollClass && item->kind_index == kScareMonsterScroll) {
    // A blessed scroll loses its blessing on the first drop and is cursed on the next; an
    // unblessed one is cursed at once. This precedes the split, so scrolls left in the stack
    // change as well.
    if ((item->item_flags & IF_BLESSED) != 0)
      item->item_flags &= ~IF_BLESSED;
    else
      item->item_flags |= IF_CURSED;
  }
  // The release check has to come first: it empties the slots that may still point to this record,
  // which the pool branch frees.
  ListNode *dropped = take_from_pack(node);
  ItemRec *thing = static_cast<ItemRec *>(dropped->data);
  thing->pos = hero.pos;
  if (under == kPoolChar) {
    // The name is taken from the record, so the message must precede the freeing.
    show_message("Your %s sinks out of sight.", describe_item(thing, true));
    free_item_node(dropped);
  } else if (level_type == kLevelTradingPost) {
    drop_object_near(dropped, false);
    if (as_command) show_message("Thanks for your donation to the fiend's flea market.");
  } else {
    link_node_front(level_items, dropped);
    mvaddch(hero.pos.y, hero.pos.x, static_cast<chtype>(thing->class_char));
    show_message("Dropped %s", describe_item(thing, true));
  }
  // Runs after all three outcomes, since in each the pack has become lighter.
  update_encumbrance(false);
  return true;
}
