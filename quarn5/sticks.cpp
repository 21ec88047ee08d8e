// Wands and staffs: the zap command, drain life and the bolts.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <curses.h>
#include <death.h>
#include <item_kinds.h>
#include <kinds.h>
#include <messages.h>
#include <monsters.h>
#include <options.h>
#include <pack.h>
#include <rooms.h>
#include <saving_throws.h>
#include <squares.h>
#include <sticks.h>
#include <surroundings.h>
#include <turn_state.h>
#include <weapons.h>
#include <world.h>

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kStickInvisibility = 1;
// Lightning, fire and cold must stay consecutive and in this order, because zap_command picks the
// bolt's name by subtracting kStickLightning: fire gives 3 - 2 = 1, "flame".
constexpr int kStickLightning = 2;
constexpr int kStickFire = 3;
constexpr int kStickCold = 4;
constexpr int kStickPolymorph = 5;
constexpr int kStickMagicMissile = 6;
constexpr int kStickHasteMonster = 7;
constexpr int kStickSlowMonster = 8;
constexpr int kStickDrainLife = 9;
constexpr int kStickNothing = 10;
constexpr int kStickTeleportAway = 11;
constexpr int kStickTeleportTo = 12;
constexpr int kStickCancellation = 13;

// A bolt bounces at most this often, so a bolt boxed in by walls still ends.
constexpr int kMostBounces = 12;
// Bounds the retries when the spot drawn turns out to be the hero's own.
constexpr int kTeleportTries = 1000;

// The range is tested first because isalpha is undefined for values that do not fit an unsigned
// char.
bool is_letter(int glyph) { return glyph >= 0 && glyph < 128 && isalpha(glyph); }

// The first square from the hero along `delta` that shows rock, a wall or a
// letter; off the map the search ends on rock.
GridPos find_zap_target() {
  // The walk begins on the hero's own square and has no step limit, so delta must be a nonzero
  // step. The square returned may hold no monster; callers look it up with monster_on.
  GridPos at = hero.c.pos;
  for (;;) {
    int glyph = glyph_met_at(at);
    if (glyph == ' ' || glyph == '-' || glyph == '|' || is_letter(glyph)) return at;
    at = GridPos{at.x + delta.x, at.y + delta.y};
  }
}

// The map test comes first because a zap target may lie off the map, where there is no cell to
// read.
EntityRec *monster_on(const GridPos &at) { return on_map(at) ? cell_at(at).monster : nullptr; }

// Draws a monster where the hero sees it.
void show_if_visible(EntityRec *monster) {
  if (is_monster_visible(monster))
    mvaddch(monster->c.pos.y, monster->c.pos.x, static_cast<chtype>(monster->c.disguise));
}

void light_room() {
  RoomRec *room = hero.c.room;
  if (room == nullptr || has_flag(room->flags, ROOM_GONE)) {
    show_message("the corridor glows and then fades");
    return;
  }
  // The flag goes before the redraw, so that light_entered_room finds the room already lit.
  clear_flag(room->flags, ROOM_DARK);
  light_entered_room(hero.c.pos);
  append_message("the room is lit");
  if (!terse) append_message(" by a shimmering %s light", select_colour_word("blue"));
  flush_message();
}

void fire_magic_missile() {
  // The missile is a local record that lasts only for this call. Its flight leaves the final
  // square in o.pos, which is where the monster is then looked for.
  EntityRec missile{};
  ObjectView &o = missile.o;
  o.item_class = '*';
  snprintf(o.damage, sizeof o.damage, "1x4");
  snprintf(o.thrown_damage, sizeof o.thrown_damage, "1x4");
  o.hit_bonus = 100;
  o.damage_bonus = 1;
  o.flags = OF_MISSILE;
  o.count = 1;
  o.launcher = cur_weapon != nullptr ? cur_weapon->o.kind : -1;
  fly_thrown_object(&missile, delta.y, delta.x);
  EntityRec *monster = monster_on(o.pos);
  if (monster != nullptr && !monster_resists(monster)) {
    GridPos at = o.pos;
    attack_monster_at(&at, &missile, 1);
  } else {
    show_message("%s", terse ? "missle vanishes" : "the missle vanishes with a puff of smoke");
  }
}

