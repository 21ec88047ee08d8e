// New sticks, and zapping them: bolts, the missile, the monster sticks and
// drain life.
#include <chance.h>
#include <chase.h>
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
#include <records.h>
#include <rooms.h>
#include <saving_throws.h>
#include <scrolls.h>
#include <squares.h>
#include <sticks.h>
#include <surroundings.h>
#include <turn_state.h>
#include <weapons.h>
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Zaps start in zap_command, which picks a stick, settles a direction and hands a copy of it to
// the routine for the stick's kind; a charge goes only once that routine is done. Except for
// striking, a target is found by its letter in monster_window and then by its node in the monster
// list, and a letter without a node is left alone. Monsters that move or change must therefore be
// kept in step in both places, and in hero_view where they are drawn. prepare_new_stick sets the
// charges that zap_command counts down.
constexpr int kFewestCharges = 3;
constexpr int kChargeSpread = 5;
constexpr int kFewestLightCharges = 10;
constexpr int kLightChargeSpread = 10;
constexpr int kStrikingBonus = 3;
constexpr int kStrongStrikeBonus = 9;
constexpr int kStrongStrikeOdds = 20;  // one zap in this many strikes hard
constexpr int kBoltReach = 6;
constexpr int kBoltDice = 6;
constexpr int kBoltSides = 6;
constexpr int32_t kSureHit = 100;
constexpr int kMonsterKinds = 26;
constexpr int kTeleportTries = 1000;

// The values are the `kind` of a stick item and index stick_known, so the order is fixed.
// fire_bolt also needs lightning, fire and cold to stay next to each other.
enum StickKind {
  kLight,
  kStriking,
  kLightning,
  kFire,
  kCold,
  kPolymorph,
  kMagicMissile,
  kHasteMonster,
  kSlowMonster,
  kDrainLife,
  kNothing,
  kTeleportAway,
  kTeleportTo,
  kCancellation,
};

CreatureRec *monster_of(ListNode *node) { return static_cast<CreatureRec *>(node->data); }

bool stops_zap(int c) { return c == ' ' || c == '&' || c == '-' || c == '|' || isalpha(c); }

// Unlike stops_zap this takes in '+' and leaves out letters, because fire_bolt deals with monsters
// itself.
bool bounces(int c) { return c == ' ' || c == '&' || c == '+' || c == '-' || c == '|'; }

// Reads monster_window rather than the hero's view, so a monster that is not drawn for the player
// is found too. Gives 0 when no capital letter stands there.
int monster_letter_at(int y, int x) {
  int letter = mvwinch(monster_window, y, x) & A_CHARTEXT;
  return isupper(letter) ? letter : 0;
}

// The slope depends on the signs: {x 1, y -1} sums to 0 and gives '/', {x 1, y 1} gives '\'.
// Reversing both parts gives the same character, so a bounced bolt keeps its glyph.
char bolt_char(GridPos delta) {
  if (delta.y + delta.x == 0 && delta.y != 0) return '/';
  if (delta.x == 0) return '|';
  if (delta.y == 0) return '-';
  return '\\';
}

void strike(ListNode *stick_node, GridPos delta) {
  auto *stick = static_cast<ItemRec *>(stick_node->data);
  GridPos target{hero.pos.x + delta.x, hero.pos.y + delta.y};
  int letter = char_at(target.y, target.x);
  if (!isupper(letter)) return;
  // The stick itself is passed as the weapon, so its damage fields are rewritten for each strike
  // and keep the last roll's values until the next one.
  if (random_below(kStrongStrikeOdds) != 0) {
    snprintf(stick->damage, sizeof stick->damage, "%s", "1d8");
    stick->dmg_bonus = kStrikingBonus;
  } else {
    snprintf(stick->damage, sizeof stick->damage, "%s", "3d8");
    stick->dmg_bonus = kStrongStrikeBonus;
  }
  attack_monster_at(target, letter, stick, false);
}

