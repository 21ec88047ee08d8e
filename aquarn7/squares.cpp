// What a square holds, from the monsters' and items' lists and the layers
// (advanced/squares), a free square near another, and whether a creature may
// step onto a square.
#include <chance.h>
#include <lists.h>
#include <rooms.h>
#include <squares.h>

// (column step, line step)
const GridPos step_offsets[9] = {{0, 0},   {0, -1}, {0, 1},  {-1, 0}, {1, 0},
                                 {-1, -1}, {1, 1},  {1, -1}, {-1, 1}};

// A scroll of scare monster keeps the duller monsters off its square.
constexpr int32_t kScareMonsterScroll = 7;

bool has_monster_char(int32_t y, int32_t x) { return monster_char(y, x) != ' '; }

CreatureRec *find_monster_at(int32_t y, int32_t x) {
  for (ListNode *node = monster_list; node != nullptr; node = node->next) {
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    if (monster->pos == GridPos{x, y}) return monster;
  }
  return nullptr;
}

ListNode *find_item_at(int32_t y, int32_t x) {
  for (ListNode *node = level_items; node != nullptr; node = node->next)
    if (static_cast<const ItemRec *>(node->data)->pos == GridPos{x, y}) return node;
  return nullptr;
}

const GridPos *find_free_spot(const GridPos *pos, int32_t count) {
  static GridPos spot;
  bool tried[9] = {};
  for (int round = 0; round < 9; ++round) {
    int d = next_random() % 9;
    while (tried[d]) d = (d + 1) % 9;
    tried[d] = true;
    for (int32_t i = 1; i <= count; ++i) {
      const GridPos square{pos->x + i * step_offsets[d].x, pos->y + i * step_offsets[d].y};
      if (square == hero.pos || !on_map(square.y, square.x)) continue;
      switch (char_at(square.y, square.x)) {
        case '#':
        case '.':
          spot = square;
          return &spot;
        case '!':
        case ')':
        case '*':
        case '/':
        case ':':
        case ';':
        case '=':
        case '?':
        case ']':
          if (level_type != LEVEL_TRADING_POST) {
            spot = square;
            return &spot;
          }
          break;
        default:
          break;
      }
    }
  }
  return nullptr;
}

bool can_step_onto(int32_t y, int32_t x, int32_t mode, const CreatureRec *creature) {
  const int ch = mode == 1 ? map_char(y, x) : char_at(y, x);
  if (mode == 3 && is_monster_letter(ch)) {
    // A monster there is in the way unless it is the creature's own target,
    // or the creature is charmed and it is neither charmed nor of its kind;
    // a letter without a monster is in the way too.
    const bool at_target =
        creature->destination != nullptr && *creature->destination == GridPos{x, y};
    if (!at_target && !has_flag(*creature, CF_CHARMED)) return false;
    const CreatureRec *other = find_monster_at(y, x);
    if (other == nullptr) return false;
    if (at_target) return true;
    return !has_flag(*other, CF_CHARMED) && creature->kind_index != other->kind_index;
  }
  switch (ch) {
    case ' ':
    case '&':
    case '-':
    case '|':
      return creature != nullptr && has_flag(*creature, CF_PASSES_WALLS);
    case '?':
      if (mode != 1 && creature != nullptr && creature->class_index == kMonsterClass) {
        const ListNode *node = find_item_at(y, x);
        if (node != nullptr) {
          const ItemRec *item = static_cast<const ItemRec *>(node->data);
          if (item->class_char == SCROLL && item->kind_index == kScareMonsterScroll &&
              creature->stats.intel < 16)
            return false;
        }
      }
      return true;
    default:
      return !is_monster_letter(ch);
  }
}
