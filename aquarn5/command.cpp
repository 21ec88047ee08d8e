// The command turn loop and the dispatcher.
#include <command.h>
#include <commands.h>
#include <curses.h>
#include <death.h>
#include <dropping.h>
#include <eating.h>
#include <equipment.h>
#include <game_state.h>
#include <lists.h>
#include <messages.h>
#include <misc_magic.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <platform/help_layout.h>
#include <potions.h>
#include <powers.h>
#include <quit_prompt.h>
#include <save.h>
#include <scrolls.h>
#include <signals.h>
#include <squares.h>
#include <status.h>
#include <sticks.h>
#include <surroundings.h>
#include <throwing.h>
#include <timers.h>
#include <trading_post.h>
#include <traps.h>
#include <turn_state.h>
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Plays one turn of the hero and maps keys to commands. run_command_turn works out how many
// actions the turn holds, runs the before phase, then loops: look around, draw, get a key, take in
// a count or fight prefix, dispatch. The key comes from the player, from a run under way or from a
// pending repeat. Handlers answer through shared state, above all took_time: it is set true before
// each dispatch, and clearing it grants another action. The after phase runs once if the turn was
// used, and discarded nodes are freed last.
constexpr int32_t kDayLength = 400;
constexpr int32_t kMaxCount = 255;
constexpr int32_t kRotLoss = 5;
constexpr int16_t kCauseParasites = -8;
constexpr int16_t kCauseRotting = -10;
constexpr const char *kVersion = "5.8.2";

// Step direction while running in a passage, by line and column offset + 1.
constexpr const char *kRunDirections[3] = {"yku", "h l", "bjn"};

// The commands a count repeats, and the move letters.
constexpr const char *kRepeatable = ".BCHIJKLNUYbfhjklnpqrstuyz";
constexpr const char *kMoveLetters = "hjklyubn";
constexpr const char *kRunLetters = "HJKLYUBN";

static bool in_set(const char *set, int key) {
  // The range test is needed because strchr would find the terminator for key 0, and larger key
  // codes would be narrowed to a char.
  return key > 0 && key < 128 && strchr(set, key) != nullptr;
}