void change_monster_speed(int kind) {
  GridPos at = find_zap_target();
  EntityRec *monster = monster_on(at);
  if (monster != nullptr) {
    uint32_t &flags = monster->c.flags;
    if (kind == kStickHasteMonster) {
      // Haste and slowness cancel out before either is added: hasting a slowed monster only brings
      // it back to normal, and a second zap is needed to make it fast.
      if (has_flag(flags, CF_SLOWED))
        clear_flag(flags, CF_SLOWED);
      else
        set_flag(flags, CF_HASTED);
    } else {
      if (has_flag(flags, CF_HASTED))
        clear_flag(flags, CF_HASTED);
      else
        set_flag(flags, CF_SLOWED);
      monster->c.turn = 1;
    }
  }
  rouse_monster_at(at);
}

void polymorph(EntityRec *monster, ItemKind &kind) {
  // The same record is reused for the new monster, so all that must survive is read before the
  // wipe: the square, the pack, the glyph underneath and whether the old shape was seen.
  GridPos at = monster->c.pos;
  EntityRec *pack = monster->c.pack;
  int under = monster->c.glyph_under;
  bool was_visible = is_monster_visible(monster);
  if (has_flag(monster->c.flags, CF_TARGET)) to_death = kamikaze = false;
  // Must come before the wipe below, which would also clear the links that tie the record into the
  // monster list.
  unlink_level_monster(monster);
  cell_at(at).monster = nullptr;
  // Takes the old letter off the screen at once, since the new shape may be one the hero cannot
  // see and would then not be drawn over it.
  if (was_visible) mvaddch(at.y, at.x, static_cast<chtype>(cell_at(at).glyph));
  *monster = EntityRec{};
  fill_monster_record(monster, random_monster_letter(), &at);
  bool visible = is_monster_visible(monster);
  if (visible) mvaddch(at.y, at.x, static_cast<chtype>(monster->c.disguise));
  // Restored after fill_monster_record, so that the saved glyph and pack win over whatever it put
  // in these fields.
  monster->c.glyph_under = under;
  monster->c.pack = pack;
  if (visible) kind.known = 1;
}

void teleport_monster_away(EntityRec *monster) {
  GridPos spot{};
  bool found = false;
  for (int tries = 0; tries < kTeleportTries && !found; tries++) {
    // When no spot can be found, or each one drawn is the hero's, the monster stays where it is
    // with its flags and goal unchanged.
    if (!find_free_floor_spot(nullptr, &spot, 0, 1)) break;
    found = !same_pos(spot, hero.c.pos);
  }
  if (!found) return;
  set_flag(monster->c.flags, CF_RUNNING);
  // The goal is a pointer to the hero's live position, not a copy, so the monster's target moves
  // along with him.
  monster->c.goal = &hero.c.pos;
  relocate_monster(monster, spot);
}

void cancel_monster(EntityRec *monster) {
  // Invisibility is cleared before the final draw, so that it no longer hides the monster there,
  // and the disguise is replaced by the true letter.
  clear_flag(monster->c.flags, CF_INVISIBLE | CF_CAN_CONFUSE);
  set_flag(monster->c.flags, CF_CANCELLED);
  monster->c.disguise = monster->c.type;
  show_if_visible(monster);
}

void zap_monster_spell(int kind, ItemKind &row) {
  GridPos at = find_zap_target();
  EntityRec *monster = monster_on(at);
  if (monster == nullptr) return;
  // Done before the kind is looked at, so any spell handled here frees the hero when it meets an
  // 'F'.
  if (monster->c.type == 'F') clear_flag(hero.c.flags, CF_HELD);
  switch (kind) {
    case kStickInvisibility:
      set_flag(monster->c.flags, CF_INVISIBLE);
      if (is_spot_visible(at.y, at.x))
        mvaddch(at.y, at.x, static_cast<chtype>(monster->c.glyph_under));
      break;
    case kStickPolymorph:
      polymorph(monster, row);
      break;
    case kStickTeleportAway:
      teleport_monster_away(monster);
      break;
    case kStickTeleportTo:
      set_flag(monster->c.flags, CF_RUNNING);
      monster->c.goal = &hero.c.pos;
      // The monster lands one step from the hero in the direction zapped: with the hero at (10, 5)
      // and delta (1, 0), it arrives at (11, 5).
      relocate_monster(monster, GridPos{hero.c.pos.x + delta.x, hero.c.pos.y + delta.y});
      break;
    default:
      cancel_monster(monster);
      break;
  }
}

