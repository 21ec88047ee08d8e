// Sticks: the zap command, stick effects, bolts that fly and bounce, a new
// stick's values and the charge text of its name.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <hero_stats.h>
#include <item_kinds.h>
#include <levels.h>
#include <lists.h>
#include <map_helpers.h>
#include <messages.h>
#include <monster_turns.h>
#include <monsters.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <rooms.h>
#include "game_state.h"
#include <saving_throws.h>
#include <squares.h>
#include <surroundings.h>
#include "windows.h"
#include <sticks.h>
#include <throwing.h>
#include <timers.h>
#include "turn_state.h"
#include <wizard.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Carries out zaps by the hero and by monsters. zap_command works in two calls: the first picks
// the item and direction and sets a delay, the second runs apply_stick_effect, which monsters
// reach through zap_stick_at_hero. That function spends a charge, settles the kind, finds a target
// with trace_zap for kinds that act at a distance, and then switches on the kind. Bolts take
// another path: launch_bolt steps from square to square, asks bolt_hits_hero or bolt_hits_monster
// about each meeting, and removes a killed monster only after the screen is restored.
constexpr int32_t kLightStick = 0;
constexpr int32_t kStrikingStick = 1;
constexpr int32_t kStaffWeight = 100;
constexpr int32_t kWandWeight = 60;
constexpr int32_t kLightningStick = 2;
constexpr int32_t kFireStick = 3;
constexpr int32_t kColdStick = 4;
constexpr int32_t kMissileStick = 6;
constexpr int32_t kSlowStick = 7;
constexpr int32_t kDrainStick = 8;
constexpr int32_t kChargeStick = 9;
constexpr int32_t kStaffChargeCap = 100;
constexpr int32_t kWandChargeCap = 50;
constexpr int32_t kTeleportStick = 10;
constexpr int32_t kTeleportDraws = 502;  // room squares drawn before a teleport gives up
constexpr int16_t kTeleportDelay = 2;
constexpr int32_t kCancelStick = 11;
constexpr int32_t kPolymorphStick = 5;
constexpr int32_t kPolymorphKinds = 97;  // a polymorph draws kinds 1 to 97
constexpr int32_t kDisintegrateStick = 13;
constexpr int32_t kConfuseStick = 12;
constexpr int32_t kStoneStick = 14;
constexpr int32_t kParalyzeStick = 15;
constexpr int32_t kDegenerateStick = 16;
constexpr int32_t kCureStick = 17;
constexpr int32_t kFearStick = 19;
constexpr int16_t kPoisonCause = -4;
constexpr int32_t kRingSustainHealth = 15;
constexpr int32_t kParalyzeTurns = 22;  // ticks per action a paralysing zap holds
// Drops the top four bits, which name the word. The mask 0x1003D014 belongs to word 1 and keeps
// only the bits 0x0003D014.
constexpr uint32_t kFlagBits = 0x0FFFFFFF;
// What cancellation keeps of flag words 0 to 5 (the word index in the top
// bits, as flags are written); the later words are emptied.
constexpr uint32_t kCancelMasks[] = {0x0401C3EF, 0x1003D014, 0x240160C0,
                                     0x300007FF, 0x49FFFD53, 0x5007B9EF};
constexpr int kCancelMaskWords = 6;
constexpr int32_t kWonderStick = 18;
constexpr int32_t kBoltCause = -5;  // "a bolt"
constexpr int16_t kActionZapCommand = 'z';
constexpr int32_t kRelicYavel = 1;
constexpr int32_t kRelicTosk = 3;
constexpr int32_t kRelicOrcus = 4;
constexpr int32_t kRelicAsmodeus = 5;
constexpr int32_t kRelicZalvek = 6;
constexpr int32_t kRingHeroism = 20;
// Wall squares are not drawn and do not count here, so a bolt that bounces still crosses up to ten
// open squares.
constexpr int32_t kBoltDrawn = 10;    // squares a bolt draws at most
constexpr int32_t kBoltBounces = 11;  // bounces after which it stops
// Every square a bolt can visit: the drawn ones, the bounces, and the step
// that ends it.
constexpr int32_t kBoltTrail = kBoltDrawn + kBoltBounces + 1;
// What a wonder stick can turn into. The draw in apply_stick_effect uses a fixed 14, which must
// match the length of this list. Kind 18 itself is absent, so the draw always settles on a kind
// with an effect of its own.
constexpr int32_t kWonderKinds[] = {2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 19};

// The magic missile a stick fires; its dice are rewritten at every zap.
ItemRec stick_missile = {'*', {}, 0, "", "", nullptr, 0, kMissileStick, 50, 1, 0, 0, 0, 0, ""};

// The range and null tests come before strcmp, so a kind outside the table simply counts as a
// wand.
bool is_staff(int32_t kind) {
  return kind >= 0 && kind < kStickKinds && stick_types[kind] != nullptr &&
         strcmp(stick_types[kind], "staff") == 0;
}

// The character a bolt or trace meets: a monster letter, else the map.
int bolt_char_at(int32_t y, int32_t x) {
  // Squares off the map read as blank. A bolt bounces off a blank and a trace ends at one, so
  // neither runs on past the edge.
  if (y < 0 || x < 0 || y >= screen_lines || x >= screen_cols) return ' ';
  return char_at(y, x);
}

bool is_bolt_wall(int ch) { return ch == ' ' || ch == '&' || ch == '-' || ch == '|'; }

const char *monster_name(const CreatureRec *monster, bool capitalise) {
  return format_creature_name(describe_monster_state(monster), capitalise);
}

// These kinds act on the first creature in line and need trace_zap. Bolts and missiles find their
// own victims in flight, and striking looks only at the next square. A wonder stick must be
// replaced by its drawn kind before this test.
bool is_kind_traced(int32_t kind) {
  return kind == 5 || kind == 7 || (kind >= 10 && kind <= 16) || kind == 19;
}

// The square a traced zap reaches: the hero, a monster, or nothing.
struct TraceResult {
  bool hero;
  CreatureRec *monster;
};

