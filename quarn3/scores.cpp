// The scrambled top-ten score file, read and rewritten under a lock, its
// three listings, and the plain-text log.
#include <chance.h>
#include <curses.h>
#include <fcntl.h>
#include <files.h>
#include <levels.h>
#include <monster_kinds.h>
#include <options.h>
#include <pack.h>
#include <platform/files.h>
#include <platform/platform.h>
#include <platform/printable.h>
#include <records.h>
#include <scores.h>
#include <scrambler.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Keeps the ten best endings in a scrambled file of fixed-size records and adds a plain line about
// an ending to a log. The prepare functions open the two streams; update_top_ten and
// write_log_line use them later, then close and clear them. For the scores, a table is filled with
// noise, read from the file, given the new entry, listed and written back, with the lock held from
// the read to the rewrite. A score of 0 marks a free slot.
constexpr size_t kHeaderSize = 100;
constexpr size_t kNumberSize = 100;
constexpr int kFormat = 36;
constexpr int kFormatRevision = 2;
constexpr mode_t kScoreMode = 0664;
constexpr mode_t kLogMode = 0666;  // as a stream opened for appending makes it
constexpr int kNoiseByte = 255;
constexpr int kNoiseValue = 0x4000;
constexpr int kEditLineSize = 81;

// Indexed by an entry's ending, so the order must follow the kEnd codes. read_score_table drops
// entries whose ending lies outside them.
constexpr const char *kEndingTexts[] = {"killed", "quit", "A total winner"};

enum class Listing { normal, names, edit };

// A login of at most 8 characters, unterminated when it fills the field.
void copy_login(char (&login)[kScoreLoginSize], const char *text) {
  size_t length = strnlen(text, sizeof login);
  memset(login, 0, sizeof login);
  memcpy(login, text, length);
}

// The test for zero matters: strchr also finds the terminator, so an empty killer name would
// otherwise count as starting with a vowel.
bool is_vowel(int c) { return c != '\0' && strchr("aeiou", c) != nullptr; }

// Makes a free slot: the score of 0 keeps it out of the listings, while name, ending, level and
// killer get random values. The name need not end in a zero byte.
void fill_noise(ScoreEntry &entry) {
  entry.score = 0;
  for (char &c : entry.name) c = static_cast<char>(random_below(kNoiseByte));
  entry.ending = random_below(kNoiseValue);
  entry.level = random_below(kNoiseValue);
  entry.killer = random_below(kNoiseValue);
  memset(entry.login, 0, sizeof entry.login);
}

// Places the ending in the list below every entry of at least its score;
// nothing when it ranks below all ten.
void enter_score(ScoreEntry table[kScoreEntries], int amount, int ending, int killer) {
  // Equal scores leave the older entry above: with 500, 300, 300 at the top, a new 300 gets index
  // 3, the fourth rank. An amount of 0 passes the free slots as well and finds no place.
  int place = 0;
  while (place < kScoreEntries && table[place].score >= amount) place++;
  if (place == kScoreEntries) return;
  for (int i = kScoreEntries - 1; i > place; i--) table[i] = table[i - 1];
  ScoreEntry &entry = table[place];
  entry = ScoreEntry{};
  entry.score = amount;
  snprintf(entry.name, sizeof entry.name, "%s", player_name);
  entry.ending = ending;
  entry.level = ending == kEndWin ? max_depth : depth;
  entry.killer = killer;
  const char *login = platform::lookup_user_name();
  copy_login(entry.login, login);
}

// Leaves the line open, since list_scores ends it differently for each listing. The article
// follows the killer: 'a' gives "an arrow", 'b' gives "a bolt", and a monster gets "an" when its
// name starts with a small vowel.
void print_entry(const ScoreEntry &entry, int place) {
  printf("%d\t%d\t%.80s: %s on level %d", place, entry.score, entry.name,
         kEndingTexts[entry.ending], entry.level);
  if (entry.ending == kEndDeath) {
    const char *killer = describe_killer(entry.killer);
    printf(" by a%s %s", entry.killer == 'a' || (isupper(entry.killer) && is_vowel(killer[0])) ? "n" : "",
           killer);
  }
}

void list_scores(ScoreEntry table[kScoreEntries], Listing listing) {
  printf("Top Ten Adventurers:\nRank\tScore\tName\n");
  for (int i = 0; i < kScoreEntries; i++) {
    if (table[i].score == 0) continue;
    print_entry(table[i], i + 1);
    if (listing == Listing::normal) {
      printf(".\n");
    } else if (listing == Listing::names) {
      printf(" (%.8s)\n", table[i].login);
    } else {
      fflush(stdout);
      char answer[kEditLineSize];
      if (fgets(answer, sizeof answer, stdin) != nullptr && answer[0] == 'd') {
        // Deleting closes the gap and frees the last slot, then steps back so that the entry moved
        // up to this rank is shown next. The change is made in the caller's table, which
        // update_top_ten can then write back.
        for (int j = i; j < kScoreEntries - 1; j++) table[j] = table[j + 1];
        fill_noise(table[kScoreEntries - 1]);
        i--;
      }
    }
  }
}

}  // namespace

