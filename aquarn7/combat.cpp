// Combat: the attack roller and its damage texts, the three kinds of blow,
// their messages, monster weapons, killing, explosions and magic detection.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <equipment.h>
#include <hero_setup.h>
#include <hero_stats.h>
#include <hit_effects.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <item_names.h>
#include <lists.h>
#include <map_helpers.h>
#include <messages.h>
#include <misc_magic.h>
#include <monster_turns.h>
#include <monsters.h>
#include <movement.h>
#include <options.h>
#include <rings.h>
#include <rooms.h>
#include <saving_throws.h>
#include <squares.h>
#include <status.h>
#include <surroundings.h>
#include "windows.h"
#include <throwing.h>
#include <timers.h>
#include "turn_state.h"
#include <wizard.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

// Counts how often a ranger or paladin has killed a monster that was charmed or not aggressive.
// pay_experience raises it after each such kill and uses it as the rising chance that the hero
// loses his class.
int32_t misdeed_count = 0;

namespace {

constexpr int32_t kRingIncreaseDamage = 8;
constexpr int32_t kRingVampiric = 23;
constexpr int32_t kCloakOfDisplacement = 7;
constexpr int32_t kStickStriking = 1;
constexpr int32_t kDisplacementWits = 22;  // intelligence that sees through displacement
// Size of the local buffers that hold a creature's name. copy_name writes up to this many bytes,
// so a buffer passed to it must not be smaller, and the report texts are sized from it to fit two
// names.
constexpr size_t kNameSize = 160;

// Relics that serve as weapons. Columns: kind, melee text, thrown text,
// to-hit and damage bonus.
struct RelicWeapon {
  int32_t kind;
  const char *melee;
  const char *thrown;
  int32_t bonus;
};
// A slash separates blows, and each blow gets its own roll to hit in roll_attack. A word must be
// spelled as in the keyword list of parse_damage_text, or it becomes a blow with no dice.
constexpr RelicWeapon relic_weapon_table[] = {
    {kRelicDaggers, "1d4+1/1d4+1", "1d4+1/1d4+1", 0},
    {3, "1d8", "1d8", 2},
    {4, "destroy", "destroy", 0},
    {5, "2d8+1", "2d8+1", 0},
    {9, "3d10", "3d10", 3},
    {10, "3d6/paralyze/confuse", "3d6/paralyze/confuse", 3},
    {kRelicAxe, "3d6/drain", "1d6/drain", 5},
};

// Null means the relic has no row. choose_armament then keeps the attacker's own damage text and
// adds no bonus.
const RelicWeapon *find_relic_weapon(int32_t kind) {
  for (const RelicWeapon &row : relic_weapon_table)
    if (row.kind == kind) return &row;
  return nullptr;
}

// What a monster ranks each weapon kind; -1 is never chosen.
constexpr int32_t weapon_rank[kWeaponKinds] = {2,  3, -1, -1, 0, -1, 10, -1, -1, -1,
                                               -1, 0, 8,  6,  7, 4,  9,  6,  1};

// The launcher each missile kind needs, or -1.
int32_t needed_launcher(int32_t kind) {
  switch (kind) {
    case kWeaponArrow:
      return kWeaponShortBow;
    case kWeaponRock:
      return kWeaponSling;
    case kWeaponCrossbowBolt:
      return kWeaponCrossbow;
    default:
      return -1;
  }
}

bool is_relic(const ItemRec *item) { return item != nullptr && item->class_char == RELIC; }
// A bolt is carried as an item of class GOLD, and the combat messages call it a magic missile.
// Displacement does not fool it, and two relics cancel its damage.
bool is_bolt(const ItemRec *item) { return item != nullptr && item->class_char == GOLD; }
// Relics are left out even when flagged as metal, so they still wound creatures that ordinary
// blades pass through.
bool is_metal_blade(const ItemRec *item) {
  return item != nullptr && !is_relic(item) && (item->item_flags & IF_METAL) != 0;
}

// Whether the hero fails to see a creature that is invisible or shadowy;
// with `shadow_roll` a shadowy one shows one time in ten.
bool hidden_by_magic(const CreatureRec &creature, bool shadow_roll) {
  // The tests run from certain to random, so the dice are rolled only for a shadowy creature. With
  // the roll on, two calls about the same creature can disagree; callers that need a steady answer
  // turn it off.
  if (has_flag(hero, CF_SEES_INVISIBLE)) return false;
  if (has_flag(creature, CF_INVISIBLE)) return true;
  return has_flag(creature, CF_SHADOWY) && (!shadow_roll || next_random() % 100 < 90);
}

// Whether the hero can make the creature out: its square in view, not hidden
// by magic, no unnoticed ambusher.
bool hero_makes_out(const CreatureRec &creature) {
  if (!is_spot_visible(creature.pos.y, creature.pos.x)) return false;
  if (hidden_by_magic(creature, true)) return false;
  return !has_flag(creature, CF_LURKING) || hero_wears_ring(kRingAlertness);
}

void copy_name(char *buffer, const char *name) { snprintf(buffer, kNameSize, "%s", name); }

// The monster turns on the hero after being struck.
void turn_on_hero(CreatureRec *monster) {
  // The flag is dropped only when the goal changes, so a monster already after the hero keeps it.
  // The goal is the address of the hero's position, not a copy, so it follows him as he moves.
  if (monster->destination != &hero.pos) monster->was_shot = false;
  monster->destination = &hero.pos;
  set_flag(*monster, CF_AWAKE);
  clear_flag(*monster, CF_DISGUISED);
}

// The damage text and the bonuses a weapon brings to every attack.
struct Armament {
  char text[128];
  int32_t hit;
  int32_t damage;
  bool daggers;
};

// Starts from the attacker's own damage text and lets a relic, a weapon or a monk's bare hands
// replace it. The weapon is not const because a spent striking stick has its dice rewritten here.
Armament choose_armament(const CreatureRec *attacker, ItemRec *weapon, bool thrown,
                         const ItemRec *launcher) {
  Armament arms{};
  const char *text = attacker->stats.damage;
  char monk_dice[16];
  if (is_relic(weapon)) {
    const RelicWeapon *row = find_relic_weapon(weapon->kind_index);
    if (row != nullptr) {
      text = thrown ? row->thrown : row->melee;
      arms.hit = arms.damage = row->bonus;
    }
    if (weapon->kind_index == kRelicDaggers) {
      // The daggers ignore the zero bonus in the table. A hero with strength and dexterity 18 gets
      // 6+2+1=9 to hit and 6+4+1=11 damage; if either is 15 or less, both bonuses are -3. Monsters
      // get the formula whatever their attributes.
      arms.daggers = true;
      const bool is_hero = attacker == &hero;
      const int32_t str = is_hero ? get_effective_strength() : attacker->stats.str;
      const int32_t dex = is_hero ? get_effective_dexterity() : attacker->stats.dex;
      if (!is_hero || (str > 15 && dex > 15)) {
        arms.hit = 6 + (str - 10) / 3 + compute_attribute_bonus(dex);
        arms.damage = 6 + (str - 9) / 2 + compute_attribute_bonus(dex);
      } else {
        arms.hit = arms.damage = -3;
      }
    }
  } else if (weapon != nullptr) {
    if (!thrown) {
      if (weapon->class_char == STICK && weapon->kind_index == kStickStriking &&
          weapon->value <= 0) {
        // A striking stick with no value left hits as a plain 1d6. The change is written into the
        // item itself, so it lasts beyond this attack.
        snprintf(weapon->hit_dice, sizeof weapon->hit_dice, "%s", "1d6");
        weapon->hit_bonus = weapon->damage_bonus = 0;
      }
      text = weapon->hit_dice;
    } else if ((weapon->item_flags & IF_MISSILE) != 0) {
      // A missile uses its thrown dice only when the launcher matches. Otherwise it falls back to
      // its melee dice and gets nothing from the launcher.
      if (launcher != nullptr && launcher->kind_index == weapon->launcher) {
        text = weapon->thrown_dice;
        arms.hit = launcher->hit_bonus;
        arms.damage = launcher->damage_bonus;
      } else {
        text = weapon->hit_dice;
      }
    } else {
      text = weapon->thrown_dice;
    }
    // Added rather than assigned, so launcher and missile stack: a +1 launcher with a +2 missile
    // gives +3.
    arms.hit += weapon->hit_bonus;
    arms.damage += weapon->damage_bonus;
  } else if (attacker == &hero && hero.class_index == kMonk) {
    // Bare hands grow by one die every three levels: level 1 gives 1d4, and level 7 gives 7/3+1=3,
    // so 3d4.
    snprintf(monk_dice, sizeof monk_dice, "%dd4", hero.stats.level / 3 + 1);
    text = monk_dice;
  }
  // The text is copied into the result because it may point at the local monk_dice buffer, which
  // is gone once this function returns.
  snprintf(arms.text, sizeof arms.text, "%s", text);
  return arms;
}

// A displaced target fools an attacker once; true when this attack is lost.
bool fooled_by_displacement(CreatureRec *attacker, CreatureRec *defender, const ItemRec *weapon) {
  // Tested first, so a bolt neither loses its attack to displacement nor marks the attacker as
  // amazed.
  if (is_bolt(weapon)) return false;
  if (defender == &hero) {
    const ItemRec *cloak = worn_misc[kCloakSlot];
    const bool displaced = (cloak != nullptr && cloak->kind_index == kCloakOfDisplacement) ||
                           relic_in_use[kRelicCloak] != 0;
    if (has_flag(*attacker, CF_AMAZED) || attacker->stats.intel >= kDisplacementWits || !displaced)
      return false;
    // The mark makes later calls return early, so displacement costs this attacker a single
    // attack. It is set even when the hero cannot see the attacker and no message appears.
    set_flag(*attacker, CF_AMAZED);
    if (hero_makes_out(*attacker))
      show_message("%s looks amazed", format_creature_name(describe_monster_state(attacker), true));
    return true;
  }
  // A monster attacker is not fooled by a monster's cloak.
  if (attacker != &hero || !has_flag(*defender, CF_CARRIES_RELIC_1) || has_flag(hero, CF_AMAZED) ||
      hero.stats.intel >= kDisplacementWits)
    return false;
  set_flag(hero, CF_AMAZED);
  show_message("You feel amazed");
  return true;
}

// The effect of a keyword attack that hit.
void strike_with_word(AttackWord word, CreatureRec *attacker, CreatureRec *defender) {
  // The word replaces the damage roll. A failed saving throw brings the effect, and a monster
  // brought to zero hit points here is left for the caller to kill.
  const bool by_hero = attacker == &hero;
  const bool on_hero = defender == &hero;
  switch (word) {
    case AttackWord::Confuse:
      if (on_hero) {
        if (roll_saving_throw(4, &hero, 0) || has_flag(hero, CF_CONFUSION_PROOF)) {
          show_message("You feel dizzy, but it quickly passes.");
        } else {
          show_message("You feel disoriented.");
          // A running confusion is lengthened by 50 to 79 turns instead of getting a second fuse
          // beside the first.
          if (locate_fuse_slot(end_confusion) != nullptr)
            extend_fuse(end_confusion, next_random() % 30 + 50);
          else
            register_fuse(end_confusion, nullptr, next_random() % 30 + 50, kPhaseAfter);
          set_flag(hero, CF_CONFUSED);
        }
      } else if (!roll_saving_throw(4, defender, 0) && !has_flag(*defender, CF_CONFUSION_PROOF)) {
        if (by_hero) show_message("The artifact warms with pleasure.");
        set_flag(*defender, CF_CONFUSED);
      }
      break;
    case AttackWord::Paralyze:
      if (on_hero) {
        if (!roll_saving_throw(4, &hero, 0) && !has_flag(hero, CF_PASSES_WALLS)) {
          show_message("You stiffen up.");
          // The helpless time is added to whatever delay the hero already had, and it scales with
          // his movement cost.
          hero.delay = static_cast<int16_t>(hero.delay + 11 * movement(&hero));
          hero.action = kActionHelpless;
        }
      } else if (!roll_saving_throw(4, defender, 0)) {
        if (by_hero) show_message("The artifact hums happily.");
        // A monster is put to sleep and held instead of being given a delay. Either state is
        // enough for can_backstab to find it off its guard.
        clear_flag(*defender, CF_AWAKE);
        set_flag(*defender, CF_HELD);
      }
      break;
    case AttackWord::Destroy:
      if (on_hero) {
        show_message("You feel a tug at your life force.");
        if (!roll_saving_throw(4, &hero, -4)) {
          show_message("The wand devours your soul.");
          // Only the hit points are set here. attack_hero checks them after roll_attack returns
          // and shows the death screen.
          hero.stats.hp = 0;
        }
      } else if (!roll_saving_throw(4, defender, -4)) {
        if (by_hero) show_message("The artifact draws energy.");
        // The attacker gains half the victim's hit points up to its own maximum: at 20 of 40
        // against a victim with 30, it rises to 35. This has to come before the victim's hit
        // points are zeroed.
        attacker->stats.hp =
            std::min(attacker->stats.hp + defender->stats.hp / 2, attacker->max_stats.hp);
        defender->stats.hp = 0;
      }
      break;
    case AttackWord::Drain:
      if (on_hero) {
        if (!roll_saving_throw(4, &hero, -4)) drain_hero_level(attacker->kind_index);
      } else if (!roll_saving_throw(4, defender, -4)) {
        // A monster loses a level and 1 to 8 hit points, and dies when its level reaches zero,
        // however many hit points remain. The hero's loss is handled by drain_hero_level instead.
        defender->stats.level -= 1;
        defender->stats.hp -= next_random() % 8 + 1;
        if (defender->stats.level <= 0) defender->stats.hp = 0;
        if (by_hero) show_message("The artifact cackles with laughter");
      }
      break;
    case AttackWord::Dice:
      break;
  }
}

// Reads a decimal number, advancing the text.
int32_t read_number(const char *&p) {
  int32_t n = 0;
  while (isdigit(static_cast<unsigned char>(*p)) != 0) {
    // The cap keeps a long run of digits from overflowing: the largest intermediate value is
    // 1000009. The digits past the cap are still consumed.
    n = std::min(n * 10 + (*p - '0'), 100000);
    ++p;
  }
  return n;
}

}  // namespace

