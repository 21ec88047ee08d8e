// Sticks, and the flying bolt: it bounces off walls and rock, may hit one
// monster and the hero, and is drawn along its way.
#include <chance.h>
#include <combat.h>
#include <curses.h>
#include <death.h>
#include <item_kinds.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <options.h>
#include <pack.h>
#include <rooms.h>
#include <saving_throws.h>
#include <squares.h>
#include <sticks.h>
#include <surroundings.h>
#include <text.h>
#include <turn_state.h>
#include <weapons.h>
#include <world.h>

#include <cctype>
#include <cstring>

namespace {

// Counts squares flown, not squares tried: a bounce adds nothing to it, so a bolt that turns round
// at a wall still flies its full six.
constexpr int kBoltSteps = 6;
constexpr int kMaxBounces = 12;  // a bolt between two walls stops bouncing
constexpr int kBoltHitBonus = 100;
constexpr int kBoltDice = 6;

// Expects deltas of -1, 0 or 1. Screen y grows downward, so right and up (1,-1) sums to 0 and
// gives '/', while right and down (1,1) sums to 2 and gives '\'. Negating both deltas leaves the
// character unchanged.
int bolt_char(const GridPos &d) {
  int sum = d.x + d.y;
  if (sum == 0) return '/';
  if (sum == 2 || sum == -2) return '\\';
  return d.y == 0 ? '-' : '|';
}

// `shown` is what the square displays, a monster's shown character included, so a letter standing
// in a doorway is flown into and not bounced off. A bare door turns the bolt back unless the hero
// is on it, which lets a bolt reach him there.
bool bounces_off(int shown, const GridPos &pos) {
  return shown == ' ' || shown == '-' || shown == '|' ||
         (shown == '+' && !same_pos(pos, hero.c.pos));
}

// The values are compared with an item's `kind`, which also indexes `stick_type` and
// `stick_knowledge`. Reordering them would pair effects with the wrong table rows.
enum StickKind {
  kLightKind,
  kStrikingKind,
  kLightningKind,
  kFireKind,
  kColdKind,
  kPolymorphKind,
  kMagicMissileKind,
  kHasteMonsterKind,
  kSlowMonsterKind,
  kDrainLifeKind,
  kNothingKind,
  kTeleportAwayKind,
  kTeleportToKind,
  kCancellationKind,
};
constexpr int kStrikingBigOneIn = 20;
constexpr int kStrikingBigBonus = 9;
constexpr int kMissileHitBonus = 100;
constexpr int kDrainVictims = 39;  // the victims one drain can reach
constexpr int kTeleportTries = 1000;
constexpr int kChargeBase = 3;
constexpr int kChargeRange = 5;
constexpr int kLightChargeBase = 10;
constexpr int kLightChargeRange = 10;
constexpr int kStrikingHitBonus = 100;
constexpr int kStrikingDamageBonus = 3;

// The first monster from the hero along `direction`: the walk stops at a
// blank, a wall or a letter.
EntityRec *first_monster_toward(const GridPos &direction) {
  // Starts on the hero's square but moves before it looks, so the hero's own square is not tested.
  // The loop ends only because `at` moves, so `direction` must not be zero.
  GridPos at = hero.c.pos;
  for (;;) {
    GridPos next{static_cast<int8_t>(at.x + direction.x), static_cast<int8_t>(at.y + direction.y)};
    // Leaves `at` on the last square inside the map, which keeps the lookup after the loop in
    // range.
    if (!on_map(next.x, next.y)) break;
    at = next;
    int square = square_index(at.x, at.y);
    const EntityRec *monster = map_monsters[square];
    int shown = monster != nullptr ? monster->c.shown_char : map_chars[square];
    // The test is on the shown character, so a monster disguised as an item does not stop the
    // walk. A door does not stop it either, unlike a bolt.
    if (shown == ' ' || shown == '-' || shown == '|' || isalpha(shown)) break;
  }
  return on_map(at.x, at.y) ? map_monsters[square_index(at.x, at.y)] : nullptr;
}

// A violet fungus that is zapped lets go of the hero.
void release_fungus_hold(const EntityRec *monster) {
  if (monster->c.letter == 'F') clear_flag(hero.c.flags, CF_HELD);
}

// The goal is a pointer to the hero's live position, not a copy, so it keeps following him as he
// moves.
void chase_hero(EntityRec *monster) {
  set_flag(monster->c.flags, CF_RUNNING);
  monster->c.goal = &hero.c.pos;
}

// Turns the monster into a random kind in the same record, so pointers to it stay valid. Position,
// covered character and pack are saved first because the creature part is wiped; state such as
// haste or cancellation does not carry over from the old form.
void polymorph(EntityRec *monster, KindKnowledge &knowledge) {
  GridPos pos = monster->c.pos;
  bool seen = is_monster_visible(*monster);
  int old_letter = monster->c.letter;
  uint8_t under = monster->c.char_under;
  EntityRec *pack = monster->c.pack;
  unlink_node(level_monsters, monster);
  // Wipes the old letter now, because the new form may be one the hero cannot see and then nothing
  // would be drawn over it. Visibility is tested again after the change for the same reason.
  if (seen) mvaddch(pos.y, pos.x, map_chars[square_index(pos.x, pos.y)]);
  int letter = 'A' + random_below(kMonsterKinds);
  monster->c = CreatureView{};
  fill_monster_record(monster, letter, pos);
  monster->c.char_under = under;
  monster->c.pack = pack;
  if (is_monster_visible(*monster)) mvaddch(pos.y, pos.x, monster->c.shown_char);
  // The draw can pick the letter the monster already had; the stick then stays unidentified
  // because nothing changed.
  if (letter != old_letter) knowledge.known = 1;
}

// The missile is a local record that lives only for this call, so it must not be linked into a
// list. `fly_thrown_object` leaves the place where the flight ended in `missile.o.pos`, and the
// hit is worked out from there.
void fire_magic_missile(const GridPos &direction) {
  EntityRec missile{};
  missile.o.item_class = '*';
  copy_bounded(missile.o.thrown_damage, sizeof missile.o.thrown_damage, "1d4");
  copy_bounded(missile.o.damage, sizeof missile.o.damage, "0d0");
  missile.o.hit_bonus = kMissileHitBonus;
  missile.o.damage_bonus = 1;
  missile.o.flags = OF_MISSILE;
  missile.o.count = 1;
  missile.o.launcher = current_weapon != nullptr ? current_weapon->o.kind : kNoLauncher;
  fly_thrown_object(&missile, direction.y, direction.x);
  const GridPos &at = missile.o.pos;
  EntityRec *monster = on_map(at.x, at.y) ? map_monsters[square_index(at.x, at.y)] : nullptr;
  if (monster != nullptr && !monster_resists(*monster)) {
    strike_with_missile(at.y, at.x, &missile);
    return;
  }
  show_message(terse ? "missle vanishes" : "the missle vanishes with a puff of smoke");
}

// Teleport away (to a random room square) or to the square next to the hero.
void teleport_monster(EntityRec *monster, bool to_hero, const GridPos &direction) {
  CreatureView &c = monster->c;
  // Restores the covered character only where a capital letter is on screen. Drawing it for an
  // unseen monster would show the hero a square he had no view of.
  if (isupper(static_cast<int>(mvinch(c.pos.y, c.pos.x) & A_CHARTEXT)))
    mvaddch(c.pos.y, c.pos.x, c.char_under);
  GridPos target = c.pos;
  if (to_hero) {
    target = GridPos{static_cast<int8_t>(hero.c.pos.x + direction.x),
                     static_cast<int8_t>(hero.c.pos.y + direction.y)};
  } else {
    bool found = false;
    // The limit on tries ends the search even when no square qualifies: it must be on the map,
    // drawn as '.' and free of monsters.
    for (int tries = 0; tries < kTeleportTries && !found; tries++) {
      GridPos pos = pick_room_square(rooms[pick_random_room()]);
      found = on_map(pos.x, pos.y) &&
              static_cast<int>(mvinch(pos.y, pos.x) & A_CHARTEXT) == '.' &&
              map_monsters[square_index(pos.x, pos.y)] == nullptr;
      if (found) target = pos;
    }
    if (!found) return;
  }
  // A monster already on its target square skips the move. Otherwise the order matters: the old
  // square is cleared before `pos` changes, and the covered character is read from the screen
  // before the monster is drawn there.
  if (!same_pos(target, c.pos)) {
    map_monsters[square_index(c.pos.x, c.pos.y)] = nullptr;
    c.pos = target;
    c.char_under = static_cast<uint8_t>(mvinch(target.y, target.x) & A_CHARTEXT);
    map_monsters[square_index(target.x, target.y)] = monster;
  }
  // Room membership is stored in the record, so it has to be worked out again from the new
  // position.
  c.room = find_room_at(c.pos);
  if (is_monster_visible(*monster)) {
    mvaddch(c.pos.y, c.pos.x, c.shown_char);
  } else if (has_flag(hero.c.flags, CF_DETECTS_MONSTERS)) {
    standout();
    mvaddch(c.pos.y, c.pos.x, c.letter);
    standend();
  }
}

}  // namespace

