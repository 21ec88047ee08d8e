// The simple commands: quitting, searching, help, looking, the stairs, the
// shell, naming, the purse and stealing.
#pragma once

#include <records.h>

#include <cstdint>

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
