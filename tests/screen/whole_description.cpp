// The terminal set-up of the programs that the trim test plays beside the
// games: the description curses read is left whole.
#include <platform/platform.h>

namespace platform {

void use_short_cursor_motions() {}

}  // namespace platform
