// The saving throws of every creature.
#include <chance.h>
#include <game_state.h>
#include <hero_stats.h>
#include <messages.h>
#include <rings.h>
#include <saving_throws.h>
#include <wizard.h>

#include <algorithm>
#include <cstdint>

// Rows: the nine classes, then the monsters; columns: saving-throw kinds 0 to 4.
const int32_t save_table[kSaveClasses][kSaveKinds] = {
    {14, 15, 16, 16, 17},  // fighter
    {14, 15, 16, 16, 17},  // ranger
    {14, 15, 16, 16, 17},  // paladin
    {14, 13, 11, 15, 12},  // magician
    {10, 13, 14, 16, 15},  // cleric
    {13, 12, 14, 16, 15},  // thief
    {13, 12, 14, 16, 15},  // assassin
    {10, 13, 14, 16, 15},  // druid
    {13, 12, 14, 16, 15},  // monk
    {14, 15, 16, 16, 17},  // monster
};

// Takes the base number from the table, lowers it for level, constitution and protection, and
// succeeds when a twenty-sided roll reaches it. A class outside the table uses the monsters' row,
// and an unknown kind uses column 0.
bool roll_saving_throw(int32_t kind, const CreatureRec *creature, int32_t modifier) {
  const int cls = creature->class_index >= 0 && creature->class_index < kSaveClasses
                      ? creature->class_index
                      : kMonsterClass;
  const int col = kind >= 0 && kind < kSaveKinds ? kind : 0;
  int32_t need = save_table[cls][col];
  const int32_t level = creature->stats.level;
  switch (cls) {
    case kMagician:
      // Division drops the fraction toward zero: level 3 changes nothing, level 4 gives -6 / 5 =
      // -1.
      need += (2 - 2 * level) / 5;
      break;
    case kCleric:
    case kDruid:
      need -= (level - 1) / 3;
      break;
    case kThief:
    case kAssassin:
    case kMonk:
      need += (2 - 2 * level) / 4;
      break;
    default:
      need -= (level - 1) / 2;
      break;  // fighters, rangers, paladins, monsters
  }
  if (kind == 0 && creature->stats.con > 18) need -= (creature->stats.con - 17) / 2;
  if (creature == &hero) {
    const int32_t cloak = worn_misc[kCloakSlot] != nullptr ? worn_misc[kCloakSlot]->value : 0;
    // Only the gain is capped at 4; a negative total raises the number needed.
    need -= std::min(sum_ring_bonus(kRingProtection) + cloak, 4);
  }
  need -= modifier;
  // A floor of 2 makes a roll of 1 fail. Unique monsters other than the hero lack that floor and
  // may save on any roll, while the cap of 20 lets a 20 succeed for everyone.
  if (creature == &hero || !has_flag(*creature, CF_UNIQUE)) need = std::max(need, 2);
  need = std::min(need, 20);
  if (wizard) show_message("need a %d to save", need);
  return 1 + next_random() % 20 >= need;
}
