// The player's name, paths and open files.
#include <files.h>

char player_name[kNameSize];
char save_path[kPathSize];
char home_folder[kHomeSize];
char fruit_name[kNameSize];
bool named_game;
FILE *score_file;
platform::KeptFile score_file_state = platform::KeptFile::missing;
FILE *log_file;