const char *describe_killer(int killer) {
  if (killer >= 'A' && killer <= 'Z') return monster_kind_table[killer - 'A'].name;
  switch (killer) {
    case 'a':
      return "arrow";
    case 'b':
      return "bolt";
    case 'd':
      return "dart";
    default:
      return "";
  }
}

void prepare_score_file() {
  if (score_file != nullptr) {
    rewind(score_file);
    return;
  }
  // A file the player cannot write is still listed, saying so, at the end.
  score_file = platform::open_score_stream(kScoreFileName, kScoreMode, true, &score_file_state);
  // Only a plain failure is reported here; a linked or not regular file is reported by
  // update_top_ten when the game ends.
  if (score_file_state == platform::KeptFile::failed) {
    fprintf(stderr, "Could not open %s for writing: %s\n", kScoreFileName, strerror(errno));
    fflush(stderr);
  }
}

void prepare_log_file() {
  platform::KeptFile state;
  log_file = platform::open_log_stream(kLogFileName, kLogMode, &state);
  if (log_file == nullptr && !platform::say_refused(stderr, state, "log file")) {
    fprintf(stderr, "Could not open %s for appending: %s\n", kLogFileName, strerror(errno));
    fflush(stderr);
  }
}

// Fills the table from the top and leaves the remaining slots as they were, which is why
// update_top_ten puts noise there first. Entries already taken stay in the table even when the
// result is damaged.
platform::ScoreRead read_score_table(FILE *file, ScoreEntry table[kScoreEntries]) {
  char header[kHeaderSize];
  size_t got = read_scrambled_bytes(header, sizeof header, file);
  if (got == 0) return platform::ScoreRead::empty;
  if (got != sizeof header) return platform::ScoreRead::damaged;
  header[sizeof header - 1] = '\0';
  int format = 0, revision = 0;
  // A file of another format is not this game's to overwrite either.
  if (sscanf(header, "Q%d %d\n", &format, &revision) != 2 || format != kFormat ||
      revision != kFormatRevision)
    return platform::ScoreRead::damaged;
  platform::ScoreRead read = platform::ScoreRead::whole;
  int kept = 0;
  for (int k = 0; k < kScoreEntries; k++) {
    char name[kScoreNameSize], login[kScoreLoginSize], numbers[kNumberSize];
    if (!read_scrambled(file, name, sizeof name) || !read_scrambled(file, login, sizeof login) ||
        !read_scrambled(file, numbers, sizeof numbers))
      return platform::ScoreRead::damaged;
    name[sizeof name - 1] = '\0';
    numbers[sizeof numbers - 1] = '\0';
    ScoreEntry entry{};
    if (sscanf(numbers, " %d %d %d %d \n", &entry.score, &entry.ending, &entry.level,
               &entry.killer) != 4) {
      // Numbers that do not parse mark the file as damaged, yet reading goes on: with fixed field
      // sizes the next record still starts at a known place.
      read = platform::ScoreRead::damaged;
      continue;
    }
    // Keeps the ending usable as an index into kEndingTexts. A free slot was saved with a random
    // ending and usually drops out here; one that happens to fit still has score 0 and is not
    // listed.
    if (entry.ending < kEndDeath || entry.ending > kEndWin) continue;
    platform::copy_printable_text(entry.name, sizeof entry.name, name, strlen(name));
    // The login is shown only in its printable form too.
    char raw_login[kScoreLoginSize + 1] = {};
    // One byte longer than the field, so that a login filling it completely still ends in a zero.
    memcpy(raw_login, login, sizeof login);
    char clean[kScoreLoginSize + 1];
    platform::copy_printable_text(clean, sizeof clean, raw_login, strlen(raw_login));
    copy_login(entry.login, clean);
    table[kept++] = entry;
  }
  return read;
}

// Writes the ten slots, free ones included, with name, login and numbers in the order the reader
// expects. The buffers start zeroed, so the bytes after a short text are zeros and not leftover
// memory.
bool write_score_table(FILE *file, const ScoreEntry table[kScoreEntries]) {
  char header[kHeaderSize] = {};
  snprintf(header, sizeof header, "Q%d %d\n", kFormat, kFormatRevision);
  if (!write_scrambled(file, header, sizeof header)) return false;
  for (int k = 0; k < kScoreEntries; k++) {
    const ScoreEntry &entry = table[k];
    char numbers[kNumberSize] = {};
    snprintf(numbers, sizeof numbers, " %d %d %d %d \n", entry.score, entry.ending, entry.level,
             entry.killer);
    if (!write_scrambled(file, entry.name, sizeof entry.name) ||
        !write_scrambled(file, entry.login, sizeof entry.login) ||
        !write_scrambled(file, numbers, sizeof numbers))
      return false;
  }
  return true;
}

