// The saved game state. Placeholder: the state's records are not written
// yet, so no save can be made and none restores.
#include <state.h>

// Placeholder: the state cannot be written yet, so every save fails
// rather than leave a file that can never be restored.
int store_game_state(int) { return 1; }

// Placeholder: no state can be read back yet.
bool load_game_state(int) { return false; }