// The glyph a bolt is drawn with along (dx, dy).
int bolt_glyph(const GridPos &direction) {
  // Screen rows grow downwards, so (1, -1) rises to the right and sums to 0, while (1, 1) and (-1,
  // -1) fall to the right and sum to 2 and -2. Straight steps sum to 1 or -1.
  switch (direction.x + direction.y) {
    case 0:
      return '/';
    case 2:
    case -2:
      return '\\';
    default:
      return direction.y == 0 ? '-' : '|';
  }
}

// Whether a bolt bounces on what it meets at `at`.
bool bolt_bounces(const GridPos &at, int glyph) {
  if (glyph == ' ' || glyph == '-' || glyph == '|') return true;
  // A door turns the bolt back unless the hero stands in it; otherwise he could not be hit in a
  // doorway.
  return glyph == '+' && !same_pos(at, hero.c.pos);
}

}  // namespace

// Bounces reverse the caller's direction in place. As zap_command passes delta itself, an odd
// number of bounces leaves delta pointing the other way.
void launch_bolt(const GridPos *start, GridPos *direction, const char *name) {
  const GridPos from = *start;
  weapon_kinds[kBoltKind].name = name;
  EntityRec bolt{};
  bolt.o.item_class = ')';
  bolt.o.kind = kBoltKind;
  bolt.o.count = 1;
  bolt.o.launcher = -1;
  bolt.o.hit_bonus = 100;
  bolt.o.damage_bonus = 0;
  snprintf(bolt.o.damage, sizeof bolt.o.damage, "6x6");
  snprintf(bolt.o.thrown_damage, sizeof bolt.o.thrown_damage, "6x6");

  const chtype shown = static_cast<chtype>(bolt_glyph(*direction));
  const bool from_hero = same_pos(from, hero.c.pos);
  // Tells whom the bolt can strike now: the hero when true, monsters when false. It starts against
  // the side that did not fire and swaps at a bounce. Passing a target swaps it early and sets
  // changed, so the next bounce does not swap it back. For example, a hero's bolt that a monster
  // resists is already set to hit the hero, and stays so when it returns from the wall.
  bool hits_hero = !from_hero;
  bool changed = false;
  bool used = false;
  GridPos path[kBoltPath];
  int passed = 0;
  int bounces = 0;
  GridPos at = from;
  while (!used && passed < kBoltPath) {
    GridPos next{at.x + direction->x, at.y + direction->y};
    int glyph = glyph_met_at(next);
    if (bolt_bounces(next, glyph)) {
      // Bounces add nothing to the path length, so they need this limit of their own; the
      // thirteenth ends the flight.
      if (++bounces > kMostBounces) break;
      if (!changed) hits_hero = !hits_hero;
      changed = false;
      // Both parts are reversed, so the bolt retraces its line instead of glancing off. Going
      // right from x = 4 into a wall at 5, it next enters 4 again.
      direction->x = -direction->x;
      direction->y = -direction->y;
      // The bounce square is not counted; the bolt turns back from it.
      at = next;
      show_message("the %s bounces", name);
      continue;
    }
    at = next;
    path[passed++] = at;
    EntityRec *monster = cell_at(at).monster;
    if (monster != nullptr && !hits_hero) {
      hits_hero = true;
      changed = !changed;
      monster->c.glyph_under = cell_at(at).glyph;
      if (!monster_resists(monster)) {
        used = true;
        // A flame that meets a 'D' is used up as well, but with a message in place of the attack.
        // The test depends on the exact name given by the caller.
        if (strcmp(name, "flame") == 0 && monster->c.type == 'D') {
          append_message("the flame bounces");
          if (!terse) append_message(" off the dragon");
          flush_message();
        } else {
          attack_monster_at(&at, &bolt, 1);
        }
      } else {
        if (from_hero) rouse_monster_at(at);
        if (terse)
          show_message("%s misses", name);
        else
          show_message("the %s whizzes past %s", name, format_monster_name(monster));
      }
    } else if (same_pos(at, hero.c.pos) && hits_hero) {
      hits_hero = false;
      changed = !changed;
      if (!roll_saving_throw(kSaveVsMagic)) {
        hero.c.stats.hp -= roll_dice(6, 6);
        if (hero.c.stats.hp <= 0) {
          // The cause of death is found by the square the bolt started from. The hero's own
          // returning bolt, or a start square with no monster on it, counts as 'b'.
          EntityRec *shooter = monster_on(from);
          show_death_screen(from_hero || shooter == nullptr ? 'b' : shooter->c.type);
        }
        used = true;
        if (terse)
          show_message("the %s hits", name);
        else
          show_message("you are hit by the %s", name);
      } else {
        show_message("the %s whizzes by you", name);
      }
    }
    mvaddch(at.y, at.x, shown);
    refresh();
  }
  // The path shows the map again; a monster still standing there stays in view.
  for (int i = 0; i < passed; i++) {
    const GridPos &p = path[i];
    EntityRec *monster = cell_at(p).monster;
    if (monster != nullptr && is_monster_visible(monster))
      mvaddch(p.y, p.x, static_cast<chtype>(monster->c.disguise));
    else
      mvaddch(p.y, p.x, static_cast<chtype>(cell_at(p).glyph));
  }
}

