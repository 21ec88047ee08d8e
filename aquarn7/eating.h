// Eating.
#pragma once

// "e": chooses the food, then eats it once its time has passed.
void eat_command();
