// The status line at the bottom of the screen.
#pragma once

constexpr int kStatusRow = 23;  // the screen line the status line takes

// Redraws the status line when one of its values changed (or on request).
void draw_status_line();
// Forgets what the status line shows, so the next call redraws it.
void reset_status_line();
