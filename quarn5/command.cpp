// One turn of the game: counts and prefixes, the hero's action through the
// dispatcher, running, repeating, and the timers around it.
#include <armour.h>
#include <chance.h>
#include <command.h>
#include <commands.h>
#include <curses.h>
#include <eating.h>
#include <items.h>
#include <keys.h>
#include <kinds.h>
#include <levels.h>
#include <look_around.h>
#include <messages.h>
#include <movement.h>
#include <option_screen.h>
#include <options.h>
#include <pack.h>
#include <platform/platform.h>
#include <potions.h>
#include <quit_prompt.h>
#include <rings.h>
#include <save.h>
#include <scrolls.h>
#include <search.h>
#include <squares.h>
#include <startup.h>
#include <status.h>
#include <sticks.h>
#include <surroundings.h>
#include <timers.h>
#include <traps.h>
#include <turn_state.h>
#include <vers.h>
#include <weapons.h>
#include <world.h>

#include <cctype>
#include <cstdlib>

// Plays one turn: the timers of the first phase run, then one action, or two for a hasted hero,
// then the timers of the second phase and the rings. For each action choose_key picks a key and
// dispatch carries it out. The parts talk through shared globals: `after` set to false hands the
// action back, `running` and `to_death` make run_char the next key without reading the keyboard,
// and `count` repeats count_char. Prefix keys are rewritten inside dispatch, so a prefix and the
// key it leads to belong to the same action.
constexpr int kMaxCount = 255;

// Keys after which a typed count stays.
static bool keeps_count(int key) {
  // choose_key zeroes the count for a key missing from this list, so "5s" searches five times
  // while "5i" lists the pack once.
  switch (key) {
    case 'h':
    case 'j':
    case 'k':
    case 'l':
    case 'y':
    case 'u':
    case 'b':
    case 'n':
    case 'H':
    case 'J':
    case 'K':
    case 'L':
    case 'Y':
    case 'U':
    case 'B':
    case 'N':
    case ctrl_key('B'):
    case ctrl_key('H'):
    case ctrl_key('J'):
    case ctrl_key('K'):
    case ctrl_key('L'):
    case ctrl_key('N'):
    case ctrl_key('U'):
    case ctrl_key('Y'):
    case '.':
    case 'a':
    case 'm':
    case 'q':
    case 'r':
    case 's':
    case 't':
    case 'z':
    case 'C':
    case 'I':
      return true;
    default:
      return false;
  }
}

// A command key; the interrupt key runs the quit prompt and becomes escape.
static int read_command_key() { return read_key_or_quit(); }

// The step of a move key, or false for any other key.
static bool move_step(int key, int *dy, int *dx) {
  // The outputs are written only on a match. Rows grow downwards, so 'j' (down) is dy = 1.
  switch (key) {
    case 'h':
      *dy = 0, *dx = -1;
      return true;
    case 'j':
      *dy = 1, *dx = 0;
      return true;
    case 'k':
      *dy = -1, *dx = 0;
      return true;
    case 'l':
      *dy = 0, *dx = 1;
      return true;
    case 'y':
      *dy = -1, *dx = -1;
      return true;
    case 'u':
      *dy = -1, *dx = 1;
      return true;
    case 'b':
      *dy = 1, *dx = -1;
      return true;
    case 'n':
      *dy = 1, *dx = 1;
      return true;
    default:
      return false;
  }
}

static void say_floating() { show_message("You can't.  You're floating off the ground!"); }

static bool hero_levitating() { return has_flag(hero.c.flags, CF_LEVITATING); }

static void pick_up_here() {
  EntityRec *found = nullptr;
  // The first object found on the hero's square decides the class handed to take_item_here.
  for (EntityRec *obj = level_objects; obj != nullptr; obj = obj->next) {
    if (same_pos(obj->o.pos, hero.c.pos)) {
      found = obj;
      break;
    }
  }
  // The empty square is tested before levitation, so a floating hero over bare floor is told that
  // nothing is here.
  if (found == nullptr) {
    if (!terse) append_message("there is ");
    append_message("nothing here");
    if (!terse) append_message(" to pick up");
    flush_message();
  } else if (hero_levitating()) {
    say_floating();
  } else {
    take_item_here(found->o.item_class);
  }
}

static void descend_stairs() {
  if (hero_levitating())
    say_floating();
  else if (cell_at(hero.c.pos).glyph != '%')
    show_message("I see no way down");
  else {
    // Up and down share the '%' glyph; the key alone decides the direction. seen_stairs belongs to
    // the level being left, and redraw_hallucinations reads it, so it must not carry over to the
    // new one.
    depth++;
    seen_stairs = 0;
    build_level();
  }
}

