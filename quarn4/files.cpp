// The player's name, the save path and the open files.
#include <files.h>

char player_name[kNameSize];
char save_path[kSavePathSize];
char home_folder[kHomeFolderSize];
char fruit_name[kNameSize];
uint8_t named_game;
uint8_t no_score;
int score_fd = -1;
platform::KeptFile score_file_state = platform::KeptFile::missing;
int log_fd = -1;
