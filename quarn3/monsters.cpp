// Monsters coming into play: kinds by depth, new monsters, wanderers, waking
// (the umber hulk's gaze, the greedy ones' gold) and genocide.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <daemons.h>
#include <fatal.h>
#include <item_kinds.h>
#include <keys.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <options.h>
#include <quit_prompt.h>
#include <rings.h>
#include <rooms.h>
#include <saving_throws.h>
#include <squares.h>
#include <timers.h>
#include <windows.h>

#include <cctype>
#include <cstring>
#include <initializer_list>

// Puts monsters on the level and decides when they start after the hero. A letter is drawn from
// one of two 26-place orders, around a place that follows the depth, and fill_monster_record turns
// a list node into that monster. wanderer chains these steps and sends its monster off at once,
// while wake decides for one that comes into view. Genocide blanks a letter in both orders, so
// they must stay lined up place for place, and choosing a kind has to cope with blanks.
char level_monster_order[kOrderLength + 1] = "KJBSHEAOZGLCRQNYTWFIXUMVDP";
char wandering_monster_order[kOrderLength + 1] = "KJBSH AOZG CRQ Y W IXU V  ";

namespace {

constexpr int kDepthSpread = 10;
constexpr int kDeepestPlace = 26;
constexpr int kEdgePlaces = 5;
// Blank places drawn before the nearest letter of the order is taken.
constexpr int kKindTries = 100;
constexpr int kMonsterStrength = 10;
constexpr int kHitDie = 8;
constexpr int kWakeChance = 33;  // percent, above
constexpr int kGazeTurns = 20;
constexpr int kDeepDisguises = 25;  // below this depth the amulet is no disguise
constexpr int kPlacementTries = 1000;
// what a mimic may look like, by draw
constexpr int kDisguises[] = {'*', '!', '?', '%', ')', ']', '=', '/', ','};

// The draw spans depth - 5 to depth + 4, and a result off either end is drawn again among the five
// places at that end. At depth 3 it gives -2 to 7, with -2 to 0 becoming 1 to 5; at depth 24 it
// gives 19 to 28, with 27 and 28 becoming 22 to 26.
int place_for_depth() {
  int d = depth - 5 + random_below(kDepthSpread);
  if (d < 1) d = random_below(kEdgePlaces) + 1;
  if (d > kDeepestPlace) d = random_below(kEdgePlaces) + kDeepestPlace - kEdgePlaces + 1;
  return d;
}

// The letter of the order nearest to place `d` (1-based); 0 when all are blank.
int nearest_letter(const char *order, int d) {
  for (int reach = 0; reach < kOrderLength; reach++) {
    // The earlier place is tried first, so it wins when two letters are equally near.
    for (int place : {d - 1 - reach, d - 1 + reach})
      if (place >= 0 && place < kOrderLength && order[place] != ' ') return order[place];
  }
  return 0;
}

}  // namespace

int choose_monster_kind(bool wandering) {
  const char *order = wandering ? wandering_monster_order : level_monster_order;
  int d = 1;
  for (int tries = 0; tries < kKindTries; tries++) {
    d = place_for_depth();
    if (order[d - 1] != ' ') return order[d - 1];
  }
  return nearest_letter(order, d);
}

void fill_monster_record(ListNode *node, int letter, GridPos pos) {
  link_at_head(&level_monsters, node);
  auto *monster = static_cast<CreatureRec *>(node->data);
  const MonsterKind &kind = monster_kind_table[letter - 'A'];
  monster->letter = letter;
  monster->pos = pos;
  monster->under = view_char_at(pos.y, pos.x);
  mvwaddch(monster_window, pos.y, pos.x, static_cast<chtype>(letter));
  monster->stats = kind.stats;
  monster->stats.hp = roll_dice(kind.stats.level, kHitDie);
  monster->stats.strength = kMonsterStrength;
  monster->stats.exceptional = 0;
  monster->flags = kind.flags;
  monster->turn = 1;
  monster->pack = nullptr;
  // Comes after the record is linked, placed and given its flags: the call gets only a position to
  // go by, and the plain assignment to flags would wipe out one set earlier.
  if (wears_ring(kRingAggravateMonster)) rouse_monster_at(pos, &hero.pos);
  if (letter == 'M') {
    int choices = depth > kDeepDisguises ? 9 : 8;
    monster->disguise = kDisguises[random_below(choices)];
  }
}

