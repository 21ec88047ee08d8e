// Special hit effects: weapons weakened by the victims they strike, shrieks
// and explosions, the hero's glowing hands, and the table of monster touches.
#include <chance.h>
#include <combat.h>
#include <daemons.h>
#include <death.h>
#include <encumbrance.h>
#include <equipment.h>
#include <hero_stats.h>
#include <hit_effects.h>
#include <item_creation.h>
#include <item_names.h>
#include <levels.h>
#include <lists.h>
#include <map_helpers.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <movement.h>
#include <options.h>
#include <potions.h>
#include <rooms.h>
#include <saving_throws.h>
#include <surroundings.h>
#include <timers.h>
#include "game_state.h"
#include "turn_state.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace {

constexpr int32_t kRingSustainAbility = 2;
constexpr int32_t kRingSustainHealth = 15;
constexpr int32_t kRingHeroism = 20;
constexpr int32_t kRingFreeAction = 24;
constexpr int16_t kCausePetrification = -1;
constexpr int16_t kCauseTooWeak = -12;
// An effect returns this to let the next touch follow; any other value is a death cause and ends
// the blow.
constexpr int16_t kSurvived = 0;
constexpr size_t kNameSize = 160;

// The blow being judged: who struck whom and how each is named.
struct Blow {
  CreatureRec *attacker;
  CreatureRec *victim;
  bool on_hero;
  bool attacker_seen;
  bool victim_seen;
  char attacker_name[kNameSize];
  char victim_name[kNameSize];
  // The attacker's kind doubles as the death cause when a touch kills.
  int16_t kind() const { return attacker->kind_index; }
  const char *attacker_text(bool capital) const {
    return format_creature_name(attacker_name, capital);
  }
  const char *victim_text(bool capital) const { return format_creature_name(victim_name, capital); }
};

bool fails(int32_t kind, const CreatureRec *creature, int32_t modifier = 0) {
  return !roll_saving_throw(kind, creature, modifier);
}

bool is_paralysed(const CreatureRec *creature) { return creature->action == kActionHelpless; }

bool immune_to_sickness() {
  return hero_wears_ring(kRingSustainHealth) || hero.class_index == kPaladin ||
         hero.class_index == kMonk;
}

// A draw below the constitution; none (0) when there is none left.
int32_t constitution_roll() { return hero.stats.con > 0 ? next_random() % hero.stats.con : 0; }

void paralyse(CreatureRec *victim, int32_t ticks) {
  victim->action = kActionHelpless;
  // New paralysis adds to the delay still running. The sum is held at the 16-bit limit, since the
  // field would otherwise wrap to a negative delay.
  victim->delay = static_cast<int16_t>(std::min<int32_t>(victim->delay + ticks, INT16_MAX));
}

// The fuse that gives drained strength back, started or prolonged.
void owe_strength(bool start, int32_t turns) {
  // The fuse is given this variable's address and burns on after the call, so the variable has to
  // be static.
  static int32_t no_extra = 0;
  if (start)
    register_fuse(regain_lost_strength, &no_extra, turns, kPhaseAfter);
  else
    extend_fuse(regain_lost_strength, turns);
}

// Compares addresses, not kinds, and gives null when the item is not in the owner's pack.
ListNode *pack_node_of(CreatureRec *owner, const ItemRec *item) {
  for (ListNode *node = owner->pack; node != nullptr; node = node->next)
    if (node->data == item) return node;
  return nullptr;
}

// Halving drops the fraction, so 7 hit points become 3 and 2 become 1. A victim at exactly 1 has
// nothing left to halve and dies instead.
int16_t drains_life(Blow &b) {
  if (!fails(4, b.victim)) return kSurvived;
  if (b.victim->stats.hp == 1) return b.kind();
  b.victim->stats.hp /= 2;
  if (b.on_hero) show_message("You feel your life force being drawn from you.");
  return kSurvived;
}

