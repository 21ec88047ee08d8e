// The advanced games' shared map rules, and the map services the shared
// timed routines call.
#pragma once

#include <advanced/map_helpers.h>
#include <records.h>
#include <squares.h>  // can_step_onto
#include <wizard.h>   // teleport_hero

#include <cstdint>
