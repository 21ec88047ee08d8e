// The game's version texts.
#pragma once

// Shown by the version command.
inline constexpr const char kReleaseText[] = "7.7.1";
// Heads every save file.
inline constexpr const char kVersionText[] = "@(#)vers\t7.7 (Vesk Hold) 07/07/86";
