// The windows beside the standard screen.
#include <windows.h>

int game_lines = kMaxLines;
int game_cols = kMaxCols;
WINDOW *help_window;
bool fresh_screen;
GridPos old_position;
RoomRec *old_room;
