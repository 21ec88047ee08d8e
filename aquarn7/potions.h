// Potions: the quaff command and every potion effect, the ability changes and
// restorations, haste and slowness, the detection display, and how long using
// an item takes.
#pragma once

#include <records.h>

#include <cstdint>

// Potion kinds that other modules name.
constexpr int32_t kPotionGainAbility = 1;
constexpr int32_t kPotionFoodDetection = 12;

// With a negative kind, the quaff command in two phases (its result is then
// the pending action of the first phase); otherwise applies the kind's effect
// at once. `ability` serves gain ability; `flags` give cursed and blessed; a
// non-zero `identify` lets the effect make the kind known.
int32_t apply_potion_effect(int32_t kind, int32_t ability, uint32_t flags, int32_t identify);

// The abilities change by a signed amount, within their bounds.
void change_intelligence(int32_t amount);
void announce_strength_change(int32_t amount);
void change_wisdom(int32_t amount);
void change_dexterity(int32_t amount);
void change_constitution(int32_t amount);
void change_charisma(int32_t amount);
// The abilities come back by a positive amount, never past their maximum.
void recover_intelligence(int32_t amount);
void recover_wisdom(int32_t amount);
void recover_dexterity(int32_t amount);
void recover_constitution(int32_t amount);
void recover_charisma(int32_t amount);

// Speeds the hero up (or cures his slowness first); a hasted hero faints.
void haste_hero(bool blessed);
// Slows the hero down, or only ends his haste.
void slow_down_hero();

// The actions that using the pack entry takes, or -1 when it cannot be used.
int32_t compute_use_time(ListNode *entry);

// The first phase of quaffing or reading: the chosen entry becomes the item
// in use, its use time the delay, and the action `action` for an item of
// `own_class` or the use of a magic item for any other. None: no time spent.
void begin_item_use(const char *verb, int32_t filter, int32_t own_class, int16_t action);
// The second phase: the item in use leaves the pack and the action ends;
// null when it is no longer in the pack.
ListNode *take_item_in_use();

// Shows what detection drew into overlay_window over the map, after a
// "-- More --" wait.
void show_detection_display();
// Shows "-- More --" after the message, waits for a space and clears the line.
void wait_for_more();
// The guess-name rule after a potion or scroll: a known kind drops its guess;
// an unknown one from the pack may be named when "askme" is on.
void settle_kind_guess(ListNode *used, bool known, char *&guess);
