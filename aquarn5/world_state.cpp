// The creatures' and items' saved state with its start values.
#include <world_state.h>

int32_t trade_transactions = 0;
int32_t priced_cost = -1;
char priced_name[kPricedNameSize] = "";
int32_t pack_count = 0;
int32_t next_group = 0;
int32_t spell_points_used = 0;
int32_t prayer_points_used = 0;
GridPos chase_step_pos{};
