// New sticks; zapping is a stand-in until sticks are built: it does nothing.
#include <item_kinds.h>
#include <chance.h>
#include <records.h>
#include <sticks.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kFewestCharges = 3;
constexpr int kChargeSpread = 5;
constexpr int kFewestLightCharges = 10;
constexpr int kLightChargeSpread = 10;
constexpr int kStrikingBonus = 3;

}  // namespace

void zap_command(bool) {}

void prepare_new_stick(ItemRec *item) {
  bool staff = item->kind >= 0 && item->kind < kStickKinds && stick_type[item->kind] != nullptr &&
               strcmp(stick_type[item->kind], "staff") == 0;
  snprintf(item->damage, sizeof item->damage, "%s", staff ? "2d3" : "1d1");
  snprintf(item->thrown, sizeof item->thrown, "%s", "1d1");
  if (item->kind == kStickLight)
    item->value = random_below(kLightChargeSpread) + kFewestLightCharges;
  else
    item->value = random_below(kChargeSpread) + kFewestCharges;
  if (item->kind == kStickStriking) {
    item->hit_bonus = kStrikingBonus;
    item->dmg_bonus = kStrikingBonus;
    snprintf(item->damage, sizeof item->damage, "%s", "1d8");
  }
}
