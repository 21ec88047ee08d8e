// Noticing the hero: waking, summons, gazes, wanderers.
#include <chance.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <equipment.h>
#include <files.h>
#include <game_state.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <movement.h>
#include <pack.h>
#include <rooms.h>
#include <saving_throws.h>
#include <squares.h>
#include <surroundings.h>
#include <throwing.h>
#include <timers.h>
#include <turn_state.h>
#include <waking.h>
#include <windows.h>

#include <cstring>

// Settles what a monster does when it comes into the hero's sight, and brings new ones in. wake
// finds the monster at a square, gives a greedy sleeper its gold, rolls whether it notices the
// hero, and only then lets one that is awake and in view summon help and gaze. Summons and most
// gazes are flags on the monster's record that get cleared once spent, while their effects land in
// the hero's flags, no_command and the fuses. wanderer works apart from this: it picks a kind,
// then a square, builds the monster and sends it at the hero.
constexpr int16_t kCauseAging = -11;
constexpr int16_t kCausePetrified = -1;
constexpr int32_t kWandererTries = 1000;  // squares drawn before a wanderer gives up

// Sends a greedy monster after the first gold lying in its room, which grows.
static void go_for_gold(CreatureRec *monster, const RoomRec *room) {
  for (ListNode *node = level_items; node != nullptr; node = node->next) {
    ItemRec *gold = static_cast<ItemRec *>(node->data);
    if (gold->class_char != '*' || find_room_at(&gold->pos) != room) continue;
    // The target points into the gold's own record, so it is good only while that item exists.
    monster->destination = &gold->pos;
    clear_flag(*monster, CF_DISGUISED);
    // Being awake makes notices_hero refuse the monster later in the same wake, so that roll does
    // not turn it from the gold. It also keeps the pile from growing again at the next wake.
    set_flag(*monster, CF_AWAKE);
    // At depth 3, g is 80, so the pile gains between 4 and 4 + 79 + 79 = 162.
    const int32_t g = (depth + 5) * 10;
    gold->count += 4 + next_random() % g + next_random() % g;
    return;
  }
}

// Only an aggressive monster that is neither held nor awake gets a roll, and 34 in 100 of those
// fail at once.
static bool notices_hero(const CreatureRec &monster) {
  if (!has_flag(monster, CF_AGGRESSIVE) || has_flag(monster, CF_HELD) ||
      has_flag(monster, CF_AWAKE) || next_random() % 100 < 34)
    return false;
  if (has_flag(hero, CF_INVISIBLE) && !has_flag(monster, CF_SEES_INVISIBLE)) return false;
  // Dexterity 15 is beaten by draws 15 to 24, 10 in 25; from 25 up this test cannot succeed.
  if (next_random() % 25 >= hero.stats.dex && !hero_wears_ring(kRingOfStealth)) return true;
  // A unique monster gets a second chance of 4 in 100, which even the ring of stealth does not
  // stop.
  return has_flag(monster, CF_UNIQUE) && next_random() % 100 >= 96;
}

// Whether the hero sees the monster for summons: not invisible or shadowy
// unless he sees invisible; an ambusher only with a ring of alertness.
static bool sees_summoner(const CreatureRec &monster) {
  if ((has_flag(monster, CF_INVISIBLE) || has_flag(monster, CF_SHADOWY)) &&
      !has_flag(hero, CF_SEES_INVISIBLE))
    return false;
  return !has_flag(monster, CF_AMBUSHER) || hero_wears_ring(kRingOfAlertness);
}

// A null or unmatched name falls back to a fixed kind, so the caller can index the tables with the
// result.
static int32_t find_kind_by_name(const char *name) {
  for (int32_t row = 1; row <= kLastUniqueKind; ++row)
    if (name != nullptr && strcmp(monster_kind_table[row].name, name) == 0) return row;
  if (wizard) show_message("couldn't find summoned one");
  return kQuartermasterKind;
}

static void summon_help(CreatureRec *monster) {
  // Cleared before anything else, so a monster calls for help once, even if nobody comes.
  clear_flag(*monster, CF_SUMMONS);
  const MonsterKind &summoner = monster_kind_table[monster->kind_index];
  const int32_t kind = find_kind_by_name(summoner.summoned_kind);
  const char *called = monster_kind_table[kind].name;
  const bool may_come = monster_may_be_made[kind] != 0;
  if (sees_summoner(*monster)) {
    if (may_come)
      show_message("The %s summons %ss for help", summoner.name, called);
    else
      show_message("The %s appears dismayed", summoner.name);
  } else if (may_come) {
    show_message("%ss seem to appear from nowhere!", called);
  }
  // The count belongs to the kind, so later summoners of this kind bring nobody either.
  if (!may_come) monster_summon_count[monster->kind_index] = 0;
  // Each helper is tried beside the hero first, then beside the summoner; if both fail, that
  // helper is skipped.
  for (int32_t i = 0; i < monster_summon_count[monster->kind_index]; ++i)
    if (!create_monster_near(&hero, kind, false)) create_monster_near(monster, kind, false);
  reveal_room_at(hero.pos);
}

