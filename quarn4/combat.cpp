// Combat: attack rolls with strength and ring bonuses, the hit and miss
// texts, each kind's special attack, kills, and experience levels.
#include <armour.h>
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <items.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <options.h>
#include <potions.h>
#include <rings.h>
#include <saving_throws.h>
#include <status.h>
#include <surroundings.h>
#include <text.h>
#include <turn_state.h>
#include <weapons.h>
#include <world.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Resolves fights in both directions. attack_monster_at and attack_hero each call roll_attack,
// which takes off hit points but leaves the check for death to them. A dead monster passes through
// kill_monster to purge_monster_record, which empties its pack and frees it; thieves go to the
// purge directly. Special attacks return -1 when the monster is gone, and attack_hero hands that
// to the chase so that the record is not used again. The hero's stats and fungus_hold are shared
// throughout.
const int32_t experience_level_table[kExperienceLevels] = {
    10,    20,    40,    80,    160,    320,    640,    1280,    2560,    5120,
    10240, 20480, 40920, 81920, 163840, 327680, 655360, 1310720, 2621440, 0,
};

namespace {

constexpr int kToHitDie = 20;
// Helps against a defender whose CF_RUNNING flag is not set.
constexpr int kUnawareBonus = 4;
constexpr int kStrikingKind = 1;
constexpr int kLeatherArmour = 0;
// Higher values protect less, so rust stops working once armour has reached 9.
constexpr int kWeakestRustedArmour = 9;
constexpr int kMaxHitPoints = 127;
constexpr int kLevelHitDie = 10;
constexpr int kVampireChance = 30;
constexpr int kWraithChance = 15;
constexpr int kStolenAmounts = 4;
constexpr int kPercent = 100;
constexpr int kDiceField = 16;

// Reads "NdM" at `*text` within `end`; false when no "d" follows the number.
bool read_dice_part(const char *&text, const char *end, int *count, int *sides) {
  char *after = nullptr;
  if (text >= end) return false;
  // Successive calls walk a text such as "1d8/3d10": the first gives 1 and 8 and leaves the
  // pointer at "3d10", the second gives 3 and 10 and stops at the end.
  long n = strtol(text, &after, 10);
  if (after == text || after >= end || *after != 'd') return false;
  const char *rest = after + 1;
  long m = strtol(rest, &after, 10);
  // A missing number of sides becomes 0, which roll_attack counts as 1 for each die.
  if (after == rest) m = 0;
  // Keeps the caller's pointer within the text, so the next call sees the end and returns false.
  if (after > end) after = const_cast<char *>(end);
  *count = static_cast<int>(n < 0 ? 0 : n > 100 ? 100 : n);
  *sides = static_cast<int>(m < 0 ? 0 : m > 1000 ? 1000 : m);
  text = after;
  while (text < end && *text != '/' && *text != '\0') text++;
  if (text < end && *text == '/') text++;
  return true;
}

// A random amount of gold for this depth.
int gold_amount() { return random_below(10 * (depth + 5)) + 2; }

// The experience a level starts from: 0 for level 1.
int32_t experience_for_level(int level) {
  // Entry 0 is what level 2 starts from, hence the offset of two: level 2 gives 10 and level 5
  // gives 80.
  return level <= 1 ? 0 : experience_level_table[level - 2];
}

void hero_dies(int cause) { show_death_screen(cause); }

void sting(const EntityRec &) {
  // The saving throw comes before the ring, so the ring's message appears only when the throw has
  // failed.
  if (roll_saving_throw(kSaveAgainstPoison)) return;
  if (wears_ring(kRingOfSustainStrength)) {
    show_message(terse ? "sting has no effect" : "a sting momentarily weakens you");
    return;
  }
  change_strength(-1);
  show_message(terse ? "a sting has weakened you"
                     : "you feel a sting in your arm and now feel weaker");
}

void transfix() {
  if (hero_is_blind()) return;
  if (no_command == 0) {
    append_message("you are transfixed");
    if (!terse) append_message(" by the gaze of the floating eye");
    flush_message();
  }
  // Adds 2 or 3 to what is left, so repeated gazes pile up; the message is given only for the
  // first. A blind hero is never affected.
  no_command += random_below(2) + 2;
}

void fungus_grips(EntityRec *monster) {
  set_flag(hero.c.flags, CF_HELD);
  fungus_hold++;
  // The grip is stored in the fungus's own damage text. After the third hit it reads "3d1", three
  // one-sided dice, which is exactly 3 points.
  snprintf(monster->c.stats.damage, sizeof monster->c.stats.damage, "%dd1", fungus_hold);
}

int leprechaun_steals(EntityRec *monster) {
  int before = purse;
  purse -= gold_amount();
  // A failed saving throw costs four more amounts, five in all.
  if (!roll_saving_throw(kSaveAgainstMagic))
    for (int i = 0; i < kStolenAmounts; i++) purse -= gold_amount();
  if (purse < 0) purse = 0;
  // The thief vanishes with whatever it carried, since nothing is dropped. The record is freed
  // here, so nothing below may use it.
  purge_monster_record(monster->c.pos, monster, false);
  if (purse != before) show_message("your purse feels lighter");
  return -1;
}

bool in_use(const EntityRec *item) {
  return item == current_armour || item == current_weapon || item == current_rings[0] ||
         item == current_rings[1];
}

int nymph_steals(EntityRec *monster) {
  EntityRec *chosen = nullptr;
  int seen = 0;
  // Picks evenly in one pass: the nth candidate replaces the choice with chance 1 in n, and the
  // first is always taken. Things worn or wielded are left out, so no current_ pointer is left on
  // a freed item.
  for (EntityRec *item = hero.c.pack; item != nullptr; item = item->next)
    if (!in_use(item) && is_item_magic(*item) && random_below(++seen) == 0) chosen = item;
  // With nothing worth stealing the nymph stays on the level.
  if (chosen == nullptr) return 0;
  purge_monster_record(monster->c.pos, monster, false);
  pack_count--;
  uint8_t count = chosen->o.count;
  // Set to 1 for a moment so that the message describes a single item.
  chosen->o.count = 1;
  show_message("she stole %s!", describe_item(*chosen, true));
  chosen->o.count = count;
  // A plain stack loses one. A grouped stack or a single item goes as a whole record, which has to
  // leave the pack list before it is freed.
  if (chosen->o.count > 1 && chosen->o.group == 0) {
    chosen->o.count--;
  } else {
    unlink_node(hero.c.pack, chosen);
    free_counted(chosen);
  }
  return -1;
}

void rust_armour() {
  EntityRec *armour = current_armour;
  // Leather can't rust, and without armour there is nothing to harm.
  if (armour == nullptr || armour->o.armour_value >= kWeakestRustedArmour ||
      armour->o.kind == kLeatherArmour)
    return;
  if (wears_ring(kRingOfMaintainArmour)) {
    show_message("The rust vanishes instantly");
    return;
  }
  armour->o.armour_value++;
  show_message(terse ? "your armor weakens" : "your armor appears to be weaker now. Oh my!");
}

void drain_life(const EntityRec &monster) {
  bool wraith = monster.c.letter == 'W';
  // The chance is 15 in 100 for a wraith and 30 for a vampire.
  if (random_below(kPercent) >= (wraith ? kWraithChance : kVampireChance)) return;
  StatBlock &stats = hero.c.stats;
  if (wraith) {
    // A wraith kills a hero who has no experience left to drain.
    if (stats.experience == 0) hero_dies('W');
    int level = stats.level - 1;
    if (level < 1) level = 1;
    stats.level = static_cast<int8_t>(level);
    // The experience lands inside the new level's range.
    stats.experience = experience_for_level(level);
  }
  int d = wraith ? roll_dice(1, 10) : roll_dice(1, 5);
  // The loss, 1 to 10 or 1 to 5, comes off both values. Current points are held at 1, so death
  // here depends on the maximum falling below 1.
  stats.hit_points = static_cast<int16_t>(stats.hit_points - d);
  stats.max_hit_points = static_cast<int8_t>(stats.max_hit_points - d);
  if (stats.hit_points < 1) stats.hit_points = 1;
  if (stats.max_hit_points < 1) hero_dies(monster.c.letter);
  show_message("you suddenly feel weaker");
}

// The special attack after a hit; -1 when the monster left the level.
int special_attack(EntityRec *monster) {
  // The two thieves return their own result because they may free the monster; the other attacks
  // leave it on the level.
  switch (monster->c.letter) {
    case 'A':
      sting(*monster);
      break;
    case 'E':
      transfix();
      break;
    case 'F':
      fungus_grips(monster);
      break;
    case 'L':
      return leprechaun_steals(monster);
    case 'N':
      return nymph_steals(monster);
    case 'R':
      rust_armour();
      break;
    case 'V':
    case 'W':
      drain_life(*monster);
      break;
    default:
      break;
  }
  return 0;
}

const char *monster_name(const EntityRec &monster) {
  return hero_is_blind() ? "it" : monster_kind_name(monster.c.letter);
}

// A disguised mimic shows its letter unless the hero is blind; true when it
// was disguised.
bool unmask_mimic(EntityRec *monster) {
  // False as well for a mimic already unmasked or one a blind hero can't see, so the attack goes
  // on as usual.
  if (monster->c.letter != 'M' || monster->c.shown_char == 'M' || hero_is_blind()) return false;
  monster->c.shown_char = 'M';
  mvaddch(monster->c.pos.y, monster->c.pos.x, 'M');
  return true;
}

// "the arrow hits the kobold" for a thrown weapon, "you hit ..." for any
// other missile; `weapon_text` takes the weapon's name.
void report_thrown(const EntityRec *missile, const char *weapon_text, const char *other_text,
                   const char *name) {
  // weapon_text is a format with one %s. The kind is checked before it indexes weapon_names.
  if (missile != nullptr && missile->o.item_class == ')' && missile->o.kind <= kBoltWeapon)
    append_message(weapon_text, weapon_names[missile->o.kind]);
  else
    append_message("%s", other_text);
  if (hero_is_blind())
    show_message("it");
  else
    show_message("the %s", name);
}

}  // namespace

