// The whole game state as the save file holds it.
#pragma once

#include <cstdint>

extern int32_t state_reserved;  // written as 0 in every save
