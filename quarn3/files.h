// The player's name, the file names and paths, and the files kept open.
#pragma once

#include <platform/files.h>

#include <cstdio>

constexpr int kNameSize = 80;
constexpr int kPathSize = 256;
constexpr int kHomeSize = 260;

extern char player_name[kNameSize];
extern char save_path[kPathSize];
extern char home_folder[kHomeSize];  // ends in "/" or is empty
extern char fruit_name[kNameSize];
extern bool named_game;  // set by "-n"
extern FILE *score_file;
extern platform::KeptFile score_file_state;  // why score_file is null, when it is
extern FILE *log_file;

constexpr const char kSaveFileName[] = "quarn3.save";
constexpr const char kScoreFileName[] = "quarn3.scr";
constexpr const char kLogFileName[] = "quarn3.log";
