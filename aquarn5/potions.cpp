// Potions: the quaff command, the twelve potion effects with the offer to
// name an unknown kind, the ability steps, haste and slowness, the loss of a
// level and the recovery of dexterity.
#include <chance.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <fight_reports.h>
#include <game_state.h>
#include <hero_condition.h>
#include <item_creation.h>
#include <lists.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <rings.h>
#include <saving_throws.h>
#include <status.h>
#include <timers.h>
#include <turn_state.h>
#include <windows.h>
#include <world_state.h>

#include <cstdlib>
#include <cstring>

namespace {

// Compared with the ability minus its ring bonus, so rings can carry the stored value past it: a
// base of 25 with a bonus of 2 is stored as 27 and rises no further.
constexpr int16_t kMostAbility = 25;
// This and the next two are causes of death handed to show_death_screen, directly or through
// drain_hero_level.
constexpr int16_t kPoorHealth = -11;
constexpr int16_t kPoison = -4;
constexpr int16_t kCursedPotion = -7;
// This and the next two are ring kinds for sum_ring_bonus, whose total is part of the stored
// ability but not of its maximum.
constexpr int32_t kRingDexterity = 7;
constexpr int32_t kRingIntelligence = 13;
constexpr int32_t kRingWisdom = 14;
constexpr int16_t kFighter = 0;
constexpr int16_t kMagician = 1;
constexpr int16_t kCleric = 2;
constexpr int16_t kThief = 3;
constexpr int32_t kClassAbilityChance = 70;
constexpr int32_t kConstitutionChance = 10;
// Passed both as number and as size of the dice, so each roll gives 6 to 36 turns.
constexpr int32_t kSlowTurnsDice = 6;
constexpr int32_t kAuraTurns = 15;
constexpr int32_t kSightTurns = 850;
constexpr int32_t kDarknessTurns = 850;
constexpr int32_t kPhasingTurns = 300;
constexpr int32_t kInvisibleTurns = 200;
constexpr int32_t kFlyingTurns = 300;
// Multiplies a duration when the potion is blessed: sight lasts 850 * 3 = 2550 turns, phasing and
// flying 900, invisibility 600.
constexpr int32_t kBlessedTimes = 3;
constexpr int32_t kStuckTurns = 6;

// The values run from 0 to 11 and index potion_known and potion_guess, and an item's kind_index is
// matched against them, so the order must not change.
enum PotionKind {
  kClearThought,
  kGainAbility,
  kSeeInvisible,
  kHealing,
  kMonsterDetection,
  kMagicDetection,
  kRaiseLevel,
  kHasteSelf,
  kRestoreAbilities,
  kPhasing,
  kInvisibility,
  kFlying,
};

// A raised or lowered step of an ability stored with the rings' bonus in it.
void step_ability(int16_t &value, int16_t &maximum, int32_t ring_kind, bool lower) {
  // The bonus is taken off before the step and put back after it, so the limit and the maximum are
  // compared with the bare ability. A negative ring_kind means that no ring affects it.
  const int32_t bonus = ring_kind >= 0 ? sum_ring_bonus(ring_kind) : 0;
  int32_t base = value - bonus;
  if (lower) {
    --base;
  } else if (base < kMostAbility) {
    ++base;
    // The maximum follows only when the bare value passes it. With 16 stored, a bonus of 2 and a
    // maximum of 14, a raise gives base 15, maximum 15 and 17 stored; with a maximum of 18 it
    // would stay at 18.
    if (base > maximum) maximum = static_cast<int16_t>(base);
  }
  value = static_cast<int16_t>(base + bonus);
}

// Brings an ability stored with its rings' bonus back to its maximum.
void restore_ability(int16_t &value, int16_t maximum, int32_t ring_kind) {
  // The maximum is kept without rings, so their bonus must be added again or worn rings would stop
  // counting.
  value = static_cast<int16_t>(maximum + sum_ring_bonus(ring_kind));
}

// Lengthens the routine's running fuse by `turns`; false when none runs.
bool extend_fuse(TimerRoutine routine, int32_t turns) {
  TimerSlot *slot = locate_fuse_slot(routine);
  if (slot == nullptr) return false;
  slot->turns += turns;
  return true;
}

// Keeps to one fuse per routine: a second dose lengthens the running one, where a second fuse
// would end the effect at the earlier time.
void extend_or_register(TimerRoutine routine, int32_t turns) {
  if (!extend_fuse(routine, turns)) register_fuse(routine, nullptr, turns, kPhaseAfter);
}

void strange_feeling() { show_message("You have a strange feeling for a moment, then it passes."); }

// Shows the scratch overlay over the map until a space, then the map again.
// A message still on the line (a spell's success) is read first, at
// "-- More --": the overlay covers the line.
void show_sensed(const char *text) {
  if (msg_col != 0) {
    mvwaddstr(message_window, 0, msg_col, "-- More --");
    wrefresh(message_window);
    await_key_press(message_window, ' ');
    show_message("");
  }
  // The overlay goes out first and the prompt after it, since the overlay covers the message line
  // too.
  wrefresh(overlay_window);
  show_message("%s%s", text, "-- More --");
  await_key_press(message_window, ' ');
  show_message("");
  wclear(overlay_window);
  // clearok on curscr makes the next refresh repaint the whole screen, and touchwin marks every
  // line of the map as changed; without them curses could leave parts of the overlay standing.
  clearok(curscr, TRUE);
  touchwin(view_window);
}

// The first three fields are inputs set by apply_potion_effect; known is the answer it reads back
// to decide whether the kind becomes identified.
struct Effect {
  bool cursed;
  bool blessed;
  bool learn;
  bool known;  // the effect made the kind known
};

// A cursed dose confuses unless the hero is already proof against it. Any other dose grants the
// proof and then cures a running confusion.
void clear_thought(Effect &e) {
  if (e.cursed) {
    if (has_flag(hero, CF_CONFUSION_PROOF)) {
      show_message("You feel dizzy for a moment, but it quickly passes.");
    } else {
      show_message("Wait, what's going on here. Huh? What? Who?");
      set_flag(hero, CF_CONFUSED);
      // Confusion lasts 20 to 27 turns, and a hero already confused gets that many added to the
      // running fuse.
      extend_or_register(end_confusion, 20 + next_random() % 8);
    }
    return;
  }
  if (e.blessed) {
    // Without its fuse no timer takes the blessed aura away, so the proof against confusion
    // outlasts the usual 15 turns.
    cancel_fuse(end_blue_aura);
    show_message("A strong blue aura surrounds your head.");
  } else if (has_flag(hero, CF_CONFUSION_PROOF)) {
    // The flag with no running fuse is the state a blessed dose leaves behind; there is then
    // nothing to lengthen and only the message differs.
    if (extend_fuse(end_blue_aura, kAuraTurns))
      show_message("Your blue aura brightens for a moment.");
    else
      show_message("Your blue aura continues to glow strongly.");
  } else {
    register_fuse(end_blue_aura, nullptr, kAuraTurns, kPhaseAfter);
    show_message("A faint blue aura surrounds your head.");
  }
  set_flag(hero, CF_CONFUSION_PROOF);
  if (has_flag(hero, CF_CONFUSED)) {
    // The routine is run by hand just below, so its fuse goes first; otherwise it would fire a
    // second time later.
    cancel_fuse(end_confusion);
    end_confusion(nullptr);
  }
}

using AbilityStep = void (*)(bool lower);

// Maps a class to the function that steps its main ability. Fighters have no case of their own and
// take the default, strength.
AbilityStep class_ability(int16_t class_index) {
  switch (class_index) {
    case kMagician:
      return change_intelligence;
    case kCleric:
      return change_wisdom;
    case kThief:
      return change_dexterity;
    default:
      return announce_strength_change;
  }
}

// The blessing is tested first and raises all five abilities. Otherwise one ability is stepped,
// and the curse only turns the direction down.
void gain_ability(Effect &e) {
  if (e.blessed) {
    change_intelligence(false);
    change_dexterity(false);
    announce_strength_change(false);
    change_wisdom(false);
    change_constitution(false);
  } else {
    int16_t class_index = hero.class_index;
    // The own class is kept in 70 of 100 cases, else one of the other three is drawn, 10 each.
    // Constitution then replaces a tenth of all picks, which leaves 63 for the own ability, 9 for
    // each other and 10 for constitution.
    if (next_random() % 100 >= kClassAbilityChance) {
      int16_t other;
      do other = static_cast<int16_t>(next_random() % 4);
      while (other == class_index);
      class_index = other;
    }
    AbilityStep step = class_ability(class_index);
    if (next_random() % 100 < kConstitutionChance) step = change_constitution;
    step(e.cursed);
  }
  e.known = true;
}

void see_invisible(Effect &e) {
  if (e.cursed) {
    // A hero with a running blindness fuse only has it lengthened by 850 turns, with no message
    // and no new flag.
    if (!extend_fuse(end_blindness, kDarknessTurns)) {
      show_message("A cloak of darkness falls around you.");
      set_flag(hero, CF_BLIND);
      register_fuse(end_blindness, nullptr, kDarknessTurns, kPhaseAfter);
      reveal_room_at(hero.pos);
    }
    return;
  }
  // The same number serves as the length of a new fuse and as the extension of a running one.
  const int32_t turns = e.blessed ? kSightTurns * kBlessedTimes : kSightTurns;
  if (!has_flag(hero, CF_SEES_INVISIBLE)) {
    set_flag(hero, CF_SEES_INVISIBLE);
    show_message("Your eyes begin to tingle.");
    register_fuse(end_see_invisible, nullptr, turns, kPhaseAfter);
    reveal_room_at(hero.pos);
  } else {
    extend_fuse(end_see_invisible, turns);
  }
  end_blindness(nullptr);
}

void healing(Effect &e) {
  StatBlock &s = hero.stats;
  if (e.cursed) {
    // A successful saving throw leaves hit points and constitution untouched.
    if (roll_saving_throw(0, &hero, 0)) {
      show_message("You feel momentarily sick.");
      return;
    }
    show_message("You feel very sick now.");
    // Integer halving takes 1 hit point to 0, so a hero that weak dies here, as does one whose
    // constitution drops to 0.
    s.hp /= 2;
    s.con--;
    if (s.hp <= 0 || s.con <= 0) show_death_screen(kPoison);
    return;
  }
  s.hp += roll_dice(s.level, e.blessed ? 8 : 4);
  // Healing beyond the maximum raises it by just one: with 20 of 22 hit points and a roll of 8, 28
  // is cut to 23 and the maximum becomes 23.
  if (s.hp > hero.max_stats.hp) {
    hero.max_stats.hp++;
    s.hp = hero.max_stats.hp;
  }
  if (e.blessed && has_flag(hero, CF_CONFUSED)) {
    cancel_fuse(end_confusion);
    end_confusion(nullptr);
  }
  show_message("You begin to feel %sbetter.", e.blessed ? "much " : "");
  end_blindness(nullptr);
  e.known = true;
}

void monster_detection(Effect &e) {
  if (monster_list == nullptr) {
    strange_feeling();
    return;
  }
  // overwrite copies the map with its blanks and so wipes old overlay contents; overlay then adds
  // only the non-blank cells of the monster window, which keeps the map visible around them.
  overwrite(view_window, overlay_window);
  overlay(monster_window, overlay_window);
  e.known = true;
  show_sensed("You begin to sense the presence of monsters.");
}

char magic_mark(const ItemRec *item) {
  const bool weapon = item->class_char == kWeaponClass;
  // The bad signs are tested first, so a weapon with +2 to hit and -1 damage is marked '<'.
  // Bonuses count for weapons only; other items go by their curse or blessing, and '$' is left for
  // the rest.
  if ((item->item_flags & IF_CURSED) != 0 ||
      (weapon && (item->hit_bonus < 0 || item->damage_bonus < 0)))
    return '<';
  if ((item->item_flags & IF_BLESSED) != 0 ||
      (weapon && (item->hit_bonus > 0 || item->damage_bonus > 0)))
    return '>';
  return '$';
}

// Marks the list's magic items at `at` (or at their own squares); whether one
// was marked.
bool mark_magic(const ListNode *list, const GridPos *at, Effect &e) {
  bool marked = false;
  for (; list != nullptr; list = list->next) {
    const ItemRec *item = static_cast<const ItemRec *>(list->data);
    if (e.learn) e.known = true;
    if (!is_item_magic(item)) continue;
    // Items in a monster's pack are marked at the monster's square, so several of them share one
    // cell and the last one marked shows.
    const GridPos pos = at != nullptr ? *at : item->pos;
    mvwaddch(overlay_window, pos.y, pos.x, static_cast<chtype>(magic_mark(item)));
    marked = true;
  }
  return marked;
}

void magic_detection(Effect &e) {
  if (level_items == nullptr) {
    strange_feeling();
    return;
  }
  // Must be emptied before marking, because the later overlay call skips blank map cells and would
  // leave old characters there.
  wclear(overlay_window);
  bool marked = mark_magic(level_items, nullptr, e);
  for (const ListNode *node = monster_list; node != nullptr; node = node->next) {
    const CreatureRec *monster = static_cast<const CreatureRec *>(node->data);
    if (mark_magic(monster->pack, &monster->pos, e)) marked = true;
  }
  if (marked) {
    overlay(view_window, overlay_window);
    show_sensed("You sense the presence of magic on this level.");
  } else {
    wclear(overlay_window);
    strange_feeling();
  }
}

void raise_level(Effect &e) {
  if (e.cursed) {
    drain_hero_level(kCursedPotion);
    return;
  }
  show_message("You suddenly feel %smore skillful", e.blessed ? "much " : "");
  // Set here and not through known, so the kind becomes known even when the caller passed learn as
  // false. It also comes before the level gain.
  potion_known[kRaiseLevel] = true;
  gain_hero_level(false);
  if (e.blessed) gain_hero_level(false);
}

void haste_self(Effect &e) {
  if (e.cursed) {
    slow_down_hero();
    return;
  }
  // A slowed hero gets the message of haste_hero about speeding up instead, so this one is left
  // out.
  if (!has_flag(hero, CF_SLOWED))
    show_message("You feel yourself moving %sfaster.", e.blessed ? "much " : "");
  haste_hero(e.blessed);
  e.known = true;
}

void restore_abilities() {
  show_message("Hey, this tastes great.  It make you feel warm all over.");
  // The pending recovery is cancelled because regain_lost_strength is called directly further
  // down.
  cancel_fuse(regain_lost_strength);
  lost_strength = 0;
  // There is one weakness fuse for each counted scratch, so the cancel is repeated scratch_count
  // times before the count is cleared.
  for (int32_t i = 0; i < scratch_count; ++i) cancel_fuse(end_scratch_weakness);
  scratch_count = 0;
  clear_flag(hero, CF_SCRATCHED);
  regain_lost_strength(nullptr);
  restore_ability(hero.stats.wis, hero.max_stats.wis, kRingWisdom);
  restore_ability(hero.stats.intel, hero.max_stats.intel, kRingIntelligence);
  // An amount of 0 means all the way to the maximum, with the ring bonus kept.
  recover_dexterity(0);
  // Constitution has no ring bonus stored in it, so the maximum is copied as it is.
  hero.stats.con = hero.max_stats.con;
}

void phasing(Effect &e) {
  if (e.cursed) {
    show_message("You can't move.");
    // Added to the count, not assigned, so helpless turns already pending are kept.
    no_command += kStuckTurns;
    return;
  }
  const int32_t turns = e.blessed ? kPhasingTurns * kBlessedTimes : kPhasingTurns;
  // The flag is set only along with a new fuse; a running fuse means that the hero is phasing
  // already.
  if (!extend_fuse(end_dizziness, turns)) {
    register_fuse(end_dizziness, nullptr, turns, kPhaseAfter);
    set_flag(hero, CF_PASSES_WALLS);
  }
  show_message("You feel %slight-headed!", e.blessed ? "very " : "");
}

void invisibility(Effect &e) {
  const int32_t turns = e.blessed ? kInvisibleTurns * kBlessedTimes : kInvisibleTurns;
  if (!has_flag(hero, CF_INVISIBLE)) {
    set_flag(hero, CF_INVISIBLE);
    show_message("You have a tingling feeling all over your body");
    register_fuse(end_invisibility_tingle, nullptr, turns, kPhaseAfter);
    hero_glyph = '_';
    // Three cases follow from flag and fuse: not yet invisible starts both, a running fuse is
    // lengthened, and invisibility without a fuse has nothing to lengthen.
    reveal_room_at(hero.pos);
  } else if (extend_fuse(end_invisibility_tingle, turns)) {
    show_message("Your tingling feeling surges.");
  } else {
    show_message("Nothing happens.");
  }
}

void flying(Effect &e) {
  const int32_t turns = e.blessed ? kFlyingTurns * kBlessedTimes : kFlyingTurns;
  if (has_flag(hero, CF_FLYING)) {
    // A hero who flies without a fuse gains nothing, and the return skips the message below.
    if (!extend_fuse(end_levitation, turns)) {
      show_message("Nothing happens.");
      return;
    }
  } else {
    register_fuse(end_levitation, nullptr, turns, kPhaseAfter);
    set_flag(hero, CF_FLYING);
  }
  show_message("You feel %slighter than air!", e.blessed ? "much " : "");
}

// The effect of the kind; false for a kind outside the table.
bool potion_effect(int32_t kind, Effect &e) {
  switch (kind) {
    case kClearThought:
      clear_thought(e);
      break;
    case kGainAbility:
      gain_ability(e);
      break;
    case kSeeInvisible:
      see_invisible(e);
      break;
    case kHealing:
      healing(e);
      break;
    case kMonsterDetection:
      monster_detection(e);
      break;
    case kMagicDetection:
      magic_detection(e);
      break;
    case kRaiseLevel:
      raise_level(e);
      break;
    case kHasteSelf:
      haste_self(e);
      break;
    case kRestoreAbilities:
      restore_abilities();
      break;
    case kPhasing:
      phasing(e);
      break;
    case kInvisibility:
      invisibility(e);
      break;
    case kFlying:
      flying(e);
      break;
    default:
      // The false result keeps the caller from using an unlisted kind as an index into the known
      // and guess tables.
      show_message("What an odd tasting potion!");
      return false;
  }
  return true;
}

void forget_guess(int32_t kind) {
  if (potion_guess[kind] == nullptr) return;
  free(potion_guess[kind]);
  // Balances the count for the block that offer_to_name got from alloc_counted.
  alloc_count--;
  potion_guess[kind] = nullptr;
}

// After using an unknown kind: asks for a name and keeps it as the guess.
void offer_to_name(int32_t kind) {
  show_message("%s", opt_terse ? "Call it: " : "What do you want to call it? ");
  line_buffer[0] = '\0';
  // Leaving the editor in any other way keeps the guess null, so the next use of the kind can ask
  // again.
  if (edit_text_line(line_buffer, sizeof line_buffer, message_window) != kEditDone) return;
  // The length is bounded by the buffer, and the copy gets one byte more for its terminator. The
  // table owns the copy until forget_guess frees it.
  const size_t length = strnlen(line_buffer, sizeof line_buffer - 1);
  char *copy = static_cast<char *>(alloc_counted(length + 1));
  memcpy(copy, line_buffer, length);
  copy[length] = '\0';
  potion_guess[kind] = copy;
}

}  // namespace

