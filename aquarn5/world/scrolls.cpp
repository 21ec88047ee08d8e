// Reading scrolls.
// Placeholders until this part of the game is built.
#include <scrolls.h>

void apply_scroll_effect(int32_t /*kind*/, int32_t /*blessing*/, bool /*as_command*/) {}
