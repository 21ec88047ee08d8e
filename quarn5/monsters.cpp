// Monster creation: the kind for the depth, a new monster, wandering
// monsters, noticing the hero and loot.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <curses.h>
#include <daemons.h>
#include <item_kinds.h>
#include <items.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <rings.h>
#include <rooms.h>
#include <saving_throws.h>
#include <squares.h>
#include <timers.h>
#include <world.h>

#include <cstdlib>
#include <cstring>

// Turns a zeroed record into a monster rated for the depth, and decides when it starts to chase.
// The wanderer routine gets a letter from choose_monster_kind and passes it to
// fill_monster_record, which reads the kind's row, links the record into monster_list and enters
// it in its map cell. Later lookups go through that cell, so the list, the position and the cell
// must agree. CF_RUNNING and the goal belong together: start_chasing and wake set both.
constexpr int kRingOfStealth = 12;
constexpr int kWandererTries = 500;
constexpr int kHitDiceLimit = 1000;

// Sums are made in 64 bits and cut to the 32-bit range here, so a table value near the limit stops
// at the limit instead of wrapping round.
static int32_t clamp_to_int(int64_t n) {
  return n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : static_cast<int32_t>(n);
}

// The index is the difficulty that choose_monster_kind works out. Both orders must keep the same
// positions, which is why a kind that does not wander leaves a 0 in its place instead of closing
// the gap.
const int32_t level_monster_order[kMonsterKinds] = {
    'K', 'E', 'B', 'S', 'H', 'I', 'R', 'O', 'Z', 'L', 'C', 'Q', 'A',
    'N', 'Y', 'F', 'T', 'W', 'P', 'X', 'U', 'M', 'V', 'G', 'J', 'D',
};
// Ice monsters, leprechauns, nymphs, venus flytraps, xerocs and dragons never wander in.
const int32_t wandering_monster_order[kMonsterKinds] = {
    'K', 'E', 'B', 'S', 'H', 0,   'R', 'O', 'Z', 0,   'C', 'Q', 'A',
    0,   'Y', 0,   'T', 'W', 'P', 0,   'U', 'M', 'V', 'G', 'J', 0,
};

// The monster wakes and heads for a goal of its choosing.
static void start_chasing(EntityRec *monster) {
  clear_flag(monster->c.flags, CF_HELD);
  set_flag(monster->c.flags, CF_RUNNING);
  monster->c.goal = pick_monster_goal(monster);
}

// A window of ten places slides down the order with the depth. At depth 10 the index is 4..13,
// which gives 'H' to 'N' in the level order.
int choose_monster_kind(int wandering) {
  const int32_t *order = wandering ? wandering_monster_order : level_monster_order;
  int letter;
  do {
    int d = depth - 6 + random_below(10);
    // Near the top the window starts below 0: at depth 1 it is -5..4, and negative results are
    // rolled again among the five easiest kinds.
    if (d < 0) d = random_below(5);
    // Past the end the choice falls among the last five places, 21..25. Four of them are filled in
    // the wandering order too, so the loop finds a letter at great depth.
    if (d > 25) d = 21 + random_below(5);
    letter = order[d];
  } while (letter == 0);
  return letter;
}

void fill_monster_record(EntityRec *monster, int letter, const GridPos *pos) {
  const MonsterKind &kind = monster_kind_of(letter);
  push_front_node(&monster_list, monster);
  CreatureView &c = monster->c;
  c.type = c.disguise = letter;
  c.pos = *pos;
  c.glyph_under = static_cast<int>(mvinch(pos->y, pos->x) & A_CHARTEXT);
  c.room = find_room_at(pos);
  cell_at(*pos).monster = monster;

  // Each level below 26 makes a monster harder: at depth 28 extra is 2, so level rises by 2,
  // armour class drops by 2 (lower is better) and experience grows by 20 before the bonus.
  int extra = depth > 26 ? depth - 26 : 0;
  StatBlock &s = c.stats;
  // The kind's stats may come from a saved game: sums are kept in range and
  // the hit dice within reason.
  s.level = clamp_to_int(static_cast<int64_t>(kind.stats.level) + extra);
  s.hp = s.max_hp = roll_dice(s.level < kHitDiceLimit ? s.level : kHitDiceLimit, 8);
  s.ac = clamp_to_int(static_cast<int64_t>(kind.stats.ac) - extra);
  s.str = kind.stats.str;
  // The kind's text may come from a saved game: copy it bounded and terminated.
  memcpy(s.damage, kind.stats.damage, sizeof s.damage);
  s.damage[sizeof s.damage - 1] = '\0';

  // Tougher rolls are worth more experience: 48 hit points at level 10 give 48 / 6 * 20 = 160, but
  // 30 at level 7 give 30 / 6 * 4 = 20.
  int bonus = s.level == 1 ? s.max_hp / 8 : s.max_hp / 6;
  if (s.level > 9)
    bonus *= 20;
  else if (s.level > 6)
    bonus *= 4;
  s.exp = clamp_to_int(static_cast<int64_t>(kind.stats.exp) + 10 * extra + bonus);

  c.flags = kind.flags;
  if (depth >= 30) set_flag(c.flags, CF_HASTED);
  c.turn = 1;
  c.pack = nullptr;
  c.goal_index = -1;

  // Has to come after the flags are copied from the kind, or that assignment would wipe the
  // CF_RUNNING that start_chasing sets.
  if (hero_wears_ring(kRingAggravateMonster)) {
    EntityRec *there = cell_at(*pos).monster;
    if (there != nullptr) start_chasing(there);
  }
  // Only the shown glyph changes; the type stays 'X', so lookups by type still find the xeroc.
  if (letter == 'X') c.disguise = pick_random_object_glyph();
}

