// Noticing the hero: whether a monster that comes into view wakes, its
// summons and gazes; wandering monsters; rousing the whole level. The
// drawing routines of the core call wake for each monster they show.
#pragma once

#include <records.h>

#include <cstdint>

// The node of the monster standing at the square after its chance to notice
// the hero, or null ("Can't find monster in show") when none stands there.
ListNode *wake(int32_t y, int32_t x);
// Makes one wandering monster on the level; false when no square was found.
bool wanderer();
// Wakes every monster of the level and sends it at the hero.
void rouse_all_monsters();
