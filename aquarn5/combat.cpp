// Melee and missile attacks: the to-hit table, one attack of any creature
// on any other, the hero's blows and the monsters' blows with their special
// hits.
#include <armour_class.h>
#include <chance.h>
#include <combat.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <equipment.h>
#include <fight_reports.h>
#include <files.h>
#include <game_state.h>
#include <hero_condition.h>
#include <hero_stats.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <item_names.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monster_turns.h>
#include <monsters.h>
#include <movement.h>
#include <options.h>
#include <potions.h>
#include <rings.h>
#include <rooms.h>
#include <saving_throws.h>
#include <squares.h>
#include <status.h>
#include <surroundings.h>
#include <throwing.h>
#include <timers.h>
#include <turn_state.h>
#include <waking.h>
#include <windows.h>
#include <world_state.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Resolves blows between the hero and the monsters. attack_monster_at and attack_hero settle
// disguises, ambushes and the weapon, then call roll_attack, which walks the damage text segment
// by segment, tests each against roll_to_hit and passes hits to strike_segment or
// apply_relic_effect. These change hit points but leave death to the callers: after_hero_hit
// removes a dead monster, and attack_hero shows the death screen before a monster's special hits
// are applied. Lasting effects on the hero are flags and counters paired with fuses, so a flag and
// its fuse must be set together.
constexpr int32_t kRingOfSustainAbility = 2;
constexpr int32_t kRingOfIncreaseDamage = 8;
constexpr int32_t kRingOfSustainHealth = 15;
constexpr int32_t kRingOfVampiricRegeneration = 23;
constexpr int32_t kStickOfStriking = 1;
constexpr int32_t kCloakOfDisplacement = 7;
constexpr char kGoldClass = '*';
constexpr int32_t kGoldValue = 11;
constexpr int32_t kDeathByStone = -1;

// Relic rows with their own effects in melee.
constexpr int32_t kRelicDaggers = 0;
constexpr int32_t kRelicAnkh = 2;
constexpr int32_t kRelicStaff = 3;
constexpr int32_t kRelicMorningStar = 9;
constexpr int32_t kRelicFlail = 10;
// Indexed by the relic's kind_index. A slash separates segments that are rolled to hit on their
// own, so the last row can wound, paralyze and confuse in one attack; words go to
// apply_relic_effect, and a null row makes roll_attack return false.
const char *const kRelicDamage[kRelicKinds] = {
    "1d4+1/1d4+1", nullptr, nullptr, "1d8", "destroy", "2d8+1", nullptr, nullptr, nullptr,
    "3d10", "3d6/paralyze/confuse"};

struct ToHitRow {
  // The total needed at the start level against armour class 10.
  int32_t base;
  // Higher levels count as this one.
  int32_t level_cap;
  // The need falls by gain for each full step of levels beyond start.
  int32_t gain;
  int32_t start;
  int32_t step;
};
// Rows 0 to 3 belong to the class indexes of the same number; row 4 also serves every index out of
// range. In row 1, level 11 is two steps of 5 past level 1, so the need drops from 9 to 5.
constexpr ToHitRow kToHitTable[5] = {
    {10, 25, 2, 1, 2}, {9, 18, 2, 1, 5}, {10, 19, 2, 1, 3}, {10, 21, 2, 1, 4}, {7, 25, 1, 0, 2}};
constexpr int32_t kNaturalTopNeed = 20;
constexpr int32_t kNeedCountedAsTop = 25;

constexpr int32_t kSaveMagic = 4;
constexpr int32_t kSavePoison = 0;
constexpr int32_t kSaveStone = 1;
constexpr int32_t kSaveFear = 2;

// Null is accepted, so an empty hand counts as no relic.
bool is_relic(const ItemRec *item) { return item != nullptr && item->class_char == kRelicClass; }

// Reads a number at *text, moving past it.
int32_t read_number(const char *&text) {
  // Without a digit the result is 0 and the pointer stays put, which lets roll_attack check the
  // character after the number.
  int32_t n = 0;
  while (isdigit(static_cast<unsigned char>(*text))) n = n * 10 + (*text++ - '0');
  return n;
}

// Finds the list node by the record's address, because kill_monster takes a node; null when the
// monster is not in the list.
ListNode *node_of(const CreatureRec *monster) {
  for (ListNode *node = monster_list; node != nullptr; node = node->next)
    if (node->data == monster) return node;
  return nullptr;
}

// Lengthens a running fuse instead of starting a second one, so an effect with 4 turns left that
// gains 6 ends after 10.
void add_fuse_turns(TimerRoutine routine, int32_t turns) {
  TimerSlot *slot = locate_fuse_slot(routine);
  if (slot != nullptr)
    slot->turns += turns;
  else
    register_fuse(routine, nullptr, turns, kPhaseAfter);
}

// The monster's kind index doubles as the cause of death; kDeathByStone is negative and so cannot
// be mistaken for a kind.
void hero_dies_if_spent(const CreatureRec *monster) {
  if (hero.stats.hp <= 0) show_death_screen(monster->kind_index);
}