// Walks from the user until it meets the hero, a monster letter or a blocking square. Finding a
// monster already changes it: unless petrified, it wakes, loses its disguise and heads for the
// hero, even if the zap then fails.
TraceResult trace_zap(CreatureRec *user, GridPos direction) {
  GridPos at = user->pos;
  // Without a direction the loop would test the same square forever.
  if (direction.x == 0 && direction.y == 0) return {false, nullptr};
  for (;;) {
    at.x += direction.x;
    at.y += direction.y;
    // The step comes before this test, so a hero who zaps does not find himself on the starting
    // square.
    if (at.x == hero.pos.x && at.y == hero.pos.y) return {true, nullptr};
    const int ch = bolt_char_at(at.y, at.x);
    if (ch == '&' || ch == '-' || ch == '\\' || ch == '|' || ch == ' ') return {false, nullptr};
    if (!is_monster_letter(ch)) continue;
    CreatureRec *monster = find_monster_at(at.y, at.x);
    if (monster == nullptr) return {false, nullptr};
    if (!has_flag(*monster, CF_PETRIFIED)) {
      // was_shot belongs to the old goal, so it is dropped when the monster turns from somebody
      // else to the hero.
      if (monster->destination != nullptr && monster->destination != &hero.pos)
        monster->was_shot = false;
      monster->destination = &hero.pos;
      clear_flag(*monster, CF_DISGUISED);
      set_flag(*monster, CF_AWAKE);
    }
    clear_flag(*monster, CF_LURKING);
    // Only the hero's own zap can break a charm, and only when the monster makes its saving throw.
    if (user == &hero && has_flag(*monster, CF_CHARMED) && roll_saving_throw(4, monster, 0)) {
      show_message("The eyes of %s turn clear.", monster_name(monster, false));
      clear_flag(*monster, CF_CHARMED);
    }
    return {false, monster};
  }
}

void nothing_happens() { show_message("Nothing seems to happen."); }

// A light-carrying monster that stands in a room joins the room's carriers;
// the first one there lights what the hero sees.
void join_room_lights(CreatureRec &m) {
  RoomRec *room = find_room_at(&m.pos);
  if (!has_flag(m, CF_SHINES) || room == nullptr) return;
  // The monster has to be added first, because the next line reads the head of the room's light
  // list and takes a single entry to mean that this is the first light.
  add_room_light(room, &m);
  if (is_spot_visible(m.pos.y, m.pos.x) && room->lights->next == nullptr) reveal_room_at(hero.pos);
}

void free_item_list(ListNode *&list) {
  while (list != nullptr) {
    ListNode *node = list;
    // The node leaves the list before it is freed, so the head never points at released memory.
    // The caller's pointer ends up null.
    unlink_node(list, node);
    free_item_node(node);
  }
}

// The hero strikes the square beside him with a copy of the stick.
void strike_beside_hero(const ItemRec *item, GridPos direction) {
  const GridPos at{hero.pos.x + direction.x, hero.pos.y + direction.y};
  if (at.y < 0 || at.x < 0 || at.y >= screen_lines || at.x >= screen_cols) return;
  if (!is_monster_letter(monster_char(at.y, at.x))) return;
  // The blow uses a copy, so the raised bonus and dice never reach the real stick. Without an item
  // the copy starts from zeroes and the fields set below are enough to strike with.
  ItemRec copy{};
  if (item != nullptr) copy = *item;
  copy.class_char = STICK;
  copy.kind_index = kStrikingStick;
  // The copy must not share the contents list of the real item.
  copy.contents = nullptr;
  copy.hit_bonus = 6;
  // One die more than prepare_new_stick gives: a staff strikes with 3d8 here instead of 2d8, a
  // wand with 2d8 instead of 1d8.
  snprintf(copy.hit_dice, sizeof copy.hit_dice, "%s", is_staff(kStrikingStick) ? "3d8" : "2d8");
  attack_monster_at(at, &copy, false);
}

// Rebuilds the monster as a random kind on its square, keeping its pack and
// what lies under it.
void polymorph_monster(CreatureRec &m) {
  ListNode *node = find_monster_node(&m);
  if (node == nullptr) return;
  // Effects the monster has on others are released while its record still says what it was; the
  // record is wiped further down.
  release_monster_effects(&m);
  unlink_node(monster_list, node);
  // The pack, the character underneath and the position are saved here because clearing the record
  // would lose them.
  ListNode *pack = m.pack;
  const char under = m.under_char;
  const GridPos at = m.pos;
  // The name is allocated separately, so it is freed before the record is cleared, and alloc_count
  // is lowered to match.
  if (m.given_name != nullptr) {
    free(m.given_name);
    alloc_count--;
  }
  m = CreatureRec{};
  fill_monster_record(node, next_random() % kPolymorphKinds + 1, at, false);
  // Whatever pack the new kind was given is freed before the old one is put back; otherwise its
  // items would leak.
  free_item_list(m.pack);
  m.pack = pack;
  // The map window changes only if a monster letter is already showing there, so a monster that is
  // not displayed stays that way.
  if (is_monster_letter(view_char(at.y, at.x)))
    mvwaddch(view_window, at.y, at.x, static_cast<chtype>(static_cast<unsigned char>(m.letter)));
  m.under_char = under;
  join_room_lights(m);
  set_monster_goal(&m, &hero.pos);
  const char *name = describe_monster_state(&m);
  if (opt_terse)
    show_message("A new %s!", name);
  else
    show_message("You have created a new %s!", name);
}

// A cursed disintegration: copies of the monster on the open squares around it.
void copy_monster_around(const CreatureRec &m) {
  // Tries the eight neighbours and fills each one that is on the map, lets a missile pass and is
  // not the hero's. The copies share only the kind: each gets a fresh record, so wounds and
  // belongings are not carried over.
  const GridPos centre = m.pos;
  const int32_t kind = m.kind_index;
  for (int32_t y = centre.y - 1; y <= centre.y + 1; y++) {
    for (int32_t x = centre.x - 1; x <= centre.x + 1; x++) {
      if ((y == centre.y && x == centre.x) || (y == hero.pos.y && x == hero.pos.x)) continue;
      // Must come before char_at, since a monster at the edge has neighbours outside the map.
      if (!on_map(y, x)) continue;
      if (!lets_missile_pass(char_at(y, x))) continue;
      ListNode *node = new_list_node(sizeof(CreatureRec));
      fill_monster_record(node, kind, GridPos{x, y}, false);
      CreatureRec &copy = *static_cast<CreatureRec *>(node->data);
      set_flag(copy, CF_AGGRESSIVE);
      set_monster_goal(&copy, &hero.pos);
      join_room_lights(copy);
    }
  }
}

