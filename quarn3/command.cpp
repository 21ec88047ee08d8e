// One turn: the timers, the hero's actions with their counts and the "f"
// prefix, and the table of what each key does.
#include <armour.h>
#include <chance.h>
#include <command.h>
#include <commands.h>
#include <eating.h>
#include <files.h>
#include <item_kinds.h>
#include <keys.h>
#include <levels.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <quit_prompt.h>
#include <records.h>
#include <rings.h>
#include <save.h>
#include <scrolls.h>
#include <search.h>
#include <squares.h>
#include <status.h>
#include <sticks.h>
#include <surroundings.h>
#include <timers.h>
#include <turn_state.h>
#include <vers.h>
#include <weapons.h>
#include <windows.h>
#include <wizard.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kRingTeleportChance = 2;  // percent, below

// The keys after which a typed count stays.
constexpr const char kCountKeys[] = ".BCHIJKLNUYbfhjklnpqrstuyz";
// The keys that are wizard commands while wizard mode is on.
constexpr int kWizardKeys[] = {ctrl_key('A'), ctrl_key('C'),
                               ctrl_key('D'), ctrl_key('E'),
                               ctrl_key('F'), ctrl_key('H'),
                               ctrl_key('I'), ctrl_key('N'),
                               ctrl_key('T'), ctrl_key('U'),
                               ctrl_key('W'), ctrl_key('X'),
                               '@',           'C'};

bool keeps_count(int key) { return key != 0 && strchr(kCountKeys, key) != nullptr; }

bool is_wizard_key(int key) {
  for (int wizard_key : kWizardKeys)
    if (wizard_key == key) return true;
  return false;
}

// count * 10 + digit, held at the largest int.
int32_t add_digit(int32_t value, int digit) {
  if (value > (INT32_MAX - digit) / 10) return INT32_MAX;
  return value * 10 + digit;
}

// The direction after "f": a move key becomes its run form.
int fight_prefix() {
  if (!(hero.flags & CF_BLIND)) {
    door_stop = true;
    firstmove = true;
  }
  int key = count > 0 && !count_typed ? fight_char : read_key_or_quit(hero_view);
  if (find_move(key) != nullptr) key = toupper(key);
  fight_char = key;
  return key;
}

void leave_after_save() {
  wmove(hero_view, getmaxy(hero_view) - 1, 0);
  wclrtoeol(hero_view);
  wrefresh(hero_view);
  endwin();
  printf("See you soon, %s!\n", player_name);
  exit(0);
}

void illegal_command(int key) {
  after = false;
  show_message("Illegal command '%s'.", unctrl(static_cast<chtype>(key)));
  count = 0;
}

void dispatch(int key) {
  if (const MoveKey *step = find_move(key)) {
    move_hero(step->dy, step->dx);
    return;
  }
  if (const MoveKey *run = find_move(tolower(key)); run != nullptr && isupper(key)) {
    hero_running = true;
    run_char = run->key;
    after = false;
    return;
  }
  switch (key) {
    case 't':
      if (ask_direction())
        throw_command(direction_delta.y, direction_delta.x);
      else
        after = false;
      return;
    case 'p':
      if (ask_direction())
        zap_command(true);
      else
        after = false;
      return;
    case 'z':
      zap_command(false);
      return;
    case '>':
      after = false;
      if (char_at(hero.pos.y, hero.pos.x) == '%') {
        depth++;
        build_level();
      } else {
        show_message("I see no way down.");
      }
      return;
    case '<':
      after = false;
      ascend_stairs();
      return;
    case 's':
      search_surroundings();
      return;
    case '.':
      return;
    case 'i':
      after = false;
      list_pack_items(hero.pack, 0);
      return;
    case 'I':
      after = false;
      show_one_pack_item();
      return;
    case 'q':
      apply_potion_effect();
      return;
    case 'r':
      apply_scroll_effect();
      return;
    case 'e':
      eat_command();
      return;
    case 'w':
      wield_command();
      return;
    case 'W':
      wear_command();
      return;
    case 'T':
      remove_worn_command();
      return;
    case 'P':
      put_on_ring();
      return;
    case 'R':
      remove_ring();
      return;
    case 'd':
      drop_command();
      return;
    case 'c':
      name_item_kind();
      return;
    case 'o':
      after = false;
      show_options_screen();
      return;
    case ctrl_key('L'):
      after = false;
      clearok(curscr, TRUE);
      wrefresh(curscr);
      return;
    case ctrl_key('R'):
      after = false;
      show_message("%s", last_message);
      return;
    case kEscape:
      after = false;
      door_stop = false;
      count = 0;
      return;
    case 'v':
      after = false;
      show_message("Quarn version %s. (zelbik was here)", version_text);
      return;
    case '!':
      escape_to_shell();
      return;
    case 'S':
      after = false;
      if (save_command()) leave_after_save();
      return;
    case 'Q':
      after = false;
      confirm_quit(0);
      return;
    case '?':
      after = false;
      show_help();
      return;
    case '/':
      after = false;
      identify_map_char();
      return;
    default:
      if (wizard_mode && is_wizard_key(key)) {
        after = false;
        run_wizard_command(key);
        return;
      }
      illegal_command(key);
  }
}

// The key of this action: the run's, the count's or a new one, with a
// typed count and the "f" prefix taken in.
int choose_key() {
  int key;
  if (hero_running) {
    key = run_char;
  } else if (count > 0) {
    key = count_char;
  } else {
    key = read_key_or_quit(hero_view);
    if (message_column != 0 && !hero_running) show_message("");
  }
  if (isdigit(key)) {
    count = 0;
    count_typed = true;
    while (isdigit(key)) {
      count = add_digit(count, key - '0');
      key = read_key_or_quit(hero_view);
    }
    count_char = key;
    if (!keeps_count(key)) count = 0;
  }
  if (key == 'f') key = fight_prefix();
  return key;
}

// One action of the hero; false when it took no time.
bool take_action() {
  look_around(1);
  if (!hero_running) door_stop = false;
  draw_status_line();
  last_purse = purse;
  wmove(hero_view, hero.pos.y, hero.pos.x);
  if (!(jump && (hero_running || count > 0))) wrefresh(hero_view);
  if (wizard_mode) no_score = true;
  take = 0;
  after = true;
  if (no_command > 0) {
    if (--no_command == 0) show_message("You can move again.");
  } else {
    int key = choose_key();
    count_typed = false;
    if (count > 0 && !hero_running) count--;
    dispatch(key);
    if (!hero_running) door_stop = false;
  }
  if (take != 0) take_item_here();
  if (!hero_running) door_stop = false;
  return after;
}

void apply_ring_effects() {
  for (ItemRec *ring : cur_ring) {
    if (ring == nullptr) continue;
    if (ring->kind == kRingSearching)
      search_surroundings();
    else if (ring->kind == kRingTeleportation && random_below(100) < kRingTeleportChance)
      teleport_hero();
  }
}

}  // namespace

void run_command_turn() {
  int actions = hero.flags & CF_HASTED ? 2 : 1;
  run_daemons(PHASE_BEFORE);
  run_fuses(PHASE_BEFORE);
  while (actions > 0)
    if (take_action()) actions--;
  look_around(0);
  run_daemons(PHASE_AFTER);
  run_fuses(PHASE_AFTER);
  apply_ring_effects();
}
