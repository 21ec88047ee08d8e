// Items.
#include <items.h>

// Placeholder until items: nothing is listed.
void list_discoveries() {}
