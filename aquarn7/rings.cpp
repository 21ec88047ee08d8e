// Rings: the effects that start when one is put on, the food the worn rings
// burn, and the bonus text of ring names.
#include <daemons.h>
#include <equipment.h>
#include <hero_stats.h>
#include <item_names.h>
#include <map_helpers.h>
#include <messages.h>
#include <movement.h>
#include <rings.h>
#include <rooms.h>
#include <status.h>
#include <timers.h>

namespace {

// These values are matched against an item's kind_index, so they must agree with the ring kind
// numbers. Gaps such as 5 are kinds without a name here.
enum RingKind : int32_t {
  kProtection = 0,
  kAddStrength = 1,
  kSustainAbility = 2,
  kSearching = 3,
  kExtraSight = 4,
  kAggravateMonster = 6,
  kDexterity = 7,
  kIncreaseDamage = 8,
  kRegeneration = 9,
  kSlowDigestion = 10,
  kTeleportation = 11,
  kAddIntelligence = 13,
  kIncreaseWisdom = 14,
  kSustainHealth = 15,
  kCarrying = 16,
  kIllumination = 17,
  kFireResistance = 21,
  kWarmth = 22,
  kVampiricRegeneration = 23,
};

// The sum is computed as a 32-bit value and narrowed back; a negative amount lowers the ability.
int16_t raised(int16_t ability, int32_t by) { return static_cast<int16_t>(ability + by); }

}  // namespace

void apply_ring_effects(ListNode *node) {
  const ItemRec *ring = static_cast<const ItemRec *>(node->data);
  switch (ring->kind_index) {
    case kAddStrength: {
      // Only the current strength moves.
      const int16_t max_strength = hero.max_stats.str;
      change_strength(ring->value);
      // Restores the maximum saved above, whatever change_strength did to it.
      hero.max_stats.str = max_strength;
      break;
    }
    case kSearching:
      register_daemon(search_every_turn, nullptr, kPhaseAfter);
      break;
    case kExtraSight:
      // The flag goes in before the redraw, so the surroundings are shown with the new sight.
      set_flag(hero, CF_SEES_INVISIBLE);
      show_message("Your eyes begin to tingle");
      reveal_around_hero();
      break;
    case kAggravateMonster:
      rouse_all_monsters(true, true);
      break;
    case kDexterity:
      // Added straight to the current value, so unlike strength there is no maximum to restore.
      hero.stats.dex = raised(hero.stats.dex, ring->value);
      break;
    case kTeleportation:
      register_daemon(teleport_at_random, nullptr, kPhaseAfter);
      break;
    case kAddIntelligence:
      hero.stats.intel = raised(hero.stats.intel, ring->value);
      break;
    case kIncreaseWisdom:
      hero.stats.wis = raised(hero.stats.wis, ring->value);
      break;
    case kIllumination:
      // Outside a room nothing is redrawn.
      if (find_room_at(&hero.pos) != nullptr) reveal_around_hero();
      break;
    case kFireResistance:
      set_flag(hero, CF_FIRE_RESISTANT);
      break;
    case kWarmth:
      set_flag(hero, CF_COLD_RESISTANT);
      break;
    // The remaining kinds, such as protection or slow digestion, start nothing at this point.
    default:
      break;
  }
  // Drawn after the switch so that the line shows the changed abilities.
  draw_status_line(false);
  settle_kind_guess(node);
}
