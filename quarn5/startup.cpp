// Start-up of the program: arguments, files, options and seed; the quit
// prompt.
#include <chance.h>
#include <chase.h>
#include <command.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <endings.h>
#include <files.h>
#include <hero_setup.h>
#include <item_kinds.h>
#include <keys.h>
#include <levels.h>
#include <messages.h>
#include <option_screen.h>
#include <options.h>
#include <platform/files.h>
#include <platform/platform.h>
#include <quit_prompt.h>
#include <save.h>
#include <scores.h>
#include <signals.h>
#include <squares.h>
#include <startup.h>
#include <status.h>
#include <sys/stat.h>
#include <timers.h>
#include <turn_state.h>
#include <unistd.h>
#include <user.h>
#include <windows.h>
#include <world.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

constexpr int kMinLines = 24;
constexpr int kMinCols = 80;
constexpr const char kScoreFileName[] = "quarn5.scr";
constexpr const char kLogFileName[] = "quarn5.log";
constexpr const char kSaveFileName[] = "quarn5.save";
constexpr const char kNamedSaveExtension[] = ".q5sav";

// Copies `source` into `destination` of `size` bytes, always terminated.
static void copy_bounded(char *destination, const char *source, size_t size) {
  snprintf(destination, size, "%s", source);
}

// Builds a path in the working folder: the name Ann gives the raw text "42-Ann.q5sav", which is
// then cleaned and joined to ".". On failure the path is left empty, unless its size is 0.
bool make_named_save_path(const char *name, char *path, size_t size) {
  // One character more than a file name may have: a longer name is refused.
  char raw[NAME_MAX + 2];
  snprintf(raw, sizeof raw, "%d-%s%s", 42, name, kNamedSaveExtension);
  // Room is left for the temporary file beside the save.
  char clean[NAME_MAX + 1];
  if (!platform::clean_file_name(clean, sizeof clean, raw,
                                 NAME_MAX - (sizeof platform::kSaveTempSuffix - 1)) ||
      !platform::join_path(path, size, ".", clean)) {
    if (size > 0) path[0] = '\0';
    return false;
  }
  return true;
}

// A named game already has its save path from make_named_save_path, so only home_folder is set for
// it. That is why start_game handles "-n" before calling this.
void choose_home_folder(const char *home) {
  copy_bounded(home_folder, home, sizeof home_folder);
  if (named_game) return;
  if (platform::join_path(save_path, sizeof save_path, home_folder, kSaveFileName)) return;
  // A home folder too long for the path: the working folder, never a cut path.
  home_folder[0] = '\0';
  copy_bounded(save_path, kSaveFileName, sizeof save_path);
}

