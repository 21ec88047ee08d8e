// Combat: the to-hit and damage roll with exceptional strength, the hero's
// and the monsters' attacks with their special effects, kills and levels.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <item_kinds.h>
#include <items.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <rings.h>
#include <saving_throws.h>
#include <squares.h>
#include <status.h>
#include <surroundings.h>
#include <turn_state.h>
#include <weapon_kinds.h>
#include <weapons.h>
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int32_t fungus_grip;

namespace {

constexpr int32_t kExperienceThresholds[] = {10,     20,     40,     80,      160,     320,   640,
                                             1280,   2560,   5120,   10240,   20480,   40920, 81920,
                                             163840, 327680, 655360, 1310720, 2621440, 0};
constexpr int kLevelDie = 10;
constexpr int kDrainDie = 10;
constexpr int kRegenerateChance = 33;  // percent, below
constexpr int kWraithChance = 15;      // percent, below
constexpr int kBestRustedArmour = 9;
constexpr int kDamageText = 33;  // room for the longest damage field and its end

bool is_blind() { return (hero.flags & CF_BLIND) != 0; }

}  // namespace

int strength_hit_bonus(int32_t strength, int32_t exceptional) {
  if (strength >= 18 && exceptional == 100) return 3;
  if (strength >= 18 && exceptional >= 51) return 2;
  if (strength >= 17) return 1;
  if (strength >= 7) return 0;
  return strength - 7;
}

int strength_damage_bonus(int32_t strength, int32_t exceptional) {
  if (strength >= 18) {
    if (exceptional == 100) return 6;
    if (exceptional >= 91) return 5;
    if (exceptional >= 76) return 4;
    if (exceptional >= 1) return 3;
    return 2;
  }
  if (strength >= 16) return 1;
  if (strength >= 7) return 0;
  return strength - 7;
}