// Weakness costs one point per step below 7: strength 3 gives -4. From 7 to 16 there is no effect.
int strength_hit_bonus(int strength) {
  if (strength <= 6) return strength - 7;
  if (strength <= 16) return 0;
  if (strength <= 20) return 1;
  if (strength <= 30) return 2;
  return 3;
}

// The damage bonus begins sooner than the hit bonus: strength 16 gives 1 here and 0 there.
int strength_damage_bonus(int strength) {
  if (strength <= 6) return strength - 7;
  if (strength <= 15) return 0;
  if (strength == 16 || strength == 17) return 1;
  if (strength == 18) return 2;
  if (strength <= 20) return 3;
  if (strength == 21) return 4;
  if (strength <= 30) return 5;
  return 6;
}

// True when at least one part of the damage text hit. The defender's hit points may end below 1,
// and the caller must check for that.
bool roll_attack(EntityRec *attacker, EntityRec *defender, EntityRec *weapon, bool thrown) {
  StatBlock &att = attacker->c.stats;
  StatBlock &def = defender->c.stats;
  int hit_bonus = 0, damage_bonus = 0;
  char dice[kDiceField];
  // The copies below are bounded by the sizes of the source fields, so the buffer must be able to
  // hold the largest.
  static_assert(sizeof dice >= sizeof weapon->o.damage && sizeof dice == sizeof att.damage);
  if (weapon != nullptr) {
    hit_bonus = weapon->o.hit_bonus;
    damage_bonus = weapon->o.damage_bonus;
    // These rings help the wielded weapon only; a missile taken from the pack gets nothing from
    // them.
    if (weapon == current_weapon) {
      damage_bonus += ring_sum(kRingOfIncreaseDamage);
      hit_bonus += ring_sum(kRingOfDexterity);
    }
    if (thrown) {
      copy_bounded(dice, sizeof weapon->o.thrown_damage, weapon->o.thrown_damage);
      // A missile sent from its matching launcher adds the launcher's bonuses to its own.
      if (has_flag(weapon->o.flags, OF_MISSILE) && current_weapon != nullptr &&
          weapon->o.launcher == current_weapon->o.kind) {
        hit_bonus += current_weapon->o.hit_bonus;
        damage_bonus += current_weapon->o.damage_bonus;
      }
    } else {
      copy_bounded(dice, sizeof weapon->o.damage, weapon->o.damage);
      // Each swing uses a charge, hit or miss. With 1 charge the first swing leaves 0 and the
      // second finds the stick empty. This swing's dice and bonuses are already copied, so the
      // weaker values count from the next one.
      if (weapon->o.item_class == '/' && weapon->o.kind == kStrikingKind &&
          --weapon->o.armour_value < 0) {
        strcpy(weapon->o.damage, "0d0");
        weapon->o.hit_bonus = weapon->o.damage_bonus = 0;
        weapon->o.armour_value = 0;
      }
    }
  } else {
    copy_bounded(dice, sizeof dice, att.damage);
  }
  if (!has_flag(defender->c.flags, CF_RUNNING)) hit_bonus += kUnawareBonus;
  int armour = def.armour_class;
  // Worn armour replaces the hero's own armour class instead of adding to it.
  if (defender == &hero && current_armour != nullptr) armour = current_armour->o.armour_value;
  // Subtracted because a lower class is harder to hit.
  if (defender == &hero) armour -= ring_sum(kRingOfProtection);
  bool hit = false;
  const char *text = dice;
  const char *end = dice + strnlen(dice, sizeof dice);
  int count = 0, sides = 0;
  while (read_dice_part(text, end, &count, &sides)) {
    int roll = random_below(kToHitDie);
    // A level 3 attacker against armour 5 needs 20 - 3 - 5 = 12, so without bonuses 12 to 19 hit,
    // 8 rolls in 20. Every part of the text makes its own roll.
    if (roll + strength_hit_bonus(att.strength) + hit_bonus < kToHitDie - att.level - armour)
      continue;
    // The bonuses count anew for every part that hits.
    int damage = damage_bonus + strength_damage_bonus(att.strength);
    for (int i = 0; i < count; i++) damage += sides == 0 ? 1 : random_below(sides) + 1;
    // Without this a weak attacker's penalty could give the defender hit points.
    if (damage < 0) damage = 0;
    def.hit_points = static_cast<int16_t>(def.hit_points - damage);
    hit = true;
  }
  return hit;
}