// Fills at most `capacity` parts and returns how many. "3d6/paralyze/confuse" gives three parts,
// one of dice and two words; "1d4+1/1d4+1" gives two parts with dice 1, sides 4 and plus 1. An
// empty text gives one part with no dice, to which roll_attack still adds the damage bonuses.
int32_t parse_damage_text(const char *text, AttackPart *parts, int32_t capacity) {
  struct Keyword {
    const char *word;
    AttackWord kind;
  };
  static constexpr Keyword keywords[] = {{"confuse", AttackWord::Confuse},
                                         {"paralyze", AttackWord::Paralyze},
                                         {"destroy", AttackWord::Destroy},
                                         {"drain", AttackWord::Drain}};
  int32_t count = 0;
  const char *p = text;
  while (count < capacity) {
    while (*p == ' ') ++p;
    AttackPart part{AttackWord::Dice, 0, 0, 0};
    if (isdigit(static_cast<unsigned char>(*p)) != 0) {
      part.dice = read_number(p);
      // A number without a following "d" ends the parsing, and the parts read so far are kept.
      if (*p != 'd') return count;
      ++p;
      part.sides = read_number(p);
      if (*p == '+') {
        ++p;
        part.plus = read_number(p);
      }
    } else {
      // Only the start of the text is compared, and whatever follows the word up to the next slash
      // is skipped. An unknown word leaves the part as zero dice.
      for (const Keyword &k : keywords)
        if (strncmp(p, k.word, strlen(k.word)) == 0) part.word = k.kind;
    }
    parts[count++] = part;
    const char *slash = strchr(p, '/');
    if (slash == nullptr) break;
    p = slash + 1;
  }
  return count;
}

