// Armour worn and taken off.
#pragma once

constexpr int kArmourKinds = 8;
// The base armour class of each armour kind.
extern const int armour_base_class[kArmourKinds];

// The "W" command.
void wear_command();
// The "T" command.
void remove_worn_command();