int16_t hugs(Blow &b) {
  // Two tries, each succeeding on 18 to 20; the second is rolled when the first fails. Together
  // they give 1 - 0.85 * 0.85, about 28 in 100.
  if (roll_dice(1, 20) < 18 && roll_dice(1, 20) < 18) return kSurvived;
  if (b.on_hero)
    show_message("%s squeezes you against itself.", b.attacker_text(true));
  else if (b.attacker_seen)
    show_message("%s squeezes hard.", b.attacker_text(true));
  b.victim->stats.hp -= roll_dice(2, 8);
  return b.victim->stats.hp <= 0 ? b.kind() : kSurvived;
}

// The hero's loss goes through change_strength, which sees to his rings, his load and his death,
// so kSurvived is returned. A monster's strength is lowered directly, and its death is reported by
// the returned cause.
int16_t weakening_sting(Blow &b) {
  if (!fails(0, b.victim)) return kSurvived;
  if (b.on_hero) {
    if (hero_wears_ring(kRingSustainAbility)) {
      show_message("%s", opt_terse ? "Sting has no effect" : "A sting momentarily weakens you");
    } else {
      change_strength(-1);
      show_message("%s", opt_terse ? "A sting has weakened you"
                                   : "You feel a sting in your arm and now feel weaker");
    }
    return kSurvived;
  }
  b.victim->stats.str -= 1;
  return b.victim->stats.str <= 0 ? kCauseTooWeak : kSurvived;
}

// Has two outcomes: turning to stone, which needs a failed saving throw and then a 10 in 100
// chance, and otherwise stiffened limbs. The second comes even when the saving throw succeeds; it
// spares only victims who pass through walls or are helpless already.
int16_t stoning_touch(Blow &b) {
  CreatureRec *v = b.victim;
  if (has_flag(*v, CF_PASSES_WALLS)) {
    if (b.on_hero) show_message("%s's touch has no effect.", b.attacker_text(true));
    return kSurvived;
  }
  if (fails(1, v) && next_random() % 100 < 10) {
    if (b.on_hero) {
      show_message("Your body begins to solidify.");
      show_message("You are turned to stone !!! --More--");
      await_key_press(' ');
      return kCausePetrification;
    }
    // The monster stays on the level as a statue, so this is not reported as a death. Its disguise
    // and invisibility end, since the statue is to be seen for what it is.
    set_flag(*v, CF_PETRIFIED);
    clear_flag(*v, CF_DISGUISED);
    clear_flag(*v, CF_INVISIBLE);
    clear_flag(*v, CF_AWAKE);
    if (b.victim_seen)
      show_message("%s turns to stone.", b.victim_text(true));
    else if (is_spot_visible(v->pos.y, v->pos.x))
      show_message("A new statue appears!");
    return kSurvived;
  }
  if (is_paralysed(v)) return kSurvived;
  if (b.on_hero)
    show_message("%s's touch stiffens your limbs.", b.attacker_text(true));
  else if (b.victim_seen)
    show_message("%s appears to freeze.", b.victim_text(true));
  // Between 10 and 20 times the victim's movement cost, so slow and quick victims miss a like
  // number of moves.
  paralyse(v, movement(v) * roll_dice(10, 2));
  return kSurvived;
}

int16_t drains_levels(Blow &b) {
  // The modifier shrinks as the attacker's level rises: level 10 gives 1 and level 20 gives -1.
  if (!fails(0, b.victim, 3 - b.attacker->stats.level / 5)) return kSurvived;
  const int drains = has_flag(*b.attacker, CF_DRAINS_TWO_LEVELS) ? 2 : 1;
  for (int i = 0; i < drains; ++i) {
    if (b.on_hero) {
      // drain_hero_level shows the death screen itself when the loss kills, so no cause is passed
      // back for the hero.
      drain_hero_level(b.kind());
      continue;
    }
    // A monster has no experience to halve; it loses 1 to 8 hit points and a level, and the second
    // drain is skipped once either has run out.
    b.victim->stats.hp -= roll_dice(1, 8);
    b.victim->stats.level -= 1;
    if (b.victim_seen) show_message("%s appears less skillfull.", b.victim_text(true));
    if (b.victim->stats.hp <= 0 || b.victim->stats.level <= 0) return b.kind();
  }
  return kSurvived;
}

