// Monster ranged attacks and summons: breath weapons, the magic missile, the
// sonic blast, calls for helpers, and the choice of a missile to throw.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <death.h>
#include <map_helpers.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monster_turns.h>
#include <monsters.h>
#include <movement.h>
#include <options.h>
#include <ranged_attacks.h>
#include <saving_throws.h>
#include <squares.h>
#include <sticks.h>
#include <surroundings.h>
#include <throwing.h>
#include "turn_state.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

// fire_sonic_blast flies this record but takes its damage from the two constants below, not from
// the dice text here.
ItemRec sonic_projectile = {GOLD, {}, 0, "", "150", nullptr, 0, 0, 0, 0, 0, 0, 0, 0, ""};
// One record serves every caster: cast_monster_missile rewrites its dice text before each flight,
// so nothing of an earlier cast may be relied on.
ItemRec magic_missile_projectile = {GOLD, {}, 0, "", "", nullptr, 0, 6, 100, 1, 0, 0, 0, 0, ""};

namespace {

// Damage when the hero makes his saving throw; kSonicFull applies when he fails it.
constexpr int32_t kSonicSoft = 75;
constexpr int32_t kSonicFull = 150;
constexpr int32_t kMaxMissileLevel = 99999;  // keeps "%dd4" within the damage text

// Breath kinds: the fixed flag, the bolt's name and the immunity a random
// breather gains first. The fixed kinds are used in this order.
struct BreathRow {
  uint32_t flag;
  const char *bolt;
  uint32_t immunity;
};
constexpr BreathRow breath_table[] = {
    {CF_BREATHES_ACID, "acid", CF_RESISTS_ACID},
    {CF_BREATHES_FIRE, "flame", CF_FIRE_RESISTANT},
    {CF_BREATHES_LIGHTNING, "lightning bolt", CF_LIGHTNING_RESISTANT},
    {CF_BREATHES_CHLORINE, "chlorine gas", CF_RESISTS_GAS},
    {CF_BREATHES_ICE, "ice", CF_COLD_RESISTANT},
    {CF_BREATHES_NERVE_GAS, "nerve gas", CF_RESISTS_PARALYSIS},
    {CF_BREATHES_SLEEP, "sleeping gas", CF_RESISTS_SLEEP},
    {CF_BREATHES_SLOW, "slow gas", CF_RESISTS_SLOW},
    {CF_BREATHES_CONFUSION, "confusion gas", CF_CONFUSION_PROOF},
    {CF_BREATHES_FEAR, "fear gas", CF_RESISTS_FEAR},
};
constexpr int kBreathKinds = static_cast<int>(std::size(breath_table));

// The hero stops running after a ranged attack, his typed-ahead keys gone
// when the flush option asks.
void stop_hero() {
  running = false;
  if (opt_flush) flushinp();
}

}  // namespace

// The bolt does as much damage as the monster has hit points at that moment, so a wounded breather
// is weaker: 40 left means 40 damage. Each call spends one breath flag, either the random one or
// the first fixed one found.
void fire_monster_breath(CreatureRec *monster) {
  const int32_t damage = monster->stats.hp;
  clear_flag(*monster, CF_LURKING);
  // The last row, fear gas, is the fallback when neither the random flag nor a fixed one is set.
  const BreathRow *breath = &breath_table[kBreathKinds - 1];
  if (has_flag(*monster, CF_BREATHES_RANDOM)) {
    clear_flag(*monster, CF_BREATHES_RANDOM);
    breath = &breath_table[next_random() % kBreathKinds];
    // Set before the bolt is launched, so the immunity already holds while the bolt is resolved.
    // It is not taken back here.
    set_flag(*monster, breath->immunity);
  } else {
    for (const BreathRow &row : breath_table) {
      if (has_flag(*monster, row.flag)) {
        breath = &row;
        break;
      }
    }
    // Only the kind just used is spent. A monster with both fire and ice breathes flame now and
    // keeps ice for a later call.
    clear_flag(*monster, breath->flag);
  }
  launch_bolt(monster, monster->pos, monster->next_step, true, monster->kind_index, breath->bolt,
              damage);
  stop_hero();
}

// The dice text must be written before the strike, and the flight must come before it too, because
// the strike is aimed at the position the flight leaves in the record. A level 7 caster throws
// "7d4", 7 to 28 points; a negative level is clamped to "0d4".
void cast_monster_missile(CreatureRec *monster) {
  ItemRec &missile = magic_missile_projectile;
  snprintf(missile.thrown_dice, sizeof missile.thrown_dice, "%dd4",
           std::clamp<int32_t>(monster->stats.level, 0, kMaxMissileLevel));
  fly_thrown_object(&missile, monster->next_step.y, monster->next_step.x, monster);
  strike_with_missile(missile.pos.y, missile.pos.x, &missile, monster);
  clear_flag(*monster, CF_CASTS_MISSILE);
  clear_flag(*monster, CF_LURKING);
  stop_hero();
}

