// Stand-ins until the score list and the log are built: no file is opened,
// nothing is entered or shown.
#include <scores.h>

void prepare_score_file() {}
void prepare_log_file() {}
void update_top_ten(int, int, int) {}
void write_log_line(int, int) {}
