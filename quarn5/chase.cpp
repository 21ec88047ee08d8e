// Monster movement: the monsters' turn, the chase step and goals.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <curses.h>
#include <item_kinds.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <movement.h>
#include <options.h>
#include <squares.h>
#include <sticks.h>
#include <surroundings.h>
#include <turn_state.h>
#include <world.h>

#include <cstdlib>

// Gives the awake monsters their moves for a turn. run_monster_turns walks monster_list; a step
// first settles on a target, either the goal itself or an exit near it, then choose_chase_square
// leaves its pick in chase_square, and the monster attacks the hero or is moved there. Goals are
// bare pointers into the hero's and other records, so goals into a record must be forgotten before
// it is freed. A result of -1 passed upwards means the monster has left the level and gets no
// further moves.
GridPos chase_square;

// Along a row this is 6 squares; on a diagonal 4 squares (16 + 16 = 32) are within reach and 5
// squares (25 + 25 = 50) are not.
constexpr int kFlameReach = 36;  // squared distance within which a dragon breathes

// While the monsters move, records that leave the level wait here until the
// end of the turn, and `pass_next` is the monster that moves next.
static bool in_monster_pass;
// Chained through the records' own `next` links, so a record must be off monster_list before it is
// put here.
static EntityRec *departed;
static EntityRec *pass_next;

static int sign_of(int n) { return n > 0 ? 1 : n < 0 ? -1 : 0; }
static int screen_char(const GridPos &at) {
  return static_cast<int>(mvinch(at.y, at.x) & A_CHARTEXT);
}

// A goal is the address of a position inside some record. Testing it against the record's whole
// span of bytes finds it without knowing whether the record is an item or a creature.
void forget_goals_on(const EntityRec *rec) {
  const char *begin = reinterpret_cast<const char *>(rec);
  const char *end = begin + sizeof *rec;
  auto points_in = [&](const GridPos *goal) {
    const char *at = reinterpret_cast<const char *>(goal);
    return goal != nullptr && at >= begin && at < end;
  };
  if (points_in(hero.c.goal)) hero.c.goal = &hero.c.pos;
  for (EntityRec *monster = monster_list; monster != nullptr; monster = monster->next)
    if (monster != rec && points_in(monster->c.goal)) monster->c.goal = &hero.c.pos;
}

void unlink_level_monster(EntityRec *monster) {
  // A monster's move can remove the very one that was to move next. The walk is stepped past it
  // here, while its `next` link still leads along the list.
  if (monster == pass_next) pass_next = monster->next;
  unlink_node(&monster_list, monster);
}

void release_monster_record(EntityRec *monster) {
  forget_goals_on(monster);
  // Freed memory could be handed out again for a new record in the same turn, and the address test
  // in monster_departed would then mistake one for the other.
  if (in_monster_pass) {
    monster->next = departed;
    departed = monster;
  } else {
    free(monster);
  }
}

bool monster_departed(const EntityRec *monster) {
  for (const EntityRec *rec = departed; rec != nullptr; rec = rec->next)
    if (rec == monster) return true;
  return false;
}

// One move of a monster: a step unless it is slowed and this is its off
// turn, a second step when hasted. -1 when it left the level.
static int move_monster_once(EntityRec *monster) {
  if (!has_flag(monster->c.flags, CF_SLOWED) || monster->c.turn != 0) {
    if (step_chasing_monster(monster) == -1 || monster_departed(monster)) return -1;
  }
  if (has_flag(monster->c.flags, CF_HASTED)) {
    if (step_chasing_monster(monster) == -1 || monster_departed(monster)) return -1;
  }
  // Flipped on each call, slowed or not. A slowed flier far from the hero gets two calls in one
  // turn, so it sits out one and steps on the other.
  monster->c.turn = !monster->c.turn;
  return 0;
}

