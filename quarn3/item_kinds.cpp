// Stand-ins until the item kinds are built: the hero keeps zero statistics,
// no looks are given and no kind can be named.
#include <item_kinds.h>

void set_up_hero() {}
void accumulate_kind_odds() {}
void make_scroll_titles() {}
void shuffle_potion_colours() {}
void shuffle_ring_stones() {}
void assign_stick_materials() {}
bool kind_names_of(int, int, KindNames *) { return false; }
