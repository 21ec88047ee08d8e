// The score list and the log: reading, entering and showing scores.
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
#include <startup.h>
#include <term.h>
#include <unistd.h>
#include <windows.h>
#include <world.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Enters the ending of a game in a list of ten scores, prints the list and writes a log line.
// update_top_ten drives the list: it starts from empty entries, has record_score read, extend and
// write the file under a lock, or only reads it for a plain listing, and prints the result. A file
// record is a name block and a text block of fixed sizes, both scrambled. Reader and writer rewind
// the shared score_file and put stream_error back as they found it.
const char *const kEndWords[4] = {"killed", "quit", "A total winner", "killed with Amulet"};

// Fills the list as the game does before the file is read: empty entries of
// random contents.
void fill_random_entries(ScoreEntry *list) {
  for (int i = 0; i < kScoreEntries; i++) {
    ScoreEntry &e = list[i];
    for (char &c : e.name) c = static_cast<char>(random_below(255));
    e.name[kScoreNameSize - 1] = '\0';
    // The zero score marks the entry as empty. Of the random rest, `time` can last: a score placed
    // in an empty slot takes it over.
    e.score = 0;
    e.uid = static_cast<uint32_t>(random_below(0x10000));
    e.end_type = static_cast<uint32_t>(random_below(0x10000));
    e.cause = static_cast<uint32_t>(random_below(0x10000));
    e.level = random_below(0x10000);
    e.time = static_cast<uint32_t>(random_below(0x10000));
  }
}

// Sends a terminal capability ("rev", "sgr0") when standard output is a
// terminal that has it.
void send_capability(const char *name) {
  if (!isatty(STDOUT_FILENO)) return;
  static int loaded = 0;  // 1 ready, -1 no terminal description
  if (loaded == 0) {
    int error = 0;
    // Passing &error makes setupterm return on failure instead of ending the program. The outcome
    // is kept, so later calls do not try again.
    loaded = cur_term != nullptr || setupterm(nullptr, STDOUT_FILENO, &error) == OK ? 1 : -1;
  }
  if (loaded < 0) return;
  const char *text = tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<const char *>(-1)) return;
  fflush(stdout);
  tputs(text, 1, putchar);
}

// A name as the list shows it: control characters from a damaged file are
// not sent to the terminal.
void print_name(const char *name) {
  for (const char *p = name; *p != '\0'; p++) {
    unsigned char c = static_cast<unsigned char>(*p);
    putchar(isprint(c) ? c : '?');
  }
}

void show_score_list(const ScoreEntry *list, int new_rank, bool only_showing) {
  if (!only_showing) putchar('\n');
  printf("Top %s %s:\n", score_count_word != nullptr ? score_count_word : "Ten", "Scores");
  printf("   Score Name\n");
  // The first zero score ends the list, which works because the reader packs the real entries to
  // the front.
  for (int i = 0; i < kScoreEntries && list[i].score != 0; i++) {
    const ScoreEntry &e = list[i];
    if (i == new_rank) send_capability("rev");
    printf("%2d %5d ", i + 1, e.score);
    print_name(e.name);
    printf(": %s on level %d", e.end_type < 4 ? kEndWords[e.end_type] : "", e.level);
    if (e.end_type == kEndKilled || e.end_type == kEndKilledWithAmulet)
      printf(" by %s", describe_killer(static_cast<int>(e.cause), 1));
    putchar('.');
    if (i == new_rank) send_capability("sgr0");
    putchar('\n');
  }
  fflush(stdout);
}

// Waits for the return key after "[Press return to continue]", taking up to
// 80 characters before it. A signal ends the wait, also one recorded before.
void wait_for_return() {
  for (int typed = 0; typed < 80; typed++) {
    if (platform::signal_recorded()) return;
    int key = wgetch(stdscr);
    if (key == ERR || key == '\n' || key == '\r' || key == KEY_ENTER) return;
  }
}

void set_interrupt(void (*handler)(int), struct sigaction *old) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, old);
}

}  // namespace

// The result points to one static buffer and holds only until the next call. Capital letters name
// monsters, five small letters other deaths, and any other code gets the fallback name. With an
// article, 'd' gives "a dart" but 'h' plain "hypothermia".
const char *describe_killer(int cause, bool with_article) {
  static char text[80];
  const char *name;
  bool article = true;
  if (cause >= 'A' && cause <= 'Z') {
    name = monster_kind_name(cause);
  } else if (cause == 'a') {
    name = "arrow";
  } else if (cause == 'b') {
    name = "bolt";
  } else if (cause == 'd') {
    name = "dart";
  } else if (cause == 'h' || cause == 's') {
    name = cause == 'h' ? "hypothermia" : "starvation";
    article = false;
  } else {
    name = "Nubbet the Wonder Badger";
    article = false;
  }
  if (with_article && article)
    snprintf(text, sizeof text, "a%s %s", pick_vowel_suffix(name), name);
  else
    snprintf(text, sizeof text, "%s", name);
  return text;
}