void fire_bolt(int kind, GridPos delta) {
  static const char *const kBoltNames[] = {"bolt", "flame", "ice"};
  const char *name = kBoltNames[kind - kLightning];
  ItemRec bolt{};
  bolt.cls = '*';
  snprintf(bolt.thrown, sizeof bolt.thrown, "%s", "6d6");
  snprintf(bolt.damage, sizeof bolt.damage, "%s", "0d0");
  bolt.hit_bonus = kSureHit;
  bolt.launcher = kNoLauncher;
  char glyph = bolt_char(delta);
  GridPos drawn[kBoltReach];
  int drawn_count = 0;
  GridPos at = hero.pos;
  bool bounced = false;
  // A bolt between two bouncing squares would bounce for ever; a bounce
  // costs a square once the bolt has bounced this often.
  int free_bounces = 2 * kBoltReach;
  // The flight begins on the hero's own square, which counts as the first of six, so a bolt that
  // meets nothing ends five squares away. Each drawn square adds one to `travelled`, which keeps
  // `drawn` within its bounds.
  for (int travelled = 0; travelled < kBoltReach;) {
    int c = char_at(at.y, at.x);
    if (bounces(c)) {
      delta.x = -delta.x;
      delta.y = -delta.y;
      bounced = true;
      show_message("The bolt bounces");
      at.x += delta.x;
      at.y += delta.y;
      // The first 12 bounces are free; from the 13th on each one uses up a square, so the loop
      // ends even if nothing is drawn.
      if (--free_bounces < 0) travelled++;
      continue;
    }
    if (same_square(at, hero.pos)) {
      // The hero can be hit only after a bounce, which spares him as the bolt leaves. A successful
      // save clears the flag, so it takes another bounce to threaten him again.
      if (bounced) {
        bounced = false;
        if (fails_magic_save(hero.stats.level)) {
          show_message(terse ? "The %s hits" : "You are hit by the %s", name);
          hero.stats.hp -= roll_dice(kBoltDice, kBoltSides);
          if (hero.stats.hp <= 0) show_death_screen('b');
          break;
        }
        show_message("The %s whizzes by you", name);
      }
    } else if (int letter = monster_letter_at(at.y, at.x)) {
      ListNode *node = find_monster_at(at);
      CreatureRec *monster = node != nullptr ? monster_of(node) : nullptr;
      if (monster != nullptr && fails_magic_save(monster->stats.level)) {
        bolt.pos = at;
        strike_with_missile(at.y, at.x, &bolt);
        break;
      }
      // An 'M' still in disguise gets neither message nor rousing, so a miss does not give it
      // away.
      if (monster != nullptr && !(letter == 'M' && monster->disguise != 'M')) {
        if (terse)
          show_message("%s misses", name);
        else
          show_message("The %s whizzes past the %s", name, monster_kind_table[letter - 'A'].name);
        rouse_monster_at(at, &hero.pos);
      }
    }
    mvwaddch(hero_view, at.y, at.x, static_cast<chtype>(glyph));
    wrefresh(hero_view);
    drawn[drawn_count++] = at;
    travelled++;
    at.x += delta.x;
    at.y += delta.y;
  }
  // Runs after a hit as well as after a full flight, so no glyphs are left on the view.
  for (int i = 0; i < drawn_count; i++)
    mvwaddch(hero_view, drawn[i].y, drawn[i].x, static_cast<chtype>(show(drawn[i].y, drawn[i].x)));
  stick_known[kind] = true;
}

// The square a zap along the delta stops on.
GridPos zap_end(GridPos delta) {
  // Steps before it looks, so the hero's square is not tested. The delta must not be zero, or the
  // walk would never leave that square.
  GridPos at = hero.pos;
  do {
    at.x += delta.x;
    at.y += delta.y;
  } while (!stops_zap(char_at(at.y, at.x)));
  return at;
}

void move_monster(CreatureRec *monster, GridPos to) {
  // The old square is put back before anything is written at the new one. When `to` is the square
  // the monster already stands on, this order leaves its letter in monster_window and lets `under`
  // pick up the floor, not the monster's own letter.
  if (isupper(view_char_at(monster->pos.y, monster->pos.x)))
    mvwaddch(hero_view, monster->pos.y, monster->pos.x, static_cast<chtype>(monster->under));
  mvwaddch(monster_window, monster->pos.y, monster->pos.x, ' ');
  monster->pos = to;
  mvwaddch(monster_window, to.y, to.x, static_cast<chtype>(monster->letter));
  monster->flags |= CF_RUNNING;
  // Points at the hero's live position, so the goal moves with him.
  monster->goal = &hero.pos;
  monster->under = view_char_at(to.y, to.x);
}