void wanderer() {
  EntityRec *monster = alloc_counted();
  if (monster == nullptr) return;
  GridPos at{};
  bool placed = false;
  // Spots in the hero's own room are rejected and drawn again. When no spot is found or the tries
  // run out, the record is freed before it has entered the list or the map.
  for (int tries = 0; tries < kWandererTries && !placed; tries++) {
    if (!find_free_floor_spot(nullptr, &at, 0, 1)) break;
    placed = find_room_at(&at) != hero.c.room;
  }
  if (!placed) {
    free(monster);
    return;
  }
  fill_monster_record(monster, choose_monster_kind(1), &at);
  if (hero_has(CF_SENSE_MONSTERS)) {
    int shown = hero_has(CF_HALLUCINATING) ? random_monster_letter() : monster->c.type;
    mvaddch(at.y, at.x, static_cast<chtype>(shown) | A_STANDOUT);
  }
  EntityRec *there = cell_at(at).monster;
  if (there != nullptr) start_chasing(there);
}

EntityRec *wake(int y, int x) {
  GridPos at{x, y};
  if (!on_map(at)) return nullptr;
  EntityRec *monster = cell_at(at).monster;
  if (monster == nullptr) return nullptr;
  uint32_t &flags = monster->c.flags;

  // A mean monster notices the hero two times in three. The goal is the address of the hero's
  // position, so it follows him as he moves.
  if (!has_flag(flags, CF_RUNNING) && random_below(3) != 0 && has_flag(flags, CF_MEAN) &&
      !has_flag(flags, CF_HELD) && !hero_wears_ring(kRingOfStealth) && !hero_has(CF_LEVITATING)) {
    monster->c.goal = &hero.c.pos;
    set_flag(flags, CF_RUNNING);
  }

  const RoomRec *room = hero.c.room;
  bool lit_room = room != nullptr && !has_flag(room->flags, ROOM_DARK);
  // The flags are read again here, so a medusa that woke just above can gaze in the same call.
  // CF_GAZED is set before the saving throw, so a medusa gets one gaze whether or not he resists.
  if (monster->c.type == 'M' && !hero_has(CF_BLIND) && !hero_has(CF_HALLUCINATING) &&
      !has_flag(flags, CF_CANCELLED) && !has_flag(flags, CF_GAZED) && has_flag(flags, CF_RUNNING) &&
      (lit_room || distance_squared(monster->c.pos, hero.c.pos) < 3)) {
    set_flag(flags, CF_GAZED);
    if (!roll_saving_throw(kSaveVsMagic)) {
      if (hero_has(CF_CONFUSED))
        extend_fuse(end_confusion, spread_value(20));
      else
        register_fuse(end_confusion, 0, spread_value(20), PHASE_AFTER);
      set_flag(hero.c.flags, CF_CONFUSED);
      const char *name = format_monster_name(monster);
      // The name is joined without a space: "it" becomes "its gaze has confused you", other names
      // get the apostrophe first.
      append_message("%s", name);
      if (strcmp(name, "it") != 0) append_message("'");
      show_message("s gaze has confused you");
    }
  }

  if (has_flag(flags, CF_GREEDY) && !has_flag(flags, CF_RUNNING)) {
    set_flag(flags, CF_RUNNING);
    RoomRec *hero_room = hero.c.room;
    monster->c.goal =
        hero_room != nullptr && hero_room->gold_value != 0 ? &hero_room->gold_spot : &hero.c.pos;
  }
  return monster;
}

void give_monster_loot(EntityRec *monster) {
  // Loot is given only on the deepest level reached so far. Below that test a carry of 100 always
  // passes, since the roll is 0..99, and a carry of 0 never does.
  if (depth < max_depth) return;
  if (random_below(100) >= monster_kind_of(monster->c.type).carry) return;
  EntityRec *item = make_random_item();
  if (item != nullptr) push_front_node(&monster->c.pack, item);
}

void rouse_all_monsters() {
  for (EntityRec *monster = monster_list; monster != nullptr; monster = monster->next) {
    // The monster is taken from the map cell, not from the list entry, so an entry that is off the
    // map or has no monster in its cell is passed over.
    EntityRec *there = on_map(monster->c.pos) ? cell_at(monster->c.pos).monster : nullptr;
    if (there != nullptr) start_chasing(there);
  }
}

int random_monster_letter() { return random_below(kMonsterKinds) + 'A'; }
