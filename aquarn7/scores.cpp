// The score list and the log: the list's scrambled file read and written
// back under its lock, the entry of a finished game, and the log line.
#include <advanced/scrambler.h>
#include <chance.h>
#include <curses.h>
#include <endings.h>
#include <fcntl.h>
#include <hero_setup.h>
#include <item_kinds.h>
#include <item_names.h>
#include <levels.h>
#include <options.h>
#include <platform/files.h>
#include <platform/platform.h>
#include <records.h>
#include <rooms.h>
#include <scores.h>
#include <signals.h>
#include "game_state.h"
#include "files.h"
#include "windows.h"
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// Keeps the list of best games in a scrambled file and writes one log line per finished game.
// update_top_ten drives the list: it shows the closing screens, fills the table with filler, reads
// the file over it, enters the finished game, prints the list and writes the table back, holding
// the file lock from before the read until after the write. The log line is formatted and written
// separately by write_log_line. The routines share score_table, host_name and print_buffer, and
// the host name must be set before the table is filled, because the filler copies it.
int32_t score_seed = 0;
ScoreEntry score_table[kScoreEntries];
char host_name[80];
char print_buffer[kPrintBufferSize];

namespace {

// The lower bound for a cause when an entry is parsed; a new cause code below it would also need
// this bound lowered.
constexpr int kLowestCauseCode = -20;
// The numbers stand in the order score, reason, level, class, killer, quest, and the parser of
// saved entries depends on that order.
constexpr char kScoreTextFormat[] = " %lu %hd %hd %hd %hd %hd \n";
constexpr size_t kAnswerLength = 80;

// Copies a text from outside with unprintable characters as "?".
void copy_clean(char *out, size_t size, const char *text) {
  size_t i = 0;
  // Stopping one short of size leaves room for the closing zero, so size must be at least 1.
  for (; i + 1 < size && text[i] != '\0'; i++) {
    // isprint is undefined for negative values, which a plain char above 127 can be.
    unsigned char c = static_cast<unsigned char>(text[i]);
    out[i] = isprint(c) ? static_cast<char>(c) : '?';
  }
  out[i] = '\0';
}

// Reads one entry's four pieces.
ScoreText read_entry(int fd, ScoreEntry *e) {
  char text[kScoreTextSize + 1] = {};
  // Name, host, user and numbers must be read in the order write_score_entries puts them out; a
  // short piece ends the entry here.
  if (!read_score_piece(fd, e->name, sizeof e->name) ||
      !read_score_piece(fd, e->host, sizeof e->host) ||
      !read_score_piece(fd, e->user, sizeof e->user) || !read_score_piece(fd, text, kScoreTextSize))
    return ScoreText::unreadable;
  ScoreText parsed = parse_score_text(text, e, kHeroClasses + 1, kRelicKinds, kLowestCauseCode);
  // The filler's random names have no end.
  if (parsed == ScoreText::good && memchr(e->name, '\0', sizeof e->name) == nullptr)
    return ScoreText::left_out;
  return parsed;
}

// Reads a line typed on the screen into `buffer`, echoing it, until return.
// A termination signal ends the game here.
void read_screen_line(char *buffer, size_t size) {
  size_t length = 0;
  for (;;) {
    end_if_terminated();  // recorded before the read, which would wait for a key
    int key = wgetch(stdscr);
    // An error has three meanings: a termination signal, which ends the game; no pending signal,
    // which means input has closed; or another signal, which is cleared so that reading goes on.
    if (key == ERR) {
      end_if_terminated();
      if (pending_signal == 0) break;  // the input is gone
      pending_signal = 0;              // an interrupt is not asked about here
      continue;
    }
    if (key == '\n' || key == '\r' || key == KEY_ENTER) break;
    if ((key == '\b' || key == KEY_BACKSPACE || key == 127) && length > 0) {
      length--;
      // Steps back, blanks the character and steps back again, leaving the cursor where the next
      // one goes.
      addstr("\b \b");
    } else if (key >= ' ' && key < 127 && length + 1 < size) {
      buffer[length++] = static_cast<char>(key);
      addch(static_cast<chtype>(key));
    }
    refresh();
  }
  buffer[length] = '\0';
}

// Reads a line from standard input after curses has ended.
void read_input_line(char *buffer, size_t size) {
  // When input has ended the answer counts as empty, unless a termination signal was the cause.
  if (fgets(buffer, static_cast<int>(size), stdin) == nullptr) {
    buffer[0] = '\0';
    end_if_terminated();
  }
}

// The answer is left in print_buffer, which other routines also use, so the caller must examine it
// before anything else writes there.
void prompt_on_screen(const char *text) {
  mvaddstr(screen_lines - 1, 0, text);
  refresh();
  fflush(stdout);
  read_screen_line(print_buffer, kAnswerLength + 1);
}

void set_interrupt(void (*handler)(int)) {
  // The zeroed flags leave out SA_RESTART, so an interrupt breaks off a waiting read instead of
  // having it resumed.
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

void set_host_name() {
  const char *host = getenv("COMPUTERNAME");
  if (host == nullptr) host = getenv("HOSTNAME");
  if (host == nullptr) host = "localhost";
  // The whole buffer is cleared first because the filler entries copy a fixed number of bytes, not
  // just the text.
  memset(host_name, 0, sizeof host_name);
  copy_clean(host_name, sizeof host_name, host);
}

bool pack_holds_quest_relic() {
  for (ListNode *node = hero.pack; node != nullptr; node = node->next) {
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    if (item->class_char == ',' && item->kind_index == quest_relic) return true;
  }
  return false;
}

}  // namespace

// Control and other unprintable characters print as "?".
void print_score_text(const char *text, size_t limit) {
  // The limit matters as well as the zero, since a fixed-size field may be full and have no ending
  // zero.
  for (size_t i = 0; i < limit && text[i] != '\0'; i++) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    putchar(isprint(c) ? c : '?');
  }
}

