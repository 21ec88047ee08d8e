// Potions and timed effects: the quaff command, the timed potion effects,
// haste, strength, monster and magic detection, the food rings cost, and
// naming a kind after use.
#pragma once

#include <item_kinds.h>
#include <records.h>

#include <cstdint>

// A timed potion effect: the hero flag it sets, the fuse that ends it, its
// length, and the texts shown while hallucinating and otherwise.
struct PotionEffectRow {
  uint32_t flag;  // 0: the kind has no timed effect
  TimedRoutine fuse;
  int32_t turns;
  const char *tripping;
  const char *plain;
};

extern const PotionEffectRow potion_effect_table[kPotionKinds];
// The "q" command.
void apply_potion_effect();
// The timed effect of potion `kind`; the kind becomes known when `identify`
// is set and it is not known yet.
void apply_timed_effect(int kind, bool identify);
// 1 when the hero became hasted, 0 when he fainted instead.
bool haste_hero();
// Strength changes by `amount` within 3..31; the maximum record follows the
// strength without ring bonuses.
void change_strength(int amount);
// Whether magic detection and nymphs count the item as magic.
bool is_item_magic(const EntityRec *item);
// The hero begins to see invisible monsters.
void reveal_invisible_monsters();
// Shows (off = 0) or hides (off = 1) the sensed monsters; returns how many
// of those shown lie out of the hero's normal sight.
int toggle_monster_display(int off);
// Fuse: monster detection ends.
void end_monster_detection(int);
// Whether the stairs are in view.
bool check_stairs_seen();

// Offers to name an unidentified kind after use; a known kind loses its
// player name.
void offer_kind_name(ItemKind *kind);
