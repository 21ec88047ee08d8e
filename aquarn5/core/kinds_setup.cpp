// The relic names and the set-up of the kind tables of a new game.
#include <game_state.h>
#include <kinds_setup.h>

constexpr const char *kRelicNames[kRelicKinds] = {
    "Daggers of Orrin Vask", "Cloak of Yavel",          "Ankh of Kelb",      "Staff of Tosk",
    "Wand of Orcus",         "Rod of Asmodeus",         "Amulet of Zalvek",  "Mandolin of Oswik",
    "Horn of Geryon",        "Morning Star of Hruggek", "Flail of Yeenoghu",
};

const char *relic_name(int32_t index) {
  return index >= 0 && index < kRelicKinds ? kRelicNames[index] : "??";
}

// Placeholders until the kind tables are built.
const char *weapon_kind_name(int32_t /*kind*/) { return "weapon"; }
const char *armour_kind_name(int32_t /*kind*/) { return "armor"; }
int32_t armour_kind_base_ac(int32_t /*kind*/) { return 10; }
void prepare_item_class_table() {}
void shuffle_potion_colours() {}
void shuffle_ring_stones() {}
void assign_stick_materials() {}
void make_scroll_titles() {}
void prepare_misc_magic_table() {}
