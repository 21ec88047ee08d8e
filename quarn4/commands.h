// The small commands beside the dispatcher: help, naming a map character,
// climbing the stairs, calling an item kind, and the shell escape.
#pragma once

#include <records.h>

extern const HelpRow help_table[];

// The "?" command.
void show_help();
// The "/" command.
void identify_map_char();
// The "<" command.
void ascend_stairs();
// The "c" command.
void name_item_kind();
// The "!" command.
void escape_to_shell();
