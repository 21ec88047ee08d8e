// Quaffing potions, strength with its 18/xx bands, and haste.
#include <chance.h>
#include <combat.h>
#include <daemons.h>
#include <files.h>
#include <item_kinds.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <records.h>
#include <rings.h>
#include <status.h>
#include <surroundings.h>
#include <timers.h>
#include <turn_state.h>
#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Carries out the quaffing of potions and holds the strength, haste and kind-naming code that
// rings partly share. A quaff goes from the item prompt to drink, which changes the hero by potion
// kind and often marks the kind as known; then the kind may be named and one unit is used up. A
// timed effect here is a bit in `hero.flags` plus a fuse that ends it, and the two have to be kept
// in step. Strength is a pair, `strength` and `exceptional`, moved one step at a time and compared
// as one value.
constexpr int kLeastConfusion = 20;
constexpr int kConfusionSpread = 8;
constexpr int32_t kParalysisTurns = 2;
constexpr int kPoisonSpread = 3;
constexpr int kSightTurns = 850;
constexpr int kHealingSides = 4;
constexpr int kExtraHealingSides = 8;
constexpr int kFaintSpread = 8;
constexpr int kLeastHaste = 4;
constexpr int kHasteSpread = 4;
constexpr int32_t kExceptional = 18;
constexpr int32_t kWeakest = 3;

// The order matters: an item's `kind` is matched against these values and also indexes
// `potion_known`, so moving an entry changes what a potion does.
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

ItemRec *item_of(ListNode *node) { return static_cast<ItemRec *>(node->data); }

// Rolls one die for each level. Going over the maximum raises it by just one, and the rest of the
// roll is lost: at 20 of 22, a roll of 9 leaves both at 23.
void heal(int sides) {
  hero.stats.hp += roll_dice(hero.stats.level, sides);
  if (hero.stats.hp > max_hp) hero.stats.hp = ++max_hp;
}

// Whether `a` is a better strength than `b`.
bool stronger(const StatBlock &a, const StatBlock &b) {
  // The second number counts only at 18: 18/60 beats 18/10, and 18/0 beats 17 whatever else is
  // stored.
  return a.strength > b.strength ||
         (a.strength == kExceptional && a.exceptional > b.exceptional);
}

void raise_one_step(StatBlock &s) {
  if (s.strength < kExceptional) {
    s.strength++;
    return;
  }
  // From 18 on, the gain climbs in bands: 0 goes to 1..50, then to 51..74, then 76..89, then 91,
  // and from there by single points to 100, where it stays.
  int32_t &e = s.exceptional;
  if (e == 0)
    e = random_below(50) + 1;
  else if (e <= 50)
    e = random_below(24) + 51;
  else if (e <= 75)
    e = random_below(14) + 76;
  else if (e <= 90)
    e = 91;
  else if (e < 100)
    e++;
}

void lower_one_step(StatBlock &s) {
  int32_t &e = s.exceptional;
  // A plain 18 has no band to lose, so it drops to 17 like any lower strength.
  if (s.strength < kExceptional || e == 0) {
    s.strength--;
    return;
  }
  // Each draw lands in a lower band, so a loss need not undo an earlier gain exactly: 18/80 falls
  // to 51..75, and 18/100 to 91..98.
  if (e <= 50)
    e = 0;
  else if (e <= 75)
    e = random_below(50) + 1;
  else if (e <= 90)
    e = random_below(25) + 51;
  else if (e < 100)
    e = random_below(14) + 76;
  else
    e = random_below(8) + 91;
}

// Shows the help window's marks until a space; `text` tops it.
void hold_help_window(const char *text) { hold_window_until_space(help_window, text); }

void detect_monsters() {
  open_help_window();
  if (level_monsters == nullptr) {
    show_message("You have a strange feeling for a moment, then it passes.");
    return;
  }
  wclear(help_window);
  overwrite(monster_window, help_window);
  hold_help_window("You begin to sense the presence of monsters.--More--");
}

