// Waking, gazes and wanderers: a monster the hero's view reaches may go for
// gold, notice the hero, face the Eye and strike him with its gazes; the
// wandering-monster daemon brings in new monsters.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <daemons.h>
#include <death.h>
#include <hero_stats.h>
#include <levels.h>
#include <lists.h>
#include <map_helpers.h>
#include <messages.h>
#include <monsters.h>
#include <movement.h>
#include <rooms.h>
#include <saving_throws.h>
#include <squares.h>
#include <surroundings.h>
#include <timers.h>
#include "turn_state.h"
#include <waking.h>
#include <wizard.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int32_t kRingStealth = 12;
constexpr int32_t kRingHeroism = 20;
constexpr int32_t kRelicEye = 11;
constexpr int16_t kCausePetrification = -1;
constexpr int16_t kCausePoorHealth = -11;
// Draws of a room and a spot before a wanderer gives up.
constexpr int kWandererTries = 500;

// A greedy monster goes for the first gold lying in its room, which grows.
void go_for_gold(CreatureRec *monster) {
  // A monster that is already awake is left alone, and so is any monster on a maze level, so
  // neither makes gold grow here.
  if (!has_flag(*monster, CF_GREEDY) || has_flag(*monster, CF_AWAKE) || level_type == LEVEL_MAZE)
    return;
  const RoomRec *room = find_room_at(&monster->pos);
  if (room == nullptr) return;
  for (ListNode *node = level_items; node != nullptr; node = node->next) {
    ItemRec *gold = static_cast<ItemRec *>(node->data);
    // Rooms are compared by pointer, so only gold in this same room record counts.
    if (gold->class_char != GOLD || find_room_at(&gold->pos) != room) continue;
    set_monster_goal(monster, &gold->pos);
    // At depth 5 the spread is 100, so the two draws of 0 to 99 plus 4 add between 4 and 202
    // pieces.
    const int32_t spread = 10 * depth + 50;
    gold->count += next_random() % spread + next_random() % spread + 4;
    return;
  }
}

// A sleeping mean monster may notice the hero; one in a treasure room turns on
// him anyway.
void notice_hero(CreatureRec *monster) {
  bool turned = false;
  // Draws 34 to 99 pass, about two times in three; the tests before it spare awake and held
  // monsters the roll.
  if (has_flag(*monster, CF_AGGRESSIVE) && !has_flag(*monster, CF_AWAKE) &&
      !has_flag(*monster, CF_HELD) && next_random() % 100 > 33) {
    // With a dexterity of 15 the draws 15 to 24 notice him, 10 in 25, and from 25 up none does. A
    // unique monster that fails this gets a second chance of 49 in 100, which the stealth ring
    // does not hinder.
    const bool noticed = (next_random() % 25 >= hero.stats.dex && !hero_wears_ring(kRingStealth)) ||
                         (has_flag(*monster, CF_UNIQUE) && next_random() % 100 > 50);
    if (noticed && !(has_flag(hero, CF_INVISIBLE) && !has_flag(*monster, CF_SEES_INVISIBLE))) {
      set_monster_goal(monster, &hero.pos);
      turned = true;
    }
  }
  const RoomRec *room = find_room_at(&monster->pos);
  // This stands outside the tests above, so in a treasure room neither a held monster nor an
  // invisible hero prevents the goal; `turned` only avoids setting it twice.
  if (!turned && room != nullptr && (room->flags & ROOM_TREASURE) != 0)
    set_monster_goal(monster, &hero.pos);
}

// The Eye's gaze turns a monster that fails its save to stone; true then.
bool faces_the_eye(CreatureRec *monster) {
  if (has_flag(*monster, CF_SEEN_BY_EYE)) return false;
  // Returning before the mark is set keeps the monster open to the Eye later, once it can see the
  // hero.
  if (has_flag(hero, CF_INVISIBLE) && !has_flag(*monster, CF_SEES_INVISIBLE)) return false;
  // Marked before the save, so a monster that resists once is not tested again.
  set_flag(*monster, CF_SEEN_BY_EYE);
  if (roll_saving_throw(1, monster, -2)) return false;
  char name[160];
  // Copied before the flags below change, so the message names the monster as it was described
  // until now.
  snprintf(name, sizeof name, "%s", describe_monster_state(monster));
  clear_flag(*monster, CF_LURKING);
  clear_flag(*monster, CF_DISGUISED);
  clear_flag(*monster, CF_INVISIBLE);
  clear_flag(*monster, CF_AWAKE);
  set_flag(*monster, CF_PETRIFIED);
  show_message("%s is turned to stone!", format_creature_name(name, true));
  return true;
}

// Adds to a delay already running, so a gaze that puts him to sleep and one that stiffens him in
// the same call add up. The sum is capped because the delay is stored in 16 bits.
void make_helpless(int32_t ticks) {
  hero.action = kActionHelpless;
  hero.delay = static_cast<int16_t>(std::min<int32_t>(hero.delay + ticks, INT16_MAX));
}

