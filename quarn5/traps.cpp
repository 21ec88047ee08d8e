// The eight traps and rust.
#include <chance.h>
#include <curses.h>
#include <death.h>
#include <item_kinds.h>
#include <item_stats.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <potions.h>
#include <rings.h>
#include <saving_throws.h>
#include <scrolls.h>
#include <squares.h>
#include <traps.h>
#include <turn_state.h>
#include <weapons.h>
#include <world.h>

// Springs the trap under the hero and applies its effect, from a fall to the next level to rust on
// his armour. spring_trap ends any run or repeat, reveals the trap, takes its kind from the
// low-level flag bits of the map square and branches on it; missiles share one hit roll. The names
// here are in the order of the kTrap numbers, so the two must change together.
const char *const trap_names[8] = {
    "a trapdoor",      "an arrow trap",      "a sleeping gas trap", "a beartrap",
    "a teleport trap", "a poison dart trap", "a rust trap",         "a mysterious trap",
};

constexpr int kRingSustainStrength = 2;
constexpr int kRingMaintainArmor = 13;
constexpr int kLeatherArmour = 0;

// A random colour word for the mysterious trap's texts.
static const char *random_colour() { return colour_pool[random_below(kColourCount)]; }

// Whether a missile thrown by a creature of `level` hits the hero.
static bool trap_hits(int level, int bonus) {
  // A lower armour class raises the number needed. At level 4 against armour class 5 it is 20 - 4
  // - 5 = 11, so with bonus 1 a roll of 10 to 19 hits, an even chance.
  int need = (20 - level) - hero.c.stats.ac;
  return random_below(20) + bonus >= need;
}

static void show_mystery() {
  // The outcome is a message and nothing more; no state of the hero changes.
  switch (random_below(11)) {
    case 0:
      show_message("you are suddenly in a parallel dimension");
      break;
    case 1:
      show_message("the light in here suddenly seems %s", random_colour());
      break;
    case 2:
      show_message("you feel a sting in the side of your neck");
      break;
    case 3:
      show_message("multi-colored lines swirl around you, then fade");
      break;
    case 4:
      show_message("a %s light flashes in your eyes", random_colour());
      break;
    case 5:
      show_message("a spike shoots past your ear!");
      break;
    case 6:
      show_message("%s sparks dance across your armor", random_colour());
      break;
    case 7:
      show_message("you suddenly feel very thirsty");
      break;
    case 8:
      show_message("you feel time speed up suddenly");
      break;
    case 9:
      show_message("time now seems to be going slower");
      break;
    default:
      show_message("you pack turns %s!", random_colour());
      break;
  }
}

int spring_trap(GridPos pos) {
  // The return comes before the square, the run and the repeat count are touched, so a trap
  // floated over stays unrevealed.
  if (has_flag(hero.c.flags, CF_LEVITATING)) return kTrapRust;
  running = false;
  count = 0;
  MapCellRec &cell = cell_at(pos);
  cell.glyph = '^';
  set_flag(cell.flags, CELL_SEEN);
  // The kind is copied before any effect runs, since the trapdoor builds a new level in the same
  // map.
  int kind = static_cast<int>(cell.flags & CELL_TRAP_MASK);
  int level = hero.c.stats.level;
  switch (kind) {
    case kTrapDoor:
      depth++;
      build_level();
      show_message("you fell into a trap!");
      break;
    case kTrapArrow:
      if (trap_hits(level - 1, 1)) {
        hero.c.stats.hp -= roll_dice(1, 6);
        if (hero.c.stats.hp <= 0) {
          show_message("an arrow killed you");
          show_death_screen('a');
        }
        show_message("oh no! An arrow shot you");
      } else {
        EntityRec *arrow = alloc_counted();
        // Without an item to drop, the miss is still reported and no arrow is left behind.
        if (arrow != nullptr) {
          set_weapon_stats(arrow, kWeaponArrow);
          arrow->o.count = 1;
          // drop_object_near searches around the item's own position, so this must be set first.
          arrow->o.pos = hero.c.pos;
          drop_object_near(arrow, 0);
        }
        show_message("an arrow shoots past you");
      }
      break;
    case kTrapSleep:
      // The turns are added, not assigned, so a hero who is already helpless stays so for longer.
      no_command += spread_value(5);
      show_message("a strange white mist envelops you and you fall asleep");
      break;
    case kTrapBear:
      no_move += spread_value(3);
      show_message("you are caught in a bear trap");
      break;
    case kTrapTeleport:
      teleport_hero();
      // The hero has been moved by now, so the trap is drawn at the square he left.
      mvaddch(pos.y, pos.x, '^');
      break;
    case kTrapDart:
      // The dart passes a level two higher than the arrow does, so it needs two points less on the
      // same roll.
      if (!trap_hits(level + 1, 1)) {
        show_message("a small dart whizzes by your ear and vanishes");
        break;
      }
      hero.c.stats.hp -= roll_dice(1, 4);
      if (hero.c.stats.hp <= 0) {
        show_message("a poisoned dart killed you");
        show_death_screen('d');
      }
      // The ring is tested first, so no saving throw is rolled for a hero who wears it.
      if (!hero_wears_ring(kRingSustainStrength) && !roll_saving_throw(kSaveVsPoison))
        change_strength(-1);
      show_message("a small dart just hit you in the shoulder");
      break;
    case kTrapRust:
      show_message("a gush of water hits you on the head");
      corrode_worn_armour();
      break;
    default:
      show_mystery();
      break;
  }
  // Keys typed ahead are dropped, so they do not act in a situation the player had not foreseen.
  flushinp();
  return kind;
}

void corrode_worn_armour() {
  EntityRec *armour = cur_armor;
  // A higher armour number is worse protection. Rust takes 8 to 9 and then stops, and leather does
  // not rust.
  if (armour == nullptr || armour->o.kind == kLeatherArmour || armour->o.armour >= 9) return;
  if (has_flag(armour->o.flags, OF_PROTECTED) || hero_wears_ring(kRingMaintainArmor)) {
    // The message is held back while he fights to the death; the armour is spared either way.
    if (!to_death) show_message("the rust vanishes instantly");
  } else {
    armour->o.armour++;
    show_message(terse ? "your armor weakens" : "your armor appears to be weaker now. Oh my!");
  }
}