const char *format_creature_name(const char *name, bool capital) {
  // One buffer serves every call, so a result must be used before the next call; the reports
  // append the attacker's name before formatting the defender's.
  static char text[kLastMessageSize];
  constexpr char kThe[] = "the ";
  constexpr size_t kTheLength = sizeof kThe - 1;
  // A null name stands for the hero, here and in both reports.
  if (name == nullptr) {
    copy_bounded(text, sizeof text, "you");
  } else if (hero_is_blind()) {
    copy_bounded(text, sizeof text, "it");
  } else {
    // Copies the four letters without a terminator; the bounded copy after it puts the name right
    // behind them.
    memcpy(text, kThe, kTheLength);
    copy_bounded(text + kTheLength, sizeof text - kTheLength, name);
  }
  if (capital) text[0] = static_cast<char>(toupper(static_cast<unsigned char>(text[0])));
  return text;
}

void report_hit(const char *attacker, const char *defender) {
  append_message("%s", format_creature_name(attacker, true));
  if (terse) {
    append_message(" hit");
  } else {
    bool hero_hits = attacker == nullptr;
    // Drawn in the long form only, so terse play uses up fewer random numbers.
    switch (random_below(4)) {
      case 0:
        append_message(" scored an excellent hit on ");
        break;
      case 1:
        append_message(" hit ");
        break;
      case 2:
        append_message(hero_hits ? " have injured " : " has injured ");
        break;
      default:
        append_message(hero_hits ? " swing and hit " : " swings and hits ");
        break;
    }
    append_message("%s", format_creature_name(defender, false));
  }
  flush_message();
}