// Charges are kept in `armour_value`: 10 to 19 for light, 3 to 7 for the other kinds.
void prepare_new_stick(EntityRec *item) {
  int kind = item->o.kind;
  // The range check comes first so that a kind beyond the table is not used as an index.
  bool staff = kind < kStickKinds && stick_type[kind] != nullptr && strcmp(stick_type[kind], "staff") == 0;
  copy_bounded(item->o.damage, sizeof item->o.damage, staff ? "2d3" : "1d1");
  copy_bounded(item->o.thrown_damage, sizeof item->o.thrown_damage, "1d1");
  if (kind == kLightKind)
    item->o.armour_value = static_cast<int16_t>(random_below(kLightChargeRange) + kLightChargeBase);
  else
    item->o.armour_value = static_cast<int16_t>(random_below(kChargeRange) + kChargeBase);
  // Must follow the general setup above, since it replaces the damage text written there.
  if (kind == kStrikingKind) {
    item->o.hit_bonus = kStrikingHitBonus;
    item->o.damage_bonus = kStrikingDamageBonus;
    copy_bounded(item->o.damage, sizeof item->o.damage, "1d8");
  }
}

// Leaving the switch by `break` costs a charge, even when no monster was in the way or the kind
// has no effect. The early returns cost none.
void zap_command() {
  EntityRec *stick = choose_pack_item("zap with", '/');
  if (stick == nullptr) return;
  // The upper bound on `kind` also protects the `stick_knowledge` lookup below.
  if (stick->o.item_class != '/' || stick->o.kind >= kStickKinds) {
    show_message("you can't zap with that!");
    after = 0;
    return;
  }
  if (stick->o.armour_value <= 0) {
    show_message("nothing happens");
    return;
  }
  KindKnowledge &knowledge = stick_knowledge[stick->o.kind];
  const GridPos direction = direction_delta;
  switch (stick->o.kind) {
    case kLightKind:
      knowledge.known = 1;
      if (hero.c.room == nullptr || has_flag(hero.c.room->flags, ROOM_GONE)) {
        show_message("the corridor glows and then fades");
      } else {
        // The dark flag is cleared before the lighting call, so that call works on a room already
        // marked as lit.
        clear_flag(hero.c.room->flags, ROOM_DARK);
        light_entered_room(hero.c.pos);
        append_message("the room is lit");
        if (!terse) append_message(" by a shimmering blue light");
        flush_message();
      }
      break;
    case kStrikingKind: {
      // Striking reaches just the adjacent square; it does not walk along the direction as the
      // other aimed kinds do.
      GridPos at{static_cast<int8_t>(hero.c.pos.x + direction.x),
                 static_cast<int8_t>(hero.c.pos.y + direction.y)};
      EntityRec *monster = on_map(at.x, at.y) ? map_monsters[square_index(at.x, at.y)] : nullptr;
      if (monster == nullptr) break;
      // One zap in twenty uses 3d8 with a bonus of 9, the rest 1d8 with 3. The values are written
      // into the stick itself, so the ordinary branch must set them again to undo an earlier big
      // blow.
      if (random_below(kStrikingBigOneIn) == 0) {
        copy_bounded(stick->o.damage, sizeof stick->o.damage, "3d8");
        stick->o.damage_bonus = kStrikingBigBonus;
      } else {
        copy_bounded(stick->o.damage, sizeof stick->o.damage, "1d8");
        stick->o.damage_bonus = kStrikingDamageBonus;
      }
      attack_monster_at(at, monster->c.letter, stick, false);
      break;
    }
    case kLightningKind:
    case kFireKind:
    case kColdKind:
      knowledge.known = 1;
      launch_bolt(hero.c.pos, direction,
                  stick->o.kind == kLightningKind ? "bolt"
                  : stick->o.kind == kFireKind    ? "flame"
                                                  : "ice");
      break;
    case kPolymorphKind:
      if (EntityRec *monster = first_monster_toward(direction)) {
        // Has to come before the change of form, because it recognises the monster by its letter.
        release_fungus_hold(monster);
        polymorph(monster, knowledge);
        chase_hero(monster);
      }
      break;
    case kMagicMissileKind:
      knowledge.known = 1;
      fire_magic_missile(direction);
      break;
    case kHasteMonsterKind:
      if (EntityRec *monster = first_monster_toward(direction)) {
        // Haste and slowness cancel out: a slowed monster returns to normal speed here, and a
        // second zap is needed to hasten it.
        if (has_flag(monster->c.flags, CF_SLOWED))
          clear_flag(monster->c.flags, CF_SLOWED);
        else
          set_flag(monster->c.flags, CF_HASTED);
        rouse_monster_at(monster->c.pos);
      }
      break;
    case kSlowMonsterKind:
      if (EntityRec *monster = first_monster_toward(direction)) {
        monster->c.turn_toggle = 1;
        if (has_flag(monster->c.flags, CF_HASTED))
          clear_flag(monster->c.flags, CF_HASTED);
        else
          set_flag(monster->c.flags, CF_SLOWED);
        rouse_monster_at(monster->c.pos);
      }
      break;
    case kDrainLifeKind:
      // Draining halves the hero's hit points with integer division, so 1 would become 0. With 2
      // he is left with 1, the lowest the drain can bring him to from here.
      if (hero.c.stats.hit_points <= 1) {
        show_message("you are too weak to use it");
        return;
      }
      zap_drain_life();
      break;
    case kTeleportAwayKind:
    case kTeleportToKind:
      if (EntityRec *monster = first_monster_toward(direction)) {
        release_fungus_hold(monster);
        teleport_monster(monster, stick->o.kind == kTeleportToKind, direction);
        chase_hero(monster);
      }
      break;
    case kCancellationKind:
      if (EntityRec *monster = first_monster_toward(direction)) {
        release_fungus_hold(monster);
        set_flag(monster->c.flags, CF_CANCELLED);
        clear_flag(monster->c.flags, CF_INVISIBLE);
        clear_flag(monster->c.flags, CF_HANDS_GLOW);
        // Showing the true letter ends a disguise.
        monster->c.shown_char = monster->c.letter;
        chase_hero(monster);
      }
      break;
    default:
      break;
  }
  stick->o.armour_value--;
}