// Takes the potion from the pack in the command case, runs the effect, then settles what the hero
// learned. Spells and other callers give kind and flags themselves and skip the pack.
void apply_potion_effect(int32_t kind, uint32_t flags, bool learn) {
  ListNode *quaffed = nullptr;
  bool identified = false;
  if (kind == kQuaffCommand) {
    ListNode *node = choose_pack_item(hero.pack, "quaff", kPotionClass);
    if (node == nullptr) return;
    ItemRec *item = static_cast<ItemRec *>(node->data);
    // Kind, flags and identification are read before the item leaves the pack; from here on the
    // effect works from these copies alone.
    kind = item->kind_index;
    flags = item->item_flags;
    identified = (item->item_flags & (IF_BONUS_KNOWN | IF_KIND_KNOWN)) != 0;
    if (item->count > 1) {
      item->count--;  // one of a stack is drunk, the rest stays
    } else {
      clear_item_slots(item);
      unlink_node(hero.pack, node);
      pack_count--;
      // The last potion is unlinked now but freed only after the effect and the naming are done.
      quaffed = node;
    }
  }
  Effect e{(flags & IF_CURSED) != 0, (flags & IF_BLESSED) != 0, learn, false};
  const bool in_table = potion_effect(kind, e);
  if (in_table) {
    draw_status_line(false);
    if (learn && e.known) potion_known[kind] = true;
    // Tests the table and not e.known, because raise_level writes the table itself and the kind
    // may have been known before. A known kind needs no guess; an unknown one is asked about only
    // when it has none yet.
    if (learn && potion_known[kind])
      forget_guess(kind);
    else if (learn && opt_askme && !identified && potion_guess[kind] == nullptr)
      offer_to_name(kind);
  }
  if (quaffed != nullptr) free_item_node(quaffed);
  update_encumbrance(true);
}