// A cursed zap never harms the target: it makes copies, or does nothing to a unique monster.
// Otherwise an ordinary monster gets no saving throw and is removed at once.
void disintegrate_monster(CreatureRec &m, bool cursed) {
  const bool unique = has_flag(m, CF_UNIQUE);
  if (cursed) {
    if (!unique) copy_monster_around(m);
    return;
  }
  if (unique && roll_saving_throw(4, &m, 0)) {
    // A unique monster that saves loses half its hit points instead. With 9 it is left with 4 and
    // lives; with 1 it drops to 0 and goes on to be disintegrated.
    m.stats.hp /= 2;
    if (m.stats.hp >= 1) {
      show_message("%s appears wounded", monster_name(&m, true));
      return;
    }
  }
  show_message("You have disintegrated %s", monster_name(&m, false));
  ListNode *node = find_monster_node(&m);
  if (node != nullptr) kill_monster(node, false, true, true);
}

// A bolt's glyph for a direction.
chtype bolt_glyph(GridPos d) {
  // Rows grow downward, so (1,-1) is up and right, sums to 0 and gives '/'. (1,1) and (-1,-1) sum
  // to 2 and -2 and give a backslash.
  if (d.x + d.y == 0) return '/';
  if (d.x + d.y == 2 || d.x + d.y == -2) return '\\';
  return d.y == 0 ? '-' : '|';
}

// Whether a bolt leaves the hero untouched.
bool hero_ignores_bolt(const char *name) {
  // This relic stops every bolt, whatever its name. Without it, a name not listed below, such as
  // "acid" or "nerve gas", always takes effect.
  if (relic_in_use[kRelicZalvek] != 0) return true;
  if (strcmp(name, "sleeping gas") == 0) return hero_wears_ring(kRingAlertness);
  if (strcmp(name, "flame") == 0) return has_flag(hero, CF_FIRE_RESISTANT);
  if (strcmp(name, "ice") == 0) return has_flag(hero, CF_COLD_RESISTANT);
  if (strcmp(name, "lightning bolt") == 0) return has_flag(hero, CF_LIGHTNING_RESISTANT);
  if (strcmp(name, "fear gas") == 0) return hero_wears_ring(kRingHeroism);
  return false;
}

void bolt_hits_hero(CreatureRec *user, int16_t cause, const char *name, int32_t damage) {
  if (hero_ignores_bolt(name)) {
    show_message("The %s has no affect", name);
    return;
  }
  interrupt_hero_action();
  // Integer division gives one step for every ten levels: a level 25 user makes it -2, one below
  // level 10 leaves it at 0.
  const int32_t modifier = -(user->stats.level / 10);
  if (strcmp(name, "nerve gas") == 0 || strcmp(name, "sleeping gas") == 0) {
    // Only two names reach this branch, so the first letter is enough to tell them apart.
    const bool nerve = name[0] == 'n';
    show_message(nerve ? "The nerve gas paralyzes you." : "The sleeping gas puts you to sleep.");
    // The new wait is added to any delay already running: 11 actions' worth for nerve gas, 7 for
    // sleeping gas.
    hero.delay = static_cast<int16_t>(hero.delay + (nerve ? 11 : 7) * movement(&hero));
    hero.action = kActionHelpless;
  } else if (strcmp(name, "confusion gas") == 0) {
    // The sum runs from 50 to 98 turns.
    const int32_t turns = 50 + next_random() % 20 + next_random() % 30;
    if (has_flag(hero, CF_CONFUSION_PROOF)) {
      show_message("You feel dizzy for a moment, but it quickly passes.");
    } else if (has_flag(hero, CF_CONFUSED)) {
      // A hero who is already confused has the running fuse lengthened, so there is no second one
      // to end the confusion early.
      extend_fuse(end_confusion, turns);
    } else {
      set_flag(hero, CF_CONFUSED);
      register_fuse(end_confusion, nullptr, turns, kPhaseAfter);
      show_message("The confusion gas has confused you.");
    }
  } else if (strcmp(name, "slow gas") == 0) {
    slow_down_hero();
  } else if (strcmp(name, "fear gas") == 0) {
    set_flag(hero, CF_FLEEING);
    // The position of the one who fired is kept as the destination, giving the flight something to
    // refer to.
    hero.destination = &user->pos;
    show_message("The fear gas terrifies you.");
  } else {
    // Acid wears armour only if it is unprotected, the hero fails a separate save, and its value
    // is not yet above his own armour class. Corrosion raises the value by one, so with a class of
    // 10 it stops at 11.
    if (strcmp(name, "acid") == 0 && worn_armour != nullptr &&
        (worn_armour->item_flags & IF_PROTECTED) == 0 && !roll_saving_throw(3, &hero, -2) &&
        worn_armour->value <= hero.stats.ac) {
      show_message("Your armor corrodes from the acid");
      worn_armour->value += 1;
    }
    // Making this save halves the damage rounded down, so 9 becomes 4. It is a different roll from
    // the one in launch_bolt that decides whether the bolt hits.
    if (roll_saving_throw(3, &hero, modifier)) damage /= 2;
    hero.stats.hp -= damage;
    if (hero.stats.hp <= 0) show_death_screen(cause);
  }
}

// The resistance that makes a monster immune to a bolt, or 0.
bool monster_ignores_bolt(const CreatureRec &m, const char *name) {
  struct Immunity {
    const char *name;
    uint32_t flag;
  };
  static constexpr Immunity immunities[] = {
      {"ice", CF_COLD_RESISTANT},
      {"flame", CF_FIRE_RESISTANT},
      {"acid", CF_RESISTS_ACID},
      {"lightning bolt", CF_LIGHTNING_RESISTANT},
      {"nerve gas", CF_RESISTS_PARALYSIS},
      {"sleeping gas", CF_RESISTS_SLEEP},
      {"slow gas", CF_RESISTS_SLOW},
      {"fear gas", CF_RESISTS_FEAR},
      {"confusion gas", CF_CONFUSION_PROOF},
      {"chlorine gas", CF_RESISTS_GAS},
  };
  // Undead shrug off ice and sleeping gas without having the flag. This is tested first because
  // the table search returns at the first matching name.
  const bool undead_kind = strcmp(name, "ice") == 0 || strcmp(name, "sleeping gas") == 0;
  if (undead_kind && has_flag(m, CF_UNDEAD)) return true;
  for (const Immunity &row : immunities)
    if (strcmp(name, row.name) == 0) return has_flag(m, row.flag);
  return false;
}

// Whether the hero sees the monster at a visible square.
bool hero_sees(const CreatureRec &m, bool visible) {
  if (has_flag(hero, CF_BLIND) || !visible) return false;
  // A monster that is invisible or shadowy needs the hero's special sight, while a lurking one
  // needs the ring. A monster that is both needs both.
  if ((has_flag(m, CF_INVISIBLE) || has_flag(m, CF_SHADOWY)) && !has_flag(hero, CF_SEES_INVISIBLE))
    return false;
  return !has_flag(m, CF_LURKING) || hero_wears_ring(kRingAlertness);
}

