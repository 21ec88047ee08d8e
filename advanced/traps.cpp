// Which map characters are traps, the trap table lookup and what the
// trapdoor, the maze entrance, the arrow and the dart trap do to the hero,
// over each game's levels.h (the trap table and its size), combat.h,
// hero_stats.h and equipment.h (the rolls, strength and rings), throwing.h
// and lists.h.
#include <advanced/traps.h>
#include <chance.h>
#include <combat.h>
#include <death.h>
#include <equipment.h>
#include <hero_stats.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <saving_throws.h>
#include <throwing.h>
#include <wizard.h>

// Tells trap characters apart, finds the trap record on a square and applies the traps that the
// games treat alike. spring_common_trap_on_hero acts on the trap's kind and returns false for a
// kind it does not handle, so that the caller can deal with it. Falls deepen the level and build a
// new one, while arrows and darts go through roll_to_hit against the hero's armour class.
bool is_trap_char(int ch) {
  switch (ch) {
    case '$':
    case '>':
    case '`':
    case '{':
    case '}':
    case '~':
      return true;
    case '"':
    case '\'':
      return level_type != LEVEL_OUTDOOR;
    default:
      return false;
  }
}

// The result points into the trap table. The search is bounded by both trap_count and the table
// size, and null means that no trap is recorded there.
TrapRec *find_trap_at(int32_t y, int32_t x) {
  for (int32_t i = 0; i < trap_count && i < kMaxTraps; ++i)
    if (traps[i].pos == GridPos{x, y}) return &traps[i];
  if (wizard) show_message("Trap at %d,%d not in array", y, x);
  return nullptr;
}

namespace {

// Causes of death by trap.
constexpr int16_t kDeathArrow = -2;
constexpr int16_t kDeathDart = -3;
constexpr int16_t kDeathPoison = -4;
constexpr int16_t kDeathFall = -16;

constexpr int32_t kRingSustainAbility = 2;
constexpr int32_t kArrowKind = 3;

}  // namespace

void drop_spent_arrow(GridPos at) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *arrow = static_cast<ItemRec *>(node->data);
  arrow->class_char = ')';
  arrow->kind_index = kArrowKind;
  // Gives -1, 0 or 1, as does the damage bonus below.
  arrow->hit_bonus = next_random() % 3 - 1;
  arrow->damage_bonus = next_random() % 3 - 1;
  set_weapon_stats(arrow, kArrowKind);
  // Set after set_weapon_stats, so a single arrow drops whatever count that call leaves.
  arrow->count = 1;
  arrow->pos = at;
  drop_object_near(node, false);
}

bool spring_common_trap_on_hero(const TrapRec *trap) {
  switch (trap->kind) {
    case '>':
      ++depth;
      hero.stats.hp -= roll_dice(1, 10);
      // Death is settled before the next level is built.
      if (hero.stats.hp <= 0) show_death_screen(kDeathFall);
      build_level(LEVEL_NORMAL);
      show_message("You fell into a trap!");
      return true;
    case '\'':
      hero.stats.hp -= roll_dice(1, 10);
      ++depth;
      show_message("You fell through a trap door!");
      if (hero.stats.hp <= 0) show_death_screen(kDeathFall);
      build_level(LEVEL_MAZE);
      show_message("You are surrounded by twisty passages!");
      return true;
    case '{':
      // The arrow attacks one level below the hero's own and the dart one level above, both with a
      // hit bonus of 1.
      if (roll_to_hit(hero.class_index, hero.stats.level - 1, hero.stats.ac, 1)) {
        show_message("Oh no! An arrow shot you.");
        hero.stats.hp -= roll_dice(1, 6);
        if (hero.stats.hp <= 0) {
          show_message("The arrow killed you.");
          show_death_screen(kDeathArrow);
        }
      } else {
        show_message("An arrow shoots past you.");
        drop_spent_arrow(trap->pos);
      }
      return true;
    case '`':
      if (roll_to_hit(hero.class_index, hero.stats.level + 1, hero.stats.ac, 1)) {
        show_message("A small dart just hit you in the shoulder.");
        hero.stats.hp -= roll_dice(1, 4);
        if (hero.stats.hp <= 0) {
          show_message("The dart killed you.");
          show_death_screen(kDeathDart);
        }
        if (!roll_saving_throw(0, &hero, 0)) {
          if (next_random() % 100 < 75) {
            // Draws 0 to 74 halve the hit points, so 9 become 4 and 1 becomes 0, which kills. The
            // other quarter costs a point of strength unless the ring prevents it.
            hero.stats.hp /= 2;
            if (hero.stats.hp == 0) show_death_screen(kDeathPoison);
          } else if (!hero_wears_ring(kRingSustainAbility)) {
            change_strength(-1);
          }
        }
      } else {
        show_message("A small dart whizzes by your ear and vanishes.");
      }
      return true;
    default:
      return false;
  }
}