// Extends the running fuse of the routine, or starts one.
static void extend_or_start_fuse(TimerRoutine routine, int32_t turns) {
  TimerSlot *slot = locate_fuse_slot(routine);
  if (slot != nullptr)
    slot->turns += turns;
  else
    register_fuse(routine, nullptr, turns, kPhaseAfter);
}

static bool hero_sees_gaze(const CreatureRec &monster) {
  const bool sees_invisible = has_flag(hero, CF_SEES_INVISIBLE);
  if (has_flag(monster, CF_INVISIBLE) && !sees_invisible) return false;
  // A shadowy monster is drawn afresh at each call, so its gaze gets through about 1 time in 10.
  if (has_flag(monster, CF_SHADOWY) && !sees_invisible && next_random() % 100 < 90) return false;
  return !has_flag(monster, CF_AMBUSHER) || hero_wears_ring(kRingOfAlertness);
}

static void confusing_gaze(CreatureRec *monster, const char *name) {
  if (roll_saving_throw(4, &hero, 0)) {
    // A successful save uses up the gaze 67 times in 100; a failed one leaves the monster able to
    // confuse again.
    if (next_random() % 100 < 67) clear_flag(*monster, CF_CONFUSING);
    return;
  }
  if (has_flag(hero, CF_CONFUSION_PROOF)) {
    show_message("You feel dizzy for a moment, but it quickly passes.");
    return;
  }
  TimerSlot *slot = locate_fuse_slot(end_confusion);
  const int32_t turns = 20 + next_random() % 20;
  // A hero with the fuse already running gets 20 to 39 more turns without a message.
  if (slot != nullptr) {
    slot->turns += turns;
    return;
  }
  register_fuse(end_confusion, nullptr, turns, kPhaseAfter);
  show_message("The %s's gaze has confused you.", name);
  set_flag(hero, CF_CONFUSED);
}

static void sleep_gaze(CreatureRec *monster, const char *name) {
  // A hero who already cannot act is passed over, so repeated sleep gazes do not pile up.
  if (no_command != 0 || roll_saving_throw(0, &hero, 0)) return;
  if (hero_wears_ring(kRingOfAlertness)) {
    show_message("You feel slightly drowsy for a moment.");
    return;
  }
  show_message("The %s's gaze puts you to sleep.", name);
  no_command += 4;
  if (next_random() % 100 < 50) clear_flag(*monster, CF_SLEEP_GAZE);
}

static void fear_gaze(CreatureRec *monster, const char *name) {
  clear_flag(*monster, CF_FEAR_GAZE);
  // Flight is compared by address: fleeing this very monster changes nothing, while fleeing
  // another switches to this one.
  if (hero_wears_ring(kRingOfHeroism) || roll_saving_throw(2, &hero, 0) ||
      (has_flag(hero, CF_FLEEING) && hero.destination == &monster->pos))
    return;
  set_flag(hero, CF_FLEEING);
  hero.destination = &monster->pos;
  show_message("The sight of the %s terrifies you.", name);
}

static void blinding_gaze(const char *name) {
  // The gaze is never used up; the running blindness fuse is what keeps it from striking again.
  if (locate_fuse_slot(end_blindness) != nullptr || roll_saving_throw(2, &hero, 0)) return;
  show_message("The gaze of the %s blinds you", name);
  set_flag(hero, CF_BLIND);
  extend_or_start_fuse(end_blindness, 20 + next_random() % 30);
  reveal_room_at(hero.pos);
}

static void aging_gaze(CreatureRec *monster, const char *name) {
  clear_flag(*monster, CF_AGING_GAZE);
  if (roll_saving_throw(4, &hero, 0)) return;
  show_message("The sight of the %s ages you!", name);
  hero.max_stats.con--;
  hero.stats.con--;
  // Constitution 0 is survived; the hero dies when it drops from 0 to -1.
  if (hero.stats.con < 0) show_death_screen(kCauseAging);
}

static void stoning_gaze(CreatureRec *monster, const char *name) {
  clear_flag(*monster, CF_STONING_GAZE);
  if (has_flag(hero, CF_PASSES_WALLS)) {
    show_message("The gaze of the %s has no effect.", name);
    return;
  }
  // Only a failed save followed by a 15 in 100 draw petrifies; a hero who saves is still stiffened
  // below.
  if (!roll_saving_throw(1, &hero, 0) && next_random() % 100 < 15) {
    hero.stats.hp = -1;
    show_message("The gaze of the %s petrifies you.", name);
    show_message("You are turned to stone !!! --More--");
    await_key_press(message_window, ' ');
    show_death_screen(kCausePetrified);
  }
  show_message("The gaze of the %s stiffens your limbs.", name);
  // Adds to turns already lost: after a sleep gaze in the same wake, 4 + 8 = 12.
  no_command += 8;
}

