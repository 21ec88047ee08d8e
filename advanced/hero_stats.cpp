// The hero's abilities in effect and what a missile flies over.
#include <advanced/hero_stats.h>
#include <game_state.h>  // the worn slots
#include <records.h>

// The ability in effect: gauntlets of the kind fix it at 18, or 3 when cursed.
static int32_t ability_with_gauntlets(int32_t kind, int32_t own) {
  const ItemRec *gauntlets = worn_misc[kGauntletsSlot];
  if (gauntlets == nullptr || gauntlets->class_char != MISC_MAGIC || gauntlets->kind_index != kind)
    return own;
  return (gauntlets->item_flags & IF_CURSED) != 0 ? 3 : 18;
}

int32_t get_effective_strength() {
  return ability_with_gauntlets(kGauntletsOfOgrePower, hero.stats.str);
}

int32_t get_effective_dexterity() {
  return ability_with_gauntlets(kGauntletsOfDexterity, hero.stats.dex);
}

bool lets_missile_pass(int ch) {
  if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) return false;
  switch (ch) {
    case ' ':
    case '&':
    case '-':
    case '|':
    case '\\':
      return false;
    default:
      return true;
  }
}
