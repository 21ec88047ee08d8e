// Waking, gazes and wanderers. Only the noticing of the hero is built: greed,
// the Eye, the gazes and the wanderers are not built yet.
#include <chase.h>
#include <hero_stats.h>
#include <lists.h>
#include <messages.h>
#include <random.h>
#include <rooms.h>
#include <waking.h>

namespace {

constexpr int32_t kRingStealth = 12;

// A sleeping mean monster may notice the hero; one in a treasure room turns on
// him anyway.
void notice_hero(CreatureRec *monster) {
  bool turned = false;
  if (has_flag(*monster, CF_AGGRESSIVE) && !has_flag(*monster, CF_AWAKE) &&
      !has_flag(*monster, CF_HELD) && next_random() % 100 > 33) {
    const bool noticed = (next_random() % 25 >= hero.stats.dex && !hero_wears_ring(kRingStealth)) ||
                         (has_flag(*monster, CF_UNIQUE) && next_random() % 100 > 50);
    if (noticed && !(has_flag(hero, CF_INVISIBLE) && !has_flag(*monster, CF_SEES_INVISIBLE))) {
      set_monster_goal(monster, &hero.pos);
      turned = true;
    }
  }
  const RoomRec *room = find_room_at(&monster->pos);
  if (!turned && room != nullptr && (room->flags & ROOM_TREASURE) != 0)
    set_monster_goal(monster, &hero.pos);
}

}  // namespace

// Partly built: a monster the hero's view reaches may notice him; greed, the
// Eye and the gazes are not built yet.
ListNode *wake(int32_t y, int32_t x) {
  for (ListNode *node = monster_list; node != nullptr; node = node->next) {
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    if (!(monster->pos == GridPos{x, y})) continue;
    if (!has_flag(*monster, CF_PETRIFIED) && !has_flag(*monster, CF_CHARMED)) notice_hero(monster);
    return node;
  }
  show_message("Wake:  can't find monster in show (%d, %d)", y, x);
  return nullptr;
}
