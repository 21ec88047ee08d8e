// Staffs and wands: new sticks, the zap command, the beams that find a
// stick's target, the effects of the 20 kinds and the flight of bolts.
#include <chance.h>
#include <combat.h>
#include <commands.h>
#include <daemons.h>
#include <death.h>
#include <equipment.h>
#include <fight_reports.h>
#include <game_state.h>
#include <hero_stats.h>
#include <item_creation.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <rings.h>
#include <rooms.h>
#include <saving_throws.h>
#include <squares.h>
#include <sticks.h>
#include <surroundings.h>
#include <throwing.h>
#include <timers.h>
#include <turn_state.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Carries a zap from the choice of a stick to its effect. zap_command settles the kind and the
// cursed or blessed state, asks for a direction, spends a charge and hands over to
// apply_stick_effect. Most effects then walk from the hero along the shared direction to find one
// monster, while lightning, fire and cold go to launch_bolt, which moves square by square, bounces
// off walls and reports what it meets to one handler for the hero and one for monsters. A
// monster's node and record are gone once it is killed, so effects finish with them first. The
// kind numbers also index the stick tables, so their values must stay as they are.
enum StickKind : int32_t {
  kLight = 0,
  kStriking = 1,
  kLightning = 2,
  kFire = 3,
  kCold = 4,
  kPolymorph = 5,
  kMagicMissile = 6,
  kSlowMonster = 7,
  kDrainLife = 8,
  kCharging = 9,
  kTeleportMonster = 10,
  kCancellation = 11,
  kConfuseMonster = 12,
  kDisintegration = 13,
  kPetrification = 14,
  kParalyzeMonster = 15,
  kDegenerateMonster = 16,
  kCuring = 17,
  kWonder = 18,
  kFear = 19,
};

// What a wand of wonder turns into, by rand() % 14.
constexpr int32_t kWonderKinds[] = {kLightning,         kFire,          kCold,
                                    kPolymorph,         kMagicMissile,  kSlowMonster,
                                    kTeleportMonster,   kCancellation,  kConfuseMonster,
                                    kDisintegration,    kPetrification, kParalyzeMonster,
                                    kDegenerateMonster, kFear};
// Taken from the table itself, so the draw in zap_command stays within it when kinds are added or
// removed.
constexpr int32_t kWonderCount = sizeof kWonderKinds / sizeof kWonderKinds[0];

constexpr int32_t kStaffOfTosk = 3;
constexpr int32_t kWandOfOrcus = 4;
constexpr int32_t kRodOfAsmodeus = 5;
constexpr int32_t kAmuletRelic = 6;
constexpr int16_t kCauseBolt = -5;
constexpr int16_t kCausePoison = -4;
// This indexes the kinds of the '*' item class, not the sticks; that it equals kMagicMissile has
// no bearing on either use.
constexpr int32_t kMissileKind = 6;
constexpr int32_t kPolymorphRows = 95;
constexpr int32_t kTeleportTries = 501;
// Shared by the hero, whose no_command grows by it, and monsters, whose stuck_turns are set to it.
constexpr int32_t kStillTurns = 6;
constexpr int kChargeCategory = '/';

// Neither cast is checked: the caller must know whether the node comes from an item list or from
// the monster list.
ItemRec *record(ListNode *node) { return static_cast<ItemRec *>(node->data); }
CreatureRec *creature(ListNode *node) { return static_cast<CreatureRec *>(node->data); }

// What stands at the square; a square off the map reads as rock.
int char_or_rock(int32_t y, int32_t x) { return on_map(y, x) ? char_at(y, x) : ' '; }

// Blank rock counts as wall. Since char_or_rock gives a blank off the map, beams end and bolts
// bounce at the map's edge even where no wall is drawn.
bool is_wall(int ch) { return ch == ' ' || ch == '&' || ch == '-' || ch == '|'; }

bool saves(int32_t type, const CreatureRec &who, int32_t modifier = 0) {
  return roll_saving_throw(type, &who, modifier);
}

// Wakes the monster and sends it at the hero.
void rouse(CreatureRec &monster) { send_at_hero(&monster); }

// The monster stops holding and choking the hero and leaves its room's list
// of light carriers.
void loosen(CreatureRec &monster) {
  // hold_count is the number of monsters holding the hero, so CF_HELD goes only with the last one.
  // With two holders, the first release leaves the count at 1 and the hero still held.
  if (has_flag(monster, CF_HOLDING)) {
    clear_flag(monster, CF_HOLDING);
    if (--hold_count <= 0) {
      hold_count = 0;
      clear_flag(hero, CF_HELD);
    }
  }
  if (has_flag(monster, CF_SUFFOCATING)) {
    clear_flag(monster, CF_SUFFOCATING);
    cancel_fuse(die_of_suffocation);
  }
  if (!has_flag(monster, CF_SHINES)) return;
  // The room is looked up by the monster's present square, so this must run before the monster is
  // moved. The redraw follows only if a carrier was really removed in sight of the hero.
  RoomRec *room = find_room_at(&monster.pos);
  if (room != nullptr && remove_light_carrier(room, &monster) &&
      is_spot_visible(monster.pos.y, monster.pos.x))
    look_around(false, true);
}

// Counterpart of the last part of loosen: call it once the monster has its final flags and
// position, since both decide whether and where the light is added.
void join_room_lights(CreatureRec &monster) {
  if (!has_flag(monster, CF_SHINES)) return;
  RoomRec *room = find_room_at(&monster.pos);
  if (room != nullptr) add_room_light(room, &monster);
}

const char *kind_name(const CreatureRec &monster) { return monster_kind_name(monster.kind_index); }