// A bolt reaches a monster; true when it stops there. `killed` gets a
// monster the bolt killed.
bool bolt_hits_monster(CreatureRec *user, GridPos at, const char *name, int32_t damage,
                       bool retarget, CreatureRec **killed) {
  CreatureRec *m = find_monster_at(at.y, at.x);
  if (m == nullptr) return false;
  const bool visible = is_spot_visible(at.y, at.x);
  const int32_t modifier = -(user->stats.level / 10);
  // A monster already after the one who fired notes the shot even if the bolt misses.
  if (m->destination == &user->pos) m->was_shot = true;
  // Making this save means a miss: the function returns false and the bolt flies on to the next
  // square.
  if (roll_saving_throw(3, m, modifier)) {
    if (is_monster_letter(show(at.y, at.x))) {
      if (visible) {
        if (opt_terse)
          show_message("%s misses", format_creature_name(name, true));
        else
          show_message("The %s whizzes past %s", name, monster_name(m, false));
      }
      // A near miss turns the monster on the hero only if a monster letter is showing on its
      // square.
      if (retarget) set_monster_goal(m, &hero.pos);
    }
    return false;
  }
  if (visible) {
    if (has_flag(*m, CF_DISGUISED) && show(at.y, at.x) != m->letter) {
      show_message("Wait! That's a %s!", monster_name(m, false));
      clear_flag(*m, CF_DISGUISED);
    }
    clear_flag(*m, CF_LURKING);
    show_message("The %s hits %s", name, monster_name(m, false));
  }
  if (user == &hero) {
    // The hero's hits always draw the monster to him, and this happens before the resistance test,
    // so an immune monster is provoked too.
    set_monster_goal(m, &hero.pos);
    if (has_flag(*m, CF_CHARMED) && roll_saving_throw(4, m, 0)) {
      show_message("The eyes of %s turn clear.", monster_name(m, false));
      clear_flag(*m, CF_CHARMED);
    }
  } else if (user->kind_index != m->kind_index &&
             (m->destination == nullptr || next_random() % 100 < 25)) {
    // A monster hit by another kind turns on somebody if it had no goal, and otherwise one time in
    // four. A charmed shooter can bring the anger on the hero instead: with an intelligence of 12,
    // the victim blames him on a 3d6 roll of 11 or less.
    const bool to_hero = has_flag(*user, CF_CHARMED) && roll_dice(3, 6) < m->stats.intel;
    set_monster_goal(m, to_hero ? &hero.pos : &user->pos);
    if (m->destination == &user->pos) m->was_shot = true;
  }
  if (monster_ignores_bolt(*m, name)) {
    if (visible) show_message("The %s has no effect on %s.", name, monster_name(m, false));
    // Immunity does not let the bolt pass through; it still stops here.
    return true;
  }
  // Reached only when the bolt takes effect, so a miss or an immunity leaves the monster's spell
  // alone.
  cancel_monster_spell(m, false, hero_sees(*m, visible));
  if (strcmp(name, "nerve gas") == 0 || strcmp(name, "sleeping gas") == 0) {
    m->delay = static_cast<int16_t>((name[0] == 'n' ? 11 : 7) * movement(m));
    m->action = kActionHelpless;
  } else if (strcmp(name, "slow gas") == 0) {
    // Haste and slowness cancel out: a hasted monster drops to normal speed and needs a second hit
    // to become slow.
    if (has_flag(*m, CF_HASTED))
      clear_flag(*m, CF_HASTED);
    else
      set_flag(*m, CF_SLOWED);
  } else if (strcmp(name, "fear gas") == 0) {
    set_flag(*m, CF_FLEEING);
    set_monster_goal(m, &hero.pos);
    m->prev_pos = m->pos;
  } else if (strcmp(name, "confusion gas") == 0) {
    set_flag(*m, CF_CONFUSED);
    set_monster_goal(m, &hero.pos);
  } else if (strcmp(name, "lightning bolt") == 0 && has_flag(*m, CF_DIVIDES_WHEN_SHOCKED)) {
    // Lightning never wounds such a monster. It either splits or, if no copy can be made, is left
    // unchanged.
    if (create_monster_near(m, m->kind_index, false)) {
      if (visible) show_message("The %s divides %s.", name, monster_name(m, false));
      reveal_room_at(hero.pos);
    } else if (visible) {
      show_message("The %s has no effect on %s.", name, monster_name(m, false));
    }
  } else {
    // A second save after the one that avoids the hit; this one only halves the damage. A dead
    // monster is handed back through `killed` and stays on the list for launch_bolt to remove.
    if (roll_saving_throw(3, m, modifier)) damage /= 2;
    m->stats.hp -= damage;
    if (m->stats.hp > 0) {
      if (!visible) show_message("You hear a scream in the distance");
    } else {
      if (visible)
        show_message("The %s kills %s", name, monster_name(m, false));
      else
        show_message("You hear a faint groan in the distance");
      *killed = m;
    }
  }
  return true;
}

}  // namespace

// Sets weight, charges and dice from the kind alone and overwrites what was there. The charging
// effect also calls it for an empty stick of striking.
void prepare_new_stick(ItemRec *item) {
  const int32_t kind = item->kind_index;
  const bool staff = kind >= 0 && kind < kStickKinds && stick_types[kind] != nullptr &&
                     strcmp(stick_types[kind], "staff") == 0;
  const bool striking = kind == kStrikingStick;
  if (staff) {
    item->weight = kStaffWeight;
    // A staff of light starts with 20 to 29 charges, any other staff with 5 to 14.
    item->value = kind == kLightStick ? next_random() % 10 + 20 : next_random() % 10 + 5;
    snprintf(item->hit_dice, sizeof item->hit_dice, "%s", striking ? "2d8" : "2d3");
  } else {
    item->weight = kWandWeight;
    // A wand of light starts with 10 to 19 charges, any other wand with 3 to 7.
    item->value = kind == kLightStick ? next_random() % 10 + 10 : next_random() % 5 + 3;
    snprintf(item->hit_dice, sizeof item->hit_dice, "%s", striking ? "1d8" : "1d3");
  }
  item->hit_bonus = striking ? 3 : 1;
  item->damage_bonus = striking ? 3 : 0;
  snprintf(item->thrown_dice, sizeof item->thrown_dice, "%s", "1d1");
}

