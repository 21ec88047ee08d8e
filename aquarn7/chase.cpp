// Monster movement and chasing: the seen-by-the-hero test, planning through
// room exits, scoring the squares around a monster, carrying out a step,
// blinking, shot lines and goals.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <curses.h>
#include <daemons.h>
#include <encumbrance.h>
#include <hero_stats.h>
#include <levels.h>
#include <lists.h>
#include <map_helpers.h>
#include <messages.h>
#include <monster_turns.h>
#include <movement.h>
#include <options.h>
#include <rooms.h>
#include <squares.h>
#include <surroundings.h>
#include "windows.h"
#include <throwing.h>
#include <timers.h>
#include <traps.h>
#include "turn_state.h"
#include <wizard.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Turns a monster's goal into movement in two stages. Planning aims at the goal or at a room exit
// on the way, scores the surrounding squares by squared distance and stores the next step, action
// and delay; execution checks the stored step again before moving or striking. Goals are shared
// pointers, often to the hero's or an item's own position, so they must be released before that
// item moves or is freed. Each move also keeps the map, the hero's view, the monster window and
// the character under the monster in step.
constexpr int32_t kScareMonsterKind = 7;
constexpr int32_t kDaggerKind = 4;
// Compared with squared distances: a diagonal neighbour scores 1 + 1 = 2 and still holds, while
// two squares in a straight line score 4 and let go.
constexpr int kClose = 2;  // a step farther than this lets a held hero go

bool is_exit_char(int ch) { return ch == '#' || ch == '+'; }

// The room holding the position, or null.
RoomRec *room_at(GridPos p) { return find_room_at(&p); }

// A monster holding the hero lets him go; a suffocating one stops.
void let_hero_go(CreatureRec *monster) {
  // The hero's held flag belongs to all holders together, so it is cleared only when the count
  // reaches 0. The monster gets its ability flag back and can seize him again later.
  if (has_flag(*monster, CF_HOLDING)) {
    clear_flag(*monster, CF_HOLDING);
    set_flag(*monster, CF_CAN_HOLD);
    hold_count = hold_count > 0 ? hold_count - 1 : 0;
    if (hold_count == 0) clear_flag(hero, CF_HELD);
  }
  if (has_flag(*monster, CF_SUFFOCATING)) {
    clear_flag(*monster, CF_SUFFOCATING);
    set_flag(*monster, CF_SUFFOCATES);
    // The pending death must be cancelled along with the flag, or the hero would still suffocate
    // after being released.
    cancel_fuse(die_of_suffocation);
    show_message("You can breathe again.....Whew!");
  }
}

// A melee attack on the target square, with the time it takes.
void aim_attack(CreatureRec *monster) {
  monster->action = kActionAttack;
  monster->item_in_use = pick_monster_weapon(nullptr, monster);
  const ItemRec *weapon = monster->item_in_use != nullptr
                              ? static_cast<const ItemRec *>(monster->item_in_use->data)
                              : nullptr;
  // Haste is tested first, so a monster both hasted and slowed attacks at the hasted pace of 5.
  const int32_t pace = has_flag(*monster, CF_HASTED) ? 5 : has_flag(*monster, CF_SLOWED) ? 20 : 10;
  // The cost is added, not assigned, because a planned step that ends in an attack has already put
  // its movement time in the delay.
  monster->delay = static_cast<int16_t>(monster->delay + weap_move(monster, weapon) + pace);
}

// The hero's square as a target: the quartermaster trades, the others strike.
void aim_at_hero(CreatureRec *monster) {
  if (has_flag(*monster, CF_QUARTERMASTER)) {
    monster->action = kActionTrade;
    monster->delay = static_cast<int16_t>(monster->delay + movement(monster));
    return;
  }
  aim_attack(monster);
}

