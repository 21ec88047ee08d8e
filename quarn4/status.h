// The status line at the bottom of the screen.
#pragma once

// Redraws the status line when one of its values changed since it was last
// drawn; does nothing otherwise.
void draw_status_line();
// Forgets what the status line shows, so the next call redraws it.
void reset_status_line();
