// The game's names, paths and open files.
#include <files.h>

char player_name[1024];
char save_path[1024];
char home_folder[1024];
bool named_game;
FILE *score_file;
platform::KeptFile score_file_state = platform::KeptFile::missing;
FILE *log_file;
int score_count;
const char *score_count_word;
bool list_all_scores;
int no_score;