// The classes a monster picks up, each with the flag that lets it.
struct CarriedClass {
  int32_t class_char;
  uint32_t flag;
};
constexpr CarriedClass kCarriedClasses[] = {
    {POTION, CF_CARRIES_POTIONS}, {WEAPON, CF_CARRIES_WEAPONS}, {GOLD, CF_CARRIES_GOLD},
    {STICK, CF_CARRIES_STICKS},   {FOOD, CF_CARRIES_FOOD},      {MISC_MAGIC, CF_CARRIES_MAGIC},
    {RING, CF_CARRIES_RINGS},     {SCROLL, CF_CARRIES_SCROLLS}, {ARMOUR, CF_CARRIES_ARMOUR}};

// Whether the monster keeps an item it has picked up.
bool keeps_item(const CreatureRec *monster, const ItemRec *item) {
  // Refusals come before permissions, so even a monster that eats items leaves these two cases
  // alone.
  if (has_flag(*monster, CF_QUARTERMASTER) && (item->item_flags & IF_CURSED) != 0) return false;
  if (item->class_char == SCROLL && item->kind_index == kScareMonsterKind &&
      monster->stats.intel < 16)
    return false;
  if (has_flag(*monster, CF_EATS_ITEMS)) return true;
  // Must precede the table below, whose weapon row answers at once and would refuse daggers to a
  // monster that has only the dagger flag.
  if (item->class_char == WEAPON && item->kind_index == kDaggerKind &&
      has_flag(*monster, CF_CARRIES_DAGGERS))
    return true;
  for (const CarriedClass &carried : kCarriedClasses)
    if (item->class_char == carried.class_char) return has_flag(*monster, carried.flag);
  return false;
}

// Whether the monster picks up anything at all.
bool picks_up(const CreatureRec *monster) {
  if (has_flag(*monster, CF_EATS_ITEMS) || has_flag(*monster, CF_CARRIES_DAGGERS)) return true;
  for (const CarriedClass &carried : kCarriedClasses)
    if (has_flag(*monster, carried.flag)) return true;
  return false;
}

// The monster takes up what lies on its new square, keeping what its flags
// allow and letting the rest fall nearby.
void pick_up_items(CreatureRec *monster, char floor) {
  if (has_flag(*monster, CF_GUARDIAN) || !picks_up(monster)) return;
  bool any = false;
  // The square is searched afresh each time round because the body unlinks the node and may free
  // it or put it on another list, so its next pointer cannot be followed.
  for (ListNode *node = find_item_at(monster->pos.y, monster->pos.x); node != nullptr;
       node = find_item_at(monster->pos.y, monster->pos.x)) {
    ItemRec *item = static_cast<ItemRec *>(node->data);
    if (!any) {
      mvaddch(monster->pos.y, monster->pos.x, static_cast<chtype>(floor));
      // Reaching the goal is settled before release_goals_on runs below. Otherwise a goal pointing
      // at this item would be redirected to the hero, and a monster that is not aggressive would
      // chase him instead of settling down.
      if (monster->destination != nullptr && *monster->destination == monster->pos) {
        if (has_flag(*monster, CF_AGGRESSIVE)) {
          monster->destination = &hero.pos;
        } else {
          monster->destination = nullptr;
          clear_flag(*monster, CF_AWAKE);
        }
      }
      any = true;
    }
    unlink_node(level_items, node);
    // Other monsters may be heading for this item through a pointer to its position, which is
    // about to change or be freed.
    release_goals_on(&item->pos);
    if (!keeps_item(monster, item)) {
      item->pos = monster->pos;
      // Without the break, a refused item that lands on the same square would be found and dropped
      // again for ever.
      if (drop_object_near(node, false) != nullptr &&
          find_item_at(monster->pos.y, monster->pos.x) == node)
        break;  // it fell back onto this square
      continue;
    }
    ListNode *same = nullptr;
    // Group 0 marks an item that belongs to no group and is not merged. For others, 3 missiles
    // joining a held heap of 5 with the same group make one heap of 8, and the spare node is
    // freed.
    if (item->group != 0)
      for (ListNode *held = monster->pack; held != nullptr && same == nullptr; held = held->next)
        if (static_cast<ItemRec *>(held->data)->group == item->group) same = held;
    if (same != nullptr) {
      static_cast<ItemRec *>(same->data)->count += item->count;
      free_item_node(node);
    } else {
      // The node itself moves from the level's list to the monster's pack, which owns it from here
      // on.
      link_node_front(monster->pack, node);
    }
  }
  if (!any) return;
  if (is_spot_visible(monster->pos.y, monster->pos.x))
    mvwaddch(view_window, monster->pos.y, monster->pos.x,
             static_cast<chtype>(map_char(monster->pos.y, monster->pos.x)));
  update_encumbrance(false, monster);
}

