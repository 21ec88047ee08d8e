// The score list under a lock, the log and the killer's text.
#include <chance.h>
#include <curses.h>
#include <fcntl.h>
#include <files.h>
#include <items.h>
#include <monster_kinds.h>
#include <platform/files.h>
#include <platform/platform.h>
#include <platform/signals.h>
#include <scores.h>
#include <scrambler.h>
#include <unistd.h>
#include <world.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr int32_t kUserId = 42;
// Scores are kept in 16 bits, so enter_score lowers anything above 65535 to this.
constexpr int32_t kTopScore = UINT16_MAX;
constexpr int kNameByteRange = 255;
constexpr int kFieldRange = 0x10000;
constexpr int kAnswerSize = 81;

// Indexed by end type, so the order must follow kEndDeath, kEndQuit and kEndVictory.
const char *const kReasons[] = {"killed", "quit", "A total winner"};

// Keeps only the printable characters and blanks of a text read from
// outside, always terminated within `size`.
void keep_printable(char *text, size_t size) {
  // The text is packed in place: `out` never passes `in`, so no unread character is overwritten.
  // The bytes 'a', 1, 'b' become "ab".
  size_t out = 0;
  for (size_t in = 0; in + 1 < size && text[in] != '\0'; in++) {
    // isprint is undefined for negative values, which a plain char above 127 may have.
    unsigned char c = static_cast<unsigned char>(text[in]);
    if (isprint(c) || c == ' ') text[out++] = static_cast<char>(c);
  }
  text[out] = '\0';
}

// The table before reading: entries of score 0 from the game's generator.
void fill_blank_table(ScoreEntry *table) {
  for (int i = 0; i < kScoreEntries; i++) {
    ScoreEntry &e = table[i];
    // Score 0 marks an entry as empty: the printed list stops at it, and any positive score is
    // placed above it. The other fields may then hold any value.
    e.score = 0;
    for (char &c : e.name) c = static_cast<char>(random_below(kNameByteRange));
    e.end_type = random_below(kFieldRange);
    e.level = static_cast<int16_t>(random_below(kFieldRange));
    e.killer = static_cast<int16_t>(random_below(kFieldRange));
    e.user_id = random_below(kFieldRange);
  }
}

// The answer to the prompt before the list. A signal ends it, also one
// recorded before.
void read_line(char *answer, size_t size) {
  // The answer is emptied first, so the early return also leaves a valid string.
  answer[0] = '\0';
  if (platform::signal_recorded()) return;
  echo();
  nocbreak();
  // getnstr's limit leaves out the terminator, hence one less than the buffer.
  getnstr(answer, static_cast<int>(size) - 1);
  noecho();
}

}  // namespace

// An entry is 80 name bytes and 100 line bytes, each scrambled from the key's start, so a whole
// file has 1800 bytes. Good entries gather in `kept`, and `table` is replaced at the end.
platform::ScoreRead read_score_table(FILE *file, ScoreEntry *table) {
  ScoreEntry kept[kScoreEntries];
  int count = 0;
  platform::ScoreRead read = platform::ScoreRead::whole;
  for (int i = 0; i < kScoreEntries; i++) {
    ScoreEntry e = table[i];
    uint8_t name[kScoreNameSize];
    uint8_t line[kScoreLineSize];
    // If the line is missing, sscanf sees an empty text and the entry is dropped.
    line[0] = 0;
    size_t got = fread(name, 1, sizeof name, file);
    if (got > 0) {
      scramble_field(name, sizeof name);
      memcpy(e.name, name, sizeof e.name);
    }
    size_t got_line = fread(line, 1, sizeof line, file);
    if (got_line > 0) scramble_field(line, sizeof line);
    if (got == 0 && got_line == 0) {
      // Nothing at all is a new file; a file that ends before its tenth
      // entry is cut.
      if (i == 0) read = platform::ScoreRead::empty;
      // Once the first entry finds nothing, the result stays empty for the other nine. A file with
      // three whole entries reaches this at i = 3 and is damaged.
      if (read != platform::ScoreRead::empty) read = platform::ScoreRead::damaged;
      kept[count++] = table[i];
      continue;
    }
    if (got != sizeof name || got_line != sizeof line) read = platform::ScoreRead::damaged;
    // Both texts are terminated by force, since file bytes need not hold a terminator.
    line[sizeof line - 1] = 0;
    e.name[sizeof e.name - 1] = '\0';
    keep_printable(e.name, sizeof e.name);
    int end_type, user_id;
    short killer, level;
    unsigned short score;
    if (sscanf(reinterpret_cast<char *>(line), "%d %d %hd %hu %hd", &end_type, &user_id, &killer,
               &score, &level) != 5) {
      read = platform::ScoreRead::damaged;
      continue;
    }
    // Not counted as damage: the filler entries written to a new file carry random end types and
    // are dropped here when read back. The test also keeps end_type within kReasons.
    if (end_type < kEndDeath || end_type > kEndVictory) continue;
    e.end_type = end_type;
    e.user_id = user_id;
    e.killer = killer;
    e.score = score;
    e.level = level;
    kept[count++] = e;
  }
  // Dropped entries leave empty ones at the bottom.
  ScoreEntry blank{};
  blank.name[0] = '\0';
  for (int i = 0; i < kScoreEntries; i++) table[i] = i < count ? kept[i] : blank;
  return read;
}

