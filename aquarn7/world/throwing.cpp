// Throwing. Not built yet: nothing is thrown.
#include <throwing.h>

// Not yet built: nothing is thrown.
void throw_command(int32_t, int32_t, ListNode *, CreatureRec *) {}
