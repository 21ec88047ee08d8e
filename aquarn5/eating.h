// Eating.
#pragma once

// The "e" command.
void eat_command();