bool write_score_table(FILE *file, const ScoreEntry *table) {
  bool good = true;
  for (int i = 0; i < kScoreEntries; i++) {
    const ScoreEntry &e = table[i];
    uint8_t name[kScoreNameSize];
    memcpy(name, e.name, sizeof name);
    uint8_t line[kScoreLineSize] = {};
    // The widest values take 46 characters, well within the 100. The order of the five numbers
    // must match the sscanf in read_score_table.
    snprintf(reinterpret_cast<char *>(line), sizeof line, " %d %d %hd %hu %hd \n", e.end_type,
             e.user_id, e.killer, e.score, e.level);
    scramble_field(name, sizeof name);
    scramble_field(line, sizeof line);
    // fwrite stands before `good` so that it runs even after an earlier failure.
    good = fwrite(name, 1, sizeof name, file) == sizeof name && good;
    good = fwrite(line, 1, sizeof line, file) == sizeof line && good;
  }
  // Buffered bytes may fail only when flushed, so the flush counts as part of the write.
  return fflush(file) == 0 && good;
}

int enter_score(ScoreEntry *table, int32_t score, int end_type, int killer) {
  if (score <= 0) return -1;
  uint16_t shown = static_cast<uint16_t>(score > kTopScore ? kTopScore : score);
  // An equal score stays ahead of the new one: with 500, 300, 300 in the table, a new 300 gets
  // place 3, shown as rank 4.
  int place = 0;
  while (place < kScoreEntries && table[place].score >= shown) place++;
  if (place == kScoreEntries) return -1;
  // Entries move down from the bottom up, so each is copied before it is overwritten; the tenth is
  // lost.
  for (int i = kScoreEntries - 1; i > place; i--) table[i] = table[i - 1];
  ScoreEntry &e = table[place];
  // All 80 bytes go to the file, so what the shifted entry left behind the new name is cleared.
  memset(e.name, 0, sizeof e.name);
  snprintf(e.name, sizeof e.name, "%s", player_name);
  e.score = shown;
  e.end_type = end_type;
  e.level = static_cast<int16_t>(end_type == kEndVictory ? max_depth : depth);
  e.killer = static_cast<int16_t>(killer);
  e.user_id = kUserId;
  return place;
}

