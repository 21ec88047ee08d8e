// Potions and timed effects: the quaff command, detection, haste, strength,
// the food rings cost, and naming a kind after use.
#include <chance.h>
#include <combat.h>
#include <curses.h>
#include <daemons.h>
#include <item_kinds.h>
#include <item_stats.h>
#include <kinds.h>
#include <look_around.h>
#include <messages.h>
#include <monsters.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <rings.h>
#include <squares.h>
#include <status.h>
#include <surroundings.h>
#include <timers.h>
#include <turn_state.h>
#include <weapons.h>
#include <windows.h>
#include <world.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Drinking takes one potion from the pack, and its kind number selects the effect and also the row
// in potion_effect_table. Lasting effects are a flag on the hero plus a fuse whose routine ends
// them, both set up by apply_timed_effect. The hero's strength is stored with ring bonuses
// included while max_stats.str holds it without them, so code that compares the two goes through
// apply_ring_strength. The flags from before the drink are saved, because several effects depend
// on whether they were already active.
constexpr int kPotionConfusion = 0;
constexpr int kPotionHallucination = 1;
constexpr int kPotionPoison = 2;
constexpr int kPotionGainStrength = 3;
constexpr int kPotionSeeInvisible = 4;
constexpr int kPotionHealing = 5;
constexpr int kPotionMonsterDetection = 6;
constexpr int kPotionMagicDetection = 7;
constexpr int kPotionRaiseLevel = 8;
constexpr int kPotionExtraHealing = 9;
constexpr int kPotionHasteSelf = 10;
constexpr int kPotionRestoreStrength = 11;
constexpr int kPotionBlindness = 12;
constexpr int kPotionLevitation = 13;

constexpr int kRingSustainStrength = 2;

constexpr int kWeakest = 3;
constexpr int kStrongest = 31;
constexpr int kDetectionTurns = 20;

// The see-invisible texts; the quaff command fills it with the fruit's name.
char potion_taste[1100];

// Pulls a value into 3..31, so 2 becomes 3 and 40 becomes 31.
int clamp_strength(int str) {
  return str < kWeakest ? kWeakest : str > kStrongest ? kStrongest : str;
}

// The feeling shown when a detection potion finds nothing to show.
void show_passing_feeling() {
  show_message("you have a %s feeling for a moment, then it passes",
               hero_has(CF_HALLUCINATING) ? "normal" : "strange");
}

// Marks "$" on the off-screen window at every magic item of the level and at
// every monster that carries one; true when anything was marked.
bool mark_magic_items() {
  bool marked = false;
  open_help_window();
  // The help window is shared with the inventory lists, so old text is erased before marks are
  // placed.
  werase(help_window);
  for (EntityRec *obj = level_objects; obj != nullptr; obj = obj->next) {
    if (!is_item_magic(obj)) continue;
    mvwaddch(help_window, obj->o.pos.y, obj->o.pos.x, '$');
    marked = true;
  }
  for (EntityRec *monster = monster_list; monster != nullptr; monster = monster->next) {
    for (EntityRec *obj = monster->c.pack; obj != nullptr; obj = obj->next) {
      if (!is_item_magic(obj)) continue;
      mvwaddch(help_window, monster->c.pos.y, monster->c.pos.x, '$');
      marked = true;
      // One mark per monster is enough, however many magic items it carries.
      break;
    }
  }
  return marked;
}

void detect_magic(ItemKind &kind) {
  if (level_objects != nullptr && mark_magic_items()) {
    // The kind becomes known only when the player is actually shown something.
    kind.known = 1;
    hold_window_until_space("You sense the presence of magic on this level.--More--");
    return;
  }
  show_passing_feeling();
}

// Healing: hit points rise by `gain`; passing the maximum raises it by
// `small`, or by `large` when far past it, and fills the hero up.
void heal_hero(int gain, int small, int large) {
  StatBlock &me = hero.c.stats;
  me.hp += gain;
  if (me.hp <= me.max_hp) return;
  // At level 5 with a maximum of 40, the line for the larger raise is 46. Reaching 45 lifts the
  // maximum to 41 by a `small` of 1, and reaching 48 lifts it to 42 by a `large` of 2. Landing on
  // exactly 40 changes nothing.
  me.max_hp += me.hp > me.max_hp + me.level + 1 ? large : small;
  me.hp = me.max_hp;
}

