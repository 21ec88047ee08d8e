// The wizard flag and the shared menus. The wizard tools themselves are not
// built yet.
#include <wizard.h>

bool wizard = false;

// Not yet built: no kind is ever chosen.
int32_t ask_monster_kind(const char *) { return 0; }
// Not yet built: nothing is made.
void create_item_interactive() {}
