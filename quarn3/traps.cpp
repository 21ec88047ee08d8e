// Traps: the six kinds sprung by the hero, and their texts.
#include <chance.h>
#include <curses.h>
#include <death.h>
#include <fatal.h>
#include <item_kinds.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <potions.h>
#include <rings.h>
#include <traps.h>
#include <turn_state.h>
#include <weapons.h>
#include <windows.h>
#include <wizard.h>

#include <cstdio>

// Springs the trap under the hero and names found ones. spring_trap looks the square up in the
// shared table, marks the trap found and acts on its kind, which may cost hit points, strength,
// turns or the level itself. Lost turns are not served here but added to no_command and
// bear_trap_turns. A sprung square without a table entry ends the game.
int32_t bear_trap_turns;

namespace {

constexpr int kSleepTurns = 5;
constexpr int kBearTrapTurns = 3;
constexpr int kDartDie = 4;
constexpr int kArrowDie = 6;
constexpr int kDartMissBase = 20;
constexpr int kArrowMissBase = 22;
constexpr int kKilledByDart = 'd';
constexpr int kKilledByArrow = 'a';

struct TrapText {
  int kind;
  const char *terse_text;
  const char *full_text;
};

// trap character, terse text, full text
constexpr TrapText kTrapTexts[] = {
    {'$', "A sleeping gas trap.", "You found a sleeping gas trap."},
    {'>', "A trapdoor.", "You found a trapdoor."},
    {'`', "A dart trap.", "You found a poison dart trap."},
    {'{', "An arrow trap.", "You found an arrow trap."},
    {'}', "A beartrap.", "You found a beartrap."},
    {'~', "A teleport trap.", "You found a teleport trap."},
};

// A shot misses when a d20 roll + 2 is below `base` - level - armour class.
bool shot_misses(int base) {
  // At level 1 and armour class 8 a dart's limit is 20 - 1 - 8 = 11, so draws of 0 to 8 miss and 9
  // or more hit. A lower armour class raises the limit and with it the chance of a miss; a higher
  // level lowers it.
  return random_below(20) + 2 < base - hero.stats.level - hero.stats.armour;
}

void dart_trap() {
  if (shot_misses(kDartMissBase)) {
    show_message("A small dart whizzes by your ear and vanishes.");
    return;
  }
  show_message("A small dart just hit you in the shoulder");
  hero.stats.hp -= roll_dice(1, kDartDie);
  if (hero.stats.hp <= 0) {
    show_message("The dart killed you.");
    show_death_screen(kKilledByDart);
  }
  if (!wears_ring(kRingSustainStrength)) change_strength(-1);
}

void arrow_trap() {
  if (shot_misses(kArrowMissBase)) {
    show_message("An arrow shoots past you.");
    ListNode *node = new_list_node(sizeof(ItemRec));
    auto *arrow = static_cast<ItemRec *>(node->data);
    arrow->cls = kWeapon;
    arrow->kind = kWeaponArrow;
    // Rolls a stack of 8 to 15 arrows, so the count of 1 has to be set after it.
    set_weapon_stats(arrow, kWeaponArrow);
    arrow->count = 1;
    arrow->hit_bonus = 0;
    arrow->dmg_bonus = 0;
    arrow->pos = hero.pos;
    // Hands the node over: it ends on level_items or is freed.
    drop_object_near(node, true);
    return;
  }
  show_message("Oh no! An arrow shot you");
  hero.stats.hp -= roll_dice(1, kArrowDie);
  if (hero.stats.hp <= 0) {
    show_message("The arrow killed you.");
    show_death_screen(kKilledByArrow);
  }
}

}  // namespace

TrapRec *find_trap_at(int y, int x) {
  // A count outside 0 to kTrapSlots is clamped, so the search stays inside the array.
  int used = trap_count < 0 ? 0 : trap_count > kTrapSlots ? kTrapSlots : trap_count;
  for (int i = 0; i < used; i++)
    if (traps[i].pos.y == y && traps[i].pos.x == x) return &traps[i];
  return nullptr;
}

TrapRec *trap_at_or_fatal(int y, int x) {
  TrapRec *trap = find_trap_at(y, x);
  if (trap == nullptr) {
    char text[64];
    snprintf(text, sizeof text, "Trap at %d,%d not in array", y, x);
    exit_with_message(text);
  }
  return trap;
}

int spring_trap(GridPos pos) {
  TrapRec *trap = trap_at_or_fatal(pos.y, pos.x);
  hero_running = false;
  count = 0;
  mvwaddch(hero_view, pos.y, pos.x, '^');
  // Set before the effect, since a trapdoor replaces the table that `trap` points into.
  trap->flags |= TF_FOUND;
  // A trapdoor builds a new level, and with it a new trap table.
  int kind = trap->kind;
  switch (kind) {
    case '$':
      // Added rather than assigned, so turns already owed are kept.
      no_command += kSleepTurns;
      show_message("A strange white mist envelops you and you fall asleep");
      break;
    case '>':
      depth++;
      build_level();
      show_message("You fell into a trap!");
      break;
    case '`':
      dart_trap();
      break;
    case '{':
      arrow_trap();
      break;
    case '}':
      bear_trap_turns += kBearTrapTurns;
      show_message("You are caught in a bear trap");
      break;
    case '~':
      teleport_hero();
      break;
    default:
      break;
  }
  // Discards keys typed ahead, so they do not act on the hero's changed situation.
  flushinp();
  return kind;
}

const char *name_trap_kind(int kind) {
  for (const TrapText &row : kTrapTexts)
    if (row.kind == kind) return terse ? row.terse_text : row.full_text;
  return "";
}
