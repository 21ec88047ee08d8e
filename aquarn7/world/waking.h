// Waking monsters, their gazes and the wanderers.
#pragma once

#include <records.h>

#include <cstdint>

// The monster standing on a square after its chance to notice the hero.
ListNode *wake(int32_t y, int32_t x);