void update_top_ten(int amount, int ending, int killer) {
  // A refused file is not read, but the ending still says why.
  bool refused = score_file == nullptr && (score_file_state == platform::KeptFile::linked ||
                                           score_file_state == platform::KeptFile::not_regular);
  if (score_file == nullptr && !refused) return;
  ScoreEntry table[kScoreEntries];
  for (ScoreEntry &entry : table) fill_noise(entry);
  Listing listing = Listing::normal;
  if (ending == kEndDeath || ending == kEndWin) {
    // The prompt needs a running curses screen, and the screen is ended before the listing is
    // printed. In wizard mode the typed answer picks the listing.
    if (stdscr != nullptr && !isendwin()) {
      mvaddstr(LINES - 1, 0, "[Press return to continue]");
      refresh();
      char answer[kEditLineSize] = "";
      edit_text_line(answer, sizeof answer, stdscr);
      endwin();
      if (wizard_mode && strcmp(answer, "names") == 0) listing = Listing::names;
      if (wizard_mode && strcmp(answer, "edit") == 0) listing = Listing::edit;
    }
  }
  bool scored = !no_score && ending != kEndListOnly;
  if (score_file == nullptr) {
    if (ending != kEndListOnly) printf("\n\n\n");
    platform::say_refused(stdout, score_file_state, "score file");
    platform::say_score_notes(stdout, false, platform::ScoreRead::empty, scored);
    return;
  }
  fflush(score_file);
  rewind(score_file);
  int fd = fileno(score_file);
  bool writable = (fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY;
  // Held from before the read until after the rewrite, so games ending
  // together each keep the others' entries.
  bool locked = platform::lock_score_file(fd);
  platform::ScoreRead read = read_score_table(score_file, table);
  if (!locked && writable && ending != kEndListOnly)
    printf("\nThe score file is busy: this game is not entered.\n");
  // A damaged file is never written: the entries it still holds stay.
  bool rewriting = locked && writable && read != platform::ScoreRead::damaged;
  // Entered before the listing, so the new ending shows up in it. The rewrite below does not
  // depend on scored, so deletions from an edit listing are stored for an unscored game too.
  if (rewriting && scored) enter_score(table, amount, ending, killer);
  if (ending != kEndListOnly) printf("\n\n\n");
  list_scores(table, listing);
  if (rewriting) {
    rewind(score_file);
    if (!write_score_table(score_file, table)) printf("The score file could not be written.\n");
    // Flushed while the lock is held: bytes still in the buffer would otherwise reach the file
    // after another game could have read it.
    fflush(score_file);
    rewind(score_file);
  }
  platform::say_score_notes(stdout, !writable, read,
                            scored && (!writable || read == platform::ScoreRead::damaged));
  if (locked) platform::unlock_file(fd);
  fclose(score_file);
  // With the pointer cleared, prepare_score_file opens the file anew instead of rewinding a closed
  // stream.
  score_file = nullptr;
}

void write_log_line(int ending, int killer) {
  if (no_score || log_file == nullptr) return;
  char line[kPathSize + kNameSize];
  int length = snprintf(line, sizeof line, "%d %d %s %d ", static_cast<int>(time(nullptr)), purse,
                        player_name, hero.stats.level);
  if (length < 0) return;
  // snprintf returns the length it wanted, which may exceed the buffer. A line that was cut is
  // clamped to the last byte, leaving the ending's text room for the terminator only.
  size_t used = static_cast<size_t>(length) < sizeof line ? static_cast<size_t>(length) : sizeof line - 1;
  const char *text = describe_killer(killer);
  switch (ending) {
    case kEndDeath:
      if (has_amulet())
        snprintf(line + used, sizeof line - used,
                 "killed by a%s%s on level %d [max %d] with the Amulet\n",
                 is_vowel(text[0]) ? "n " : " ", text, depth, max_depth);
      else
        snprintf(line + used, sizeof line - used, "killed by a%s%s on level %d\n",
                 is_vowel(text[0]) ? "n " : " ", text, depth);
      break;
    case kEndQuit:
      if (has_amulet())
        snprintf(line + used, sizeof line - used, "quit on level %d [max %d] with the Amulet\n",
                 depth, max_depth);
      else
        snprintf(line + used, sizeof line - used, "quit on level %d\n", depth);
      break;
    case kEndWin:
      snprintf(line + used, sizeof line - used, "escaped with the Amulet [deepest level: %d]\n",
               max_depth);
      break;
    default:
      // Other endings, such as a mere listing, write no line and leave the log stream open.
      return;
  }
  fflush(log_file);
  rewind(log_file);
  int fd = fileno(log_file);
  bool locked = platform::lock_file(fd);
  fprintf(log_file, "%s", line);
  fflush(log_file);
  rewind(log_file);
  if (locked) platform::unlock_file(fd);
  fclose(log_file);
  log_file = nullptr;
}