// The node of the monster a beam from the hero along the direction stops
// at, or null. A missile beam stops where a thrown missile would.
ListNode *find_beam_target(bool missile) {
  // The walk starts one square past the hero and has no step limit, so direction must not be zero.
  // The monster test comes before the blocking test, and callers must still handle null.
  GridPos at = hero.pos;
  for (;;) {
    at.x += direction.x;
    at.y += direction.y;
    const int ch = char_or_rock(at.y, at.x);
    if (is_monster_letter(ch)) return find_monster_node_at(at.y, at.x);
    if (missile ? !lets_missile_pass(ch) : (is_wall(ch) || ch == '\\')) return nullptr;
  }
}

void nothing_happens() { show_message("Nothing seems to happen."); }

void confuse_hero(const char *text) {
  if (has_flag(hero, CF_CONFUSION_PROOF)) {
    show_message("You feel dizzy for a moment, but it quickly passes.");
    return;
  }
  // Gives 20 to 39 turns. A hero who is already confused has them added to the running fuse, so
  // there is never a second fuse to end the confusion early, and the text is not shown again.
  const int32_t turns = 20 + random_below(20);
  if (has_flag(hero, CF_CONFUSED)) {
    TimerSlot *slot = locate_fuse_slot(end_confusion);
    if (slot != nullptr) slot->turns += turns;
    return;
  }
  set_flag(hero, CF_CONFUSED);
  register_fuse(end_confusion, nullptr, turns, kPhaseAfter);
  show_message("%s", text);
}

// Slows the monster, or, reversed, takes its haste.
void slow_monster(CreatureRec &monster) {
  // Speed moves one step at a time: a hasted monster drops to normal, and only a further call
  // makes it slowed.
  if (has_flag(monster, CF_HASTED))
    clear_flag(monster, CF_HASTED);
  else
    set_flag(monster, CF_SLOWED);
  monster.turn_toggle = 1;
}

// Turns the monster into another kind inside the same node, so pointers to the record stay good.
// transform must have called loosen already: the wipe erases the holding flag, and hold_count
// could then no longer be brought down.
void polymorph(ListNode *node) {
  CreatureRec *monster = creature(node);
  // What must outlive the change is saved before the wipe. Without the saved pointer the old pack
  // would be lost with its items still allocated.
  ListNode *pack = monster->pack;
  const char under = monster->under_char;
  const GridPos at = monster->pos;
  unlink_node(monster_list, node);
  *monster = CreatureRec{};
  // Kinds run from 1 to 95, so index 0 is never drawn.
  fill_monster_record(node, 1 + random_below(kPolymorphRows), at, false);
  // The new kind may arrive with a pack of its own. It is freed item by item before the old one is
  // put back, so the monster keeps exactly what it carried.
  while (monster->pack != nullptr) {
    ListNode *loot = monster->pack;
    unlink_node(monster->pack, loot);
    free_item_node(loot);
  }
  monster->pack = pack;
  monster->under_char = under;
  if (is_monster_letter(show(at.y, at.x)))
    mvwaddch(view_window, at.y, at.x, static_cast<chtype>(monster->letter));
  join_room_lights(*monster);
  show_message(opt_terse ? "A new %s!" : "You have created a new %s!", kind_name(*monster));
}

// Blessed kills the monster, cursed pulls it to the square in front of the hero, and otherwise it
// goes to a random room. The blessed path frees the node, so the caller must not touch it
// afterwards.
void teleport_monster(ListNode *node, bool cursed, bool blessed) {
  CreatureRec &monster = *creature(node);
  if (blessed) {
    kill_monster(node, false, true);
    return;
  }
  // For the cursed case this square needs no further check: the beam crossed it on the way to a
  // more distant monster, so it showed neither a wall nor a monster letter.
  GridPos to{hero.pos.x + direction.x, hero.pos.y + direction.y};
  if (cursed) {
    if (monster.pos == to) {
      nothing_happens();
      rouse(monster);
      return;
    }
  } else {
    // Picks again, in a new random room each time, until the map shows plain floor; the limit
    // keeps a level with little free floor from looping forever.
    for (int32_t tries = 0; tries < kTeleportTries; tries++) {
      pick_room_square(&rooms[pick_random_room()], &to);
      if (map_char(to.y, to.x) == '.') break;
    }
  }
  // The order matters. The old square is restored while pos and under_char still describe it, and
  // the new under_char is read before the letter is drawn; otherwise the monster would later leave
  // a copy of its own letter behind.
  mvwaddch(monster_window, monster.pos.y, monster.pos.x, ' ');
  mvwaddch(view_window, monster.pos.y, monster.pos.x, static_cast<chtype>(monster.under_char));
  monster.pos = to;
  monster.under_char = static_cast<char>(view_char(to.y, to.x));
  mvwaddch(monster_window, to.y, to.x, static_cast<chtype>(monster.letter));
  if (is_spot_visible(to.y, to.x))
    mvwaddch(view_window, to.y, to.x, static_cast<chtype>(monster.letter));
  join_room_lights(monster);
  rouse(monster);
}