void change_monster(int kind, GridPos delta) {
  GridPos at = zap_end(delta);
  int letter = monster_letter_at(at.y, at.x);
  if (letter == 0) return;
  ListNode *node = find_monster_at(at);
  if (node == nullptr) return;
  CreatureRec *monster = monster_of(node);
  if (letter == 'F') hero.flags &= ~CF_HELD;
  if (kind == kPolymorph) {
    // What must outlive the change is read here, and the pack is freed, before the record is
    // cleared.
    int32_t under = monster->under;
    bool running = monster->flags & CF_RUNNING;
    unlink_node(&level_monsters, node);
    free_item_list(&monster->pack);
    *monster = CreatureRec{};
    int new_letter = random_below(kMonsterKinds) + 'A';
    fill_monster_record(node, new_letter, at);
    monster->under = under;
    if (!running) rouse_monster_at(at, &hero.pos);
    // Redrawn only where the view already showed a letter, so an unseen monster stays unseen.
    if (isupper(view_char_at(at.y, at.x)))
      mvwaddch(hero_view, at.y, at.x, static_cast<chtype>(new_letter));
    // The roll can give the same letter again, and then the player learns nothing.
    if (new_letter != letter) stick_known[kind] = true;
  } else if (kind == kCancellation) {
    monster->flags &= ~CF_INVISIBLE;
    monster->flags |= CF_CANCELLED;
  } else {
    // The square next to the hero, used as it is for kTeleportTo: from {10, 5} with delta {1, 0}
    // the monster lands on {11, 5}.
    GridPos to{hero.pos.x + delta.x, hero.pos.y + delta.y};
    if (kind == kTeleportAway) {
      bool found = false;
      for (int i = 0; i < kTeleportTries && !found; i++) {
        to = pick_room_square(rooms[pick_random_room()]);
        found = level_char_at(to.y, to.x) == '.' && monster_letter_at(to.y, to.x) == 0;
      }
      // With no free floor found the monster stays put, though the charge is still spent.
      if (!found) return;
    }
    move_monster(monster, to);
  }
}

void magic_missile(GridPos delta) {
  ItemRec missile{};
  missile.cls = '*';
  snprintf(missile.thrown, sizeof missile.thrown, "%s", "1d4");
  snprintf(missile.damage, sizeof missile.damage, "%s", "0d0");
  missile.hit_bonus = kSureHit;
  missile.dmg_bonus = 1;
  missile.launcher = kNoLauncher;
  fly_thrown_object(&missile, delta.y, delta.x);
  // The flight leaves its last square in missile.pos; an empty square there and a monster that
  // makes its save end in the same message.
  int letter = monster_letter_at(missile.pos.y, missile.pos.x);
  ListNode *node = letter != 0 ? find_monster_at(missile.pos) : nullptr;
  if (node != nullptr && fails_magic_save(monster_of(node)->stats.level))
    strike_with_missile(missile.pos.y, missile.pos.x, &missile);
  else
    show_message("%s", terse ? "Missile vanishes" : "The missile vanishes with a puff of smoke");
  mvwaddch(hero_view, hero.pos.y, hero.pos.x, '@');
}

void speed_monster(int kind, GridPos delta) {
  GridPos at = hero.pos;
  do {
    at.x += delta.x;
    at.y += delta.y;
  } while (can_step_onto(char_at(at.y, at.x)));
  ListNode *node = monster_letter_at(at.y, at.x) != 0 ? find_monster_at(at) : nullptr;
  if (node == nullptr) return;
  CreatureRec *monster = monster_of(node);
  if (kind == kHasteMonster) {
    // Haste and slowness cancel first: a slowed monster needs two zaps to become hasted, and
    // neither branch leaves it with both flags.
    if (monster->flags & CF_SLOWED)
      monster->flags &= ~CF_SLOWED;
    else
      monster->flags |= CF_HASTED;
  } else {
    monster->turn = 1;
    if (monster->flags & CF_HASTED)
      monster->flags &= ~CF_HASTED;
    else
      monster->flags |= CF_SLOWED;
  }
  rouse_monster_at(at, &hero.pos);
}

