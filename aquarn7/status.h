// The two status lines at the bottom of the screen.
#pragma once

// Redraws the two status lines, only what changed unless `forced`.
void draw_status_line(bool forced);
