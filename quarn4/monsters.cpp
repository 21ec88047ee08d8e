// The letter lists by depth and the routines that bring monsters into play.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <curses.h>
#include <daemons.h>
#include <items.h>
#include <keys.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <options.h>
#include <rings.h>
#include <rooms.h>
#include <saving_throws.h>
#include <squares.h>
#include <timers.h>
#include <world.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>

// Brings monsters into play in two steps: a kind letter is drawn by depth from one of two 26-place
// lists, then a zeroed record is filled from that kind's row, linked into level_monsters and
// entered in map_monsters. Level building and the wandering routine share this path; the waking
// and rousing routines later find monsters through the map. Genocide blanks one index in both
// lists, so the strings must stay aligned place by place.
char depth_monster_letters[kLetterListSize] = "KJBSHEAOZGLCRQNYTWFIXUMVPD";
char wanderer_monster_letters[kLetterListSize] = "KJBSH AOZG CRQ YTW IXU VP ";

namespace {

constexpr int kDepthSpread = 10;
constexpr int kDepthShift = 5;
constexpr int kShallowSpread = 5;
constexpr int kDeepFallback = 22;
constexpr int kBoostDepth = 26;
constexpr int kHitDie = 8;
constexpr int kMaxHitPoints = 127;
constexpr int kBlankDraws = 50;
constexpr int kWandererTries = 500;
constexpr int kWakeChance = 3;
constexpr int kGazeSave = 3;
constexpr int kGazeSpread = 20;
constexpr int kNearDistance = 3;
constexpr int kPercent = 100;
constexpr int kDeepMimicDepth = 25;
constexpr char kMimicDisguises[] = "*!?%)]=/,";

// The letter nearest to position `d` (1-based) of a list, or 0 when the
// whole list is blank.
int nearest_letter(const char *list, int d) {
  // Offsets 0 to 25 reach every place from any `d` in 1..26. The lower side is tried first: with
  // `d` 4 and place 4 blank, place 3 wins over place 5.
  for (int offset = 0; offset < kMonsterKinds; offset++) {
    for (int position : {d - offset, d + offset}) {
      if (position >= 1 && position <= kMonsterKinds && list[position - 1] != ' ')
        return static_cast<unsigned char>(list[position - 1]);
    }
  }
  return 0;
}

}  // namespace

int choose_monster_kind(bool wandering) {
  const char *list = wandering ? wanderer_monster_letters : depth_monster_letters;
  int d = 1;
  // Genocide may blank every place a depth reaches: after a bounded number
  // of blank draws the nearest letter is taken.
  for (int draw = 0; draw < kBlankDraws; draw++) {
    // The window is depth - 5 to depth + 4, and draws off either end are redrawn among the first
    // or last five places. At depth 1 half the draws fall below 1 and land on 1..5; at depth 30,
    // 27 to 34 land on 22..26.
    d = depth + random_below(kDepthSpread) - kDepthShift;
    if (d < 1) d = random_below(kShallowSpread) + 1;
    if (d > kMonsterKinds) d = random_below(kShallowSpread) + kDeepFallback;
    if (list[d - 1] != ' ') return static_cast<unsigned char>(list[d - 1]);
  }
  return nearest_letter(list, d);
}

