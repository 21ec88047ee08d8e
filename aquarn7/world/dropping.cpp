// Dropping. Not built yet: nothing is dropped.
#include <dropping.h>
#include <turns.h>

// Not yet built: nothing to drop; the pending drop is dropped too, taking no
// time.
void drop_command(ListNode *) {
  hero.action = kActionNone;
  took_time = false;
}
