// Sticks, and the flying bolt: it bounces off walls and rock, may hit one
// monster and the hero, and is drawn along its way.
#include <chance.h>
#include <combat.h>
#include <curses.h>
#include <death.h>
#include <item_kinds.h>
#include <messages.h>
#include <monsters.h>
#include <options.h>
#include <sticks.h>
#include <text.h>
#include <weapons.h>
#include <world.h>

#include <cstring>

namespace {

constexpr int kBoltSteps = 6;
constexpr int kMaxBounces = 12;  // a bolt between two walls stops bouncing
constexpr int kBoltHitBonus = 100;
constexpr int kMonsterSaveBase = 17;
constexpr int kToHitDie = 20;
constexpr int kBoltDice = 6;

int bolt_char(const GridPos &d) {
  int sum = d.x + d.y;
  if (sum == 0) return '/';
  if (sum == 2 || sum == -2) return '\\';
  return d.y == 0 ? '-' : '|';
}

bool bounces_off(int shown, const GridPos &pos) {
  return shown == ' ' || shown == '-' || shown == '|' ||
         (shown == '+' && !same_pos(pos, hero.c.pos));
}

constexpr int kLightKind = 0;
constexpr int kStrikingKind = 1;
constexpr int kChargeBase = 3;
constexpr int kChargeRange = 5;
constexpr int kLightChargeBase = 10;
constexpr int kLightChargeRange = 10;
constexpr int kStrikingHitBonus = 100;
constexpr int kStrikingDamageBonus = 3;

}  // namespace

void prepare_new_stick(EntityRec *item) {
  int kind = item->o.kind;
  bool staff = kind < kStickKinds && stick_type[kind] != nullptr && strcmp(stick_type[kind], "staff") == 0;
  copy_bounded(item->o.damage, sizeof item->o.damage, staff ? "2d3" : "1d1");
  copy_bounded(item->o.thrown_damage, sizeof item->o.thrown_damage, "1d1");
  if (kind == kLightKind)
    item->o.armour_value = static_cast<int16_t>(random_below(kLightChargeRange) + kLightChargeBase);
  else
    item->o.armour_value = static_cast<int16_t>(random_below(kChargeRange) + kChargeBase);
  if (kind == kStrikingKind) {
    item->o.hit_bonus = kStrikingHitBonus;
    item->o.damage_bonus = kStrikingDamageBonus;
    copy_bounded(item->o.damage, sizeof item->o.damage, "1d8");
  }
}

// Placeholder until sticks: nothing is zapped.
void zap_command() {}

void launch_bolt(const GridPos &start, GridPos direction, const char *name) {
  EntityRec bolt{};
  bolt.o.item_class = ')';
  bolt.o.kind = kBoltWeapon;
  weapon_names[kBoltWeapon] = name;
  strcpy(bolt.o.thrown_damage, "6d6");
  strcpy(bolt.o.damage, "6d6");
  bolt.o.hit_bonus = kBoltHitBonus;
  bolt.o.count = 1;
  int drawn = bolt_char(direction);
  bool fired_by_hero = same_pos(start, hero.c.pos);
  bool can_hit_hero = !fired_by_hero;
  bool passed_target = false;
  GridPos recorded[kBoltSteps + kMaxBounces];
  int recorded_count = 0;
  GridPos at = start;
  int bounces = 0;
  for (int steps = 0; steps < kBoltSteps;) {
    GridPos next{static_cast<int8_t>(at.x + direction.x), static_cast<int8_t>(at.y + direction.y)};
    bool off_map = !on_map(next.x, next.y);
    if (!off_map) {
      at = next;
      if (recorded_count < static_cast<int>(sizeof recorded / sizeof recorded[0]))
        recorded[recorded_count++] = at;
    }
    int square = off_map ? 0 : square_index(at.x, at.y);
    EntityRec *monster = off_map ? nullptr : map_monsters[square];
    int shown = off_map ? ' ' : monster != nullptr ? monster->c.shown_char : map_chars[square];
    if (off_map || bounces_off(shown, at)) {
      if (++bounces > kMaxBounces) break;
      if (!passed_target) can_hit_hero = !can_hit_hero;
      passed_target = false;
      direction = GridPos{static_cast<int8_t>(-direction.x), static_cast<int8_t>(-direction.y)};
      show_message("the %s bounces", name);
      continue;
    }
    steps++;
    bool used_up = false;
    if (!can_hit_hero && monster != nullptr) {
      can_hit_hero = true;
      passed_target = !passed_target;
      monster->c.char_under = map_chars[square];
      int level = monster->c.stats.level;
      bool saved = random_below(kToHitDie) + 1 >= kMonsterSaveBase - level / 2;
      if (!saved) {
        used_up = true;
        if (monster->c.letter == 'D' && strcmp(name, "flame") == 0) {
          append_message("the flame bounces");
          if (!terse) append_message(" off the dragon");
          flush_message();
        } else {
          strike_with_missile(at.y, at.x, &bolt);
        }
      } else if (!(monster->c.letter == 'M' && monster->c.shown_char != 'M')) {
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
        hero.c.stats.hit_points =
            static_cast<int16_t>(hero.c.stats.hit_points - roll_dice(kBoltDice, kBoltDice));
        used_up = true;
        if (terse)
          show_message("the %s hits", name);
        else
          show_message("you are hit by the %s", name);
        if (hero.c.stats.hit_points <= 0) {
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
  for (int i = 0; i < recorded_count; i++) {
    const GridPos &pos = recorded[i];
    int square = square_index(pos.x, pos.y);
    const EntityRec *standing = map_monsters[square];
    mvaddch(pos.y, pos.x, standing != nullptr ? standing->c.shown_char : map_chars[square]);
  }
}