// The hit and damage bonuses of one segment before armour.
void add_weapon_bonuses(const CreatureRec *attacker, const ItemRec *weapon, bool melee_relic,
                        bool backstab, int32_t *hit, int32_t *damage) {
  if (melee_relic) {
    const int32_t relic = weapon->kind_index;
    if (relic == kRelicDaggers) {
      const bool by_hero = attacker == &hero;
      const int32_t str = by_hero ? get_effective_strength() : attacker->stats.str;
      const int32_t dex = by_hero ? get_effective_dexterity() : attacker->stats.dex;
      // Only the hero pays for weak attributes: strength or dexterity below 16 costs 3 on both
      // rolls. At strength 18 the daggers add 6 + 2 to hit and 6 + 4 to damage, before the
      // dexterity bonus.
      if (by_hero && (str < 16 || dex < 16)) {
        *hit -= 3;
        *damage -= 3;
      } else {
        *hit += 6 + (str - 10) / 3 + compute_attribute_bonus(dex);
        *damage += 6 + (str - 9) / 2 + compute_attribute_bonus(dex);
      }
    } else if (relic == kRelicStaff) {
      *hit += 2;
      *damage += 2;
    } else if (relic == kRelicMorningStar || relic == kRelicFlail) {
      *hit += 3;
      *damage += 3;
    }
  } else if (weapon != nullptr) {
    *hit += weapon->hit_bonus;
    *damage += weapon->damage_bonus;
  }
  if (has_flag(*attacker, CF_SICKENED)) *hit -= 2;
  // Encumbrance 0 gives the hero 2 to hit, and level 3 turns that into -1.
  if (attacker == &hero) {
    *hit += 2 - encumbrance_level;
    *damage += sum_ring_bonus(kRingOfIncreaseDamage) + compute_hunger_penalty();
  }
  if (backstab) *hit += 4;
}

// The soul, paralysis and confusion effects of a relic's hit.
void apply_relic_effect(CreatureRec *attacker, CreatureRec *defender, const char *word) {
  const bool on_hero = defender == &hero;
  // Only the length of the word is compared, because the text may go on with a slash and further
  // segments.
  if (strncmp(word, "destroy", 7) == 0) {
    if (on_hero) {
      show_message("You feel a tug at your life force.");
      if (!roll_saving_throw(kSaveMagic, &hero, -4)) {
        show_message("The wand devours your soul.");
        // Only the hit points are emptied here; attack_hero notices this and shows the death
        // screen.
        hero.stats.hp = 0;
      }
    } else if (!roll_saving_throw(kSaveMagic, defender, -4)) {
      // The half is taken before the defender's points are cleared: a victim with 30 gives 15, up
      // to the attacker's maximum.
      attacker->stats.hp += defender->stats.hp / 2;
      if (attacker->stats.hp > attacker->max_stats.hp) attacker->stats.hp = attacker->max_stats.hp;
      defender->stats.hp = 0;
      show_message("The artifact draws energy.");
    }
  } else if (strncmp(word, "paralyze", 8) == 0) {
    // A successful save ends the effect without a message, for monsters and the hero alike.
    if (roll_saving_throw(kSaveMagic, defender, 0)) return;
    if (!on_hero) {
      clear_flag(*defender, CF_AWAKE);
      set_flag(*defender, CF_HELD);
      show_message("The artifact hums happily.");
    } else if (!has_flag(hero, CF_PASSES_WALLS)) {
      show_message("You stiffen up.");
      no_command += 6;
    }
  } else if (strncmp(word, "confuse", 7) == 0) {
    const bool saved = roll_saving_throw(kSaveMagic, defender, 0);
    if (!on_hero) {
      if (!saved && !has_flag(*defender, CF_CONFUSION_PROOF)) {
        set_flag(*defender, CF_CONFUSED);
        show_message("The artifact warms with pleasure.");
      }
    } else if (saved || has_flag(hero, CF_CONFUSION_PROOF)) {
      show_message("You feel dizzy, but it quickly passes.");
    } else {
      show_message("You feel disoriented.");
      // Lasts 20 to 27 turns, added to any confusion already running.
      add_fuse_turns(end_confusion, 20 + next_random() % 8);
      set_flag(hero, CF_CONFUSED);
    }
  }
}

