// Wands and staffs.
#pragma once

// Zaps a stick; with `direction_given` the direction asked before is used.
void zap_command(bool direction_given);