const char *format_charge_text(const ItemRec *item) {
  // The buffer is shared between calls, so the text must be used or copied before the next one.
  static char text[32];
  if ((item->item_flags & IF_BONUS_KNOWN) == 0) return "";
  snprintf(text, sizeof text, opt_terse ? " [%d]" : " [%d charges]", item->value);
  return text;
}
// Flies a bolt from the square after `start`, drawing as it goes. It ends on a hit, after ten
// drawn squares or at the eleventh bounce, and then the screen is put back. A bolt that bounces
// can come back and hit its own user.
void launch_bolt(CreatureRec *user, GridPos start, GridPos direction, bool retarget, int16_t cause,
                 const char *name, int32_t damage) {
  struct TrailEntry {
    GridPos at;
    chtype shown;
  };
  // A square usually counts as drawn or as a bounce, but the loop also tests trail_count, so the
  // array cannot overrun on squares that count as neither.
  TrailEntry trail[kBoltTrail];
  int32_t trail_count = 0;
  GridPos d = direction;
  chtype glyph = bolt_glyph(d);
  GridPos at{start.x + d.x, start.y + d.y};
  int32_t bounces = 0;
  int32_t drawn = 0;
  CreatureRec *killed = nullptr;
  // With no direction the bolt would stay on one square, so the loop is skipped.
  bool stopped = d.x == 0 && d.y == 0;
  while (!stopped && drawn < kBoltDrawn && trail_count < kBoltTrail) {
    const int ch = bolt_char_at(at.y, at.x);
    // The screen character is read before the glyph is drawn over it; the clean-up at the end
    // depends on this.
    trail[trail_count++] = {at, mvwinch(view_window, at.y, at.x)};
    const bool wall = is_bolt_wall(ch);
    if (at.x == hero.pos.x && at.y == hero.pos.y) {
      if (roll_saving_throw(3, &hero, -(user->stats.level / 10))) {
        show_message("The %s whizzes by you", name);
      } else {
        if (opt_terse)
          show_message("The %s hits you", name);
        else
          show_message("You are hit by the %s", name);
        stopped = true;
        bolt_hits_hero(user, cause, name, damage);
      }
    } else if (wall) {
      // Along a row or column the bolt goes straight back and its glyph stays right.
      if (d.x == 0 || d.y == 0) {
        d = GridPos{-d.x, -d.y};
      } else {
        // For a diagonal, the two squares beside the last step show which way the wall runs.
        // Moving (1,1) from (5,5) into (6,6), a wall at (5,6) but none at (6,5) means the wall is
        // level: only y flips, giving (1,-1). Both tests are made before the direction changes.
        const bool row_wall = is_bolt_wall(bolt_char_at(at.y - d.y, at.x));
        const bool col_wall = is_bolt_wall(bolt_char_at(at.y, at.x - d.x));
        int32_t turns = 0;
        if (col_wall) {
          d.y = -d.y;
          ++turns;
        }
        if (row_wall) {
          d.x = -d.x;
          ++turns;
        }
        // With both or neither of them walls, the bolt has met a corner and goes back the way it
        // came.
        if (!row_wall && !col_wall) d = GridPos{-d.x, -d.y};
        // One flip turns the diagonal the other way; two flips or a full reversal leave its slant
        // alone.
        if (turns % 2 == 1) glyph = glyph == '/' ? '\\' : '/';
      }
      ++bounces;
      show_message("The %s bounces", name);
      if (bounces >= kBoltBounces) stopped = true;
    } else if (is_monster_letter(ch)) {
      stopped = bolt_hits_monster(user, at, name, damage, retarget, &killed);
    }
    if (!wall) {
      mvwaddch(view_window, at.y, at.x, glyph);
      wrefresh(view_window);
      ++drawn;
    }
    at = GridPos{at.x + d.x, at.y + d.y};
  }
  // Restored from last to first because a square crossed twice was saved the second time with the
  // bolt's glyph on it. Its first entry, holding the real character, must be written last.
  while (trail_count > 0) {
    const TrailEntry &entry = trail[--trail_count];
    mvwaddch(view_window, entry.at.y, entry.at.x, entry.shown);
  }
  wrefresh(view_window);
  // The kill waits until the trail is restored, so old characters are not drawn over the changes
  // it makes.
  if (killed != nullptr) {
    ListNode *node = find_monster_node(killed);
    if (node != nullptr) kill_monster(node, false, retarget, true);
  }
}

