// Armour: its table, and armour worn and taken off.
#pragma once

#include <cstdint>

constexpr int kArmourKinds = 8;
constexpr int kRingMail = 1;
// The name, running sum of chances and base armour class of each kind.
extern const char *const armour_names[kArmourKinds];
extern const uint8_t armour_odds[kArmourKinds];
extern const int armour_base_class[kArmourKinds];

// The "W" command.
void wear_command();
// The "T" command.
void remove_worn_command();
