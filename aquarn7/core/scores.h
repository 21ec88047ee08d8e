// The score list of the ten best games, its scrambled file, and the log of
// every ending.
#pragma once

#include <platform/files.h>

#include <cstddef>
#include <cstdint>

constexpr int kScoreEntries = 10;
constexpr size_t kScoreNameSize = 80;
constexpr size_t kScoreHostSize = 9;  // not necessarily zero-terminated
constexpr size_t kScoreUserSize = 8;  // not necessarily zero-terminated
constexpr size_t kScoreTextSize = 100;
constexpr size_t kPrintBufferSize = 512;

// How a game ended.
constexpr int32_t kReasonKilled = 0;
constexpr int32_t kReasonQuit = 1;
constexpr int32_t kReasonWon = 2;
constexpr int32_t kReasonOther = 3;      // "somehow left"
constexpr int32_t kReasonListOnly = -1;  // "-s": show the list only

struct ScoreEntry {
  uint32_t score;
  char name[kScoreNameSize];
  char host[kScoreHostSize];
  char user[kScoreUserSize];
  int16_t reason;
  int16_t level;
  int16_t class_index;
  int16_t killer;
  int16_t quest;
};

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

// Puts a new entry into a table of `entries` best first, above any entry of
// the same score; the last falls out. Returns 1 when it went in, 0 when the
// score was too low. Shared with a later game that keeps more entries.
int insert_score_entry(ScoreEntry *table, int entries, const char *name, uint32_t score,
                       int16_t quest, int16_t reason, int16_t level, int16_t killer,
                       int16_t class_index, const char *host, const char *user);

// Shared: reads one piece of `size` bytes, unscrambled; false when the file
// had fewer.
bool read_score_piece(int fd, char *piece, size_t size);
// How an entry of the score file read.
enum class ScoreText {
  good,        // taken
  left_out,    // as the game writes its filler: read, but not an entry to show
  unreadable,  // short, or its text does not parse: the file is damaged
};
// Shared: takes the numbers of an entry's text piece into 32-bit values
// first (`e` is changed only when good); left out when a number lies
// outside its field, the reasons, the `classes` or `relics` rows, or below
// `lowest_killer`.
ScoreText parse_score_text(const char *text, ScoreEntry *e, long classes, long relics,
                           long lowest_killer);
// Shared: reads the entries from the current position of `fd` into `table`
// with `read_entry`: the good ones move up and the filled-in entries follow.
// *read (unless null) tells whether the file was empty, read whole or is
// damaged. Returns the count of good entries.
int gather_score_entries(int fd, ScoreEntry *table, ScoreText (*read_entry)(int, ScoreEntry *),
                         platform::ScoreRead *read);

// Shared: prints the list of `entries` on standard output, entries of score
// 0 left out; with `with_names` each one's host and login.
void print_score_list(const ScoreEntry *table, int entries, bool with_names);
// What the shared list prints, defined by each game: at most `limit` bytes
// of a text from outside through its printable rule, the class word of an
// entry and the name of its quest relic.
void print_score_text(const char *text, size_t limit);
const char *listed_class_word(int16_t class_index);
const char *listed_relic_name(int16_t relic);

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
