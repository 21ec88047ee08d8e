// The pack: choosing, listing and picking up items.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

#include <cstdint>

// Asks for a pack item; null when none was chosen.
ListNode *choose_pack_item(ListNode *pack, const char *verb, int kind);
// The "i" command.
void list_pack_items(ListNode *pack);
// The "I" command.
void show_one_pack_item();
// The "P" command.
void choose_pile_pickup(int32_t y, int32_t x);
// Picks up what lies under the hero after a step.
void take_item_here();
// Puts the item into the hero's pack; whether it went in. `taken`, when
// given, gets the pack node that holds it.
bool add_item_to_pack(ListNode *node, bool silent, ListNode **taken);
// Fills a new monster's pack, each kind of treasure with `chance` per cent.
void give_monster_loot(CreatureRec *monster, int32_t chance);