// The index goes straight into the table, so the caller must pass a valid row.
const char *listed_class_word(int16_t class_index) {
  return class_kind_table[class_index].class_name;
}

const char *listed_relic_name(int16_t relic) { return relic_kind_name(relic); }

int32_t draw_score_filler() {
  // The step is done in unsigned arithmetic, where overflow wraps; in signed arithmetic it would
  // be undefined. From seed 0 the state becomes 13849 and the draw is 6924; the next draw is 8315.
  score_seed = static_cast<int32_t>(static_cast<uint32_t>(score_seed) * 11109u + 13849u);
  return (score_seed >> 1) & 0x3FFF;
}

void fill_score_table(ScoreEntry *table) {
  for (int i = 0; i < kScoreEntries; i++) {
    ScoreEntry &e = table[i];
    e.score = 0;
    for (char &c : e.name) c = static_cast<char>(next_random() % 255);
    e.class_index = 0;
    // The four draws share one generator, so changing their order changes which field gets which
    // number.
    e.quest = static_cast<int16_t>(draw_score_filler());
    e.reason = static_cast<int16_t>(draw_score_filler());
    e.level = static_cast<int16_t>(draw_score_filler());
    e.killer = static_cast<int16_t>(draw_score_filler());
    memcpy(e.host, host_name, sizeof e.host);  // host_name is zero-padded past its text
    memset(e.user, 0, sizeof e.user);
  }
}

int read_score_entries(int fd, ScoreEntry *table, platform::ScoreRead *read) {
  return gather_score_entries(fd, table, read_entry, read);
}

bool write_score_entries(int fd, const ScoreEntry *table) {
  for (int i = 0; i < kScoreEntries; i++) {
    const ScoreEntry &e = table[i];
    // The buffer is cleared because its full size is written, including the bytes after the
    // formatted text.
    char text[kScoreTextSize] = {};
    snprintf(text, sizeof text, kScoreTextFormat, static_cast<unsigned long>(e.score), e.reason,
             e.level, e.class_index, e.killer, e.quest);
    // The first short write stops the work and reports failure; what went out before it stays in
    // the file.
    if (write_scrambled_bytes(e.name, sizeof e.name, fd) != static_cast<int>(sizeof e.name) ||
        write_scrambled_bytes(e.host, sizeof e.host, fd) != static_cast<int>(sizeof e.host) ||
        write_scrambled_bytes(e.user, sizeof e.user, fd) != static_cast<int>(sizeof e.user) ||
        write_scrambled_bytes(text, sizeof text, fd) != static_cast<int>(sizeof text))
      return false;
  }
  return true;
}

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
      return false;
  }
  // The class chosen at the start is preferred, then the hero's current class; if neither is a
  // usable row, the one at kHeroClasses serves.
  int class_row =
      class_choice >= 0 && class_choice < kHeroClasses ? class_choice : hero.class_index;
  if (class_row < 0 || class_row > kHeroClasses) class_row = kHeroClasses;
  snprintf(line, size, "%d %d %s %d %s %d %d %d %c %s\n", now, static_cast<int>(score), player_name,
           hero.stats.level, class_kind_table[class_row].class_name, depth, max_depth, quest_relic,
           pack_holds_quest_relic() ? '1' : '0', ending);
  return true;
}