namespace {

// The defender's armour class: worn armour and a ring of protection for the
// hero (the left hand's, else the right's).
int defender_armour(const StatBlock *defender) {
  if (defender != &hero.stats) return defender->armour;
  int armour = cur_armour != nullptr ? cur_armour->value : defender->armour;
  for (const ItemRec *ring : cur_ring)
    if (ring != nullptr && ring->kind == kRingProtection) return armour - ring->value;
  return armour;
}

// Reads "N" and "d" and "M" at `*text`; false when the part has no "d".
bool read_dice(const char **text, int *dice, int *sides) {
  char *end = nullptr;
  long n = strtol(*text, &end, 10);
  if (*end != 'd') return false;
  long m = strtol(end + 1, &end, 10);
  *dice = static_cast<int>(n < 0 ? 0 : n > 1000 ? 1000 : n);
  *sides = static_cast<int>(m < 0 ? 0 : m > 1000 ? 1000 : m);
  *text = end;
  return true;
}

// A copy of a damage field that always ends within its size.
void copy_field(char *out, const char *field, size_t field_size) {
  size_t n = strnlen(field, field_size);
  if (n > kDamageText - 1) n = kDamageText - 1;
  memcpy(out, field, n);
  out[n] = '\0';
}

int32_t gold_for_depth() { return random_below(10 * (depth + 5)) + 2; }

// The leprechaun's theft.
void steal_gold() {
  int32_t before = purse;
  purse -= gold_for_depth();
  if (!saves_against_magic()) {
    for (int i = 0; i < 4; i++) purse -= gold_for_depth();
  }
  if (purse < 0) purse = 0;
  if (purse != before) show_message("Your purse feels lighter");
}

// The nymph's theft; false when nothing magic was there to take.
bool steal_magic_item(ListNode *nymph) {
  ListNode *choice = nullptr;
  int candidates = 0;
  for (ListNode *node = hero.pack; node != nullptr; node = node->next) {
    auto *item = static_cast<ItemRec *>(node->data);
    if (item == cur_armour || item == cur_weapon || item == cur_ring[0] || item == cur_ring[1])
      continue;
    if (!is_item_magic(item)) continue;
    if (random_below(++candidates) == 0) choice = node;
  }
  if (choice == nullptr) return false;
  remove_monster(nymph);
  auto *item = static_cast<ItemRec *>(choice->data);
  if (item->count > 1 && item->group == 0) {
    int32_t old = item->count;
    item->count = 1;
    show_message("She stole %s!", describe_item(item, true));
    item->count = old - 1;
  } else {
    show_message("She stole %s!", describe_item(item, true));
    unlink_node(&hero.pack, choice);
    free_item_node(choice);
  }
  inpack--;
  return true;
}

void sting() {
  if (saves_against_poison()) return;
  if (wears_ring(kRingSustainStrength)) {
    show_message("%s", terse ? "Sting has no effect" : "A sting momentarily weakens you");
  } else {
    change_strength(-1);
    show_message("%s", terse ? "A sting has weakened you"
                             : "You feel a sting in your arm and now feel weaker");
  }
}

void transfix() {
  if (is_blind()) return;
  if (no_command == 0) {
    append_message("You are transfixed");
    if (!terse) append_message(" by the gaze of the floating eye.");
    flush_message();
  }
  no_command += random_below(2) + 2;
  if (no_command > 100 && food_left <= 0) show_death_screen('E');
}

void drain_level() {
  if (random_below(100) >= kWraithChance) return;
  if (hero.stats.exp == 0) show_death_screen('W');
  show_message("You suddenly feel weaker.");
  if (--hero.stats.level <= 1) {
    // Back at level 1: a drain from level 1 leaves no experience, one from
    // level 2 one more than where level 1 begins.
    hero.stats.exp = hero.stats.level == 0 ? 0 : 1;
    hero.stats.level = 1;
  } else {
    hero.stats.exp = kExperienceThresholds[hero.stats.level - 2] + 1;
  }
  int drained = roll_dice(1, kDrainDie);
  max_hp -= drained;
  hero.stats.hp -= drained;
  if (hero.stats.hp < 1) hero.stats.hp = 1;
  if (max_hp < 1) show_death_screen('W');
}

// The special attack of a monster that hit; -1 when it left play.
int special_attack(CreatureRec *monster, ListNode *node) {
  switch (monster->letter) {
    case 'A':
      sting();
      break;
    case 'E':
      transfix();
      break;
    case 'F':
      hero.flags |= CF_HELD;
      fungus_grip++;
      snprintf(monster->stats.damage, sizeof monster->stats.damage, "%dd1", fungus_grip);
      break;
    case 'L':
      steal_gold();
      remove_monster(node);
      return -1;
    case 'N':
      if (steal_magic_item(node)) return -1;
      break;
    case 'R':
      if (cur_armour != nullptr && cur_armour->value < kBestRustedArmour) {
        show_message("%s",
                     terse ? "Your armor weakens" : "Your armor appears to be weaker now. Oh my!");
        cur_armour->value++;
      }
      break;
    case 'W':
      drain_level();
      break;
    default:
      break;
  }
  return 0;
}

// The leprechaun's gold falls into the room it dies in.
void leave_leprechaun_gold(const CreatureRec *monster) {
  RoomRec *room = find_room_at(monster->pos);
  if (room == nullptr) return;
  if (room->gold == 0 && !find_free_spot(monster->pos, &room->gold_spot, false)) return;
  room->gold += gold_for_depth();
  if (saves_against_magic()) {
    for (int i = 0; i < 4; i++) room->gold += gold_for_depth();
  }
  mvaddch(room->gold_spot.y, room->gold_spot.x, '*');
  if (!(room->flags & RF_DARK)) {
    reveal_room_at(monster->pos);
    mvwaddch(hero_view, hero.pos.y, hero.pos.x, '@');
  }
}

const char *const kHeroHits[] = {" scored an excellent hit on ", " hit ", " have injured ",
                                 " swing and hit "};
const char *const kMonsterHits[] = {" scored an excellent hit on ", " hit ", " has injured ",
                                    " swings and hits "};
const char *const kHeroMisses[] = {" miss", " swing and miss", " barely miss", " don't hit"};
const char *const kMonsterMisses[] = {" misses", " swings and misses", " barely misses",
                                      " doesn't hit"};

}  // namespace

