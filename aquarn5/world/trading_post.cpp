// The trading post: buying, pricing and selling.
// Placeholders until this part of the game is built.
#include <game_state.h>
#include <lists.h>
#include <rooms.h>
#include <trading_post.h>
#include <windows.h>

// The room alone, without its goods and greeting.
void stock_trading_post() {
  while (level_items != nullptr) {
    ListNode *node = level_items;
    unlink_node(level_items, node);
    free_item_node(node);
  }
  for (RoomRec &room : rooms) room.flags = ROOM_ABSENT;
  rooms[0] = RoomRec{(screen_cols - 40) / 2, 1, 40, 10, 0, nullptr, nullptr};
  paint_room_walls(&rooms[0]);
}

void buy_item_command() {}
void price_item_command() {}
void sell_item_command() {}