int16_t paralysing_touch(Blow &b) {
  // A helpless victim is left alone before any saving throw is rolled, so repeated touches do not
  // lengthen the paralysis.
  if (is_paralysed(b.victim) || !fails(0, b.victim)) return kSurvived;
  if (has_flag(*b.victim, CF_PASSES_WALLS)) {
    if (b.on_hero) show_message("%s's touch has no effect.", b.attacker_text(true));
    return kSurvived;
  }
  if (b.on_hero)
    show_message("%s's touch paralyzes you.", b.attacker_text(true));
  else if (b.victim_seen)
    show_message("%s appears to freeze.", b.victim_text(true));
  // The length is fixed at 11 of the victim's own moves, unlike the rolled lengths of the
  // stiffening touch and the faint.
  paralyse(b.victim, 11 * movement(b.victim));
  return kSurvived;
}

int16_t fainting_wound(Blow &b) {
  if (is_paralysed(b.victim) || hero_wears_ring(kRingAlertness) || !fails(0, b.victim))
    return kSurvived;
  if (b.on_hero)
    show_message("You faint from the painful wound");
  else if (b.victim_seen)
    show_message("%s appears to faint.", b.victim_text(true));
  // Between 2 and 24 times the victim's movement cost, added to any delay still running.
  paralyse(b.victim, movement(b.victim) * roll_dice(2, 12));
  return kSurvived;
}

// Works on the hero directly, as its table row admits no other victim. A hero who is sick already
// has the running fuse prolonged by 16 turns instead of getting a second one.
int16_t stench(Blow &b) {
  if (!fails(0, &hero)) return kSurvived;
  show_message("The stench of %s sickens you.", b.attacker_text(false));
  if (has_flag(hero, CF_SICKENED)) {
    extend_fuse(clear_timed_flag, 16);
  } else {
    set_flag(hero, CF_SICKENED);
    register_fuse(clear_timed_flag, nullptr, 16, kPhaseAfter);
  }
  return kSurvived;
}

int16_t chilling_touch(Blow &b) {
  if (hero_wears_ring(kRingSustainAbility) || !fails(0, &hero)) return kSurvived;
  show_message("You cringe at %s's chilling touch.", b.attacker_text(false));
  change_strength(-1);
  // Has to be read before the count goes up: a count of 0 means that no fuse is burning yet, so
  // this loss starts one and later losses prolong it.
  const bool first = lost_strength == 0;
  ++lost_strength;
  // The sum of twenty four-sided dice: 20 to 80 turns.
  owe_strength(first, roll_dice(20, 4));
  return kSurvived;
}

int16_t scratches(Blow &b) {
  if (!fails(0, &hero)) return kSurvived;
  show_message("The claws of %s scratch you.", b.attacker_text(false));
  // The ring is asked after the saving throw, so its wearer still reads of the scratch but keeps
  // his dexterity.
  if (hero_wears_ring(kRingSustainAbility))
    show_message("The scratch has no effect");
  else
    change_dexterity(-1);
  return kSurvived;
}

int16_t causes_disease(Blow &b) {
  // A roll from 0 to constitution - 1 must fall below the attacker's level: with constitution 15
  // and level 6 that is 6 chances in 15. A hero who is diseased already is skipped, so the fuse
  // below is registered once per illness.
  if (constitution_roll() >= b.attacker->stats.level || has_flag(hero, CF_DISEASED))
    return kSurvived;
  if (immune_to_sickness()) {
    show_message("The wound heals quickly.");
    return kSurvived;
  }
  set_flag(hero, CF_DISEASED);
  // Thirty dice of 25 sides: 30 to 750 turns.
  register_fuse(end_disease, nullptr, roll_dice(30, 25), kPhaseAfter);
  show_message("%s", opt_terse ? "You have been diseased." : "You have contracted a disease!");
  return kSurvived;
}

