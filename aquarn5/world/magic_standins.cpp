// Placeholders for the routines of other parts of the game that reading and
// zapping call.
#include <game_state.h>
#include <magic_standins.h>
#include <messages.h>
#include <pack.h>

void attack_monster_at(GridPos /*position*/, ItemRec * /*weapon*/) {}

void slow_down_hero() {}

bool set_room_light(bool /*bright*/, bool /*darken*/) {
  show_message("Nothing seems to happen.");
  return false;
}

void identify_pack_item(ListNode *node) {
  if (node == nullptr) node = choose_pack_item(hero.pack, "identify", -6);
  if (node == nullptr) return;
  static_cast<ItemRec *>(node->data)->item_flags |= IF_BONUS_KNOWN;
}