void report_miss(const char *attacker, const char *defender) {
  bool hero_misses = attacker == nullptr;
  append_message("%s", format_creature_name(attacker, true));
  // Terse takes the first wording without a draw, and the defender is left out.
  int draw = terse ? 0 : random_below(4);
  switch (draw) {
    case 0:
      append_message(hero_misses ? " miss" : " misses");
      break;
    case 1:
      append_message(hero_misses ? " swing and miss" : " swings and misses");
      break;
    case 2:
      append_message(hero_misses ? " barely miss" : " barely misses");
      break;
    default:
      append_message(hero_misses ? " don't hit" : " doesn't hit");
      break;
  }
  if (!terse) append_message(" %s", format_creature_name(defender, false));
  flush_message();
}

// True only when the blow hit. An empty square, a miss and a mimic just unmasked by hand all give
// false.
bool attack_monster_at(const GridPos &pos, int, EntityRec *weapon, bool thrown) {
  if (!on_map(pos.x, pos.y)) return false;
  EntityRec *monster = map_monsters[square_index(pos.x, pos.y)];
  if (monster == nullptr) return false;
  repeat_count = 0;
  quiet_turns = 0;
  start_chasing(monster);
  // Unmasking uses up a blow by hand, while a missile already in flight goes on to its roll.
  if (unmask_mimic(monster)) {
    if (!thrown) return false;
    show_message("wait! That's a mimic!");
  }
  const char *name = monster_name(*monster);
  bool blind = hero_is_blind();
  if (roll_attack(&hero, monster, weapon, thrown)) {
    if (thrown) {
      report_thrown(weapon, "the %s hits ", "you hit ", name);
    } else {
      report_hit(nullptr, name);
    }
    bool glowed = has_flag(hero.c.flags, CF_HANDS_GLOW);
    if (glowed) {
      // The glow works for one hit and is then spent, even when that hit kills.
      set_flag(monster->c.flags, CF_CONFUSED);
      clear_flag(hero.c.flags, CF_HANDS_GLOW);
      show_message("your hands stop glowing red");
    }
    // kill_monster frees the record, so the remark about confusion belongs to the surviving case
    // only.
    if (monster->c.stats.hit_points < 1)
      kill_monster(monster, true);
    else if (glowed && !blind)
      show_message("the %s appears confused", name);
    return true;
  }
  if (thrown) {
    report_thrown(weapon, "the %s misses ", "you missed ", name);
  } else {
    report_miss(nullptr, name);
  }
  return false;
}