// Keeps only the monster's flags that cancellation leaves.
void cancel_monster(CreatureRec &monster) {
  // An ability missing from this list is lost, such as the resistances and CF_SHINES. Losing the
  // light flag leaves no stale carrier, because loosen has already taken the monster off its
  // room's list.
  static constexpr uint32_t kKept[] = {
      CF_BLIND,        CF_INSIDE_ROCK,     CF_AWAKE,       CF_FLEEING,   CF_AGGRESSIVE,
      CF_GREEDY,       CF_ARMED,           CF_HELD,        CF_CONFUSED,  CF_SLOWED,
      CF_HASTED,       CF_CONFUSION_PROOF, CF_UNIQUE,      CF_DISEASED,  CF_SUFFOCATING,
      CF_CARRIES_GOLD, CF_SCRATCHED,       CF_HAS_DRAINED, CF_TERRIFIED, CF_QUARTERMASTER,
      CF_INFESTED,     CF_STATIONARY,      CF_EATS_ITEMS,  CF_ROTTING,   CF_SICKENED,
      CF_HOLDING,      CF_UNDEAD,          CF_SONIC_BLAST,
  };
  constexpr int kCancelledWords = 5;
  constexpr int kBreathWord = 3;
  uint32_t kept[kCancelledWords] = {};
  // A flag carries its word number in the top bits and its bit in the low 28. The mask strips the
  // word number, so that it is not mistaken for flags to keep.
  for (uint32_t flag : kKept) kept[flag_word(flag)] |= flag & 0x0FFFFFFFu;
  // The breath flags are a ready-made group that lives in one word, so they are added to that word
  // directly.
  kept[kBreathWord] |= CF_ANY_BREATH & 0x0FFFFFFFu;
  // Only these words are filtered; flags in a later word would pass through unchanged.
  for (int word = 0; word < kCancelledWords; word++) monster.flags[word] &= kept[word];
}

// A beam effect that first lets go of the hero: polymorph, teleport monster
// and cancellation.
void transform(int32_t kind, bool cursed, bool blessed) {
  ListNode *node = find_beam_target(false);
  if (node == nullptr) return;
  CreatureRec &monster = *creature(node);
  if (saves(4, monster)) {
    nothing_happens();
    return;
  }
  // Done while the monster still has its old flags and square, which all three effects may change.
  loosen(monster);
  switch (kind) {
    case kPolymorph:
      polymorph(node);
      break;
    case kTeleportMonster:
      teleport_monster(node, cursed, blessed);
      // Leaves without the closing rouse: a blessed teleport has freed the node, and the other
      // teleports have already roused the monster.
      return;
    default:
      cancel_monster(monster);
      break;
  }
  rouse(*creature(node));
}

// Builds a throwaway missile and sends it through the ordinary throwing code. The flight has to
// come first, as the strike is made at the square held in bolt.pos.
void magic_missile() {
  static ItemRec bolt{};
  // The record is static, so it is wiped to keep anything left from the last missile out of this
  // one.
  bolt = ItemRec{};
  bolt.class_char = '*';
  bolt.kind_index = kMissileKind;
  bolt.hit_bonus = 50;
  bolt.damage_bonus = 1;
  bolt.count = 1;
  // One four-sided die for each level: level 7 gives "7d4". The clamp keeps the number to four
  // digits and never negative.
  snprintf(bolt.thrown_dice, sizeof bolt.thrown_dice, "%dd4",
           std::clamp(hero.stats.level, 0, 9999));
  fly_thrown_object(&bolt, direction.y, direction.x, &hero);
  if (!strike_with_missile(bolt.pos.y, bolt.pos.x, &bolt, &hero))
    show_message("The missile vanishes with a puff of smoke");
}

void slow_target(bool cursed, bool blessed) {
  ListNode *node = find_beam_target(false);
  if (node == nullptr) return;
  CreatureRec &monster = *creature(node);
  // Roused before anything is decided, so the monster reacts even if it resists, and the blessed
  // case below can clear CF_AWAKE without having it set again.
  rouse(monster);
  // Only a unique monster gets a saving throw here; for the others the roll isn't made at all.
  if ((has_flag(monster, CF_UNIQUE) && saves(4, monster)) || has_flag(monster, CF_RESISTS_SLOW)) {
    nothing_happens();
    return;
  }
  // Cursed is the mirror of slow_monster: a slowed monster returns to normal, any other becomes
  // hasted.
  if (cursed) {
    if (has_flag(monster, CF_SLOWED))
      clear_flag(monster, CF_SLOWED);
    else
      set_flag(monster, CF_HASTED);
  } else if (blessed) {
    clear_flag(monster, CF_AWAKE);
    set_flag(monster, CF_HELD);
  } else {
    slow_monster(monster);
  }
}

// Adds one charge to a stick from the pack, up to the limit for its kind: a wand at 50 goes to 51
// and is cut back to 50.
void charge_stick() {
  ListNode *node = choose_pack_item(hero.pack, "charge", kChargeCategory);
  if (node == nullptr) return;
  ItemRec *stick = record(node);
  if (stick->class_char != kStickClass) return;
  stick->value++;
  // A striking stick raised from 0 to 1 is set up afresh, which restores its bonuses and dice and
  // also rolls a new charge count in place of the 1. The limit is therefore applied after this
  // step.
  if (stick->kind_index == kStriking && stick->value == 1) prepare_new_stick(stick);
  stick->value = std::min(stick->value, stick_charge_limit(stick->kind_index));
}

// A cursed zap confuses the hero and looks for no target. Otherwise the monster is roused whether
// or not it resists.
void confuse_target(bool cursed) {
  if (cursed) {
    confuse_hero("Wait, what's going on here. Huh? What? Who?");
    return;
  }
  ListNode *node = find_beam_target(true);
  if (node == nullptr) return;
  CreatureRec &monster = *creature(node);
  if (!saves(4, monster) && !has_flag(monster, CF_CONFUSION_PROOF))
    set_flag(monster, CF_CONFUSED);
  else
    nothing_happens();
  rouse(monster);
}