// Victims are gathered before any is harmed, because the share depends on their number and a kill
// may take a monster out of the list being walked.
void zap_drain_life() {
  EntityRec *victims[kDrainVictims];
  int count = 0;
  RoomRec *room = hero.c.room;
  bool in_passage = room == nullptr || has_flag(room->flags, ROOM_GONE);
  int here = square_index(hero.c.pos.x, hero.c.pos.y);
  const RoomRec *door_passage = nullptr;
  // A hero on a door touches two places, so monsters in the passage behind the door are reached as
  // well as those in the room.
  if (map_chars[here] == '+')
    door_passage = &passages[map_flags[here] & SQ_PASSAGE_NUMBER];
  for (EntityRec *monster = level_monsters; monster != nullptr && count < kDrainVictims;
       monster = monster->next) {
    bool victim = false;
    if (!in_passage && monster->c.room == room) victim = true;
    if (door_passage != nullptr && monster->c.room == door_passage) victim = true;
    // From inside a passage, a monster standing on a door counts when that door's passage number
    // leads to the hero's own passage.
    if (in_passage && room != nullptr) {
      int square = square_index(monster->c.pos.x, monster->c.pos.y);
      if (map_chars[square] == '+' && &passages[map_flags[square] & SQ_PASSAGE_NUMBER] == room)
        victim = true;
    }
    if (victim) victims[count++] = monster;
  }
  if (count == 0) {
    show_message("you have a tingling feeling");
    return;
  }
  // With 21 hit points and 4 victims, `half` is 10 and each victim loses 10 / 4 = 2. More victims
  // than `half` makes the share 0, yet the survivors still give chase. With no victims the hero
  // has already returned unhurt.
  int half = hero.c.stats.hit_points / 2;
  hero.c.stats.hit_points = static_cast<int16_t>(half);
  int share = half / count;
  for (int i = 0; i < count; i++) {
    EntityRec *monster = victims[i];
    monster->c.stats.hit_points = static_cast<int16_t>(monster->c.stats.hit_points - share);
    if (monster->c.stats.hit_points > 0)
      start_chasing(monster);
    else
      kill_monster(monster, is_monster_visible(*monster));
  }
}