bool roll_attack(const StatBlock *attacker, StatBlock *defender, ItemRec *weapon, bool thrown) {
  char text[kDamageText];
  int launcher_hit = 0, launcher_damage = 0;
  if (weapon == nullptr) {
    copy_field(text, attacker->damage, sizeof attacker->damage);
  } else if (thrown) {
    bool fired = (weapon->flags & IF_MISSILE) && cur_weapon != nullptr &&
                 cur_weapon->cls == kWeapon && weapon->launcher == cur_weapon->kind;
    if (fired) {
      launcher_hit = cur_weapon->hit_bonus;
      launcher_damage = cur_weapon->dmg_bonus;
    }
    bool melee_text = (weapon->flags & IF_MISSILE) && !fired;
    if (melee_text)
      copy_field(text, weapon->damage, sizeof weapon->damage);
    else
      copy_field(text, weapon->thrown, sizeof weapon->thrown);
  } else {
    if (weapon->cls == kStick && weapon->kind == kStickStriking && weapon->value == 0) {
      memcpy(weapon->damage, "0d0", sizeof "0d0");
      weapon->hit_bonus = 0;
      weapon->dmg_bonus = 0;
    }
    copy_field(text, weapon->damage, sizeof weapon->damage);
  }
  int hit_bonus = launcher_hit + (weapon != nullptr ? weapon->hit_bonus : 0);
  int damage_bonus = launcher_damage + (weapon != nullptr ? weapon->dmg_bonus : 0);
  if (weapon == cur_weapon) {
    hit_bonus += ring_bonus(kRingDexterity);
    damage_bonus += ring_bonus(kRingIncreaseDamage);
  }
  bool any_hit = false;
  const char *part = text;
  for (;;) {
    int dice = 0, sides = 0;
    if (!read_dice(&part, &dice, &sides)) break;
    int need = 21 - attacker->level - defender_armour(defender);
    if (random_below(20) + 1 + strength_hit_bonus(attacker->strength, attacker->exceptional) +
            hit_bonus >=
        need) {
      int damage = roll_dice(dice, sides);
      if (wizard_mode && dice + sides > 0 && damage < 1)
        show_message("Damage for %dd%d came out %d.", dice, sides, damage);
      damage += strength_damage_bonus(attacker->strength, attacker->exceptional) + damage_bonus;
      if (damage > 0) defender->hp -= damage;
      any_hit = true;
    }
    if (*part != '/') break;
    part++;
  }
  return any_hit;
}

bool attack_monster_at(GridPos pos, int, ItemRec *weapon, bool thrown) {
  ListNode *node = find_monster_at(pos);
  if (node == nullptr) {
    if (wizard_mode) show_message("Fight what @ %d,%d", pos.y, pos.x);
    return false;
  }
  auto *monster = static_cast<CreatureRec *>(node->data);
  quiet = 0;
  monster->goal = &hero.pos;
  monster->flags &= ~CF_HELD;
  monster->flags |= CF_RUNNING;
  if (monster->letter == 'M' && monster->disguise != 'M' && !is_blind()) {
    show_message("Wait! That's a mimic!");
    monster->disguise = 'M';
    if (!thrown) {
      count = 0;
      return false;
    }
  }
  const char *name = is_blind() ? "it" : monster_kind_table[monster->letter - 'A'].name;
  bool hit = roll_attack(&hero.stats, &monster->stats, weapon, thrown);
  if (!hit) {
    if (!thrown)
      report_miss(nullptr, name);
    else if (weapon->cls == kWeapon)
      show_message("The %s misses the %s", weapon_kind_name(weapon->kind), name);
    else
      show_message("You missed the %s.", name);
    count = 0;
    return false;
  }
  if (!thrown)
    report_hit(nullptr, name);
  else if (weapon->cls == kWeapon)
    show_message("The %s hits the %s", weapon_kind_name(weapon->kind), name);
  else
    show_message("You hit the %s.", name);
  if (hero.flags & CF_HANDS_GLOW) {
    show_message("Your hands stop glowing red");
    show_message("The %s appears confused.", name);
    monster->flags |= CF_CONFUSED;
    hero.flags &= ~CF_HANDS_GLOW;
  }
  if (monster->stats.hp <= 0) kill_monster(node, true);
  count = 0;
  return true;
}

int attack_hero(CreatureRec *monster) {
  ListNode *node = find_monster_at(monster->pos);
  hero_running = false;
  quiet = 0;
  if (monster->letter == 'F') fungus_grip = atoi(monster->stats.damage);
  if (monster->letter == 'M' && !is_blind()) monster->disguise = 'M';
  const char *name = is_blind() ? "it" : monster_kind_table[monster->letter - 'A'].name;
  bool left = false;
  if (roll_attack(&monster->stats, &hero.stats, nullptr, false)) {
    if (monster->letter != 'E') report_hit(name, nullptr);
    if (hero.stats.hp <= 0) show_death_screen(monster->letter);
    if (!(monster->flags & CF_CANCELLED)) left = special_attack(monster, node) == -1;
  } else if (monster->letter != 'E') {
    if (monster->letter == 'F') {
      hero.stats.hp -= fungus_grip;
      if (hero.stats.hp <= 0) show_death_screen('F');
    }
    report_miss(name, nullptr);
  }
  if (!left && (monster->flags & CF_REGENERATES) && random_below(100) < kRegenerateChance)
    monster->stats.hp++;
  if (flush_typeahead) flushinp();
  count = 0;
  draw_status_line();
  return left ? -1 : 0;
}

