// The status line at the bottom of the hero's view.
#pragma once

// Redraws the status line when one of its values changed since it was drawn.
void draw_status_line();
// Forgets what the status line shows, so the next call draws it.
void reset_status_line();
