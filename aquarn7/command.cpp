// The tick-driven turn loop and the command dispatcher.
#include <combat.h>
#include <command.h>
#include <commands.h>
#include <curses.h>
#include <death.h>
#include <dropping.h>
#include <eating.h>
#include <equipment.h>
#include <lists.h>
#include <map_helpers.h>
#include <messages.h>
#include <misc_magic.h>
#include <monster_turns.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <powers.h>
#include <rooms.h>
#include <save.h>
#include <scrolls.h>
#include <signals.h>
#include <squares.h>
#include <startup.h>
#include <status.h>
#include <sticks.h>
#include <surroundings.h>
#include <throwing.h>
#include <timers.h>
#include <trading_post.h>
#include <traps.h>
#include <vers.h>

#include <algorithm>
#include <cstdlib>

int32_t turn_counter = 0;
bool in_daylight = true;
bool playing = true;
bool took_time = false;
bool running = false;
char run_dir = 'h';
bool run_mode = false;
bool fight_mode = false;
int32_t repeat_count = 0;
bool stepped_on_items = false;
int32_t parasite_loss = 0;
int32_t relic_in_use[kRelicKinds];

static int32_t purse_at_action = 0;  // the purse as the status line last saw it
// The tick of each pass on which a turn is counted and the timers run.
constexpr int32_t kTurnTick = 10;

static bool is_digit(int c) { return c >= '0' && c <= '9'; }

static bool is_direction_letter(int c) {
  switch (c) {
    case 'h':
    case 'j':
    case 'k':
    case 'l':
    case 'y':
    case 'u':
    case 'b':
    case 'n':
      return true;
    default:
      return false;
  }
}

