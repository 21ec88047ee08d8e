// Stand-in until scrolls are built: reading does nothing.
#include <scrolls.h>

void apply_scroll_effect() {}