void copy_around(const CreatureRec &monster) {
  for (int32_t y = monster.pos.y - 1; y <= monster.pos.y + 1; y++) {
    for (int32_t x = monster.pos.x - 1; x <= monster.pos.x + 1; x++) {
      // The map test has to come first, because char_at is only asked about squares on the map.
      // The hero's square is ruled out by position.
      if (!on_map(y, x) || GridPos{x, y} == hero.pos || !lets_missile_pass(char_at(y, x)))
        continue;
      // Each copy gets its own node, which fill_monster_record sets up at that square with the
      // same kind as the original.
      ListNode *node = new_list_node(sizeof(CreatureRec));
      fill_monster_record(node, monster.kind_index, GridPos{x, y}, false);
      CreatureRec &copy = *creature(node);
      set_flag(copy, CF_AGGRESSIVE);
      rouse(copy);
      join_room_lights(copy);
    }
  }
}

// Cursed, it surrounds an ordinary monster with copies and does nothing to a unique one. Otherwise
// it kills, except that a unique monster may save and lose half its hit points instead.
void disintegrate(bool cursed) {
  ListNode *node = find_beam_target(false);
  if (node == nullptr) return;
  CreatureRec &monster = *creature(node);
  set_flag(monster, CF_AGGRESSIVE);
  rouse(monster);
  const bool unique = has_flag(monster, CF_UNIQUE);
  if (cursed) {
    if (unique)
      nothing_happens();
    else
      copy_around(monster);
    return;
  }
  if (unique && saves(4, monster)) {
    // A saved monster with 9 hit points is left with 4 and lives; one with 1 drops to 0 and falls
    // through to the kill below.
    monster.stats.hp /= 2;
    if (monster.stats.hp >= 1) {
      show_message("The %s appears wounded", kind_name(monster));
      return;
    }
  }
  show_message("You have disintegrated the %s", kind_name(monster));
  kill_monster(node, false, true);
}

// Takes the monster out of play at once, its pack with it.
void entomb_monster(ListNode *node) {
  CreatureRec *monster = creature(node);
  if (has_flag(*monster, CF_UNIQUE)) allow_monster_kind_again(monster->kind_index);
  release_monster_effects(monster);
  unlink_node(monster_list, node);
  // Other creatures may hold a pointer to this very pos as their destination, so those goals must
  // go before the memory does.
  forget_goals_on(&monster->pos);
  while (monster->pack != nullptr) {
    ListNode *item = monster->pack;
    unlink_node(monster->pack, item);
    free_item_node(item);
  }
  free(node->data);
  free(node);
  // Accounts for the two blocks just freed, the record and its node.
  alloc_count -= 2;
}

// Walks over floor and passage to the first square showing anything else, then turns the three by
// three block around it to blank rock. With the hero at x 10 facing right and a wall at x 14,
// columns 13 to 15 are filled, one row above and below included.
void petrify_ahead() {
  GridPos at = hero.pos;
  int ch = '.';
  do {
    at.x += direction.x;
    at.y += direction.y;
    ch = char_or_rock(at.y, at.x);
  } while (ch == '#' || ch == '.');
  for (int32_t y = at.y - 1; y <= at.y + 1; y++) {
    for (int32_t x = at.x - 1; x <= at.x + 1; x++) {
      // The hero's square can lie in the block when the stop is right beside him, and it is left
      // alone.
      if (!on_map(y, x) || GridPos{x, y} == hero.pos) continue;
      if (map_char(y, x) == ' ') continue;
      for (ListNode *node = level_items; node != nullptr; node = node->next) {
        if (record(node)->pos != GridPos{x, y}) continue;
        unlink_node(level_items, node);
        free_item_node(node);
        // The loop must end here, since the node just freed can no longer give its next.
        break;
      }
      ListNode *monster = find_monster_node_at(y, x);
      if (monster != nullptr) entomb_monster(monster);
      // The square is blanked on the map and in both windows, so that no wall, item or monster
      // letter remains in any of them.
      mvaddch(y, x, ' ');
      mvwaddch(view_window, y, x, ' ');
      mvwaddch(monster_window, y, x, ' ');
    }
  }
}

void paralyze_target(bool cursed) {
  if (cursed) {
    // Added to what is already pending, so repeated cursed zaps lengthen the hero's wait. For a
    // monster the turns are set instead, and don't pile up.
    no_command += kStillTurns;
    show_message("You can't move.");
    return;
  }
  ListNode *node = find_beam_target(true);
  if (node == nullptr) return;
  CreatureRec &monster = *creature(node);
  if (!saves(2, monster) && !has_flag(monster, CF_RESISTS_NERVE_GAS))
    monster.stuck_turns = kStillTurns;
  else
    nothing_happens();
  rouse(monster);
}

void degenerate(bool cursed) {
  ListNode *node = find_beam_target(false);
  if (node == nullptr) return;
  CreatureRec &monster = *creature(node);
  if (cursed) {
    // Doubling stops at INT32_MAX so that a very large count cannot overflow and turn negative.
    monster.stats.hp = monster.stats.hp > INT32_MAX / 2 ? INT32_MAX : monster.stats.hp * 2;
    show_message("The %s appears to be stronger now!", kind_name(monster));
  } else if (has_flag(monster, CF_UNIQUE) && saves(2, monster)) {
    nothing_happens();
  } else {
    monster.stats.hp /= 2;
    show_message("The %s appears to be weaker now", kind_name(monster));
  }
  rouse(monster);
  // Halving takes a monster from 1 hit point to 0, and that is caught here. The kill comes last
  // because rouse and the messages still need the record.
  if (monster.stats.hp < 1) kill_monster(node, true, true);
}

void say_improving() {
  show_message("%s", opt_terse ? "You feel yourself improving."
                               : "You begin to feel yourself improving again.");
}

