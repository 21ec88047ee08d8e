// The weight of one pack entry (the advanced games' shared one).
#pragma once

#include <advanced/encumbrance.h>
