// Program start, the quit prompt and what the game does on a signal.
#include <advanced/exits.h>
#include <chance.h>
#include <command.h>
#include <curses.h>
#include <daemons.h>
#include <endings.h>
#include <fcntl.h>
#include <files.h>
#include <game_state.h>
#include <hero_setup.h>
#include <kinds_setup.h>
#include <levels.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monster_turns.h>
#include <options.h>
#include <platform/files.h>
#include <platform/platform.h>
#include <platform/printable.h>
#include <quit_prompt.h>
#include <rooms.h>
#include <save.h>
#include <scores.h>
#include <signal_actions.h>
#include <signals.h>
#include <startup.h>
#include <status.h>
#include <sys/stat.h>
#include <timers.h>
#include <turn_state.h>
#include <unistd.h>
#include <windows.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// Smallest terminal that screen_fits accepts: a 24 by 80 screen passes, 23 by 80 or 24 by 79 does
// not.
constexpr int kMinLines = 24;
constexpr int kMinCols = 80;
constexpr int kSaveNumber = 42;
constexpr int kFolderSize = 240;
// What a named game's file name leaves the name: "42-" and ".aq5sav" go with it.
constexpr size_t kSaveNameRoom = NAME_MAX - 10;
constexpr int16_t kCauseBug = -13;
constexpr int32_t kThiefClass = 3;
constexpr int kNameLine = 23;
constexpr int kNameColumn = 2;

constexpr const char *kFruits[] = {
    "candleberry", "caprifig",     "dewberry",     "elderberry", "gooseberry", "guanabana",
    "hagberry",    "ilama",        "imbu",         "jaboticaba", "jujube",     "litchi",
    "mombin",      "pitanga",      "prickly pear", "rambutan",   "sapodilla",  "soursop",
    "sweetsop",    "whortleberry", "jellybean",    "apple",      "strawberry", "blueberry",
    "peach",       "banana",
};
// Taken from the table itself, so a fruit added to or removed from the list needs no second change
// for the random pick.
constexpr int kFruitCount = sizeof kFruits / sizeof kFruits[0];

constexpr const char *kGameFolders[] = {"/var/games/quarnlike", "/var/lib/quarnlike",
                                        "/var/quarnlike", "/usr/games/lib", "/games/quarnlik"};