int32_t compute_attribute_bonus(int32_t value) {
  // Division truncates toward zero, so every value from 8 to 15 gives 0. Beyond that 16 gives 1
  // and 19 gives 2, while 7 gives -1 and 4 gives -2.
  return value <= 10 ? (value - 10) / 3 : (value - 13) / 3;
}

// roll_attack adds this to the hero's damage only; hunger does not change his chance to hit.
int32_t compute_hunger_penalty() {
  if (hunger_state == 3) return -1;
  if (hunger_state >= 4) return -2;
  return 0;
}

// A lower armour class is harder to hit. With a base of 10, a level equal to the class's start and
// armour class 5, the need is 10-0-5+10=15, so a bonus of 2 hits on a roll of 13 or more. Levels
// above the class's cap bring no further gain.
bool roll_to_hit(int32_t class_index, int32_t level, int32_t armour_class, int32_t bonus) {
  const ClassKind &row = class_kind_table[std::clamp<int32_t>(class_index, 0, kHeroClasses)];
  const int32_t step = row.to_hit_step != 0 ? row.to_hit_step : 1;
  int32_t need = row.to_hit_base -
                 ((std::min(level, row.to_hit_cap) - row.to_hit_start) / step) * row.to_hit_gain -
                 armour_class + 10;
  // Needs from 21 to 25 count as 20, so a natural 20 hits even without a bonus. A need of 26 stays
  // and takes a bonus of at least 6.
  if (need >= 21 && need <= 25) need = 20;
  return next_random() % 20 + 1 + bonus >= need;
}

