// Quaffing potions, strength, haste, monster detection and see invisible.
#include <chance.h>
#include <combat.h>
#include <curses.h>
#include <daemons.h>
#include <files.h>
#include <item_kinds.h>
#include <items.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <rings.h>
#include <status.h>
#include <surroundings.h>
#include <timers.h>
#include <turn_state.h>
#include <windows.h>
#include <world.h>

namespace {

// Carries out the quaffing of a potion and holds the strength, haste and monster display routines
// that go with it. apply_potion_effect picks the potion, drink applies it by kind and marks the
// kind known where the effect gives it away, and only then is one potion taken from the pack.
// Lasting effects set a flag on the hero and register a fuse whose routine ends them later.
// Strength changes go through the worn rings, because the hero's strength includes their bonus
// while max_stats does not.
constexpr int kConfusionTurns = 20;
constexpr int kConfusionExtra = 8;
constexpr int kParalysisTurns = 2;
constexpr int kPoisonRange = 3;
constexpr int kSightTurns = 850;
constexpr int kDetectionTurns = 20;
constexpr int kHealDie = 4;
constexpr int kExtraHealDie = 8;
constexpr int kFaintRange = 8;
constexpr int kHasteBase = 4;
constexpr int kHasteRange = 4;

// The order is the potion's `kind` number, so the enumerators must keep their places.
enum PotionKind {
  kConfusion,
  kParalysis,
  kPoison,
  kGainStrength,
  kSeeInvisible,
  kHealing,
  kMonsterDetection,
  kMagicDetection,
  kRaiseLevel,
  kExtraHealing,
  kHasteSelf,
  kRestoreStrength,
  kBlindness,
  kThirstQuenching,
};

int clamp_strength(int value) {
  return value < kStrengthLow ? kStrengthLow : value > kStrengthHigh ? kStrengthHigh : value;
}

// Used when magic detection finds nothing; the kind then stays unknown.
void strange_feeling() { show_message("you have a strange feeling for a moment, then it passes"); }

// Marks "$" on the help window where magic lies or is carried; true when any.
bool mark_magic() {
  open_help_window();
  werase(help_window);
  bool any = false;
  for (const EntityRec *item = level_items; item != nullptr; item = item->next)
    if (is_item_magic(*item)) {
      mvwaddch(help_window, item->o.pos.y, item->o.pos.x, '$');
      any = true;
    }
  for (const EntityRec *monster = level_monsters; monster != nullptr; monster = monster->next)
    for (const EntityRec *item = monster->c.pack; item != nullptr; item = item->next)
      if (is_item_magic(*item)) {
        mvwaddch(help_window, monster->c.pos.y, monster->c.pos.x, '$');
        any = true;
        // One mark per monster is enough, however many magic items it carries, as they all share
        // its square.
        break;
      }
  return any;
}

// Cures blindness (the fuse's routine, at once).
void cure_blindness() { end_blindness(0); }

// Healing past the maximum raises the maximum a little and fills the hero up to it. At level 3
// with 18 of 20 points, a roll of 7 gives 25, so the plain potion leaves 21 of 21. With `extra`
// the gain is 2 when the total passes the maximum by more than level + 1: a roll of 15 gives 33,
// above 24, so 22 of 22.
void heal(int die, bool extra) {
  StatBlock &stats = hero.c.stats;
  int hp = stats.hit_points + roll_dice(stats.level, die);
  if (hp > stats.max_hit_points) {
    int grow = extra && hp > stats.max_hit_points + stats.level + 1 ? 2 : 1;
    int max = stats.max_hit_points + grow;
    // The maximum is stored in an int8_t; without this cap a gain at 127 would wrap to a negative
    // value.
    if (max > INT8_MAX) max = INT8_MAX;
    stats.max_hit_points = static_cast<int8_t>(max);
    hp = max;
  }
  stats.hit_points = static_cast<int16_t>(hp);
  cure_blindness();
}

// Applies the potion; false for a kind outside the table (not used up).
bool drink(int kind, KindKnowledge &knowledge) {
  StatBlock &stats = hero.c.stats;
  switch (kind) {
    case kConfusion:
      knowledge.known = 1;
      // A hero who is already confused gets no second fuse and no message, but the potion is still
      // used up.
      if (!has_flag(hero.c.flags, CF_CONFUSED)) {
        register_fuse(end_confusion, 0, spread_value(kConfusionTurns) + random_below(kConfusionExtra),
                      PHASE_AFTER);
        set_flag(hero.c.flags, CF_CONFUSED);
        show_message("wait, what's going on here. Huh? What? Who?");
      }
      break;
    case kParalysis:
      knowledge.known = 1;
      no_command = spread_value(kParalysisTurns);
      show_message("you can't move");
      break;
    case kPoison:
      knowledge.known = 1;
      if (wears_ring(kRingOfSustainStrength)) {
        show_message("you feel momentarily sick");
      } else {
        // The loss is 1 to 3 points; a worn ring of sustain strength prevents it altogether.
        change_strength(-(random_below(kPoisonRange) + 1));
        show_message("you feel very sick now");
      }
      break;
    case kGainStrength:
      knowledge.known = 1;
      change_strength(1);
      show_message("you feel stronger, now.  What bulging muscles!");
      break;
    case kSeeInvisible:
      // With the flag already set, by an earlier potion or by a ring, no fuse is started;
      // blindness is cured either way.
      if (!has_flag(hero.c.flags, CF_SEES_INVISIBLE)) {
        register_fuse(end_see_invisible, 0, spread_value(kSightTurns), PHASE_AFTER);
        look_around(false);
        reveal_invisible_monsters();
      }
      cure_blindness();
      show_message("this potion tastes like %s juice", fruit_name);
      break;
    case kHealing:
      knowledge.known = 1;
      heal(kHealDie, false);
      show_message("you begin to feel better");
      break;
    case kMonsterDetection:
      set_flag(hero.c.flags, CF_DETECTS_MONSTERS);
      register_fuse(end_monster_detection, 1, spread_value(kDetectionTurns), PHASE_AFTER);
      if (level_monsters == nullptr)
        show_message("you have a strange feeling for a moment");
      else if (toggle_monster_display(false) > 0)
        knowledge.known = 1;
      break;
    case kMagicDetection:
      if (level_items != nullptr && mark_magic()) {
        knowledge.known = 1;
        hold_window_until_space("You sense the presence of magic on this level.--More--");
      } else {
        strange_feeling();
      }
      break;
    case kRaiseLevel:
      knowledge.known = 1;
      show_message("you suddenly feel much more skillful");
      // At the top level there is no next threshold: the experience stays.
      if (stats.level >= 1 && stats.level < kExperienceLevels)
        stats.experience = experience_level_table[stats.level - 1] + 1;
      update_experience_level();
      break;
    case kExtraHealing:
      knowledge.known = 1;
      heal(kExtraHealDie, true);
      show_message("you begin to feel much better");
      break;
    case kHasteSelf:
      knowledge.known = 1;
      // haste_hero speaks for itself when the hero faints; the potion is used up whatever it
      // returns.
      if (haste_hero()) show_message("you feel yourself moving much faster");
      break;
    case kRestoreStrength: {
      // The ring bonuses are taken off, the bare strength is raised to max_stats, and the bonuses
      // are put back. With strength 12, a +2 ring and a maximum of 16, it goes 10, 16, 18;
      // comparing 12 directly would lose the ring's share.
      int strength = stats.strength;
      for (const EntityRec *ring : current_rings)
        if (ring != nullptr && ring->o.kind == kRingOfAddStrength)
          strength = clamp_strength(strength - ring->o.armour_value);
      if (strength < max_stats.strength) strength = max_stats.strength;
      for (const EntityRec *ring : current_rings)
        if (ring != nullptr && ring->o.kind == kRingOfAddStrength)
          strength = clamp_strength(strength + ring->o.armour_value);
      stats.strength = strength;
      show_message("hey, this tastes great.  It make you feel warm all over");
      break;
    }
    case kBlindness:
      knowledge.known = 1;
      if (!has_flag(hero.c.flags, CF_BLIND)) {
        set_flag(hero.c.flags, CF_BLIND);
        register_fuse(end_blindness, 0, spread_value(kSightTurns), PHASE_AFTER);
        look_around(false);
      }
      show_message("a cloak of darkness falls around you");
      break;
    case kThirstQuenching:
      show_message("this potion tastes extremely dull");
      break;
    default:
      show_message("what an odd tasting potion!");
      // False makes apply_potion_effect stop before the pack is touched, so the potion stays.
      return false;
  }
  return true;
}

}  // namespace

