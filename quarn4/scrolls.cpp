// Scrolls.
#include <scrolls.h>

// Placeholder until scrolls: nothing is read.
void apply_scroll_effect() {}

// Placeholder until scrolls: the hero stays where he is.
void teleport_hero() {}