// The gazes of a monster the hero sees, each on its own.
void strike_with_gazes(CreatureRec *monster) {
  char name[160];
  snprintf(name, sizeof name, "%s", describe_monster_state(monster));
  const auto called = [&name](bool capital) { return format_creature_name(name, capital); };
  // Only a hero who makes his save can wear this gaze out, 67 times in 100; after a failed save
  // the monster keeps it.
  if (has_flag(*monster, CF_CONFUSES)) {
    if (roll_saving_throw(4, &hero, 0)) {
      if (next_random() % 100 < 67) clear_flag(*monster, CF_CONFUSES);
    } else if (has_flag(hero, CF_CONFUSION_PROOF)) {
      show_message("You feel dizzy for a moment, but it quickly passes.");
    } else if (locate_fuse_slot(end_confusion) != nullptr) {
      // A hero already confused gets 50 to 79 more on the running fuse instead of a second one,
      // and no message.
      extend_fuse(end_confusion, next_random() % 30 + 50);
    } else {
      register_fuse(end_confusion, nullptr, next_random() % 30 + 50, kPhaseAfter);
      show_message("%s's gaze has confused you.", called(true));
      set_flag(hero, CF_CONFUSED);
    }
  }
  // A hero who is already helpless is skipped, so sleep is never laid on top of an earlier
  // helplessness.
  if (has_flag(*monster, CF_SLEEP_GAZE) && hero.action != kActionHelpless &&
      !roll_saving_throw(0, &hero, 0)) {
    if (hero_wears_ring(kRingAlertness)) {
      show_message("You feel slightly drowsy for a moment.");
    } else {
      show_message("%s's gaze puts you to sleep.", called(true));
      make_helpless(7 * movement(&hero));
    }
    // Reached only after a failed save, with or without the ring; a save that succeeds leaves the
    // gaze as it was.
    if (next_random() % 100 < 50) clear_flag(*monster, CF_SLEEP_GAZE);
  }
  if (has_flag(*monster, CF_FEAR_AURA) && !has_flag(hero, CF_TERRIFIED)) {
    // Spent before the ring and the save are looked at, so each monster gets one try at
    // frightening him.
    clear_flag(*monster, CF_FEAR_AURA);
    if (!hero_wears_ring(kRingHeroism) &&
        !roll_saving_throw(2, &hero, -(monster->stats.level / 10))) {
      set_flag(hero, CF_TERRIFIED);
      // Points into the monster's own record, so it follows the monster as it moves and holds only
      // while that record exists.
      hero.destination = &monster->pos;
      show_message("The sight of %s terrifies you.", called(false));
    }
  }
  if (has_flag(*monster, CF_BLINDING_GAZE) && locate_fuse_slot(end_blindness) == nullptr) {
    clear_flag(*monster, CF_BLINDING_GAZE);
    if (!roll_saving_throw(2, &hero, 0)) {
      show_message("The gaze of %s blinds you", called(false));
      set_flag(hero, CF_BLIND);
      register_fuse(end_blindness, nullptr, next_random() % 30 + 20, kPhaseAfter);
      // The redraw comes after the blind flag is set, so it is done for a hero who no longer sees.
      reveal_room_at(hero.pos);
    }
  }
  if (has_flag(*monster, CF_AGEING_SIGHT)) {
    clear_flag(*monster, CF_AGEING_SIGHT);
    if (!roll_saving_throw(4, &hero, 0)) {
      show_message("The sight of %s ages you!", called(false));
      hero.max_stats.con -= 1;
      hero.stats.con -= 1;
      // A constitution of 0 is still survived; the loss that takes it to -1 kills.
      if (hero.stats.con < 0) show_death_screen(kCausePoorHealth);
    }
  }
  if (has_flag(*monster, CF_PETRIFYING_GAZE)) {
    clear_flag(*monster, CF_PETRIFYING_GAZE);
    if (has_flag(hero, CF_PASSES_WALLS)) {
      show_message("The gaze of %s has no effect.", called(false));
    } else if (!roll_saving_throw(1, &hero, 0) && next_random() % 100 < 5) {
      hero.stats.hp = -1;
      show_message("The gaze of %s petrifies you.", called(false));
      show_message("You are turned to stone !!! --More--");
      await_key_press(' ');
      show_death_screen(kCausePetrification);
    } else {
      show_message("The gaze of %s stiffens your limbs.", called(false));
      make_helpless(movement(&hero) * roll_dice(10, 2));
    }
  }
}