void cure(bool cursed, bool blessed) {
  // zap_command marks a stick as known only when it was picked from the pack, so a cure called for
  // by kind is marked here.
  stick_known[kCuring] = true;
  if (cursed) {
    // Two separate rolls: failing the first halves the hit points, which kills a hero who had 1,
    // and failing the second brings the lasting illness unless the ring prevents it.
    if (!saves(0, hero)) {
      show_message("You feel extremely sick now");
      hero.stats.hp /= 2;
      if (hero.stats.hp <= 0) show_death_screen(kCausePoison);
    }
    if (saves(2, hero) || hero_wears_ring(kRingSustainHealthKind)) {
      show_message("You fell momentarily sick");
      return;
    }
    set_flag(hero, CF_DISEASED);
    set_flag(hero, CF_INFESTED);
    set_flag(hero, CF_ROTTING);
    register_fuse(end_disease, nullptr, roll_dice(30, 10), kPhaseAfter);
    parasite_loss++;
    return;
  }
  if (has_flag(hero, CF_DISEASED)) {
    // The pending fuse is cancelled before its routine is called directly, or the same routine
    // would run a second time later.
    cancel_fuse(end_disease);
    end_disease(nullptr);
    say_improving();
  }
  if (has_flag(hero, CF_INFESTED)) {
    clear_flag(hero, CF_INFESTED);
    parasite_loss = 0;
    say_improving();
  }
  if (has_flag(hero, CF_ROTTING)) {
    clear_flag(hero, CF_ROTTING);
    show_message("You feel your skin returning to normal.");
  }
  // The roll grows with level, using 6 for a blessed stick and 4 otherwise, and the result never
  // goes above the maximum.
  hero.stats.hp =
      std::min(hero.stats.hp + roll_dice(hero.stats.level, blessed ? 6 : 4), hero.max_stats.hp);
  show_message("You begin to feel %sbetter.", blessed ? "much " : "");
}

void frighten_target() {
  ListNode *node = find_beam_target(false);
  if (node == nullptr) return;
  CreatureRec &monster = *creature(node);
  // Comes before the flags are set, so that sending the monster at the hero doesn't follow the
  // order to flee. Letting go of the hero comes at the end, once the fear has worked.
  rouse(monster);
  if (saves(2, monster) || has_flag(monster, CF_UNDEAD) || has_flag(monster, CF_RESISTS_FEAR)) {
    nothing_happens();
    return;
  }
  set_flag(monster, CF_TERRIFIED);
  set_flag(monster, CF_FLEEING);
  loosen(monster);
}

void strike(const ItemRec *stick) {
  const GridPos at{hero.pos.x + direction.x, hero.pos.y + direction.y};
  // The stick is null when the zap came from a relic or a kind passed in, and then no blow is
  // struck. Only the adjacent square is tried.
  if (stick == nullptr || !on_map(at.y, at.x) || find_monster_at(at.y, at.x) == nullptr) return;
  // The blow uses a copy, so its stronger bonus and dice never reach the stick in the pack.
  ItemRec weapon = *stick;
  weapon.hit_bonus = 6;
  snprintf(weapon.hit_dice, sizeof weapon.hit_dice, "%s", is_staff_kind(kStriking) ? "3d8" : "2d8");
  attack_monster_at(at, &weapon, false);
}

void apply_stick_effect(int32_t kind, bool cursed, bool blessed, const ItemRec *stick) {
  static constexpr const char *kBoltNames[] = {"lightning bolt", "flame", "ice"};
  switch (kind) {
    case kLight:
      set_room_light(blessed, cursed);
      break;
    case kStriking:
      strike(stick);
      break;
    case kLightning:
    case kFire:
    case kCold:
      // The three kinds are consecutive, so subtracting kLightning gives 0 for lightning, 1 for
      // fire and 2 for cold. The names must match the texts compared in monster_resists and
      // hero_resists. The bolt can bounce back, hence a cause of death.
      launch_bolt(&hero, hero.pos, direction, true, kCauseBolt, kBoltNames[kind - kLightning],
                  roll_dice(hero.stats.level, 6));
      break;
    case kPolymorph:
    case kTeleportMonster:
    case kCancellation:
      transform(kind, cursed, blessed);
      break;
    case kMagicMissile:
      magic_missile();
      break;
    case kSlowMonster:
      slow_target(cursed, blessed);
      break;
    case kDrainLife:
      // Both branches below halve the hero's hit points, and half of 1 is 0, so 2 is the least
      // that leaves him alive.
      if (hero.stats.hp < 2)
        show_message("You are too weak to use it.");
      else if (cursed)
        hero.stats.hp /= 2;
      else
        zap_drain_life(hero.pos.y - 1, hero.pos.y + 1, hero.pos.x - 1, hero.pos.x + 1);
      break;
    case kCharging:
      charge_stick();
      break;
    case kConfuseMonster:
      confuse_target(cursed);
      break;
    case kDisintegration:
      disintegrate(cursed);
      break;
    case kPetrification:
      petrify_ahead();
      break;
    case kParalyzeMonster:
      paralyze_target(cursed);
      break;
    case kDegenerateMonster:
      degenerate(cursed);
      break;
    case kCuring:
      cure(cursed, blessed);
      break;
    case kFear:
      frighten_target();
      break;
    // zap_command has replaced kWonder before this point, so only a kind outside the known ones
    // ends here.
    default:
      show_message("What a bizarre schtick!");
      break;
  }
}

// Wonder does ask for a direction: its final kind is drawn afterwards, and none of the four
// exceptions is in kWonderKinds.
bool needs_direction(int32_t kind) {
  return kind != kLight && kind != kDrainLife && kind != kCharging && kind != kCuring;
}

