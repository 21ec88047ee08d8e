// The program's start: arguments, environment, files, the seed, the first
// level and the starting kit; and the turn driver.
#include <chance.h>
#include <chase.h>
#include <command.h>
#include <curses.h>
#include <daemons.h>
#include <fatal.h>
#include <files.h>
#include <hero_setup.h>
#include <item_kinds.h>
#include <items.h>
#include <levels.h>
#include <lists.h>
#include <lost_input.h>
#include <options.h>
#include <pack.h>
#include <platform/platform.h>
#include <platform/printable.h>
#include <records.h>
#include <save.h>
#include <scores.h>
#include <signals.h>
#include <squares.h>
#include <startup.h>
#include <state.h>
#include <timers.h>
#include <unistd.h>
#include <weapons.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Takes the program from its arguments to the turn loop. start_game prepares the files, settles
// the player's name and save path, reads the options and then either restores a game or calls
// start_new_game. A new game fixes its seed before the hero and item kinds are set up, then opens
// the screen, builds the level, registers the timers and packs the kit. start_play runs turns
// until `playing` is cleared, then leaves the program. The steps hand results on through globals,
// such as save_path and seed, so their order matters.
constexpr int kMinLines = 22;
constexpr int kMinCols = 70;
constexpr size_t kLongestHome = 248;
constexpr int kNamedGameId = 42;  // stands where a user id would
constexpr int kBaudForTerse = 1200;
constexpr int kEscapeDelayMs = 100;
constexpr int kWandererTurns = 70;

constexpr int kMace = 0;
constexpr int kShortBow = 2;
constexpr int kArrows = 3;
constexpr int kRingMail = 1;
constexpr int kRingMailValue = 6;
constexpr int kFoodRation = 0;
constexpr int kFewestArrows = 25;
constexpr int kArrowSpread = 15;

// Copies at most `size` - 1 characters of `source`, always terminated.
void copy_bounded(char *destination, const char *source, size_t size) {
  // A size of 0 has no room even for the terminator. With size 4, "abcdef" becomes "abc".
  if (size == 0) return;
  size_t kept = 0;
  for (; kept + 1 < size && source[kept] != '\0'; kept++) destination[kept] = source[kept];
  destination[kept] = '\0';
}

ItemRec *new_kit_item(int cls, int kind) {
  ListNode *node = new_item_node(cls, kind);
  auto *item = static_cast<ItemRec *>(node->data);
  // The weapon's stats are filled in before the item is returned, so the bonuses and arrow count
  // that pack_starting_kit sets afterwards win.
  if (cls == kWeapon) set_weapon_stats(item, kind);
  item->flags |= cls == kFood ? 0 : IF_KNOWN;
  add_item_to_pack(node, true);
  return item;
}

void pack_starting_kit() {
  ItemRec *mace = new_kit_item(kWeapon, kMace);
  mace->hit_bonus = 1;
  mace->dmg_bonus = 1;
  // cur_weapon points at the item's own record, not at a copy; cur_armour is set the same way
  // below.
  cur_weapon = mace;
  ItemRec *bow = new_kit_item(kWeapon, kShortBow);
  bow->hit_bonus = 1;
  bow->dmg_bonus = 0;
  ItemRec *arrows = new_kit_item(kWeapon, kArrows);
  // Gives 25 to 39 arrows.
  arrows->count = random_below(kArrowSpread) + kFewestArrows;
  ItemRec *mail = new_kit_item(kArmour, kRingMail);
  mail->value = kRingMailValue;
  cur_armour = mail;
  new_kit_item(kFood, kFoodRation);
}

// Ends the program when the terminal is smaller than the game needs.
void check_screen_size() {
  const char *what = nullptr;
  int have = 0, need = 0;
  // Columns are tested first, so a terminal short of both is told about columns alone.
  if (COLS < kMinCols) {
    what = "columns";
    have = COLS;
    need = kMinCols;
  } else if (LINES < kMinLines) {
    what = "lines";
    have = LINES;
    need = kMinLines;
  }
  if (what == nullptr) return;
  // Curses must give the terminal back before printf, or the message would go to the curses
  // screen.
  endwin();
  printf("\n\nSorry, %s, but your terminal window has too few %s.\n", player_name, what);
  printf("Your terminal has %d %s, needs %d.\n", have, what, need);
  fflush(stdout);
  exit(1);
}

void choose_seed() {
  const char *fixed = getenv("SEED");
  int32_t value = fixed != nullptr ? read_seed_text(fixed) : 0;
  // Just a positive number fixes the seed, and such a game stays out of the score list. Zero, a
  // negative number or text without digits falls back to the clock.
  if (value > 0) {
    seed = value;
    no_score = true;
  } else {
    uint32_t now = static_cast<uint32_t>(time(nullptr));
    // The process id sets apart games started within the same second. The sum is unsigned, so it
    // wraps instead of overflowing.
    seed = static_cast<int32_t>(now + static_cast<uint32_t>(getpid()));
  }
  dungeon_number = seed;
  if (fixed != nullptr)
    printf("Hello %s, welcome to dungeon #%d\n", player_name, dungeon_number);
  else
    printf("Hello %s, just a moment while I dig the dungeon...\n", player_name);
  fflush(stdout);
  seed = dungeon_number;
}

