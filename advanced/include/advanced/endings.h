// The pieces of an ending both advanced games draw alike: the tombstone, the
// victory banner, the pack sold or listed at the end, the killer's name from
// one table of causes, and leaving on the interrupt signal.
#pragma once

#include <records.h>

#include <cstdint>

// The name of what killed the hero, valid until the next call: a monster row
// 0 to `last_monster_row` with its article, "a strange monster" above, below
// 0 one of the first `cause_rows` special causes ("strange death" for a code
// not among them).
const char *name_killer(int16_t cause, int16_t last_monster_row, int cause_rows);
// Clears the screen and draws the tombstone with the name, "%lu Points", the
// killer (each clipped to the stone) and the year.
void draw_tombstone(const char *name, uint32_t score, const char *killer, int year);
// Clears the screen and draws the victory banner in standout and the lines of
// the hero's journey home, up to the guild he comes to lead.
void draw_victory_banner();
// Lists the pack on the cleared screen with each item's worth (times its
// count outside a group), identified, then the gold held; the sum of the
// worths, no more than the gold can take.
int32_t sell_final_pack(ListNode *pack, int32_t gold);
// Identifies the pack and lists it on the cleared screen of `lines` lines
// ("-- More --" between pages), then the gold.
void list_final_pack(const char *title, ListNode *pack, int32_t gold, int lines);
// Clears the screen and ends curses when it still runs, prints a newline and
// exits with status 0.
[[noreturn]] void leave_on_signal(int ignored);

// Each game's own: the name of what killed the hero (name_killer over the
// game's monster rows and causes), valid until the next call.
const char *describe_killer(int16_t cause);
// Each game's own: reads keys from the standard screen until a space; gives
// up when the input is gone.
void wait_for_space();