// The same three kinds that compute_armour_class can leave out; a change to one list has to be
// made in the other too.
bool soft_armour(const ItemRec *armour) {
  return armour->kind_index == 0 || armour->kind_index == 2 || armour->kind_index == 4;
}

// A higher value is worse armour. Weakening goes on until the value is one above the hero's base:
// with a base of 10, armour at 10 can still drop to 11 and then stays there.
bool armour_can_weaken(const ItemRec *armour) {
  return armour != nullptr && (armour->item_flags & IF_PROTECTED) == 0 &&
         armour->value < hero.stats.ac + 1;
}

// One touch can harm both the armour and the bracers. Their values run in opposite directions:
// armour gets worse as its value rises, bracers as theirs falls. Soft armour is spared here, as
// dissolves_armour deals with it.
int16_t rusts_armour(Blow &) {
  ItemRec *armour = worn_armour;
  if (armour_can_weaken(armour) && !soft_armour(armour)) {
    show_message("%s",
                 opt_terse ? "Your armor weakens" : "Your armor appears to be weaker now. Oh my!");
    armour->value += 1;
  }
  ItemRec *bracers = worn_misc[kBracersSlot];
  if (bracers == nullptr || bracers->value <= 0 || (bracers->item_flags & IF_PROTECTED) != 0)
    return kSurvived;
  bracers->value -= 1;
  if (bracers->value > 0) {
    show_message("Your bracers weaken!");
    return kSurvived;
  }
  // The slot is emptied before the item is freed, so that no worn slot is left pointing to freed
  // memory.
  worn_misc[kBracersSlot] = nullptr;
  ListNode *node = pack_node_of(&hero, bracers);
  if (node != nullptr) {
    unlink_node(hero.pack, node);
    free_item_node(node);
  }
  show_message("Your bracers crumble and fall off!");
  return kSurvived;
}

// The counterpart of rusts_armour for the soft kinds: the armour loses one point per touch and
// stays on, whatever the message suggests.
int16_t dissolves_armour(Blow &) {
  ItemRec *armour = worn_armour;
  if (!armour_can_weaken(armour) || !soft_armour(armour)) return kSurvived;
  show_message("%s", opt_terse ? "Your armor dissolves" : "Your armor appears to dissolve. Oh my!");
  armour->value += 1;
  return kSurvived;
}

int16_t infests(Blow &b) {
  if (constitution_roll() >= b.attacker->stats.level) return kSurvived;
  if (immune_to_sickness()) {
    show_message("The wound heals quickly.");
    return kSurvived;
  }
  // The flag is taken here and not by the table, so a monster whose touch was resisted can try
  // again. One that succeeds infests once.
  clear_flag(*b.attacker, CF_INFESTS);
  show_message(
      "%s", opt_terse ? "You have been infested." : "You have contracted a parasitic infestation!");
  // Counts every infestation, while the flag merely says that there is at least one.
  ++parasite_loss;
  set_flag(hero, CF_INFESTED);
  return kSurvived;
}

int16_t drains_wisdom(Blow &) {
  if (fails(4, &hero) && !hero_wears_ring(kRingSustainAbility)) change_wisdom(-1);
  return kSurvived;
}

int16_t drains_intelligence(Blow &) {
  if (fails(4, &hero) && !hero_wears_ring(kRingSustainAbility)) change_intelligence(-1);
  return kSurvived;
}

int16_t terrifying_touch(Blow &b) {
  if (hero_wears_ring(kRingHeroism) || !fails(2, &hero)) return kSurvived;
  // A hero already fleeing this very monster is not frightened again; another terrifying monster
  // can still take over as the one he fears.
  if (has_flag(hero, CF_TERRIFIED) && hero.destination == &b.attacker->pos) return kSurvived;
  set_flag(hero, CF_TERRIFIED);
  // This points into the attacker's own record, so it follows the monster as it moves and is valid
  // only as long as that record exists.
  hero.destination = &b.attacker->pos;
  show_message("%s's touch terrifies you.", b.attacker_text(true));
  return kSurvived;
}

