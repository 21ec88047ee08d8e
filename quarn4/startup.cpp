// The program's start: arguments, environment, files, seed, the item
// tables, curses, the first level and the standing timers; then the turns.
#include <chance.h>
#include <chase.h>
#include <command.h>
#include <curses.h>
#include <daemons.h>
#include <endings.h>
#include <fcntl.h>
#include <files.h>
#include <hero_setup.h>
#include <item_kinds.h>
#include <levels.h>
#include <options.h>
#include <platform/files.h>
#include <platform/platform.h>
#include <save.h>
#include <scores.h>
#include <signals.h>
#include <squares.h>
#include <startup.h>
#include <text.h>
#include <timers.h>
#include <unistd.h>
#include <user.h>
#include <windows.h>
#include <world.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// start_game settles names, paths and options, opens the log and score files, and then lists
// scores, restores a game or goes on to start_new_game. That seeds the game, opens the screen,
// builds the first level and registers the timers before start_play runs turns until `playing` is
// cleared. The steps pass their results on through globals such as player_name, save_path and
// game_lines, so their order matters.
constexpr int kMinCols = 70;
constexpr int kMinLines = 22;
constexpr int kNamePromptLine = 23;
constexpr int kNamePromptColumn = 2;
constexpr int kSlowLine = 1200;
constexpr int kWandererTurns = 70;
constexpr mode_t kFileMode = 0666;
constexpr int kEscapeDelayMs = 100;

// A text from the player or the command line with its control characters
// dropped, so it can be shown and stored.
void copy_without_controls(char *destination, size_t size, const char *source) {
  size_t used = 0;
  // Stops one short of `size` to leave room for the terminator, so `size` must be at least 1.
  for (; *source != '\0' && used + 1 < size; source++) {
    unsigned char c = static_cast<unsigned char>(*source);
    if (c >= ' ' && c != 0x7f) destination[used++] = static_cast<char>(c);
  }
  destination[used] = '\0';
}

// The default save path: home + "/quarn4.save", or the working folder when
// the home folder is too long for it (a path is never cut).
void set_default_save_path() {
  int written = snprintf(save_path, sizeof save_path, "%s/%s", home_folder, kSaveFileName);
  if (written < 0 || written >= static_cast<int>(sizeof save_path))
    copy_bounded(save_path, sizeof save_path, kSaveFileName);
}

void open_game_files() {
  platform::say_refused(stderr, platform::open_log_file(kLogFileName, kFileMode, &log_fd),
                        "log file");
  score_file_state = platform::open_score_file(kScoreFileName, kFileMode, true, &score_fd);
}

[[noreturn]] void refuse_small_screen(const char *what, int have, int need) {
  // Curses is ended first so that the message lands on the normal screen and stays there.
  platform::end_screen();
  printf("\n\nSorry, but your terminal window has too few %s.\n", what);
  printf("Your terminal has %d %s, needs %d.\n", have, what, need);
  fflush(stdout);
  exit(1);
}

void ask_player_name() {
  if (player_name[0] != '\0' && strcmp(player_name, "dosuser") != 0) return;
  echo();
  fresh_screen = false;
  int line = kNamePromptLine < LINES ? kNamePromptLine : LINES - 1;
  mvaddstr(line, kNamePromptColumn, "Quarn's Name? ");
  refresh();
  char typed[kNameSize] = "";
  if (getnstr(typed, kNameSize - 1) == ERR) typed[0] = '\0';
  copy_without_controls(player_name, sizeof player_name, typed);
  noecho();
  if (player_name[0] == '\0') copy_bounded(player_name, sizeof player_name, "Brusko");
}

[[noreturn]] void start_new_game() {
  const char *fixed = getenv("SEED");
  int32_t chosen;
  if (fixed != nullptr) {
    chosen = read_seed_text(fixed);
    // A game with a chosen seed can be repeated, so it is kept out of the scores.
    no_score = 1;
  } else {
    // Added as unsigned numbers, where overflow wraps instead of being undefined.
    chosen = static_cast<int32_t>(static_cast<uint32_t>(getpid()) +
                                  static_cast<uint32_t>(time(nullptr)));
  }
  start_seed = chosen;
  seed = chosen;
  printf("Hello %s, just a moment while I dig the dungeon...\n\n", player_name);
  fflush(stdout);
  set_up_hero();
  prepare_item_kinds();
  platform::start_screen("quarn4");
  fresh_screen = true;
  // COLS and LINES are set by curses, so the size can be checked only once the screen is started.
  if (COLS < kMinCols) refuse_small_screen("columns", COLS, kMinCols);
  if (LINES < kMinLines) refuse_small_screen("lines", LINES, kMinLines);
  ask_player_name();
  // Also sets game_lines and game_cols, so it must come before build_level. It follows the name
  // prompt because it switches the terminal to raw input.
  install_signal_handlers();
  keypad(stdscr, TRUE);
  depth = 1;
  for (RoomRec &passage : passages) passage.flags = ROOM_GONE | ROOM_DARK;
  build_level();
  register_daemon(regenerate_hp, 0, PHASE_AFTER);
  // Wandering monsters are not active from the first turn: this fuse starts their daemon after a
  // delay around kWandererTurns.
  register_fuse(start_wanderer_daemon, 0, spread_value(kWandererTurns), PHASE_AFTER);
  register_daemon(digest_food, 0, PHASE_AFTER);
  register_daemon(run_monster_turns, 0, PHASE_AFTER);
  start_play();
}

}  // namespace