void apply_potion_effect() {
  EntityRec *potion = choose_pack_item("quaff", '!');
  if (potion == nullptr) return;
  // The filter given to choose_pack_item is not relied on: an item of another class is turned down
  // here, before anything changes.
  if (potion->o.item_class != '!') {
    show_message(terse ? "that's undrinkable" : "yuk! Why would you want to drink that?");
    return;
  }
  // A wielded potion is let go first, since its record may be freed below and current_weapon would
  // then point at freed memory.
  if (potion == current_weapon) current_weapon = nullptr;
  KindKnowledge *knowledge = knowledge_of(*potion);
  if (knowledge == nullptr) {
    show_message("what an odd tasting potion!");
    return;
  }
  if (!drink(potion->o.kind, *knowledge)) return;
  draw_status_line();
  // use_one_from_pack unlinks a single potion without freeing it, so the record is freed here,
  // last, and only when it left the pack; a stack just gets smaller.
  bool left = use_one_from_pack(potion);
  offer_kind_name(*knowledge, knowledge->called);
  if (left) free_counted(potion);
}

void reveal_invisible_monsters() {
  // Only the flag is set, with no time limit: the potion registers its own fuse, while put_on_ring
  // calls this without one.
  set_flag(hero.c.flags, CF_SEES_INVISIBLE);
  for (const EntityRec *monster = level_monsters; monster != nullptr; monster = monster->next)
    if (has_flag(monster->c.flags, CF_INVISIBLE) && hero_sees_square(monster->c.pos))
      mvaddch(monster->c.pos.y, monster->c.pos.x, monster->c.shown_char);
}