// `letter` must be 'A' to 'Z', since the lookup gives none for anything else and its result is
// used directly. The map entry at `pos` is overwritten, so the square must hold no monster.
void fill_monster_record(EntityRec *monster, int letter, const GridPos &pos) {
  const MonsterKind &kind = *monster_kind_of(letter);
  const StatBlock &stats_row = monster_kind_stats[letter - 'A'];
  // At depth 30 the boost is 4: a dragon gets level 14, armour -5 and 40 more experience before
  // the bonus.
  int boost = depth > kBoostDepth ? depth - kBoostDepth : 0;
  link_at_front(level_monsters, monster);
  CreatureView &c = monster->c;
  c.letter = static_cast<uint8_t>(letter);
  c.shown_char = static_cast<uint8_t>(letter);
  c.pos = pos;
  c.char_under = static_cast<uint8_t>(mvinch(pos.y, pos.x) & A_CHARTEXT);
  c.room = find_room_at(pos);
  map_monsters[square_index(pos.x, pos.y)] = monster;
  StatBlock &stats = c.stats;
  int level = stats_row.level + boost;
  stats.level = static_cast<int8_t>(level);
  int hit_points = 0;
  for (int i = 0; i < level; i++) hit_points += random_below(kHitDie) + 1;
  stats.hit_points = static_cast<int16_t>(hit_points);
  // The maximum is a signed byte: a larger roll is held at its top.
  stats.max_hit_points =
      static_cast<int8_t>(hit_points > kMaxHitPoints ? kMaxHitPoints : hit_points);
  stats.armour_class = static_cast<int8_t>(stats_row.armour_class - boost);
  memcpy(stats.damage, stats_row.damage, sizeof stats.damage);
  stats.strength = stats_row.strength;
  // A maximum of 30 hit points adds 30 / 6 = 5 at level 6, 20 at level 8 and 100 at level 10. At
  // level 1 the single die adds 1 for an 8, else nothing.
  int m = stats.max_hit_points / (level == 1 ? 8 : 6);
  int bonus = level > 9 ? m * 20 : level > 6 ? m * 4 : m;
  stats.experience = stats_row.experience + 10 * boost + bonus;
  c.flags = kind.flags;
  c.turn_toggle = 1;
  c.pack = nullptr;
  // Must follow the copy of the kind's flags, which would wipe out CF_RUNNING.
  if (wears_ring(kRingOfAggravation)) start_chasing(monster);
  if (letter == 'M') {
    // The ninth disguise, ',', can be drawn only past depth 25. `letter` stays 'M', so kind
    // lookups still find a mimic.
    int draw = random_below(depth > kDeepMimicDepth ? 9 : 8);
    c.shown_char = static_cast<uint8_t>(kMimicDisguises[draw]);
  }
}

EntityRec *create_level_monster(const GridPos &pos) {
  EntityRec *monster = alloc_counted();
  if (monster == nullptr) return nullptr;
  int letter = choose_monster_kind(false);
  if (letter == 0) {
    free_counted(monster);
    return nullptr;
  }
  fill_monster_record(monster, letter, pos);
  return monster;
}

void give_monster_treasure(EntityRec *monster) {
  if (random_below(kPercent) >= monster_carry_chance(*monster)) return;
  if (EntityRec *item = make_random_item()) link_at_front(monster->c.pack, item);
}

void wanderer() {
  EntityRec *monster = alloc_counted();
  if (monster == nullptr) return;
  GridPos spot{};
  bool found = false;
  for (int tries = 0; tries < kWandererTries && !found; tries++) {
    RoomRec &room = rooms[pick_random_room()];
    if (&room == hero.c.room) continue;
    // A room at x 10 with width 6 gives 11 to 14, inside its walls; a width of 2 or less skips the
    // draw, whose range would be empty.
    int x = room.pos.x + 1 + (room.size.x > 2 ? random_below(room.size.x - 2) : 0);
    int y = room.pos.y + 1 + (room.size.y > 2 ? random_below(room.size.y - 2) : 0);
    if (!can_step_onto(char_shown_at(x, y))) continue;
    spot = GridPos{static_cast<int8_t>(x), static_cast<int8_t>(y)};
    found = true;
  }
  // Finding no square and having no letter left both give 0, so one branch frees the still
  // unlinked record.
  int letter = found ? choose_monster_kind(true) : 0;
  if (letter == 0) {
    free_counted(monster);
    return;
  }
  fill_monster_record(monster, letter, spot);
  start_chasing(monster);
}

void start_chasing(EntityRec *monster) {
  clear_flag(monster->c.flags, CF_HELD);
  set_flag(monster->c.flags, CF_RUNNING);
  monster->c.goal = pick_monster_goal(*monster);
}