void fire_sonic_blast(CreatureRec *monster) {
  clear_flag(*monster, CF_SONIC_BLAST);
  clear_flag(*monster, CF_LURKING);
  fly_thrown_object(&sonic_projectile, monster->next_step.y, monster->next_step.x, monster);
  const int32_t damage = roll_saving_throw(3, &hero, -3) ? kSonicSoft : kSonicFull;
  show_message("%s's sonic blast hits you",
               format_creature_name(describe_monster_state(monster), true));
  // The loss does not depend on where the projectile came down. A hero with 80 hit points is left
  // with 5 after a successful save and dies at -70 without one.
  hero.stats.hp -= damage;
  if (hero.stats.hp <= 0) show_death_screen(monster->kind_index);
  stop_hero();
  interrupt_hero_action();
}

// Gives up before touching any flag when the caller's square is not visible or there is no free
// spot near the hero, so the call can still be made later.
void call_monster_helpers(CreatureRec *monster) {
  if (!is_spot_visible(monster->pos.y, monster->pos.x) || find_free_spot(&hero.pos, 2) == nullptr)
    return;
  const bool unique = has_flag(*monster, CF_UNIQUE);
  // An ordinary monster calls once. A unique one keeps the flag and is limited by the shrinking
  // count below.
  if (!unique) clear_flag(*monster, CF_SUMMONS);
  clear_flag(*monster, CF_LURKING);
  const int32_t row = monster->kind_index;
  const char *summoned_name = monster_kind_table[row].summoned;
  const int32_t kind = find_monster_by_name(summoned_name != nullptr ? summoned_name : "");
  const char *kind_name = monster_kind_name(kind);
  const bool made = monster_made[kind] != 0;
  if (!hero_sees_monster(*monster, false)) {
    if (made)
      show_message("%ss seem to appear from nowhere!", kind_name);
    else
      monster_summon_count[row] = 0;
  } else {
    const char *name = format_creature_name(describe_monster_state(monster), true);
    if (made) {
      show_message("%s summons %ss for help", name, kind_name);
    } else {
      show_message("%s appears dismayed", name);
      // Zeroing the count makes both creation loops below do nothing. It is stored by kind, so it
      // holds for other monsters of this row as well.
      monster_summon_count[row] = 0;
    }
  }
  const int32_t count = monster_summon_count[row];
  if (count != 0 && unique) {
    // The local count keeps the old value for this call. With 4 stored and a chance of 10, four
    // helpers are tried now, 3 remain for the next call and the chance becomes 20. Doubling is
    // done in 32 bits and capped, so 20000 gives 32767 rather than wrapping negative.
    monster_summon_count[row] = static_cast<int16_t>(count - 1);
    monster->summon_chance = static_cast<int16_t>(
        std::min<int32_t>(2 * static_cast<int32_t>(monster->summon_chance), INT16_MAX));
  }
  int32_t failed = 0;
  for (int32_t i = 0; i < count; ++i)
    if (!create_monster_near(&hero, kind, false)) ++failed;
  // Helpers that found no place by the hero get one more try beside the caller; those that fail
  // again are dropped.
  for (int32_t i = 0; i < failed; ++i) create_monster_near(monster, kind, false);
  reveal_room_at(hero.pos);
  set_flag(*monster, CF_HAS_SUMMONED);
}

// One pass notes the last pack node of each weapon kind, then the tests below pick by fixed
// preference. Bolts, arrows and rocks count only if their launcher is in the pack too. The node
// returned stays linked in the pack.
ListNode *pick_monster_missile(CreatureRec *monster) {
  ListNode *noted[kWeaponKinds] = {};
  ListNode *axe = nullptr;
  for (ListNode *node = monster->pack; node != nullptr; node = node->next) {
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    if (item->class_char == RELIC && item->kind_index == kRelicAxe) axe = node;
    // The range test guards the index into noted.
    if (item->class_char != WEAPON || item->kind_index < 0 || item->kind_index >= kWeaponKinds)
      continue;
    // A lone dagger is kept back. The test is per pack entry, so two separate single daggers do
    // not qualify, while one entry of 2 does.
    if (item->kind_index == kWeaponDagger && item->count <= 1) continue;
    noted[item->kind_index] = node;
  }
  if (axe != nullptr) return axe;
  if (noted[kWeaponCrossbowBolt] != nullptr && noted[kWeaponCrossbow] != nullptr)
    return noted[kWeaponCrossbowBolt];
  if (noted[kWeaponArrow] != nullptr && noted[kWeaponShortBow] != nullptr)
    return noted[kWeaponArrow];
  if (noted[kWeaponSpear] != nullptr) return noted[kWeaponSpear];
  if (noted[kWeaponDagger] != nullptr) return noted[kWeaponDagger];
  if (noted[kWeaponRock] != nullptr && noted[kWeaponSling] != nullptr) return noted[kWeaponRock];
  // Null when there is no dart either, which callers must expect.
  return noted[kWeaponDart];
}
