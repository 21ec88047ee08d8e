// The player's name, the save path and the files the game keeps open.
#pragma once

#include <platform/files.h>

#include <cstdint>

constexpr int kNameSize = 80;
constexpr int kSavePathSize = 256;
constexpr int kHomeFolderSize = 260;

extern char player_name[kNameSize];
extern char save_path[kSavePathSize];
extern char home_folder[kHomeFolderSize];
extern char fruit_name[kNameSize];
extern uint8_t named_game;  // a "-n" game
extern uint8_t no_score;    // the ending is not entered in the score list or the log
extern int score_fd;        // -1 when the score file is not open
extern platform::KeptFile score_file_state;  // how opening it went
extern int log_fd;          // -1 when the log file is not open

constexpr const char kScoreFileName[] = "quarn4.scr";
constexpr const char kLogFileName[] = "quarn4.log";
constexpr const char kSaveFileName[] = "quarn4.save";