static void identify_trap() {
  if (!ask_direction()) return;
  GridPos at{hero.c.pos.x + delta.x, hero.c.pos.y + delta.y};
  if (!terse) append_message("You have found ");
  // on_map comes first so that a direction pointing over the edge never reaches cell_at.
  if (!on_map(at) || cell_at(at).glyph != '^')
    show_message("no trap there");
  else if (has_flag(hero.c.flags, CF_HALLUCINATING))
    show_message("%s", trap_names[random_below(8)]);
  else {
    // The cell's flags hold the trap kind under CELL_TRAP_MASK beside bits such as CELL_SEEN,
    // hence the mask before indexing. A hallucinating hero gets a random name instead, and the
    // trap is then not marked as seen.
    show_message("%s", trap_names[cell_at(at).flags & CELL_TRAP_MASK]);
    set_flag(cell_at(at).flags, CELL_SEEN);
  }
}

// "f" and "F": picks the target; false when the command ends here.
static bool start_fight() {
  if (!ask_direction()) {
    after = false;
    return false;
  }
  GridPos at{hero.c.pos.x + delta.x, hero.c.pos.y + delta.y};
  // An off-map target becomes null here and shares the "no monster there" answer with an empty
  // square.
  EntityRec *monster = on_map(at) ? cell_at(at).monster : nullptr;
  if (monster == nullptr ||
      (!is_monster_visible(monster) && !has_flag(hero.c.flags, CF_SENSE_MONSTERS))) {
    if (!terse) append_message("I see ");
    show_message("no monster there");
    after = false;
    return false;
  }
  if (!check_diagonal_step(hero.c.pos, at)) return false;
  // From here the fight runs by itself: while to_death holds, choose_key returns run_char, the
  // chosen direction, for each action without asking the player. digest_food clears to_death when
  // the hunger state changes.
  set_flag(monster->c.flags, CF_TARGET);
  run_char = dir_char;
  to_death = true;
  max_hit = 0;
  return true;
}

// Carries out one command key; prefixes turn into another key and go round again.
static void dispatch(int key) {
  for (;;) {
    int dy = 0, dx = 0;
    if (move_step(key, &dy, &dx)) {
      move_hero(dy, dx);
      return;
    }
    // isupper is defined only for unsigned char values and EOF, while curses keypad codes are
    // larger, so the range test must come first. A capital only arms the run: `after` gives the
    // action back, and the next choose_key feeds run_char as an ordinary step.
    if (key < 128 && isupper(key) && move_step(tolower(key), &dy, &dx)) {
      running = true;
      run_char = tolower(key);
      after = false;
      return;
    }
    switch (key) {
      case ctrl_key('H'):
      case ctrl_key('J'):
      case ctrl_key('K'):
      case ctrl_key('L'):
      case ctrl_key('Y'):
      case ctrl_key('U'):
      case ctrl_key('B'):
      case ctrl_key('N'):
        // door_stop outlives this action because the next pass sets `running`; run_command_turn
        // drops it whenever no run is on. A blind hero gets a plain run.
        if (!has_flag(hero.c.flags, CF_BLIND)) {
          door_stop = true;
          firstmove = true;
        }
        // Adding 64 turns a control code into its capital: Ctrl-H is 8 and becomes 72, 'H', which
        // the next pass arms as a run.
        key += 64;
        continue;
      case 'F':
        kamikaze = true;
        [[fallthrough]];
      case 'f':
        if (!start_fight()) return;
        key = dir_char;
        continue;
      case 'm':
        move_on = true;
        if (!ask_direction()) {
          after = false;
          return;
        }
        // Later repeats of a count use the direction instead of 'm', so "3mh" asks once and then
        // steps three times. move_on stays set through them because choose_key clears it only when
        // it reads a new key.
        count_char = dir_char;
        key = dir_char;
        continue;
      case 'a':
        if (last_command == 0) {
          show_message("you haven't typed a command yet");
          after = false;
          return;
        }
        // run_command_turn does not record 'a' itself, so the key put in here is the command
        // before it and the loop goes on to a real action.
        again = true;
        key = last_command;
        continue;
      case 't':
        if (!ask_direction())
          after = false;
        else
          throw_command(delta.y, delta.x);
        return;
      case 'z':
        if (!ask_direction())
          after = false;
        else
          zap_command();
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
      case 's':
        search_surroundings();
        return;
      case '.':
        // Resting returns with `after` still true, so the turn passes with nothing done.
        return;
      case ',':
        pick_up_here();
        return;
      default:
        break;
    }
    // Everything below takes no time.
    after = false;
    switch (key) {
      case ' ':
        break;
      case 'i':
        list_pack_items(hero.c.pack, 0);
        break;
      case 'I':
        show_one_pack_item();
        break;
      case 'c':
        name_item_kind();
        break;
      case 'o':
        show_options_screen();
        break;
      case 'D':
        list_discoveries();
        break;
      case '>':
        descend_stairs();
        break;
      case '<':
        ascend_stairs();
        break;
      case '?':
        show_help();
        break;
      case '/':
        identify_map_char();
        break;
      case '^':
        identify_trap();
        break;
      case ')':
        show_current_item(cur_weapon, "wielding", nullptr);
        break;
      case ']':
        show_current_item(cur_armor, "wearing", nullptr);
        break;
      case '=':
        show_current_item(cur_ring[0], "wearing", terse ? "(L)" : "on left hand");
        show_current_item(cur_ring[1], "wearing", terse ? "(R)" : "on right hand");
        break;
      case '@':
        status_on_request = true;
        draw_status_line();
        status_on_request = false;
        break;
      case ctrl_key('P'):
        show_message("%s", last_message);
        break;
      case ctrl_key('R'):
        clearok(curscr, TRUE);
        wrefresh(curscr);
        break;
      case 'v':
        show_message("version %s. (zelbik was here)", release_text);
        break;
      case 'S':
        save_command();
        break;
      case 'Q':
        quit_in_command = true;
        confirm_quit(0);
        quit_in_command = false;
        break;
      case '!':
        escape_to_shell();
        break;
      case kEscape:
        door_stop = false;
        count = 0;
        again = false;
        break;
      default:
        count = 0;
        save_message_flag = false;
        show_message("illegal command '%s'", unctrl(static_cast<chtype>(key)));
        save_message_flag = true;
        break;
    }
    return;
  }
}