// Rolls the damage of one dice segment that hit; -1 when a cloak of
// displacement turned it aside.
int32_t strike_segment(CreatureRec *attacker, CreatureRec *defender, const ItemRec *weapon,
                       bool melee_relic, bool backstab, int32_t count, int32_t sides,
                       int32_t plus, int32_t damage_bonus, int32_t hit_bonus) {
  int32_t roll = 0;
  // With this relic in use the hero's dice show their highest faces, so 3d6 gives 18.
  if (attacker == &hero && relic_in_use[kRelicAnkh] != 0)
    roll = count * sides;
  else
    for (int32_t i = 0; i < count; ++i) roll += sides > 0 ? 1 + next_random() % sides : 1;
  if (wizard && count + sides > 0 && roll <= 0)
    show_message("Damage for %dd%d came out %d.", count, sides, roll);
  const int32_t str = defender == &hero ? attacker->stats.str : get_effective_strength();
  // The division truncates toward zero: strength 16 adds 3, 8 adds nothing and 6 takes 1 away.
  int32_t damage = plus + roll + damage_bonus + (str - 9) / 2;
  // Halving comes before the backstab multiple, so 9 becomes 4 and then 8 when doubled.
  if (has_flag(*defender, CF_HALF_DAMAGE)) damage /= 2;
  if (backstab) {
    // Levels 1 to 4 double the damage, 5 to 8 triple it, and so on. Monsters stop at 5 times; the
    // daggers add one more after that limit.
    int32_t times = (attacker->stats.level - 1) / 4 + 2;
    if (attacker != &hero && times > 5) times = 5;
    if (melee_relic && weapon->kind_index == kRelicDaggers) ++times;
    damage *= times;
  }
  // The blow makes another creature of the same kind beside the defender and does no damage
  // itself.
  if (has_flag(*defender, CF_SPLITS)) {
    create_monster_near(defender, defender->kind_index, false);
    reveal_room_at(hero.pos);
    damage = 0;
  }
  // Relics get through even when they are metal, and so do bare hands.
  if (has_flag(*defender, CF_METAL_PROOF) && weapon != nullptr && !is_relic(weapon) &&
      (weapon->item_flags & IF_METAL) != 0)
    damage = 0;
  if (defender == &hero && worn_misc[kCloakSlot] != nullptr &&
      worn_misc[kCloakSlot]->kind_index == kCloakOfDisplacement &&
      !has_flag(*attacker, CF_SAW_THROUGH_CLOAK) &&
      (weapon == nullptr || weapon->class_char != kSpellMissile)) {
    // The flag marks this attacker as no longer fooled, so the cloak turns aside only one strike
    // from each. Spell missiles ignore it.
    set_flag(*attacker, CF_SAW_THROUGH_CLOAK);
    if (is_spot_visible(attacker->pos.y, attacker->pos.x) && can_see_monster(*attacker))
      show_message("The %s looks amazed", monster_kind_table[attacker->kind_index].name);
    return -1;
  }
  // Bonuses below zero can make the total negative, and subtracting that would heal the defender.
  if (damage > 0) defender->stats.hp -= damage;
  if (wizard) show_message("hplus=%d dmg=%d", hit_bonus, damage);
  return damage;
}

}  // namespace

// Rolls a twenty-sided die against a need that falls with level and rises as armour class gets
// lower. Class 0 at level 7 against armour class 5 needs 10 - 6 - 5 + 10 = 9, so with a hit bonus
// of 1 a roll of 8 is enough.
bool roll_to_hit(int32_t class_index, int32_t level, int32_t armour_class, int32_t hit_bonus) {
  const ToHitRow &row = kToHitTable[class_index >= 0 && class_index < 5 ? class_index : 4];
  const int32_t capped = level < row.level_cap ? level : row.level_cap;
  int32_t need = row.base - ((capped - row.start) / row.step) * row.gain - armour_class + 10;
  // Needs of 21 to 25 drop to 20, so a natural 20 still hits without a bonus; from 26 up the need
  // stays as it is and only a bonus can reach it.
  if (need > kNaturalTopNeed && need <= kNeedCountedAsTop) need = kNaturalTopNeed;
  return next_random() % 20 + 1 + hit_bonus >= need;
}

// Makes one attack of a creature on another and returns whether it hit. The weapon may be null, in
// which case the attacker's own damage text is used; for a throw, weapon is the missile and
// launcher is what the attacker wields.
bool roll_attack(CreatureRec *attacker, CreatureRec *defender, ItemRec *weapon, bool thrown,
                 ItemRec *launcher, bool backstab) {
  const char *text = attacker->stats.damage;
  int32_t base_hit = 0;
  int32_t base_damage = 0;
  const bool melee_relic = !thrown && is_relic(weapon);
  if (weapon != nullptr && !thrown) {
    if (melee_relic) {
      const int32_t relic = weapon->kind_index;
      text = relic >= 0 && relic < kRelicKinds ? kRelicDamage[relic] : nullptr;
      if (text == nullptr) return false;  // a relic without a damage text does no harm
    } else if (weapon->class_char == kStickClass && weapon->kind_index == kStickOfStriking &&
               weapon->value == 0) {
      // Zero dice are rolled for this stick at value 0, and further down its bonuses are dropped
      // too, but the attributes of the attacker still count.
      text = "0d0";
    } else {
      text = weapon->hit_dice;
    }
  } else if (weapon != nullptr) {
    text = weapon->thrown_dice;
    // A missile gets its thrown dice and the launcher's bonuses only from the launcher it belongs
    // to; thrown by hand, it uses its melee dice.
    if ((weapon->item_flags & IF_MISSILE) != 0) {
      if (launcher != nullptr && launcher->class_char == kWeaponClass &&
          launcher->kind_index == weapon->launcher) {
        base_hit = launcher->hit_bonus;
        base_damage = launcher->damage_bonus;
      } else {
        text = weapon->hit_dice;
      }
    }
  }
  const bool spent_striking = weapon != nullptr && !thrown && weapon->class_char == kStickClass &&
                              weapon->kind_index == kStickOfStriking && weapon->value == 0;
  // The hero's backstab is decided by the caller, while a monster that can backstab does so
  // whenever it has a weapon.
  const bool stabs = backstab || (attacker != &hero && has_flag(*attacker, CF_BACKSTABS) &&
                                  weapon != nullptr);
  const int32_t eff_str = get_effective_strength();
  const int32_t eff_dex = get_effective_dexterity();
  bool hit_any = false;
  const char *p = text;
  while (p != nullptr && *p != '\0') {
    // The end is found before the segment is read, so the step to the next one does not depend on
    // how far the parsing got.
    const char *end = strchr(p, '/');
    while (*p == ' ') ++p;
    int32_t hit = base_hit;
    int32_t damage = base_damage;
    add_weapon_bonuses(attacker, spent_striking ? nullptr : weapon, melee_relic, stabs, &hit,
                       &damage);
    if (spent_striking) hit = damage = 0;
    const bool dice = isdigit(static_cast<unsigned char>(*p)) != 0;
    const bool effect = !dice && (strncmp(p, "confuse", 7) == 0 ||
                                  strncmp(p, "paralyze", 8) == 0 || strncmp(p, "destroy", 7) == 0);
    int32_t count = 0;
    int32_t sides = 0;
    int32_t plus = 0;
    if (dice) {
      const char *q = p;
      count = read_number(q);
      if (*q != 'd') break;  // a malformed text ends the whole attack
      ++q;
      sides = read_number(q);
      // The plus part is optional: "2d8+1" reads as 2, 8 and 1, while "1d8" leaves plus at 0.
      if (*q == '+') {
        ++q;
        plus = read_number(q);
      }
    }
    // A segment that is neither dice nor a known word is skipped without a roll.
    if (dice || effect) {
      int32_t armour;
      if (defender == &hero) {
        // A lower armour class is harder to hit, so dexterity 16 takes off 3 and raises the
        // attacker's need by 3.
        armour = compute_armour_class() - (eff_dex - 10) / 2;
        hit += compute_attribute_bonus(attacker->stats.dex) + (attacker->stats.str - 10) / 3;
      } else {
        armour = defender->stats.ac - (defender->stats.dex - 10) / 2;
        // A monster that strikes another monster gets no attribute bonus to hit.
        if (attacker == &hero) hit += (eff_str - 10) / 3 + compute_attribute_bonus(eff_dex);
      }
      if (roll_to_hit(attacker->class_index, attacker->stats.level, armour, hit)) {
        if (effect) {
          apply_relic_effect(attacker, defender, p);
          hit_any = true;
        } else {
          // Kept because strike_segment lowers the hit points, and the ring's healing below needs
          // the earlier value.
          const int32_t hp_before = defender->stats.hp;
          const int32_t done = strike_segment(attacker, defender, weapon, melee_relic, stabs, count,
                                              sides, plus, damage, hit);
          if (done < 0) {
            hit_any = false;
          } else {
            hit_any = true;
            if (attacker == &hero && !thrown && hero_wears_ring(kRingOfVampiricRegeneration) &&
                done > 0) {
              // Healing counts only points the monster still had: a blow of 12 on a monster with 5
              // left counts as 5 and gives back 2.
              const int32_t real = hp_before - (defender->stats.hp < 0 ? 0 : defender->stats.hp);
              const int32_t dealt = done < real ? done : real;
              hero.stats.hp += dealt / 2;
              if (hero.stats.hp > hero.max_stats.hp) hero.stats.hp = hero.max_stats.hp;
            }
          }
        }
      }
    }
    p = end != nullptr ? end + 1 : nullptr;
  }
  return hit_any;
}