// True when the kind became known: there was any item to sense.
bool detect_magic() {
  open_help_window();
  if (level_items == nullptr) {
    show_message("You have a strange feeling for a moment, then it passes.");
    return false;
  }
  wclear(help_window);
  bool marked = false;
  for (ListNode *node = level_items; node != nullptr; node = node->next) {
    const ItemRec *item = item_of(node);
    if (!is_item_magic(item)) continue;
    mvwaddch(help_window, item->pos.y, item->pos.x, '$');
    marked = true;
  }
  for (ListNode *node = level_monsters; node != nullptr; node = node->next) {
    const auto *monster = static_cast<const CreatureRec *>(node->data);
    // Carried items are marked at the square of the monster that holds them, not at their own
    // `pos`.
    for (ListNode *carried = monster->pack; carried != nullptr; carried = carried->next) {
      if (!is_item_magic(item_of(carried))) continue;
      mvwaddch(help_window, monster->pos.y, monster->pos.x, '$');
      marked = true;
    }
  }
  if (marked)
    hold_help_window("You sense the presence of magic on this level.--More--");
  else
    show_message("You have a strange feeling for a moment, then it passes.");
  // Reached even when nothing was marked: one ordinary item on the floor is enough for the kind to
  // become known.
  return true;
}

void raise_level() {
  show_message("You suddenly feel much more skillful");
  // At the last level there is no next threshold: the experience stays.
  int32_t next = level_threshold(hero.stats.level);
  // Without the test, a zero threshold would cut the experience down to 1.
  if (next != 0) hero.stats.exp = next + 1;
  update_experience_level();
}

// Applies potion `kind`; false for a kind outside the table.
bool drink(int kind) {
  switch (kind) {
    case kConfusion:
      if (!(hero.flags & CF_CONFUSED))
        show_message("Wait, what's going on here. Huh? What? Who?");
      // Another dose adds 20 to 27 turns to the running fuse. If the hero is confused but no fuse
      // is found, a new one is registered, so the confusion still has an end.
      if (TimerSlot *slot = (hero.flags & CF_CONFUSED) ? find_fuse_slot(end_confusion) : nullptr)
        slot->turns += random_below(kConfusionSpread) + kLeastConfusion;
      else
        register_fuse(end_confusion, 0, random_below(kConfusionSpread) + kLeastConfusion,
                      PHASE_AFTER);
      hero.flags |= CF_CONFUSED;
      potion_known[kind] = true;
      return true;
    case kParalysis:
      show_message("You can't move.");
      no_command = kParalysisTurns;
      potion_known[kind] = true;
      return true;
    case kPoison:
      if (wears_ring(kRingSustainStrength)) {
        show_message("You feel momentarily sick");
      } else {
        change_strength(-(random_below(kPoisonSpread) + 1));
        show_message("You feel very sick now.");
      }
      potion_known[kind] = true;
      return true;
    case kGainStrength:
      show_message("You feel stronger, now.  What bulging muscles!");
      change_strength(1);
      potion_known[kind] = true;
      return true;
    case kSeeInvisible:
      show_message("This potion tastes like %s juice.", fruit_name);
      // The flag may already be set by an earlier potion or by a ring; then no fuse is added, and
      // the time is not extended.
      if (!(hero.flags & CF_SEES_INVISIBLE)) {
        hero.flags |= CF_SEES_INVISIBLE;
        register_fuse(end_see_invisible, 0, kSightTurns, PHASE_AFTER);
        reveal_room_at(hero.pos);
      }
      // This is the routine the blindness fuse would run, called early so that sight returns now.
      end_blindness(0);
      return true;
    case kHealing:
      heal(kHealingSides);
      show_message("You begin to feel better.");
      end_blindness(0);
      potion_known[kind] = true;
      return true;
    case kMonsterDetection:
      detect_monsters();
      // The kind is learned only if there was a monster to show.
      if (level_monsters != nullptr) potion_known[kind] = true;
      return true;
    case kMagicDetection:
      if (detect_magic()) potion_known[kind] = true;
      return true;
    case kRaiseLevel:
      potion_known[kind] = true;
      raise_level();
      return true;
    case kExtraHealing:
      heal(kExtraHealingSides);
      show_message("You begin to feel much better.");
      potion_known[kind] = true;
      end_blindness(0);
      return true;
    case kHasteSelf:
      haste_hero();
      show_message("You feel yourself moving much faster.");
      potion_known[kind] = true;
      return true;
    case kRestoreStrength:
      show_message("Hey, this tastes great.  It make you feel warm all over.");
      // Copying only when the best is higher keeps the potion from ever lowering strength; both
      // numbers go together because they form one value.
      if (stronger(max_stats, hero.stats)) {
        hero.stats.strength = max_stats.strength;
        hero.stats.exceptional = max_stats.exceptional;
      }
      return true;
    case kBlindness:
      show_message("A cloak of darkness falls around you.");
      // A hero who is already blind gets no second fuse. The flag is set before look_around, which
      // therefore runs with the hero blind.
      if (!(hero.flags & CF_BLIND)) {
        hero.flags |= CF_BLIND;
        register_fuse(end_blindness, 0, kSightTurns, PHASE_AFTER);
        look_around(0);
      }
      potion_known[kind] = true;
      return true;
    case kThirstQuenching:
      show_message("This potion tastes extremely dull.");
      return true;
    default:
      show_message("What an odd tasting potion!");
      return false;
  }
}

}  // namespace