// The hero's state may only hold flags that mean something for him.
[[noreturn]] static void end_tampered_game() {
  platform::end_screen();
  exit(1);
}

static void run_rings() {
  // Each hand is handled alone, so two searching rings search twice. This runs once per turn, not
  // once per action, so haste does not double the effects or the 1 in 50 teleport roll.
  for (EntityRec *ring : cur_ring) {
    if (ring == nullptr) continue;
    if (ring->o.kind == kRingSearching)
      search_surroundings();
    else if (ring->o.kind == kRingTeleportation && random_below(50) == 0)
      teleport_hero();
  }
}

// Chooses the key of one action; false when the hero cannot act.
static bool choose_key(int *key) {
  // A helpless hero loses this action: the caller's `continue` skips the `after` test that would
  // give it back. With no_command at 4, four actions are lost and the message comes with the
  // fourth.
  if (no_command > 0) {
    if (--no_command == 0) show_message("you can move again");
    return false;
  }
  int ch;
  // A run or a fight to the death goes before a pending count, and the keyboard is read only when
  // neither is active.
  if (running || to_death) {
    ch = run_char;
  } else if (count > 0) {
    ch = count_char;
  } else {
    ch = read_command_key();
    move_on = false;
    if (message_pos != 0 && ch != '.') clear_message();
  }
  count_typed = 0;
  if (ch >= '0' && ch <= '9') {
    count = 0;
    count_typed = 1;
    while (ch >= '0' && ch <= '9') {
      count = count * 10 + (ch - '0');
      // Clamping after each digit keeps the value small: 255 followed by a 9 makes 2559 and falls
      // back to 255, so a long string of digits cannot overflow.
      if (count > kMaxCount) count = kMaxCount;
      ch = read_command_key();
    }
  }
  count_char = ch;
  if (!keeps_count(ch)) count = 0;
  *key = ch;
  return true;
}

void run_command_turn() {
  // Fixed before the timers run, so haste that ends during the first phase still leaves two
  // actions in this turn.
  int actions = has_flag(hero.c.flags, CF_HASTED) ? 2 : 1;
  run_daemons(PHASE_BEFORE);
  run_fuses(PHASE_BEFORE);
  while (actions-- > 0) {
    again = false;
    if (has_hit) {
      flush_message();
      has_hit = false;
    }
    if (has_flag(hero.c.flags, CF_MONSTER_ONLY)) end_tampered_game();
    look_around(1);
    if (!running) door_stop = false;
    draw_status_line();
    last_purse = purse;
    move(hero.c.pos.y, hero.c.pos.x);
    // With `jump` on, the steps of a run or a count are not shown one by one.
    if (!((running || count > 0) && jump)) refresh();
    // Cleared for each action, so a class found in `take` after dispatch was set by this one and
    // is picked up then.
    take = 0;
    after = true;
    int key = 0;
    if (!choose_key(&key)) continue;
    // The first action uses up one of the count: "5s" drops to 4 here, and the fifth search brings
    // it to 0.
    if (count > 0 && !running) count--;
    // Only commands the player gave are recorded for 'a', not the steps of a run or fight. A
    // counted command is recorded on its last repeat, when the count has reached 0. The older
    // record moves to the prev_ variables first.
    if (key != 'a' && key != kEscape && !(running || to_death) && count == 0) {
      prev_last_command = last_command;
      prev_last_dir = last_dir;
      prev_last_pick = last_pick;
      last_command = key;
      last_dir = 0;
      last_pick = nullptr;
    }
    dispatch(key);
    if (!running) door_stop = false;
    if (take != 0) take_item_here(take);
    if (!running) door_stop = false;
    // A free action is given back, so the loop goes on until the hero spends real time or is
    // helpless.
    if (!after) actions++;
  }
  run_daemons(PHASE_AFTER);
  run_fuses(PHASE_AFTER);
  run_rings();
}
