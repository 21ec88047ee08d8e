// Redrawing what the hero sees around him.
#pragma once

#include <look_around.h>