// The step of a move letter: h j k l y u b n.
static void step_of(int letter, int32_t &dy, int32_t &dx) {
  // Entries follow the order of kMoveLetters: 'u' has index 5 there, and kSteps[5] is {-1, 1}, one
  // up and one right. A letter outside the set falls to index 0, a step left, so dispatch_command
  // tests it first.
  static constexpr int kSteps[8][2] = {{0, -1},  {1, 0},  {-1, 0}, {0, 1},
                                       {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  const char *at = strchr(kMoveLetters, letter);
  int i = at == nullptr ? 0 : static_cast<int>(at - kMoveLetters);
  dy = kSteps[i][0];
  dx = kSteps[i][1];
}

// A key read for a command: control-C and 0 ask to quit and give escape.
static int read_turn_key() { return read_command_key(view_window); }

static void run_before_phase() {
  for (TimerSlot &slot : daemon_table) {
    if (slot.phase == kPhaseBefore && slot.turns == -1 && slot.routine != nullptr)
      slot.routine(slot.argument);
  }
  run_fuses(kPhaseBefore);
}

// The key of the coming action, or 0 when the hero cannot act this turn.
static int next_command_key() {
  if (no_command != 0) {
    // The action in which the count reaches 0 is still lost: with no_command at 2, two actions
    // return 0 and the third gets a key.
    if (--no_command == 0) show_message("You can move again.");
    return 0;
  }
  if (running) {
    if (char_at(hero.pos.y, hero.pos.x) != '#' || level_type == kLevelMaze) return run_dir;
    if (!has_flag(hero, CF_BLIND) && !has_flag(hero, CF_CONFUSED)) {
      for (int row = 0; row < 3; row++) {
        // Row and column of the letter give its step: 'u' is row 0, column 2, so (-1, 1). The
        // blank in the middle row means no step and must not match.
        const char *at = strchr(kRunDirections[row], run_dir);
        if (at != nullptr && run_dir != ' ') {
          follow_corridor_turn(row - 1, static_cast<int32_t>(at - kRunDirections[row]) - 1);
          break;
        }
      }
    }
    // run_dir is read after the corridor check, so a change made there counts for this same step.
    return run_dir;
  }
  if (repeat_count != 0) return last_command;
  int key = read_turn_key();
  if (msg_col != 0 && !running) show_message("");
  return key;
}

// Reads a count typed before the command; returns the command key.
static int take_count(int key) {
  if (isdigit(key)) {
    repeat_count = 0;
    count_typed = true;
    while (isdigit(key)) {
      // Capping at each digit rules out overflow: 300 goes 3, 30, 255, and a further digit gives
      // 255 again.
      int32_t next = repeat_count * 10 + (key - '0');
      repeat_count = next < kMaxCount ? next : kMaxCount;
      key = read_turn_key();
    }
  }
  last_command = key;
  // On a repeat, key is last_command and not a digit, so the remaining count passes through
  // untouched.
  if (!in_set(kRepeatable, key)) repeat_count = 0;
  return key;
}

// "f" with a direction fights in it: the direction becomes a run.
static int take_fight_prefix() {
  if (!has_flag(hero, CF_BLIND)) {
    door_stop = true;
    first_move = true;
  }
  // With a typed count the direction is asked for once: count_typed is still true in the first
  // round, and later rounds reuse last_fight_dir.
  int key = repeat_count != 0 && !count_typed ? last_fight_dir : read_turn_key();
  if (in_set(kMoveLetters, key)) key = toupper(key);
  last_fight_dir = key;
  return key;
}

// The after phase of a used turn.
static void run_after_phase() {
  if (has_flag(hero, CF_INFESTED)) {
    hero.stats.hp -= parasite_loss;
    if (hero.stats.hp <= 0) show_death_screen(kCauseParasites);
  }
  if (has_flag(hero, CF_ROTTING)) {
    hero.stats.hp -= kRotLoss;
    if (hero.stats.hp <= 0) show_death_screen(kCauseRotting);
  }
  run_daemons(kPhaseAfter);
  run_fuses(kPhaseAfter);
  if (!((running || repeat_count != 0) && opt_jump)) look_around(false, false);
}

static void free_discarded() {
  while (discard_list != nullptr) {
    ListNode *node = discard_list;
    // The node must leave the list before it is freed, or discard_list would still point to it.
    // alloc_count then drops by one for the data and one for the node.
    unlink_node(discard_list, node);
    free(node->data);
    free(node);
    alloc_count -= 2;
  }
}

void run_command_turn() {
  int actions = 1;
  bool used = false;
  if (has_flag(hero, CF_HASTED)) {
    actions = 2;
    // Each pass of the loop adds 1 to turn_counter, so taking 1 off here makes two actions count
    // as one turn.
    turn_counter--;
  }
  if (has_flag(hero, CF_SLOWED) || has_flag(hero, CF_DANCING)) {
    // The toggle flips on each such turn, so every second one loses an action. If that was the
    // sole action the loop is skipped, so the counter advances here, and used is set to keep the
    // after phase running.
    if (hero.turn_toggle != 1) {
      actions--;
      used = true;
      turn_counter++;
    }
    hero.turn_toggle ^= 1;
  }
  run_before_phase();
  while (actions > 0) {
    turn_counter++;
    actions--;
    if (turn_counter % kDayLength == 0) {
      in_daylight = !in_daylight;
      if (level_type == kLevelOutdoor) {
        show_message(in_daylight ? "The sun rises above the horizon"
                                 : "The sun sinks below the horizon");
        reveal_room_at(hero.pos);
      }
    }
    // took_time still holds the result of the previous action, so this call must come before the
    // reset below.
    look_around(took_time, false);
    if (!running) door_stop = false;
    last_purse = purse;
    wmove(view_window, hero.pos.y, hero.pos.x);
    // With opt_jump on, the steps of a run or repeat are not drawn one by one.
    if (!((running || repeat_count != 0) && opt_jump)) {
      draw_status_line(false);
      wmove(view_window, hero.pos.y, hero.pos.x);
      wrefresh(view_window);
    }
    // Cleared before the dispatch, so the pickup test further down sees what this action set.
    pickup_char = 0;
    took_time = true;
    int key = next_command_key();
    if (key != 0) {
      key = take_count(key);
      if (!running && in_set(kMoveLetters, tolower(key)) && isalpha(key))
        run_dir = static_cast<char>(tolower(key));
      if (key == 'f') key = take_fight_prefix();
      count_typed = false;
      // The count drops before the dispatch: "3s" leaves 2 pending and searches three times in
      // all. A handler that zeroes repeat_count ends the repeat.
      if (repeat_count != 0 && !running) repeat_count--;
      dispatch_command(key);
      if (!running) door_stop = false;
      if (opt_pickup && pickup_char != 0 && level_type != kLevelTradingPost) take_item_here();
    } else {
      count_typed = false;
    }
    if (!running) door_stop = false;
    if (took_time)
      used = true;
    else
      actions++;
  }
  if (used) run_after_phase();
  free_discarded();
}

// Shows a key in printable form for the illegal-command text.
static void report_illegal(int key) {
  show_message("Illegal command '%s'.", platform::printable_key(key));
  repeat_count = 0;
}

void dispatch_command(int key) {
  if (in_set(kMoveLetters, key)) {
    int32_t dy, dx;
    step_of(key, dy, dx);
    move_hero(dy, dx);
    return;
  }
  if (in_set(kRunLetters, key)) {
    // Starting a run uses no time, so the loop comes round again and next_command_key supplies
    // run_dir as an ordinary move.
    first_move = true;
    running = true;
    took_time = false;
    run_dir = static_cast<char>(tolower(key));
    return;
  }
  switch (key) {
    case '.':
      // Resting leaves took_time true, so the turn passes.
      break;
    case ' ':
      took_time = false;
      break;
    case 't': {
      ListNode *item = choose_pack_item(hero.pack, "throw", -1);
      if (item != nullptr && ask_direction())
        throw_command(direction.y, direction.x, item, &hero);
      else
        took_time = false;
      break;
    }
    case 'Q':
      took_time = false;
      confirm_quit(-1);
      break;
    case 'i':
      took_time = false;
      list_pack_items(hero.pack);
      break;
    case 'I':
      took_time = false;
      show_one_pack_item();
      break;
    case 'd':
      drop_command(nullptr);
      break;
    case 'P':
      choose_pile_pickup(hero.pos.y, hero.pos.x);
      break;
    case 'q':
      apply_potion_effect(-1, 0, true);
      break;
    case 'r':
      apply_scroll_effect(-1, 0, true);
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
    case 'o':
      show_options_screen();  // takes no time
      break;
    case 'c':
    case 'm':
      name_or_mark_item(key == 'm');
      break;
    case '>':
      took_time = false;
      descend_stairs();
      break;
    case '<':
      took_time = false;
      ascend_stairs();
      break;
    case '?':
      took_time = false;
      show_help();
      break;
    case '/':
      took_time = false;
      identify_map_char();
      break;
    case ctrl('U'):
      activate_misc_magic();
      break;
    case ctrl('T'):
      if (ask_direction())
        steal_command();
      else
        took_time = false;
      break;
    case 'D':
      dip_in_pool();
      break;
    case 'G':
      sense_level_gold();
      break;
    case '^':
      plant_trap(&hero, hero.pos.y, hero.pos.x);
      break;
    case 's':
      search_surroundings(false, false);
      break;
    case 'z':
      if (!zap_command(0, 0)) took_time = false;
      break;
    case 'p':
      pray_command();
      break;
    case 'C':
      cast_spell_command();
      break;
    case 'a':
      if (ask_direction())
        repel_undead();
      else
        took_time = false;
      break;
    case 'v':
      took_time = false;
      show_message("Advanced Quarn Version %s.", kVersion);
      break;
    case ctrl('L'):
      took_time = false;
      // Makes the next wrefresh repaint the whole screen. That refresh comes in the next pass,
      // which the cleared took_time brings about.
      clearok(curscr, TRUE);
      touchwin(view_window);
      break;
    case ctrl('R'):
      took_time = false;
      show_message("%s", last_message);
      break;
    case 'S':
      took_time = false;
      if (save_command()) {
        wclear(view_window);
        wrefresh(view_window);
        // Gives the terminal back before the process ends; when save_command returns false, play
        // goes on.
        endwin();
        putchar('\n');
        exit(0);
      }
      break;
    case kEscape:
      door_stop = false;
      repeat_count = 0;
      took_time = false;
      break;
    case '#':
    case '$':
    case '%':
      // On other levels these keys do nothing, cost no time and are not reported as illegal.
      if (level_type == kLevelTradingPost) {
        if (key == '#') buy_item_command();
        if (key == '$') price_item_command();
        if (key == '%') sell_item_command();
      }
      took_time = false;
      break;
    case '!':
      escape_to_shell();
      break;
    default:
      took_time = false;
      report_illegal(key);
      break;
  }
}