int pick_death_cause() {
  // 26 capitals, five small letters and a space make the 32 used in the draw, so the two must
  // change together. The space leads describe_killer to its fallback name.
  static const char kCauses[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabhds ";
  return kCauses[random_below(32)];
}

platform::ScoreRead read_score_table(ScoreEntry *list) {
  if (score_file == nullptr) return platform::ScoreRead::empty;
  // The scrambled readers do nothing while stream_error is set, and a short score file sets it. So
  // it is cleared for this read and the caller's value put back at the end.
  int old_error = stream_error;
  stream_error = 0;
  rewind(score_file);
  int kept = 0;
  platform::ScoreRead read = platform::ScoreRead::whole;
  for (int i = 0; i < kScoreEntries; i++) {
    char name[kScoreNameSize];
    char text[kScoreTextSize + 1] = {};
    size_t got = read_scrambled_bytes(name, sizeof name, score_file);
    if (got != sizeof name ||
        read_scrambled_bytes(text, kScoreTextSize, score_file) != kScoreTextSize) {
      // Only a file that yields no byte at all counts as empty. One that ends after three whole
      // records of 1124 bytes stops at i = 3 and is damaged.
      read = i == 0 && got == 0 ? platform::ScoreRead::empty : platform::ScoreRead::damaged;
      break;
    }
    name[kScoreNameSize - 1] = '\0';
    unsigned int uid, end_type, time_value;
    int score, cause, level;
    if (sscanf(text, " %u %d %u %d %d %x \n", &uid, &score, &end_type, &cause, &level,
               &time_value) != 6) {
      read = platform::ScoreRead::damaged;  // dropped, and the file is not written
      continue;
    }
    if (score <= 0) continue;  // an empty entry
    // `kept` runs apart from `i` to close gaps: when the first and third records are good and the
    // second is empty, the third lands in list[1].
    ScoreEntry &e = list[kept++];
    memcpy(e.name, name, sizeof name);
    e.uid = uid;
    e.score = score;
    e.end_type = end_type;
    e.cause = static_cast<uint32_t>(cause);
    e.level = level;
    e.time = time_value;
  }
  for (int i = kept; i < kScoreEntries; i++) list[i].score = 0;
  rewind(score_file);
  stream_error = old_error;
  return read;
}

bool write_score_table(const ScoreEntry *list) {
  if (score_file == nullptr) return false;
  int old_error = stream_error;
  stream_error = 0;
  rewind(score_file);
  for (int i = 0; i < kScoreEntries; i++) {
    const ScoreEntry &e = list[i];
    write_scrambled_bytes(e.name, sizeof e.name, score_file);
    char text[kScoreTextSize] = {};
    // The longest possible text is 68 characters, so it fits, and the zeros after it keep the
    // block at 100 bytes.
    snprintf(text, sizeof text, " %u %d %u %u %d %x \n", e.uid, e.score, e.end_type, e.cause,
             e.level, e.time);
    write_scrambled_bytes(text, sizeof text, score_file);
  }
  // Bytes may still sit in the stream's buffer, so success needs the flush too, and record_score
  // unlocks the file soon after.
  bool written = stream_error == 0 && fflush(score_file) == 0;
  rewind(score_file);
  stream_error = old_error;
  return written;
}

// Equal scores keep the older entry in front: gold 300 against 500, 300, 300, 100 takes rank 3 and
// moves the 100 to rank 4. In a full list the last entry drops out. Gold of 0 or less is refused
// because a zero score means an empty entry.
int insert_score_entry(ScoreEntry *list, int gold, int end_type, int cause, int level) {
  if (gold <= 0) return -1;
  int rank = 0;
  while (rank < kScoreEntries && list[rank].score >= gold) rank++;
  if (rank == kScoreEntries) return -1;
  uint32_t slot_time = list[rank].time;
  for (int i = kScoreEntries - 1; i > rank; i--) list[i] = list[i - 1];
  ScoreEntry &e = list[rank];
  e.uid = 42;
  e.score = gold;
  e.end_type = static_cast<uint32_t>(end_type);
  e.cause = static_cast<uint32_t>(cause);
  snprintf(e.name, sizeof e.name, "%s", player_name);
  e.level = level;
  e.time = slot_time;
  return rank;
}

ScoreRecord record_score(ScoreEntry *list, int gold, int end_type, int cause, int level, int *rank,
                         int wait_ms) {
  *rank = -1;
  int fd = score_file != nullptr ? fileno(score_file) : -1;
  bool writable = fd >= 0 && (fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY;
  // Held from before the read until after the write, so games ending
  // together each find the others' entries.
  bool locked = fd >= 0 && platform::lock_score_file(fd, wait_ms);
  platform::ScoreRead read = read_score_table(list);
  // The entry goes into a copy, so when nothing is written or the write fails, `list` still holds
  // what was read.
  ScoreEntry changed[kScoreEntries];
  memcpy(changed, list, sizeof changed);
  int place = insert_score_entry(changed, gold, end_type, cause, level);
  // The order of the tests decides what is reported: a read-only file comes first even when the
  // gold would not have placed, then a missed lock, then damage. An empty file passes, so a first
  // score can be written.
  ScoreRecord result = ScoreRecord::unwritable;
  if (fd < 0) {
    if (place < 0) result = ScoreRecord::not_placed;
  } else if (!writable) {
    result = ScoreRecord::read_only;
  } else if (!locked) {
    result = ScoreRecord::busy;
  } else if (read == platform::ScoreRead::damaged) {
    result = ScoreRecord::damaged;
  } else if (place < 0) {
    result = ScoreRecord::not_placed;
  } else if (write_score_table(changed)) {
    memcpy(list, changed, sizeof changed);
    *rank = place;
    result = ScoreRecord::recorded;
  }
  if (locked) platform::unlock_file(fd);
  return result;
}

void update_top_ten(int gold, int end_type, int cause) {
  bool only_showing = end_type < 0;
  if (!only_showing) {
    if (stdscr != nullptr && !isendwin()) {
      mvaddstr(LINES - 1, 0, "[Press return to continue]");
      refresh();
      wait_for_return();
    }
    platform::end_screen();
    putchar('\n');
    if (help_window != nullptr) {
      delwin(help_window);
      help_window = nullptr;
    }
  }
  static ScoreEntry list[kScoreEntries];
  fill_random_entries(list);
  struct sigaction old_interrupt;
  // An interrupt may end the program while the list is shown, but it is ignored during
  // record_score, so it cannot leave the file half rewritten. The caller's handler is put back on
  // both ways out.
  set_interrupt(SIG_DFL, &old_interrupt);
  bool scored = !no_score && !only_showing;
  if (score_file == nullptr && platform::say_refused(stdout, score_file_state, "score file")) {
    platform::say_score_notes(stdout, false, platform::ScoreRead::empty, scored);
    sigaction(SIGINT, &old_interrupt, nullptr);
    return;
  }
  int rank = -1;
  ScoreRecord result = ScoreRecord::not_placed;
  platform::ScoreRead read = platform::ScoreRead::empty;
  bool read_only =
      score_file != nullptr && (fcntl(fileno(score_file), F_GETFL) & O_ACCMODE) == O_RDONLY;
  if (scored) {
    set_interrupt(SIG_IGN, nullptr);
    // A winner is entered with max_depth, other endings with the level they happened on.
    result = record_score(list, gold, end_type, cause, end_type == kEndWinner ? max_depth : depth,
                          &rank);
    set_interrupt(SIG_DFL, nullptr);
    if (result == ScoreRecord::damaged) read = platform::ScoreRead::damaged;
  } else {
    // A listing tries for the lock to avoid reading a list in the middle of a write, but it reads
    // even without it.
    bool locked = score_file != nullptr && platform::lock_score_file(fileno(score_file));
    read = read_score_table(list);
    if (locked) platform::unlock_file(fileno(score_file));
  }
  show_score_list(list, rank, only_showing);
  if (result == ScoreRecord::busy)
    printf("Sorry, the score file is busy: your score was not recorded.\n");
  bool lost = result == ScoreRecord::read_only || result == ScoreRecord::damaged ||
              result == ScoreRecord::unwritable;
  platform::say_score_notes(stdout, read_only, read, lost);
  sigaction(SIGINT, &old_interrupt, nullptr);
}

void format_log_line(char *line, size_t size, uint32_t now, int end_type, int cause) {
  // All endings share this start: time 1000, 250 gold, name "hero" and level 5 give "1000 250 hero
  // 5 ". The name is cut at 80 characters.
  int used = snprintf(line, size, "%d %d %.80s %d ", static_cast<int32_t>(now), purse, player_name,
                      hero.c.stats.level);
  // snprintf returns the length it wanted; from `size` up the line is already full and `rest`
  // would point past its end.
  if (used < 0 || static_cast<size_t>(used) >= size) return;
  char *rest = line + used;
  size_t room = size - static_cast<size_t>(used);
  switch (end_type) {
    case kEndKilled:
      snprintf(rest, room, "killed by %s on level %d\n", describe_killer(cause, 1), depth);
      break;
    case kEndQuit:
      if (amulet)
        snprintf(rest, room, "quit on level %d [max %d] with the Amulet\n", depth, max_depth);
      else
        snprintf(rest, room, "quit on level %d\n", depth);
      break;
    case kEndWinner:
      snprintf(rest, room, "escaped with the Amulet [deepest level: %d]\n", max_depth);
      break;
    case kEndKilledWithAmulet:
      snprintf(rest, room, "killed by %s on level %d [max %d] with the Amulet\n",
               describe_killer(cause, 1), depth, max_depth);
      break;
    default:
      rest[0] = '\0';
  }
}

void write_log_line(int end_type, int cause) {
  if (log_file == nullptr) return;
  if (end_type >= kEndKilled && end_type <= kEndKilledWithAmulet) {
    char line[512];
    format_log_line(line, sizeof line, static_cast<uint32_t>(time(nullptr)), end_type, cause);
    fprintf(log_file, "%s", line);
  }
  fclose(log_file);
  // The null makes a second call return at once instead of using the closed stream.
  log_file = nullptr;
}