void wanderer() {
  const RoomRec *hero_room = find_room_at(hero.pos);
  GridPos pos{};
  bool found = false;
  for (int tries = 0; tries < kPlacementTries && !found; tries++) {
    int r = random_below(kRoomCount);
    const RoomRec &room = rooms[r];
    if ((room.flags & RF_GONE) || &room == hero_room) continue;
    pos = pick_room_square(room);
    if (pos.y < 0 || pos.x < 0 || pos.y >= LINES || pos.x >= COLS) {
      if (wizard_mode) {
        show_message("Routine wanderer: mvwinch failed to %d,%d", pos.y, pos.x);
        await_key_press(hero_view, '\n');
      }
      return;
    }
    // A monster already there counts too, so two never share a square.
    found = can_step_onto(char_at(pos.y, pos.x));
  }
  if (!found) return;
  int letter = choose_monster_kind(true);
  if (letter == 0) return;
  ListNode *node = new_list_node(sizeof(CreatureRec));
  fill_monster_record(node, letter, pos);
  auto *monster = static_cast<CreatureRec *>(node->data);
  monster->flags |= CF_RUNNING;
  // The goal is the address of the hero's position and not a copy, so it moves with the hero.
  monster->goal = &hero.pos;
  if (wizard_mode) show_message("Started a wandering %s", monster_kind_table[letter - 'A'].name);
}

ListNode *wake(int y, int x) {
  ListNode *node = find_monster_at(GridPos{x, y});
  if (node == nullptr) exit_with_message("Can't find monster in wake");
  auto *monster = static_cast<CreatureRec *>(node->data);
  // Draws of 34 to 99 pass, so a mean monster that isn't held starts the chase 66 times in 100,
  // unless the hero wears the stealth ring.
  if (random_below(100) > kWakeChance && (monster->flags & CF_MEAN) &&
      !(monster->flags & CF_HELD) && !wears_ring(kRingStealth)) {
    monster->goal = &hero.pos;
    monster->flags |= CF_RUNNING;
  }
  const RoomRec *hero_room = find_room_at(hero.pos);
  if (monster->letter == 'U' && !(hero.flags & CF_BLIND) &&
      ((hero_room != nullptr && !(hero_room->flags & RF_DARK)) ||
       distance_squared(monster->pos, hero.pos) < 3) &&
      !(monster->flags & CF_FOUND)) {
    if (fails_magic_save(hero.stats.level)) {
      show_message("The umber hulk's gaze has confused you.");
      // Gives 20 to 39 turns, which lengthen a confusion fuse already running instead of starting
      // a second one.
      int turns = random_below(kGazeTurns) + kGazeTurns;
      TimerSlot *slot = (hero.flags & CF_CONFUSED) ? find_fuse_slot(end_confusion) : nullptr;
      if (slot != nullptr)
        slot->turns += turns;
      else
        register_fuse(end_confusion, 0, turns, PHASE_AFTER);
      hero.flags |= CF_CONFUSED;
    }
    // Set whether or not the hero's save held, so an umber hulk gets one gaze while the flag
    // stays.
    monster->flags |= CF_FOUND;
  }
  // A monster sent after the hero above keeps that goal; gold draws only one that isn't running
  // yet.
  if ((monster->flags & CF_GREEDY) && !(monster->flags & CF_RUNNING)) {
    RoomRec *room = find_room_at(hero.pos);
    if (room != nullptr && room->gold != 0) {
      monster->goal = &room->gold_spot;
      monster->flags |= CF_RUNNING;
    }
  }
  return node;
}

void rouse_all_monsters() {
  for (ListNode *node = level_monsters; node != nullptr; node = node->next)
    rouse_monster_at(static_cast<CreatureRec *>(node->data)->pos, &hero.pos);
}

void genocide_monster_kind() {
  append_message("Which monster");
  if (!terse) append_message(" do you wish to wipe out");
  show_message("? ");
  int key;
  for (;;) {
    key = read_key_or_quit(hero_view);
    if (key == kEscape) return;
    if (isalpha(key)) break;
    // Zero marks the row as free, so the reminder replaces the prompt with no "--More--" wait.
    message_column = 0;
    show_message("Please specify a letter between 'A' and 'Z'");
  }
  key = toupper(key);
  for (ListNode *node = level_monsters, *next; node != nullptr; node = next) {
    next = node->next;
    if (static_cast<CreatureRec *>(node->data)->letter == key) remove_monster(node);
  }
  if (char *place = strchr(level_monster_order, key)) {
    long at = place - level_monster_order;
    // The letter becomes a blank rather than being cut out, which keeps the 26 places and the
    // match between the two orders: 'O' is at index 7 in both.
    level_monster_order[at] = ' ';
    wandering_monster_order[at] = ' ';
  }
}
