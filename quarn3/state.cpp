// Stand-in until the state is saved: only the reserved integer exists.
#include <state.h>

int32_t state_reserved;