void raise_level() {
  StatBlock &me = hero.c.stats;
  show_message("you suddenly feel much more skillful");
  // At the top level there is no next threshold: the hero stays where he is.
  int index = me.level - 1;
  if (index < 0) index = 0;
  if (index >= kExperienceLevels) index = kExperienceLevels - 1;
  int wanted = experience_thresholds[index] + 1;
  // Experience is only ever raised here, to one point past the threshold. The level itself follows
  // in update_experience_level.
  if (wanted > me.exp) me.exp = wanted;
  update_experience_level();
}

// The bonuses of worn add-strength rings taken off (or with `sign` 1 put
// back on) `str`, each step kept within 3..31.
int apply_ring_strength(int str, int sign) {
  // Works on a passed value and leaves the hero alone. Each ring is clamped in turn, so from 30
  // two rings of +1 and +2 give 31, not 33.
  for (EntityRec *ring : cur_ring)
    if (ring != nullptr && ring->o.kind == kRingAddStrength)
      str = clamp_strength(str + sign * ring->o.armour);
  return str;
}

void restore_strength() {
  // The comparison with the maximum needs the bare value. With a +2 ring, a strength of 14 and a
  // maximum of 16, this goes 12, then 16, then 18.
  int str = apply_ring_strength(hero.c.stats.str, -1);
  if (str < max_stats.str) str = max_stats.str;
  hero.c.stats.str = apply_ring_strength(str, 1);
  show_message("hey, this tastes great.  It make you feel warm all over");
}

void start_hallucination(uint32_t flags_before) {
  // Uses the flags from before the drink, so a second potion only extends the effect and does not
  // register the daemon twice.
  if (!has_flag(flags_before, CF_HALLUCINATING)) {
    if (hero_has(CF_SENSE_MONSTERS)) toggle_monster_display(0);
    register_daemon(redraw_hallucinations, 0, PHASE_BEFORE);
    // Recorded before apply_timed_effect sets the hallucination flag.
    seen_stairs = check_stairs_seen();
  }
  apply_timed_effect(kPotionHallucination, 1);
}

void drink_poison() {
  // The ring prevents the strength loss, and the early return also leaves a running hallucination
  // in place.
  if (hero_wears_ring(kRingSustainStrength)) {
    show_message("you feel momentarily sick");
    return;
  }
  // random_below(3) gives 0 to 2, so 1 to 3 points are lost.
  change_strength(-(1 + random_below(3)));
  show_message("you feel very sick now");
  end_hallucination(0);
}

void detect_monsters() {
  set_flag(hero.c.flags, CF_SENSE_MONSTERS);
  register_fuse(end_monster_detection, 1, kDetectionTurns, PHASE_AFTER);
  // The result counts monsters the hero could not otherwise see. With none of those the potion
  // revealed nothing new, and the player gets the vague message.
  if (toggle_monster_display(0) == 0) show_passing_feeling();
}

}  // namespace

// Columns: hero flag, fuse routine, turns, text while hallucinating, text otherwise.
const PotionEffectRow potion_effect_table[kPotionKinds] = {
    {CF_CONFUSED, end_confusion, 20, "what a tripy feeling!",
     "wait, what's going on here. Huh? What? Who?"},
    {CF_HALLUCINATING, end_hallucination, 850, "Oh, wow!  Everything seems so cosmic!",
     "Oh, wow!  Everything seems so cosmic!"},
    {0, nullptr, 0, nullptr, nullptr},
    {0, nullptr, 0, nullptr, nullptr},
    {CF_SEE_INVISIBLE, end_see_invisible, 850, potion_taste, potion_taste},
    {0, nullptr, 0, nullptr, nullptr},
    {0, nullptr, 0, nullptr, nullptr},
    {0, nullptr, 0, nullptr, nullptr},
    {0, nullptr, 0, nullptr, nullptr},
    {0, nullptr, 0, nullptr, nullptr},
    {0, nullptr, 0, nullptr, nullptr},
    {0, nullptr, 0, nullptr, nullptr},
    {CF_BLIND, end_blindness, 850, "oh, bummer!  Everything is dark!  Help!",
     "a cloak of darkness falls around you"},
    {CF_LEVITATING, end_levitation, 30, "oh, wow!  You're floating in the air!",
     "you start to float in the air"},
};

