// A hero in a lit room with an empty pack, the item kinds and the monster
// kinds as a new game has them, for the tests of potions, scrolls and the
// menus that scrolls open.
#pragma once

#include <daemons.h>
#include <lists.h>
#include <pack.h>
#include <potions.h>
#include <scrolls.h>

#include "pack_fixture.h"

class Magic : public PackFixture {
 protected:
  void SetUp() override {
    PackFixture::SetUp();
    for (bool &known : potion_known) known = false;
    for (bool &known : scroll_known) known = false;
    lost_strength = 0;
  }
  static ItemRec *carry(char cls, int32_t kind, uint32_t flags = 0) {
    ListNode *node = new_list_node(sizeof(ItemRec));
    ItemRec *rec = static_cast<ItemRec *>(node->data);
    rec->class_char = cls;
    rec->kind_index = kind;
    rec->count = 1;
    rec->item_flags = flags;
    link_node_front(hero.pack, node);
    pack_count++;
    return rec;
  }
  static void drink(int32_t kind, uint32_t flags = 0, int32_t ability = 0) {
    apply_potion_effect(kind, ability, flags, 1);
  }
  static void read_scroll(int32_t kind, uint32_t flags = 0) { apply_scroll_effect(kind, flags, 1); }
};
