// Whether a square lies on the map, what it holds and shows, the monster
// standing on it, and whether a creature may step onto it.
#include <curses.h>
#include <lists.h>
#include <records.h>
#include <squares.h>
#include <windows.h>

constexpr int32_t kScareMonsterScroll = 7;
constexpr int16_t kIntelligenceToPassScare = 16;

bool is_on_map_in_cols(int32_t y, int32_t x) {
  return y >= 1 && y <= screen_lines - 3 && x >= 0 && x < COLS;
}

ListNode *find_monster_node_at(int32_t y, int32_t x) {
  for (ListNode *node = monster_list; node != nullptr; node = node->next) {
    const CreatureRec *monster = static_cast<const CreatureRec *>(node->data);
    if (monster->pos.y == y && monster->pos.x == x) return node;
  }
  return nullptr;
}

CreatureRec *find_monster_at(int32_t y, int32_t x) {
  ListNode *node = find_monster_node_at(y, x);
  return node != nullptr ? static_cast<CreatureRec *>(node->data) : nullptr;
}

static ItemRec *find_scroll_at(int32_t y, int32_t x) {
  for (ListNode *node = level_items; node != nullptr; node = node->next) {
    ItemRec *item = static_cast<ItemRec *>(node->data);
    if (item->class_char == '?' && item->pos == GridPos{x, y}) return item;
  }
  return nullptr;
}

bool can_step_onto(int32_t y, int32_t x, int32_t mode, const CreatureRec *creature) {
  int ch = mode == kMapMode ? map_char(y, x) : monster_char(y, x);
  if (ch == ' ' && mode != kMapMode) ch = map_char(y, x);
  if (ch == ' ' || ch == '&' || ch == '-' || ch == '|')
    return creature != nullptr && has_flag(*creature, CF_PASSES_WALLS);
  if (ch == '?') {
    // A monster of little wit keeps off a scroll of scare monster.
    if (mode == kMapMode || creature == nullptr || creature->class_index != kMonsterClass)
      return true;
    const ItemRec *scroll = find_scroll_at(y, x);
    return scroll == nullptr || scroll->kind_index != kScareMonsterScroll ||
           creature->stats.intel >= kIntelligenceToPassScare;
  }
  return !is_monster_letter(ch);
}
