// Program start: file names, the command line, the first level and the
// hand-over to the turn loop.
#include <advanced/exits.h>
#include <chance.h>
#include <command.h>
#include <daemons.h>
#include <endings.h>
#include <fcntl.h>
#include <hero_setup.h>
#include <kinds_setup.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <platform/files.h>
#include <platform/platform.h>
#include <platform/printable.h>
#include <rooms.h>
#include <save.h>
#include <scores.h>
#include <signals.h>
#include <startup.h>
#include <sys/stat.h>
#include <timers.h>
#include <unistd.h>
#include <wizard.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

char home_folder[kPathSize];
char save_path[kPathSize];
char score_path[kPathSize];
char player_name[kPathSize];
bool named_game = false;
bool no_record = false;
int score_fd = -1;
platform::KeptFile score_file_state = platform::KeptFile::missing;
FILE *log_file = nullptr;
int32_t game_seed = 0;
int32_t quest_relic = 0;

int32_t screen_lines = 24;
int32_t screen_cols = 80;
WINDOW *view_window = nullptr;
WINDOW *monster_window = nullptr;
WINDOW *overlay_window = nullptr;
WINDOW *message_window = nullptr;

// The longest name taken from the command line or the user name.
constexpr size_t kNameLimit = 79;

// Bounded copy that always terminates.
static void copy_text(char *destination, size_t size, const char *source) {
  const size_t length = strnlen(source, size - 1);
  memcpy(destination, source, length);
  destination[length] = '\0';
}

// The player's name from a text that may hold control characters.
static void set_player_name(const char *text) {
  platform::copy_printable_text(player_name, sizeof player_name, text, strnlen(text, kNameLimit));
}

void set_named_game(const char *name) {
  set_player_name(name);
  named_game = true;
  // The whole name goes into the file name, with separators and control
  // characters replaced, so the save file stays in the working folder. A
  // name this long can never fit, so the rest need not be looked at.
  char file_name[kPathSize + 1];
  size_t length = strnlen(name, kPathSize);
  for (size_t i = 0; i < length; i++) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    bool unsafe = c == '/' || c == '\\' || c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0);
    file_name[i] = unsafe ? '_' : static_cast<char>(c);
  }
  file_name[length] = '\0';
  int needed = snprintf(save_path, sizeof save_path, "%s/%d-%s.aq7sav", ".", 42, file_name);
  if (needed < 0 || needed >= kPathSize) {
    copy_text(save_path, sizeof save_path, "xquarn.sav");
    named_game = false;
  }
}

bool screen_size_fits(int lines, int cols) { return lines >= 23 && cols >= 75; }

void fit_screen_size(int lines, int cols) {
  screen_lines = lines < 24 ? lines : 24;
  screen_cols = cols < 85 ? cols : 85;
}

// Makes one of the game's windows; without memory for it the game cannot go on.
static WINDOW *make_window(int lines) {
  WINDOW *win = newwin(lines, screen_cols, 0, 0);
  if (win == nullptr) {
    end_with_message("Quarn ran out of memory making its windows.", 1);
  }
  return win;
}

// The timers of a new game, all after the hero's action.
static void register_start_timers() {
  register_daemon(regenerate_hp, &hero, kPhaseAfter);
  register_fuse(start_wanderer_daemon, nullptr, wanderer_delay(), kPhaseAfter);
  int32_t points_delay = 30 - hero.stats.level;
  if (points_delay < 5) points_delay = 5;
  int16_t c = hero.class_index;
  if (c == kRanger || c == kMagician)
    register_fuse(regain_spell_points, nullptr, points_delay, kPhaseAfter);
  if (c == kRanger || c == kDruid)
    register_fuse(regain_chant_points, nullptr, points_delay, kPhaseAfter);
  if (c == kPaladin || c == kCleric)
    register_fuse(regain_prayer_points, nullptr, points_delay, kPhaseAfter);
  register_daemon(digest_food, nullptr, kPhaseAfter);
  if (c == kThief || c == kAssassin || c == kMonk)
    register_daemon(search_as_thief, nullptr, kPhaseAfter);
}

