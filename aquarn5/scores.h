// The score list of the twenty best games, its scrambled file of 269-byte
// entries, and the log of every ending (the entries, entering and printing
// them are the advanced games' shared ones).
#pragma once

#include <advanced/scores.h>
#include <files.h>  // kScoreEntries
#include <platform/files.h>

#include <cstddef>
#include <cstdint>

constexpr size_t kScoreLoginSize = 80;  // on disk: the 8 user bytes and zeros
constexpr size_t kScoreEntryBytes =
    kScoreNameSize + kScoreHostSize + kScoreLoginSize + kScoreTextSize;  // 269
constexpr size_t kScoreFileBytes = kScoreEntryBytes * kScoreEntries;
constexpr size_t kHostNameSize = 80;

extern ScoreEntry score_table[kScoreEntries];
extern char host_name[kHostNameSize];

// One draw of the list's own generator (it advances score_seed): 0 to 16383.
int32_t draw_score_filler();
// Fills every entry with score 0 and random contents, as the list is before
// its file is read.
void fill_score_table(ScoreEntry *table);
// Reads the 20 entries from the current position of `fd` into `table`. An
// entry that is short, has an unterminated name, does not parse, or holds a
// reason, class or relic outside its table is dropped: the good entries
// move up and the filler stays below them. Returns the count of good ones;
// *read (unless null) is damaged when an entry was short or did not parse.
int read_score_file(int fd, ScoreEntry *table, platform::ScoreRead *read = nullptr);
// Writes the whole table at offset 0 of `fd`; true when every byte went out.
bool write_score_file(int fd, const ScoreEntry *table);

// Formats the log line of an ending at time `now` into `line`; false (and
// nothing formatted) for a reason that is not logged.
bool format_log_line(char *line, size_t size, int32_t now, uint32_t score, int32_t reason,
                     int32_t cause);
// Appends the log line of the ending and closes the log.
void write_log_line(uint32_t score, int32_t reason, int32_t cause);
// Lists the pack, identified, on the cleared screen, then the purse.
void show_final_pack(const char *title);
// Records the ending in the score file under its lock and shows the list;
// reason -1 only shows it. A file that is read-only or damaged is shown and
// never written, saying so; a refused one gets a line in place of the list.
void update_top_ten(uint32_t score, int32_t reason, int32_t cause);
