// The score list and the log.
#pragma once

#include <platform/files.h>
#include <records.h>

#include <cstddef>
#include <cstdint>

// Ending codes.
constexpr int kEndListOnly = -1;
constexpr int kEndKilled = 0;
constexpr int kEndQuit = 1;
constexpr int kEndWinner = 2;
constexpr int kEndKilledWithAmulet = 3;

constexpr int kScoreEntries = 10;
constexpr int kScoreNameSize = 1024;
constexpr int kScoreTextSize = 100;

struct ScoreEntry {
  uint32_t uid;   // 42 for entries this game writes
  int32_t score;  // gold at the end; 0 marks an empty entry
  uint32_t end_type;
  uint32_t cause;  // killer code: a monster letter or one of "abdhs"
  char name[kScoreNameSize];
  int32_t level;
  uint32_t time;  // carried through the file
};

// Shows the score list and, for a real ending (end type 0 or more) that is
// scored, enters the game in it.
void update_top_ten(int gold, int end_type, int cause);
// Reads the list from the score file over `list`; entries that cannot be read
// are dropped and the readable ones kept in order. Nothing without a file.
// Damaged when the file ends within the list or an entry does not read.
platform::ScoreRead read_score_table(ScoreEntry *list);
// Writes the whole list over the score file; false when it was not written.
bool write_score_table(const ScoreEntry *list);
// Puts a new entry into the list before the first lower score; the rank from
// 0, or -1 when the gold beats no entry.
int insert_score_entry(ScoreEntry *list, int gold, int end_type, int cause, int level);

enum class ScoreRecord {
  recorded,    // the entry is in the file
  not_placed,  // the gold beats no entry
  busy,        // another game kept the score file locked
  read_only,   // the player may not write the file
  damaged,     // the file did not read back whole: it is left as it is
  unwritable,  // there is no file, or writing it failed
};

// Enters an ending in the score file, read and written back under the file's
// lock. `list` ends as the list on disk, with the new entry only when it was
// recorded; *rank is then its place from 0, else -1. A file that is
// read-only or damaged is never written.
ScoreRecord record_score(ScoreEntry *list, int gold, int end_type, int cause, int level, int *rank,
                         int wait_ms = platform::kLockWaitMilliseconds);

// Formats the log line of an ending into `line`.
void format_log_line(char *line, size_t size, uint32_t now, int end_type, int cause);
// Writes the game's log line and closes the log.
void write_log_line(int end_type, int cause);

// The killer's name, with "a " or "an " in front when `with_article` is set
// and the name takes one.
const char *describe_killer(int cause, bool with_article);

// A random cause of death for the death test.
int pick_death_cause();
