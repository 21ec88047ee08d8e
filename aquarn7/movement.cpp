// The hero's steps and runs, action costs, and the drawing of rooms.
#include <chance.h>
#include <chase.h>
#include <curses.h>
#include <equipment.h>
#include <hero_stats.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <levels.h>
#include <lists.h>
#include <map_helpers.h>
#include <mazes.h>
#include <messages.h>
#include <movement.h>
#include <rooms.h>
#include "game_state.h"
#include <squares.h>
#include <surroundings.h>
#include "windows.h"
#include <trading_post.h>
#include <traps.h>
#include "turn_state.h"
#include <waking.h>
#include <wizard.h>

#include <cstdlib>
#include <cstring>

namespace {

// The square a step aims at, shared by the step and the corner rule.
GridPos step_target;

// This differs from the corner rule below in '&': it counts as wall here, but a run may go on
// through it.
bool is_wall_like(int ch) { return ch == ' ' || ch == '&' || ch == '-' || ch == '|'; }

// Whether a run may go on through a square (the corner rule).
bool is_open_for_run(int ch) { return ch != ' ' && ch != '-' && ch != '|'; }

// The square is enough because the results are only compared with each other, so no root is
// needed.
int32_t squared_distance(GridPos a, GridPos b) {
  const int32_t dx = a.x - b.x;
  const int32_t dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// Whether the hero notices a monster: an invisible or (nine times in ten)
// shadowy one only when he sees invisible, a lurking one only with a ring of
// alertness.
bool hero_notices(const CreatureRec &monster) {
  // The draw for a shadowy monster is made on each call, even when the hero sees invisible, so two
  // calls for the same monster can give different answers.
  if ((has_flag(monster, CF_INVISIBLE) ||
       (has_flag(monster, CF_SHADOWY) && next_random() % 100 < 90)) &&
      !has_flag(hero, CF_SEES_INVISIBLE))
    return false;
  if (has_flag(monster, CF_LURKING) && !hero_wears_ring(kRingAlertness)) return false;
  return true;
}

// Blows per attack for the hero's class and level.
int32_t hero_blows() {
  const int32_t level = hero.stats.level;
  // The divisions round down: a level 18 fighter strikes 3 times, a level 12 paladin twice, and a
  // level 10 monk 3 times bare-handed but once with anything wielded.
  switch (hero.class_index) {
    case kFighter:
      return level / 9 + 1;
    case kRanger:
      return level / 13 + 1;
    case kPaladin:
      return level / 12 + 1;
    case kMonk:
      return wielded_weapon == nullptr ? level / 5 + 1 : 1;
    default:
      return 1;
  }
}

// The attack on a monster in the way: the blow follows once the attack's
// share of the delay has passed.
void begin_attack(int32_t dy, int32_t dx) {
  int32_t d = 10 + weap_move(&hero, wielded_weapon);
  if (has_flag(hero, CF_HASTED))
    d /= 2;
  else if (has_flag(hero, CF_SLOWED))
    d *= 2;
  const int32_t t = hero_blows();
  const int32_t m = movement(&hero);
  running = false;
  hero.action = kActionAttack;
  hero.next_step = step_target;
  run_dir = direction_letter(dy, dx);
  // The first phase of the step has already charged about m ticks, so they are taken off the
  // attack's share. With m = 6 and d = 20, one blow leaves 26 - 6 = 20 ticks, three leave 26 / 3 -
  // 6 = 2, and four leave 0, which counts as taking no time.
  const int32_t delay = (m + d) / t - m;
  hero.delay = static_cast<int16_t>(delay);
  if (delay < 1) took_time = false;
}

// A side opening beside the square left, across the direction of travel.
bool maze_side_opening(GridPos old) {
  auto opening = [](int32_t y, int32_t x) {
    const int ch = char_at(y, x);
    return ch != ' ' && ch != '&' && ch != '-' && ch != '|';
  };
  // Running sideways, the squares above and below the old one are tested; running up or down,
  // those to its left and right. A diagonal direction counts as open without a test. The bounds
  // come before each read so that it stays on the map.
  switch (run_dir) {
    case 'h':
    case 'l':
      return (old.y + 1 < screen_lines - 2 && opening(old.y + 1, old.x)) ||
             (old.y - 1 >= 1 && opening(old.y - 1, old.x));
    case 'j':
    case 'k':
      return (old.x + 1 < screen_cols && opening(old.y, old.x + 1)) ||
             (old.x - 1 >= 0 && opening(old.y, old.x - 1));
    default:
      return true;
  }
}

// The step itself onto the target, with the redraw of the rooms left and
// entered and of the two squares.
void complete_step(GridPos old, bool was_run_mode, bool moved_already) {
  // After a swap with a charmed monster the hero already stands on the target. His position must
  // be right before any redraw, since reveal_room_at looks from it.
  if (!moved_already) hero.pos = step_target;
  if (level_type != LEVEL_MAZE) {
    RoomRec *now = find_room_at(&hero.pos);
    RoomRec *before = find_room_at(&old);
    if (before != nullptr && now == nullptr) {
      // The fading flag is set only for this one redraw: it makes reveal_room_at draw the room the
      // hero has just left as dark, even if it is lit.
      before->flags |= ROOM_FADING;
      reveal_room_at(old);
      before->flags &= ~ROOM_FADING;
    } else if (now != nullptr && before == nullptr) {
      reveal_room_at(hero.pos);
      if ((now->flags & ROOM_TREASURE) != 0) rouse_room_monsters(now);
    }
  } else if (was_run_mode && is_room_lit(&rooms[0])) {
    // The old square is stored because seen_in_maze also looks from there. The redraw is needed
    // only if a side passage opened off that square.
    hero.prev_pos = old;
    if (maze_side_opening(old)) reveal_room_at(old);
  }
  // The two squares are drawn last, since the room redraws above may have covered the hero's
  // glyph.
  mvwaddch(view_window, old.y, old.x, static_cast<chtype>(char_at(old.y, old.x)));
  mvwaddch(view_window, hero.pos.y, hero.pos.x, static_cast<chtype>(hero_glyph));
}

// Ends the step: no time and no pending action.
void refuse_step() {
  running = false;
  took_time = false;
  hero.action = kActionNone;
}

}  // namespace

void move_hero(int32_t dy, int32_t dx) {
  const bool was_run_mode = run_mode;
  run_mode = false;
  drop_price_quote();
  // A step takes two calls. With no action pending, the first checks the target, stores the
  // direction letter and the delay, and returns. The second, with the action set, repeats the
  // checks and then moves, attacks or springs what is there.
  const bool first_phase = hero.action == kActionNone;

  // Random steps are drawn only in the first phase, so the second does not stray again from the
  // direction it is given. The three chances are tried in turn: a hero both confused and dancing
  // strays 96 times in 100, as 0.2 * 0.2 leaves 4.
  if (first_phase && ((has_flag(hero, CF_CONFUSED) && next_random() % 100 < 80) ||
                      (has_flag(hero, CF_DANCING) && next_random() % 100 < 80) ||
                      (hero_wears_ring(kRingDelusion) && next_random() % 100 < 25))) {
    step_target = *pick_random_step(&hero);
  } else {
    step_target = GridPos{hero.pos.x + dx, hero.pos.y + dy};
  }

  if (!on_map(step_target.y, step_target.x) || !check_diagonal_step(hero.pos, step_target, &hero)) {
    refuse_step();
    return;
  }
  if (running && step_target == hero.pos) {
    running = false;
    took_time = false;
  }
  int ch = char_at(step_target.y, step_target.x);

  if (has_flag(hero, CF_FLEEING)) {
    // Each call gives one chance in ten of recovering, in either phase. Otherwise a target nearer
    // to what he flees is refused, for example going from squared distance 25 to 16, while an
    // equal distance is allowed. The refusal still costs a normal move's delay.
    if (next_random() % 100 <= 9) {
      clear_flag(hero, CF_FLEEING);
      show_message("You regain your composure.");
    } else if (hero.destination != nullptr && squared_distance(step_target, *hero.destination) <
                                                  squared_distance(hero.pos, *hero.destination)) {
      running = false;
      show_message("You are too terrified to move that way");
      hero.action = kActionNone;
      hero.delay = static_cast<int16_t>(movement(&hero));
      return;
    }
  }

  CreatureRec *monster = nullptr;
  if (is_monster_letter(ch)) {
    monster = find_monster_at(step_target.y, step_target.x);
    if (monster == nullptr) {
      if (wizard) show_message("Cannot find monster in move.");
      hero.action = kActionNone;
      return;
    }
  }

  if (has_flag(hero, CF_HELD)) {
    // A held hero may still attack a monster in his way. A charmed one that is not itself held
    // does not count, because stepping there would swap places instead of striking.
    const bool in_the_way =
        monster != nullptr && !(has_flag(*monster, CF_CHARMED) && !has_flag(*monster, CF_HELD));
    if (!in_the_way) {
      show_message("You are being held.");
      hero.action = kActionNone;
      return;
    }
  }

  if (first_phase) {
    took_time = false;
    // The run mode was cleared on entry and is put back here, so that the second phase still finds
    // it.
    run_mode = was_run_mode;
    int32_t delay = movement(&hero);
    // A level 12 monk saves 2 ticks before flight halves the rest: 6 becomes 4, then 2. The lower
    // limit of 1 keeps a delay from vanishing.
    if (hero.class_index == kMonk) delay -= hero.stats.level / 6;
    if (has_flag(hero, CF_FLYING)) delay /= 2;
    if (delay < 1) delay = 1;
    hero.delay = static_cast<int16_t>(delay);
    hero.action = static_cast<int16_t>(
        direction_letter(step_target.y - hero.pos.y, step_target.x - hero.pos.x));
    // A random step onto the hero's own square comes back as ".", a rest.
    return;
  }
  // Clearing the action makes the next call a first phase again. An attack sets its own action
  // later in this call.
  hero.action = kActionNone;

  const GridPos old = hero.pos;
  bool sidestepped = false;
  if (monster != nullptr && has_flag(*monster, CF_CHARMED) && !has_flag(*monster, CF_HELD)) {
    const int16_t action = monster->action;
    const GridPos next = monster->next_step;
    monster->action = kActionNone;
    monster->next_step = old;
    // The swap is tried by putting the hero on the monster's square first, which frees his old one
    // for the monster to step to. If it does not arrive there, his position and the monster's plan
    // are put back as they were.
    hero.pos = step_target;
    execute_monster_move(monster);
    if (monster->pos == old) {
      show_message("What a sidestep!");
      monster->prev_pos = old;
      monster->exit_target = nullptr;
      // The monster has left the target, so the square is read again; otherwise the code below
      // would treat the step as an attack.
      ch = char_at(step_target.y, step_target.x);
      sidestepped = true;
    } else {
      hero.pos = old;
      monster->action = action;
      monster->next_step = next;
    }
  }

  // The mark is cleared before the square is judged, and the wall case sets it again. A letter on
  // the target leaves it alone, because an attack does not move the hero.
  if (!is_monster_letter(ch)) clear_flag(hero, CF_IN_WALL);

  const bool outdoor = level_type == LEVEL_OUTDOOR;
  switch (ch) {
    case '!':
    case ')':
    case '*':
    case ',':
    case '/':
    case ':':
    case ';':
    case '=':
    case '?':
    case ']':
      stepped_on_items = true;
      running = false;
      break;
    case '%':
    case '+':
    case '^':
      running = false;
      break;
    case '"':
    case '\'':
      // Outdoors these two characters only stop a run; elsewhere they fall through and are handled
      // as traps.
      if (outdoor) {
        running = false;
        break;
      }
      [[fallthrough]];
    case '$':
    case '>':
    case '`':
    case '{':
    case '}':
    case '~': {
      const int kind = spring_trap(&hero, step_target);
      // When the trap has taken the hero elsewhere the step must end here, or complete_step would
      // set him back on the target square.
      if (kind == '>' || kind == '~' || kind == '\'' || trap_moved_hero) {
        trap_moved_hero = false;
        return;
      }
      break;
    }
    case '-':
    case '|':
      if (outdoor) {
        // Outdoors, stepping onto such an edge builds a new outdoor level. The return skips the
        // redraw, since the old squares no longer belong to the current level.
        hero.pos = step_target;
        build_level(LEVEL_OUTDOOR);
        return;
      }
      [[fallthrough]];
    case ' ':
    case '&':
      // Passing through walls works only at a walk; a run stops in front of the wall and takes no
      // time.
      if (has_flag(hero, CF_PASSES_WALLS) && !running) {
        set_flag(hero, CF_IN_WALL);
        break;
      }
      running = false;
      took_time = false;
      if (level_type == LEVEL_MAZE && is_room_lit(&rooms[0])) look_around(false, true);
      return;
    default:
      break;
  }

  if (is_monster_letter(ch)) {
    // Outside rooms, an ordinary run halts before a monster the hero notices instead of attacking
    // it. One he fails to notice is run into and attacked. The notice test comes last, so its
    // random draw is made only when it matters.
    if (running && !was_run_mode && find_room_at(&hero.pos) == nullptr && hero_notices(*monster)) {
      running = false;
      took_time = false;
      return;
    }
    begin_attack(dy, dx);
    return;
  }
  complete_step(old, was_run_mode, sidestepped);
}

// The run keeps its direction while the square ahead is open. When it is blocked, the squares
// around the hero are searched for a single other way on, so a run follows a bend by itself.
void start_running(int32_t dy, int32_t dx) {
  step_target = GridPos{hero.pos.x + dx, hero.pos.y + dy};
  if (on_map(step_target.y, step_target.x) &&
      is_open_for_run(char_at(step_target.y, step_target.x)) &&
      check_diagonal_step(hero.pos, step_target, &hero))
    return;
  const GridPos behind{hero.pos.x - dx, hero.pos.y - dy};
  int found = 0;
  char letter = 0;
  for (int32_t y = hero.pos.y - 1; y <= hero.pos.y + 1; ++y) {
    for (int32_t x = hero.pos.x - 1; x <= hero.pos.x + 1; ++x) {
      const GridPos square{x, y};
      // The square behind is left out, or the way he came would count as a second exit and no bend
      // would ever be followed.
      if (!on_map(square.y, square.x) || square == behind || square == step_target ||
          square == hero.pos)
        continue;
      if (!is_open_for_run(char_at(y, x)) || !check_diagonal_step(hero.pos, square, &hero))
        continue;
      ++found;
      letter = direction_letter(y - hero.pos.y, x - hero.pos.x);
    }
  }
  // With no way on or with several, the direction is left as it was. In a corridor that bends from
  // right to down, only the square below is open and the run turns there.
  if (found != 1) return;
  run_dir = letter;
  if (level_type == LEVEL_MAZE) run_mode = true;
}

const GridPos *pick_random_step(const CreatureRec *creature) {
  // The result lives in a static, so the next call overwrites it; copy it if it must last. It
  // starts as the creature's own square, which is returned when no square qualifies.
  static GridPos result;
  result = creature->pos;
  int32_t candidates = 0;
  for (int32_t y = creature->pos.y - 1; y <= creature->pos.y + 1; ++y) {
    if (y < 1 || y > screen_lines - 3) continue;
    for (int32_t x = creature->pos.x - 1; x <= creature->pos.x + 1; ++x) {
      if (x < 0 || x >= screen_cols) continue;
      const GridPos square{x, y};
      if (!can_step_onto(y, x, 2, creature) ||
          !check_diagonal_step(creature->pos, square, creature))
        continue;
      ++candidates;
      // One pass gives each candidate an equal chance without storing a list. The first is taken,
      // the second replaces it half the time, the third one time in three, so each of three ends
      // with one chance in three.
      if (next_random() % candidates == 0) result = square;
    }
  }
  return &result;
}

// Dexterity and strength in effect for a creature: the hero's gauntlets
// replace his own.
static int32_t gauntlet_term(const CreatureRec *creature, int32_t cursed, int32_t plain,
                             int32_t own) {
  // The record is compared by address, so monsters keep their own figure. For the hero the
  // gauntlets replace his own term entirely, whatever it was.
  if (creature == &hero) {
    const ItemRec *gauntlets = worn_gauntlets_of(kGauntletsOfDexterity);
    if (gauntlets != nullptr) return (gauntlets->item_flags & IF_CURSED) != 0 ? cursed : plain;
  }
  return own;
}

uint16_t movement(const CreatureRec *creature) {
  int32_t armour = 0;
  if (creature == &hero && worn_armour != nullptr) {
    const int32_t kind = worn_armour->kind_index;
    // The worn armour counts by its value over its kind's base, plus 1 to 3 for its group. Kind 6
    // at its base value costs 2 ticks, at two below costs none, and further below is held at zero.
    armour = worn_armour->value - armour_kind_base_ac(kind);
    if (kind >= 0 && kind <= 4)
      armour += 1;
    else if (kind >= 5 && kind <= 8)
      armour += 2;
    else if (kind == 9)
      armour += 3;
    else if (wizard)
      show_message("forgot an armor in movement()");
    if (armour < 0) armour = 0;
  }
  // A creature that can carry nothing is overloaded by any load.
  const int32_t capacity = creature->stats.capacity;
  const int32_t load = creature->stats.load;
  // This is a single extra tick, not a scale: a load of 76 against a capacity of 100 adds it and
  // 75 does not. The 64-bit product keeps a large load from overflowing.
  const int32_t heavy =
      capacity > 0 ? (static_cast<int64_t>(load) * 100 / capacity > 75) : (load > 0);
  const int32_t dex = creature->stats.dex;
  const int32_t agility = gauntlet_term(creature, -7, 5, dex <= 10 ? dex - 10 : dex - 13);
  // Good dexterity can only cancel ticks from load and armour, never go below the creature's own
  // move_ticks. With a heavy load, armour 2 and dexterity 19 the sum is 1 + 2 - 6 / 3 = 1.
  // Dexterity 4 adds 2 ticks instead.
  int32_t extra = heavy + armour - agility / 3;
  if (extra < 0) extra = 0;
  int32_t ticks = creature->move_ticks + extra;
  // Being slowed and dancing together doubles only once. Haste is applied afterwards and so
  // cancels the doubling.
  if (has_flag(*creature, CF_SLOWED) || has_flag(*creature, CF_DANCING)) ticks *= 2;
  if (has_flag(*creature, CF_HASTED)) ticks /= 2;
  if (ticks < 1) ticks = 1;
  if (ticks > UINT16_MAX) ticks = UINT16_MAX;
  return static_cast<uint16_t>(ticks);
}

int32_t weap_move(const CreatureRec *creature, const ItemRec *weapon) {
  // Bare hands cost 1 whatever the creature's dexterity, strength, haste or slowness, since none
  // of the adjustments below is reached.
  if (weapon == nullptr) return 1;
  int32_t base = 10;
  switch (weapon->class_char) {
    case WEAPON: {
      base = weapon_kind_speed(weapon->kind_index);
      const int32_t h = weapon->hit_bonus;
      // A penalty of -1 adds 1 and -4 adds 2. A bonus takes off 2h / base rounded up: base 4 with
      // +3 loses 2. A base of zero skips that step, which would otherwise divide by zero.
      if (h < 0)
        base += (2 - h) / 3;
      else if (base > 0)
        base -= (2 * h + base - 1) / base;
      break;
    }
    case RELIC:
      switch (weapon->kind_index) {
        case 0:
        case 3:
        case 4:
        case 5:
        case 9:
        case 10:
        case 12:
          base = 1;
          break;
        default:
          if (wizard) show_message("unknown weapon in weap_move()");
          break;
      }
      break;
    case STICK: {
      const int32_t kind = weapon->kind_index;
      // The index and the name are checked before strcmp, so an unknown stick or one without a
      // type counts as no staff and gets 1.
      const bool staff = kind >= 0 && kind < kStickKinds && stick_types[kind] != nullptr &&
                         strcmp(stick_types[kind], "staff") == 0;
      base = staff ? 2 : 1;
      break;
    }
    default:
      if (wizard) show_message("unknown weapon in weap_move()");
      break;
  }
  const int32_t dex = creature->stats.dex;
  const int32_t agility =
      gauntlet_term(creature, -2, 1, dex <= 10 ? (dex - 10) / 3 : (dex - 13) / 3);
  int32_t strength = creature->stats.str;
  if (creature == &hero) {
    const ItemRec *ogre = worn_gauntlets_of(kGauntletsOfOgrePower);
    if (ogre != nullptr) strength = (ogre->item_flags & IF_CURSED) != 0 ? 3 : 18;
  }
  // Strength 18 takes off 1 and strength 3 adds 1. With base 4, dexterity 19 and strength 18 the
  // result is 4 - 1 - 1 = 2.
  base = base - agility / 2 + ((10 - strength) / 3) / 2;
  // The lower limit comes before the doubling, so a slowed creature without haste needs at least
  // 2. It is applied again after haste, which can halve 1 to 0.
  if (base < 1) base = 1;
  if (has_flag(*creature, CF_SLOWED) || has_flag(*creature, CF_DANCING)) base *= 2;
  if (has_flag(*creature, CF_HASTED)) base /= 2;
  return base < 1 ? 1 : base;
}

int shown_trap_char(int32_t y, int32_t x, int ch) {
  const TrapRec *trap = find_trap_at(y, x);
  // A trap not yet found is drawn as its `shown` character. If there is no trap record, the
  // character passed in comes back unchanged.
  return trap == nullptr || (trap->flags & TRAP_FOUND) != 0 ? ch : trap->shown;
}

int show(int32_t y, int32_t x) {
  const int ch = char_at(y, x);
  if (is_trap_char(ch)) return shown_trap_char(y, x, ch);
  if (!is_monster_letter(ch)) return ch;
  const CreatureRec *monster = find_monster_at(y, x);
  if (monster == nullptr) {
    show_message("Show:  Can't find monster in show (%d, %d)", y, x);
    return map_char(y, x);
  }
  // The disguise is tested before invisibility and lurking, so a disguised monster shows its false
  // glyph even when those would hide it.
  if (has_flag(*monster, CF_DISGUISED)) return monster->disguise_char;
  // The nine-in-ten draw is repeated at each call, so a shadowy monster may flicker in and out
  // between redraws.
  if ((has_flag(*monster, CF_INVISIBLE) ||
       (has_flag(*monster, CF_SHADOWY) && next_random() % 100 < 90)) &&
      !has_flag(hero, CF_SEES_INVISIBLE))
    return map_char(y, x);
  if (has_flag(*monster, CF_LURKING) && !hero_wears_ring(kRingAlertness)) return map_char(y, x);
  // A monster inside a wall is drawn as the wall; once it stands on another square its letter
  // shows.
  if (has_flag(*monster, CF_PASSES_WALLS)) {
    const int under = map_char(y, x);
    if (under == ' ' || under == '-' || under == '|' || under == '&') return under;
  }
  return ch;
}

// Map characters a dark room keeps in view once seen.
static bool is_remembered_feature(int ch) {
  // The zero test is needed because strchr also finds the end of the string and would take 0 for a
  // match.
  return ch != 0 && strchr(" \"$%&'+->^`{|}~", ch) != nullptr;
}

// Whether the hero sees a maze square from his square, or else (put there
// for the test) from the square he stood on before; 0 none, 1 from his
// square, 2 from the one before.
static int seen_in_maze(int32_t y, int32_t x) {
  if (can_see_in_maze(y, x)) return 1;
  // The hero is moved back for the length of one test, because can_see_in_maze looks from his
  // position. It must be restored before anything else uses it.
  const GridPos here = hero.pos;
  hero.pos = hero.prev_pos;
  const bool before = can_see_in_maze(y, x);
  hero.pos = here;
  return before ? 2 : 0;
}

void reveal_room_at(GridPos position) {
  RoomRec *room = find_room_at(&position);
  if (room == nullptr) return;
  const bool at_hero = position == hero.pos;
  // With the ring the room itself stops being dark, and it stays so after the hero leaves or takes
  // the ring off.
  if (at_hero && hero_wears_ring(kRingIllumination)) room->flags &= ~ROOM_DARK;
  const bool maze = level_type == LEVEL_MAZE;
  int32_t reach = 1;
  if (maze && (at_hero || position == hero.prev_pos) &&
      (is_wall_like(char_at(hero.pos.y, hero.pos.x)) ||
       is_wall_like(char_at(hero.prev_pos.y, hero.prev_pos.x))))
    reach = 2;
  const bool room_lit = level_type == LEVEL_OUTDOOR ? in_daylight : is_room_lit(room);
  const bool drawn_dark = has_flag(hero, CF_BLIND) || (room->flags & ROOM_FADING) != 0;
  const int32_t bottom = room->y + room->height - 1;

  for (int32_t y = room->y; y <= bottom; ++y) {
    for (int32_t x = room->x; x < room->x + room->width; ++x) {
      int seen = 1;
      if (maze) {
        // A square is skipped only if it is too far in both directions, which leaves a band of
        // rows and one of columns crossing at the position. From column 10, row 5 with reach 1,
        // column 14 of row 6 is looked at but column 14 of row 8 is not.
        if (abs(y - position.y) > reach && abs(x - position.x) > reach) continue;
        seen = seen_in_maze(y, x);
        if (seen == 0) continue;
      }
      int lit_char = show(y, x);
      // A '&' is drawn as plain wall: '-' on the room's top and bottom rows and '|' between them.
      if (lit_char == '&') lit_char = (y == room->y || y == bottom) ? '-' : '|';
      // The test reads the real character, not the one show() gave, so a monster that is hidden or
      // disguised is passed to wake() as well.
      if (is_monster_letter(char_at(y, x))) {
        ListNode *node = wake(y, x);
        if (node != nullptr) {
          CreatureRec *monster = static_cast<CreatureRec *>(node->data);
          const bool visible = is_spot_visible(y, x);
          // A blank under a monster is replaced by the map character when its square is in view.
          // Out of view, inside a room, it becomes blank again, except that walls, '+' and '&' are
          // kept.
          if (monster->under_char == ' ' && visible)
            monster->under_char = static_cast<char>(map_char(y, x));
          const GridPos square{x, y};
          if (!visible && find_room_at(&square) != nullptr &&
              strchr("&+-|", monster->under_char) == nullptr)
            monster->under_char = ' ';
        }
      }
      const bool lit = room_lit && !drawn_dark && seen != 2;
      int drawn = lit_char;
      // Where there is no light, the view keeps what was drawn before for '$', '<' and '>' and for
      // lasting features. Floor and loose items go blank, and a monster's letter over a feature
      // gives way to the feature, so no monster stays drawn in the dark.
      if (!lit) {
        const int seen_before = view_char(y, x);
        const int under = map_char(y, x);
        if (seen_before == '$' || seen_before == '<' || seen_before == '>')
          drawn = seen_before;
        else if (!is_remembered_feature(under))
          drawn = ' ';
        else if (is_monster_letter(seen_before))
          drawn = under;
        else if (seen_before == '.')
          drawn = ' ';
        else
          drawn = seen_before;
      }
      mvwaddch(view_window, y, x, static_cast<chtype>(drawn));
    }
  }
}

void reveal_around_hero() {
  reveal_room_at(hero.pos);
  // The room redraw covers the hero's own square, so his glyph has to be put back after it.
  mvwaddch(view_window, hero.pos.y, hero.pos.x, static_cast<chtype>(hero_glyph));
}
