// Outdoor levels. Not built yet: a single lit room stands in for the sector.
#include <outdoors.h>
#include <rooms.h>

// Not yet built: an empty lit room in place of the outdoor sector.
void make_outdoor_level(int32_t, int32_t, int32_t, int32_t, bool) { make_single_room_level(); }