void write_log_line(uint32_t score, int32_t reason, int32_t cause) {
  // Since log_file is set to null after writing, a second call for the same ending adds nothing.
  if (no_record || log_file == nullptr) return;
  char line[kPrintBufferSize];
  if (!format_log_line(line, sizeof line, static_cast<int32_t>(time(nullptr)), score, reason,
                       cause))
    return;
  fputs(line, log_file);
  fclose(log_file);
  log_file = nullptr;
}

void show_pack_contents(const char *text) {
  list_final_pack(text, hero.pack, purse, screen_lines);
}

void update_top_ten(uint32_t score, int32_t reason, int32_t cause) {
  // The ending is marked as begun before any prompt, so a termination signal arriving later does
  // not save a finished game.
  begin_ending();
  set_interrupt(leave_on_signal);
  if (reason == kReasonQuit) {
    show_pack_contents("when you quit");
  } else if (reason != kReasonWon && reason != kReasonListOnly) {
    prompt_on_screen("[Press return to continue]");
    show_pack_contents("at your untimely demise");
  }
  // A refused file is not read; its line stands in place of the list.
  const bool refused = score_fd < 0 && (score_file_state == platform::KeptFile::linked ||
                                        score_file_state == platform::KeptFile::not_regular);
  // Without an open file there is nothing to list, but a refused file goes on so that its notice
  // can be printed.
  if (score_fd < 0 && !refused) return;
  set_host_name();
  fill_score_table(score_table);
  bool with_names = false;
  if (reason == kReasonListOnly) {
    set_interrupt(SIG_DFL);
  } else {
    prompt_on_screen("[Press return to continue]");
    // Typing "names" at this prompt is what asks for the list with names.
    with_names = strcmp(print_buffer, "names") == 0;
  }

  // Asks how the descriptor was opened instead of testing the file. The refused check comes first
  // because score_fd is then negative.
  const bool writable = !refused && (fcntl(score_fd, F_GETFL) & O_ACCMODE) != O_RDONLY;
  // Held from before the read until after the write, so that games ending
  // together each keep the others' entries.
  const bool locked = !refused && platform::lock_score_file(score_fd);
  platform::ScoreRead read = platform::ScoreRead::empty;
  if (!refused) {
    lseek(score_fd, 0, SEEK_SET);
    read_score_entries(score_fd, score_table, &read);
  }
  // A damaged file is never written: the entries it still holds stay.
  const bool rewriting = locked && writable && read != platform::ScoreRead::damaged;
  bool entered = false;
  if (!no_record && rewriting) {
    char user[kScoreUserSize + 1];
    copy_clean(user, sizeof user, platform::lookup_user_name());
    // A winner is listed with the deepest level reached, others with the level where the game
    // ended.
    int16_t level = static_cast<int16_t>(reason == kReasonWon ? max_depth : depth);
    entered =
        insert_score_entry(score_table, kScoreEntries, player_name, score,
                           static_cast<int16_t>(quest_relic), static_cast<int16_t>(reason), level,
                           static_cast<int16_t>(cause), hero.class_index, host_name, user) == 1;
  }

  if (reason != kReasonListOnly) {
    // Curses must be shut down before the list is printed, because the rest goes out as plain
    // text.
    clear();
    refresh();
    endwin();
  }
  if (refused) {
    putchar('\n');
    platform::say_refused(stdout, score_file_state, "score file");
  } else {
    print_score_list(score_table, kScoreEntries, with_names);
  }
  if (!no_record && writable && !locked)
    printf("\nThe score file is busy: your score was not recorded.\n");

  bool written = rewriting;
  if (rewriting) {
    // Reading moved the position, so it returns to the start to replace the old entries instead of
    // adding after them.
    lseek(score_fd, 0, SEEK_SET);
    written = write_score_entries(score_fd, score_table);
  }
  if (locked) platform::unlock_file(score_fd);
  if (entered && !written)
    printf("\nThe score file could not be written: your score was not recorded.\n");
  platform::say_score_notes(
      stdout, !refused && !writable, read,
      !no_record && (refused || !writable || read == platform::ScoreRead::damaged));
  if (reason != kReasonListOnly) {
    printf("\n[Press return to exit]");
    fflush(stdout);
    read_input_line(print_buffer, kAnswerLength + 1);
  }
  fflush(stdout);
  if (score_fd >= 0) close(score_fd);
  score_fd = -1;
}