int toggle_monster_display(bool off) {
  int shown = 0;
  for (const EntityRec *monster = level_monsters; monster != nullptr; monster = monster->next) {
    const CreatureView &c = monster->c;
    // A monster counts as seen when it is visible or its letter is already on the screen;
    // A_CHARTEXT strips the attributes before the comparison. When showing, the unseen ones are
    // drawn in standout.
    bool seen = is_monster_visible(*monster) ||
                static_cast<int>(mvinch(c.pos.y, c.pos.x) & A_CHARTEXT) == c.letter;
    if (off) {
      if (!seen) mvaddch(c.pos.y, c.pos.x, c.char_under);
    } else {
      if (!seen) standout();
      mvaddch(c.pos.y, c.pos.x, c.letter);
      if (!seen) standend();
      // Each monster on the list is counted, seen or not, so a level with monsters never gives
      // zero.
      shown++;
    }
  }
  if (off)
    clear_flag(hero.c.flags, CF_DETECTS_MONSTERS);
  else
    set_flag(hero.c.flags, CF_DETECTS_MONSTERS);
  return shown;
}

void end_monster_detection(int) { toggle_monster_display(true); }

void change_strength(int amount) {
  if (amount == 0) return;
  StatBlock &stats = hero.c.stats;
  stats.strength = clamp_strength(stats.strength + amount);
  // max_stats holds the best strength without rings, so the worn bonuses come off before
  // comparing. Strength 18 with a +2 ring and a maximum of 16, raised by 1, becomes 19; less the
  // ring that is 17, the new maximum.
  int ring_free = stats.strength;
  for (const EntityRec *ring : current_rings)
    if (ring != nullptr && ring->o.kind == kRingOfAddStrength)
      ring_free = clamp_strength(ring_free - ring->o.armour_value);
  if (ring_free > max_stats.strength) max_stats.strength = ring_free;
}

bool haste_hero() {
  int draw;
  if (has_flag(hero.c.flags, CF_HASTED)) {
    draw = random_below(kFaintRange);
    // The faint costs 0 to 7 turns on top of those already being lost, and the haste ends with it:
    // its fuse is cancelled so that it cannot fire later.
    no_command += draw;
    cancel_fuse(end_haste);
    clear_flag(hero.c.flags, CF_HASTED);
    show_message("you faint from exhaustion");
    return false;
  }
  // Haste lasts 4 to 7 turns; the flag is set only once its fuse has a slot.
  draw = random_below(kHasteRange);
  // Without a free slot the haste would never end: the hero stays as he is.
  if (!register_fuse(end_haste, 0, draw + kHasteBase, PHASE_AFTER)) return false;
  set_flag(hero.c.flags, CF_HASTED);
  return true;
}
