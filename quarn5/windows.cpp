// The windows beside the standard screen.
#include <windows.h>

WINDOW *help_window;
bool fresh_screen;