// `names` points at the kind's own entries, so writes through it change them for every item of
// that kind. A guess is a heap copy that the entry owns.
void offer_kind_name(int cls, int kind) {
  KindNames names{};
  if (!kind_names_of(cls, kind, &names)) return;
  if (*names.known) {
    // The pointer is cleared along with the free, because a stale one would be freed again at the
    // next use of this kind.
    free(*names.guess);
    *names.guess = nullptr;
    return;
  }
  // An existing guess is kept, so the player is not asked again for the same kind.
  if (!askme || *names.guess != nullptr) return;
  show_message("%s", terse ? "Call it: " : "What do you want to call it? ");
  char text[kNameSize] = "";
  if (edit_text_line(text, sizeof text, hero_view) == kEditQuit) return;
  // `text` ends with this call, so the guess needs storage of its own.
  char *copy = strdup(text);
  if (copy == nullptr) exit_out_of_memory();
  *names.guess = copy;
}

void apply_potion_effect() {
  ListNode *node = choose_pack_item("quaff", kPotion);
  if (node == nullptr) return;
  ItemRec *item = item_of(node);
  if (item->cls != kPotion) {
    show_message("%s", terse ? "That's undrinkable" : "Yuk! Why would you want to drink that?");
    return;
  }
  // use_one_unit may free this item, and `cur_weapon` must not be left pointing at it.
  if (item == cur_weapon) cur_weapon = nullptr;
  if (!drink(item->kind)) return;
  draw_status_line();
  // Naming reads the item's kind, so it has to come before the unit is used up.
  offer_kind_name(kPotion, item->kind);
  use_one_unit(node);
}

// `max_stats` follows gains but not losses, which is what lets a restoring potion bring back
// strength lost to poison.
void change_strength(int amount) {
  StatBlock &s = hero.stats;
  if (amount > 0) {
    for (int i = 0; i < amount; i++) raise_one_step(s);
    if (stronger(s, max_stats)) {
      max_stats.strength = s.strength;
      max_stats.exceptional = s.exceptional;
    }
  } else if (amount < 0) {
    for (int i = 0; i < -amount; i++) lower_one_step(s);
    // The floor is applied after all the steps: a strength of 4 lowered three times reaches 1 and
    // is set to 3.
    if (s.strength < kWeakest) s.strength = kWeakest;
  }
}

void haste_hero() {
  // A second dose ends the haste instead of lengthening it. Its fuse is cancelled with the flag,
  // or it could later cut short a new haste.
  if (hero.flags & CF_HASTED) {
    show_message("You faint from exhaustion.");
    // Adds 0 to 7 turns to those already owed, where paralysis sets the count outright.
    no_command += random_below(kFaintSpread);
    hero.flags &= ~CF_HASTED;
    cancel_fuse(end_haste);
    return;
  }
  hero.flags |= CF_HASTED;
  register_fuse(end_haste, 0, random_below(kHasteSpread) + kLeastHaste, PHASE_AFTER);
  if (wizard_mode && find_fuse_slot(end_haste) == nullptr) show_message("Ran out of fuse slots");
}