void change_constitution(bool lower) {
  StatBlock &s = hero.stats;
  if (lower) {
    show_message("You feel less healthy now.");
    // At 1 the hero dies without a further decrement; from 2 he survives with 1. The loss leaves
    // the maximum alone.
    if (s.con == 1 || --s.con < 0) show_death_screen(kPoorHealth);
    return;
  }
  show_message("You feel healthier now.");
  // The -1 stands for no ring kind, so the stored value is stepped and limited as it is.
  step_ability(s.con, hero.max_stats.con, -1, false);
}

void change_dexterity(bool lower) {
  show_message("%s", lower ? "You feel less dextrous now."
                           : "You feel more dextrous now.  Watch those hands!");
  step_ability(hero.stats.dex, hero.max_stats.dex, kRingDexterity, lower);
}

void change_intelligence(bool lower) {
  show_message("%s", lower ? "You feel slightly less intelligent now."
                           : "You feel more intelligent now.  What a mind!");
  step_ability(hero.stats.intel, hero.max_stats.intel, kRingIntelligence, lower);
}

void change_wisdom(bool lower) {
  show_message("%s", lower ? "You feel slightly less wise now." : "You feel wiser now.  What a sage!");
  step_ability(hero.stats.wis, hero.max_stats.wis, kRingWisdom, lower);
}