int16_t dancing_touch(Blow &b) {
  if (has_flag(hero, CF_DANCING) || is_paralysed(&hero) || !fails(4, &hero, -4)) return kSurvived;
  // Spent only when the touch works; a resisted one leaves the monster able to try again.
  clear_flag(*b.attacker, CF_DANCING_TOUCH);
  set_flag(hero, CF_DANCING);
  show_message("You begin to dance uncontrollably!");
  // Two four-sided dice: 2 to 8 turns of dancing.
  register_fuse(end_dancing, nullptr, roll_dice(2, 4), kPhaseAfter);
  return kSurvived;
}

int16_t suffocates(Blow &b) {
  // One suffocation runs at a time: while its fuse burns, no other monster can start a second.
  // Otherwise each hit has a 25 in 100 chance.
  if (hero_wears_ring(kRingFreeAction) || next_random() % 100 >= 25 ||
      locate_fuse_slot(die_of_suffocation) != nullptr)
    return kSurvived;
  set_flag(*b.attacker, CF_SUFFOCATING);
  show_message("%s is beginning to suffocate you.", b.attacker_text(true));
  // The hero has 9 to 27 turns before the fuse brings his death.
  register_fuse(die_of_suffocation, nullptr, roll_dice(9, 3), kPhaseAfter);
  return kSurvived;
}

// No saving throw is made. CF_HOLDING on the attacker keeps one monster from being counted twice
// in hold_count, so the count matches the number of separate holds.
int16_t holds(Blow &b) {
  if (has_flag(*b.attacker, CF_HOLDING) || hero_wears_ring(kRingFreeAction)) return kSurvived;
  set_flag(hero, CF_HELD);
  set_flag(*b.attacker, CF_HOLDING);
  ++hold_count;
  return kSurvived;
}

int16_t sucks_blood(Blow &b) {
  // The monster feeds once and turns to flight, its flag having been spent by the table. There is
  // no saving throw against the loss of 12 hit points.
  set_flag(*b.attacker, CF_FLEEING);
  b.attacker->prev_pos = b.attacker->pos;
  show_message("%s sates itself with your blood.", b.attacker_text(true));
  hero.stats.hp -= 12;
  return hero.stats.hp <= 0 ? b.kind() : kSurvived;
}

int16_t foul_odour(Blow &) {
  if (!fails(4, &hero) || hero_wears_ring(kRingSustainAbility)) {
    show_message("You smell an unpleasant odor.");
    return kSurvived;
  }
  show_message("You are overcome by a foul odor.");
  // Strength still owed means that the fuse is already burning: it gets 20 more turns, and no
  // further strength is lost.
  if (lost_strength != 0) {
    owe_strength(false, 20);
    return kSurvived;
  }
  // A loss of 1 to 6. It is added to lost_strength so that the fuse started below knows what to
  // give back.
  const int32_t amount = next_random() % 6 + 1;
  change_strength(-amount);
  lost_strength += amount;
  owe_strength(true, 20);
  return kSurvived;
}

int16_t slowing_touch(Blow &) {
  if (fails(0, &hero)) slow_down_hero();
  return kSurvived;
}

int16_t rotting_touch(Blow &) {
  // Nothing happens to a hero who is rotting already, and no fuse is set here: the flag does not
  // run out by itself.
  if (immune_to_sickness() || !fails(0, &hero) || has_flag(hero, CF_ROTTING)) return kSurvived;
  set_flag(hero, CF_ROTTING);
  show_message("You feel your skin starting to rot away!");
  return kSurvived;
}

// Grows with the depth: on level 5 the range is 10 * 10, so a roll gives 0 to 99.
int32_t purse_roll() { return next_random() % (10 * (depth + 5)); }

