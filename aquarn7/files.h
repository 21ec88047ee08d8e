// The player's name, the file names and the files kept open. Data only;
// defined in startup.cpp.
#pragma once

#include <platform/files.h>

#include <cstdint>
#include <cstdio>

constexpr int kPathSize = 256;

constexpr int kScoreEntries = 10;  // the best games the score file keeps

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
