// The two status lines at the bottom of the view.
#pragma once

#include <cstdint>

// The title of a class at a level (the last one from level 11 on).
const char *hero_title(int32_t class_index, int32_t level);
// Draws the lines whose values changed, or both when `forced`.
void draw_status_line(bool forced);
