// The score list and the log.
#pragma once

#include <platform/files.h>
#include <records.h>

#include <cstdint>
#include <cstdio>

constexpr int kEndListOnly = -1;
constexpr int kEndDeath = 0;
constexpr int kEndQuit = 1;
constexpr int kEndWin = 2;

constexpr int kScoreEntries = 10;
constexpr int kScoreNameSize = 80;
constexpr int kScoreLoginSize = 8;  // not terminated when full

struct ScoreEntry {
  int32_t score;
  char name[kScoreNameSize];
  int32_t ending;  // kEndDeath, kEndQuit or kEndWin
  int32_t level;
  char login[kScoreLoginSize];
  int32_t killer;  // a monster letter, 'a' arrow, 'b' bolt, 'd' dart, else 0
};

// Opens (or creates) the score file; the game goes on without it on failure.
void prepare_score_file();
// Opens the log for appending.
void prepare_log_file();
// Enters an ending in the score list (unless no_score) and shows the list;
// kEndListOnly only shows it.
void update_top_ten(int amount, int ending, int killer);
// Appends the ending's line to the log.
void write_log_line(int ending, int killer);
// "arrow", "bolt", "dart", a monster's name, or "".
const char *describe_killer(int killer);
// Reads the score list of `file` into `table` (which holds noise entries of
// score 0 before). An entry that does not parse, or has an ending outside
// the three, is dropped and the rest kept; names come back in their
// printable form. Empty for a file with nothing in it; damaged for one that
// is cut, has an entry that does not parse or is of another format (which
// leaves the table as it was).
platform::ScoreRead read_score_table(FILE *file, ScoreEntry table[kScoreEntries]);
// Writes the whole list; false when a block could not be written.
bool write_score_table(FILE *file, const ScoreEntry table[kScoreEntries]);
