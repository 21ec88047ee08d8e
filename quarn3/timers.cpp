// Stand-ins until the timer table is built: nothing is registered or run.
#include <timers.h>

void register_daemon(void (*)(int), int, int) {}
void register_fuse(void (*)(int), int, int, int) {}
void run_daemons(int) {}
void run_fuses(int) {}
