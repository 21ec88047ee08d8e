// The score list of the ten best games, its scrambled file, and the log of
// every ending (the entries, entering and printing them are the advanced
// games' shared ones).
#pragma once

#include <advanced/scores.h>
#include <files.h>  // kScoreEntries
#include <platform/files.h>

#include <cstddef>
#include <cstdint>

constexpr size_t kPrintBufferSize = 512;

extern int32_t score_seed;  // the state of the score list's own generator
extern ScoreEntry score_table[kScoreEntries];
extern char host_name[80];
extern char print_buffer[kPrintBufferSize];  // a formatting buffer for many routines

// One draw of the score list's generator: 0 to 16383.
int32_t draw_score_filler();
// Fills every entry of `table` with score 0 and random contents, as the
// list is before its file is read.
void fill_score_table(ScoreEntry *table);
// Reads the entries of the score file from the current position of `fd`
// into `table`. An entry that is short, does not parse, or holds a reason,
// class, quest or killer out of range is left out; the good ones move up
// and the filled-in entries follow. Returns the count of good entries;
// *read (unless null) is damaged when an entry was short or did not parse.
int read_score_entries(int fd, ScoreEntry *table, platform::ScoreRead *read = nullptr);
// Writes the whole table at the current position of `fd`; true when every
// byte went out.
bool write_score_entries(int fd, const ScoreEntry *table);

// Formats the log line of an ending at time `now` into `line`; false (and
// nothing formatted) for a reason that is not logged.
bool format_log_line(char *line, size_t size, int32_t now, uint32_t score, int32_t reason,
                     int32_t cause);
// Appends the log line of the ending and closes the log file.
void write_log_line(uint32_t score, int32_t reason, int32_t cause);
// Lists the pack on the cleared screen, then the purse.
void show_pack_contents(const char *text);

// Records the ending in the score file under its lock and shows the list;
// reason -1 only shows it. A file that is read-only or damaged is shown and
// never written, saying so; a refused one gets a line in place of the list.
void update_top_ten(uint32_t score, int32_t reason, int32_t cause);