// Starts or prolongs the effect in the table row for `kind`. Kinds outside the table, and rows
// with flag 0 for potions without a timed effect, are ignored.
void apply_timed_effect(int kind, bool identify) {
  if (kind < 0 || kind >= kPotionKinds) return;
  const PotionEffectRow &row = potion_effect_table[kind];
  if (row.flag == 0) return;
  // `identify` can make a kind known but never makes a known one unknown again.
  if (!potion_kinds[kind].known) potion_kinds[kind].known = identify;
  int turns = spread_value(row.turns);
  if (hero_has(row.flag)) {
    // An active effect already has a fuse, so its time is extended; a second fuse would leave two
    // endings pending.
    extend_fuse(row.fuse, turns);
  } else {
    set_flag(hero.c.flags, row.flag);
    register_fuse(row.fuse, 0, turns, PHASE_AFTER);
    look_around(0);
  }
  // The text is chosen after the flag is set, so a first hallucination potion already counts as
  // tripping.
  show_message("%s", hero_has(CF_HALLUCINATING) ? row.tripping : row.plain);
}

void apply_potion_effect() {
  EntityRec *item = choose_item_of_class(
      "quaff", '!', terse ? "that's undrinkable" : "yuk! Why would you want to drink that?");
  if (item == nullptr) return;
  // The potion may be wielded, and its record can be discarded below, so cur_weapon must stop
  // pointing at it.
  if (item == cur_weapon) cur_weapon = nullptr;
  // Read before take_from_pack lowers the count; a stack of 2 would afterwards look like a single
  // potion and be discarded while still in the pack.
  bool lone = item->o.count <= 1;
  take_from_pack(item, 0, 0);
  uint32_t before = hero.c.flags;
  ItemKind *kind = find_item_kind(item);
  StatBlock &me = hero.c.stats;

  switch (item->o.kind) {
    case kPotionConfusion:
      // A hero who was already hallucinating does not learn the kind.
      apply_timed_effect(kPotionConfusion, !has_flag(before, CF_HALLUCINATING));
      break;
    case kPotionHallucination:
      start_hallucination(before);
      break;
    case kPotionPoison:
      kind->known = 1;
      drink_poison();
      break;
    case kPotionGainStrength:
      kind->known = 1;
      change_strength(1);
      show_message("you feel stronger, now.  What bulging muscles!");
      break;
    case kPotionSeeInvisible:
      // The table row points at this buffer, so the text must be filled in before
      // apply_timed_effect shows it.
      snprintf(potion_taste, sizeof potion_taste, "this potion tastes like %s juice", fruit);
      apply_timed_effect(kPotionSeeInvisible, 0);
      // A hero who already saw invisible monsters has nothing new to reveal.
      if (!has_flag(before, CF_SEE_INVISIBLE)) reveal_invisible_monsters();
      end_blindness(0);
      break;
    case kPotionHealing:
      kind->known = 1;
      heal_hero(roll_dice(me.level, 4), 1, 1);
      end_blindness(0);
      show_message("you begin to feel better");
      break;
    case kPotionMonsterDetection:
      detect_monsters();
      break;
    case kPotionMagicDetection:
      detect_magic(*kind);
      break;
    case kPotionRaiseLevel:
      kind->known = 1;
      raise_level();
      break;
    case kPotionExtraHealing:
      kind->known = 1;
      heal_hero(roll_dice(me.level, 8), 1, 2);
      end_blindness(0);
      end_hallucination(0);
      show_message("you begin to feel much better");
      break;
    case kPotionHasteSelf:
      kind->known = 1;
      // This potion costs no turn, even when it makes the hero faint.
      after = false;
      if (haste_hero()) show_message("you feel yourself moving much faster");
      break;
    case kPotionRestoreStrength:
      restore_strength();
      break;
    case kPotionBlindness:
    case kPotionLevitation:
      apply_timed_effect(item->o.kind, 1);
      break;
    default:
      // A kind no table holds (only a damaged saved game has one): no effect.
      break;
  }
  draw_status_line();
  if (kind != nullptr) offer_kind_name(kind);
  // Left until last because the switch still reads the item's kind. If others remain, the record
  // is the pack's own entry and stays.
  if (lone) discard_used_item(item);
}

bool haste_hero() {
  int r = random_below(8);
  if (hero_has(CF_HASTED)) {
    // Haste on top of haste backfires: 0 to 7 turns are added to no_command, and the running haste
    // ends together with its fuse.
    no_command += r;
    clear_flag(hero.c.flags, CF_HASTED);
    cancel_fuse(end_haste);
    show_message("you faint from exhaustion");
    return false;
  }
  set_flag(hero.c.flags, CF_HASTED);
  // The length is 4 to 7 turns; a draw of 6 gives 4 + 2 = 6.
  register_fuse(end_haste, 0, 4 + r % 4, PHASE_AFTER);
  return true;
}

