// Potions. Not built yet: no potion has an effect.
#include <potions.h>
#include <turns.h>

// Not yet built: the hero is not slowed.
void slow_down_hero() {}

// Not yet built: the abilities do not change.
void change_intelligence(int32_t) {}
void change_wisdom(int32_t) {}
void change_dexterity(int32_t) {}
void change_charisma(int32_t) {}
void change_constitution(int32_t) {}
void announce_strength_change(int32_t) {}

// Not yet built: no effect; the quaff command (a negative kind) takes no time.
void apply_potion_effect(int32_t kind, int32_t, uint32_t, int32_t) {
  if (kind < 0) took_time = false;
}