int16_t steals_gold(Blow &b) {
  CreatureRec *thief = b.attacker;
  // On level 5 this comes to 4 to 202. A failed saving throw adds 8 to 404, and a unique thief
  // then adds as much again, for at most 1010.
  int32_t taken = purse_roll() + purse_roll() + 4;
  const auto four_more = [] {
    return purse_roll() + purse_roll() + purse_roll() + purse_roll() + 8;
  };
  if (fails(4, &hero, thief->stats.level / 10)) {
    taken += four_more();
    if (has_flag(*thief, CF_UNIQUE)) taken += four_more();
  }
  // The thief cannot take more than the purse holds, and a negative purse counts as empty.
  taken = std::min(taken, std::max(purse, 0));
  if (taken > 0) {
    purse -= taken;
    show_message("Your purse feels lighter");
    ItemRec *gold = nullptr;
    // Looks for gold the thief already carries, so the takings join that pile; a new item is made
    // only when there is none.
    for (ListNode *node = thief->pack; node != nullptr && gold == nullptr; node = node->next)
      if (static_cast<ItemRec *>(node->data)->class_char == GOLD)
        gold = static_cast<ItemRec *>(node->data);
    if (gold != nullptr) {
      gold->count += taken;
    } else {
      ListNode *node = make_item_of_kind(GOLD, 0, 0, 0);
      gold = static_cast<ItemRec *>(node->data);
      gold->count = taken;
      gold->pos = thief->pos;
      link_node_front(thief->pack, node);
    }
  }
  // The thief vanishes and flees even when the purse was empty.
  set_flag(*thief, CF_INVISIBLE);
  set_flag(*thief, CF_FLEEING);
  thief->prev_pos = thief->pos;
  return kSurvived;
}

// Whether the thief may take the item from the victim.
bool can_steal(const CreatureRec *victim, const ListNode *node) {
  const ItemRec *item = static_cast<const ItemRec *>(node->data);
  // Relics, plain items and the item the victim is busy using are out of reach. Note that
  // item_in_use is compared with the list node, not with the item.
  if (victim->item_in_use == node || item->class_char == RELIC || !is_item_magic(item))
    return false;
  return victim != &hero || !is_item_in_use(item);
}

int16_t steals_items(Blow &b) {
  CreatureRec *victim = b.victim;
  ListNode *chosen = nullptr;
  int32_t candidates = 0;
  // Picks evenly in one pass without counting first: the n-th candidate replaces the choice with
  // chance 1 in n. With three candidates the last is chosen in 1/3 of cases, and the others are
  // left with 1/3 each.
  for (ListNode *node = victim->pack; node != nullptr; node = node->next)
    if (can_steal(victim, node) && next_random() % ++candidates == 0) chosen = node;
  if (chosen == nullptr) return kSurvived;
  CreatureRec *thief = b.attacker;
  // A unique thief leaves the level with its loot, so its kind is released; this reads the thief's
  // record and so comes before the removal.
  if (has_flag(*thief, CF_UNIQUE)) allow_monster_kind_again(thief->kind_index);
  char thief_name[kNameSize + 8];
  // The name is copied now because the thief is removed before the message is shown.
  snprintf(thief_name, sizeof thief_name, "%s", b.attacker_text(true));
  ListNode *thief_node = find_monster_node(thief);
  // From here on the attacker must not be used. The loop in apply_hit_effects reads the attacker's
  // flags for each row, which is why this effect has to stay in the last row of touch_table.
  if (thief_node != nullptr) kill_monster(thief_node, false, false, false);
  ItemRec *item = static_cast<ItemRec *>(chosen->data);
  // From a pile outside any group a single piece is taken. The count is set to 1 while the message
  // is made, so that it names one piece, and then to the rest: 5 becomes 1 for the text and 4
  // afterwards.
  if (item->count > 1 && item->group == 0) {
    const int32_t count = item->count;
    item->count = 1;
    if (b.on_hero) show_message("%s stole %s!", thief_name, describe_item(item, true));
    item->count = count - 1;
  } else {
    // The message has to come before the item is freed. The loot is destroyed, not handed to the
    // thief.
    if (b.on_hero) show_message("%s stole %s!", thief_name, describe_item(item, true));
    unlink_node(victim->pack, chosen);
    free_item_node(chosen);
  }
  update_encumbrance(false, victim);
  return kSurvived;
}

