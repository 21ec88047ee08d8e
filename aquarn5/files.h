// The player's name, the file names and the files kept open. Data only.
#pragma once

#include <platform/files.h>

#include <cstdint>
#include <cstdio>

constexpr int kNameSize = 80;
constexpr int kSavePathSize = 256;

constexpr int kScoreEntries = 20;  // the best games the score file keeps

extern char player_name[kNameSize];
extern char fruit_name[kNameSize];
extern char save_path[kSavePathSize];
extern char score_path[kNameSize];
extern char home_folder[kNameSize];
extern int score_fd;
extern platform::KeptFile score_file_state;  // how opening it went
extern FILE *log_file;
extern uint32_t game_seed;
extern uint32_t score_seed;
extern bool named_game;
extern bool wizard;
extern bool no_record;