// Whether the square holds something the bolt's kind cannot harm.
bool monster_resists(const CreatureRec &monster, const char *name) {
  // Ties a bolt's name to the flag that stops it; undead_too marks the two bolts that undead
  // withstand even without the flag.
  struct Resistance {
    const char *bolt;
    uint32_t flag;
    bool undead_too;
  };
  static constexpr Resistance kResistances[] = {
      {"ice", CF_RESISTS_COLD, true},
      {"flame", CF_RESISTS_FIRE, false},
      {"acid", CF_RESISTS_ACID, false},
      {"lightning bolt", CF_RESISTS_LIGHTNING, false},
      {"nerve gas", CF_RESISTS_NERVE_GAS, false},
      {"sleeping gas", CF_RESISTS_SLEEP, true},
      {"slow gas", CF_RESISTS_SLOW, false},
      {"fear gas", CF_RESISTS_FEAR, false},
      {"confusion gas", CF_CONFUSION_PROOF, false},
      {"chlorine gas", CF_RESISTS_CHLORINE, false},
  };
  // Names are matched exactly, so a new or misspelt bolt name finds no row and is resisted by
  // nothing.
  for (const Resistance &r : kResistances)
    if (strcmp(name, r.bolt) == 0)
      return has_flag(monster, r.flag) || (r.undead_too && has_flag(monster, CF_UNDEAD));
  return false;
}

bool hero_resists(const char *name) {
  // This relic stops every bolt. Confusion gas has no line below because confuse_hero makes its
  // own check.
  if (relic_in_use[kAmuletRelic] != 0) return true;
  if (strcmp(name, "chlorine gas") == 0) return has_flag(hero, CF_RESISTS_CHLORINE);
  if (strcmp(name, "sleeping gas") == 0) return hero_wears_ring(kRingOfAlertness);
  if (strcmp(name, "flame") == 0) return has_flag(hero, CF_RESISTS_FIRE);
  if (strcmp(name, "ice") == 0) return has_flag(hero, CF_RESISTS_COLD);
  if (strcmp(name, "fear gas") == 0) return hero_wears_ring(kRingOfHeroism);
  return false;
}

// The bolt reaches the hero's square; whether it stops there.
bool bolt_meets_hero(CreatureRec *shooter, const char *name, int16_t cause, int32_t damage) {
  // Every ten levels of the shooter shift the roll by one: level 9 gives 0, level 25 gives -2. The
  // shooter must not be null.
  const int32_t modifier = -(shooter->stats.level / 10);
  // This first save lets the bolt fly on past the hero. From here on it stops, even when he
  // resists it.
  if (saves(3, hero, modifier)) {
    show_message("The %s whizzes by you", name);
    return false;
  }
  if (opt_terse)
    show_message("The %s hits you", name);
  else
    show_message("You are hit by the %s", name);
  if (hero_resists(name)) {
    show_message("The %s has no affect", name);
    return true;
  }
  if (strcmp(name, "nerve gas") == 0) {
    show_message("The nerve gas paralyzes you.");
    no_command += kStillTurns;
  } else if (strcmp(name, "sleeping gas") == 0) {
    show_message("The sleeping gas puts you to sleep.");
    no_command += 4;
  } else if (strcmp(name, "confusion gas") == 0) {
    confuse_hero("The confusion gas has confused you.");
  } else if (strcmp(name, "slow gas") == 0) {
    slow_down_hero();
  } else if (strcmp(name, "fear gas") == 0) {
    set_flag(hero, CF_FLEEING);
    // Points into the shooter's own record, so the goal has to be dropped before that record is
    // freed.
    hero.destination = &shooter->pos;
    show_message("The fear gas terrifies you.");
  } else {
    // Only damaging bolts reach this second save, which halves the damage: 15 becomes 7.
    if (saves(3, hero, modifier)) damage /= 2;
    hero.stats.hp -= damage;
    if (hero.stats.hp <= 0) show_death_screen(cause);
  }
  return true;
}

// A kill always comes with a stop, so one bolt can kill at most one monster.
struct BoltHit {
  bool stopped;
  bool killed;
};

// The bolt reaches a monster's square.
BoltHit bolt_meets_monster(CreatureRec *shooter, GridPos at, bool credit, const char *name,
                           int32_t damage) {
  ListNode *node = find_monster_node_at(at.y, at.x);
  if (node == nullptr) return {false, false};
  CreatureRec &monster = *creature(node);
  const int32_t modifier = -(shooter->stats.level / 10);
  // Read once at the start, because the kill further down frees the monster while its messages
  // depend on this.
  const bool seen = is_spot_visible(at.y, at.x);
  if (saves(3, monster, modifier)) {
    if (is_monster_letter(show(at.y, at.x)) && seen) {
      if (opt_terse)
        show_message("%s misses", name);
      else
        show_message("The %s whizzes past the %s", name, kind_name(monster));
    }
    // A monster that is missed notices only when the bolt counts as the hero's; one that is hit is
    // roused in any case.
    if (credit) rouse(monster);
    return {false, false};
  }
  if (seen) {
    if (has_flag(monster, CF_DISGUISED)) {
      // The disguise falls before the hit is reported, so the message naming the real kind doesn't
      // come as a surprise.
      clear_flag(monster, CF_DISGUISED);
      show_message("Wait! That's a %s!", kind_name(monster));
    }
    show_message("The %s hits the %s", name, kind_name(monster));
  }
  monster.was_shot = true;
  rouse(monster);
  if (monster_resists(monster, name)) {
    if (seen) show_message("The %s has no effect on the %s.", name, kind_name(monster));
    return {true, false};
  }
  if (strcmp(name, "nerve gas") == 0) {
    monster.stuck_turns = kStillTurns;
  } else if (strcmp(name, "sleeping gas") == 0) {
    monster.stuck_turns = 4;
  } else if (strcmp(name, "slow gas") == 0) {
    slow_monster(monster);
  } else if (strcmp(name, "fear gas") == 0) {
    set_flag(monster, CF_FLEEING);
  } else if (strcmp(name, "confusion gas") == 0) {
    set_flag(monster, CF_CONFUSED);
  } else if (strcmp(name, "lightning bolt") == 0 && has_flag(monster, CF_SPLITS_BY_LIGHTNING)) {
    // Lightning does such a monster no damage: it gains a neighbour of its own kind or, when none
    // can be placed, is unaffected.
    if (create_monster_near(&monster, monster.kind_index, false)) {
      if (seen) show_message("The %s divides the %s.", name, kind_name(monster));
      look_around(false, true);
    } else if (seen) {
      show_message("The %s has no effect on the %s.", name, kind_name(monster));
    }
  } else {
    if (saves(3, monster, modifier)) damage /= 2;
    monster.stats.hp -= damage;
    if (monster.stats.hp <= 0) {
      if (seen)
        show_message("The %s kills the %s", name, kind_name(monster));
      else
        show_message("You hear a faint groan in the distance");
      // The messages come first because the record is gone after this call, and the function
      // returns at once.
      kill_monster(node, false, credit);
      return {true, true};
    }
    if (!seen) show_message("You hear a scream in the distance");
  }
  return {true, false};
}

