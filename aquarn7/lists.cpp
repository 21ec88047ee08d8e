// The game's lists, the hero record and the dice.
#include <chance.h>
#include <lists.h>

ListNode *monster_list = nullptr;
ListNode *level_items = nullptr;
ListNode *discard_list = nullptr;

CreatureRec hero{};
int32_t purse = 0;
char hero_glyph = '@';

int32_t roll_dice(int32_t count, int32_t sides) {
  int32_t sum = 0;
  for (int32_t i = 0; i < count; i++) sum += sides > 0 ? 1 + next_random() % sides : 1;
  return sum;
}