// When a row's flag is taken from the attacker.
enum class Spent : uint8_t { Never, Once, OnHero, ByEffect };

// One monster touch. Columns: attacker flag, any victim (else the hero
// only), when the flag is spent, the effect.
struct TouchRow {
  uint32_t flag;
  bool any_victim;
  // Once takes the flag before the effect, whether or not the touch works; OnHero does the same,
  // but only for a blow at the hero; ByEffect leaves it to the effect to clear the flag when it
  // succeeds.
  Spent spent;
  int16_t (*effect)(Blow &);
};

// Rows are tried from top to bottom, and a monster with several flags applies them all until one
// kills. The order therefore decides which death cause is reported, and steals_items must remain
// last because it removes the attacker.
constexpr TouchRow touch_table[] = {
    {CF_DRAINS_LIFE, true, Spent::Never, drains_life},
    {CF_HUGS, true, Spent::Never, hugs},
    {CF_WEAKENING_STING, true, Spent::Never, weakening_sting},
    {CF_STONING_TOUCH, true, Spent::OnHero, stoning_touch},
    {CF_DRAINS_LEVELS, true, Spent::Never, drains_levels},
    {CF_PARALYSING_TOUCH, true, Spent::OnHero, paralysing_touch},
    {CF_FAINTING_WOUND, true, Spent::OnHero, fainting_wound},
    {CF_STENCH, false, Spent::Once, stench},
    {CF_CHILLING_TOUCH, false, Spent::Never, chilling_touch},
    {CF_SCRATCHES, false, Spent::Never, scratches},
    {CF_CAUSES_DISEASE, false, Spent::Never, causes_disease},
    {CF_RUSTS_ARMOUR, false, Spent::Never, rusts_armour},
    {CF_DISSOLVES_ARMOUR, false, Spent::Never, dissolves_armour},
    {CF_INFESTS, false, Spent::ByEffect, infests},
    {CF_DRAINS_WISDOM, false, Spent::Never, drains_wisdom},
    {CF_DRAINS_INTELLIGENCE, false, Spent::Never, drains_intelligence},
    {CF_TERRIFYING_TOUCH, false, Spent::Once, terrifying_touch},
    {CF_DANCING_TOUCH, false, Spent::ByEffect, dancing_touch},
    {CF_SUFFOCATES, false, Spent::Never, suffocates},
    {CF_CAN_HOLD, false, Spent::Never, holds},
    {CF_BLOOD_SUCKER, false, Spent::Once, sucks_blood},
    {CF_FOUL_ODOUR, false, Spent::Once, foul_odour},
    {CF_SLOWING_TOUCH, false, Spent::Once, slowing_touch},
    {CF_ROTTING_TOUCH, false, Spent::Never, rotting_touch},
    {CF_STEALS_GOLD, false, Spent::Never, steals_gold},
    {CF_STEALS_ITEMS, true, Spent::Never, steals_items},
};
static_assert(std::size(touch_table) == 26, "every touch has a row");

// What the struck monster does to the blow: a weapon weakened, a shriek, an
// explosion.
void victim_reacts(Blow &b, CreatureRec *attacker, ItemRec *weapon, bool thrown) {
  CreatureRec *v = b.victim;
  // The flag that rusts the hero's armour also works when such a monster is struck: a metal weapon
  // in the hand suffers, while thrown, protected and relic weapons do not.
  if (!thrown && weapon != nullptr && weapon->class_char != RELIC &&
      (weapon->item_flags & IF_METAL) != 0 && (weapon->item_flags & IF_PROTECTED) == 0 &&
      has_flag(*v, CF_RUSTS_ARMOUR)) {
    // A weapon with neither bonus above 0 weakens every time. Otherwise better weapons are at
    // greater risk: bonuses adding up to 2 need a roll below 12, 11 chances in 20, and from 11
    // upwards every roll qualifies.
    if ((weapon->hit_bonus < 1 && weapon->damage_bonus < 1) ||
        roll_dice(1, 20) < weapon->hit_bonus + weapon->damage_bonus + 10) {
      if (next_random() % 100 < 50)
        weapon->hit_bonus -= 1;
      else
        weapon->damage_bonus -= 1;
      if (attacker == &hero)
        show_message(opt_terse ? "Your %s weakens!" : "Your %s appears to be weaker now!",
                     get_weapon_word(weapon));
    }
  }
  if (has_flag(*v, CF_SHRIEKS)) {
    // Cleared first, so each monster shrieks once, at the first blow that reaches this point.
    clear_flag(*v, CF_SHRIEKS);
    if (b.victim_seen)
      show_message("%s emits a piercing shriek.", b.victim_text(true));
    else
      show_message("You hear a piercing shriek.");
    rouse_all_monsters(true, true);
  }
  if (has_flag(*v, CF_EXPLODES)) {
    if (b.victim_seen)
      show_message("%s explodes!", b.victim_text(true));
    else
      show_message("You hear a tremendous explosion!");
    explode_creature(v);
    // The hero dies of the blast here: a returned cause would read as the
    // victim's own death.
    if (hero.stats.hp <= 0) show_death_screen(v->kind_index);
  }
}