// Turns the bolt at the wall square; whether its symbol flips.
bool bounce(GridPos at, GridPos &step) {
  // A straight bolt goes back the way it came, and its symbol looks the same in both directions.
  if (step.x == 0 || step.y == 0) {
    step.x = -step.x;
    step.y = -step.y;
    return false;
  }
  // A diagonal bolt looks at the two squares flanking the corner it crossed. With step (1,1) into
  // a wall at (5,5), these are (4,5) and (5,4). If only (4,5) is wall, the surface is horizontal
  // and the step becomes (1,-1). If both or neither are, it turns straight back.
  const bool beside = is_wall(char_or_rock(at.y, at.x - step.x));
  const bool above = is_wall(char_or_rock(at.y - step.y, at.x));
  if (beside == above) {
    step.x = -step.x;
    step.y = -step.y;
    return false;
  }
  if (beside)
    step.y = -step.y;
  else
    step.x = -step.x;
  return true;
}

// With y growing downward, (1,-1) adds up to 0 and gives '/', while (1,1) and (-1,-1) give a
// backslash. Steps are expected to lie between -1 and 1 on each axis.
char bolt_symbol(GridPos step) {
  if (step.x + step.y == 0 && step.x != 0) return '/';
  if (step.x + step.y == 2 || step.x + step.y == -2) return '\\';
  return step.y == 0 ? '-' : '|';
}

}  // namespace

bool is_staff_kind(int32_t kind) {
  // A kind out of range or without a type text is not a staff, so the callers treat it as a wand.
  if (kind < 0 || kind >= kStickKinds || stick_types[kind] == nullptr) return false;
  return strcmp(stick_types[kind], "staff") == 0;
}

int32_t stick_charge_limit(int32_t kind) {
  constexpr int32_t kStaffCharges = 100;
  constexpr int32_t kWandCharges = 50;
  return is_staff_kind(kind) ? kStaffCharges : kWandCharges;
}

// The kind must already be set, since it decides everything here. charge_stick also calls this for
// a drained striking stick, so the charge count is rolled anew then too.
void prepare_new_stick(ItemRec *item) {
  constexpr int32_t kStaffWeight = 100;
  constexpr int32_t kWandWeight = 60;
  const bool staff = is_staff_kind(item->kind_index);
  snprintf(item->thrown_dice, sizeof item->thrown_dice, "1d1");
  item->weight = staff ? kStaffWeight : kWandWeight;
  item->hit_bonus = 1;
  snprintf(item->hit_dice, sizeof item->hit_dice, "%s", staff ? "2d3" : "1d3");
  // Light holds 20 to 29 charges in a staff and 10 to 19 in a wand; other kinds hold 5 to 14 and 3
  // to 7.
  if (item->kind_index == kLight)
    item->value = staff ? 20 + random_below(10) : 10 + random_below(10);
  else
    item->value = staff ? 5 + random_below(10) : 3 + random_below(5);
  if (item->kind_index == kStriking) {
    // Overrides the plain bonus and dice set above, so this must stay after them.
    item->hit_bonus = item->damage_bonus = 3;
    snprintf(item->hit_dice, sizeof item->hit_dice, "%s", staff ? "2d8" : "1d8");
  }
}

