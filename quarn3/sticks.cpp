// Stand-in until sticks are built: zapping does nothing.
#include <sticks.h>

void zap_command(bool) {}
