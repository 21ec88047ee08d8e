// Routines and state of the creature and item modules that are not built
// yet, standing as placeholders like those of placeholders.h: when a module is
// built, its declarations move to its own header and its definitions leave
// world_placeholders.cpp.
#pragma once

#include <equipment.h>
#include <records.h>

#include <cstdint>

// --- monsters ---
int16_t run_monster_turns(int16_t elapsed);

// --- trading post ---
void buy_item_command();
bool price_item_command();
void sell_item_command();

// --- combat ---
bool attack_monster_at(GridPos position, ItemRec *weapon, bool thrown);

// --- pack, items and magic ---
constexpr int32_t kAnyKind = 0;  // choose_pack_item filter: every item
bool add_item_to_pack(ListNode *node, bool quiet, ListNode **taken);
bool list_pack_items(ListNode *list);
void show_one_pack_item();
ListNode *choose_pack_item(ListNode *list, const char *verb, int32_t filter, bool no_prompt,
                           bool show_worth);
int32_t choose_pile_pickup(int32_t y, int32_t x);
void drop_command(ListNode *node);
void throw_command(int32_t dy, int32_t dx, ListNode *node, CreatureRec *thrower);
void wield_command();
void wear_command();
void remove_worn_command();
void eat_command();
void apply_potion_effect(int32_t kind, int32_t ability, uint32_t flags, int32_t identify);
void apply_scroll_effect(int32_t kind, uint32_t flags, int32_t identify);
bool zap_command(int32_t kind, uint32_t flags);
void activate_misc_magic();
void change_hero_class(void *new_class);  // integer fuse

// --- class powers ---
void chant_command();
void cast_spell_command();
void pray_command();
void repel_undead();