// Returns false when the zap is given up or the item can't be zapped, and true once it has been
// carried out, even with no effect. The flags passed in count only with a kind; a chosen stick
// brings its own.
bool zap_command(int32_t kind, int32_t flags) {
  ItemRec *stick = nullptr;
  bool cursed = (flags & IF_CURSED) != 0;
  bool blessed = (flags & IF_BLESSED) != 0;
  // 0 means choose from the pack, so kLight, which is also 0, cannot be asked for by kind.
  if (kind == 0) {
    ListNode *node = choose_pack_item(hero.pack, "zap with", kCategoryZap);
    if (node == nullptr) return false;
    ItemRec *item = record(node);
    if (item->class_char == kRelicClass) {
      if (item->kind_index == kWandOfOrcus) {
        nothing_happens();
        return true;
      }
      if (item->kind_index == kStaffOfTosk) {
        kind = kMagicMissile;
      } else if (item->kind_index == kRodOfAsmodeus) {
        static constexpr int32_t kRodKinds[] = {kLightning, kCold, kFire};
        kind = kRodKinds[random_below(3)];
      } else {
        return false;
      }
      // A relic is neither cursed nor blessed here, and as stick stays null it spends no charge.
      cursed = blessed = false;
    } else if (item->class_char == kStickClass && item->kind_index >= 0 &&
               item->kind_index < kStickKinds) {
      stick = item;
      kind = item->kind_index;
      stick_known[kind] = true;
      cursed = (item->item_flags & IF_CURSED) != 0;
      blessed = (item->item_flags & IF_BLESSED) != 0;
    } else {
      return false;
    }
  }
  // Asked before the charge is taken, so backing out of the direction costs nothing.
  if (needs_direction(kind) && !ask_direction()) return false;
  if (stick != nullptr) {
    if (stick->value <= 0) {
      nothing_happens();
      return true;
    }
    stick->value--;
  }
  // Drawn only after the charge is spent. The new kind's own curse chance can turn the zap cursed,
  // which also cancels a blessing; otherwise the stick's state carries over.
  if (kind == kWonder) {
    kind = kWonderKinds[random_below(kWonderCount)];
    const int32_t chance = stick_kind_table[kind].curse;
    if (chance > 0 && random_below(100) <= chance) {
      cursed = true;
      blessed = false;
    }
  }
  apply_stick_effect(kind, cursed, blessed, stick);
  return true;
}

void zap_drain_life(int32_t top, int32_t bottom, int32_t left, int32_t right) {
  // The monsters are counted in a first pass because each one's share depends on how many there
  // are; returning on zero also avoids dividing by it.
  int32_t count = 0;
  for (int32_t y = top; y <= bottom; y++)
    for (int32_t x = left; x <= right; x++)
      if (on_map(y, x) && find_monster_at(y, x) != nullptr) count++;
  if (count == 0) {
    show_message("You have a tingling feeling");
    return;
  }
  // Worked out from the hit points before they are halved. With 40 and three monsters, each loses
  // 13 and the hero keeps 20; a unique monster that saves loses 6.
  const int32_t share = hero.stats.hp / count;
  hero.stats.hp /= 2;
  for (int32_t y = top; y <= bottom; y++) {
    for (int32_t x = left; x <= right; x++) {
      if (!on_map(y, x)) continue;
      ListNode *node = find_monster_node_at(y, x);
      if (node == nullptr) continue;
      CreatureRec &monster = *creature(node);
      const bool halved = has_flag(monster, CF_UNIQUE) && saves(4, monster);
      monster.stats.hp -= halved ? share / 2 : share;
      // Has to be settled before the kill, which frees the record.
      const bool seen = is_spot_visible(y, x) && can_see_monster(monster);
      if (monster.stats.hp > 0) {
        rouse(monster);
        if (seen) show_message("The %s appears wounded", kind_name(monster));
      } else {
        kill_monster(node, seen, true);
      }
    }
  }
}

// Flies from the square after start until something stops it or its reach or bounces run out, and
// returns whether it killed a monster. Damage is a single figure fixed by the caller, not rolled
// for each target.
bool launch_bolt(CreatureRec *shooter, GridPos start, GridPos direction_step, bool credit,
                 int16_t cause, const char *name, int32_t damage) {
  // Every square visited is put back afterwards: the reach plus a square for
  // each bounce and the last one.
  struct Visited {
    GridPos at;
    chtype seen;
  };
  // Each pass saves at most one square: up to kBoltReach passes move on, and up to kBoltBounces +
  // 1 meet a wall, the last of them ending the flight. That leaves one entry to spare.
  constexpr int kMostVisited = kBoltReach + kBoltBounces + 2;
  Visited visited[kMostVisited];
  int visited_count = 0;
  GridPos step = direction_step;
  char symbol = bolt_symbol(step);
  GridPos at{start.x + step.x, start.y + step.y};
  int32_t squares = 0;
  int32_t bounces = 0;
  bool killed = false;
  bool stopped = false;
  while (squares < kBoltReach && !stopped && visited_count < kMostVisited) {
    const int ch = char_or_rock(at.y, at.x);
    // The picture is taken before the symbol is drawn over it. Squares off the map have nothing to
    // restore and are skipped.
    if (on_map(at.y, at.x)) visited[visited_count++] = {at, mvwinch(view_window, at.y, at.x)};
    if (at == hero.pos) {
      stopped = bolt_meets_hero(shooter, name, cause, damage);
    } else if (is_wall(ch)) {
      // A bounce changes step in place and moves on from the wall square. It uses none of the
      // reach, and the wall is never drawn over.
      if (bounce(at, step)) symbol = symbol == '/' ? '\\' : '/';
      show_message("The %s bounces", name);
      if (++bounces > kBoltBounces) break;
      at.x += step.x;
      at.y += step.y;
      continue;
    } else if (is_monster_letter(ch)) {
      const BoltHit hit = bolt_meets_monster(shooter, at, credit, name, damage);
      stopped = hit.stopped;
      if (hit.killed) {
        killed = true;
        // The saved picture may still show the dead monster, so it is replaced by what the square
        // shows now. The last entry is this square, since anything off the map reads as rock and
        // never gets here.
        visited[visited_count - 1].seen = static_cast<chtype>(show(at.y, at.x));
      }
    }
    if (on_map(at.y, at.x)) {
      mvwaddch(view_window, at.y, at.x, static_cast<chtype>(symbol));
      wrefresh(view_window);
    }
    squares++;
    at.x += step.x;
    at.y += step.y;
  }
  // Restored last to first, because a bolt that doubles back saves its own symbol on the second
  // visit; the earlier entry, with the true picture, must be written last.
  while (visited_count > 0) {
    const Visited &v = visited[--visited_count];
    mvwaddch(view_window, v.at.y, v.at.x, v.seen);
  }
  wrefresh(view_window);
  return killed;
}
