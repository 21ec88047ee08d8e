// The player's name, the save and home paths, and the score and log files
// with the settings of the score list.
#pragma once

#include <platform/files.h>

#include <cstdio>

extern char player_name[1024];
extern char save_path[1024];
extern char home_folder[1024];  // ends in "/" or is empty
extern bool named_game;         // set by "-n"
extern FILE *score_file;
extern platform::KeptFile score_file_state;  // why score_file is null, when it is
extern FILE *log_file;
extern int score_count;
extern const char *score_count_word;
extern bool list_all_scores;
extern int no_score;  // the game's ending is not entered in the score list