// stat follows symbolic links, so a link to a directory counts as one, while a plain file or a
// path that cannot be read gives false.
bool folder_exists(const char *path) {
  struct stat info {};
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

const char *find_game_folder() {
  // Static because the pointer handed back refers to it: a later call with QUARNHOME set
  // overwrites the text.
  static char folder[kFolderSize];
  const char *env = getenv("QUARNHOME");
  if (env != nullptr && env[0] != '\0') {
    snprintf(folder, sizeof folder, "%s", env);
    // Strips slashes and backslashes from the end, so "/opt/quarn//" becomes "/opt/quarn". A value
    // of nothing but slashes ends up empty, stat refuses it, and the search goes on with the fixed
    // folders.
    size_t n = strlen(folder);
    while (n > 0 && (folder[n - 1] == '/' || folder[n - 1] == '\\')) folder[--n] = '\0';
    if (folder_exists(folder)) return folder;
  }
  // Reached when QUARNHOME is unset, empty or not a directory; the first folder of the table that
  // exists wins, so the table's order is the order of preference.
  for (const char *candidate : kGameFolders) {
    if (folder_exists(candidate)) return candidate;
  }
  return "";
}

const char *random_fruit_name() { return kFruits[next_random() % kFruitCount]; }

// Works in two stages: "-n" with a name tries "./42-NAME.aq5sav" in the current folder, and
// whatever leaves named_game false falls back to aquarn58.sav in the home folder. It reads
// home_folder, so that must be filled before the call.
void choose_save_path(int argc, char **argv) {
  named_game = false;
  if (argc > 2 && strcmp(argv[1], "-n") == 0) {
    platform::copy_printable_text(player_name, sizeof player_name, argv[2], strlen(argv[2]));
    // The name becomes part of a file name only with separators and control
    // characters replaced, and whole: a name that does not fit plays an
    // ordinary game.
    char clean[kSavePathSize];
    if (platform::clean_file_name(clean, sizeof clean, argv[2], kSaveNameRoom)) {
      int n = snprintf(save_path, sizeof save_path, "./%d-%s.aq5sav", kSaveNumber, clean);
      // snprintf returns the length the whole path needs, so a result of kSavePathSize or more
      // means the path was cut off, and the game is then played as an ordinary one.
      named_game = n > 0 && n < kSavePathSize;
    }
  }
  if (!named_game &&
      !platform::join_path(save_path, sizeof save_path, home_folder, "aquarn58.sav")) {
    snprintf(save_path, sizeof save_path, "%s", "aquarn58.sav");
  }
}

bool screen_fits(int lines, int cols) { return lines >= kMinLines && cols >= kMinCols; }

// Asks the player's name when there is none (or the placeholder "dosuser").
static void ask_player_name() {
  // A name from the options or the system account is kept, and the prompt is skipped.
  if (player_name[0] != '\0' && strcmp(player_name, "dosuser") != 0) return;
  // Echo is on just while the name is typed; getnstr gets one less than the buffer so the
  // terminating zero has room.
  echo();
  mvaddstr(kNameLine, kNameColumn, "Quarn's Name? ");
  char typed[kNameSize] = "";
  getnstr(typed, kNameSize - 1);
  noecho();
  // The class menu that follows draws on a screen that holds nothing.
  erase();
  wnoutrefresh(stdscr);
  platform::copy_printable_text(player_name, sizeof player_name, typed, strlen(typed));
  // Reached with an empty name when the player typed nothing or when nothing typed was printable.
  if (player_name[0] == '\0') snprintf(player_name, sizeof player_name, "%s", "Brusko");
}

// The windows take LINES and COLS as they are now, so curses must have started. The message window
// lies over the top rows of the view window.
bool open_game_windows() {
  view_window = newwin(LINES, COLS, 0, 0);
  monster_window = newwin(LINES, COLS, 0, 0);
  overlay_window = newwin(LINES, COLS, 0, 0);
  message_window = newwin(kMessageLines, COLS, 0, 0);
  if (view_window == nullptr || monster_window == nullptr || overlay_window == nullptr ||
      message_window == nullptr)
    return false;
  keypad(view_window, TRUE);
  keypad(message_window, TRUE);
  return true;
}

// The routines a new game starts with. Daemons stay registered from turn to turn, while the fuse
// goes off once, after wanderer_delay() turns, and brings in the wandering monsters. A class 3
// hero also gets the searching daemon.
static void start_standing_timers() {
  register_daemon(regenerate_hp, &hero, kPhaseAfter);
  register_fuse(start_wanderer_daemon, nullptr, wanderer_delay(), kPhaseAfter);
  register_daemon(digest_food, nullptr, kPhaseAfter);
  register_daemon(run_monster_turns, nullptr, kPhaseAfter);
  if (hero.class_index == kThiefClass) register_daemon(search_as_thief, nullptr, kPhaseAfter);
}

void game_main(int argc, char **argv) {
  find_game_folder();
  const char *home = platform::lookup_home_folder();
  snprintf(home_folder, sizeof home_folder, "%s", home);
  // A home path that did not fit was cut by snprintf and would name some other folder, so it is
  // dropped altogether.
  if (strlen(home) >= sizeof home_folder) home_folder[0] = '\0';
  choose_save_path(argc, argv);
  snprintf(score_path, sizeof score_path, "%s", "aquarn5.scr");
  const char *options = getenv("QUARNOPTS");
  if (options != nullptr) parse_option_string(options);
  if (!named_game && player_name[0] == '\0') {
    const char *user = platform::lookup_user_name();
    platform::copy_printable_text(player_name, sizeof player_name, user, strlen(user));
  }
  if (options == nullptr || fruit_name[0] == '\0') {
    // The generator needs a seed before the fruit is drawn. It is seeded again from game_seed
    // further down, so this draw has no effect on the dungeon.
    seed_random(static_cast<uint32_t>(time(nullptr) + getpid()));
    snprintf(fruit_name, sizeof fruit_name, "%s", random_fruit_name());
  }
  if (score_fd == -1) open_score_path();
  if (log_file == nullptr) {
    platform::KeptFile log_state;
    log_file = platform::open_log_stream("aquarn5.log", 0666, &log_state);
    platform::say_refused(stderr, log_state, "log file");
  }
  // Listing the scores ends here, before curses starts, so the table goes to the plain terminal.
  if (argc == 2 && strcmp(argv[1], "-s") == 0) {
    no_record = true;
    update_top_ten(0, kReasonListOnly, 0);
    exit(0);
  }
  // A false result ends the program with status 1; a true one goes on to the new game below.
  if (named_game) {
    if (!restore_saved_game(save_path)) exit(1);
  } else if (argc == 2) {
    if (!restore_saved_game(argv[1])) exit(1);
  }
  game_seed = static_cast<uint32_t>(time(nullptr) + getpid());
  printf("Hello %s, just a moment while I dig the dungeon...\n", player_name);
  fflush(stdout);
  score_seed = game_seed;
  // The shuffles draw from this seed in the order they are called, so moving one changes what a
  // given seed produces.
  seed_random(game_seed);
  prepare_item_class_table();
  shuffle_potion_colours();
  shuffle_ring_stones();
  assign_stick_materials();
  platform::start_screen("aquarn5");
  screen_lines = LINES;
  screen_cols = COLS;
  if (!screen_fits(LINES, COLS)) {
    // Curses ends first so the text stays on the terminal.
    endwin();
    printf("\nERROR: screen size to small for quarn\n");
    leave_on_signal(0);
  }
  if (!named_game) ask_player_name();
  install_signal_handlers();
  open_game_windows();
  // The class menu is the first screen. The scroll titles, the generator's
  // next draws after the shuffles, are made once it is answered: nothing in
  // between draws a number or needs a title (a signal there saves nothing, as
  // the hero is not rolled yet), and the menu shows sooner.
  if (class_choice == -1) class_choice = ask_hero_class();
  make_scroll_titles();
  prepare_misc_magic_table();
  create_character();
  reset_monster_kinds();
  no_record = wizard;
  build_level(kLevelRooms);
  start_standing_timers();
  game_under_way = true;
  quest_relic = next_random() % kRelicKinds;
  show_message("You have been quested to retrieve the %s....", relic_name(quest_relic));
  msg_col = 0;
  start_play();
}

void start_play() {
  game_under_way = true;
  // Read again because a restored state brings its own option flags and fruit name, which the
  // environment then overrides.
  const char *options = getenv("QUARNOPTS");
  if (options != nullptr) parse_option_string(options);
  hero.prev_pos = hero.pos;
  hero_room = find_room_at(&hero.pos);
  took_time = true;
  while (playing) run_command_turn();
  // Reached once a turn has cleared `playing`.
  exit_with_message("Ok, if you want to exit that badly, I'll have to allow it\n");
}

// Called with -1 for the quit key and with the signal's number for an interrupt, which also resets
// msg_col first. Any key but 'y' wipes the prompt and lets the game go on.
void confirm_quit(int signal_number) {
  if (signal_number != -1) msg_col = 0;
  show_message("Really quit? ");
  wrefresh(view_window);
  int key = read_key_or_quit();
  if (key == 'y') {
    clear();
    move(LINES - 1, 0);
    refresh();
    // Experience plus gold: 120 points and 45 in the purse score 165.
    const uint32_t score = hero.stats.exp + static_cast<uint32_t>(purse);
    write_log_line(score, kReasonQuit, 0);
    update_top_ten(score, kReasonQuit, 0);
    // Curses may have been ended already by the score listing, so it is ended here just when it is
    // still running.
    if (!isendwin()) endwin();
    exit(0);
  }
  wmove(view_window, 0, 0);
  wclrtoeol(view_window);
  draw_status_line(false);
  wrefresh(view_window);
  msg_col = 0;
  // Dropping the repeat count and the run keeps an interrupted command from carrying on after the
  // answer.
  repeat_count = 0;
  running = false;
}

void handle_illegal_instruction(int) { show_death_screen(kCauseBug); }

// The quit key arrives by the same route as real signals. After a refused quit the game goes on; a
// signal without a case of its own goes to the fatal save.
void act_on_game_signal(int signal_number) {
  switch (signal_number) {
    case kQuitKey:
      confirm_quit(-1);
      break;
    case SIGINT:
      confirm_quit(SIGINT);
      break;
    case SIGILL:
      handle_illegal_instruction(signal_number);
    default:
      save_on_fatal_signal(signal_number);
  }
}