// Applies a stick's effect; `item` is the stick or relic zapped, or none.
void apply_stick_effect(CreatureRec *user, ItemRec *item, GridPos direction, int32_t kind,
                        uint32_t flags) {
  // Only real sticks use up charges. Relics and zaps without an item skip the count.
  const bool stick = item != nullptr && item->class_char == STICK;
  if (stick) {
    if (item->value < 1) {
      nothing_happens();
      return;
    }
    // The charge is spent before anything else is decided, so a zap that misses, is resisted or is
    // called off still costs one.
    item->value -= 1;
  }
  bool cursed = (flags & IF_CURSED) != 0;
  bool blessed = (flags & IF_BLESSED) != 0;
  if (kind == kWonderStick) {
    kind = kWonderKinds[next_random() % 14];
    // The drawn kind's own curse chance can turn the zap cursed, which also ends a blessing. The
    // test for a chance above 0 is needed because a roll of 0 would pass the <= comparison.
    const int32_t chance = stick_kind_table[kind].curse;
    if (chance > 0 && next_random() % 100 <= chance) {
      cursed = true;
      blessed = false;
    }
  }
  TraceResult target{false, nullptr};
  if (is_kind_traced(kind)) {
    target = trace_zap(user, direction);
    if (!target.hero && target.monster == nullptr) {
      // A cursed zap that meets nobody falls back on the hero.
      target.hero = cursed;
      // A monster whose zap reaches nobody becomes less ready to use the stick: 40 drops to 30.
      if (user != &hero) user->stick_chance = static_cast<int16_t>(user->stick_chance * 3 / 4);
    }
  }
  switch (kind) {
    case kLightStick:
      set_room_light(blessed, cursed);
      return;
    case kLightningStick:
    case kFireStick:
    case kColdStick: {
      const char *name = kind == kLightningStick ? "lightning bolt"
                         : kind == kFireStick    ? "flame"
                                                 : "ice";
      // Damage is one six-sided die for each of the user's levels.
      launch_bolt(user, user->pos, direction, true, kBoltCause, name,
                  roll_dice(user->stats.level, 6));
      return;
    }
    case kMissileStick: {
      const bool relic = item != nullptr && item->class_char == RELIC;
      // The missile does 15d4 from a relic, 10d4 from a staff and 6d4 from a wand.
      const int32_t dice = relic ? 15 : is_staff(kMissileStick) ? 10 : 6;
      snprintf(stick_missile.thrown_dice, sizeof stick_missile.thrown_dice, "%dd4", dice);
      // The flight must come first: the strike below takes its square from the position the
      // missile ended on.
      fly_thrown_object(&stick_missile, direction.y, direction.x, user);
      if (!strike_with_missile(stick_missile.pos.y, stick_missile.pos.x, &stick_missile, user))
        show_message("The missile vanishes with a puff of smoke");
      return;
    }
    case kSlowStick:
      if (target.hero) {
        slow_down_hero();
      } else if (target.monster != nullptr) {
        CreatureRec &m = *target.monster;
        // The curse reverses the effect: a slowed monster returns to normal speed and any other is
        // hasted.
        if (cursed) {
          if (has_flag(m, CF_SLOWED))
            clear_flag(m, CF_SLOWED);
          else
            set_flag(m, CF_HASTED);
          return;
        }
        if ((has_flag(m, CF_UNIQUE) && roll_saving_throw(4, &m, 0)) || has_flag(m, CF_RESISTS_SLOW))
          return;
        // A blessing holds the monster in place in addition to the change of speed below.
        if (blessed) {
          clear_flag(m, CF_AWAKE);
          set_flag(m, CF_HELD);
        }
        if (has_flag(m, CF_HASTED))
          clear_flag(m, CF_HASTED);
        else
          set_flag(m, CF_SLOWED);
      }
      return;
    case kCancelStick:
      // Only monsters can be cancelled; when the trace ends at the hero nothing happens.
      if (target.monster != nullptr && !roll_saving_throw(4, target.monster, 0)) {
        CreatureRec &m = *target.monster;
        // Effects on others are undone before the masks clear the flags that describe the monster.
        release_monster_effects(&m);
        for (int word = 0; word < kFlagWords; word++)
          m.flags[word] &= word < kCancelMaskWords ? kCancelMasks[word] & kFlagBits : 0;
      }
      return;
    case kConfuseStick:
      // A cursed zap confuses the hero even when the trace found a monster.
      if (target.hero || cursed) {
        if (roll_saving_throw(2, &hero, 0)) {
          if (user != &hero) user->stick_chance = static_cast<int16_t>(user->stick_chance / 2);
          nothing_happens();
        } else {
          interrupt_hero_action();
          confuse_hero();
        }
      } else if (target.monster != nullptr && !roll_saving_throw(4, target.monster, 0) &&
                 !has_flag(*target.monster, CF_CONFUSION_PROOF)) {
        set_flag(*target.monster, CF_CONFUSED);
      }
      return;
    case kStoneStick:
      if (target.monster != nullptr && !roll_saving_throw(4, target.monster, 0)) {
        CreatureRec &m = *target.monster;
        release_monster_effects(&m);
        set_flag(m, CF_PETRIFIED);
        set_flag(m, CF_SEEN_BY_EYE);
        // These would contradict a statue: it can be neither awake nor hidden. The action and
        // delay below are cleared so nothing it had begun is still pending.
        constexpr uint32_t lost[] = {CF_AWAKE, CF_INVISIBLE, CF_DISGUISED, CF_LURKING};
        for (uint32_t flag : lost) clear_flag(m, flag);
        m.action = kActionNone;
        m.delay = 0;
        show_message("%s is turned to stone!", monster_name(&m, true));
      }
      return;
    case kParalyzeStick: {
      const bool relic = item != nullptr && item->class_char == RELIC;
      // A cursed zap turns on the hero here as well. A relic allows no saving throw to either
      // side, though a monster's resistance still counts against it.
      if (target.hero || cursed) {
        if (!relic && roll_saving_throw(2, &hero, 0)) {
          if (user != &hero) user->stick_chance = static_cast<int16_t>(user->stick_chance / 2);
          nothing_happens();
          return;
        }
        hero.delay = static_cast<int16_t>(hero.delay + kParalyzeTurns * movement(&hero));
        hero.action = kActionHelpless;
        show_message("You can't move.");
      } else if (target.monster != nullptr) {
        CreatureRec &m = *target.monster;
        if (!relic && roll_saving_throw(2, &m, blessed ? -3 : 0)) return;
        if (has_flag(m, CF_RESISTS_PARALYSIS)) return;
        m.delay = static_cast<int16_t>(m.delay + kParalyzeTurns * movement(&m));
        m.action = kActionHelpless;
      }
      return;
    }
    case kDegenerateStick:
      if (target.hero) {
        if (roll_saving_throw(2, &hero, 0)) {
          nothing_happens();
          user->stick_chance = static_cast<int16_t>(user->stick_chance / 2);
          return;
        }
        // Rounded down, so a hero with 1 hit point drops to 0 and dies.
        hero.stats.hp /= 2;
        if (hero.stats.hp <= 0) {
          show_message("Your life has been sucked from you -- More --");
          await_key_press(' ');
          // A cursed zap of the hero's own has no monster kind to blame.
          show_death_screen(user == &hero ? static_cast<int16_t>(kBoltCause)
                                          : static_cast<int16_t>(user->kind_index));
        }
        show_message("You feel a great drain on your system");
      } else if (target.monster != nullptr) {
        CreatureRec &m = *target.monster;
        if (cursed) {
          // Doubling is capped: from 1073741824 upward the result would not fit in 32 bits, so the
          // largest value is used.
          m.stats.hp = m.stats.hp > INT32_MAX / 2 ? INT32_MAX : m.stats.hp * 2;
          show_message("%s appears to be stronger now!", monster_name(&m, true));
          return;
        }
        if (has_flag(m, CF_UNIQUE) && roll_saving_throw(2, &m, 0)) return;
        m.stats.hp /= 2;
        show_message("%s appears to be weaker now", monster_name(&m, true));
        // Halving 1 gives 0, so the zap kills a monster that was down to its last hit point.
        if (m.stats.hp < 1) {
          ListNode *node = find_monster_node(&m);
          if (node != nullptr) kill_monster(node, true, true, true);
        }
      }
      return;
    case kFearStick:
      if (target.hero) {
        // A hero who is already fleeing or wears this ring is not frightened again, and no saving
        // throw is rolled for him.
        if (!has_flag(hero, CF_FLEEING) && !hero_wears_ring(kRingHeroism) &&
            !roll_saving_throw(2, &hero, 0)) {
          set_flag(hero, CF_FLEEING);
          hero.destination = &user->pos;
          show_message("The sight of %s terrifies you.", monster_name(user, false));
        } else {
          nothing_happens();
          user->stick_chance = static_cast<int16_t>(user->stick_chance / 2);
        }
      } else if (target.monster != nullptr) {
        CreatureRec &m = *target.monster;
        if (roll_saving_throw(2, &m, blessed ? -3 : 0) || has_flag(m, CF_UNDEAD) ||
            has_flag(m, CF_RESISTS_FEAR))
          return;
        frighten_monster(&m);
      }
      return;
    case kDrainStick:
      // The drain halves the hero's hit points, and halving 1 would leave him with 0.
      if (hero.stats.hp < 2) {
        show_message("You are too weak to use it.");
      } else if (cursed) {
        hero.stats.hp /= 2;
      } else {
        // Covers the hero's square and its eight neighbours; zap_drain_life trims it to the map.
        zap_drain_life(hero.pos.y - 1, hero.pos.y + 1, hero.pos.x - 1, hero.pos.x + 1);
      }
      return;
    case kChargeStick: {
      if (stick && !stick_known[kChargeStick]) show_message("This is a wand of charging.");
      // Only sticks take a charge.
      ListNode *node = choose_pack_item(hero.pack, "charge", STICK, false, false);
      // Backing out of the choice does not return the charge already spent.
      if (node == nullptr) return;
      ItemRec *charged = static_cast<ItemRec *>(node->data);
      // Noted before the charge is added, because afterwards the stick no longer looks empty.
      const bool was_empty = charged->value <= 0;
      charged->value += 1;
      // An empty stick of striking is rebuilt, and its new charges replace the one just added: a
      // wand ends with 3 to 7, not 1.
      if (was_empty && charged->kind_index == kStrikingStick) prepare_new_stick(charged);
      if (blessed) charged->value += 1;
      // The limit is applied last, so it also covers the extra charge from a blessing.
      const int32_t cap = is_staff(charged->kind_index) ? kStaffChargeCap : kWandChargeCap;
      if (charged->value > cap) charged->value = cap;
      return;
    }
    case kTeleportStick: {
      if (target.monster == nullptr || roll_saving_throw(4, target.monster, 0)) return;
      CreatureRec &m = *target.monster;
      release_monster_effects(&m);
      m.action = kActionHelpless;
      m.delay = kTeleportDelay;
      const GridPos old = m.pos;
      GridPos to = old;
      // A blessed zap removes the monster from the game instead of moving it.
      if (blessed && !cursed) {
        ListNode *node = find_monster_node(&m);
        if (node != nullptr) kill_monster(node, false, true, true);
        return;
      }
      if (cursed) {
        // The curse brings the monster next to the hero, on the side he zapped toward.
        to = GridPos{hero.pos.x + direction.x, hero.pos.y + direction.y};
        if (to.x == old.x && to.y == old.y) {
          nothing_happens();
          return;
        }
      } else {
        // Only an open floor square away from the hero; with none after every
        // draw it stays.
        for (int32_t draw = 0; draw < kTeleportDraws; draw++) {
          GridPos spot{};
          pick_room_square(&rooms[pick_random_room()], &spot);
          const bool hero_there = spot.x == hero.pos.x && spot.y == hero.pos.y;
          if (!hero_there && char_at(spot.y, spot.x) == '.') {
            to = spot;
            break;
          }
        }
      }
      // The old square gets back what lay under the monster, so this must happen before under_char
      // is replaced.
      if (is_monster_letter(view_char(old.y, old.x)))
        mvwaddch(view_window, old.y, old.x, static_cast<chtype>(m.under_char));
      // The old square is cleared before the letter is placed. When no new square was found both
      // are the same, and the other order would erase the monster.
      mvwaddch(monster_window, old.y, old.x, ' ');
      mvwaddch(monster_window, to.y, to.x, static_cast<chtype>(m.letter));
      // A monster that stays put keeps its under_char. One that moves takes the character now
      // showing on the new square.
      if (to.x != old.x || to.y != old.y) m.under_char = static_cast<char>(view_char(to.y, to.x));
      // The position has to change before join_room_lights, which looks up the room from it.
      m.pos = to;
      join_room_lights(m);
      return;
    }
    case kCureStick:
      if (cursed) {
        // The cursed cure makes two separate rolls: this one is for losing half the hit points,
        // the next for the disease. The ring prevents only the disease.
        if (!roll_saving_throw(0, &hero, 0)) {
          show_message("You feel extremely sick now");
          hero.stats.hp /= 2;
          if (hero.stats.hp == 0) show_death_screen(kPoisonCause);
        }
        if (!roll_saving_throw(2, &hero, 0) && !hero_wears_ring(kRingSustainHealth)) {
          set_flag(hero, CF_DISEASED);
          set_flag(hero, CF_INFESTED);
          set_flag(hero, CF_ROTTING);
          // The disease lasts 30d25 turns, which is 30 to 750.
          register_fuse(end_disease, nullptr, roll_dice(30, 25), kPhaseAfter);
          parasite_loss += 1;
        } else {
          show_message("You fell momentarily sick");
        }
        return;
      }
      if (has_flag(hero, CF_DISEASED) || has_flag(hero, CF_INFESTED)) {
        // The fuse is cancelled before its handler is called directly; otherwise the disease would
        // end a second time later on.
        cancel_fuse(end_disease);
        clear_flag(hero, CF_INFESTED);
        parasite_loss = 0;
        end_disease(nullptr);
      }
      if (has_flag(hero, CF_ROTTING)) {
        show_message("You feel your skin returning to normal.");
        clear_flag(hero, CF_ROTTING);
      }
      // Healing is one die per level, d4 or d6 if blessed, and stops at the maximum: 20 plus a
      // roll of 15 with a maximum of 30 gives 30.
      hero.stats.hp =
          std::min(hero.stats.hp + roll_dice(hero.stats.level, blessed ? 6 : 4), hero.max_stats.hp);
      show_message("You begin to feel %sbetter.", blessed ? "much " : "");
      return;
    case kStrikingStick:
      strike_beside_hero(item, direction);
      return;
    case kPolymorphStick:
      if (target.monster != nullptr && !roll_saving_throw(4, target.monster, 0))
        polymorph_monster(*target.monster);
      return;
    case kDisintegrateStick:
      if (target.monster != nullptr) disintegrate_monster(*target.monster, cursed);
      return;
    default:
      show_message("What a bizarre schtick!");
      return;
  }
}

