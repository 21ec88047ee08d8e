// Rings worn in the eight ring slots: what a ring does when put on, the
// abilities rings change and the naming offer after an unknown kind was used
// (the summed bonus, a ring's food and the bonus text of ring names are the
// advanced games' shared ones).
#pragma once

#include <advanced/rings.h>
#include <records.h>

#include <cstdint>

// Ring kinds the rules of putting on and taking off read.
constexpr int32_t kRingProtectionKind = 0;
constexpr int32_t kRingAddStrengthKind = 1;
constexpr int32_t kRingSearchingKind = 3;
constexpr int32_t kRingExtraSightKind = 4;
constexpr int32_t kRingAggravateKind = 6;
constexpr int32_t kRingDexterityKind = 7;
constexpr int32_t kRingTeleportationKind = 11;
constexpr int32_t kRingIntelligenceKind = 13;
constexpr int32_t kRingWisdomKind = 14;
constexpr int32_t kRingSustainHealthKind = 15;
constexpr int32_t kRingIlluminationKind = 17;
constexpr int32_t kRingFireResistanceKind = 21;
constexpr int32_t kRingWarmthKind = 22;

// Moves the ability a ring of strength, dexterity, intelligence or wisdom
// changes by its bonus times the sign (1 on, -1 off); the maximum strength
// stays.
void change_ring_abilities(const ItemRec *ring, int32_t sign);
// What the ring just put on starts doing; then the status line and the
// naming offer.
void apply_ring_effects(ItemRec *ring);
// After an item of a kind was used: a known kind loses its guessed name; an
// unknown one, with "askme" on, when the item is not itself identified and
// the kind has no guess yet, gets the name the player types.
void settle_kind_guess(char *&guess, bool kind_known, bool item_identified);