// The maximum follows the bare strength upward and never down, which is what lets restore_strength
// undo a loss. At 18 with a +2 ring and a maximum of 16, a gain of 1 gives 19, bare 17, and the
// maximum becomes 17.
void change_strength(int amount) {
  if (amount == 0) return;
  hero.c.stats.str = clamp_strength(hero.c.stats.str + amount);
  int bare = apply_ring_strength(hero.c.stats.str, -1);
  if (bare > max_stats.str) max_stats.str = bare;
}

bool is_item_magic(const EntityRec *item) {
  switch (item->o.item_class) {
    case '!':
    case '?':
    case '=':
    case '/':
    case ',':
      return true;
    case ')':
      // Negative bonuses count as magic too.
      return item->o.hit_bonus != 0 || item->o.damage_bonus != 0;
    case ']': {
      int kind = item->o.kind;
      // The range tests come first, so a kind outside the table counts as odd without the table
      // being read.
      bool odd_value =
          kind < 0 || kind >= kArmourKinds || item->o.armour != armour_class_table[kind];
      return has_flag(item->o.flags, OF_PROTECTED) || odd_value;
    }
    default:
      return false;
  }
}

void reveal_invisible_monsters() {
  set_flag(hero.c.flags, CF_SEE_INVISIBLE);
  // While hallucinating, only the flag is set and no true shapes are drawn.
  if (hero_has(CF_HALLUCINATING)) return;
  for (EntityRec *monster = monster_list; monster != nullptr; monster = monster->next) {
    if (has_flag(monster->c.flags, CF_INVISIBLE) && is_monster_visible(monster))
      mvaddch(monster->c.pos.y, monster->c.pos.x, static_cast<chtype>(monster->c.disguise));
  }
}

// Switching on draws every monster, with those out of sight in standout, and returns how many were
// out of sight. Switching off returns 0.
int toggle_monster_display(int off) {
  int hidden = 0;
  for (EntityRec *monster = monster_list; monster != nullptr; monster = monster->next) {
    const GridPos &at = monster->c.pos;
    bool seen = is_monster_visible(monster);
    if (off) {
      // Only unseen monsters are covered up again with what lies beneath them; visible ones stay
      // on the screen.
      if (!seen) mvaddch(at.y, at.x, static_cast<chtype>(monster->c.glyph_under));
      continue;
    }
    int letter = hero_has(CF_HALLUCINATING) ? random_monster_letter() : monster->c.type;
    chtype shown = static_cast<chtype>(letter);
    if (!seen) {
      shown |= A_STANDOUT;
      hidden++;
    }
    mvaddch(at.y, at.x, shown);
  }
  if (off)
    clear_flag(hero.c.flags, CF_SENSE_MONSTERS);
  else
    set_flag(hero.c.flags, CF_SENSE_MONSTERS);
  return hidden;
}

// The fuse's argument is ignored, so this always switches the display off.
void end_monster_detection(int) { toggle_monster_display(1); }

bool check_stairs_seen() {
  // Keeps the screen read and the map access below within bounds.
  if (!on_map(stairs)) return false;
  // The mask removes highlighting, which would otherwise make the comparison fail.
  if (static_cast<int>(mvinch(stairs.y, stairs.x) & A_CHARTEXT) == '%') return true;
  if (same_pos(hero.c.pos, stairs)) return true;
  EntityRec *monster = cell_at(stairs).monster;
  if (monster == nullptr) return false;
  if (is_monster_visible(monster) && has_flag(monster->c.flags, CF_RUNNING)) return true;
  // A sensed monster hides the stairs on the screen, so the character saved beneath it decides.
  return hero_has(CF_SENSE_MONSTERS) && monster->c.glyph_under == '%';
}

// The kind owns its `called` string. Once the kind is known, the player's name for it is freed and
// set to null, so a later call cannot free it twice.
void offer_kind_name(ItemKind *kind) {
  if (kind->known) {
    free(kind->called);
    kind->called = nullptr;
    return;
  }
  // A kind that already has a name is not asked about again.
  if (kind->called != nullptr) return;
  show_message("%s", terse ? "call it: " : "what do you want to call it? ");
  char text[kTextOptionSize] = "";
  // An empty answer leaves the kind unnamed, so a plain return skips the offer.
  if (edit_text_line(text, stdscr) == 0 && text[0] != '\0') {
    // `text` is local to this call, so the kind needs its own copy. If memory runs out, the kind
    // stays unnamed.
    char *copy = strdup(text);
    if (copy != nullptr) kind->called = copy;
  }
  clear_message();
}
