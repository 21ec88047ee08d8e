// Routines and state of modules that are not built yet. Each stands here as
// a plain placeholder doing the least sensible thing; when its module is
// built, its declaration moves to that module's header and its definition
// leaves placeholders.cpp.
#pragma once

#include <records.h>

#include <cstdint>

// --- simple commands ---
void confirm_quit();
void search_surroundings(bool thorough, int32_t mode);
void show_help();
void identify_map_char(int ch);
void show_what_is_there();
void descend_stairs();
void ascend_stairs();
void escape_to_shell();
void ask_name_target();
void name_or_mark_item(ListNode *node, bool mark);
void tally_purse_gold();
void steal_command();

// --- timed effect routines ---
extern int32_t hunger_state;  // 0 satiated .. 4 fainting
void regenerate_hp(void *creature);
void start_wanderer_daemon(void *);
void regain_spell_points(void *);
void regain_chant_points(void *);
void regain_prayer_points(void *);
void digest_food(void *);
void search_as_thief(void *);
void regain_lost_strength(void *amount);  // integer fuse

// --- traps and pools ---
void plant_trap(CreatureRec *creature, int32_t y, int32_t x);
void dip_in_pool();

// --- save and restore ---
bool save_command();
[[noreturn]] void save_on_fatal_signal(int signal_number);
bool restore_saved_game(const char *path, char **environment);

// --- death, scores and the log ---
extern bool wizard;
extern int32_t score_seed;
[[noreturn]] void show_death_screen(int16_t cause);
[[noreturn]] void leave_on_signal(int ignored);
void update_top_ten(uint32_t score, int32_t reason, int32_t cause);