// False when the hero is too weak and no charge is used.
bool drain_life() {
  // With 2 hit points the halving leaves 1, so draining cannot kill the hero.
  if (hero.stats.hp < 2) {
    show_message("You are too weak to use it.");
    return false;
  }
  if (const RoomRec *room = find_room_at(hero.pos))
    zap_drain_life(room->pos.y, room->pos.y + room->size.y, room->pos.x,
                   room->pos.x + room->size.x);
  else
    zap_drain_life(hero.pos.y - 1, hero.pos.y + 1, hero.pos.x - 1, hero.pos.x + 1);
  return true;
}

}  // namespace

void prepare_new_stick(ItemRec *item) {
  // The range and null tests come first because stick_type is indexed by the item's kind; a stick
  // that fails them gets the "1d1" damage.
  bool staff = item->kind >= 0 && item->kind < kStickKinds && stick_type[item->kind] != nullptr &&
               strcmp(stick_type[item->kind], "staff") == 0;
  snprintf(item->damage, sizeof item->damage, "%s", staff ? "2d3" : "1d1");
  snprintf(item->thrown, sizeof item->thrown, "%s", "1d1");
  // Light gets 10 to 19 charges, the others 3 to 7.
  if (item->kind == kStickLight)
    item->value = random_below(kLightChargeSpread) + kFewestLightCharges;
  else
    item->value = random_below(kChargeSpread) + kFewestCharges;
  // Comes last because it replaces the damage chosen above for staffs and other sticks.
  if (item->kind == kStickStriking) {
    item->hit_bonus = kStrikingBonus;
    item->dmg_bonus = kStrikingBonus;
    snprintf(item->damage, sizeof item->damage, "%s", "1d8");
  }
}

void zap_command(bool direction_given) {
  ListNode *node = choose_pack_item("zap with", kStick);
  if (node == nullptr) return;
  auto *stick = static_cast<ItemRec *>(node->data);
  if (stick->cls != kStick) {
    show_message("You can't zap with that!");
    after = false;
    return;
  }
  if (stick->value == 0) {
    show_message("Nothing happens.");
    return;
  }
  if (!direction_given) {
    // Rolls again on {0, 0}, leaving the eight neighbouring directions; the walking zaps need a
    // delta that moves.
    do {
      direction_delta.y = random_below(3) - 1;
      direction_delta.x = random_below(3) - 1;
    } while (direction_delta.y == 0 && direction_delta.x == 0);
  }
  GridPos delta = direction_delta;
  switch (stick->kind) {
    case kLight:
      stick_known[kLight] = true;
      light_hero_room();
      break;
    case kStriking:
      strike(node, delta);
      break;
    case kLightning:
    case kFire:
    case kCold:
      fire_bolt(stick->kind, delta);
      break;
    case kPolymorph:
    case kTeleportAway:
    case kTeleportTo:
    case kCancellation:
      change_monster(stick->kind, delta);
      break;
    case kMagicMissile:
      stick_known[kMagicMissile] = true;
      magic_missile(delta);
      break;
    case kHasteMonster:
    case kSlowMonster:
      speed_monster(stick->kind, delta);
      break;
    case kDrainLife:
      // The one case that skips the decrement below; kinds with no case, such as kNothing, still
      // use a charge.
      if (!drain_life()) return;
      break;
    default:
      break;
  }
  stick->value--;
}

// Both corners are part of the box. Monsters are counted first because the share depends on their
// number, and the second pass goes by squares, so a kill cannot upset a walk along the list.
void zap_drain_life(int y1, int y2, int x1, int x2) {
  int found = 0;
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++)
      if (monster_letter_at(y, x) != 0) found++;
  if (found == 0) {
    show_message("You have a tingling feeling");
    return;
  }
  // Taken before the hero's hit points are halved: with 21 and four monsters each loses 5 and the
  // hero keeps 10. With more monsters than hit points the share is 0, yet the hero still pays
  // half.
  int share = hero.stats.hp / found;
  hero.stats.hp /= 2;
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++) {
      if (monster_letter_at(y, x) == 0) continue;
      ListNode *node = find_monster_at(GridPos{x, y});
      if (node == nullptr) continue;
      CreatureRec *monster = monster_of(node);
      monster->stats.hp -= share;
      if (monster->stats.hp <= 0)
        kill_monster(node, is_spot_visible(y, x) && !(monster->flags & CF_INVISIBLE));
    }
}