// `direction` is taken by value because bounces reverse it. `name` is stored in `weapon_names` and
// stays there after the call, so it must be text that outlives it, such as a literal.
void launch_bolt(const GridPos &start, GridPos direction, const char *name) {
  EntityRec bolt{};
  bolt.o.item_class = ')';
  bolt.o.kind = kBoltWeapon;
  weapon_names[kBoltWeapon] = name;
  strcpy(bolt.o.thrown_damage, "6d6");
  strcpy(bolt.o.damage, "6d6");
  bolt.o.hit_bonus = kBoltHitBonus;
  bolt.o.count = 1;
  // Worked out once, since a reversed direction has the same character.
  int drawn = bolt_char(direction);
  bool fired_by_hero = same_pos(start, hero.c.pos);
  // The bolt looks for one kind of target at a time: monsters while this is false, the hero while
  // it is true. A shot from the hero starts on monsters.
  bool can_hit_hero = !fired_by_hero;
  bool passed_target = false;
  // Each pass records at most one square, and steps and bounces together bound the passes, so 6 +
  // 12 entries hold the whole path.
  GridPos recorded[kBoltSteps + kMaxBounces];
  int recorded_count = 0;
  GridPos at = start;
  int bounces = 0;
  for (int steps = 0; steps < kBoltSteps;) {
    GridPos next{static_cast<int8_t>(at.x + direction.x), static_cast<int8_t>(at.y + direction.y)};
    bool off_map = !on_map(next.x, next.y);
    if (!off_map) {
      // The bolt enters the wall square before the bounce is noticed, so the reversed step brings
      // it back to the square in front of the wall. Off the map `at` stays put.
      at = next;
      if (recorded_count < static_cast<int>(sizeof recorded / sizeof recorded[0]))
        recorded[recorded_count++] = at;
    }
    int square = off_map ? 0 : square_index(at.x, at.y);
    EntityRec *monster = off_map ? nullptr : map_monsters[square];
    int shown = off_map ? ' ' : monster != nullptr ? monster->c.shown_char : map_chars[square];
    if (off_map || bounces_off(shown, at)) {
      if (++bounces > kMaxBounces) break;
      // A bounce swaps the target unless a target was just passed, since passing one already
      // swapped it. A hero's bolt that misses a monster is set for the hero at once, and the
      // bounce behind the monster must not set it back.
      if (!passed_target) can_hit_hero = !can_hit_hero;
      passed_target = false;
      direction = GridPos{static_cast<int8_t>(-direction.x), static_cast<int8_t>(-direction.y)};
      show_message("the %s bounces", name);
      // Skips the step count and the drawing, so walls are not overdrawn in flight; the bounce
      // limit is what ends a bolt trapped between two walls.
      continue;
    }
    steps++;
    bool used_up = false;
    if (!can_hit_hero && monster != nullptr) {
      can_hit_hero = true;
      passed_target = !passed_target;
      monster->c.char_under = map_chars[square];
      if (!monster_resists(*monster)) {
        used_up = true;
        // A dragon takes no harm from flame, but the bolt is still used up and ends here despite
        // the message.
        if (monster->c.letter == 'D' && strcmp(name, "flame") == 0) {
          append_message("the flame bounces");
          if (!terse) append_message(" off the dragon");
          flush_message();
        } else {
          strike_with_missile(at.y, at.x, &bolt);
        }
      } else if (!(monster->c.letter == 'M' && monster->c.shown_char != 'M')) {
        // An 'M' still showing another character does not get here: the bolt passes it without a
        // message or a chase, so its disguise holds.
        if (fired_by_hero) start_chasing(monster);
        if (terse)
          show_message("%s misses", name);
        else
          show_message("the %s whizzes past the %s", name, monster_kind_name(monster->c.letter));
      }
    } else if (can_hit_hero && same_pos(at, hero.c.pos)) {
      can_hit_hero = false;
      passed_target = !passed_target;
      if (!roll_saving_throw(kSaveAgainstMagic)) {
        // A failed saving throw costs 6d6, from 6 to 36 hit points; a successful one lets the bolt
        // fly on, now looking for monsters.
        hero.c.stats.hit_points =
            static_cast<int16_t>(hero.c.stats.hit_points - roll_dice(kBoltDice, kBoltDice));
        used_up = true;
        if (terse)
          show_message("the %s hits", name);
        else
          show_message("you are hit by the %s", name);
        if (hero.c.stats.hit_points <= 0) {
          // The hero's own returning bolt is reported as 'b'. For another shooter the letter is
          // looked up on the starting square, with 'b' kept if nobody stands there.
          int killer = 'b';
          if (!fired_by_hero && on_map(start.x, start.y))
            if (const EntityRec *shooter = map_monsters[square_index(start.x, start.y)])
              killer = shooter->c.letter;
          show_death_screen(killer);
        }
      } else {
        show_message("the %s whizzes by you", name);
      }
    }
    mvaddch(at.y, at.x, static_cast<chtype>(drawn));
    refresh();
    if (used_up) break;
  }
  // Repaints the path from the map and the monsters as they are now, so a monster killed in flight
  // is not drawn again.
  for (int i = 0; i < recorded_count; i++) {
    const GridPos &pos = recorded[i];
    int square = square_index(pos.x, pos.y);
    const EntityRec *standing = map_monsters[square];
    mvaddch(pos.y, pos.x, standing != nullptr ? standing->c.shown_char : map_chars[square]);
  }
}