namespace {

// The better of the two bonuses decides, so a weapon with +0 to hit and +2 damage satisfies a need
// of 2. Bare hands count as 0, and relics always pass.
bool meets_weapon_needs(const CreatureRec *monster, const ItemRec *weapon) {
  if (is_relic(weapon)) return true;
  const int32_t best = weapon == nullptr ? 0
                                         : (weapon->hit_bonus > weapon->damage_bonus
                                                ? weapon->hit_bonus
                                                : weapon->damage_bonus);
  if (has_flag(*monster, CF_NEEDS_PLUS1) && best < 1) return false;
  if (has_flag(*monster, CF_NEEDS_PLUS2) && best < 2) return false;
  if (has_flag(*monster, CF_NEEDS_PLUS3) && best < 3) return false;
  return true;
}

// What a hit of the hero does to the monster besides its damage.
void after_hero_hit(ListNode *node, CreatureRec *monster, ItemRec *weapon, bool thrown,
                    const char *name, bool backstab) {
  const bool metal = weapon != nullptr && !is_relic(weapon) && (weapon->item_flags & IF_METAL) != 0;
  // The damage was already set to 0 in strike_segment, so this message replaces the usual hit
  // report.
  if (has_flag(*monster, CF_METAL_PROOF) && metal) {
    show_message("Your %s passes right through the %s!", get_weapon_word(weapon), name);
  } else if (thrown) {
    monster->was_shot = true;
    report_missile_hit(weapon, monster, name);
  } else {
    report_hit(weapon, monster, nullptr, name, backstab);
  }
  // Only an unprotected metal weapon used in melee suffers, and only once both bonuses are 0 or
  // lower; a +1 on either keeps it from harm.
  if (has_flag(*monster, CF_RUSTS) && !thrown && metal &&
      (weapon->item_flags & IF_PROTECTED) == 0 && weapon->hit_bonus <= 0 &&
      weapon->damage_bonus <= 0) {
    // Draws of 50 to 99 lower the damage bonus and the rest the hit bonus, an even chance.
    if (next_random() % 100 > 49)
      --weapon->damage_bonus;
    else
      --weapon->hit_bonus;
    show_message(opt_terse ? "Your %s weakens!" : "Your %s appears to be weaker now!",
                 get_weapon_word(weapon));
  }
  if (has_flag(*monster, CF_SHRIEKS)) {
    // Clearing the flag limits a monster to one shriek.
    clear_flag(*monster, CF_SHRIEKS);
    show_message("The %s emits a piercing shriek.", name);
    rouse_all_monsters();
  }
  clear_flag(*monster, CF_AMBUSHER);
  if (!thrown && has_flag(hero, CF_CONFUSING)) {
    show_message("Your hands stop glowing red");
    show_message("The %s appears confused.", name);
    set_flag(*monster, CF_CONFUSED);
    // The glow is spent on the first melee hit, whichever monster takes it.
    clear_flag(hero, CF_CONFUSING);
  }
  if (has_flag(*monster, CF_EXPLODES)) explode_creature(monster);
  if (has_flag(*monster, CF_QUARTERMASTER)) {
    show_message("The %s disappears with his wares in a flash.", name);
    kill_monster(node, false, false);
    // The monster has been removed from play, so the steps below must not touch it.
    return;
  }
  // The limit is a tenth of the maximum but at least 10: a monster with 200 may flee below 20, one
  // with 50 below 10.
  const int32_t tenth = monster->max_stats.hp / 10;
  if (monster->stats.hp > 0 && monster->stats.hp < (tenth > 10 ? tenth : 10) &&
      next_random() % 25 < monster->stats.intel) {
    set_flag(*monster, CF_FLEEING);
    if (has_flag(*monster, CF_SUFFOCATING)) {
      clear_flag(*monster, CF_SUFFOCATING);
      // The fuse would go on to kill the hero if the fleeing monster left it running.
      cancel_fuse(die_of_suffocation);
    }
    release_hold(monster);
  }
  // Comes last because the steps above still read the monster's record.
  if (monster->stats.hp <= 0) kill_monster(node, true, true);
}

}  // namespace