void announce_strength_change(bool lower) {
  show_message("%s", lower ? "You feel slightly weaker now."
                           : "You feel stronger now.  What bulging muscles!");
  // Strength does not go through step_ability; change_strength applies the signed step.
  change_strength(lower ? -1 : 1);
}

void recover_dexterity(int32_t amount) {
  const int32_t bonus = sum_ring_bonus(kRingDexterity);
  int32_t base = hero.stats.dex - bonus;
  const int32_t maximum = hero.max_stats.dex;
  // With 14 stored, a bonus of 2 and a maximum of 16, the base is 12: an amount of 3 gives 15 and
  // stores 17, while 5 would pass 16 and stores 18. A base already at the maximum stays put.
  if (base < maximum) base = amount == 0 || base + amount > maximum ? maximum : base + amount;
  hero.stats.dex = static_cast<int16_t>(base + bonus);
}

void haste_hero(bool blessed) {
  // n is both number and size of the dice: 6 to 36 turns normally, 12 to 144 when blessed.
  int32_t n = blessed ? 12 : 6;
  if (has_flag(hero, CF_SLOWED)) {
    cancel_fuse(end_slowness);
    clear_flag(hero, CF_SLOWED);
    show_message("You feel yourself speeding up.");
    if (!blessed) return;
    // A blessed dose first undoes the slowness and then still hastes, but only for 3 to 9 turns.
    n = 3;
  }
  if (has_flag(hero, CF_HASTED)) {
    show_message("You faint from exhaustion.");
    // Haste on top of haste costs up to n - 1 helpless turns, yet the running fuse is still
    // lengthened.
    no_command += next_random() % n;
    extend_fuse(end_haste, roll_dice(n, n));
    return;
  }
  set_flag(hero, CF_HASTED);
  register_fuse(end_haste, nullptr, roll_dice(n, n), kPhaseAfter);
}

