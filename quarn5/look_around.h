// The redraw of the hero's surroundings after every action, which the message
// line also runs before it waits at "--More--".
#pragma once

// Redraws the hero's surroundings; with `wake` set monsters coming into view notice him.
void look_around(bool wake);