// A nonzero kind or flags zaps at once in the hero's current direction, with no item and no
// charge. With both 0 this is the player's command, started by one call and finished by a later
// one. False means that nothing was begun.
bool zap_command(int32_t kind, uint32_t flags) {
  if (kind != 0 || flags != 0) {
    apply_stick_effect(&hero, nullptr, hero.next_step, kind, flags);
    return true;
  }
  if (hero.action != kActionZapCommand) {
    ListNode *node = choose_pack_item(hero.pack, "zap with", kZapFilter, false, false);
    if (node == nullptr) return false;
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    const bool relic_aims = item->class_char == RELIC &&
                            (item->kind_index == kRelicYavel || item->kind_index == kRelicTosk ||
                             item->kind_index == kRelicAsmodeus);
    const int32_t k = item->kind_index;
    // Light, draining (8), charging (9) and curing (17) need no direction. A stick of wonder does,
    // because the kind it becomes may need one.
    const bool stick_aims =
        item->class_char == STICK && k != kLightStick && k != 8 && k != 9 && k != 17;
    if ((relic_aims || stick_aims) && !ask_direction(&hero.next_step)) return false;
    // Stored only after every question is answered, so a cancelled prompt leaves no action half
    // begun.
    hero.item_in_use = node;
    hero.action = kActionZapCommand;
    hero.delay = static_cast<int16_t>(2 * movement(&hero));
    return true;
  }
  ListNode *node = hero.item_in_use;
  // The action is cleared before the effect runs. A paralysing zap can make the hero helpless, and
  // clearing it afterwards would undo that.
  hero.item_in_use = nullptr;
  hero.action = kActionNone;
  // The item may be gone by the time the action finishes; the command then ends without an effect.
  if (node == nullptr) return true;
  ItemRec *item = static_cast<ItemRec *>(node->data);
  uint32_t use_flags = 0;
  if (item->class_char == RELIC) {
    switch (item->kind_index) {
      case kRelicYavel:
        // The relic's charge is set to 0 and a fuse brings it back after 20d20 turns, which is 20
        // to 400.
        item->value = 0;
        register_fuse(restore_one_charge, item, roll_dice(20, 20), kPhaseAfter);
        kind = kParalyzeStick;
        break;
      case kRelicTosk:
        kind = kMissileStick;
        break;
      case kRelicOrcus:
        nothing_happens();
        return true;
      default: {
        // Any other relic fires lightning, ice or flame, each one time in three.
        constexpr int32_t rod_kinds[] = {kLightningStick, kColdStick, kFireStick};
        kind = rod_kinds[next_random() % 3];
        break;
      }
    }
  } else {
    kind = item->kind_index;
    // Zapping a stick makes its kind known, even if it has no charge left.
    if (kind >= 0 && kind < kStickKinds) stick_known[kind] = true;
    // Only sticks pass on their cursed and blessed flags; relics zap with none.
    use_flags = item->item_flags;
  }
  apply_stick_effect(&hero, item, hero.next_step, kind, use_flags);
  return true;
}