ListNode *wake(int32_t y, int32_t x) {
  ListNode *node = find_monster_node_at(y, x);
  if (node == nullptr) {
    show_message("Can't find monster in show");
    return nullptr;
  }
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  const RoomRec *room = find_room_at(&monster->pos);
  if (has_flag(*monster, CF_GREEDY) && !has_flag(*monster, CF_AWAKE) && room != nullptr &&
      level_type != kLevelMaze)
    go_for_gold(monster, room);
  // In a treasure room the monster is sent at the hero whatever the roll says.
  if (notices_hero(*monster) || (room != nullptr && (room->flags & ROOM_TREASURE) != 0))
    send_at_hero(monster);
  // Taken after the waking steps, so a monster roused just now can summon and gaze in this same
  // call.
  const bool in_view =
      has_flag(*monster, CF_AWAKE) && is_spot_visible(monster->pos.y, monster->pos.x);
  if (has_flag(*monster, CF_SUMMONS)) {
    if (!in_view) return node;
    // A level 10 monster calls in 10 of 40 draws; without a free spot near the hero it keeps its
    // summons for later.
    if (next_random() % 40 < monster->stats.level && find_free_spot(&hero.pos, 2) != nullptr)
      summon_help(monster);
  }
  if (!in_view || !hero_sees_gaze(*monster)) return node;
  const char *name = monster_kind_table[monster->kind_index].name;
  // The gazes are not exclusive: a monster with several flags tries each in this order.
  if (has_flag(*monster, CF_CONFUSING)) confusing_gaze(monster, name);
  if (has_flag(*monster, CF_SLEEP_GAZE)) sleep_gaze(monster, name);
  if (has_flag(*monster, CF_FEAR_GAZE)) fear_gaze(monster, name);
  if (has_flag(*monster, CF_BLINDING_GAZE)) blinding_gaze(name);
  if (has_flag(*monster, CF_AGING_GAZE)) aging_gaze(monster, name);
  if (has_flag(*monster, CF_STONING_GAZE)) stoning_gaze(monster, name);
  return node;
}

// Draws a room and a square for the wanderer, bounded so that no level
// hangs; false when every try failed.
static bool place_wanderer(const RoomRec *hero_room_now, bool teleports, RoomRec *&room,
                           GridPos &square) {
  for (int32_t tries = 0; tries < kWandererTries; ++tries) {
    int32_t index = 0;
    if (level_type == kLevelRooms) {
      index = next_random() % kRoomCount;
      // Only a kind that teleports in may arrive in the hero's own room.
      if (room_is_absent(rooms[index]) || (!teleports && &rooms[index] == hero_room_now)) continue;
    }
    room = &rooms[index];
    pick_room_square(room, &square);
    if (room == hero_room_now && square == hero.pos) continue;
    if (can_step_onto(square.y, square.x, 2, nullptr)) return true;
  }
  // The room and square may still hold a rejected draw here, so they count only when the result is
  // true.
  return false;
}

bool wanderer() {
  const RoomRec *hero_room_now = find_room_at(&hero.pos);
  const int32_t kind = choose_monster_kind(true, false);
  const bool teleports = kind_has_flag(kind, CF_TELEPORTS_IN);
  RoomRec *room = nullptr;
  GridPos square{};
  // Leaves before the node is made, so a failed search has nothing to free.
  if (!place_wanderer(hero_room_now, teleports, room, square)) return false;
  ListNode *node = new_list_node(sizeof(CreatureRec));
  fill_monster_record(node, kind, square, false);
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  send_at_hero(monster);
  const bool visible = is_spot_visible(square.y, square.x);
  if (has_flag(*monster, CF_SHINES)) {
    RoomRec *lit = find_room_at(&square);
    if (lit != nullptr) {
      add_room_light(lit, monster);
      // Redraws only when this monster is the room's sole light.
      if (visible && lit->lights->next == nullptr) reveal_room_at(hero.pos);
    }
  }
  const int32_t chance = monster_kind_table[kind].carry_chance;
  // Ordinary wanderers carry at half their kind's chance, rounded down: 35 becomes 17.
  give_monster_loot(monster, has_flag(*monster, CF_UNIQUE) ? chance : chance / 2);
  if (room == hero_room_now && teleports && visible && can_see_monster(*monster)) {
    show_message("A %s just teleported in", monster_kind_table[kind].name);
    reveal_room_at(hero.pos);
    running = false;
  }
  if (wizard) show_message("Started a wandering %s", monster_kind_table[kind].name);
  return true;
}

void rouse_all_monsters() {
  for (ListNode *node = monster_list; node != nullptr; node = node->next)
    send_at_hero(static_cast<CreatureRec *>(node->data));
}