void run_monster_turns(int) {
  in_monster_pass = true;
  for (EntityRec *monster = monster_list; monster != nullptr; monster = pass_next) {
    pass_next = monster->next;
    uint32_t flags = monster->c.flags;
    if (has_flag(flags, CF_HELD) || !has_flag(flags, CF_RUNNING)) continue;
    GridPos from = monster->c.pos;
    bool was_target = has_flag(flags, CF_TARGET);
    if (move_monster_once(monster) == -1) continue;
    // A squared distance of 2 is one diagonal step, so a flier gets its second move only while it
    // is not yet next to the hero.
    if (has_flag(monster->c.flags, CF_FLIES) && distance_squared(monster->c.pos, hero.c.pos) > 2 &&
        move_monster_once(monster) == -1)
      continue;
    // A fight to the death ends when its target moves off, since the hero would otherwise go on
    // striking at a square it has left.
    if (was_target && !same_pos(from, monster->c.pos)) {
      clear_flag(monster->c.flags, CF_TARGET);
      to_death = false;
    }
  }
  in_monster_pass = false;
  pass_next = nullptr;
  while (departed != nullptr) {
    EntityRec *next = departed->next;
    free(departed);
    departed = next;
  }
  if (has_hit) {
    flush_message();
    has_hit = false;
  }
}

// The exit of `room` nearest to `goal`, when nearer than `*best`.
static void scan_exits(const RoomRec *room, const GridPos *goal, int *best, GridPos *target) {
  for (int i = 0; i < room->exit_count && i < kMaxExits; i++) {
    int d = distance_squared(room->exits[i], *goal);
    if (d < *best) {
      *best = d;
      *target = room->exits[i];
    }
  }
}

// A dragon in line with the hero may breathe flame instead of stepping;
// true when it did.
static bool breathe_flame(EntityRec *dragon) {
  const GridPos &at = dragon->c.pos;
  int dx = hero.c.pos.x - at.x, dy = hero.c.pos.y - at.y;
  bool in_line = dx == 0 || dy == 0 || abs(dx) == abs(dy);
  if (!in_line || distance_squared(at, hero.c.pos) > kFlameReach ||
      has_flag(dragon->c.flags, CF_CANCELLED) || random_below(5) != 0)
    return false;
  delta = GridPos{sign_of(dx), sign_of(dy)};
  if (has_hit) {
    flush_message();
    has_hit = false;
  }
  GridPos start = at;
  launch_bolt(&start, &delta, "flame");
  count = quiet = 0;
  running = false;
  // An attack by a monster other than the chosen target breaks off the fight to the death.
  if (to_death && !has_flag(dragon->c.flags, CF_TARGET)) to_death = kamikaze = false;
  return true;
}

// The level item whose position `goal` points at, if any.
static EntityRec *item_at_goal(const GridPos *goal) {
  for (EntityRec *item = level_objects; item != nullptr; item = item->next)
    if (&item->o.pos == goal) return item;
  return nullptr;
}

