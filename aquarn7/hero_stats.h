// The hero's abilities and progress: armour class, experience levels,
// strength, confusion and what is in use (the abilities in effect and what a
// missile flies over are the advanced games' shared ones).
#pragma once

#include <advanced/hero_stats.h>
#include <equipment.h>
#include <records.h>

#include <cstdint>

constexpr int kTitleLevels = 17;
constexpr int kTitleClasses = 9;

// Each class's title for levels 1 to 17; a higher level keeps the last.
extern const char *const title_table[kTitleClasses][kTitleLevels];

// Ring kinds read by the attributes, movement and sight.
constexpr int32_t kRingProtection = 0;
constexpr int32_t kRingAddStrength = 1;
constexpr int32_t kRingAlertness = 5;
constexpr int32_t kRingIllumination = 17;
constexpr int32_t kRingDelusion = 18;
constexpr int32_t kRingTeleportControl = 25;

// Whether one of the ring slots holds a ring of the kind.
bool hero_wears_ring(int32_t kind);
// The gauntlets worn, when they are of the kind; else null.
const ItemRec *worn_gauntlets_of(int32_t kind);

// The hero's armour class, at most 10; with `soft_ignored` leather, studded
// leather and padded armour count nothing.
int32_t compute_armour_class(bool soft_ignored);
// Sets the level from the experience points, rolling hit points for each
// level gained; returns the points the next level needs.
uint32_t update_experience_level();
// The hero loses a level; `cause` is the death cause when that kills.
void drain_hero_level(int16_t cause);
// Strength changes by `amount`, at most 25; none left kills.
void change_strength(int32_t amount);
// Confuses the hero for another 50 to 79 turns.
void confuse_hero();
// Whether the item is worn, wielded or a relic held in use.
bool is_item_in_use(const ItemRec *item);
// The title of the hero's class for his level.
const char *hero_title();