// The hero's glowing hands confuse the monster they strike.
void glowing_hands(Blow &b) {
  // The glow is used up by the first monster struck by hand, even if that monster is proof against
  // confusion or a unique one makes its saving throw.
  if (!has_flag(hero, CF_CONFUSES)) return;
  show_message("Your hands stop glowing red.");
  clear_flag(hero, CF_CONFUSES);
  CreatureRec *v = b.victim;
  if (has_flag(*v, CF_CONFUSION_PROOF) || (has_flag(*v, CF_UNIQUE) && roll_saving_throw(4, v, 0)))
    return;
  set_flag(*v, CF_CONFUSED);
  if (b.victim_seen) show_message("%s appears confused.", b.victim_text(true));
}

// The hero is marked by an empty name, and an unseen monster is called "something", so messages do
// not give away what the player cannot see.
void name_side(char *buffer, const CreatureRec *creature, bool seen) {
  if (creature == &hero)
    buffer[0] = '\0';
  else
    snprintf(buffer, kNameSize, "%s", seen ? describe_monster_state(creature) : "something");
}

}  // namespace

// Returns 0 while the victim lives, or the death cause for the caller to act on. The struck
// monster reacts first, thrown weapons included; after that a missile has no further effect, the
// hero's own blow can only pass on his glowing hands, and a monster's blow runs through
// touch_table.
int16_t apply_hit_effects(CreatureRec *attacker, CreatureRec *victim, ItemRec *weapon, bool thrown,
                          bool attacker_seen, bool victim_seen) {
  // A lurker that has been seen is uncovered before the names are made, so the names describe it
  // as it now is.
  if (attacker_seen) clear_flag(*attacker, CF_LURKING);
  if (victim_seen) clear_flag(*victim, CF_LURKING);
  Blow b{attacker, victim, victim == &hero, attacker_seen, victim_seen, {}, {}};
  name_side(b.attacker_name, attacker, attacker_seen);
  name_side(b.victim_name, victim, victim_seen);
  if (!b.on_hero) victim_reacts(b, attacker, weapon, thrown);
  if (thrown) return kSurvived;
  if (attacker == &hero) {
    glowing_hands(b);
    return kSurvived;
  }
  for (const TouchRow &row : touch_table) {
    // A monster that carries only the two-level flag shares the row for drained levels;
    // drains_levels reads that flag again to choose one or two drains.
    if (!has_flag(*attacker, row.flag) &&
        !(row.flag == CF_DRAINS_LEVELS && has_flag(*attacker, CF_DRAINS_TWO_LEVELS)))
      continue;
    if (!row.any_victim && !b.on_hero) continue;
    // The flag is taken before the effect runs, so a touch that the hero resists is spent as well.
    if (row.spent == Spent::Once || (row.spent == Spent::OnHero && b.on_hero))
      clear_flag(*attacker, row.flag);
    const int16_t cause = row.effect(b);
    if (cause != kSurvived) return cause;
  }
  return kSurvived;
}