void slow_down_hero() {
  // Haste and slowness cancel out: a hasted hero returns to normal speed and no slowness starts.
  if (has_flag(hero, CF_HASTED)) {
    cancel_fuse(end_haste);
    clear_flag(hero, CF_HASTED);
    show_message("You feel yourself slowing down.");
    return;
  }
  const bool slowed = has_flag(hero, CF_SLOWED);
  show_message("You feel yourself moving %sslower.", slowed ? "even " : "");
  if (slowed) {
    // Further slowness adds its 6 to 36 turns to the running fuse instead of starting another.
    extend_fuse(end_slowness, roll_dice(kSlowTurnsDice, kSlowTurnsDice));
    return;
  }
  hero.turn_toggle = 1;
  set_flag(hero, CF_SLOWED);
  register_fuse(end_slowness, nullptr, roll_dice(kSlowTurnsDice, kSlowTurnsDice), kPhaseAfter);
}

namespace {

// Size of the die rolled for the hit points lost with a level; classes without a case, magician
// and cleric among them, use 8.
int32_t level_die(int16_t class_index) {
  switch (class_index) {
    case kFighter:
      return 10;
    case kThief:
      return 6;
    default:
      return 8;
  }
}

// Added to the hit point loss, so high constitution makes a drain costlier: 18 gives +4, 7 to 14
// gives 0, 4 to 6 gives -1 and less gives -2.
int32_t constitution_bonus(int32_t con) {
  if (con > 14) return con - 14;
  if (con >= 7) return 0;
  if (con >= 4) return -1;
  return -2;
}

}  // namespace

void drain_hero_level(int16_t cause) {
  StatBlock &s = hero.stats;
  // The level is lowered before the check, so a hero of level 1 reaches 0 and dies of the given
  // cause.
  if (--s.level <= 0) show_death_screen(cause);
  show_message("You suddenly feel less skillful.");
  s.exp /= 2;
  const int32_t die = level_die(hero.class_index);
  const int32_t bonus = constitution_bonus(s.con);
  int32_t loss = 1 + next_random() % die + bonus;
  if (loss < 1)
    loss = 1;
  else
    loss = 1 + next_random() % die + bonus;
  // The second roll may come out low as well: a drain never heals.
  if (loss < 1) loss = 1;
  // Maximum and current hit points fall by the same loss, but the current ones stop at 1. With 3
  // of 20 and a loss of 7 the hero is left with 1 of 13; only a maximum below 1 kills.
  hero.max_stats.hp -= loss;
  s.hp -= loss;
  if (s.hp < 1) s.hp = 1;
  if (hero.max_stats.hp < 1) show_death_screen(cause);
}