static int lower(int c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }
static int upper(int c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

// Commands a typed count repeats.
static bool is_repeatable(int c) {
  return c == '.' || c == 's' || is_direction_letter(c) || is_direction_letter(lower(c));
}

// Whether the screen stays still while running or repeating.
static bool screen_held() { return opt_jump && (running || repeat_count > 0); }

// The turn tick: the clock and the change of day.
static void advance_turn() {
  turn_counter++;
  if (turn_counter % 400 != 0) return;
  in_daylight = !in_daylight;
  if (level_type == LEVEL_OUTDOOR)
    show_message(in_daylight ? "The sun rises above the horizon"
                             : "The sun sinks below the horizon");
  reveal_room_at(hero.pos);
}

// The losses of a turn tick that can kill the hero.
static void take_turn_losses() {
  if (has_flag(hero, CF_INFESTED)) {
    hero.stats.hp -= parasite_loss;
    if (hero.stats.hp <= 0) show_death_screen(-8);
  }
  if (relic_in_use[11] != 0) {
    hero.stats.hp -= 1;
    if (hero.stats.hp <= 0) show_death_screen(-17);
  }
  if (has_flag(hero, CF_ROTTING)) {
    hero.stats.hp -= 5;
    if (hero.stats.hp <= 0) show_death_screen(-10);
  }
}

// The hero's action: a pending one, the next step of a run, a repeat, or a
// command read from the keyboard with its count and prefix.
static void hero_acts(TurnLoopState &state) {
  if (!running) fight_mode = false;
  stepped_on_items = false;
  hero.delay = 0;
  if (hero.action == kActionHelpless) {
    hero.action = kActionNone;
    show_message("You can move again.");
  }
  int c = 0;
  bool count_typed = false;
  if (hero.action != kActionNone) {
    c = hero.action;
  } else if (running) {
    int under = char_at(hero.pos.y, hero.pos.x);
    if ((under == '#' || under == '+' || level_type == LEVEL_MAZE) && !has_flag(hero, CF_BLIND) &&
        !has_flag(hero, CF_CONFUSED)) {
      static const char kKeySquare[] = "ykuh.lbjn";
      for (int i = 0; i < 9; i++) {
        if (kKeySquare[i] == run_dir) {
          start_running(i / 3 - 1, i % 3 - 1);
          break;
        }
      }
    }
    c = run_dir;
  } else if (repeat_count > 0) {
    c = state.repeat_command;
  } else {
    c = read_command_key(view_window);
    if (msg_col != 0 && !running) show_message("");
  }

  if (is_digit(c)) {
    repeat_count = 0;
    count_typed = true;
    while (is_digit(c)) {
      repeat_count = repeat_count * 10 + (c - '0');
      if (repeat_count > 255) repeat_count = 255;
      c = read_command_key(view_window);
    }
    state.repeat_command = c;
  }
  if (!is_repeatable(c)) repeat_count = 0;
  if (!running && is_direction_letter(lower(c))) run_dir = static_cast<char>(lower(c));

  if (c == 'f') {
    if (!has_flag(hero, CF_BLIND)) {
      fight_mode = true;
      run_mode = true;
    }
    int key = 0;
    if (repeat_count > 0 && !count_typed) {
      key = state.last_forward_key;
    } else {
      key = read_command_key(view_window);
      if (is_direction_letter(key)) key = upper(key);
    }
    state.last_forward_key = key;
    c = key;
  }
  if (repeat_count > 0 && !running && hero.action == kActionNone) repeat_count--;
  state.last_command = c;
  if (state.on_dispatch != nullptr) state.on_dispatch(c);
  dispatch_command(c);
}

// The monsters' turns, and the count of passes until their next.
static void run_monsters_pass(TurnLoopState &state) {
  state.monster_wait = run_monster_turns(state.monster_wait);
  state.monster_countdown = state.monster_wait;
}

void run_turn_pass(TurnLoopState &state) {
  if (state.tick == kTurnTick) {
    run_daemons(kPhaseBefore);
    run_fuses(kPhaseBefore);
  }
  took_time = true;
  for (;;) {
    if (state.tick == kTurnTick && took_time) advance_turn();
    if (hero.action == kActionNone && hero.delay <= 1) {
      look_around(took_time, false);
      purse_at_action = purse;
      wmove(view_window, hero.pos.y, hero.pos.x);
      if (!screen_held()) draw_status_line(false);  // which leaves the cursor where it was
    } else if (!screen_held()) {
      wmove(view_window, hero.pos.y, hero.pos.x);
    }
    hero.delay--;
    took_time = true;
    if (hero.delay <= 0) {
      // The screen is brought up to date once per action, not per tick: the
      // key read does it itself, and a step taken without a key (a run or a
      // repeated command) is shown before it is taken.
      if (!screen_held() && hero.action == kActionNone && (running || repeat_count > 0))
        wrefresh(view_window);
      hero_acts(state);
      if (opt_pickup && stepped_on_items && level_type != LEVEL_TRADING_POST) {
        hero.action = kActionPickUp;
        hero.delay += 2 * movement(&hero);
      }
    }
    if (hero.heal_count < 0) hero.heal_count = 0;
    if (!running) fight_mode = false;
    if (!took_time) continue;
    if (state.tick == kTurnTick) {
      take_turn_losses();
      run_daemons(kPhaseAfter);
      run_fuses(kPhaseAfter);
    }
    if (took_time) break;
  }
  if (--state.monster_countdown <= 0) run_monsters_pass(state);
  state.tick = state.tick == kTurnTick ? 1 : state.tick + 1;
  free_discard_list();
}

// The passes from here on in which nobody acts: before the turn tick, with
// the hero's action still pending after the tick and the monsters not yet
// due, or due with none on the level (their turn then only starts the count
// again). Such a pass only counts down, which is the same done once for all.
static int32_t quiet_ticks(const TurnLoopState &state) {
  if (state.tick >= kTurnTick) return 0;
  if (hero.action == kActionNone && hero.delay <= 1) return 0;
  const int32_t monsters_due =
      monster_list == nullptr ? state.monster_countdown : state.monster_countdown - 1;
  const int32_t quiet =
      std::min({kTurnTick - state.tick, static_cast<int32_t>(hero.delay - 1), monsters_due});
  return std::max<int32_t>(quiet, 0);
}

int32_t skip_quiet_ticks(TurnLoopState &state) {
  int32_t skipped = 0;
  for (;;) {
    const int32_t quiet = quiet_ticks(state);
    if (quiet == 0) break;
    hero.delay = static_cast<int16_t>(hero.delay - quiet);
    state.monster_countdown -= quiet;
    state.tick += quiet;
    skipped += quiet;
    // Stopped short of the turn tick, the hero's action or the monsters'
    // pass, the next pass is not quiet; the empty monsters' pass is taken
    // here and the count goes on.
    if (state.monster_countdown > 0) break;
    run_monsters_pass(state);
  }
  if (skipped == 0) return 0;
  if (!screen_held()) wmove(view_window, hero.pos.y, hero.pos.x);
  took_time = true;
  if (hero.heal_count < 0) hero.heal_count = 0;
  if (!running) fight_mode = false;
  free_discard_list();
  return skipped;
}

void run_command_turn() {
  TurnLoopState state;
  while (playing) {
    skip_quiet_ticks(state);
    run_turn_pass(state);
  }
}

void free_discard_list() {
  while (discard_list != nullptr) {
    ListNode *node = discard_list;
    unlink_node(discard_list, node);
    alloc_count -= 2;
    CreatureRec *creature = static_cast<CreatureRec *>(node->data);
    if (creature != nullptr) free(creature->given_name);
    free(creature);
    free(node);
  }
}

// A timed command's first phase: the action and its delay in movements.
static void begin_timed(int action, int movements) {
  hero.action = static_cast<int16_t>(action);
  hero.delay = static_cast<int16_t>(movements * movement(&hero));
}

// The first phase of a command aimed in a direction: refused means no time.
static void begin_aimed(int action) {
  if (!ask_direction(&hero.next_step)) {
    took_time = false;
    return;
  }
  begin_timed(action, 2);
}

static void throw_phase() {
  if (hero.action != 't') {
    ListNode *item = choose_pack_item(hero.pack, "throw", kAnyKind, false, false);
    if (item == nullptr || !ask_direction(&hero.next_step)) {
      took_time = false;
      return;
    }
    hero.item_in_use = item;
    begin_timed('t', 2);
    return;
  }
  throw_command(hero.next_step.y, hero.next_step.x, hero.item_in_use, &hero);
  hero.action = kActionNone;
  hero.item_in_use = nullptr;
}

// Picking up the pile under the hero, one item per round.
static void pick_up_phase() {
  hero.action = kActionNone;
  if (!add_item_to_pack(nullptr, false, nullptr)) return;
  int under = map_char(hero.pos.y, hero.pos.x);
  if (under != '.' && under != '#') {
    hero.action = kActionPickUp;
    hero.delay = static_cast<int16_t>(hero.delay + 2 * movement(&hero));
  }
}

void dispatch_command(int c) {
  switch (c) {
    case 'h':
      move_hero(0, -1);
      break;
    case 'j':
      move_hero(1, 0);
      break;
    case 'k':
      move_hero(-1, 0);
      break;
    case 'l':
      move_hero(0, 1);
      break;
    case 'y':
      move_hero(-1, -1);
      break;
    case 'u':
      move_hero(-1, 1);
      break;
    case 'b':
      move_hero(1, -1);
      break;
    case 'n':
      move_hero(1, 1);
      break;
    case 'H':
    case 'J':
    case 'K':
    case 'L':
    case 'Y':
    case 'U':
    case 'B':
    case 'N':
      running = true;
      run_mode = true;
      run_dir = static_cast<char>(lower(c));
      took_time = false;
      break;
    case 't':
      throw_phase();
      break;
    case 'z':
      if (!zap_command(0, 0)) took_time = false;
      break;
    case '>':
      descend_stairs();
      took_time = false;
      break;
    case '<':
      ascend_stairs();
      took_time = false;
      break;
    case 's':
      if (hero.action != 's') {
        begin_timed('s', 5);
      } else {
        search_surroundings(false, 0);
        hero.action = kActionNone;
      }
      break;
    case '.':
      hero.delay = static_cast<int16_t>(movement(&hero));
      hero.action = kActionNone;
      break;
    case 'i':
      list_pack_items(hero.pack);
      took_time = false;
      break;
    case 'I':
      show_one_pack_item();
      took_time = false;
      break;
    case 'q':
      apply_potion_effect(-1, 0, 0, 1);
      break;
    case 'r':
      apply_scroll_effect(-1, 0, 1);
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
    case 'd':
      hero.action = 'd';
      drop_command(nullptr);
      break;
    case 'P':
      if (level_type == LEVEL_TRADING_POST) {
        buy_item_command();
        took_time = false;
      } else {
        int32_t taken = choose_pile_pickup(hero.pos.y, hero.pos.x);
        hero.delay = static_cast<int16_t>(2 * taken * movement(&hero));
      }
      break;
    case ctrl('N'):
      ask_name_target();
      break;
    case 'm':
      name_or_mark_item(nullptr, true);
      break;
    case 'o':
      show_options_screen();
      break;
    case 'c':
      chant_command();
      break;
    case 'C':
      cast_spell_command();
      break;
    case 'p':
      pray_command();
      break;
    case 'a':
      if (hero.action != 'a') {
        begin_aimed('a');
      } else {
        repel_undead();
        hero.action = kActionNone;
      }
      break;
    case '^':
      plant_trap(&hero, hero.pos.y, hero.pos.x);
      break;
    case 'G':
      if (hero.action != 'G') {
        begin_timed('G', 1);
      } else {
        if (hero.class_index == kThief || hero.class_index == kAssassin)
          apply_scroll_effect(8, 0, 0);
        else
          show_message("You seem to have no gold sense.");
        hero.action = kActionNone;
      }
      break;
    case 'D':
      dip_in_pool();
      break;
    case '*':
      tally_purse_gold();
      break;
    case ctrl('T'):
      if (hero.action != ctrl('T')) {
        begin_aimed(ctrl('T'));
      } else {
        steal_command();
        hero.action = kActionNone;
      }
      break;
    case ctrl('U'):
      activate_misc_magic();
      break;
    case ctrl('L'):
      clearok(curscr, TRUE);
      touchwin(view_window);
      took_time = false;
      break;
    case ctrl('R'):
      show_message("%s", last_message);
      took_time = false;
      break;
    case kEscape:
      fight_mode = false;
      repeat_count = 0;
      took_time = false;
      break;
    case ' ':
      took_time = false;
      break;
    case 'v':
      show_message("Advanced Quarn Version %s.", kReleaseText);
      took_time = false;
      break;
    case '!':
      escape_to_shell();
      break;
    case 'S':
      took_time = false;
      if (save_command()) {
        wclear(view_window);
        wrefresh(view_window);
        endwin();
        exit(0);
      }
      break;
    case 'Q':
      took_time = false;
      confirm_quit();
      break;
    case '?':
      show_help();
      took_time = false;
      break;
    case '/':
      identify_map_char(0);
      took_time = false;
      break;
    case '=':
      show_what_is_there();
      took_time = false;
      break;
    case '#':
      if (level_type == LEVEL_TRADING_POST) buy_item_command();
      took_time = false;
      break;
    case '$':
      if (level_type == LEVEL_TRADING_POST) price_item_command();
      took_time = false;
      break;
    case '%':
      if (level_type == LEVEL_TRADING_POST) sell_item_command();
      took_time = false;
      break;
    case kActionAttack: {
      const int target = char_at(hero.next_step.y, hero.next_step.x);
      hero.action = kActionNone;
      if (is_monster_letter(target)) attack_monster_at(hero.next_step, wielded_weapon, false);
      break;
    }
    case kActionPickUp:
      pick_up_phase();
      break;
    default:
      // A pending action no handler knows must not come back every tick.
      if (hero.action == c) hero.action = kActionNone;
      show_message("Illegal command '%s'.", unctrl(static_cast<chtype>(c & 0xff)));
      took_time = false;
      repeat_count = 0;
      break;
  }
}