// Clamps instead of wrapping: "3000000000" gives 2147483647. Text that does not start with a
// number gives 0.
int32_t read_seed_text(const char *text) {
  long value = strtol(text, nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

void prepare_score_file(bool read_only) {
  score_count = 10;
  score_count_word = "Ten";
  list_all_scores = true;
  // A score file that is already open is reused from its start, whatever `read_only` says.
  if (score_file != nullptr) {
    rewind(score_file);
    return;
  }
  // A file the player cannot write is still shown, saying so, at the end.
  score_file = platform::open_score_stream(kScoreFileName, 0664, !read_only, &score_file_state);
  if (score_file_state == platform::KeptFile::failed && !read_only) {
    fprintf(stderr, "Could not open %s for writing: %s\n", kScoreFileName, strerror(errno));
    fflush(stderr);
  }
}

// The game goes on without a log when the file cannot be opened; log_file is then null. The errno
// text is printed only if say_refused has not reported the case itself.
void prepare_log_file() {
  platform::KeptFile state;
  log_file = platform::open_log_stream(kLogFileName, 0666, &state);
  if (log_file == nullptr && !platform::say_refused(stderr, state, "log file")) {
    fprintf(stderr, "Could not open %s for appending: %s\n", kLogFileName, strerror(errno));
    fflush(stderr);
  }
}

// Needs a started screen, since keypad works on stdscr. With raw() the interrupt and quit keys
// arrive as ordinary keys instead of signals.
void install_signal_handlers() {
  route_game_signals();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // A lone escape costs a tenth of a second; the key reader decodes the rest.
  set_escdelay(100);
}

// The death test: random gold, depth and cause.
[[noreturn]] static void run_death_test() {
  // Throws away up to 98 draws before the purse and depth, each from 1 to 100, are drawn.
  int skip = random_below(100);
  for (int i = 1; i < skip; i++) random_below(100);
  purse = random_below(100) + 1;
  depth = random_below(100) + 1;
  platform::start_screen("quarn5");
  show_death_screen(pick_death_cause());
}

// Prepares the screen, the hero, the item names and the level, registers what runs after each
// turn, and hands over to start_play, which does not return.
[[noreturn]] static void start_new_game() {
  printf("Hello %s, just a moment while I dig the dungeon...\n", player_name);
  fflush(stdout);
  platform::start_screen("quarn5");
  fresh_screen = true;
  accumulate_kind_odds();
  set_up_hero();
  make_scroll_titles();
  shuffle_potion_colours();
  shuffle_ring_stones();
  assign_stick_materials();
  install_signal_handlers();
  // The size can be tested only here, because LINES and COLS have no usable values until curses
  // has started.
  if (LINES < kMinLines || COLS < kMinCols) {
    // Curses ends first so the text stays on the player's screen.
    platform::end_screen();
    printf("\nSorry, the screen must be at least %dx%d\n", kMinLines, kMinCols);
    fflush(stdout);
    exit(1);
  }
  idlok(stdscr, TRUE);
  build_level();
  register_daemon(run_monster_turns, 0, PHASE_AFTER);
  register_daemon(regenerate_hp, 0, PHASE_AFTER);
  register_fuse(start_wanderer_daemon, 0, spread_value(70), PHASE_AFTER);
  register_daemon(digest_food, 0, PHASE_AFTER);
  start_play();
}

// Settles names, files, options and seed before it looks at what to run. Listing the scores and
// the death test end the program here; otherwise a save is tried if one was asked for, and then a
// new game starts.
void start_game(int argc, char **argv) {
  route_early_signals();
  if (argc >= 3 && strcmp(argv[1], "-n") == 0) {
    named_game = true;
    copy_printable_text(player_name, argv[2], sizeof player_name, sizeof player_name - 1);
    if (!make_named_save_path(argv[2], save_path, sizeof save_path)) {
      printf("Sorry, that name is too long to name a save file.\n");
      exit(1);
    }
  }
  bool only_listing = argc == 2 && strcmp(argv[1], "-s") == 0;
  prepare_score_file(only_listing);
  prepare_log_file();
  choose_home_folder(platform::lookup_home_folder());
  if (const char *options = getenv("QUARNOPTS")) parse_option_string(options);
  // The user name is only a fallback, so it waits until the "-n" argument and the options have had
  // their chance to set a name.
  if (!named_game && player_name[0] == '\0')
    copy_printable_text(player_name, lookup_user_name(), sizeof player_name);
  if (const char *fixed = getenv("SEED")) {
    // A fixed seed makes the game repeatable, so no_score is set. Otherwise the process number is
    // added to the time, so that two games started in the same second differ.
    seed = static_cast<uint32_t>(read_seed_text(fixed));
    no_score = 1;
  } else {
    seed = static_cast<uint32_t>(time(nullptr)) + static_cast<uint32_t>(getpid());
  }
  if (only_listing) {
    no_score = 1;
    update_top_ten(0, kEndListOnly, 0);
    exit(0);
  }
  if (argc == 2 && strcmp(argv[1], "-d") == 0) run_death_test();
  if (named_game) {
    // A result of 0 ends the program with status 1; any other return goes on to start_new_game.
    if (restore_saved_game(save_path) == 0) exit(1);
  } else if (argc == 2) {
    // "-r" means the default save path; any other single argument left at this point is itself the
    // path of a save.
    const char *path = strcmp(argv[1], "-r") == 0 ? save_path : argv[1];
    if (restore_saved_game(path) == 0) exit(1);
  }
  start_new_game();
}

void start_play() {
  // On a slow line the game starts with short messages, jumping runs and no floor display.
  if (baudrate() <= 1200) {
    terse = 1;
    jump = 1;
    see_floor = 0;
  }
  inventory_style = 2;
  // The options are read again because the defaults just set would otherwise override the player's
  // choices.
  if (const char *options = getenv("QUARNOPTS")) parse_option_string(options);
  // The previous position and room must match the hero's before the first turn compares against
  // them.
  old_position = hero.c.pos;
  old_room = find_room_at(&hero.c.pos);
  for (;;) run_command_turn();
}

[[noreturn]] static void quit_game() {
  clear();
  mvprintw(LINES - 2, 0, "You quit with %d gold pieces", purse);
  move(LINES - 1, 0);
  // Puts the farewell on the screen before the log and the scores are written.
  refresh();
  write_log_line(kEndQuit, 0);
  update_top_ten(purse, kEndQuit, 0);
  press_return_to_exit();
}

// Only 'y' quits. Any other key clears the prompt, puts the cursor back where it was, and stops a
// repeated command and a fight to the death.
void confirm_quit(int) {
  if (!quit_in_command) message_pos = 0;
  int old_y, old_x;
  getyx(stdscr, old_y, old_x);
  // A message being collected waits while the prompt has the line.
  char collected[kMessageSize];
  memcpy(collected, message_buffer, sizeof collected);
  int collected_length = message_length;
  message_buffer[0] = '\0';
  message_length = 0;
  show_message("really quit?");
  if (read_key_or_quit() == 'y') quit_game();
  move(0, 0);
  clrtoeol();
  draw_status_line();
  move(old_y, old_x);
  refresh();
  message_pos = 0;
  count = 0;
  to_death = false;
  // The collected text returns only after the prompt is finished, so the two never mix.
  memcpy(message_buffer, collected, sizeof message_buffer);
  message_length = collected_length;
}

