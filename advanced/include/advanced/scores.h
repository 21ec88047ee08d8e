// The entries of a score list, entering a score into a table of best games of
// any size, reading an entry's scrambled pieces and parsing its text into
// 32-bit values checked against each game's tables, and printing the list.
#pragma once

#include <platform/files.h>

#include <cstddef>
#include <cstdint>

constexpr size_t kScoreNameSize = 80;
constexpr size_t kScoreHostSize = 9;  // not necessarily zero-terminated
constexpr size_t kScoreUserSize = 8;  // not necessarily zero-terminated
constexpr size_t kScoreTextSize = 100;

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
  int16_t quest;  // the quest relic
};

// Puts a new entry into a table of `entries` best first, above any entry of
// the same score; the last falls out. Returns 1 when it went in, 0 when the
// score was too low.
int insert_score_entry(ScoreEntry *table, int entries, const char *name, uint32_t score,
                       int16_t quest, int16_t reason, int16_t level, int16_t killer,
                       int16_t class_index, const char *host, const char *user);
// Reads one piece of `size` bytes, unscrambled; false when the file had fewer.
bool read_score_piece(int fd, char *piece, size_t size);
// How an entry of the score file read.
enum class ScoreText {
  good,        // taken
  left_out,    // as the game writes its filler: read, but not an entry to show
  unreadable,  // short, or its text does not parse: the file is damaged
};
// Takes the numbers of an entry's text piece into 32-bit values first (`e` is
// changed only when good); left out when a number lies outside its field, the
// reasons, the `classes` or `relics` rows, or below `lowest_killer`.
ScoreText parse_score_text(const char *text, ScoreEntry *e, long classes, long relics,
                           long lowest_killer);
// Reads the game's kScoreEntries entries from the current position of `fd`
// into `table` with `read_entry`: the good ones move up and the filled-in
// entries follow. *read (unless null) tells whether the file was empty, read
// whole or is damaged. Returns the count of good entries.
int gather_score_entries(int fd, ScoreEntry *table, ScoreText (*read_entry)(int, ScoreEntry *),
                         platform::ScoreRead *read);
// Prints the list of `entries` on standard output, entries of score 0 left
// out; with `with_names` each one's host and login.
void print_score_list(const ScoreEntry *table, int entries, bool with_names);

// Each game's own, for the list: at most `limit` bytes of a text from outside
// through its printable rule, the class word of an entry and the name of its
// quest relic.
void print_score_text(const char *text, size_t limit);
const char *listed_class_word(int16_t class_index);
const char *listed_relic_name(int16_t relic);
