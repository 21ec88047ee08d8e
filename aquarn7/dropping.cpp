// Dropping items, and letting go of items in use: the refusals (curses,
// gauntlets, relics, the trader) and the undoing of what a worn item did.
#include <chance.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <dropping.h>
#include <encumbrance.h>
#include <equipment.h>
#include <hero_stats.h>
#include <item_names.h>
#include <lists.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <rooms.h>
#include <squares.h>
#include <throwing.h>
#include <timers.h>
#include "turn_state.h"

#include <cstring>

namespace {

// Decides whether an item may leave the hero, undoes what it did while in use, and moves it from
// the pack to the floor, the trader or the water. The "d" command passes through drop_command
// twice: the first call stores the chosen entry in hero.item_in_use and sets a delay, the second
// takes it back and drops it. Taking off and unwielding share the same test, release_item_check,
// which empties the item's slot before it undoes the effect.
constexpr int32_t kScareMonsterScroll = 7;
constexpr int32_t kRingOfSurtur = 15;
constexpr int32_t kRelicDeath = -17;
constexpr char kWater = '"';
// Map characters an item may be dropped on: floor, passage, water and items.
constexpr char kDroppable[] = "!\"#)*,./:;=?]";

// Ring kinds whose removal undoes something.
enum RingKind : int32_t {
  kAddStrength = 1,
  kSearching = 3,
  kExtraSight = 4,
  kDexterity = 7,
  kTeleportation = 11,
  kAddIntelligence = 13,
  kIncreaseWisdom = 14,
  kIllumination = 17,
  kFireResistance = 21,
  kWarmth = 22,
};

ItemRec *record(const ListNode *node) { return static_cast<ItemRec *>(node->data); }

// Compares addresses, so a second ring of the same kind lying in the pack does not count as worn.
bool is_worn_ring(const ItemRec *item) {
  for (const ItemRec *ring : worn_rings)
    if (ring == item) return true;
  return false;
}

// A negative bonus is given back: 12 lowered by -2 is 14.
int16_t lowered(int16_t ability, int32_t by) { return static_cast<int16_t>(ability - by); }

// Takes back what a ring did while worn.
void undo_ring(const ItemRec *ring) {
  switch (ring->kind_index) {
    case kAddStrength: {
      // The maximum is put back after the call, so taking the ring off changes only the current
      // strength, whatever change_strength does to both.
      const int16_t max_strength = hero.max_stats.str;
      change_strength(-ring->value);
      hero.max_stats.str = max_strength;
      break;
    }
    case kSearching:
      stop_daemon(search_every_turn);
      break;
    case kExtraSight:
      // A second ring or a fuse still running keeps the sight, so the flag goes only with its last
      // source.
      if (!hero_wears_ring(kExtraSight) && locate_fuse_slot(end_see_invisible) == nullptr) {
        clear_flag(hero, CF_SEES_INVISIBLE);
        show_message("The tingling feeling leaves your eyes");
      }
      reveal_around_hero();
      break;
    case kDexterity:
      hero.stats.dex = lowered(hero.stats.dex, ring->value);
      break;
    case kTeleportation:
      stop_daemon(teleport_at_random);
      break;
    case kAddIntelligence:
      hero.stats.intel = lowered(hero.stats.intel, ring->value);
      break;
    case kIncreaseWisdom:
      hero.stats.wis = lowered(hero.stats.wis, ring->value);
      break;
    case kIllumination:
      if (find_room_at(&hero.pos) != nullptr) reveal_around_hero();
      break;
    case kFireResistance:
      // Three sources can grant this flag: another such ring, the relic and a timed effect. It is
      // cleared only when none of them is left.
      if (!hero_wears_ring(kFireResistance) && relic_in_use[kRingOfSurtur] == 0 &&
          locate_fuse_slot(end_fire_resistance) == nullptr)
        clear_flag(hero, CF_FIRE_RESISTANT);
      break;
    case kWarmth:
      if (!hero_wears_ring(kWarmth) && locate_fuse_slot(end_cold_resistance) == nullptr)
        clear_flag(hero, CF_COLD_RESISTANT);
      break;
    default:
      break;
  }
}

// The first phase of "d": the item is chosen and kept for the second.
void choose_drop() {
  ListNode *node = choose_pack_item(hero.pack, "drop", kAnyKind, false, false);
  if (node == nullptr) {
    hero.item_in_use = nullptr;
    hero.action = kActionNone;
    took_time = false;
    return;
  }
  hero.item_in_use = node;
  // The action stays 'd', which together with the stored entry makes the next call the second
  // phase.
  hero.delay = static_cast<int16_t>(2 * movement(&hero));
}

}  // namespace

