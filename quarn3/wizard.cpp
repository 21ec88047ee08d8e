// Identifying a pack item and teleporting the hero. The wizard keys are a
// stand-in until the wizard's tools are built: they do nothing.
#include <combat.h>
#include <curses.h>
#include <item_kinds.h>
#include <items.h>
#include <levels.h>
#include <messages.h>
#include <movement.h>
#include <pack.h>
#include <records.h>
#include <squares.h>
#include <turn_state.h>
#include <windows.h>
#include <wizard.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kTeleportTries = 1000;

// The index of the room holding `pos`, or -1.
int room_index_at(GridPos pos) {
  const RoomRec *room = find_room_at(pos);
  return room != nullptr ? static_cast<int>(room - rooms) : -1;
}

// A random floor square of a random room, or after the tries the first floor
// square of any room; false when there is none.
bool find_landing(GridPos *spot, int *room_index) {
  for (int i = 0; i < kTeleportTries; i++) {
    int r = pick_random_room();
    *spot = pick_room_square(rooms[r]);
    *room_index = r;
    if (char_at(spot->y, spot->x) == '.') return true;
  }
  for (int r = 0; r < kRoomCount; r++) {
    const RoomRec &room = rooms[r];
    if (room.flags & RF_GONE) continue;
    for (int y = room.pos.y + 1; y < room.pos.y + room.size.y - 1; y++)
      for (int x = room.pos.x + 1; x < room.pos.x + room.size.x - 1; x++)
        if (char_at(y, x) == '.') {
          *spot = GridPos{x, y};
          *room_index = r;
          return true;
        }
  }
  return false;
}

}  // namespace

void run_wizard_command(int) {}

void identify_pack_item() {
  ListNode *node = choose_pack_item("identify", 0);
  if (node == nullptr) return;
  auto *item = static_cast<ItemRec *>(node->data);
  KindNames names{};
  switch (item->cls) {
    case kPotion:
    case kScroll:
      if (kind_names_of(item->cls, item->kind, &names)) {
        *names.known = true;
        free(*names.guess);
        *names.guess = nullptr;
      }
      break;
    case kWeapon:
    case kArmour:
      item->flags |= IF_KNOWN;
      break;
    case kStick:
    case kRing:
      if (kind_names_of(item->cls, item->kind, &names)) {
        *names.known = true;
        free(*names.guess);
        *names.guess = nullptr;
      }
      item->flags |= IF_KNOWN;
      break;
    default:
      break;
  }
  show_message("%s", describe_item(item, false));
}

int teleport_hero() {
  GridPos spot{};
  int room = -1;
  if (!find_landing(&spot, &room)) return room_index_at(hero.pos);
  mvwaddch(hero_view, hero.pos.y, hero.pos.x, static_cast<chtype>(level_char_at(hero.pos.y, hero.pos.x)));
  GridPos old = hero.pos;
  hero.pos = spot;
  reveal_room_at(old);
  reveal_room_at(hero.pos);
  mvwaddch(hero_view, hero.pos.y, hero.pos.x, '@');
  if (hero.flags & CF_HELD) {
    hero.flags &= ~CF_HELD;
    fungus_grip = 0;
    for (ListNode *node = level_monsters; node != nullptr; node = node->next) {
      auto *monster = static_cast<CreatureRec *>(node->data);
      if (monster->letter == 'F') snprintf(monster->stats.damage, sizeof monster->stats.damage, "%s", "000d0");
    }
  }
  count = 0;
  hero_running = false;
  flushinp();
  return room;
}
