// How running monsters move: toward their goal through the nearest exit of
// their room, attacking when the square they choose is the hero's.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <curses.h>
#include <messages.h>
#include <movement.h>
#include <squares.h>
#include <surroundings.h>
#include <windows.h>

#include <climits>

GridPos chase_target;

namespace {

constexpr int kConfusedRandomChance = 8;  // in 10
constexpr int kStalkerRandomChance = 20;  // in 100
constexpr int kBatRandomChance = 50;      // in 100
constexpr int kRegainSensesChance = 50;   // in 1000


bool moves_at_random(const CreatureRec *monster) {
  if ((monster->flags & CF_CONFUSED) && random_below(10) < kConfusedRandomChance) return true;
  if (monster->letter == 'I' && random_below(100) < kStalkerRandomChance) return true;
  return monster->letter == 'B' && random_below(100) < kBatRandomChance;
}

}  // namespace

void run_monster_turns(int) {
  for (ListNode *node = level_monsters, *next; node != nullptr; node = next) {
    next = node->next;
    auto *monster = static_cast<CreatureRec *>(node->data);
    if (!(monster->flags & CF_RUNNING) || (monster->flags & CF_HELD) || monster->goal == nullptr)
      continue;
    if (!(monster->flags & CF_SLOWED) || monster->turn) {
      if (step_chasing_monster(monster) == -1) continue;
    }
    if (monster->flags & CF_HASTED) {
      if (step_chasing_monster(monster) == -1) continue;
    }
    monster->turn = !monster->turn;
  }
}

int step_chasing_monster(CreatureRec *monster) {
  RoomRec *room = find_room_at(monster->pos);
  if (level_char_at(monster->pos.y, monster->pos.x) == '+') room = nullptr;
  const RoomRec *goal_room = find_room_at(*monster->goal);
  GridPos target = *monster->goal;
  if (room != nullptr && room != goal_room) {
    // Any distance on the screen is below the starting best.
    int32_t best = INT32_MAX;
    int exits = room->exit_count < kExitSlots ? room->exit_count : kExitSlots;
    for (int i = 0; i < exits; i++) {
      int32_t d = distance_squared(room->exits[i], *monster->goal);
      if (d < best) {
        best = d;
        target = room->exits[i];
      }
    }
  }
  bool stop_on_arrival = false;
  if (!choose_chase_square(monster, target)) {
    if (same_square(target, hero.pos)) return attack_hero(monster);
    if (monster->letter != 'F') stop_on_arrival = true;
  } else if (monster->letter == 'F') {
    return 0;  // violet fungi never move
  }
  bool blind = (hero.flags & CF_BLIND) != 0;
  mvwaddch(hero_view, monster->pos.y, monster->pos.x, static_cast<chtype>(monster->under));
  int under = view_char_at(chase_target.y, chase_target.x);
  if (room != nullptr && (room->flags & RF_DARK) && under == '.' &&
      distance_squared(monster->pos, chase_target) < 3 && !blind)
    under = ' ';
  monster->under = under;
  if (!blind && is_spot_visible(chase_target.y, chase_target.x) && !(monster->flags & CF_INVISIBLE))
    mvwaddch(hero_view, chase_target.y, chase_target.x, static_cast<chtype>(monster->letter));
  mvwaddch(monster_window, monster->pos.y, monster->pos.x, ' ');
  mvwaddch(monster_window, chase_target.y, chase_target.x, static_cast<chtype>(monster->letter));
  monster->pos = chase_target;
  if (stop_on_arrival && same_square(monster->pos, *monster->goal)) monster->flags &= ~CF_RUNNING;
  return 0;
}

void rouse_monster_at(GridPos pos, GridPos *goal) {
  ListNode *node = find_monster_at(pos);
  if (node == nullptr) {
    show_message("CHASER '%s'", unctrl(static_cast<chtype>(char_at(pos.y, pos.x))));
    return;
  }
  auto *monster = static_cast<CreatureRec *>(node->data);
  monster->goal = goal;
  monster->flags &= ~CF_HELD;
  monster->flags |= CF_RUNNING;
}

bool choose_chase_square(CreatureRec *monster, GridPos target) {
  if (moves_at_random(monster)) {
    chase_target = pick_random_step(monster->pos);
    if (random_below(1000) < kRegainSensesChance) monster->flags &= ~CF_CONFUSED;
    return distance_squared(chase_target, target) != 0;
  }
  chase_target = monster->pos;
  int32_t best = distance_squared(monster->pos, target);
  for (int x = monster->pos.x - 1; x <= monster->pos.x + 1; x++) {
    for (int y = monster->pos.y - 1; y <= monster->pos.y + 1; y++) {
      GridPos square{x, y};
      if (!check_diagonal_step(monster->pos, square)) continue;
      int ch = char_at(y, x);
      if (!can_step_onto(ch)) continue;
      if (ch == '?' && holds_scare_monster(y, x)) continue;
      int32_t d = distance_squared(square, target);
      if (d < best) {
        best = d;
        chase_target = square;
      }
    }
  }
  return best != 0;
}