// Whether the hero makes out the monster for its gazes: magic hides it, and
// an ambusher needs a ring of alertness.
bool gaze_reaches_hero(const CreatureRec *monster) {
  // A shadowy monster is rolled for on each call and stays hidden 90 times in 100, unless the hero
  // sees the invisible.
  const bool hidden_by_magic = has_flag(*monster, CF_INVISIBLE) ||
                               (has_flag(*monster, CF_SHADOWY) && next_random() % 100 < 90);
  if (hidden_by_magic && !has_flag(hero, CF_SEES_INVISIBLE)) return false;
  return !has_flag(*monster, CF_LURKING) || hero_wears_ring(kRingAlertness);
}

// A room and a free square in it for a wanderer, or false when none serves.
bool choose_wanderer_spot(bool teleporter, const RoomRec *own_room, GridPos *spot) {
  for (int tries = 0; tries < kWandererTries; ++tries) {
    // Levels other than normal ones use room 0, so the hero's own room cannot be ruled out there.
    const RoomRec &room = rooms[level_type == LEVEL_NORMAL ? pick_random_room() : 0];
    if (!teleporter && &room == own_room && level_type == LEVEL_NORMAL) continue;
    const int32_t inner_w = room.width - 2;
    const int32_t inner_h = room.height - 2;
    GridPos at{};
    for (int draw = 0; draw < kWandererTries; ++draw) {
      // Keeps off the room's outer edge: a width of 10 gives room.x + 1 to room.x + 8. The test on
      // the inner size avoids a remainder by zero in a narrow room.
      at.x = room.x + 1 + (inner_w > 0 ? next_random() % inner_w : 0);
      at.y = room.y + 1 + (inner_h > 0 ? next_random() % inner_h : 0);
      if (!(at == hero.pos && &room == own_room)) break;
    }
    // Catches the case where every draw hit the hero's square; a bad square costs one try and a
    // new room is drawn.
    if (at == hero.pos || !can_step_onto(at.y, at.x, 2, nullptr)) continue;
    *spot = at;
    return true;
  }
  return false;
}

}  // namespace

// Runs the steps in order: gold, noticing the hero, the Eye, then the gazes. Returns null only
// when no monster stands on the square; a monster turned to stone on the way is still returned.
ListNode *wake(int32_t y, int32_t x) {
  ListNode *node = monster_list;
  while (node != nullptr && !(static_cast<CreatureRec *>(node->data)->pos == GridPos{x, y}))
    node = node->next;
  if (node == nullptr) {
    show_message("Wake:  can't find monster in show (%d, %d)", y, x);
    return nullptr;
  }
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  if (has_flag(*monster, CF_PETRIFIED) || has_flag(*monster, CF_CHARMED)) return node;
  go_for_gold(monster);
  notice_hero(monster);
  // Read after both goal steps, so a change they make to the awake flag counts in this same call.
  const bool seen = has_flag(*monster, CF_AWAKE) && is_spot_visible(y, x);
  if (relic_in_use[kRelicEye] != 0) {
    // A monster that withstands the Eye goes on to use its gazes below.
    if (!seen || faces_the_eye(monster)) return node;
  }
  if (!seen || !gaze_reaches_hero(monster)) return node;
  strike_with_gazes(monster);
  return node;
}

void wanderer() {
  const RoomRec *own_room = find_room_at(&hero.pos);
  // The kind comes first because only one that teleports in may arrive in the hero's room on a
  // normal level.
  const int32_t kind = choose_monster_kind(true, false);
  const bool teleporter = monster_kind_has_flag(kind, CF_TELEPORTS_IN);
  GridPos spot{};
  // Settled before the record is allocated, so giving up leaves nothing to free.
  if (!choose_wanderer_spot(teleporter, own_room, &spot)) return;
  ListNode *node = new_list_node(sizeof(CreatureRec));
  fill_monster_record(node, kind, spot, false);
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  if (!has_flag(*monster, CF_PETRIFIED)) set_monster_goal(monster, &hero.pos);
  monster->pos = spot;
  const bool visible = is_spot_visible(spot.y, spot.x);
  RoomRec *room = find_room_at(&spot);
  if (has_flag(*monster, CF_SHINES) && room != nullptr) {
    add_room_light(room, monster);
    // A list with one entry means this monster is the room's first light, so what the hero sees
    // has to be drawn again.
    if (visible && room->lights->next == nullptr) reveal_room_at(hero.pos);
  }
  const int32_t carry = monster_kind_carry_chance(kind);
  // Wanderers carry loot half as often as the table says, 75 becoming 37; unique ones keep the
  // full chance.
  give_monster_loot(monster, has_flag(*monster, CF_UNIQUE) ? carry : carry / 2);
  monster->delay = static_cast<int16_t>(movement(monster));
  if (room == own_room && teleporter && visible && hero_sees_monster(*monster)) {
    show_message("A %s just teleported in", describe_monster_state(monster));
    reveal_room_at(hero.pos);
    // Stops a run so that the hero does not rush on past the newcomer.
    running = false;
  }
  if (wizard) show_message("Started a wandering %s", describe_monster_state(monster));
}
