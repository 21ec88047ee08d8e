// The one routine the stairs call up to end the game in victory.
#pragma once

// The victory screen, the score entry and the log line; never returns
// (defined in endings).
[[noreturn]] void show_victory_screen();