// Carries out one whole attack and takes the damage off the defender, but kills nobody; callers
// look at the hit points afterwards. It returns true if at least one part hit, even when that
// part's damage was reduced to nothing.
bool roll_attack(CreatureRec *attacker, CreatureRec *defender, ItemRec *weapon, bool thrown,
                 ItemRec *launcher, bool backstab) {
  const Armament arms = choose_armament(attacker, weapon, thrown, launcher);
  // Comes before any roll, so being fooled loses every part of the attack at once.
  if (fooled_by_displacement(attacker, defender, weapon)) return false;
  const bool by_hero = attacker == &hero;
  const bool on_hero = defender == &hero;
  // A monster with this skill and a weapon in use gets the same bonus to hit and the same damage
  // multiplier as a backstab.
  const bool skilled = !by_hero && weapon != nullptr && has_flag(*attacker, CF_WEAPON_SKILL);
  AttackPart parts[kMaxAttackParts];
  const int32_t count = parse_damage_text(arms.text, parts, kMaxAttackParts);
  bool hit = false;
  for (int32_t i = 0; i < count; ++i) {
    const AttackPart &part = parts[i];
    int32_t hplus = arms.hit;
    int32_t dplus = arms.damage;
    if (has_flag(*attacker, CF_SICKENED)) hplus -= 2;
    if (by_hero) {
      // An unburdened hero gets +2 to hit, a load level of 2 cancels it, and higher levels turn it
      // into a penalty.
      hplus += 2 - load_level;
      dplus += sum_ring_bonus(kRingIncreaseDamage) + compute_hunger_penalty();
    }
    if (backstab || skilled) hplus += 4;

    int32_t ac;
    if (on_hero) {
      // Dexterity improves the defence by lowering the armour class: 16 takes off 3. A monster's
      // defence uses the same term below.
      ac = compute_armour_class(has_flag(*attacker, CF_WEAPONS_PASS_THROUGH)) -
           (get_effective_dexterity() - 10) / 2;
      hplus += compute_attribute_bonus(attacker->stats.dex) + (attacker->stats.str - 10) / 3;
    } else {
      ac = defender->stats.ac - (defender->stats.dex - 10) / 2;
      if (!by_hero)
        hplus += compute_attribute_bonus(attacker->stats.dex) + (attacker->stats.str - 10) / 3;
      else if (hero.class_index == kMonk)
        hplus += weapon == nullptr ? hero.stats.level / 5
                                   : (get_effective_strength() - 10) / 3 +
                                         compute_attribute_bonus(get_effective_dexterity());
    }
    if (!roll_to_hit(attacker->class_index, attacker->stats.level, ac, hplus)) continue;
    hit = true;
    if (part.word != AttackWord::Dice) {
      // A word does its own work and skips the rest of the loop, so damage bonuses, the backstab
      // multiplier and the vampiric ring play no part in it.
      strike_with_word(part.word, attacker, defender);
      continue;
    }

    // With the ankh in use the hero's dice count as their maximum, so 3d6 gives 18 with no roll.
    const int32_t roll = by_hero && relic_in_use[kRelicAnkh] != 0
                             ? part.dice * part.sides
                             : roll_dice(part.dice, part.sides);
    if (wizard && part.dice + part.sides > 0 && roll < 1)
      show_message("Damage for %dd%d came out %d.", part.dice, part.sides, roll);
    // The bonuses are added for each dice part that hits, so an attack with two parts can gain
    // them twice.
    int32_t damage = roll + part.plus + dplus;
    if (!by_hero)
      damage += (attacker->stats.str - 9) / 2;
    else if (hero.class_index != kMonk)
      damage += (get_effective_strength() - 9) / 2;
    else if (weapon != nullptr)
      damage += hero.stats.level / 2;

    // Halving comes before the multiplier and rounds down: 9 becomes 4, and a triple backstab then
    // gives 12, not 13.
    if (has_flag(*defender, CF_HALVES_DAMAGE)) damage /= 2;
    // The factor is 2 at levels 1 to 4, 3 from level 5, 4 from level 9 and 5 from level 13, plus
    // one for the daggers. It multiplies the bonuses as well as the dice.
    if (backstab || skilled)
      damage *= std::min((attacker->stats.level - 1) / 4 + 2, 5) + (arms.daggers ? 1 : 0);
    // For the hero the launcher argument is his wielded weapon, even in melee. The first dice part
    // that hits uses up the poison, which adds half of the defender's current hit points, or a
    // quarter if it saves.
    if (by_hero && launcher != nullptr && (launcher->item_flags & IF_POISONED) != 0) {
      launcher->item_flags &= ~IF_POISONED;
      damage +=
          roll_saving_throw(0, defender, -2) ? defender->stats.hp / 4 : defender->stats.hp / 2;
    }
    // One more than the remaining hit points kills whatever the dice gave. The tests below can
    // still reduce it to nothing.
    if (by_hero && backstab && hero.class_index == kAssassin) damage = defender->stats.hp + 1;
    // The blow makes a second creature of the same kind instead of wounding. It still counts as a
    // hit, so the caller reports it as one.
    if (has_flag(*defender, CF_DIVIDES_WHEN_HIT)) {
      create_monster_near(defender, defender->kind_index, false);
      if (hero_sees_monster(*defender)) reveal_room_at(hero.pos);
      damage = 0;
    }
    if (has_flag(*defender, CF_WEAPONS_PASS_THROUGH) && is_metal_blade(weapon)) damage = 0;
    if (is_bolt(weapon) && ((on_hero && relic_in_use[kRelicStonebones] != 0) ||
                            (by_hero && has_flag(*defender, CF_CARRIES_RELIC_14))))
      damage = 0;
    const int32_t lost = std::max(damage, 0);
    defender->stats.hp -= lost;
    // Counts only the hit points really taken. A defender with 5 hit by 12 ends at -7, so 12-7=5
    // count and the vampiric ring gives the hero 2. If an earlier part had already brought it
    // below zero, nothing counts.
    const int32_t counted = std::max(lost - std::max(-defender->stats.hp, 0), 0);
    if (by_hero && !thrown && hero_wears_ring(kRingVampiric))
      hero.stats.hp = std::min(hero.stats.hp + counted / 2, hero.max_stats.hp);
    if (wizard) show_message("hplus=%d dmg=%d", hplus, damage);
  }
  return hit;
}

// Judges the hero's attacks; fights between monsters have their own test in attack_other_monster.
// If a monster carries several of these flags, meeting any one of them is enough. The better of
// the weapon's two bonuses counts, and relics pass outright.
bool can_weapon_harm(const CreatureRec *monster, const ItemRec *weapon) {
  const bool plus1 = has_flag(*monster, CF_HIT_ONLY_BY_MAGIC);
  const bool plus2 = has_flag(*monster, CF_HIT_ONLY_BY_PLUS2);
  const bool plus3 = has_flag(*monster, CF_HIT_ONLY_BY_PLUS3);
  if (!plus1 && !plus2 && !plus3) return true;
  if (is_relic(weapon)) return true;
  if (weapon != nullptr) {
    const int32_t best = std::max(weapon->hit_bonus, weapon->damage_bonus);
    if ((plus3 && best > 2) || (plus2 && best > 1) || (plus1 && best > 0)) return true;
  }
  // A monk's level can stand in for the enchantment, even with a weak weapon in hand: level 6, 11
  // or 16 for the three grades.
  if (hero.class_index != kMonk) return false;
  const int32_t level = hero.stats.level;
  return (plus3 && level > 15) || (plus2 && level > 10) || (plus1 && level > 5);
}

// kill_monster works on list nodes, so a caller that holds only the creature looks its node up
// here. Null means it is not on the monster list.
ListNode *find_monster_node(const CreatureRec *creature) {
  for (ListNode *node = monster_list; node != nullptr; node = node->next)
    if (node->data == creature) return node;
  return nullptr;
}