int step_chasing_monster(EntityRec *monster) {
  CreatureView &c = monster->c;
  if (c.goal == nullptr) c.goal = &hero.c.pos;
  // Once the gold of its room is gone, or it stands in no room, a greedy monster has nothing to
  // guard and turns on the hero.
  if (has_flag(c.flags, CF_GREEDY) && (c.room == nullptr || c.room->gold_value == 0))
    c.goal = &hero.c.pos;
  RoomRec *goal_room = c.goal == &hero.c.pos ? hero.c.room : find_room_at(c.goal);

  GridPos target = *c.goal;
  bool toward_goal = true;
  // With the goal in another room, the monster heads for the exit of its own room that is nearest
  // to the goal, not the one nearest to itself. `best` carries on into the passage scan below, so
  // a passage exit wins only when it is nearer still.
  if (c.room != nullptr && c.room != goal_room) {
    int best = 32767;
    toward_goal = false;
    scan_exits(c.room, c.goal, &best, &target);
    // A door also leads into its passage; a number past the table (a damaged
    // saved map) names none.
    uint32_t number = on_map(c.pos) ? cell_at(c.pos).flags & CELL_PASSAGE_NUMBER : kPassageCount;
    if (on_map(c.pos) && cell_at(c.pos).glyph == '+' && number < kPassageCount) {
      RoomRec *passage = &passage_table[number];
      if (passage == goal_room) {
        target = *c.goal;
        toward_goal = true;
      } else {
        scan_exits(passage, c.goal, &best, &target);
      }
    }
  }
  if (toward_goal && c.room != nullptr && c.type == 'D' && breathe_flame(monster)) return 0;

  bool stop_on_goal = false;
  if (choose_chase_square(monster, target) != 0) {
    if (c.type == 'F') return 0;
  } else {
    if (same_pos(chase_square, hero.c.pos)) return attack_hero(monster);
    if (same_pos(target, *c.goal)) {
      // Goals are compared by address, so only a monster sent to this very item picks it up;
      // another item on the same square does not count. The item moves from the level's list to
      // the monster's pack, from which purge_monster_record later drops or discards it.
      EntityRec *item = item_at_goal(c.goal);
      if (item != nullptr) {
        unlink_node(&level_objects, item);
        push_front_node(&c.pack, item);
        bool passage = c.room != nullptr && has_flag(c.room->flags, ROOM_GONE);
        GridPos spot = item->o.pos;
        if (on_map(spot)) {
          cell_at(spot).glyph = passage ? '#' : '.';
          // The hero watching the square sees it emptied.
          if (is_spot_visible(spot.y, spot.x)) mvaddch(spot.y, spot.x, passage ? '#' : '.');
        }
        // The old goal points into the item now being carried, so a new one is needed.
        c.goal = pick_monster_goal(monster);
      }
      stop_on_goal = c.type != 'F';
    }
  }
  relocate_monster(monster, chase_square);
  if (stop_on_goal && c.goal != nullptr && same_pos(c.pos, *c.goal))
    clear_flag(c.flags, CF_RUNNING);
  return 0;
}

// Whether a monster may step onto `at`: open ground, no other monster's
// letter, no xeroc, no scroll of scare monster.
static bool square_open_to_monster(const GridPos &at) {
  const MapCellRec &cell = cell_at(at);
  int glyph = shown_glyph(cell);
  if (glyph == ' ' || glyph == '-' || glyph == '|') return false;
  if (glyph >= 0 && glyph < 128 &&
      ((glyph >= 'A' && glyph <= 'Z') || (glyph >= 'a' && glyph <= 'z')))
    return false;
  if (glyph == '?' && scare_scroll_at(at)) return false;
  // A disguised xeroc does not show a monster's letter and slips past the test above, so the
  // cell's own monster is looked at too.
  return cell.monster == nullptr || cell.monster->c.type != 'X';
}

int choose_chase_square(EntityRec *monster, GridPos target) {
  CreatureView &c = monster->c;
  int best;
  // A confused monster strays on 4 steps in 5, a 'P' on 1 in 5 and a 'B' on 1 in 2; otherwise the
  // best neighbouring square is sought.
  bool erratic = (has_flag(c.flags, CF_CONFUSED) && random_below(5) != 0) ||
                 (c.type == 'P' && random_below(5) == 0) || (c.type == 'B' && random_below(2) == 0);
  if (erratic) {
    chase_square = pick_random_step(monster);
    // Never onto another monster (a disguised xeroc shows as an item).
    if (!same_pos(chase_square, c.pos) && cell_at(chase_square).monster != nullptr)
      chase_square = c.pos;
    best = distance_squared(chase_square, target);
    if (random_below(20) == 0) clear_flag(c.flags, CF_CONFUSED);
  } else {
    // Standing still is the first candidate, so a monster with no open square that is at least as
    // near stays put.
    chase_square = c.pos;
    best = distance_squared(c.pos, target);
    int ties = 1;
    for (int x = c.pos.x - 1; x <= c.pos.x + 1; x++) {
      if (x < 0 || x >= kMapWidth) continue;
      for (int y = c.pos.y - 1; y <= c.pos.y + 1; y++) {
        GridPos at{x, y};
        if (y > kBottomMapRow || !check_diagonal_step(c.pos, at) || !square_open_to_monster(at))
          continue;
        int d = distance_squared(at, target);
        if (d < best) {
          best = d;
          ties = 1;
          // The k-th square at the same distance replaces the pick with chance 1 in k: the second
          // half the time, the third one time in three. That leaves equally near squares equally
          // likely without storing them.
          chase_square = at;
        } else if (d == best && random_below(++ties) == 0) {
          chase_square = at;
        }
      }
    }
  }
  return best == 0 || same_pos(chase_square, hero.c.pos) ? 0 : 1;
}