void update_top_ten(int32_t amount, int reason, int killer) {
  // A refused file is not read, but the ending still says why.
  bool refused = score_fd < 0 && (score_file_state == platform::KeptFile::linked ||
                                  score_file_state == platform::KeptFile::not_regular);
  if (score_fd < 0 && !refused) return;
  // The stream's mode must agree with how the descriptor was opened, so a read-only score file can
  // still be listed.
  bool writable = score_fd >= 0 && (fcntl(score_fd, F_GETFL) & O_ACCMODE) != O_RDONLY;
  FILE *file = nullptr;
  if (score_fd >= 0 && (file = fdopen(score_fd, writable ? "r+b" : "rb")) == nullptr) return;
  ScoreEntry table[kScoreEntries];
  fill_blank_table(table);
  if (reason != kEndListOnly) {
    mvaddstr(LINES - 1, 0, "[Press return to continue]");
    refresh();
    char answer[kAnswerSize];
    read_line(answer, sizeof answer);
    move(LINES - 1, 0);
    clrtoeol();
    refresh();
    // The list is written with printf, so curses must be over first.
    platform::end_screen();
  }
  bool scored = reason != kEndListOnly && !no_score;
  if (file == nullptr) {
    platform::say_refused(stdout, score_file_state, "score file");
    platform::say_score_notes(stdout, false, platform::ScoreRead::empty, scored);
    return;
  }
  // Held from before the read until after the write, so games ending
  // together each find the others' entries.
  bool locked = platform::lock_score_file(score_fd);
  bool changing = scored && writable;
  if (changing && !locked) {
    printf("The score file is busy: this game is not entered.\n");
    changing = false;
  }
  platform::ScoreRead read = read_score_table(file, table);
  if (read == platform::ScoreRead::damaged) changing = false;  // never written
  // enter_score runs only when the table may be written, so the list does not show an entry that
  // was ruled out beforehand.
  bool entered = changing && enter_score(table, amount, reason, killer) >= 0;
  printf("Top Ten Quarnists:\nRank\tScore\tName\n");
  // Stopping at score 0 also keeps the filler's random end types from indexing kReasons.
  for (int i = 0; i < kScoreEntries && table[i].score != 0; i++) {
    const ScoreEntry &e = table[i];
    printf("%d\t%d\t%s: %s on level %d", i + 1, e.score, e.name, kReasons[e.end_type], e.level);
    if (e.end_type == kEndDeath) printf(" by %s", describe_killer(e.killer, true));
    printf(".\n");
  }
  fflush(stdout);
  if (entered) {
    // Writing starts again at the first entry; a stream opened for update also needs repositioning
    // between a read and a write.
    rewind(file);
    // An interrupt halfway through would leave a table of mixed old and new entries.
    void (*before)(int) = signal(SIGINT, SIG_IGN);
    if (!write_score_table(file, table)) printf("The score file could not be written.\n");
    signal(SIGINT, before);
  }
  platform::say_score_notes(stdout, !writable, read,
                            scored && (!writable || read == platform::ScoreRead::damaged));
  // The lock is given up after the write was flushed and before fclose closes the descriptor,
  // which score_fd then must not name any more.
  if (locked) platform::unlock_file(score_fd);
  fclose(file);
  score_fd = -1;
}

void write_log_line(int reason, int killer) {
  if (no_score || log_fd < 0) return;
  // kEndListOnly is -1, so merely showing the list logs nothing.
  if (reason < kEndDeath || reason > kEndVictory) return;
  FILE *log = fdopen(log_fd, "a");
  if (log == nullptr) return;
  fprintf(log, "%d %d %s %d ", static_cast<int32_t>(time(nullptr)), purse, player_name,
          hero.c.stats.level);
  if (reason == kEndVictory) {
    fprintf(log, "escaped with the Amulet [deepest level: %d]\n", max_depth);
  } else {
    if (reason == kEndDeath)
      fprintf(log, "killed by %s", describe_killer(killer, true));
    else
      fprintf(log, "quit");
    if (has_amulet)
      fprintf(log, " on level %d [max %d] with the Amulet\n", depth, max_depth);
    else
      fprintf(log, " on level %d\n", depth);
  }
  // fclose also closes log_fd; setting it to -1 makes a second call return at once.
  fclose(log);
  log_fd = -1;
}

const char *describe_killer(int killer, bool article) {
  // The text lives in one static buffer, so a result holds until the next call; the callers here
  // print it at once.
  static char text[kScoreNameSize];
  const char *name;
  switch (killer) {
    case 'a':
      name = "arrow";
      break;
    case 'b':
      name = "bolt";
      break;
    case 'd':
      name = "dart";
      break;
    case 's':
      name = "starvation";
      break;
    default:
      name = killer >= 'A' && killer <= 'Z' ? monster_kind_name(killer) : "God";
      break;
  }
  // Starvation and "God" get no article even when one is asked for: 'a' gives "an arrow", 's'
  // gives "starvation".
  bool named = (killer >= 'A' && killer <= 'Z') || killer == 'a' || killer == 'b' || killer == 'd';
  bool bare = !article || !named;
  if (bare)
    snprintf(text, sizeof text, "%s", name);
  else
    snprintf(text, sizeof text, "a%s %s", pick_vowel_suffix(name), name);
  return text;
}
