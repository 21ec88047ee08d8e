// Placeholders for the creature and item modules that are not built yet (see
// world_placeholders.h). Commands that cannot work yet take no time.
#include <messages.h>
#include <options.h>
#include <placeholders.h>
#include <turns.h>
#include <world_placeholders.h>

static void no_time() { took_time = false; }

// --- monsters ---
// placeholder: no monsters, so none is due for the longest wait.
int16_t run_monster_turns(int16_t) { return 20; }

// --- trading post ---
// placeholder: the trading post is not built yet.
void buy_item_command() {}
bool price_item_command() { return false; }
void sell_item_command() {}

// --- combat ---
// placeholder: no monsters to attack yet.
bool attack_monster_at(GridPos, ItemRec *, bool) { return false; }

// --- pack, items and magic ---
ItemRec *wielded_weapon = nullptr;
// placeholder: nothing to pick up yet.
bool add_item_to_pack(ListNode *, bool, ListNode **) { return false; }
// placeholder: only the empty pack can be listed.
bool list_pack_items(ListNode *list) {
  if (list == nullptr) {
    show_message(opt_terse ? "Empty handed." : "You are empty handed.");
    return false;
  }
  return true;
}
void show_one_pack_item() {}
ListNode *choose_pack_item(ListNode *, const char *, int32_t, bool, bool) { return nullptr; }
int32_t choose_pile_pickup(int32_t, int32_t) {
  no_time();
  return 0;
}
// placeholder: nothing to drop yet; the pending drop is dropped too.
void drop_command(ListNode *) {
  hero.action = kActionNone;
  no_time();
}
void throw_command(int32_t, int32_t, ListNode *, CreatureRec *) {}
void wield_command() { no_time(); }
void wear_command() { no_time(); }
void remove_worn_command() { no_time(); }
void eat_command() { no_time(); }
void apply_potion_effect(int32_t kind, int32_t, uint32_t, int32_t) {
  if (kind < 0) no_time();
}
void apply_scroll_effect(int32_t kind, uint32_t, int32_t) {
  if (kind < 0) no_time();
}
bool zap_command(int32_t, uint32_t) { return false; }
void activate_misc_magic() { no_time(); }

// placeholder: classes do not change yet.
void change_hero_class(void *) {}

// --- class powers ---
// placeholder: no spells, chants or prayers yet.
void chant_command() { no_time(); }
void cast_spell_command() { no_time(); }
void pray_command() { no_time(); }
void repel_undead() {}
