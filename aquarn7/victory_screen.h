// The one routine the stairs call up to end the game in victory (defined in
// endings).
#pragma once

// The victory banner, the sale of the pack, the score entry and the log line;
// never returns.
[[noreturn]] void show_victory_screen();