bool make_named_save_path(const char *name, char *path, size_t size) {
  char clean[kNameSize];
  size_t n = 0;
  for (; n < sizeof clean - 1 && name[n] != '\0'; n++) {
    unsigned char c = static_cast<unsigned char>(name[n]);
    // Separators become '_' so the name cannot add a folder: "a/b" gives "./42-a_b.q4sav". Names
    // longer than the buffer are cut, but a path that does not fit gives false.
    clean[n] = (c == '/' || c == '\\' || c < ' ' || c == 0x7f) ? '_' : static_cast<char>(c);
  }
  clean[n] = '\0';
  int written = snprintf(path, size, "%s/%d-%s.q4sav", ".", 42, clean);
  return written >= 0 && static_cast<size_t>(written) < size;
}

// Reads leading digits and clamps to 32 bits: "12x" gives 12, "abc" 0 and "3000000000" 2147483647.
int32_t read_seed_text(const char *text) {
  char *end = nullptr;
  errno = 0;
  long long value = strtoll(text, &end, 10);
  if (end == text) return 0;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

void start_game(int argc, char **argv) {
  route_early_signals();
  if (argc >= 3 && strcmp(argv[1], "-n") == 0) {
    copy_without_controls(player_name, sizeof player_name, argv[2]);
    named_game = 1;
    if (!make_named_save_path(argv[2], save_path, sizeof save_path)) {
      copy_bounded(save_path, sizeof save_path, kSaveFileName);
      named_game = 0;
    }
  }
  copy_bounded(home_folder, sizeof home_folder, lookup_home_folder());
  // Needs home_folder, filled just above. The options are parsed afterwards, so they are applied
  // over this default.
  if (!named_game) set_default_save_path();
  const char *options = getenv("QUARNOPTS");
  if (options != nullptr) parse_option_string(options);
  // The login name is used only when neither -n nor the options gave one.
  if (!named_game && (options == nullptr || player_name[0] == '\0'))
    copy_printable_text(player_name, lookup_user_name(kUserNumber), sizeof player_name);
  if (options == nullptr || fruit_name[0] == '\0')
    copy_bounded(fruit_name, sizeof fruit_name, "slime-mold");
  open_game_files();
  if (argc == 2 && strcmp(argv[1], "-s") == 0) {
    no_score = 1;
    update_top_ten(0, kEndListOnly, 0);
    exit(0);
  }
  if (named_game) {
    // A failed restore ends the program, while a true result goes on to a new game under this
    // name.
    if (!restore_saved_game(save_path)) exit(1);
  } else if (argc == 2) {
    // "-r" means the default save and any other single argument is a path. If the call returns, no
    // game was resumed and the program ends.
    restore_saved_game(strcmp(argv[1], "-r") == 0 ? save_path : argv[1]);
    platform::end_screen();
    exit(1);
  }
  start_new_game();
}

void install_signal_handlers() {
  game_lines = LINES < kMaxLines ? LINES : kMaxLines;
  game_cols = COLS < kMaxCols ? COLS : kMaxCols;
  route_game_signals();
  nonl();
  raw();
  noecho();
  // A lone escape costs a tenth of a second; the key reader decodes the rest.
  set_escdelay(kEscapeDelayMs);
}

void start_play() {
  if (baudrate() < kSlowLine) {
    terse = 1;
    jump = 1;
  }
  // Parsed again so that the player's options override what the slow line has just set.
  if (const char *options = getenv("QUARNOPTS")) parse_option_string(options);
  old_position = hero.c.pos;
  old_room = find_room_at(hero.c.pos);
  while (playing) run_command_turn();
  // start_new_game is declared [[noreturn]], so this call must not come back.
  force_game_exit();
}