// A light carrier that changes rooms moves to the new room's light list.
void move_light(CreatureRec *monster, RoomRec *old_room, RoomRec *new_room, GridPos old_pos) {
  if (!has_flag(*monster, CF_SHINES) || old_room == new_room) return;
  if (new_room != nullptr) {
    // Taken before the monster is added, since only the first light in a room changes how the room
    // looks.
    const bool first = new_room->lights == nullptr;
    add_room_light(new_room, monster);
    if (first && is_spot_visible(monster->pos.y, monster->pos.x)) reveal_room_at(hero.pos);
  }
  if (old_room == nullptr) return;
  for (ListNode *light = old_room->lights; light != nullptr; light = light->next) {
    if (light->data != monster) continue;
    unlink_node(old_room->lights, light);
    alloc_count -= 1;
    // Only the list node is freed, because its data is the living monster. The allocation count is
    // lowered by hand to match.
    free(light);
    if (old_room->lights == nullptr) {
      old_room->flags &= ~ROOM_LIT_BY_MONSTER;
      if (is_spot_visible(old_pos.y, old_pos.x)) reveal_room_at(old_pos);
    }
    break;
  }
}

// The character the hero sees for a monster.
chtype display_of(const CreatureRec *monster) {
  const char ch = has_flag(*monster, CF_DISGUISED) ? monster->disguise_char : monster->letter;
  return static_cast<chtype>(static_cast<unsigned char>(ch));
}

}  // namespace