void kill_monster(ListNode *node, bool announce) {
  auto *monster = static_cast<CreatureRec *>(node->data);
  if (announce) {
    append_message("%s", terse ? "Defeated " : "You have defeated ");
    if (is_blind()) {
      append_message("it.");
    } else {
      if (!terse) append_message("the ");
      append_message("%s.", monster_kind_table[monster->letter - 'A'].name);
    }
    flush_message();
  }
  hero.stats.exp += monster->stats.exp;
  update_experience_level();
  if (monster->letter == 'F') {
    hero.flags &= ~CF_HELD;
    fungus_grip = 0;
  }
  if (monster->letter == 'L') leave_leprechaun_gold(monster);
  while (ListNode *carried = monster->pack) {
    static_cast<ItemRec *>(carried->data)->pos = monster->pos;
    unlink_node(&monster->pack, carried);
    drop_object_near(carried, true);
  }
  purge_monster_record(monster, node);
}

void purge_monster_record(CreatureRec *monster, ListNode *node) {
  mvwaddch(monster_window, monster->pos.y, monster->pos.x, ' ');
  mvwaddch(hero_view, monster->pos.y, monster->pos.x, static_cast<chtype>(monster->under));
  unlink_node(&level_monsters, node);
  free_item_node(node);
}

void remove_monster(ListNode *node) {
  auto *monster = static_cast<CreatureRec *>(node->data);
  free_item_list(&monster->pack);
  purge_monster_record(monster, node);
}

int32_t level_threshold(int32_t level) {
  constexpr int32_t kLevels = sizeof kExperienceThresholds / sizeof kExperienceThresholds[0];
  return level >= 1 && level <= kLevels ? kExperienceThresholds[level - 1] : 0;
}

void update_experience_level() {
  int reached = 0;
  while (kExperienceThresholds[reached] != 0 && hero.stats.exp >= kExperienceThresholds[reached])
    reached++;
  int32_t level = reached + 1;
  if (level > hero.stats.level) {
    int gained = roll_dice(level - hero.stats.level, kLevelDie);
    max_hp += gained;
    hero.stats.hp += gained;
    if (hero.stats.hp > max_hp) hero.stats.hp = max_hp;
    show_message("Welcome to level %d", level);
  }
  hero.stats.level = level;
}

const char *format_creature_name(const char *name, bool capital) {
  static char text[kDamageText + 32];
  if (name == nullptr)
    snprintf(text, sizeof text, "you");
  else if (is_blind())
    snprintf(text, sizeof text, "it");
  else
    snprintf(text, sizeof text, "the %s", name);
  if (capital) text[0] = static_cast<char>(toupper(static_cast<unsigned char>(text[0])));
  return text;
}

void report_hit(const char *attacker, const char *defender) {
  append_message("%s", format_creature_name(attacker, true));
  if (terse) {
    append_message(" hit.");
  } else {
    int pick = random_below(4);
    append_message("%s", attacker == nullptr ? kHeroHits[pick] : kMonsterHits[pick]);
    append_message("%s", format_creature_name(defender, false));
  }
  flush_message();
}

void report_miss(const char *attacker, const char *defender) {
  append_message("%s", format_creature_name(attacker, true));
  if (terse) {
    append_message("%s", attacker == nullptr ? " miss" : " misses");
  } else {
    int pick = random_below(4);
    append_message("%s", attacker == nullptr ? kHeroMisses[pick] : kMonsterMisses[pick]);
    append_message(" %s", format_creature_name(defender, false));
  }
  flush_message();
}

bool is_item_magic(const ItemRec *item) {
  switch (item->cls) {
    case kWeapon:
      return item->hit_bonus != 0 || item->dmg_bonus != 0;
    case kPotion:
    case kScroll:
    case kStick:
    case kRing:
    case kAmulet:
      return true;
    case kArmour:
      return item->kind >= 0 && item->kind < kArmourKinds &&
             item->value != armour_kind_table[item->kind].base;
    default:
      return false;
  }
}