void zap_drain_life(int32_t first_row, int32_t last_row, int32_t first_col, int32_t last_col) {
  // Row 0 and the two status rows at the bottom are left out, so letters in their text are not
  // counted as monsters.
  const int32_t top = std::max(first_row, 1);
  const int32_t bottom = std::min(last_row, screen_lines - 3);
  const int32_t left = std::max(first_col, 0);
  const int32_t right = std::min(last_col, screen_cols - 1);
  auto letter_at = [](int32_t y, int32_t x) { return is_monster_letter(monster_char(y, x)); };
  int32_t count = 0;
  for (int32_t y = top; y <= bottom; y++)
    for (int32_t x = left; x <= right; x++)
      if (letter_at(y, x)) ++count;
  // Returning here also keeps the division below from dividing by zero; the hero loses nothing.
  if (count == 0) {
    show_message("You have a tingling feeling");
    return;
  }
  // The share comes from the hit points before they are halved. With 30 and four monsters, each
  // loses 7 and the hero keeps 15.
  const int32_t share = hero.stats.hp / count;
  hero.stats.hp /= 2;
  for (int32_t y = top; y <= bottom; y++) {
    for (int32_t x = left; x <= right; x++) {
      if (!letter_at(y, x)) continue;
      CreatureRec *m = find_monster_at(y, x);
      if (m == nullptr) continue;
      // A unique monster that saves takes half the share, 3 instead of 7.
      const bool unique_saves = has_flag(*m, CF_UNIQUE) && roll_saving_throw(4, m, 0);
      m->stats.hp -= unique_saves ? share / 2 : share;
      // Worked out before the kill, while the record can still be read.
      const bool seen = is_spot_visible(y, x) &&
                        (!has_flag(*m, CF_INVISIBLE) || has_flag(hero, CF_SEES_INVISIBLE));
      if (m->stats.hp > 0) {
        // A survivor is roused just as trace_zap does it, and a petrified one stays as it is.
        if (!has_flag(*m, CF_PETRIFIED)) {
          if (m->destination != nullptr && m->destination != &hero.pos) m->was_shot = false;
          m->destination = &hero.pos;
          clear_flag(*m, CF_DISGUISED);
          set_flag(*m, CF_AWAKE);
        }
        if (has_flag(*m, CF_CHARMED) && roll_saving_throw(4, m, -2)) {
          show_message("The eyes of %s turn clear.", monster_name(m, false));
          clear_flag(*m, CF_CHARMED);
        }
        if (seen) show_message("%s appears wounded", monster_name(m, true));
      } else {
        ListNode *node = find_monster_node(m);
        if (node != nullptr) kill_monster(node, seen, true, true);
      }
    }
  }
}

void zap_stick_at_hero(CreatureRec *monster) {
  ItemRec *item = monster->item_in_use != nullptr
                      ? static_cast<ItemRec *>(monster->item_in_use->data)
                      : nullptr;
  if (item != nullptr && item->class_char == STICK) {
    const int32_t kind = item->kind_index;
    show_message("%s points a %s at you!", monster_name(monster, true),
                 kind >= 0 && kind < kStickKinds && stick_types[kind] ? stick_types[kind] : "wand");
    // The flags are passed as 0, so a curse or blessing on a monster's stick has no effect.
    apply_stick_effect(monster, item, monster->next_step, kind, 0);
    // Each zap halves the monster's readiness to use the stick, on top of any cut for a miss or a
    // resisted effect: 40 becomes 20, then 10.
    monster->stick_chance = static_cast<int16_t>(monster->stick_chance / 2);
    return;
  }
  // Without a usable stick the pending action is dropped, so the monster does not try it again.
  // Only a wizard is told why.
  monster->action = kActionNone;
  if (wizard) show_message(item != nullptr ? "Stick not selected!" : "Stick not set!");
}