void remember_glyph_under(EntityRec *monster, GridPos square) {
  CreatureView &c = monster->c;
  if (same_pos(square, c.pos)) return;
  int old = c.glyph_under;
  // Read from the screen, so this must run before the monster's letter is drawn on the square. It
  // must also run before c.pos changes, as an unchanged position is taken to mean no move.
  c.glyph_under = screen_char(square);
  if (hero_has(CF_BLIND)) return;
  if ((old == '.' || c.glyph_under == '.') && c.room != nullptr &&
      has_flag(c.room->flags, ROOM_DARK))
    c.glyph_under = ' ';
  else if (distance_squared(hero.c.pos, square) <= 3 && see_floor)
    c.glyph_under = cell_at(square).glyph;
}

void relocate_monster(EntityRec *monster, GridPos square) {
  CreatureView &c = monster->c;
  if (!same_pos(square, c.pos)) {
    // The old square is restored first, because remember_glyph_under overwrites glyph_under. The
    // room is updated before that call too, since the call asks whether the new room is dark.
    mvaddch(c.pos.y, c.pos.x, static_cast<chtype>(c.glyph_under));
    RoomRec *old_room = c.room;
    c.room = find_room_at(&square);
    remember_glyph_under(monster, square);
    if (on_map(c.pos) && cell_at(c.pos).monster == monster) cell_at(c.pos).monster = nullptr;
    if (c.room != old_room) c.goal = pick_monster_goal(monster);
    c.pos = square;
    cell_at(square).monster = monster;
  }
  move(square.y, square.x);
  if (is_monster_visible(monster))
    addch(static_cast<chtype>(c.disguise));
  else if (hero_has(CF_SENSE_MONSTERS))
    addch(static_cast<chtype>(c.type) | A_STANDOUT);
}

void rouse_monster_at(GridPos square) {
  if (!on_map(square)) return;
  EntityRec *monster = cell_at(square).monster;
  if (monster == nullptr) return;
  clear_flag(monster->c.flags, CF_HELD);
  set_flag(monster->c.flags, CF_RUNNING);
  monster->c.goal = pick_monster_goal(monster);
}

GridPos *pick_monster_goal(EntityRec *monster) {
  int chance = monster_kind_of(monster->c.type).carry;
  if (chance <= 0) return &hero.c.pos;
  if (monster->c.room == hero.c.room || is_monster_visible(monster)) return &hero.c.pos;
  for (EntityRec *item = level_objects; item != nullptr; item = item->next) {
    if (item->o.item_class == '?' && item->o.kind == kScrollScareMonster) continue;
    if (find_room_at(&item->o.pos) != monster->c.room) continue;
    // Each item in the monster's room gets its own draw, in list order: with a carry chance of 30,
    // the first suitable item is considered 30 times in 100, and only if it fails does the next
    // get a try.
    if (random_below(100) >= chance) continue;
    bool taken = false;
    for (EntityRec *other = monster_list; other != nullptr && !taken; other = other->next)
      taken = other->c.goal == &item->o.pos;
    if (!taken) return &item->o.pos;
  }
  return &hero.c.pos;
}