namespace {

ListNode *monster_node_at(GridPos position) {
  for (ListNode *node = monster_list; node != nullptr; node = node->next)
    if (static_cast<CreatureRec *>(node->data)->pos == position) return node;
  return nullptr;
}

// A statue struck by anyone shatters.
void shatter_statue(ListNode *node, bool seen) {
  char name[kNameSize];
  // The description is taken before the kill, while the statue is still on the level. Its pack is
  // destroyed with it, and the hero gets no experience.
  copy_name(name, describe_monster_state(static_cast<CreatureRec *>(node->data)));
  kill_monster(node, false, false, false);
  if (seen) show_message("%s shatters into a million pieces!", format_creature_name(name, true));
}

// The quartermaster struck by anyone leaves with his wares.
void quartermaster_vanishes(ListNode *node, bool seen, const char *name) {
  if (seen)
    show_message("%s disappears with his wares in a flash.", format_creature_name(name, true));
  // The pack is freed rather than dropped, so striking him yields none of his goods.
  kill_monster(node, false, false, false);
}

// The launcher a monster needs for the missile, from its pack, or null.
ListNode *launcher_for(const ItemRec *missile, const CreatureRec *monster) {
  // Only weapons have launchers, so a null missile, a bolt or a relic gives null. Otherwise the
  // first matching launcher in the pack is taken, whatever its bonuses.
  if (missile == nullptr || missile->class_char != WEAPON) return nullptr;
  const int32_t kind = needed_launcher(missile->kind_index);
  if (kind < 0) return nullptr;
  for (ListNode *node = monster->pack; node != nullptr; node = node->next) {
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    if (item->class_char == WEAPON && item->kind_index == kind) return node;
  }
  return nullptr;
}

ItemRec *item_of(ListNode *node) {
  return node != nullptr ? static_cast<ItemRec *>(node->data) : nullptr;
}

// Whether a thief or assassin catches the monster off its guard.
bool can_backstab(const CreatureRec *monster, bool thrown) {
  // Must be asked before turn_on_hero, which wakes the monster. For a shadowy monster the answer
  // depends on a random roll.
  if ((hero.class_index != kThief && hero.class_index != kAssassin) || thrown) return false;
  if (has_flag(*monster, CF_NO_BACKSTAB) || hidden_by_magic(*monster, true)) return false;
  if (has_flag(*monster, CF_LURKING) && !hero_wears_ring(kRingAlertness)) return false;
  // Off guard means asleep, held or helpless; a monster that is awake and free of both cannot be
  // backstabbed.
  if (has_flag(*monster, CF_AWAKE) && !has_flag(*monster, CF_HELD) &&
      monster->action != kActionHelpless)
    return false;
  if (hero.class_index != kAssassin) return true;
  const bool poisoned =
      wielded_weapon != nullptr && (wielded_weapon->item_flags & IF_POISONED) != 0;
  // Only an assassin rolls; a thief succeeds at this point. Equal levels give 50 percent. Level 8
  // against level 4 gives (8-4+10)*5=70, or 90 with a poisoned weapon. Unique monsters are never
  // assassinated.
  const int32_t chance = (hero.stats.level - monster->stats.level + 10) * 5 + (poisoned ? 20 : 0);
  return roll_dice(1, 100) <= chance && !has_flag(*monster, CF_UNIQUE);
}

}  // namespace

// Returns true when the blow took effect or shattered a statue. A miss, a blow that passes
// through, an absorbed bolt, an empty square and a blow spent on unmasking all give false.
bool attack_monster_at(GridPos position, ItemRec *weapon, bool thrown) {
  ListNode *node = monster_node_at(position);
  if (node == nullptr) return false;
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  hero.heal_count = monster->heal_count = -1;
  const bool seen =
      !(hidden_by_magic(*monster, false) || (thrown && !is_spot_visible(position.y, position.x)));
  char name[kNameSize];
  copy_name(name, seen ? describe_monster_state(monster) : "something");
  if (has_flag(*monster, CF_IN_WALL) && !has_flag(hero, CF_PASSES_WALLS)) return false;
  if (has_flag(*monster, CF_PETRIFIED)) {
    shatter_statue(node, seen);
    return true;
  }
  bool goes_ahead = true;
  // Unmasking a disguised or lurking monster costs the hero his melee blow, while a missile flies
  // on. A blind hero notices nothing and strikes as usual.
  const bool blind = has_flag(hero, CF_BLIND);
  if (has_flag(*monster, CF_DISGUISED) && monster->disguise_char != monster->letter && !blind) {
    if (seen) show_message("Wait! That's a %s!", name);
    clear_flag(*monster, CF_DISGUISED);
    goes_ahead = thrown;
  } else if (has_flag(*monster, CF_LURKING) && !blind && !hero_wears_ring(kRingAlertness)) {
    if (seen) show_message("Wait! There's a %s!", name);
    clear_flag(*monster, CF_LURKING);
    goes_ahead = thrown;
  }
  // Stays after the lurking flag is cleared, which would otherwise rule out a backstab, and before
  // turn_on_hero wakes the monster.
  const bool backstab = can_backstab(monster, thrown);
  turn_on_hero(monster);
  // Set after turn_on_hero, which clears this flag when the monster changes its goal.
  if (thrown) monster->was_shot = true;
  if (goes_ahead) {
    // The order matters because the tests stop at the first that fails the attack: only
    // roll_attack takes hit points, so a monster that blinked or is immune loses nothing.
    if (blink_next_to_hero(monster) || !can_weapon_harm(monster, weapon) ||
        !roll_attack(&hero, monster, weapon, thrown, wielded_weapon, backstab)) {
      report_miss(weapon, true, seen, nullptr, name, thrown, opt_terse);
    } else if (is_metal_blade(weapon) && has_flag(*monster, CF_WEAPONS_PASS_THROUGH)) {
      show_message("Your %s passes right through %s!", get_weapon_word(weapon),
                   format_creature_name(name, false));
    } else if (is_bolt(weapon) && has_flag(*monster, CF_CARRIES_RELIC_14)) {
      show_message("The magic missile has no affect on %s", format_creature_name(name, false));
    } else {
      report_hit(weapon, true, seen, nullptr, name, backstab, thrown, opt_terse);
      // A nonzero result means the effects finished the monster. It drops its pack, but there is
      // no victory message and no experience.
      if (apply_hit_effects(&hero, monster, weapon, thrown, true, seen) != 0) {
        kill_monster(node, false, false, true);
      } else if (has_flag(*monster, CF_QUARTERMASTER)) {
        quartermaster_vanishes(node, seen, name);
      } else if (monster->stats.hp > 0) {
        // Striking a charmed monster gives it a saving throw to break free. Its charm also matters
        // to pay_experience, which punishes rangers and paladins for killing the charmed.
        if (has_flag(*monster, CF_CHARMED) && roll_saving_throw(4, monster, 0)) {
          show_message("The eyes of %s turn clear.", format_creature_name(name, false));
          clear_flag(*monster, CF_CHARMED);
        }
        cancel_monster_spell(monster, false, seen);
      } else {
        kill_monster(node, true, true, true);
      }
      repeat_count = 0;
      return true;
    }
  }
  repeat_count = 0;
  return false;
}

