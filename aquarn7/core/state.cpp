// The saved game state. Placeholder: the state's records are not written
// yet, so a save holds only its header and a marker, and no save restores.
#include <scrambler.h>
#include <state.h>

static constexpr char kStateMarker[] = "state follows";

// Placeholder: writes only a marker.
int store_game_state(int fd) {
  int wanted = static_cast<int>(sizeof kStateMarker);
  return write_scrambled_bytes(kStateMarker, sizeof kStateMarker, fd) == wanted ? 0 : 1;
}

// Placeholder: no state can be read back yet.
bool load_game_state(int) { return false; }
