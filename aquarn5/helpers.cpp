// Helpers of the rules: stepping, directions, the texts of found traps and a
// turn that passes without the hero.
#include <chance.h>
#include <curses.h>
#include <encumbrance.h>
#include <game_state.h>
#include <helpers.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <monsters.h>
#include <options.h>
#include <signals.h>
#include <timers.h>
#include <turn_state.h>
#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

// Answers questions about single squares by combining the map, the monster window and the item
// list, turns a typed key into a step, and lets time pass without a command. can_step_onto looks
// at the drawn character first and searches level_items when that character is a scroll.
// ask_direction leaves its answer in the global direction, which callers should read only after it
// has returned true.
constexpr int32_t kScareMonsterScroll = 7;
constexpr int16_t kIntelligenceToPassScare = 16;
constexpr int32_t kDirectionKept = 20;  // a draw below 100 at most this keeps the direction

// The range test keeps curses key codes and negative values away from isalpha, which is undefined
// for most of them.
static bool is_letter(int ch) { return ch > 0 && ch < 128 && isalpha(ch); }

// mvwinch moves the window's cursor and returns attributes along with the character, so the mask
// is needed before comparing with plain characters.
static int monster_char(int32_t y, int32_t x) {
  return static_cast<int>(mvwinch(monster_window, y, x) & A_CHARTEXT);
}

CreatureRec *find_monster_at(int32_t y, int32_t x) {
  ListNode *node = find_monster_node_at(y, x);
  return node != nullptr ? static_cast<CreatureRec *>(node->data) : nullptr;
}

static ItemRec *find_scroll_at(int32_t y, int32_t x) {
  for (ListNode *node = level_items; node != nullptr; node = node->next) {
    ItemRec *item = static_cast<ItemRec *>(node->data);
    // GridPos takes x first, the reverse of the parameter order here. If several scrolls lie on
    // the square, the first in the list decides.
    if (item->class_char == '?' && item->pos == GridPos{x, y}) return item;
  }
  return nullptr;
}

bool can_step_onto(int32_t y, int32_t x, int32_t mode, const CreatureRec *creature) {
  int ch = mode == kMapMode ? map_char(y, x) : monster_char(y, x);
  // A blank in the monster window means nothing is drawn there, so the map decides. In map mode
  // the map was already read.
  if (ch == ' ' && mode != kMapMode) ch = map_char(y, x);
  if (ch == ' ' || ch == '&' || ch == '-' || ch == '|')
    return creature != nullptr && has_flag(*creature, CF_PASSES_WALLS);
  if (ch == '?') {
    // A monster of little wit keeps off a scroll of scare monster.
    if (mode == kMapMode || creature == nullptr || creature->class_index != kMonsterClass)
      return true;
    // With a scroll of kind 7 on the square, a monster of intelligence 15 is refused and one of 16
    // may step on it. A '?' without a matching item record does not stop it.
    const ItemRec *scroll = find_scroll_at(y, x);
    return scroll == nullptr || scroll->kind_index != kScareMonsterScroll ||
           creature->stats.intel >= kIntelligenceToPassScare;
  }
  // A letter stands for a creature, so an occupied square is refused.
  return !is_letter(ch);
}

bool ask_direction() {
  static constexpr struct {
    char key;
    GridPos step;
  } kKeys[] = {{'h', {-1, 0}},  {'j', {0, 1}},  {'k', {0, -1}}, {'l', {1, 0}},
               {'y', {-1, -1}}, {'u', {1, -1}}, {'b', {-1, 1}}, {'n', {1, 1}}};
  // The random directions of a confused hero, in the order they are drawn.
  static constexpr GridPos kRandom[9] = {{0, 0},   {0, -1}, {0, 1},  {-1, 0}, {1, 0},
                                         {-1, -1}, {1, 1},  {1, -1}, {-1, 1}};
  for (bool chosen = false; !chosen;) {
    show_message("%s", opt_terse ? "Direction?" : "Which direction? ");
    int key = read_key_or_quit();
    // Escape leaves direction as it was before the call.
    if (key == kEscape) return false;
    key = key > 0 && key < 128 ? tolower(key) : key;
    for (const auto &k : kKeys) {
      if (k.key == key) {
        direction = k.step;
        chosen = true;
      }
    }
    if (!chosen) msg_col = 0;
  }
  // Draws 21 to 99 replace the typed direction, 79 in 100. The flags are tested first, so an
  // unaffected hero uses up no random number.
  if ((has_flag(hero, CF_CONFUSED) || has_flag(hero, CF_DANCING)) &&
      next_random() % 100 > kDirectionKept) {
    // The table's first entry means standing still and is drawn again, which leaves the eight real
    // directions. The one typed may still come up.
    do {
      direction = kRandom[next_random() % 9];
    } while (direction == GridPos{0, 0});
  }
  msg_col = 0;
  return true;
}

const char *name_trap_kind(int ch) {
  struct TrapText {
    char kind;
    const char *terse;
    const char *full;
  };
  static constexpr TrapText kTexts[] = {
      {'"', "A shimmering pool.", "You found a shimmering pool"},
      {'$', "A sleeping gas trap.", "You found a sleeping gas trap."},
      {'\'', "A maze entrance.", "You found a maze entrance"},
      {'>', "A trapdoor.", "You found a trapdoor."},
      {'`', "A dart trap.", "You found a poison dart trap."},
      {'{', "An arrow trap.", "You found an arrow trap."},
      {'}', "A beartrap.", "You found a beartrap."},
      {'~', "A teleport trap.", "You found a teleport trap."},
  };
  for (const TrapText &t : kTexts)
    if (t.kind == ch) return opt_terse ? t.terse : t.full;
  return nullptr;
}

void pass_idle_turn() {
  // check_overload is itself run as a fuse; without this test, an idle turn during its forced drop
  // would start the daemons and fuses again inside it.
  if (in_overload_check) return;
  // Daemons run before fuses within a phase, and the whole before phase ends before the after
  // phase begins.
  run_daemons(kPhaseBefore);
  run_fuses(kPhaseBefore);
  run_daemons(kPhaseAfter);
  run_fuses(kPhaseAfter);
}
