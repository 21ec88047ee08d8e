// The score list and the log: the list's scrambled file read and written
// back under its lock, the entry of a finished game, the pack at the end and
// the log line.
#include <advanced/scrambler.h>
#include <chance.h>
#include <curses.h>
#include <endings.h>
#include <fcntl.h>
#include <files.h>
#include <game_state.h>
#include <item_creation.h>
#include <item_names.h>
#include <kinds_setup.h>
#include <platform/files.h>
#include <platform/platform.h>
#include <platform/printable.h>
#include <scores.h>
#include <unistd.h>
#include <windows.h>
#include <world_state.h>

#include <cctype>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// A finished game goes through update_top_ten, which shows the pack, fills the table with filler,
// reads the score file under a lock, inserts the new entry, writes the table back and prints the
// list once curses has ended. On file an entry is four separately scrambled pieces, name, host,
// login and text, and read_entry and write_score_file must agree on their order and sizes. The
// descriptor score_fd and the stream log_file each serve one use: they are closed and reset
// afterwards.
ScoreEntry score_table[kScoreEntries];
char host_name[kHostNameSize];

namespace {

constexpr const char *kLogClassWords[] = {"Fighter", "Magician", "Cleric", "Thief"};
constexpr const char *kListClassWords[] = {"fighter", "magician", "cleric", "thief"};
constexpr int kClassWordCount = 4;
constexpr char kScoreTextFormat[] = " %lu %d %d %d %d %d \n";
constexpr size_t kAnswerSize = 81;  // a line of up to 80 characters
constexpr size_t kLogLineSize = 512;

// An index outside 0 to 3 yields the caller's fallback word instead of reading past the table.
const char *class_word(const char *const *words, int32_t class_index, const char *other) {
  return class_index >= 0 && class_index < kClassWordCount ? words[class_index] : other;
}

// Reads one entry's four pieces into `e`.
ScoreText read_entry(int fd, ScoreEntry *e) {
  char login[kScoreLoginSize];
  char text[kScoreTextSize + 1] = {};
  if (!read_score_piece(fd, e->name, sizeof e->name) ||
      !read_score_piece(fd, e->host, sizeof e->host) ||
      !read_score_piece(fd, login, sizeof login) || !read_score_piece(fd, text, kScoreTextSize))
    return ScoreText::unreadable;
  // The login is read at its full size on file, but the entry keeps just the first sizeof e->user
  // bytes.
  memcpy(e->user, login, sizeof e->user);
  // The zero must lie within the piece itself; the spare byte at the end of the buffer does not
  // count, so a text that fills its piece is unreadable.
  if (memchr(text, '\0', kScoreTextSize) == nullptr) return ScoreText::unreadable;
  ScoreText parsed = parse_score_text(text, e, kClassWordCount, kRelicKinds, INT16_MIN);
  // The filler's random names have no end.
  if (parsed == ScoreText::good && memchr(e->name, '\0', sizeof e->name) == nullptr)
    return ScoreText::left_out;
  return parsed;
}

// Appends one scrambled piece of `size` bytes to `out`.
char *put_piece(char *out, const char *piece, size_t size) {
  memcpy(out, piece, size);
  // Scrambling touches the copy in the output, so the table's own text stays readable for the list
  // printed later.
  scramble_in_place(out, size);
  return out + size;
}

void set_host_name() {
  const char *host = getenv("COMPUTERNAME");
  if (host == nullptr) host = getenv("HOSTNAME");
  if (host == nullptr) host = "localhost";
  // Clears what an earlier, longer name could leave: fill_score_table copies the array by size,
  // not up to the first zero.
  memset(host_name, 0, sizeof host_name);
  platform::copy_printable_text(host_name, sizeof host_name, host, strlen(host));
}

bool pack_holds_quest_relic() {
  for (ListNode *node = hero.pack; node != nullptr; node = node->next) {
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    // Both tests are needed, since the kind number alone could match an item of another class.
    if (item->class_char == kRelicClass && item->kind_index == quest_relic) return true;
  }
  return false;
}

// The prompt goes to the last line of stdscr whatever window is passed; the window serves the
// reading alone. The answer buffer must hold kAnswerSize bytes.
void prompt_on_screen(WINDOW *win, char *answer) {
  mvaddstr(LINES - 1, 0, "[Press return to continue]");
  refresh();
  fflush(stdout);
  read_ending_line(win, answer, kAnswerSize);
}

void set_interrupt(void (*handler)(int)) {
  // The zeroed flags leave SA_RESTART off, so a read interrupted by the signal is not resumed by
  // itself.
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

// Reads the answer to "[Press return to exit]" after curses has ended.
void wait_for_return() {
  printf("\n[Press return to exit]");
  fflush(stdout);
  char answer[kAnswerSize];
  // End of input counts as an answer too, so a closed terminal does not hold the program here.
  if (fgets(answer, sizeof answer, stdin) == nullptr) answer[0] = '\0';
}

}  // namespace

int32_t draw_score_filler() {
  // Each call moves the shared seed on, so the order of calls decides which field gets which
  // number. From seed 0 the seed becomes 13849 and the result is 13849 >> 1 = 6924; the next call
  // gives 8315. The mask keeps results within 0 to 16383, which fits the 16-bit fields.
  score_seed = score_seed * 11109u + 13849u;
  return static_cast<int32_t>((score_seed >> 1) & 0x3FFF);
}

// set_host_name must run first, because the host text is copied into each filler entry. The zero
// score marks an entry no game has earned, and the name bytes run from 0 to 254, so a name may
// have no terminating zero.
void fill_score_table(ScoreEntry *table) {
  for (int i = 0; i < kScoreEntries; i++) {
    ScoreEntry &e = table[i];
    e.score = 0;
    for (char &c : e.name) c = static_cast<char>(random_below(255));
    e.class_index = 0;
    memset(e.user, 0, sizeof e.user);
    memcpy(e.host, host_name, sizeof e.host);  // host_name is zero-padded past its text
    e.quest = static_cast<int16_t>(draw_score_filler());
    e.reason = static_cast<int16_t>(draw_score_filler());
    e.level = static_cast<int16_t>(draw_score_filler());
    e.killer = static_cast<int16_t>(draw_score_filler());
  }
}

int read_score_file(int fd, ScoreEntry *table, platform::ScoreRead *read) {
  return gather_score_entries(fd, table, read_entry, read);
}

bool write_score_file(int fd, const ScoreEntry *table) {
  // The whole file is put together in memory and goes out in one write, so the file is not touched
  // while entries are being formatted. The buffer is static and shared between calls.
  static char bytes[kScoreFileBytes];
  char *out = bytes;
  for (int i = 0; i < kScoreEntries; i++) {
    const ScoreEntry &e = table[i];
    char login[kScoreLoginSize] = {};
    memcpy(login, e.user, sizeof e.user);
    char text[kScoreTextSize] = {};
    // The numbers stand as score, reason, level, class, killer and quest. The buffer was zeroed,
    // so the bytes after the text are zeros on file as well.
    snprintf(text, sizeof text, kScoreTextFormat, static_cast<unsigned long>(e.score), e.reason,
             e.level, e.class_index, e.killer, e.quest);
    out = put_piece(out, e.name, sizeof e.name);
    out = put_piece(out, e.host, sizeof e.host);
    out = put_piece(out, login, sizeof login);
    out = put_piece(out, text, sizeof text);
  }
  // Reading has moved the file position, so it goes back to the start before the write. A short
  // write counts as a failure.
  return lseek(fd, 0, SEEK_SET) == 0 &&
         write(fd, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes);
}

void print_score_text(const char *text, size_t limit) {
  char clean[2 * kScoreNameSize + 1];
  // A stored name may lack its zero, so the length is looked for within the limit only.
  platform::copy_printable_text(clean, sizeof clean, text, strnlen(text, limit));
  fputs(clean, stdout);
}

const char *listed_class_word(int16_t class_index) {
  return class_word(kListClassWords, class_index, "unknown");
}

const char *listed_relic_name(int16_t relic) { return relic_name(relic); }

bool format_log_line(char *line, size_t size, int32_t now, uint32_t score, int32_t reason,
                     int32_t cause) {
  char ending[256];
  switch (reason) {
    case kReasonKilled:
      snprintf(ending, sizeof ending, "killed by %s", describe_killer(static_cast<int16_t>(cause)));
      break;
    case kReasonQuit:
      snprintf(ending, sizeof ending, "quit");
      break;
    case kReasonWon:
      snprintf(ending, sizeof ending, "escaped");
      break;
    default:
      // Any other reason has no log wording; write_log_line then writes nothing and leaves the log
      // open.
      return false;
  }
  char name[kScoreNameSize];
  platform::copy_printable_text(name, sizeof name, player_name, strnlen(player_name, sizeof player_name));
  // The flag before the ending tells whether the quest relic is in the pack at this moment, so the
  // pack must still be whole when the line is made.
  snprintf(line, size, "%d %d %s %d %s %d %d %d %c %s\n", now, static_cast<int>(score), name,
           hero.stats.level, class_word(kLogClassWords, hero.class_index, "Unknown"), depth,
           max_depth, quest_relic, pack_holds_quest_relic() ? '1' : '0', ending);
  return true;
}

void write_log_line(uint32_t score, int32_t reason, int32_t cause) {
  if (no_record || log_file == nullptr) return;
  char line[kLogLineSize];
  if (!format_log_line(line, sizeof line, static_cast<int32_t>(time(nullptr)), score, reason,
                       cause))
    return;
  fputs(line, log_file);
  fclose(log_file);
  // With the pointer null, a second call returns at once instead of writing to a closed stream.
  log_file = nullptr;
}

void show_final_pack(const char *title) { list_final_pack(title, hero.pack, purse, LINES); }

void update_top_ten(uint32_t score, int32_t reason, int32_t cause) {
  memset(score_table, 0, sizeof score_table);
  set_interrupt(leave_on_signal);
  char answer[kAnswerSize] = "";
  // The pack is shown after a death or a quit but not after a win. The prompt comes first, so the
  // player can read the last screen before the list appears.
  if (reason == kReasonKilled || reason == kReasonQuit) {
    prompt_on_screen(view_window, answer);
    show_final_pack(reason == kReasonKilled ? "at your untimely demise" : "when you quit");
  }
  if (score_fd < 0) {
    // Shown once curses has ended, so that it stays on the terminal.
    if (stdscr != nullptr && !isendwin()) endwin();
    printf("\nCannot open score_file.\n");
    if (platform::say_refused(stdout, score_file_state, "score file"))
      platform::say_score_notes(stdout, false, platform::ScoreRead::empty, !no_record);
    fflush(stdout);
    return;
  }
  set_host_name();
  fill_score_table(score_table);
  bool with_names = false;
  // A list-only run skips the prompts and the curses calls further down, and an interrupt simply
  // ends it.
  if (reason == kReasonListOnly) {
    set_interrupt(SIG_DFL);
  } else {
    prompt_on_screen(stdscr, answer);
    with_names = strcmp(answer, "names") == 0;
  }

  // The open mode is asked of the descriptor itself: a file opened read-only can still be listed,
  // but is not rewritten.
  const bool writable = (fcntl(score_fd, F_GETFL) & O_ACCMODE) != O_RDONLY;
  // Held from before the read until after the write, so that games ending
  // together each keep the others' entries.
  const bool locked = platform::lock_score_file(score_fd);
  lseek(score_fd, 0, SEEK_SET);
  platform::ScoreRead read = platform::ScoreRead::empty;
  read_score_file(score_fd, score_table, &read);
  // A damaged file is never written: the entries it still holds stay.
  const bool rewriting = locked && writable && read != platform::ScoreRead::damaged;
  bool entered = false;
  if (!no_record && rewriting) {
    char name[kScoreNameSize];
    platform::copy_printable_text(name, sizeof name, player_name, strnlen(player_name, sizeof player_name));
    const char *login = platform::lookup_user_name();
    char user[kScoreUserSize + 1];
    platform::copy_printable_text(user, sizeof user, login, strlen(login));
    // A winner is credited with the deepest level reached, others with the level they ended on: a
    // player killed on level 6 after reaching 9 gets 6.
    const int16_t level = static_cast<int16_t>(reason == kReasonWon ? max_depth : depth);
    entered = insert_score_entry(score_table, kScoreEntries, name, score,
                                 static_cast<int16_t>(quest_relic), static_cast<int16_t>(reason),
                                 level, static_cast<int16_t>(cause), hero.class_index, host_name,
                                 user) == 1;
  }
  // The table is rewritten even when no entry went in, and before the unlock, so another game
  // cannot read it half done.
  const bool written = rewriting && write_score_file(score_fd, score_table);
  if (locked) platform::unlock_file(score_fd);
  close(score_fd);
  // A later call then takes the branch for a file that is not open.
  score_fd = -1;

  if (reason != kReasonListOnly) {
    clear();
    refresh();
    endwin();
  }
  print_score_list(score_table, kScoreEntries, with_names);
  // This message and the next exclude each other: this one needs a missing lock, while entered can
  // be true only when the lock was held.
  if (!no_record && writable && !locked)
    printf("\nThe score file is busy: your score was not recorded.\n");
  if (entered && !written)
    printf("\nThe score file could not be written: your score was not recorded.\n");
  platform::say_score_notes(stdout, !writable, read,
                            !no_record && (!writable || read == platform::ScoreRead::damaged));
  if (reason != kReasonListOnly) wait_for_return();
  fflush(stdout);
}
