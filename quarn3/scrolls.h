// Scrolls.
#pragma once

// The "r" command.
void apply_scroll_effect();
// Lights the hero's room, or says the passage glows; the scroll and the
// stick of light share it.
void light_hero_room();