bool release_item_check(ItemRec *item) {
  if (item == nullptr) return true;
  if (level_type == LEVEL_TRADING_POST && (item->item_flags & IF_CURSED) != 0 &&
      (item->item_flags & IF_BONUS_KNOWN) != 0) {
    show_message("The trader does not accept your shoddy merchandise");
    return false;
  }
  if (item->class_char == RELIC && item->kind_index >= 0 && item->kind_index < kRelicKinds) {
    // The count is read before it is raised, so each refused attempt makes the next one riskier:
    // at 5 the chance is 5 in 100 and the count becomes 6.
    const int32_t attempts = relic_in_use[item->kind_index]++;
    if (next_random() % 100 < attempts) {
      show_message("The artifact turns on you.");
      show_message("It crushes your mind!!! -- More --");
      hero.stats.hp = -1;
      await_key_press(' ');
      // This ends the program, so the refusal below is reached only when the roll spares the hero.
      show_death_screen(kRelicDeath);
    }
    show_message("%s",
                 opt_terse ? "Can't release it." : "You cannot bring yourself to release it.");
    return false;
  }
  if (!is_item_in_use(item)) return true;
  if ((item->item_flags & IF_CURSED) != 0) {
    show_message("You can't.  It appears to be cursed.");
    return false;
  }
  if (is_worn_ring(item) && worn_misc[kGauntletsSlot] != nullptr) {
    show_message("You have to remove your gauntlets first!");
    return false;
  }
  // The slot must be empty first: undo_ring asks whether such a ring is still worn and would
  // otherwise find this one and keep its effect.
  clear_item_slots(item);
  if (item->class_char == RING) undo_ring(item);
  if (item->class_char == MISC_MAGIC) undo_misc_magic(item);
  return true;
}

int32_t drop_command(ListNode *node) {
  // Set when the hero picks the item here, so that an entry handed in by a caller gets no thanks
  // from the trader.
  bool chosen_here = false;
  if (node == nullptr) {
    if (hero.action == 'd' && hero.item_in_use == nullptr) {
      choose_drop();
      return 0;
    }
    if (hero.action == 'd') {
      // Both fields are cleared before any test can return, so a refused drop leaves no command
      // half done.
      node = hero.item_in_use;
      hero.item_in_use = nullptr;
      hero.action = kActionNone;
    } else {
      node = choose_pack_item(hero.pack, "drop", kAnyKind, false, false);
    }
    // The entry may have left the pack between the two phases.
    if (node == nullptr || !is_in_pack(node)) return 0;
    chosen_here = true;
  }
  ItemRec *item = record(node);
  const char under = static_cast<char>(map_char(hero.pos.y, hero.pos.x));
  // The zero character needs its own test, because strchr would match it with the end of the list.
  if (under == '\0' || strchr(kDroppable, under) == nullptr) {
    show_message("Can't leave it here");
    return 0;
  }
  // Asked only after the square has been accepted, since a yes already takes the item off.
  if (!release_item_check(item)) return 0;
  if (item->class_char == SCROLL && item->kind_index == kScareMonsterScroll) {
    // Each drop wears the scroll down a step: a blessed one loses its blessing, and one without a
    // blessing becomes cursed.
    if ((item->item_flags & IF_BLESSED) != 0)
      item->item_flags &= ~IF_BLESSED;
    else
      item->item_flags |= IF_CURSED;
  }
  // A single item or a grouped entry leaves whole. Otherwise one is split off: from 5, the pack
  // keeps 4 and its entry, so pack_count stays.
  if (item->count < 2 || item->group != 0) {
    unlink_node(hero.pack, node);
    pack_count--;
  } else {
    ListNode *single = new_list_node(sizeof(ItemRec));
    ItemRec *copy = record(single);
    *copy = *item;
    copy->count = 1;
    // The copy must not share the list of contents with the entry left in the pack.
    copy->contents = nullptr;
    item->count--;
    node = single;
    item = copy;
  }
  item->pos = hero.pos;
  if (under == kWater) {
    // The message reads the record, so it has to come before the node is freed.
    show_message("Your %s sinks out of sight.", describe_item(item, true));
    free_item_node(node);
  } else if (level_type == LEVEL_TRADING_POST) {
    drop_object_near(node, false);
    if (chosen_here) show_message("Thanks for your donation to the fiend's flea market.");
  } else {
    link_node_front(level_items, node);
    mvaddch(hero.pos.y, hero.pos.x, static_cast<chtype>(item->class_char));
    show_message("Dropped %s", describe_item(item, true));
  }
  update_encumbrance(false, &hero);
  return 1;
}