// A null name in the reports stands for the hero and is written as "you". Returns whether the
// attack hit, even if its damage was absorbed.
bool attack_hero(CreatureRec *monster, ItemRec *weapon, bool thrown) {
  hero.heal_count = monster->heal_count = -1;
  running = false;
  if (has_flag(*monster, CF_DISGUISED) && !has_flag(hero, CF_BLIND))
    clear_flag(*monster, CF_DISGUISED);
  const bool seen = !(hidden_by_magic(*monster, false) ||
                      (thrown && !is_spot_visible(monster->pos.y, monster->pos.x)));
  char name[kNameSize];
  copy_name(name, seen ? describe_monster_state(monster) : "something");
  // A weapon passed in is matched with a launcher from the monster's pack. Without one, the
  // monster fights with the best weapon it carries, or with its own attacks if it has none.
  ItemRec *launcher = nullptr;
  if (weapon != nullptr)
    launcher = item_of(launcher_for(weapon, monster));
  else
    weapon = item_of(pick_monster_weapon(nullptr, monster));
  const bool hit = roll_attack(monster, &hero, weapon, thrown, launcher, false);
  if (hit) {
    report_hit(weapon, seen, true, name, nullptr, false, thrown, opt_terse);
    if (is_bolt(weapon) && relic_in_use[kRelicStonebones] != 0) {
      show_message("Your amulet seems to absorb the magic missile");
    } else {
      interrupt_hero_action();
      // Death from the blow itself is checked before the extra effects and is put down to the
      // monster's kind. A death caused by the effects brings its own cause.
      if (hero.stats.hp <= 0) show_death_screen(monster->kind_index);
      const int16_t cause = apply_hit_effects(monster, &hero, weapon, thrown, seen, true);
      if (cause != 0) show_death_screen(cause);
    }
  } else if (has_flag(*monster, CF_LURKING)) {
    // A lurking monster that misses gives itself away but the miss is not reported.
    clear_flag(*monster, CF_LURKING);
  } else {
    report_miss(weapon, seen, true, name, nullptr, thrown, opt_terse);
  }
  // Throws away keys typed ahead, so that commands entered before the blow do not run after it.
  if (opt_flush) flushinp();
  repeat_count = 0;
  draw_status_line(false);
  return hit;
}

// Returns true when the defender was struck, whether or not it died. The hero earns nothing from
// such a kill. Unlike attack_hero, it does not choose a weapon when none is given.
bool attack_other_monster(CreatureRec *attacker, GridPos position, ItemRec *weapon, bool thrown) {
  ListNode *node = monster_node_at(position);
  if (node == nullptr) return false;
  CreatureRec *defender = static_cast<CreatureRec *>(node->data);
  const auto shown = [](const CreatureRec &c) {
    return is_spot_visible(c.pos.y, c.pos.x) && !hidden_by_magic(c, false);
  };
  const bool attacker_seen = shown(*attacker);
  const bool defender_seen = shown(*defender);
  char attacker_name[kNameSize];
  char defender_name[kNameSize];
  copy_name(attacker_name, attacker_seen ? describe_monster_state(attacker) : "something");
  copy_name(defender_name, defender_seen ? describe_monster_state(defender) : "something");
  attacker->heal_count = defender->heal_count = -1;
  if (has_flag(*defender, CF_IN_WALL) && !has_flag(*attacker, CF_PASSES_WALLS)) return false;
  if (has_flag(*defender, CF_PETRIFIED)) {
    shatter_statue(node, defender_seen);
    return true;
  }
  // A defender the hero cannot see is not unmasked. When he does see it, the discovery uses up a
  // melee blow, as it does for the hero.
  if (defender_seen) {
    const bool disguised = has_flag(*defender, CF_DISGUISED);
    const bool lurking = has_flag(*defender, CF_LURKING) && !hero_wears_ring(kRingAlertness);
    if (disguised || lurking) {
      show_message("Wait! There's a %s!", defender_name);
      clear_flag(*defender, disguised ? CF_DISGUISED : CF_LURKING);
      if (!thrown) return false;
    }
  }
  bool missed = false;
  if (!is_relic(weapon)) {
    const int32_t level = attacker->stats.level;
    // With no weapon the value is below every threshold, so only the attacker's level can overcome
    // immunity. Against the first grade, a level 4 attacker needs a +1 weapon, while level 5 needs
    // none. Here one unmet grade is enough to miss.
    const int32_t best =
        weapon != nullptr ? std::max(weapon->hit_bonus, weapon->damage_bonus) : INT32_MIN;
    missed = (has_flag(*defender, CF_HIT_ONLY_BY_MAGIC) && level <= 4 && best <= 0) ||
             (has_flag(*defender, CF_HIT_ONLY_BY_PLUS2) && level <= 6 && best <= 1) ||
             (has_flag(*defender, CF_HIT_ONLY_BY_PLUS3) && level <= 8 && best <= 2);
  }
  ItemRec *launcher = item_of(launcher_for(weapon, attacker));
  if (missed || !roll_attack(attacker, defender, weapon, thrown, launcher, false)) {
    if (attacker_seen) clear_flag(*attacker, CF_LURKING);
    report_miss(weapon, attacker_seen, defender_seen, attacker_name, defender_name, thrown, false);
    return false;
  }
  // Decides whom the victim blames. One of the attacker's own kind, or an awake victim half of the
  // time, keeps its present goal; if asleep, it goes after the hero. Otherwise a charmed attacker
  // may betray its master: with intelligence 15, the victim sees through it on a 3d6 roll of 14 or
  // less.
  if (defender->kind_index == attacker->kind_index ||
      (has_flag(*defender, CF_AWAKE) && next_random() % 100 >= 50)) {
    if (!has_flag(*defender, CF_AWAKE)) set_monster_goal(defender, &hero.pos);
  } else if (has_flag(*attacker, CF_CHARMED) && roll_dice(3, 6) < defender->stats.intel) {
    if (wizard) show_message("%s attacking %s's hero", defender_name, attacker_name);
    set_monster_goal(defender, &hero.pos);
  } else {
    if (wizard) show_message("%s now attacking %s", defender_name, attacker_name);
    // The goal points into the attacker's own record, which is why kill_monster releases goals on
    // a dying monster's position.
    set_monster_goal(defender, &attacker->pos);
    if (thrown) defender->was_shot = true;
  }
  if (is_metal_blade(weapon) && has_flag(*defender, CF_WEAPONS_PASS_THROUGH)) {
    if (attacker_seen && defender_seen)
      show_message("The %s passes right through %s!", get_weapon_word(weapon),
                   format_creature_name(defender_name, false));
  } else {
    report_hit(weapon, attacker_seen, defender_seen, attacker_name, defender_name, false, thrown,
               false);
  }
  if (apply_hit_effects(attacker, defender, weapon, thrown, attacker_seen, defender_seen) == 0) {
    if (has_flag(*defender, CF_QUARTERMASTER)) {
      quartermaster_vanishes(node, defender_seen, defender_name);
      return true;
    }
    if (defender->stats.hp > 0) {
      // Being wounded breaks off a missile or a summoning in preparation. The item in use is let
      // go and the monster waits one movement before acting again.
      if (defender->action == kActionMissile || defender->action == kActionSummon) {
        defender->action = kActionNone;
        defender->delay = static_cast<int16_t>(movement(defender));
        defender->item_in_use = nullptr;
        if (defender_seen)
          show_message("%s was disrupted.", format_creature_name(defender_name, true));
      }
      return true;
    }
  }
  kill_monster(node, false, false, true);
  if (defender_seen)
    show_message("%s dies.", format_creature_name(defender_name, true));
  else
    show_message("You hear a blood-curdling scream.");
  return true;
}

