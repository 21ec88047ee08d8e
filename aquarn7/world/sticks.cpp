// Sticks: a new stick's values and the charge text of its name. Zapping is
// not built yet.
#include <kinds.h>
#include <options.h>
#include <random.h>
#include <sticks.h>

#include <cstdio>
#include <cstring>

namespace {
constexpr int32_t kLightStick = 0;
constexpr int32_t kStrikingStick = 1;
constexpr int32_t kStaffWeight = 100;
constexpr int32_t kWandWeight = 60;
}  // namespace

// placeholder: nothing is zapped.
bool zap_command(int32_t, uint32_t) { return false; }

// Not yet built: a monster's stick does nothing.
void zap_stick_at_hero(CreatureRec *) {}

void prepare_new_stick(ItemRec *item) {
  const int32_t kind = item->kind_index;
  const bool staff = kind >= 0 && kind < kStickKinds && stick_types[kind] != nullptr &&
                     strcmp(stick_types[kind], "staff") == 0;
  const bool striking = kind == kStrikingStick;
  if (staff) {
    item->weight = kStaffWeight;
    item->value = kind == kLightStick ? next_random() % 10 + 20 : next_random() % 10 + 5;
    snprintf(item->hit_dice, sizeof item->hit_dice, "%s", striking ? "2d8" : "2d3");
  } else {
    item->weight = kWandWeight;
    item->value = kind == kLightStick ? next_random() % 10 + 10 : next_random() % 5 + 3;
    snprintf(item->hit_dice, sizeof item->hit_dice, "%s", striking ? "1d8" : "1d3");
  }
  item->hit_bonus = striking ? 3 : 1;
  item->damage_bonus = striking ? 3 : 0;
  snprintf(item->thrown_dice, sizeof item->thrown_dice, "%s", "1d1");
}

const char *format_charge_text(const ItemRec *item) {
  static char text[32];
  if ((item->item_flags & IF_BONUS_KNOWN) == 0) return "";
  snprintf(text, sizeof text, opt_terse ? " [%d]" : " [%d charges]", item->value);
  return text;
}
// Not yet built: the bolt flies nowhere and strikes nothing.
void launch_bolt(CreatureRec *, GridPos, GridPos, bool, int16_t, const char *, int32_t) {}