void zap_drain_life() {
  RoomRec *room = hero.c.room;
  RoomRec *corridor = nullptr;
  const MapCellRec &here = cell_at(hero.c.pos);
  // A hero in a doorway reaches both sides: the room he is in and the passage whose number the
  // door's cell carries.
  if (here.glyph == '+') corridor = &passage_table[here.flags & CELL_PASSAGE_NUMBER];
  bool in_passage = false;
  for (const RoomRec &passage : passage_table) in_passage = in_passage || room == &passage;

  // Victims are gathered before any is harmed, because kill_monster may change the list being
  // walked. Monsters beyond kDrainVictims are left alone.
  EntityRec *victims[kDrainVictims];
  int count_drained = 0;
  for (EntityRec *monster = monster_list; monster != nullptr && count_drained < kDrainVictims;
       monster = monster->next) {
    bool reached = monster->c.room == room || (corridor != nullptr && monster->c.room == corridor);
    // From within a passage, monsters standing on its exits are reached too, even though they may
    // belong to a room.
    if (!reached && in_passage && room != nullptr) {
      for (int i = 0; i < room->exit_count && i < kMaxExits && !reached; i++)
        reached = same_pos(room->exits[i], monster->c.pos);
    }
    if (reached) victims[count_drained++] = monster;
  }
  if (count_drained == 0) {
    show_message("you have a tingling feeling");
    return;
  }
  // The loss is shared out from what the hero has left: with 20 hit points and 3 victims he drops
  // to 10 and each loses 3. Integer division means that more victims than remaining points lose
  // nothing, though survivors still start to run.
  hero.c.stats.hp /= 2;
  int loss = hero.c.stats.hp / count_drained;
  for (int i = 0; i < count_drained; i++) {
    EntityRec *monster = victims[i];
    monster->c.stats.hp -= loss;
    if (monster->c.stats.hp > 0) {
      clear_flag(monster->c.flags, CF_HELD);
      set_flag(monster->c.flags, CF_RUNNING);
      monster->c.goal = pick_monster_goal(monster);
    } else {
      kill_monster(monster, is_monster_visible(monster));
    }
  }
}

void zap_command() {
  EntityRec *item = choose_item_of_class("zap with", '/', "you can't zap with that!", true);
  if (item == nullptr) return;
  // For a stick this field holds the charges, not armour.
  if (item->o.armour <= 0) {
    show_message("nothing happens");
    return;
  }
  ItemKind *kind = find_item_kind(item);
  // An item without a kind row is treated as the stick that does nothing, so the cases below that
  // use kind never meet a null pointer.
  int which = kind != nullptr ? item->o.kind : kStickNothing;
  switch (which) {
    case kStickLight:
      kind->known = 1;
      light_room();
      break;
    case kStickLightning:
    case kStickFire:
    case kStickCold: {
      static const char *const names[] = {"bolt", "flame", "ice"};
      GridPos start = hero.c.pos;
      launch_bolt(&start, &delta, names[which - kStickLightning]);
      kind->known = 1;
      break;
    }
    case kStickMagicMissile:
      kind->known = 1;
      fire_magic_missile();
      break;
    case kStickHasteMonster:
    case kStickSlowMonster:
      change_monster_speed(which);
      break;
    case kStickDrainLife:
      // Halving 1 would leave the hero with 0. This refusal returns before the charge is spent and
      // clears after.
      if (hero.c.stats.hp < 2) {
        show_message("you are too weak to use it");
        after = false;
        return;
      }
      zap_drain_life();
      break;
    case kStickNothing:
      break;
    default:
      zap_monster_spell(which, *kind);
      break;
  }
  // Reached whether or not the zap found a target, so a miss or a stick that does nothing still
  // costs a charge.
  item->o.armour--;
}
