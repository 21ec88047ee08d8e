// The game's global state with its start values.
#include <files.h>
#include <game_state.h>
#include <turn_state.h>
#include <windows.h>

// Gives storage and start values to the globals through which the rules pass their state: the
// hero's record, the level's rooms and traps, the turn counters and the windows. create_character
// later fills in the hero, his weapon and his armour, and the other routines read and change these
// same objects in place.
CreatureRec hero{};
char hero_glyph = '@';
int32_t purse = 0;
ListNode *followers = nullptr;

int32_t turn_counter = 0;
int32_t depth = kStartDepth;
int32_t max_depth = kStartDepth;
int8_t bottom_level = -1;
int32_t level_type = kLevelRooms;
bool in_daylight = true;
bool playing = true;
int32_t quest_relic = 0;
int32_t wander_counter = 0;
RoomRec rooms[kRoomCount] = {};
TrapRec traps[kMaxTraps] = {};
int32_t trap_count = 0;
int32_t stocked_depth = 0;
int32_t hold_count = 0;
int32_t traps_planted = 0;
// random_item_class reads this pair: above 3 here makes the next random item food, while above 2
// in food_this_level rules food out except at a trading post.
int32_t levels_without_food = 0;
int32_t food_this_level = 0;
bool trap_moved_hero = false;

int32_t food_left = kStartFood;
int32_t hunger_state = 0;
int32_t load_food_cost = 0;
int32_t lost_strength = 0;
int32_t scratch_count = 0;
int32_t relic_in_use[kRelicKinds] = {};
// After create_character this points at a record that also hangs in hero.pack, so whoever frees
// that pack node must clear the pointer too. The same holds for worn_armour.
ItemRec *wielded_weapon = nullptr;
ItemRec *worn_armour = nullptr;
ItemRec *worn_rings[kRingSlots] = {};
ItemRec *worn_misc[kMiscSlots] = {};
RoomRec *hero_room = nullptr;
GridPos direction{};
int32_t parasite_loss = 0;
int32_t last_purse = 0;

int32_t repeat_count = 0;
int32_t no_command = 0;
bool running = false;
bool first_move = false;
bool door_stop = false;
char run_dir = 0;
int last_command = 0;
int last_fight_dir = 0;
bool count_typed = false;
bool took_time = false;
char pickup_char = 0;
bool in_shell = false;
// Set by check_overload while it runs; pass_idle_turn then returns at once.
bool in_overload_check = false;

char player_name[kNameSize] = "";
char fruit_name[kNameSize] = "";
char save_path[kSavePathSize] = "";
char score_path[kNameSize] = "";
char home_folder[kNameSize] = "";
// Minus one is no valid descriptor, whereas 0 would name standard input.
int score_fd = -1;
platform::KeptFile score_file_state = platform::KeptFile::missing;
FILE *log_file = nullptr;
uint32_t game_seed = 0;
uint32_t score_seed = 0;
bool named_game = false;
bool wizard = false;
bool no_record = false;

WINDOW *view_window = nullptr;
WINDOW *monster_window = nullptr;
WINDOW *overlay_window = nullptr;
WINDOW *message_window = nullptr;
char msg_buffer[kMessageSize] = "";
int32_t msg_len = 0;
int32_t msg_col = 0;
char last_message[kLastMessageSize] = "";
char line_buffer[kLastMessageSize] = "";
int32_t screen_lines = 24;
int32_t screen_cols = 80;
