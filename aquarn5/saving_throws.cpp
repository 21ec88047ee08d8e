// The saving throws of every creature: the base numbers of each class and
// the roll against them.
#include <chance.h>
#include <files.h>
#include <game_state.h>
#include <hero_condition.h>
#include <messages.h>
#include <rings.h>
#include <saving_throws.h>

#include <cstdint>

namespace {

// A saving throw succeeds when a roll of 1 to 20 reaches a needed number, so whatever lowers that
// number helps the creature. The number starts in a table by class and danger and falls with level
// and high constitution; the hero's rings and cloak and the caller's modifier adjust it further.
constexpr int kSaveClasses = 5;
constexpr int kSaveTypes = 5;
constexpr int32_t kRingOfProtection = 0;
constexpr int32_t kMaxSaveBonus = 3;

constexpr int32_t kSavingThrowTable[kSaveClasses][kSaveTypes] = {
    {14, 15, 16, 16, 17}, {14, 13, 11, 15, 12}, {10, 13, 14, 16, 15},
    {13, 12, 14, 16, 15}, {14, 15, 16, 16, 17}};

}  // namespace

bool roll_saving_throw(int32_t type, const CreatureRec *creature, int32_t modifier) {
  int32_t cls = creature->class_index;
  if (cls < 0 || cls >= kSaveClasses) cls = kMonsterClass;
  if (type < 0 || type >= kSaveTypes) type = 0;
  int32_t need = kSavingThrowTable[cls][type];
  const int32_t level = creature->stats.level;
  switch (cls) {
    case kFighter: need -= (level - 1) / 2; break;
    // Division drops the fraction toward zero: level 3 gives -4 / 5 = 0, level 6 gives -10 / 5 =
    // -2.
    case kMagician: need += (2 - 2 * level) / 5; break;
    case kCleric: need -= (level - 1) / 3; break;
    case kThief: need += (2 - 2 * level) / 4; break;
    default: need -= level / 2; break;
  }
  if (type == 0 && creature->stats.con > 18) need -= (creature->stats.con - 17) / 2;
  if (creature == &hero) {
    const int32_t rings = sum_ring_bonus(kRingOfProtection);
    // The cap of 3 works upward only; a negative sum passes whole and raises the number needed.
    need -= rings < kMaxSaveBonus ? rings : kMaxSaveBonus;
    if (worn_misc[kCloakSlot] != nullptr) {
      const int32_t cloak = worn_misc[kCloakSlot]->value;
      need -= cloak < kMaxSaveBonus ? cloak : kMaxSaveBonus;
    }
  }
  need -= modifier;
  if (wizard) show_message("need a %d to save", need);
  return next_random() % 20 + 1 >= need;
}
