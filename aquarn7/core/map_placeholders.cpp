// Placeholders for what movement, sight and the map helpers call from modules
// not written yet (see map_placeholders.h).
#include <curses.h>
#include <levels.h>
#include <lists.h>
#include <map_helpers.h>
#include <map_placeholders.h>
#include <mazes.h>
#include <messages.h>
#include <placeholders.h>
#include <startup.h>
#include <turns.h>

#include <cstdlib>

ItemRec *worn_armour = nullptr;
ItemRec *worn_misc[kMiscSlots];
ItemRec *worn_rings[kRingSlots];
bool idle_turn_lock = false;
int32_t priced_cost = -1;
bool trap_moved_hero = false;

// placeholder: no armour table yet; every kind has the unarmoured class.
int32_t armour_kind_base_ac(int32_t) { return 10; }

// placeholder: no weapon table yet; every kind strikes at speed 1.
int32_t weapon_kind_speed(int32_t) { return 1; }

// placeholder: no monster table yet; the level's stand-in monsters are giant
// rats (row 1).
const char *monster_kind_name(int32_t row) { return row == 1 ? "giant rat" : nullptr; }

// placeholder: the plain sum of the worn rings' values for the kind.
int32_t sum_ring_bonus(int32_t kind) {
  int32_t sum = 0;
  for (const ItemRec *ring : worn_rings)
    if (ring != nullptr && ring->kind_index == kind) sum += ring->value;
  return sum;
}

// placeholder: nothing is weighed yet.
void update_encumbrance() {}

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

// placeholder: the plain lookup; the traps module owns it.
TrapRec *find_trap_at(int32_t y, int32_t x) {
  for (int32_t i = 0; i < trap_count && i < kMaxTraps; ++i)
    if (traps[i].pos == GridPos{x, y}) return &traps[i];
  if (wizard) show_message("Trap at %d,%d not in array", y, x);
  return nullptr;
}

// placeholder: a trap is found and shown but does nothing yet, so the
// creature steps onto it.
int spring_trap(CreatureRec *creature, GridPos position) {
  TrapRec *trap = find_trap_at(position.y, position.x);
  if (trap == nullptr) return 0;
  trap->flags |= TRAP_FOUND;
  if (creature == &hero) {
    running = false;
    repeat_count = 0;
    mvwaddch(view_window, position.y, position.x, static_cast<chtype>(trap->kind));
  }
  return 0;
}

// placeholder: in a maze the hero sees only the squares next to him.
bool can_see_in_maze(int32_t y, int32_t x) {
  return abs(hero.pos.y - y) <= 1 && abs(hero.pos.x - x) <= 1;
}

// placeholder: monsters do not notice the hero yet; the one on the square.
ListNode *wake(int32_t y, int32_t x) {
  for (ListNode *node = monster_list; node != nullptr; node = node->next)
    if (static_cast<CreatureRec *>(node->data)->pos == GridPos{x, y}) return node;
  show_message("Can't find monster in show");
  return nullptr;
}

// placeholder: monsters do not move yet, so nobody steps aside.
void execute_monster_move(CreatureRec *) {}

// placeholder: nothing breaks off a timed action yet; a teleport drops it
// itself.
void interrupt_hero_action() {}

// placeholder: the confusion ends without a word.
void end_confusion(void *) { clear_flag(hero, CF_CONFUSED); }
