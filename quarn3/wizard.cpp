// Stand-ins until the wizard's tools are built: the keys do nothing and the
// hero stays where he is.
#include <wizard.h>

void run_wizard_command(int) {}
int teleport_hero() { return 0; }