namespace {

// The subject of a combat message: the attacker, "Something" or nothing, and
// the attacker's weapon word.
void compose_subject(char *text, size_t size, const ItemRec *weapon, bool attacker_shown,
                     bool defender_shown, const char *attacker_name, bool thrown) {
  // A null attacker name becomes "You". The result is copied at once, because finish_report calls
  // format_creature_name again and overwrites its buffer.
  const char *subject = attacker_shown   ? format_creature_name(attacker_name, true)
                        : defender_shown ? "Something"
                                         : "";
  snprintf(text, size, "%s", subject);
  // The hero's own weapon is not named, since his name is null. A missile keeps its name even when
  // its thrower is unseen, as in "Something's arrow".
  if (attacker_name != nullptr && weapon != nullptr && (attacker_shown || thrown)) {
    const size_t used = strlen(text);
    snprintf(text + used, size - used, "'s %s", get_weapon_word(weapon));
  }
}

// Appends the verb and, unless terse, the object, and shows the message.
void finish_report(char *text, size_t size, const char *verb, bool with_object, bool defender_shown,
                   const char *defender_name, const char *between) {
  // Each piece is written at the current end of the text with the space that remains, so an
  // overlong message is cut off instead of running past the buffer.
  size_t used = strlen(text);
  snprintf(text + used, size - used, "%s", verb);
  if (with_object) {
    used = strlen(text);
    snprintf(text + used, size - used, "%s%s", between,
             defender_shown ? format_creature_name(defender_name, false) : "something");
  }
  used = strlen(text);
  snprintf(text + used, size - used, ".");
  append_message("%s", text);
  flush_message();
}

}  // namespace

void report_hit(const ItemRec *weapon, bool attacker_shown, bool defender_shown,
                const char *attacker_name, const char *defender_name, bool backstab, bool thrown,
                bool terse) {
  char text[2 * kNameSize + 64];
  compose_subject(text, sizeof text, weapon, attacker_shown, defender_shown, attacker_name, thrown);
  const bool you = attacker_name == nullptr;
  const bool assassin = hero.class_index == kAssassin;
  const char *verb;
  if (terse) {
    verb = !backstab  ? " hit"
           : assassin ? (you ? " assassinate!" : " assassinates!")
                      : (you ? " backstab!" : " backstabs!");
    // These verbs already end in an exclamation mark, so the text is shown here without passing
    // through finish_report, which would add a full stop.
    if (backstab) {
      const size_t used = strlen(text);
      snprintf(text + used, sizeof text - used, "%s", verb);
      append_message("%s", text);
      flush_message();
      return;
    }
    finish_report(text, sizeof text, verb, false, defender_shown, defender_name, "");
    return;
  }
  // A thrown weapon draws from the first two only, so "smacked" is kept for melee. The verbs carry
  // their own spaces, so finish_report gets no separator.
  static constexpr const char *hits[] = {" hit ", " injured ", " smacked "};
  if (backstab)
    verb = assassin ? (you ? " have assassinated " : " has assassinated ")
                    : (you ? " have backstabbed " : " has backstabbed ");
  else
    verb = hits[next_random() % (thrown ? 2 : 3)];
  finish_report(text, sizeof text, verb, true, defender_shown, defender_name, "");
}

void report_miss(const ItemRec *weapon, bool attacker_shown, bool defender_shown,
                 const char *attacker_name, const char *defender_name, bool thrown, bool terse) {
  char text[2 * kNameSize + 64];
  compose_subject(text, sizeof text, weapon, attacker_shown, defender_shown, attacker_name, thrown);
  const bool you = attacker_name == nullptr;
  const int32_t choice = terse ? 0 : next_random() % (thrown ? 3 : 2);
  // The first column is for a monster, the second for the hero. A terse report uses the first row,
  // and "whizzes by" needs a thrown weapon. These verbs lack a trailing space, so one is passed as
  // the separator.
  static constexpr const char *misses[][2] = {
      {" misses", " miss"}, {" doesn't hit", " don't hit"}, {" whizzes by", " whizzes by"}};
  finish_report(text, sizeof text, misses[choice][you ? 1 : 0], !terse, defender_shown,
                defender_name, " ");
}

// Given a missile, returns the launcher for it. Given none, chooses a melee weapon, and only for
// unique monsters or those that carry weapons; others get null.
ListNode *pick_monster_weapon(ListNode *missile, CreatureRec *monster) {
  if (missile != nullptr) return launcher_for(item_of(missile), monster);
  if (!has_flag(*monster, CF_UNIQUE) && !has_flag(*monster, CF_CARRIES_WEAPONS)) return nullptr;
  static constexpr int32_t fighting_relics[] = {0, 3, 4, 5, 9, 10, 12};
  ListNode *best = nullptr;
  int32_t best_rank = -1;
  for (ListNode *node = monster->pack; node != nullptr; node = node->next) {
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    // The first fighting relic in the pack wins at once, even over a better ranked weapon met
    // earlier.
    if (item->class_char == RELIC &&
        std::find(std::begin(fighting_relics), std::end(fighting_relics), item->kind_index) !=
            std::end(fighting_relics))
      return node;
    if (item->class_char != WEAPON || item->kind_index < 0 || item->kind_index >= kWeaponKinds)
      continue;
    // A tie keeps the earlier weapon. The search starts at -1, so kinds ranked -1 can never be
    // chosen.
    if (weapon_rank[item->kind_index] > best_rank) {
      best_rank = weapon_rank[item->kind_index];
      best = node;
    }
  }
  return best;
}

const char *format_creature_name(const char *name, bool capitalise) {
  // Shared by all calls, so the result lasts only until the next one and cannot appear twice in
  // the same message. A name starting in lower case gets "the", so "orc" gives "the orc" or "The
  // orc"; names that start with a capital stay as they are.
  static char text[kNameSize + 8];
  if (name == nullptr)
    snprintf(text, sizeof text, "%s", "you");
  else if (has_flag(hero, CF_BLIND) || strcmp(name, "something") == 0)
    snprintf(text, sizeof text, "%s", "something");
  else if (islower(static_cast<unsigned char>(name[0])))
    snprintf(text, sizeof text, "the %s", name);
  else
    snprintf(text, sizeof text, "%s", name);
  if (capitalise) text[0] = static_cast<char>(toupper(static_cast<unsigned char>(text[0])));
  return text;
}

