// Wands and staffs.
#pragma once

// The "z" command, after the direction has been asked.
void zap_command();
