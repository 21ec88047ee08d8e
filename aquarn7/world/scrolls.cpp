// Scrolls. Not built yet: no scroll has an effect.
#include <scrolls.h>
#include <turns.h>

// Not yet built: no effect; the read command (a negative kind) takes no time.
void apply_scroll_effect(int32_t kind, uint32_t, int32_t) {
  if (kind < 0) took_time = false;
}
