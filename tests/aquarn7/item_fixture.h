// The item-kind tables as a new game sets them up: running chances,
// appearances and scroll titles. Made once per test program, with curses up.
#pragma once

#include <item_kinds.h>
#include <kinds_setup.h>

inline void prepare_item_kinds() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  prepare_item_class_table();
  shuffle_potion_colours();
  shuffle_ring_stones();
  assign_stick_materials();
  make_scroll_titles();
  prepare_misc_magic_table();
  prepare_food_table();
}