// Returns 0, or -1 when the monster's special attack took it off the level.
int attack_hero(EntityRec *monster) {
  hero_running = 0;
  repeat_count = 0;
  quiet_turns = 0;
  // fungus_hold is shared, so it is loaded from this fungus's own text before use: "3d1" reads as
  // 3, and a hit then makes it 4.
  if (monster->c.letter == 'F') fungus_hold = atoi(monster->c.stats.damage);
  if (monster->c.letter == 'M' && !hero_is_blind()) monster->c.shown_char = 'M';
  const char *name = monster_name(*monster);
  int result = 0;
  if (roll_attack(monster, &hero, nullptr, false)) {
    if (monster->c.letter != 'E') report_hit(name, nullptr);
    // Death is checked before the special attack, which assumes a living hero.
    if (hero.c.stats.hit_points < 1) hero_dies(monster->c.letter);
    // A cancelled monster still does its damage but loses its special attack. Nothing below uses
    // the monster, which may be freed by now.
    if (!has_flag(monster->c.flags, CF_CANCELLED)) result = special_attack(monster);
  } else if (monster->c.letter != 'E') {
    if (monster->c.letter == 'F') {
      // A fungus that misses still squeezes for the strength of its grip.
      hero.c.stats.hit_points = static_cast<int16_t>(hero.c.stats.hit_points - fungus_hold);
      if (hero.c.stats.hit_points < 1) hero_dies('F');
    }
    report_miss(name, nullptr);
  }
  if (flush_typeahead) flushinp();
  repeat_count = 0;
  draw_status_line();
  return result;
}

