// Waking monsters, their gazes and the wanderers.
#pragma once

#include <records.h>

#include <cstdint>

// The monster standing on a square after its chance to notice the hero.
ListNode *wake(int32_t y, int32_t x);
// Makes one wandering monster somewhere on the level and sends it at the
// hero; nothing comes when no room has a free square for it.
void wanderer();