EntityRec *wake(int y, int x) {
  if (!on_map(x, y)) return nullptr;
  EntityRec *monster = map_monsters[square_index(x, y)];
  if (monster == nullptr) return nullptr;
  CreatureView &c = monster->c;
  // A mean monster at rest sets off two times in three. Its goal points at the hero's live
  // position, so it follows his moves.
  if (!has_flag(c.flags, CF_RUNNING) && random_below(kWakeChance) != 0 &&
      has_flag(c.flags, CF_MEAN) && !has_flag(c.flags, CF_HELD) && !wears_ring(kRingOfStealth)) {
    c.goal = &hero.c.pos;
    set_flag(c.flags, CF_RUNNING);
  }
  const RoomRec *room = hero.c.room;
  if (c.letter == 'U' && !has_flag(hero.c.flags, CF_BLIND) && !has_flag(c.flags, CF_CANCELLED) &&
      !has_flag(c.flags, CF_FOUND) && has_flag(c.flags, CF_RUNNING)) {
    int dx = c.pos.x - hero.c.pos.x, dy = c.pos.y - hero.c.pos.y;
    bool lit = room != nullptr && !has_flag(room->flags, ROOM_DARK);
    // In the dark the hulk must be adjacent: a diagonal step gives 1 + 1 = 2, two squares straight
    // give 4.
    if (lit || dx * dx + dy * dy < kNearDistance) {
      // Set before the saving throw, so a resisted gaze is not tried again while the flag stands.
      set_flag(c.flags, CF_FOUND);
      if (!roll_saving_throw(kGazeSave)) {
        int turns = random_below(kGazeSpread) + spread_value(kGazeSpread);
        TimerSlot *slot = find_timer_slot(end_confusion);
        if (has_flag(hero.c.flags, CF_CONFUSED) && slot != nullptr)
          slot->turns_left += turns;
        else
          register_fuse(end_confusion, 0, turns, PHASE_AFTER);
        set_flag(hero.c.flags, CF_CONFUSED);
        show_message("the umber hulk's gaze has confused you");
      }
    }
  }
  if (has_flag(c.flags, CF_GREEDY) && !has_flag(c.flags, CF_RUNNING)) {
    set_flag(c.flags, CF_RUNNING);
    // The gold is that of the hero's room; with no room or no gold the hero is the goal.
    c.goal = room != nullptr && room->gold > 0 ? &hero.c.room->gold_spot : &hero.c.pos;
  }
  return monster;
}

void rouse_monster_at(const GridPos &pos) {
  if (!on_map(pos.x, pos.y)) return;
  if (EntityRec *monster = map_monsters[square_index(pos.x, pos.y)]) start_chasing(monster);
}

void rouse_all_monsters() {
  for (EntityRec *monster = level_monsters; monster != nullptr; monster = monster->next)
    rouse_monster_at(monster->c.pos);
}

void genocide_monster_kind() {
  append_message("which monster");
  if (!terse) append_message(" do you wish to wipe out");
  show_message("? ");
  int key;
  for (;;) {
    key = read_key_or_quit(stdscr);
    if (key == kEscape) return;
    if (isalpha(key)) break;
    // Marks the top line as free, so the reminder appears without a wait at "--More--".
    message_position = 0;
    show_message("please specifiy a letter between 'A' and 'Z'");
  }
  int letter = toupper(key);
  for (EntityRec *monster = level_monsters; monster != nullptr;) {
    // Read before the purge, because unlinking a record clears its `next`.
    EntityRec *next = monster->next;
    if (monster->c.letter == letter) purge_monster_record(monster->c.pos, monster, false);
    monster = next;
  }
  // A letter already wiped out blanks nothing more.
  if (char *place = strchr(depth_monster_letters, letter)) {
    // The same index serves both lists: 'A' is at 6 in each, while 'L' at 10 is already blank for
    // wanderers.
    long position = place - depth_monster_letters;
    *place = ' ';
    wanderer_monster_letters[position] = ' ';
  }
  if (!terse) append_message("there will be ");
  show_message("no more %ss", monster_kind_name(letter));
}