// Strikes the monster on a square for the hero, in melee or with a missile. False also covers an
// empty square and a blow that was lost to surprise.
bool attack_monster_at(GridPos position, ItemRec *weapon, bool thrown) {
  ListNode *node = find_monster_node_at(position.y, position.x);
  if (node == nullptr) return false;
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  bool hit = false;
  hero.heal_count = 0;
  monster->heal_count = 0;
  const bool blind = has_flag(hero, CF_BLIND);
  const char *kind_name = monster_kind_table[monster->kind_index].name;
  // A monster within rock can be struck only by a hero who passes through walls himself.
  if (has_flag(*monster, CF_INSIDE_ROCK) && !has_flag(hero, CF_PASSES_WALLS)) {
    repeat_count = 0;
    return false;
  }
  if (has_flag(*monster, CF_DISGUISED) && monster->disguise_char != monster->letter && !blind) {
    show_message("Wait! That's a %s!", kind_name);
    clear_flag(*monster, CF_DISGUISED);
    // Discovering the disguise costs the hero his melee blow, but a missile already in flight goes
    // on to its attack roll.
    if (!thrown) {
      repeat_count = 0;
      return false;
    }
  }
  // A blind hero notices nothing and simply strikes; with the ring of alertness there is no
  // surprise to lose the blow to.
  if (has_flag(*monster, CF_AMBUSHER) && !blind && !hero_wears_ring(kRingOfAlertness)) {
    show_message("Wait! There's a %s!", kind_name);
    clear_flag(*monster, CF_AMBUSHER);
    if (!thrown) {
      repeat_count = 0;
      return false;
    }
  }
  // Worked out before send_at_hero, so that the monster is judged as it was when the hero struck.
  const bool backstab = hero.class_index == kThief &&
                        (!has_flag(*monster, CF_AWAKE) || has_flag(*monster, CF_HELD) ||
                         monster->stuck_turns >= 1) &&
                        !has_flag(*monster, CF_NO_BACKSTAB);
  send_at_hero(monster);
  const char *name = blind ? "it" : kind_name;
  // The tests run in this order and stop at the first that fails: a monster that blinks away or a
  // weapon that is too weak means a miss with no attack roll.
  hit = !blink_next_to_hero(monster) && meets_weapon_needs(monster, weapon) &&
        roll_attack(&hero, monster, weapon, thrown, wielded_weapon, backstab);
  if (hit)
    after_hero_hit(node, monster, weapon, thrown, name, backstab);
  else if (thrown)
    report_missile_miss(weapon, monster, name);
  else
    report_miss(weapon, monster, nullptr, name);
  repeat_count = 0;
  return hit;
}

