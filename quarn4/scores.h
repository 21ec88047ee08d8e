// The score list, the log and the killer's text.
#pragma once

#include <platform/files.h>

#include <cstdint>
#include <cstdio>

constexpr int kEndDeath = 0;
constexpr int kEndQuit = 1;
constexpr int kEndVictory = 2;
constexpr int kEndListOnly = -1;

constexpr int kScoreEntries = 10;
constexpr int kScoreNameSize = 80;
constexpr int kScoreLineSize = 100;

// One entry of the top ten, best first.
struct ScoreEntry {
  char name[kScoreNameSize];
  int32_t end_type;  // kEndDeath, kEndQuit or kEndVictory
  int32_t user_id;
  int16_t killer;
  uint16_t score;
  int16_t level;
};

// Reads the ten entries from `file` into `table` (entries the file lacks
// keep what they held); entries that do not parse, or name an end type
// outside 0 to 2, are dropped and the rest move up. Names keep only
// printable characters. Damaged when the file ends within the ten entries
// or an entry's line does not parse.
platform::ScoreRead read_score_table(FILE *file, ScoreEntry *table);
// Writes the ten entries to `file`; false when a write failed.
bool write_score_table(FILE *file, const ScoreEntry *table);
// Enters a game of `score` gold in `table` unless it scores 0 or less than
// all ten; the rank from 0, or -1.
int enter_score(ScoreEntry *table, int32_t score, int end_type, int killer);

// Enters a finished game in the score list and shows the list; `reason` is
// kEndListOnly to show the list alone.
void update_top_ten(int32_t amount, int reason, int killer);
// Appends the finished game's line to the log.
void write_log_line(int reason, int killer);
// The killer's text, with "a" or "an" before it when `article` is set.
const char *describe_killer(int killer, bool article);