// The root is left out because callers only compare distances; 3 across and 4 down gives 25,
// meaning five squares.
int32_t squared_distance_between(GridPos a, GridPos b) {
  const int32_t dx = a.x - b.x;
  const int32_t dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// A shadowy monster is seen on a roll of 90 to 99, one time in ten, so two calls in the same turn
// can disagree. With shadow_roll false it counts as unseen and no random number is drawn.
bool hero_sees_monster(const CreatureRec &monster, bool shadow_roll) {
  if (!is_spot_visible(monster.pos.y, monster.pos.x) || has_flag(monster, CF_IN_WALL)) return false;
  if (!has_flag(hero, CF_SEES_INVISIBLE)) {
    if (has_flag(monster, CF_INVISIBLE)) return false;
    if (has_flag(monster, CF_SHADOWY) && (!shadow_roll || next_random() % 100 < 90)) return false;
  }
  return !has_flag(monster, CF_LURKING) || hero_wears_ring(kRingAlertness);
}

// Keeps the pointer, not a copy, so the goal follows a moving target and must outlive its use or
// be released. A null goal still wakes the monster, and the memory of being shot is dropped only
// when the goal changes to a different square.
void set_monster_goal(CreatureRec *monster, GridPos *goal) {
  if (has_flag(*monster, CF_PETRIFIED)) return;
  if (monster->destination != nullptr && goal != nullptr && !(*monster->destination == *goal))
    monster->was_shot = false;
  monster->destination = goal;
  clear_flag(*monster, CF_DISGUISED);
  set_flag(*monster, CF_AWAKE);
}

// Matches by address, not by coordinates: a goal at the same square held through another pointer
// stays as it is. Monsters fall back to chasing the hero, while the hero's own goal is simply
// cleared.
void release_goals_on(const GridPos *position) {
  for (ListNode *node = monster_list; node != nullptr; node = node->next) {
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    if (monster->destination == position) {
      monster->destination = &hero.pos;
      monster->was_shot = false;
    }
  }
  if (hero.destination == position) hero.destination = nullptr;
}

// Picks the square to head for and leaves the choice of step to choose_chase_step. If
// choose_monster_action returns true the turn is already settled and nothing here runs.
void plan_monster_move(CreatureRec *monster, bool flee) {
  RoomRec *own_room = room_at(monster->pos);
  RoomRec *goal_room = monster->destination != nullptr ? room_at(*monster->destination) : nullptr;
  if (choose_monster_action(monster, flee, own_room, goal_room)) return;
  if (monster->destination == nullptr) {
    monster->action = kActionNone;
    monster->delay = static_cast<int16_t>(movement(monster));
    return;
  }
  const int under = map_char(monster->pos.y, monster->pos.x);
  // A monster in a passage or doorway counts as outside any room, so it heads straight for the
  // goal instead of picking an exit again.
  if (under == '#' || under == '+' || under == '&') own_room = nullptr;

  const GridPos goal = *monster->destination;
  GridPos destination = goal;
  // Exits matter when a chased goal lies outside the monster's room, or when the monster flees
  // from something inside it. Mazes and wall-passers skip them and go by plain distance.
  const bool use_exits = own_room != nullptr && level_type != LEVEL_MAZE &&
                         !has_flag(*monster, CF_PASSES_WALLS) &&
                         (flee ? own_room == goal_room : own_room != goal_room);
  bool mode = flee;
  if (!use_exits) {
    monster->exit_target = nullptr;
  } else if (monster->exit_target != nullptr &&
             is_exit_char(map_char(monster->exit_target->y, monster->exit_target->x)) &&
             !(flee && *monster->exit_target == goal)) {
    // An exit chosen on an earlier turn is kept while it still is one, so the monster does not
    // waver between doors. A fleeing monster gives it up when the threat stands on the exit or
    // just inside it.
    const GridPos *inner = find_door_inner_square(own_room, monster->exit_target);
    if (flee && inner != nullptr && *inner == goal) {
      monster->exit_target = nullptr;
    } else {
      destination = *monster->exit_target;
      // Fleeing through an exit means approaching that exit, so the step is scored as a chase.
      mode = false;
    }
  } else {
    GridPos *best_exit = nullptr;
    GridPos *previous_exit = nullptr;
    int32_t best = 0;
    for (ListNode *node = own_room->exits; node != nullptr; node = node->next) {
      GridPos *exit = static_cast<GridPos *>(node->data);
      if (!is_exit_char(map_char(exit->y, exit->x))) continue;
      if (flee) {
        const GridPos *inner = find_door_inner_square(own_room, exit);
        if (*exit == goal || (inner != nullptr && *inner == goal)) continue;
      }
      // The exit it has just come from is set aside and used only when no other qualifies, which
      // stops it from bouncing back.
      if (*exit == monster->prev_pos) {
        previous_exit = exit;
        continue;
      }
      // Flight favours exits far from the threat and near the monster: 25 from the threat and 4
      // from the monster scores 21, beating 36 and 30, which scores 6. The first exit is accepted
      // whatever its score, even a negative one.
      const int32_t score = flee ? squared_distance_between(*exit, goal) -
                                       squared_distance_between(*exit, monster->pos)
                                 : squared_distance_between(*exit, goal);
      if (best_exit == nullptr || (flee ? score > best : score < best)) {
        best_exit = exit;
        best = score;
      }
    }
    if (best_exit == nullptr) best_exit = previous_exit;
    monster->exit_target = best_exit;
    if (best_exit != nullptr) {
      destination = *best_exit;
      mode = false;
    }
  }
  choose_chase_step(monster, destination, own_room, goal_room, mode);
}

// Scores the squares around the monster and stores the result in next_step, action and delay. A
// chase wants the lowest score and flight the highest; comparisons are strict, so on a tie the
// square visited first wins.
void choose_chase_step(CreatureRec *monster, GridPos destination, const RoomRec *room_a,
                       const RoomRec *room_b, bool flee) {
  const CreatureRec *target = nullptr;
  if (destination == hero.pos)
    target = &hero;
  else if (monster->destination != nullptr && destination == *monster->destination)
    target = find_monster_at(destination.y, destination.x);

  int32_t delay = movement(monster);
  if (has_flag(*monster, CF_FLYING)) delay /= 2;
  monster->delay = static_cast<int16_t>(delay < 1 ? 1 : delay);  // a delay of 0 would act for ever

  GridPos chosen = monster->pos;
  int32_t chosen_score = 0;
  // A confused monster staggers at random eight times in ten. One that cannot see its invisible
  // target does so every time, and both skip the scoring below.
  const bool confused_step = has_flag(*monster, CF_CONFUSED) && next_random() % 10 < 8;
  if (confused_step || (target != nullptr && has_flag(*target, CF_INVISIBLE) &&
                        !has_flag(*monster, CF_SEES_INVISIBLE))) {
    chosen = *pick_random_step(monster);
    chosen_score = squared_distance_between(destination, chosen);
  } else {
    if (!flee && monster->pos == destination) {
      clear_flag(*monster, CF_AWAKE);
      return;
    }
    // Doubles as the sign that no square was accepted, which the fallback to the previous square
    // tests later.
    const int32_t unset = flee ? 0 : INT32_MAX;
    int32_t best = unset;
    bool previous_scored = false;
    int32_t previous_score = 0;
    bool hero_adjacent = false;
    int32_t blocker = INT32_MAX;
    const bool charmed = has_flag(*monster, CF_CHARMED);
    for (int32_t x = monster->pos.x - 1; x <= monster->pos.x + 1; ++x) {
      for (int32_t y = monster->pos.y - 1; y <= monster->pos.y + 1; ++y) {
        if (!on_map(y, x)) continue;
        const GridPos square{x, y};
        if (square == monster->pos) continue;
        // The hero's square is a candidate only for an uncharmed monster chasing him; otherwise
        // his presence is just noted for the decisions after the loop.
        if (square == hero.pos && !(!flee && destination == hero.pos && !charmed)) {
          hero_adjacent = true;
          continue;
        }
        if (square != monster->prev_pos && has_monster_char(y, x)) {
          const int32_t d = squared_distance_between(square, destination);
          // Remembers a neighbouring monster within five squares of the destination, so that this
          // one can wait behind it rather than wander off.
          if (d <= 25 && d < blocker && check_diagonal_step(monster->pos, square, monster))
            blocker = d;
        }
        if (!check_diagonal_step(monster->pos, square, monster) || !can_step_onto(y, x, 3, monster))
          continue;
        const int seen = view_char(y, x);
        if (flee && seen == hero_glyph) continue;
        // Cleverer monsters avoid visible traps more often: intelligence 7 skips one on rolls 0 to
        // 6, seven times in ten, and 10 or more skips it every time.
        if (is_trap_char(seen) && !has_flag(*monster, CF_FLYING) && square != hero.pos &&
            next_random() % 10 < monster->stats.intel)
          continue;
        int32_t score = squared_distance_between(square, destination);
        if (monster->was_shot && monster->stats.intel > 5 && target != nullptr) {
          // Makes squares in a clear line with the target less attractive to a monster that has
          // been shot: 2 is added when low scores win and subtracted when high ones do.
          if (trace_straight_line(y, x, destination.y, destination.x, nullptr))
            score += flee ? -2 : 2;
        } else if (room_a != nullptr && room_a == room_b && seen == '+') {
          // Within a single room a door costs one extra, so an equally near floor square is
          // preferred.
          score += 1;
        }
        // The square just left is held in reserve to prevent pacing to and fro, unless the chased
        // hero now stands there.
        if (square == monster->prev_pos && !(!flee && monster->prev_pos == hero.pos)) {
          previous_scored = true;
          previous_score = score;
          continue;
        }
        if (flee ? score > best : score < best) {
          best = score;
          chosen = square;
        }
      }
    }
    chosen_score = best;

    if (hero_adjacent && !has_flag(*monster, CF_TERRIFIED)) {
      if (!charmed) {
        // A monster turns on the adjacent hero when flight finds no better square, or when each
        // open step leads farther from the goal than staying, for example 5 against 4. The move
        // action is enough, since execution turns a step onto the hero into an attack.
        const bool stuck = flee && chosen == monster->pos;
        const bool nearer = !flee && squared_distance_between(destination, monster->pos) < best;
        const GridPos *goal = monster->destination;
        if ((stuck || nearer) && goal != nullptr && can_step_onto(goal->y, goal->x, 2, monster)) {
          if (wizard) show_message("Switching to hero.");
          monster->next_step = hero.pos;
          monster->action = kActionMove;
          return;
        }
      } else if (!flee && destination == hero.pos) {
        const GridPos *nearest = nullptr;
        GridPos candidate{};
        int32_t nearest_distance = INT32_MAX;
        for (int32_t x = hero.pos.x - 1; x <= hero.pos.x + 1; ++x) {
          for (int32_t y = hero.pos.y - 1; y <= hero.pos.y + 1; ++y) {
            const GridPos square{x, y};
            if (!on_map(y, x) || square == hero.pos || !has_monster_char(y, x) ||
                !can_step_onto(y, x, 3, monster))
              continue;
            const int32_t d = squared_distance_between(square, monster->pos);
            if (d < nearest_distance) {
              nearest_distance = d;
              candidate = square;
              nearest = &candidate;
            }
          }
        }
        if (nearest == nullptr) {
          monster->action = kActionNone;
        } else if (nearest_distance <= 2) {
          monster->next_step = candidate;
          monster->action = kActionMove;
        } else {
          // This cannot recurse further: the new destination is not the hero's square, so the
          // inner call does not enter this branch.
          choose_chase_step(monster, candidate, room_at(monster->pos), room_at(candidate), false);
        }
        return;
      }
    }

    if (chosen != monster->pos && has_monster_char(chosen.y, chosen.x)) {
      if (wizard) show_message("Attack monster");
      monster->next_step = chosen;
      monster->action = kActionMove;
      return;
    }
    // When another monster is in the way and the best step would lead farther from the hero than
    // staying, it waits for the way to clear.
    if (!flee && destination == hero.pos && blocker != INT32_MAX &&
        squared_distance_between(hero.pos, monster->pos) < best) {
      monster->action = kActionNone;
      return;
    }
    // With nothing else open a chaser goes back where it came from, but a fleeing monster does so
    // only if that takes it farther from the threat.
    if (previous_scored && best == unset) {
      const int32_t staying = squared_distance_between(destination, monster->pos);
      if (!flee || previous_score > staying) {
        chosen = monster->prev_pos;
        chosen_score = staying;
      }
    }
  }

  monster->next_step = chosen;
  if (chosen == hero.pos) {
    aim_at_hero(monster);
    return;
  }
  monster->action = kActionMove;
  if (chosen_score > kClose) let_hero_go(monster);
}

// Carries out the stored step. The square is tested again because its state may differ from when
// the step was planned, and a step onto an occupied square becomes an attack that is set up here,
// with its delay, rather than struck.
void execute_monster_move(CreatureRec *monster) {
  if (has_flag(*monster, CF_STATIONARY)) return;
  const GridPos target = monster->next_step;
  if (!can_step_onto(target.y, target.x, 3, monster)) {
    if (monster->stats.intel > 4 && !has_flag(*monster, CF_UNDEAD) &&
        !has_flag(*monster, CF_GUARDIAN) && !has_flag(*monster, CF_BAND) &&
        !has_flag(*monster, CF_CONFUSED) && !has_flag(hero, CF_BLIND) &&
        hero_sees_monster(*monster))
      show_message("%s motions angrily.",
                   format_creature_name(describe_monster_state(monster), true));
    return;
  }
  if (target == hero.pos) {
    if (has_flag(*monster, CF_TERRIFIED) || has_flag(*monster, CF_CHARMED)) return;
    aim_at_hero(monster);
    return;
  }
  if (has_monster_char(target.y, target.x)) {
    aim_attack(monster);
    return;
  }

  mvwaddch(monster_window, monster->pos.y, monster->pos.x, ' ');
  mvwaddch(monster_window, target.y, target.x,
           static_cast<chtype>(static_cast<unsigned char>(monster->letter)));
  RoomRec *old_room = room_at(monster->pos);
  RoomRec *new_room = room_at(target);
  const GridPos old_pos = monster->pos;
  monster->pos = target;
  const char floor = new_room != nullptr ? '.' : '#';

  // Comes before the square's character is saved in under_char, because taking the items changes
  // what lies there.
  pick_up_items(monster, floor);

  const int old_map = map_char(old_pos.y, old_pos.x);
  int old_view = static_cast<unsigned char>(monster->under_char);
  // If something else now lies where plain floor was remembered, the map's character is shown: '.'
  // gives way to a '!' on the map. A trap is left out so that the hero does not learn of it.
  if (old_view == floor && old_map != old_view && !is_trap_char(old_map)) old_view = old_map;
  mvwaddch(view_window, old_pos.y, old_pos.x, static_cast<chtype>(old_view));

  int replacement = 0;
  if (has_flag(*monster, CF_TUNNELS)) {
    const int here = map_char(target.y, target.x);
    if (here == ' ' || here == '|' || here == '-' || here == '&') {
      // Solid rock becomes passage and a wall becomes a door, or plain floor in a maze. A new door
      // through a wall joins the room's exits so that later planning can use it.
      replacement = here == ' ' ? '#' : level_type == LEVEL_MAZE ? '.' : '+';
      mvaddch(target.y, target.x, static_cast<chtype>(replacement));
      if (replacement == '+' && new_room != nullptr && here != '&') {
        ListNode *door = new_list_node(sizeof(GridPos));
        *static_cast<GridPos *>(door->data) = target;
        link_node_front(new_room->exits, door);
      }
    }
  }
  // Read again after digging, so a tunneller in its fresh opening does not count as inside a wall.
  // The flag must be right before the sight tests below, which treat a monster in a wall as
  // unseen.
  const int now = map_char(target.y, target.x);
  if (now == ' ' || now == '-' || now == '|' || now == '&')
    set_flag(*monster, CF_IN_WALL);
  else
    clear_flag(*monster, CF_IN_WALL);

  move_light(monster, old_room, new_room, old_pos);

  const bool visible = is_spot_visible(target.y, target.x);
  // A visible monster entering the room of its goal stops the hero's run and can discard keys
  // typed ahead. Passing false keeps shadowy monsters from interrupting.
  if (monster->destination != nullptr && old_room != new_room && new_room != nullptr &&
      new_room == room_at(*monster->destination) && visible && hero_sees_monster(*monster, false)) {
    running = false;
    if (opt_flush) flushinp();
  }
  // Saved before the monster is drawn, or its own letter would be recorded. A dug square uses the
  // new character directly, as only the map has been given it so far.
  if (replacement != 0 && visible)
    monster->under_char = static_cast<char>(replacement);
  else
    monster->under_char = static_cast<char>(view_char(target.y, target.x));
  if (hero_sees_monster(*monster)) mvwaddch(view_window, target.y, target.x, display_of(monster));
  if (!(old_pos == target)) monster->prev_pos = old_pos;

  if (is_trap_char(map_char(target.y, target.x))) {
    // The trap becomes the character under the monster, so it shows once the monster leaves.
    // Springing it is the last step, and the monster is not used afterwards.
    if (visible) monster->under_char = static_cast<char>(map_char(target.y, target.x));
    spring_trap(monster, target);
  }
}

// Moves the monster straight to a random open square beside the hero and returns whether it did.
// Even when nothing prevents it, the attempt goes ahead only half the time.
bool blink_next_to_hero(CreatureRec *monster) {
  if (!has_flag(*monster, CF_BLINKS) || has_flag(*monster, CF_HELD) ||
      has_flag(*monster, CF_FLEEING) || monster->action == kActionHelpless)
    return false;
  if (next_random() % 12 < 6) return false;
  bool candidate[9] = {};
  bool any = false;
  for (int cell = 0; cell < 9; ++cell) {
    // Cells 0 to 8 number the three-by-three block around the hero row by row: cell 5 gives x + 1
    // and y + 0, and cell 4 is the hero himself.
    const GridPos square{hero.pos.x + cell % 3 - 1, hero.pos.y + cell / 3 - 1};
    if (square == hero.pos || square.x < 0 || square.x >= screen_cols) continue;
    if (!can_step_onto(square.y, square.x, 2, monster)) continue;
    if (is_trap_char(view_char(square.y, square.x)) &&
        !(next_random() % 10 >= monster->stats.intel) && !has_flag(*monster, CF_FLYING))
      continue;
    if (!check_diagonal_step(square, hero.pos, monster)) continue;
    candidate[cell] = true;
    any = true;
  }
  if (!any) return false;
  // Drawing again until a marked cell comes up gives each candidate an equal chance. It ends only
  // because at least one is known to be marked.
  int cell = next_random() % 9;
  while (!candidate[cell]) cell = next_random() % 9;
  const GridPos square{hero.pos.x + cell % 3 - 1, hero.pos.y + cell / 3 - 1};
  mvwaddch(view_window, monster->pos.y, monster->pos.x,
           static_cast<chtype>(static_cast<unsigned char>(monster->under_char)));
  mvwaddch(monster_window, monster->pos.y, monster->pos.x, ' ');
  monster->under_char = static_cast<char>(view_char(square.y, square.x));
  monster->pos = square;
  mvwaddch(monster_window, square.y, square.x,
           static_cast<chtype>(static_cast<unsigned char>(monster->letter)));
  if (hero_sees_monster(*monster)) mvwaddch(view_window, square.y, square.x, display_of(monster));
  if (is_trap_char(map_char(square.y, square.x))) {
    if (is_spot_visible(square.y, square.x))
      monster->under_char = static_cast<char>(map_char(square.y, square.x));
    spring_trap(monster, square);
  }
  return true;
}

// Returns the unit step of a clear shot, or null. Outside a shared room only squares directly
// above, below or beside qualify, as a diagonal already measures 2. The result is static, so the
// next successful call overwrites it.
const GridPos *find_shot_line(GridPos from, GridPos to) {
  static GridPos direction;
  const RoomRec *a = room_at(from);
  const RoomRec *b = room_at(to);
  if ((a == nullptr || b == nullptr || a != b) && squared_distance_between(from, to) > 1)
    return nullptr;
  return trace_straight_line(from.y, from.x, to.y, to.x, &direction) ? &direction : nullptr;
}

// Only the squares between the ends are tested. Passing a direction also makes monsters block the
// line, as a shot needs; passing null ignores them. The direction is written only on success.
bool trace_straight_line(int32_t y1, int32_t x1, int32_t y2, int32_t x2, GridPos *direction) {
  const int32_t dy = y2 - y1;
  const int32_t dx = x2 - x1;
  // A line must be straight or exactly diagonal: 3 down and 3 across passes, 2 down and 3 across
  // does not.
  if (dy != 0 && dx != 0 && abs(dy) != abs(dx)) return false;
  const GridPos step{(dx > 0) - (dx < 0), (dy > 0) - (dy < 0)};
  if (step.x == 0 && step.y == 0) return false;
  int32_t y = y1 + step.y;
  int32_t x = x1 + step.x;
  while (!(y == y2 && x == x2)) {
    const int ch = char_at(y, x);
    // Zero is tested separately because strchr would match it against the string's terminator.
    if (ch == 0 || strchr(" &+-|\\", ch) != nullptr) return false;
    if (direction != nullptr && is_monster_letter(ch)) return false;
    y += step.y;
    x += step.x;
  }
  if (direction != nullptr) *direction = step;
  return true;
}
