// Items: creation, names and discoveries.
#pragma once

// The "D" command.
void list_discoveries();
