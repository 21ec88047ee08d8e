// The file names, the player's name, the open score and log files, and what
// this game was started with (its seed and its quest); set at start-up.
#pragma once

#include <platform/files.h>

#include <cstdint>
#include <cstdio>

constexpr int kPathSize = 256;

extern char home_folder[kPathSize];
extern char save_path[kPathSize];
extern char score_path[kPathSize];
extern char player_name[kPathSize];
extern bool named_game;
extern bool no_record;                       // no score entry and no log line for this game
extern int score_fd;                         // -1 while not open
extern platform::KeptFile score_file_state;  // how opening it went
extern FILE *log_file;
extern int32_t game_seed;
extern int32_t quest_relic;
