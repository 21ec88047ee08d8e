// The item kind tables as a new game sets them up: the chance columns summed
// and the looks of each kind dealt.
#pragma once

#include <kinds_setup.h>

inline void set_up_kind_tables() {
  prepare_item_class_table();
  shuffle_potion_colours();
  shuffle_ring_stones();
  assign_stick_materials();
  make_scroll_titles();
  prepare_misc_magic_table();
}