void set_up_new_game_screen() {
  prepare_item_class_table();
  shuffle_potion_colours();
  shuffle_ring_stones();
  assign_stick_materials();
  platform::start_screen("aquarn7");
  prepare_misc_magic_table();
  prepare_food_table();

  fit_screen_size(LINES, COLS);
  if (!screen_size_fits(LINES, COLS)) {
    // Said after curses has ended, where the player can read it.
    endwin();
    printf("\nERROR: screen size too small for quarn\n");
    leave_on_signal(0);
  }

  install_signal_handlers();

  // The monster window waits for the class menu's key (begin_new_hero).
  view_window = make_window(screen_lines);
  overlay_window = make_window(screen_lines);
  message_window = make_window(4);
  keypad(view_window, TRUE);
  keypad(message_window, TRUE);
}

void begin_new_hero() {
  // The class menu is the first screen and needs neither the monster window
  // nor the scroll titles: both are made after its key, so they cost the
  // first screen nothing. The menu draws no random numbers, and both are
  // there before a hang-up could save the hero being made.
  choose_hero_class();
  monster_window = make_window(screen_lines);
  make_scroll_titles();
  create_character();
}

void run_program(int argc, char **argv, char **environment) {
  // File names.
  copy_text(home_folder, sizeof home_folder, platform::lookup_home_folder());
  if (snprintf(save_path, sizeof save_path, "%saquarn77.sav", home_folder) >= kPathSize) {
    // A home folder too long for the name: save in the working folder.
    copy_text(save_path, sizeof save_path, "aquarn77.sav");
  }
  copy_text(score_path, sizeof score_path, "aquarn7.scr");

  if (argc >= 3 && strcmp(argv[1], "-n") == 0) set_named_game(argv[2]);

  if (const char *options = getenv("QUARNOPTS")) parse_option_string(options);
  if (player_name[0] == '\0') set_player_name(platform::lookup_user_name());

  if (score_fd == -1) open_score_path();
  if (log_file == nullptr) {
    platform::KeptFile log_state;
    log_file = platform::open_log_stream("aquarn7.log", 0666, &log_state);  // close-on-exec
    platform::say_refused(stderr, log_state, "log file");
  }

  if (argc == 2 && strcmp(argv[1], "-s") == 0) {
    no_record = true;
    update_top_ten(0, -1, 0);
    exit(0);
  }

  if (named_game) {
    if (!restore_saved_game(save_path, environment)) exit(1);
  } else if (argc == 2) {
    if (!restore_saved_game(argv[1], environment)) exit(1);
  }

  int32_t seed = static_cast<int32_t>(time(nullptr) + getpid());
  printf("Hello %s, just a moment while I dig the dungeon...\n", player_name);
  fflush(stdout);
  game_seed = seed;
  score_seed = seed;
  seed_random(static_cast<uint32_t>(seed));

  set_up_new_game_screen();
  begin_new_hero();
  no_record = wizard;
  build_level(LEVEL_START);
  register_start_timers();
  game_under_way = true;
  if (hero.class_index == kAssassin) potion_known[17] = 1;

  quest_relic = random_below(16);
  wrefresh(view_window);
  show_message("You have been quested to retrieve the %s....", relic_kind_name(quest_relic));
  // The quest text stays up past the first key.
  msg_col = 0;
  start_play();
}

void start_play() {
  game_under_way = true;
  if (const char *options = getenv("QUARNOPTS")) parse_option_string(options);
  hero.prev_pos = hero.pos;
  hero_room = find_room_at(&hero.pos);
  took_time = true;
  run_command_turn();
  exit_with_message("Ok, if you want to exit that badly, I'll have to allow it\n");
}
