// The command turn: keys, counts and the "f" prefix, and the dispatcher
// that sends each key to its command.
#include <armour.h>
#include <chance.h>
#include <command.h>
#include <commands.h>
#include <curses.h>
#include <eating.h>
#include <emergency_save.h>
#include <files.h>
#include <items.h>
#include <keys.h>
#include <levels.h>
#include <look_around.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <quit_prompt.h>
#include <rings.h>
#include <save.h>
#include <scrolls.h>
#include <search.h>
#include <status.h>
#include <sticks.h>
#include <text.h>
#include <timers.h>
#include <traps.h>
#include <turn_state.h>
#include <weapons.h>
#include <windows.h>
#include <world.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kTeleportChance = 50;

// A move letter and its (line, column) step.
struct MoveKey {
  char key;
  int dy;
  int dx;
};
// The letters must stay lower case: is_run_key lowers a capital before it looks here, and the "f"
// prefix raises a letter it finds here to turn the move into a run.
constexpr MoveKey kMoveKeys[] = {
    {'h', 0, -1},  {'j', 1, 0},  {'k', -1, 0}, {'l', 0, 1},
    {'y', -1, -1}, {'u', -1, 1}, {'b', 1, -1}, {'n', 1, 1},
};

const MoveKey *find_move(int key) {
  for (const MoveKey &row : kMoveKeys)
    if (row.key == key) return &row;
  return nullptr;
}

// The range test comes first, so tolower sees nothing but capitals, and a lower-case move letter
// is not taken for a run.
bool is_run_key(int key) { return key >= 'A' && key <= 'Z' && find_move(tolower(key)) != nullptr; }

// Commands a typed count repeats; for any other the count is dropped.
bool keeps_count(int key) {
  // strchr also matches the terminating zero of its string, so without the first test a zero key
  // would count as repeatable.
  return key != '\0' && strchr(".BCHIJKLNUYbfhjklnqrstuyz", key) != nullptr;
}

// run_action sets `after` to 1 before each key. Clearing it makes run_command_turn grant a further
// action before the after timers run.
void stop_free_action() { after = 0; }

void leave_after_save() {
  move(game_lines - 1, 0);
  clrtoeol();
  refresh();
  endwin();
  printf("See you soon, %s!\n", player_name);
  exit(0);
}

void show_trap_in_direction() {
  stop_free_action();
  if (!ask_direction()) return;
  int x = hero.c.pos.x + direction_delta.x;
  int y = hero.c.pos.y + direction_delta.y;
  // on_map must be asked before square_index, since a step from the edge of the map can give a
  // position outside the arrays.
  if (on_map(x, y) && map_chars[square_index(x, y)] == '^')
    show_message("%s", name_trap_kind(map_flags[square_index(x, y)] & SQ_TRAP_KIND));
  else
    show_message("no trap there");
}

void go_down_stairs() {
  stop_free_action();
  if (map_chars[square_index(hero.c.pos.x, hero.c.pos.y)] != '%') {
    show_message("I see no way down");
    return;
  }
  depth++;
  build_level();
}

void repeat_last_message() {
  stop_free_action();
  char again[kLastMessageSize];
  // The text is copied out first, so show_message is not handed the very buffer that holds the
  // last message. Passing it through "%s" keeps a percent sign in it from being read as a format.
  copy_bounded(again, sizeof again, last_message);
  show_message("%s", again);
}

void report_illegal_command(int key) {
  stop_free_action();
  repeat_count = 0;
  // Switched off for this one message; it has to be back at 1 before the function returns.
  remember_messages = 0;
  show_message("illegal command '%s'", unctrl(static_cast<chtype>(key)));
  remember_messages = 1;
}

// Moves and runs are tried before the switch, so their letters need no case there. A case without
// stop_free_action costs the turn unless the command it calls clears `after` itself.
void dispatch(int key) {
  if (const MoveKey *move = find_move(key)) {
    move_hero(move->dy, move->dx);
    return;
  }
  if (is_run_key(key)) {
    // A run key moves nobody by itself. It stores the lower-case letter and costs no time, so the
    // same turn goes on to another run_action, where next_action_key returns run_key and the first
    // step is made. Later steps come the same way until something clears hero_running.
    hero_running = 1;
    run_key = static_cast<uint8_t>(tolower(key));
    stop_free_action();
    return;
  }
  switch (key) {
    case 't':
      if (ask_direction())
        throw_command(direction_delta.y, direction_delta.x);
      else
        stop_free_action();
      break;
    case 'z':
      if (ask_direction())
        zap_command();
      else
        stop_free_action();
      break;
    case '^':
      show_trap_in_direction();
      break;
    case 's':
      search_surroundings();
      break;
    case '.':
      break;
    case '>':
      go_down_stairs();
      break;
    case '<':
      stop_free_action();
      ascend_stairs();
      break;
    case '?':
      stop_free_action();
      show_help();
      break;
    case '/':
      stop_free_action();
      identify_map_char();
      break;
    case 'i':
      stop_free_action();
      list_pack_items(hero.c.pack, 0);
      break;
    case 'I':
      stop_free_action();
      show_one_pack_item();
      break;
    case 'q':
      apply_potion_effect();
      break;
    case 'r':
      apply_scroll_effect();
      break;
    case 'e':
      eat_command();
      break;
    case 'w':
      wield_command();
      break;
    case 'W':
      wear_command();
      break;
    case 'T':
      remove_worn_command();
      break;
    case 'P':
      put_on_ring();
      break;
    case 'R':
      remove_ring();
      break;
    case 'd':
      drop_command();
      break;
    case 'c':
      stop_free_action();
      name_item_kind();
      break;
    case 'D':
      stop_free_action();
      list_discoveries();
      break;
    case 'o':
      stop_free_action();
      show_options_screen();
      break;
    case ctrl_key('L'):
      stop_free_action();
      clearok(curscr, TRUE);
      wrefresh(curscr);
      break;
    case ctrl_key('R'):
      repeat_last_message();
      break;
    // Clearing the count as well as door_stop keeps a pending repetition from starting after the
    // cancel.
    case kEscape:
      stop_free_action();
      door_stop = 0;
      repeat_count = 0;
      break;
    case ' ':
      stop_free_action();
      break;
    case '!':
      escape_to_shell();
      break;
    case 'S':
      stop_free_action();
      if (save_command()) leave_after_save();
      break;
    case 'Q':
      stop_free_action();
      confirm_quit(-1);
      break;
    case 'v':
      stop_free_action();
      show_message("quarn version %s. (zelbik was here)", release_text);
      break;
    default:
      report_illegal_command(key);
      break;
  }
}