namespace {

bool fails(int32_t type, int32_t modifier = 0) { return !roll_saving_throw(type, &hero, modifier); }
bool wears(int32_t ring) { return hero_wears_ring(ring); }

// Weakens the worn armour by one point while it is no worse than none.
void worsen_armour(const char *terse, const char *full) {
  if (worn_armour->value <= hero.stats.ac) {
    ++worn_armour->value;
    show_message("%s", opt_terse ? terse : full);
  }
}

// Divides armour into two groups: rusting spares these kinds, and the dissolving touch harms only
// them.
bool leather_like(const ItemRec *armour) {
  return armour->kind_index == 0 || armour->kind_index == 2 || armour->kind_index == 4;
}

// Treats armour and bracers separately, so one hit can damage both.
void rust_equipment() {
  if (worn_armour != nullptr && !leather_like(worn_armour) &&
      (worn_armour->item_flags & IF_PROTECTED) == 0)
    worsen_armour("Your armor weakens", "Your armor appears to be weaker now. Oh my!");
  ItemRec *bracers = worn_misc[kBracersSlot];
  if (bracers == nullptr || (bracers->item_flags & IF_PROTECTED) != 0) return;
  // Bracers lose a point while above 0 and are destroyed by the next hit at 0; a negative value
  // leaves them untouched.
  if (bracers->value > 0) {
    --bracers->value;
    show_message("Your bracers weaken!");
  } else if (bracers->value == 0) {
    for (ListNode *node = hero.pack; node != nullptr; node = node->next) {
      if (node->data != bracers) continue;
      unlink_node(hero.pack, node);
      free_item_node(node);
      --pack_count;
      // The node has just been freed, so the loop must not go on to read its next pointer.
      break;
    }
    // The slot would otherwise keep pointing at the freed bracers.
    worn_misc[kBracersSlot] = nullptr;
    show_message("Your bracers crumble and fall off!");
  }
}

// Takes the stolen gold into the thief's pack.
void pocket_gold(CreatureRec *monster, int32_t amount) {
  // Gold joins a pile the monster already carries, and a new item is made only when there is none.
  for (ListNode *node = monster->pack; node != nullptr; node = node->next) {
    ItemRec *item = static_cast<ItemRec *>(node->data);
    if (item->class_char == kGoldClass) {
      item->count += amount;
      return;
    }
  }
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *gold = static_cast<ItemRec *>(node->data);
  gold->class_char = kGoldClass;
  gold->count = amount;
  strcpy(gold->hit_dice, "0d0");
  gold->value = kGoldValue;
  gold->pos = monster->pos;
  link_node_front(monster->pack, node);
}

void steal_gold(CreatureRec *monster) {
  const int32_t g = depth * 10 + 50;
  auto rolls = [g](int n) {
    int32_t sum = 0;
    for (int i = 0; i < n; ++i) sum += next_random() % g;
    return sum;
  };
  // At depth 3 g is 80, so the first loss is 4 to 162. A failed save adds 8 to 324, and a unique
  // monster takes that much again.
  int32_t loss = 4 + rolls(2);
  if (fails(kSaveMagic, monster->stats.level / 10)) {
    loss += rolls(4) + 8;
    if (has_flag(*monster, CF_UNIQUE)) loss += rolls(4) + 8;
  }
  const int32_t before = purse;
  purse = purse > loss ? purse - loss : 0;
  // Only what was really in the purse changes hands: a loss of 90 from 50 pieces gives the thief
  // 50. With an empty purse there is no message, yet the thief still flees.
  if (purse != before) {
    show_message("Your purse feels lighter");
    pocket_gold(monster, before - purse);
  }
  set_flag(*monster, CF_FLEEING);
  set_flag(*monster, CF_INVISIBLE);
}

void steal_item(CreatureRec *monster, const char *name) {
  ListNode *chosen = nullptr;
  int32_t rank = 0;
  for (ListNode *node = hero.pack; node != nullptr; node = node->next) {
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    // Picks evenly in one pass: the second candidate replaces the first with chance 1/2 and the
    // third replaces the holder with 1/3, so each of three ends with 1/3. Items that do not
    // qualify leave rank alone.
    if (is_item_magic(item) && !is_item_in_use(item) && next_random() % ++rank == 0)
      chosen = node;
  }
  // With nothing to take, the monster stays in play.
  if (chosen == nullptr) return;
  // Done before kill_monster, because it reads the kind from the monster's record.
  if (has_flag(*monster, CF_UNIQUE)) monster_may_be_made[monster->kind_index] = 1;
  ListNode *thief = node_of(monster);
  if (thief != nullptr) kill_monster(thief, false, false);
  ItemRec *item = static_cast<ItemRec *>(chosen->data);
  // A single item or a group goes as a whole; from any other stack just one is taken.
  if (item->count <= 1 || item->group != 0) {
    show_message("The %s stole %s!", name, describe_item(item, true));
    unlink_node(hero.pack, chosen);
    if (item->class_char == kRelicClass && item->kind_index >= 0 && item->kind_index < kRelicKinds)
      relic_in_use[item->kind_index] = 0;
    free_item_node(chosen);
    --pack_count;
  } else {
    --item->count;
    const int32_t left = item->count;
    // The count is 1 only while the message is built, so that it names one item, and is then put
    // back.
    item->count = 1;
    show_message("The %s stole %s!", name, describe_item(item, true));
    item->count = left;
  }
  update_encumbrance(false);
}

// The special hits a monster's melee blow carries, in their order.
void apply_special_hits(CreatureRec *monster, const char *name) {
  // Many effects clear their flag on the monster when they are tried or take hold, so that monster
  // cannot use them again.
  CreatureRec &m = *monster;
  const int32_t con = hero.stats.con;
  if (has_flag(m, CF_DRAINS_LIFE) && fails(kSaveMagic)) {
    // Halving 1 would leave 0, so that case is treated as death first.
    if (hero.stats.hp == 1) show_death_screen(m.kind_index);
    hero.stats.hp /= 2;
    show_message("You feel your life force being drawn from you.");
  }
  if (has_flag(m, CF_STENCH)) {
    clear_flag(m, CF_STENCH);
    if (fails(kSavePoison)) {
      show_message("The stench of the %s sickens you.", name);
      // A hero who is already sick gets 6 more turns on the running fuse rather than a second
      // fuse.
      if (has_flag(hero, CF_SICKENED)) {
        add_fuse_turns(clear_timed_flag, 6);
      } else {
        set_flag(hero, CF_SICKENED);
        register_fuse(clear_timed_flag, nullptr, 6, kPhaseAfter);
      }
    }
  }
  if (has_flag(m, CF_CHILLING_TOUCH) && !wears(kRingOfSustainAbility) && fails(kSavePoison)) {
    show_message("You cringe at the %s's chilling touch.", name);
    change_strength(-1);
    // The old count is tested: the first lost point starts a fuse of 20 to 80 turns, and later
    // ones lengthen it.
    if (lost_strength++ == 0)
      register_fuse(regain_lost_strength, nullptr, roll_dice(20, 4), kPhaseAfter);
    else
      add_fuse_turns(regain_lost_strength, roll_dice(20, 4));
  }
  if (has_flag(m, CF_SCRATCHES) && fails(kSavePoison)) {
    show_message("The claws of the %s scratch you", name);
    if (wears(kRingOfSustainAbility)) {
      show_message("The scratch has no effect");
    } else {
      set_flag(hero, CF_SCRATCHED);
      change_dexterity(-1);
      // Each scratch costs its own point of dexterity and starts its own fuse of 30 to 300 turns.
      ++scratch_count;
      register_fuse(end_scratch_weakness, nullptr, roll_dice(30, 10), kPhaseAfter);
    }
  }
  // Either of two rolls of 18 or more is enough, a chance of about 28 percent.
  if (has_flag(m, CF_CRUSHES) && (roll_dice(1, 20) > 17 || roll_dice(1, 20) > 17)) {
    show_message("The %s squeezes you against itself.", name);
    hero.stats.hp -= roll_dice(2, 8);
    hero_dies_if_spent(monster);
  }
  // Constitution 10 against a monster of level 5 gives an even chance. The test for 0 avoids a
  // remainder by zero.
  if (has_flag(m, CF_DISEASES) && (con == 0 ? 0 : next_random() % con) < m.stats.level &&
      !has_flag(hero, CF_DISEASED)) {
    if (wears(kRingOfSustainHealth)) {
      show_message("The wound heals quickly.");
    } else {
      set_flag(hero, CF_DISEASED);
      register_fuse(end_disease, nullptr, roll_dice(30, 10), kPhaseAfter);
      show_message(opt_terse ? "You have been diseased." : "You have contracted a disease!");
    }
  }
  if (has_flag(m, CF_RUSTS)) rust_equipment();
  if (has_flag(m, CF_DISSOLVES_ARMOUR) && worn_armour != nullptr && leather_like(worn_armour) &&
      (worn_armour->item_flags & IF_PROTECTED) == 0)
    worsen_armour("Your armor dissolves", "Your armor appears to dissolve. Oh my!");
  clear_flag(m, CF_AMBUSHER);
  // Constitution 0 (an aging gaze can leave it there) reads as 0, as for disease.
  if (has_flag(m, CF_INFESTS) && (con == 0 ? 0 : next_random() % con) < m.stats.level) {
    if (wears(kRingOfSustainHealth)) {
      show_message("The wound quickly heals.");
    } else {
      // The flag is cleared only when the infestation takes hold, so a hero with the ring can be
      // tried again.
      clear_flag(m, CF_INFESTS);
      show_message(opt_terse ? "You have been infested."
                             : "You have contracted a parasitic infestation!");
      ++parasite_loss;
      set_flag(hero, CF_INFESTED);
    }
  }
  if (has_flag(m, CF_STINGS) && fails(kSavePoison)) {
    if (!wears(kRingOfSustainAbility)) {
      change_strength(-1);
      show_message(opt_terse ? "A sting has weakened you"
                             : "You feel a sting in your arm and now feel weaker");
    } else {
      show_message(opt_terse ? "Sting has no effect" : "A sting momentarily weakens you");
    }
  }
  if (has_flag(m, CF_DRAINS_WISDOM) && fails(kSaveMagic) && !wears(kRingOfSustainAbility))
    change_wisdom(-1);
  if (has_flag(m, CF_DRAINS_INTELLIGENCE) && fails(kSaveMagic) && !wears(kRingOfSustainAbility))
    change_intelligence(-1);
  if (has_flag(m, CF_FEAR_TOUCH)) {
    clear_flag(m, CF_FEAR_TOUCH);
    if (!wears(kRingOfHeroism) && fails(kSaveFear) &&
        !(has_flag(hero, CF_FLEEING) && hero.destination == &m.pos)) {
      set_flag(hero, CF_FLEEING);
      // Points at the monster's own position, so the place the hero flees from moves with it.
      hero.destination = &m.pos;
      show_message("The %s's touch terrifies you.", name);
    }
  }
  // A hero who is already dancing is left alone, so only one fuse for it is started here.
  if (has_flag(m, CF_MAKES_DANCE) && !has_flag(hero, CF_DANCING) && fails(kSaveMagic, -4)) {
    clear_flag(m, CF_MAKES_DANCE);
    set_flag(hero, CF_DANCING);
    show_message("You begin to dance uncontrollably!");
    register_fuse(end_dancing, nullptr, roll_dice(2, 4), kPhaseAfter);
  }
  // One suffocation runs at a time: the fuse lookup stops a second monster from starting another.
  // The hero has 4 to 8 turns.
  if (has_flag(m, CF_SUFFOCATES) && next_random() % 100 < 15 &&
      locate_fuse_slot(die_of_suffocation) == nullptr) {
    set_flag(m, CF_SUFFOCATING);
    show_message("The %s is beginning to suffocate you.", name);
    register_fuse(die_of_suffocation, nullptr, roll_dice(4, 2), kPhaseAfter);
  }
  if (has_flag(m, CF_STONING_TOUCH)) {
    clear_flag(m, CF_STONING_TOUCH);
    if (has_flag(hero, CF_PASSES_WALLS)) {
      show_message("The %s's touch has no effect.", name);
    } else if (fails(kSaveStone) && next_random() % 100 < 15) {
      show_message("Your body begins to solidify.");
      show_message("You are turned to stone !!! --More--");
      // Waits for a key so that the message can be read before the death screen.
      await_key_press(message_window, ' ');
      show_death_screen(kDeathByStone);
    } else {
      show_message("The %s's touch stiffens your limbs.", name);
      no_command += 8;
    }
  }
  if ((has_flag(m, CF_DRAINS_LEVEL) || has_flag(m, CF_DRAINS_TWO_LEVELS)) &&
      next_random() % 100 < 15) {
    drain_hero_level(m.kind_index);
    if (has_flag(m, CF_DRAINS_TWO_LEVELS)) drain_hero_level(m.kind_index);
    set_flag(m, CF_HAS_DRAINED);
  }
  // The test of CF_HOLDING counts each monster once in hold_count, however often it hits.
  if (has_flag(m, CF_CAN_HOLD) && !has_flag(m, CF_HOLDING)) {
    set_flag(hero, CF_HELD);
    set_flag(m, CF_HOLDING);
    ++hold_count;
  }
  if (has_flag(m, CF_SUCKS_BLOOD)) {
    set_flag(m, CF_FLEEING);
    clear_flag(m, CF_SUCKS_BLOOD);
    show_message("The %s sates itself with your blood.", name);
    hero.stats.hp -= 12;
    hero_dies_if_spent(monster);
  }
  if (has_flag(m, CF_FOUL_ODOR)) {
    clear_flag(m, CF_FOUL_ODOR);
    if (!fails(kSaveMagic) || wears(kRingOfSustainAbility)) {
      show_message("You smell an unpleasant odor.");
    } else {
      show_message("You are overcome by a foul odor.");
      // A hero who is already weakened gets only 20 more turns; otherwise 1 to 6 points go and are
      // noted in lost_strength for their return.
      if (lost_strength > 0) {
        add_fuse_turns(regain_lost_strength, 20);
      } else {
        const int32_t lost = 1 + next_random() % 6;
        change_strength(-lost);
        register_fuse(regain_lost_strength, nullptr, 20, kPhaseAfter);
        lost_strength += lost;
      }
    }
  }
  if (has_flag(m, CF_PARALYSING_TOUCH)) {
    clear_flag(m, CF_PARALYSING_TOUCH);
    if (fails(kSavePoison)) {
      if (has_flag(hero, CF_PASSES_WALLS)) {
        show_message("The %s's touch has no effect.", name);
      } else {
        show_message("The %s's touch paralyzes you.", name);
        no_command += 6;
      }
    }
  }
  if (has_flag(m, CF_PAINFUL_WOUND)) {
    clear_flag(m, CF_PAINFUL_WOUND);
    if (!wears(kRingOfAlertness) && fails(kSavePoison)) {
      show_message("You faint from the painful wound");
      no_command += roll_dice(1, 6);
    }
  }
  if (has_flag(m, CF_SLOWING_TOUCH)) {
    clear_flag(m, CF_SLOWING_TOUCH);
    if (fails(kSavePoison)) slow_down_hero();
  }
  if (has_flag(m, CF_ROTS_SKIN) && !wears(kRingOfSustainHealth) && fails(kSavePoison) &&
      !has_flag(hero, CF_ROTTING)) {
    set_flag(hero, CF_ROTTING);
    show_message("You feel your skin starting to rot away!");
  }
  if (has_flag(m, CF_STEALS_GOLD)) steal_gold(monster);
  // Must stay last, because a successful theft removes the monster from play.
  if (has_flag(m, CF_STEALS_ITEM)) steal_item(monster, name);
}

}  // namespace