[[noreturn]] void start_new_game() {
  choose_seed();
  set_up_hero();
  deal_out_kinds();
  // LINES and COLS have their values only once curses runs, so the size check and the windows come
  // after it. The greeting in choose_seed is printed before the screen is taken over.
  start_curses();
  check_screen_size();
  install_signal_handlers();
  create_level_windows();
  // The help window is made when first shown; the new windows and the
  // screen are blank, so the first level is laid on them without erasing.
  build_first_level();
  register_daemon(regenerate_hp, 0, PHASE_AFTER);
  register_fuse(start_wanderer_daemon, 0, kWandererTurns, PHASE_AFTER);
  register_daemon(digest_food, 0, PHASE_AFTER);
  register_daemon(run_monster_turns, 0, PHASE_AFTER);
  pack_starting_kit();
  start_play();
}

}  // namespace

int32_t read_seed_text(const char *text) {
  errno = 0;
  char *end = nullptr;
  long long value = strtoll(text, &end, 10);
  // No digits at all give 0, which choose_seed takes as no seed. Text after the number is ignored,
  // so "12abc" gives 12.
  if (end == text) return 0;
  // Values outside 32 bits are clamped, not wrapped: 3000000000 becomes 2147483647.
  if (value > INT32_MAX || (errno == ERANGE && value > 0)) return INT32_MAX;
  if (value < INT32_MIN || (errno == ERANGE && value < 0)) return INT32_MIN;
  return static_cast<int32_t>(value);
}

bool make_named_save_path(const char *name, char *path, size_t size) {
  char clean[kNameSize];
  size_t n = 0;
  for (; n < sizeof clean - 1 && name[n] != '\0'; n++) {
    // Unsigned, so bytes from 128 up are not taken for control characters. Slashes become '_' so
    // that the name cannot lead into another folder: "a/b" gives "./42-a_b.q3sav".
    unsigned char c = static_cast<unsigned char>(name[n]);
    clean[n] = (c == '/' || c == '\\' || c < ' ' || c == 127) ? '_' : static_cast<char>(c);
  }
  clean[n] = '\0';
  int length = snprintf(path, size, "%s/%d-%s.q3sav", ".", kNamedGameId, clean);
  // snprintf returns the length it needed, so a result equal to `size` already means the path was
  // cut.
  return length >= 0 && static_cast<size_t>(length) < size;
}

void start_curses() { platform::start_screen("quarn3"); }

void end_on_lost_input(int signal) { save_on_fatal_signal(signal); }

void install_signal_handlers() {
  route_game_signals();
  state_reserved = 0;
  nonl();
  cbreak();
  noecho();
  // A lone escape costs a tenth of a second; the key reader decodes the rest.
  set_escdelay(kEscapeDelayMs);
}

void create_level_windows() {
  hero_view = newwin(LINES, COLS, 0, 0);
  monster_window = newwin(LINES, COLS, 0, 0);
  // Makes curses turn the escape sequences of arrow and function keys into single key codes when
  // reading through this window.
  keypad(hero_view, TRUE);
}

void create_game_windows() {
  create_level_windows();
  help_window = newwin(LINES, COLS, 0, 0);
}

void start_game(int argc, char **argv) {
  route_early_signals();
  prepare_score_file();
  prepare_log_file();
  if (argc == 2 && strcmp(argv[1], "-s") == 0) {
    // The list is shown and the program ends before any name, option or save file is looked at.
    no_score = true;
    update_top_ten(0, kEndListOnly, 0);
    exit(0);
  }
  if (argc >= 3 && strcmp(argv[1], "-n") == 0) {
    char name[kNameSize];
    copy_bounded(name, argv[2], sizeof name);
    platform::copy_printable_text(player_name, sizeof player_name, name, strlen(name));
    // The path is made from the name as typed, while player_name holds its printable form. If the
    // path does not fit, named_game stays false and the game uses the ordinary save path below.
    named_game = make_named_save_path(name, save_path, sizeof save_path);
  }
  if (!named_game) {
    const char *home = platform::lookup_home_folder();
    // A home folder too long for the save path gives way to the working folder.
    bool fits =
        strlen(home) <= kLongestHome && strlen(home) + sizeof kSaveFileName <= sizeof save_path;
    copy_bounded(home_folder, fits ? home : "", sizeof home_folder);
    copy_bounded(save_path, home_folder, sizeof save_path);
    size_t used = strlen(save_path);
    copy_bounded(save_path + used, kSaveFileName, sizeof save_path - used);
  }
  if (const char *options = getenv("QUARNOPTS")) parse_option_string(options);
  // The login name is looked up only when the options have left the player's name empty.
  if (!named_game && player_name[0] == '\0') {
    const char *user = platform::lookup_user_name();
    platform::copy_printable_text(player_name, sizeof player_name, user, strlen(user));
  }
  if (fruit_name[0] == '\0') copy_bounded(fruit_name, "slime-mold", sizeof fruit_name);
  int restored = 1;
  if (named_game)
    restored = restore_saved_game(save_path);
  else if (argc == 2)
    restored = restore_saved_game(strcmp(argv[1], "-r") == 0 ? save_path : argv[1]);
  // Just a result of 0 ends the program here. Anything else, including the initial 1 when no
  // restore was asked for, goes on to a new game.
  if (restored == 0) exit(1);
  start_new_game();
}

void start_play() {
  if (baudrate() < kBaudForTerse) {
    terse = true;
    jump = true;
  }
  // Parsed again after the slow-line defaults, so what the player sets there wins over them.
  if (const char *options = getenv("QUARNOPTS")) parse_option_string(options);
  // The previous position and room must match the hero's before the first turn runs.
  old_position = hero.pos;
  old_room = find_room_at(hero.pos);
  while (playing) run_command_turn();
  exit_with_message("Ok, if you want to exit that badly, I'll have to allow it\n");
}