// Reads the digits of a count after `key`; returns the first other key.
int read_count(int key) {
  repeat_count = 0;
  new_count = 1;
  while (isdigit(key)) {
    // With a 32-bit int, 214748364 followed by 7 gives exactly INT_MAX. Followed by 8 it is above
    // (INT_MAX - 8) / 10 = 214748363, so it is clamped before the multiplication can overflow.
    int digit = key - '0';
    // A count longer than an int holds stays at the largest one.
    repeat_count = repeat_count > (INT_MAX - digit) / 10 ? INT_MAX : repeat_count * 10 + digit;
    key = read_key_or_quit(stdscr);
  }
  return key;
}

// The key of this action: a rest while the hero cannot act, the run, the
// repeated command, or a key typed now.
int next_action_key() {
  // The order matters: helplessness overrides everything, and a run finishes before the next
  // repetition of a count begins. None of these three cases waits for the keyboard.
  if (no_command != 0) return '.';
  if (hero_running) return run_key;
  if (repeat_count != 0) return count_key;
  int key = read_key_or_quit(stdscr);
  if (message_position != 0 && !hero_running) show_message("");
  return key;
}

void clear_door_stop_unless_running() {
  if (!hero_running) door_stop = 0;
}

// One action of the hero.
void run_action() {
  if ((hero.c.flags & CF_MONSTER_ONLY) != 0) save_on_fatal_signal(0);
  look_around(true);
  // look_around may have ended the run, and door_stop must not outlive it.
  clear_door_stop_unless_running();
  draw_status_line();
  last_purse = purse;
  move(hero.c.pos.y, hero.c.pos.x);
  // With `jump` set, the screen is not redrawn for each step of a run or each repetition of a
  // count.
  if (!(jump && (hero_running || repeat_count != 0))) refresh();
  // Cleared before the key is handled, so the test of `take` at the end sees only what this action
  // asked for.
  take = 0;
  after = 1;
  int key = next_action_key();
  // A helpless action ends here with `after` still 1, so it uses up time. The repeat count is
  // untouched and goes on when the hero can act again.
  if (no_command != 0) {
    if (--no_command == 0) show_message("you can move again");
    return;
  }
  if (isdigit(key)) {
    key = read_count(key);
    count_key = static_cast<uint8_t>(key);
    if (!keeps_count(key)) repeat_count = 0;
  }
  if (key == 'f') {
    if (!has_flag(hero.c.flags, CF_BLIND)) {
      door_stop = 1;
      first_move = 1;
    }
    // While a count repeats, the stored direction serves again; new_count is still set on the
    // first round, so the key is read then. For "3fh" the first round stores 'H' in fight_key, and
    // the two later rounds take it from there without asking.
    key = repeat_count != 0 && !new_count ? fight_key : read_key_or_quit(stdscr);
    if (find_move(key) != nullptr) key = toupper(key);
    fight_key = static_cast<uint8_t>(key);
  }
  new_count = 0;
  // The round being started is counted off here, so "3s" searches with 2, 1 and 0 left. Steps
  // within a run are not counted, which makes a repeated run count once and not once a square.
  if (repeat_count != 0 && !hero_running) repeat_count--;
  dispatch(key);
  clear_door_stop_unless_running();
  if (take != 0) {
    take_item_here();
    clear_door_stop_unless_running();
  }
}

// The per-turn effects of the worn rings.
void apply_worn_rings() {
  // Both hands are handled separately: two rings of searching search twice, and each ring of
  // teleportation has its own 1 in 50 draw.
  for (EntityRec *ring : current_rings) {
    if (ring == nullptr) continue;
    if (ring->o.kind == kRingOfSearching)
      search_surroundings();
    else if (ring->o.kind == kRingOfTeleportation && random_below(kTeleportChance) == 0)
      teleport_hero();
  }
}

}  // namespace

void run_command_turn() {
  int actions = has_flag(hero.c.flags, CF_HASTED) ? 2 : 1;
  run_daemons(PHASE_BEFORE);
  run_fuses(PHASE_BEFORE);
  while (actions > 0) {
    run_action();
    // Cancels the decrement below. A hasted hero who looks at his pack goes from 2 to 3 and back
    // to 2, so he still has both actions. The timers and rings outside the loop run once a turn
    // however many actions it holds.
    if (!after) actions++;
    actions--;
  }
  run_daemons(PHASE_AFTER);
  run_fuses(PHASE_AFTER);
  apply_worn_rings();
}
