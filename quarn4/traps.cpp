// Traps: trapdoors, arrows, sleeping gas, bear traps, teleports and darts.
#include <chance.h>
#include <curses.h>
#include <death.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <potions.h>
#include <rings.h>
#include <saving_throws.h>
#include <scrolls.h>
#include <traps.h>
#include <turn_state.h>
#include <weapons.h>
#include <world.h>

// Springing a trap ends any run or repeated command, marks the square on the map and acts on the
// kind held in its flag bits. Arrows and darts first roll to hit, then share one routine for
// damage and death. Sleeping gas and bear traps add turns to no_command and stuck_turns, on top of
// what is already there.
int32_t stuck_turns;

namespace {

constexpr int kTrapKinds = 6;
constexpr int kSleepTurns = 5;
constexpr int kStuckTurns = 3;
constexpr int kToHitDie = 20;
constexpr int kArrowMissBase = 21;
constexpr int kDartMissBase = 19;
constexpr int kArrowSides = 6;
constexpr int kDartSides = 4;

// terse name, full name
struct TrapName {
  const char *terse;
  const char *full;
};
constexpr TrapName kTrapNames[kTrapKinds] = {
    {"a trapdoor", "you found a trapdoor"},
    {"an arrow trap", "you found an arrow trap"},
    {"a sleeping gas trap", "you found a sleeping gas trap"},
    {"a beartrap", "you found a beartrap"},
    {"a teleport trap", "you found a teleport trap"},
    {"a dart trap", "you found a poison dart trap"},
};

// Whether a trap's missile misses: a d20 below `base` less the hero's level
// and his own armour class.
bool missile_misses(int base) {
  const StatBlock &stats = hero.c.stats;
  // For an arrow, base 21, against level 1 and armour class 5, the limit is 15: rolls of 1 to 14
  // miss. A higher level or armour class number lowers the limit, so the missile hits more often.
  return random_below(kToHitDie) + 1 < base - stats.level - stats.armour_class;
}

// A trap's missile hits for one die of `sides`; a hero brought to 0 dies of
// `cause` after `death_text`.
void wound_hero(int sides, const char *death_text, int cause) {
  hero.c.stats.hit_points = static_cast<int16_t>(hero.c.stats.hit_points - roll_dice(1, sides));
  if (hero.c.stats.hit_points > 0) return;
  show_message("%s", death_text);
  show_death_screen(cause);
}

void shoot_arrow() {
  if (missile_misses(kArrowMissBase)) {
    if (EntityRec *arrow = alloc_counted()) {
      arrow->o.item_class = ')';
      arrow->o.kind = kArrowKind;
      set_weapon_stats(arrow, kArrowKind);
      // set_weapon_stats rolls a whole bundle for weapons flagged OF_MANY, so the count is put
      // back to one afterwards.
      arrow->o.count = 1;
      // drop_object_near searches around this position and leaves out the hero's square, so the
      // arrow lands beside him or is freed if there is no room.
      arrow->o.pos = hero.c.pos;
      drop_object_near(arrow, false);
    }
    show_message("an arrow shoots past you");
    return;
  }
  wound_hero(kArrowSides, "an arrow killed you", 'a');
  show_message("oh no! An arrow shot you");
}

void shoot_dart() {
  if (missile_misses(kDartMissBase)) {
    show_message("a small dart whizzes by your ear and vanishes");
    return;
  }
  wound_hero(kDartSides, "a poisoned dart killed you", 'd');
  // The ring is tested first, so its wearer makes no saving throw.
  if (!wears_ring(kRingOfSustainStrength) && !roll_saving_throw(kSaveAgainstPoison))
    change_strength(-1);
  show_message("a small dart just hit you in the shoulder");
}

}  // namespace

const char *name_trap_kind(int kind) {
  if (kind < 0 || kind >= kTrapKinds) {
    show_message("wierd trap: %d", kind);
    return "";
  }
  return terse ? kTrapNames[kind].terse : kTrapNames[kind].full;
}

int spring_trap(const GridPos &pos) {
  hero_running = 0;
  repeat_count = 0;
  int square = square_index(pos.x, pos.y);
  map_chars[square] = '^';
  // Read before the switch, because a trapdoor builds another level and the kind is still returned
  // at the end.
  int kind = map_flags[square] & SQ_TRAP_KIND;
  switch (kind) {
    case kTrapDoor:
      depth++;
      build_level();
      show_message("you fell into a trap!");
      break;
    case kArrowTrap:
      shoot_arrow();
      break;
    case kSleepTrap:
      no_command += spread_value(kSleepTurns);
      hero_running = 0;
      show_message("a strange white mist envelops you and you fall asleep");
      break;
    case kBearTrap:
      stuck_turns += spread_value(kStuckTurns);
      show_message("you are caught in a bear trap");
      break;
    case kTeleportTrap:
      teleport_hero();
      // The hero has left this square, so the trap's mark is drawn here explicitly.
      mvaddch(pos.y, pos.x, '^');
      break;
    case kDartTrap:
      shoot_dart();
      break;
    default:
      break;
  }
  // Discards keys typed ahead, so they are not taken as commands after the trap has changed the
  // situation.
  flushinp();
  return kind;
}