// Callers pass the monster's own position by reference, so pos dies with the record and freeing
// has to stay the last step.
void purge_monster_record(const GridPos &pos, EntityRec *monster, bool drop) {
  while (EntityRec *item = monster->c.pack) {
    unlink_node(monster->c.pack, item);
    // A carried item's position is out of date; dropping starts from where the monster stands.
    item->o.pos = monster->c.pos;
    if (drop)
      drop_object_near(item, false);
    else
      free_counted(item);
  }
  if (on_map(pos.x, pos.y)) {
    map_monsters[square_index(pos.x, pos.y)] = nullptr;
    mvaddch(pos.y, pos.x, monster->c.char_under);
  }
  // Must come before the unlinking, because it reads monster->next to move the walk on.
  forget_monster(monster);
  unlink_node(level_monsters, monster);
  free_counted(monster);
}

bool is_item_magic(const EntityRec &item) {
  switch (item.o.item_class) {
    case ')':
      return item.o.hit_bonus != 0 || item.o.damage_bonus != 0;
    case ']':
      // Armour counts as magic when its value differs from its kind's base, for better or worse,
      // so rusted mail does too. The kind is checked first because it is the index.
      return item.o.kind < kArmourKinds && item.o.armour_value != armour_base_class[item.o.kind];
    case '!':
    case '?':
    case '=':
    case '/':
    case ',':
      return true;
    default:
      return false;
  }
}

void kill_monster(EntityRec *monster, bool announce) {
  // Added now, while the record exists; the level follows at the end, after the kill is reported.
  hero.c.stats.experience += monster->c.stats.experience;
  if (monster->c.letter == 'F') {
    clear_flag(hero.c.flags, CF_HELD);
    fungus_hold = 0;
  }
  if (monster->c.letter == 'L') {
    GridPos spot;
    if (find_free_spot(monster->c.pos, &spot)) {
      // Gold left outside any room writes no gold spot.
      if (monster->c.room != nullptr && monster->c.room >= rooms &&
          monster->c.room < rooms + kRoomCount)
        monster->c.room->gold_spot = spot;
      if (EntityRec *gold = alloc_counted()) {
        int amount = gold_amount();
        // The reverse of the theft: a successful throw adds four more amounts to the first.
        if (roll_saving_throw(kSaveAgainstMagic))
          for (int i = 0; i < kStolenAmounts; i++) amount += gold_amount();
        gold->o.item_class = '*';
        gold->o.armour_value = static_cast<int16_t>(amount);
        gold->o.flags = OF_MANY;
        gold->o.group = 1;
        // Put into the monster's pack so that the purge below drops it with the rest.
        link_at_front(monster->c.pack, gold);
      }
    }
  }
  if (announce) {
    if (!terse) append_message("you have ");
    append_message("defeated ");
    if (hero_is_blind())
      show_message("it");
    else if (!terse)
      show_message("the %s", monster_kind_name(monster->c.letter));
    else
      show_message("%s", monster_kind_name(monster->c.letter));
  }
  purge_monster_record(monster->c.pos, monster, true);
  update_experience_level();
}

void update_experience_level() {
  StatBlock &stats = hero.c.stats;
  int level = 1;
  // Counts the thresholds reached: 45 points pass 10, 20 and 40, which makes level 4. The 0 at the
  // end stops the count at level 20.
  for (int i = 0; experience_level_table[i] != 0 && stats.experience >= experience_level_table[i];
       i++)
    level++;
  int old = stats.level;
  stats.level = static_cast<int8_t>(level);
  // A lower level is stored as well, but takes no hit points and gives no message.
  if (level <= old) return;
  int gain = 0;
  // One throw of 1 to 10 for each level gained, so a jump of three levels brings 3 to 30.
  for (int i = old; i < level; i++) gain += random_below(kLevelHitDie) + 1;
  // The maximum is a signed byte: it stops at its top instead of wrapping.
  int max = stats.max_hit_points + gain;
  if (max > kMaxHitPoints) max = kMaxHitPoints;
  stats.max_hit_points = static_cast<int8_t>(max);
  // Current points rise by the same gain but not past the maximum.
  int hp = stats.hit_points + gain;
  stats.hit_points = static_cast<int16_t>(hp > max ? max : hp);
  show_message("welcome to level %d", level);
}
