// Rings: what a ring starts doing when it goes on, and the naming offer that
// follows the use of an item of an unknown kind.
#include <daemons.h>
#include <game_state.h>
#include <hero_condition.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <potions.h>
#include <rings.h>
#include <status.h>
#include <surroundings.h>
#include <timers.h>
#include <waking.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

// Putting a ring on runs through apply_ring_effects: it moves an ability by the ring's bonus, then
// starts a daemon, sets a hero flag or redraws the surroundings as the kind demands, and last
// passes the kind's guess slot to settle_kind_guess. A kind with no case in either switch still
// gets the status line redrawn.
int16_t moved(int16_t ability, int32_t by) { return static_cast<int16_t>(ability + by); }

}  // namespace

void change_ring_abilities(const ItemRec *ring, int32_t sign) {
  // A ring of value 2 gives 2 with sign 1 and -2 with sign -1; the two cancel as long as the value
  // is the same at both calls. A ring of -1 lowers the ability when it goes on.
  const int32_t by = sign * ring->value;
  switch (ring->kind_index) {
    case kRingAddStrengthKind: {
      // Only the current strength moves.
      const int16_t max_strength = hero.max_stats.str;
      change_strength(by);
      hero.max_stats.str = max_strength;
      break;
    }
    case kRingDexterityKind:
      hero.stats.dex = moved(hero.stats.dex, by);
      break;
    case kRingIntelligenceKind:
      hero.stats.intel = moved(hero.stats.intel, by);
      break;
    case kRingWisdomKind:
      hero.stats.wis = moved(hero.stats.wis, by);
      break;
    default:
      break;
  }
}

void apply_ring_effects(ItemRec *ring) {
  change_ring_abilities(ring, 1);
  switch (ring->kind_index) {
    case kRingSearchingKind:
      register_daemon(search_every_turn, nullptr, kPhaseAfter);
      break;
    case kRingTeleportationKind:
      register_daemon(teleport_at_random, nullptr, kPhaseAfter);
      break;
    case kRingExtraSightKind:
      set_flag(hero, CF_SEES_INVISIBLE);
      show_message("Your eyes begin to tingle");
      look_around(false, true);
      break;
    case kRingIlluminationKind:
      if (hero_room != nullptr) look_around(false, true);
      break;
    case kRingAggravateKind:
      rouse_all_monsters();
      break;
    case kRingFireResistanceKind:
      set_flag(hero, CF_RESISTS_FIRE);
      break;
    case kRingWarmthKind:
      set_flag(hero, CF_RESISTS_COLD);
      break;
    default:
      break;
  }
  draw_status_line(false);
  const int32_t kind = ring->kind_index;
  // The kind indexes both tables, so one outside 0 to kRingKinds - 1 is passed over without a
  // naming offer.
  if (kind >= 0 && kind < kRingKinds)
    settle_kind_guess(ring_guess[kind], ring_known[kind], (ring->item_flags & IF_BONUS_KNOWN) != 0);
  show_message("");
}

// The guess comes by reference because the caller's own pointer is freed and nulled, or replaced
// by a new block that the slot then owns.
void settle_kind_guess(char *&guess, bool kind_known, bool item_identified) {
  if (kind_known) {
    if (guess != nullptr) {
      free(guess);
      alloc_count--;
      guess = nullptr;
    }
    return;
  }
  if (!opt_askme || item_identified || guess != nullptr) return;
  show_message("%s", opt_terse ? "Call it: " : "What do you want to call it? ");
  line_buffer[0] = '\0';
  if (edit_text_line(line_buffer, sizeof line_buffer, message_window) != kEditDone) return;
  // An empty answer, like an unfinished one, leaves the guess null, so the question comes up again
  // at the next use.
  if (line_buffer[0] == '\0') return;
  const size_t length = strlen(line_buffer);
  guess = static_cast<char *>(alloc_counted(length + 1));
  memcpy(guess, line_buffer, length + 1);
}
