// The ending of a game the player quits, reached from the quit prompt below
// the endings' floor.
#pragma once

// Logs the quit and enters it in the score list (score: experience and
// purse), shows the list and ends the program with status 0.
[[noreturn]] void end_game_on_quit();