namespace {

void announce_kill(const CreatureRec *monster) {
  append_message("%s", opt_terse ? "Defeated " : "You have defeated ");
  if (has_flag(hero, CF_BLIND)) {
    append_message("it.");
  } else {
    // A monster he cannot make out reads "You have defeated the thing." or, when terse, "Defeated
    // something."
    const char *name = hero_makes_out(*monster) ? describe_monster_state(monster)
                       : opt_terse              ? "something"
                                                : "thing";
    append_message("%s%s.", opt_terse ? "" : "the ", name);
  }
  flush_message();
}

void pay_experience(const CreatureRec *monster) {
  const uint32_t exp = monster->stats.exp;
  const bool protector = hero.class_index == kRanger || hero.class_index == kPaladin;
  if (protector && (!has_flag(*monster, CF_AGGRESSIVE) || has_flag(*monster, CF_CHARMED))) {
    // Experience is unsigned, so a loss larger than the total stops at zero instead of wrapping
    // round to a huge value.
    hero.stats.exp = hero.stats.exp > exp ? hero.stats.exp - exp : 0;
    // The roll runs from 1 to 100 and must be below the count, so the first two misdeeds, at
    // counts 0 and 1, cannot cost him his class. At a count of 11 the chance is 10 percent.
    if (next_random() % 100 + 1 < misdeed_count) {
      int32_t fighter = kFighter;
      // The class number itself travels inside the pointer argument; it is not an address and must
      // not be followed.
      change_hero_class(reinterpret_cast<void *>(static_cast<intptr_t>(fighter)));
    } else {
      show_message("You feel uneasy for a moment");
    }
    ++misdeed_count;
  } else if (hero.stats.exp <= UINT32_MAX - exp) {
    // Reached only if the sum fits; otherwise the whole gain is dropped so that the total cannot
    // wrap round.
    hero.stats.exp += exp;
  }
  update_experience_level();
}

}  // namespace

// Takes the monster out of play in an order that matters: goals are released while its position
// still identifies them, and it leaves the list before its pack is emptied. A false `drop_pack`
// destroys the pack.
void kill_monster(ListNode *node, bool announce, bool reward, bool drop_pack) {
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  // A dead monster's node is already on the discard list, so a second call must not unlink it from
  // the monster list again.
  if (has_flag(*monster, CF_DEAD)) return;
  if (announce) announce_kill(monster);
  release_monster_effects(monster);
  // Runs before release_goals_on, which gives these followers a new goal; after that they could no
  // longer be recognised by the address.
  for (ListNode *other = monster_list; other != nullptr; other = other->next) {
    CreatureRec *follower = static_cast<CreatureRec *>(other->data);
    if (follower->destination == &monster->pos) clear_flag(*follower, CF_FLEEING);
  }
  release_goals_on(&monster->pos);
  if (reward) pay_experience(monster);
  mvwaddch(monster_window, monster->pos.y, monster->pos.x, ' ');
  // Restores what lay under the monster. The cast through unsigned char keeps a negative character
  // from setting attribute bits in the curses value.
  mvwaddch(view_window, monster->pos.y, monster->pos.x,
           static_cast<chtype>(static_cast<unsigned char>(monster->under_char)));
  unlink_node(monster_list, node);
  // Killing a band member rouses its room. The dead monster is already off the list by now, so it
  // is not roused itself.
  if (has_flag(*monster, CF_BAND) && level_type == LEVEL_NORMAL) {
    const RoomRec *room = find_room_at(&monster->pos);
    if (room != nullptr) rouse_room_monsters(room);
  }
  // Takes the first item each time, because unlinking changes the head of the list. Each item gets
  // the monster's position first, so that dropping starts from where it died.
  while (monster->pack != nullptr) {
    ListNode *item = monster->pack;
    static_cast<ItemRec *>(item->data)->pos = monster->pos;
    unlink_node(monster->pack, item);
    if (drop_pack)
      drop_object_near(item, false);
    else
      free_item_node(item);
  }
  set_flag(*monster, CF_DEAD);
  // The record is moved, not freed, so callers that still hold the monster can read it after this
  // returns.
  link_node_front(discard_list, node);
}

void explode_creature(const CreatureRec *creature) {
  const GridPos at = creature->pos;
  // The hero is caught within a circle of radius 5: 3 rows and 4 columns away gives 25 and hits,
  // while 5 and 1 gives 26 and misses. Monsters are searched for in a full square of 5 each way,
  // corners included.
  if (!has_flag(hero, CF_IN_WALL) && squared_distance_between(at, hero.pos) <= 25) {
    show_message("The explosion hits you");
    int32_t damage = 0;
    for (int i = 0; i < 6; ++i) damage += next_random() % 6 + 1;
    if (roll_saving_throw(2, &hero, 0)) damage /= 2;
    hero.stats.hp -= damage;
  }
  const int32_t bottom = screen_lines - 3;
  // The square is clipped to the map: row 0 and the last two screen rows are left out, as are
  // columns beyond the edges.
  for (int32_t y = std::max(at.y - 5, 1); y <= std::min(at.y + 5, bottom); ++y) {
    for (int32_t x = std::max(at.x - 5, 0); x <= std::min(at.x + 5, screen_cols - 1); ++x) {
      if (!has_monster_char(y, x)) continue;
      CreatureRec *monster = find_monster_at(y, x);
      if (monster == nullptr || monster == creature || has_flag(*monster, CF_IN_WALL)) continue;
      int32_t damage = roll_dice(6, 6);
      if (roll_saving_throw(2, monster, 0)) damage /= 2;
      monster->stats.hp -= damage;
      // Survivors blame the hero for the explosion, whoever caused it. Petrified monsters take
      // damage but are not roused.
      if (!has_flag(*monster, CF_PETRIFIED)) turn_on_hero(monster);
      if (monster->stats.hp <= 0) {
        show_message("The explosion kills %s",
                     format_creature_name(describe_monster_state(monster), false));
        ListNode *node = find_monster_node(monster);
        if (node != nullptr) kill_monster(node, false, false, true);
      }
    }
  }
}

// Judges by the item's real values: a weapon with a bonus of either sign counts, and so does
// armour better or worse than its kind's base. The listed classes below are magic in every case,
// and any other class is not.
bool is_item_magic(const ItemRec *item) {
  switch (item->class_char) {
    case WEAPON:
      return item->hit_bonus != 0 || item->damage_bonus != 0;
    case ARMOUR:
      return item->value != armour_kind_base_ac(item->kind_index);
    case POTION:
    case RELIC:
    case STICK:
    case MISC_MAGIC:
    case RING:
    case SCROLL:
      return true;
    default:
      return false;
  }
}
