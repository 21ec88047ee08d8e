// The blessing word of item names and the values of rings and miscellaneous
// items made to order.
#include <advanced/item_creation.h>
#include <records.h>

#include <cstdlib>

const char *get_blessing_prefix(uint32_t item_flags) {
  if ((item_flags & IF_BONUS_KNOWN) == 0) return "";
  if ((item_flags & IF_CURSED) != 0) return "cursed ";
  if ((item_flags & IF_BLESSED) != 0) return "blessed ";
  return "normal ";
}

bool ring_takes_bonus(int32_t kind) {
  switch (kind) {
    case 0:   // protection
    case 1:   // add strength
    case 7:   // dexterity
    case 8:   // increase damage
    case 10:  // slow digestion
    case 13:  // intelligence
    case 14:  // wisdom
      return true;
    default:
      return false;
  }
}

int32_t made_misc_value(int32_t kind, int32_t bonus) {
  switch (kind) {
    case 0:  // alchemy jug
      return pick_jug_potion();
    case 4:  // bracers of defense
      return 2 * bonus + 1;
    case 5:  // the chimes, drums, dusts and ointment: charges
    case 6:
    case 9:
    case 10:
    case 11:
    case 15:
      return (std::abs(bonus) + 1) * 5;
    case 7:  // cloak of displacement: its misses
      return 2;
    case 8:  // cloak of protection
      return bonus;
    default:
      return 0;
  }
}