// Carries out a monster's blow or missile against the hero and returns whether it hit. The hero's
// run and repeat count end either way.
bool attack_hero(CreatureRec *monster, ItemRec *missile, bool thrown) {
  running = false;
  hero.heal_count = 0;
  monster->heal_count = 0;
  const bool blind = has_flag(hero, CF_BLIND);
  if (has_flag(*monster, CF_DISGUISED) && !blind) clear_flag(*monster, CF_DISGUISED);
  const char *name = blind ? "it" : monster_kind_table[monster->kind_index].name;
  ItemRec *weapon = pick_monster_weapon(missile, monster);
  // The chosen weapon serves as launcher when there is a missile, and is itself the striking
  // weapon when there is none.
  ItemRec *used = missile != nullptr ? missile : weapon;
  const bool hit = roll_attack(monster, &hero, used, thrown, weapon, false);
  if (!hit) {
    // An ambusher's miss goes unreported and uses up its ambush.
    if (has_flag(*monster, CF_AMBUSHER))
      clear_flag(*monster, CF_AMBUSHER);
    else if (thrown)
      report_missile_miss_hero(used, monster, name);
    else
      report_miss(used, monster, name, nullptr);
  } else {
    if (thrown)
      report_missile_hit_hero(used, monster, name);
    else
      report_hit(used, monster, name, nullptr, false);
    // Damage is settled before the special hits, which would otherwise act on a dead hero.
    hero_dies_if_spent(monster);
    if (thrown)
      clear_flag(*monster, CF_AMBUSHER);
    else
      apply_special_hits(monster, name);
  }
  // Drops keys typed ahead, so they are not carried out after the hero has been attacked.
  if (opt_flush) flushinp();
  repeat_count = 0;
  draw_status_line(false);
  return hit;
}
