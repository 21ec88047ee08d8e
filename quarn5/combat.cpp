// Combat: the hero's blows and missiles, the monsters' attacks with their
// special attacks, hit and miss messages, kills and experience levels.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <curses.h>
#include <death.h>
#include <item_kinds.h>
#include <items.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <rings.h>
#include <saving_throws.h>
#include <squares.h>
#include <status.h>
#include <surroundings.h>
#include <traps.h>
#include <turn_state.h>
#include <weapons.h>
#include <world.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Settles blows in both directions. roll_attack takes the damage off the defender itself and
// reports only whether something hit; attack_monster_at and attack_hero wrap it with messages and
// what follows from a hit. A dying monster goes through kill_monster to purge_monster_record,
// which gives up its record, so its name is copied beforehand. has_hit marks a message still open
// for more text, and to_death silences the ordinary hit and miss reports. Names come back in
// static buffers that the next call overwrites.
constexpr int kRingOfSustainStrength = 2;
constexpr int kDiceLimit = 1000;  // dice counts and sides beyond this are taken as this

// Entry i is the experience at which level i + 2 begins, so 10 points make level 2. The closing 0
// ends the scan in update_experience_level.
const int32_t experience_thresholds[kExperienceLevels + 1] = {
    10,    20,    40,     80,     160,    320,    640,     1300,    2600,    5200, 13000,
    26000, 50000, 100000, 200000, 400000, 800000, 2000000, 4000000, 8000000, 0,
};

// clang-format off
const int32_t strength_hit_bonus[32] = {
    -7, -6, -5, -4, -3, -2, -1,        // 0..6
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,      // 7..16
    1, 1, 1, 1,                        // 17..20
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2,      // 21..30
    3,                                 // 31
};
// Not in step with the table for hitting: strength 16 adds 1 to damage but nothing to the chance
// to hit.
const int32_t strength_damage_bonus[32] = {
    -7, -6, -5, -4, -3, -2, -1,        // 0..6
    0, 0, 0, 0, 0, 0, 0, 0, 0,         // 7..15
    1, 1,                              // 16, 17
    2,                                 // 18
    3, 3,                              // 19, 20
    4,                                 // 21
    5, 5, 5, 5, 5, 5, 5, 5, 5,         // 22..30
    6,                                 // 31
};
// clang-format on

static const char *const kHeroHitVerbs[4] = {" scored an excellent hit on ", " hit ",
                                             " have injured ", " swing and hit "};
static const char *const kMonsterHitVerbs[4] = {" scored an excellent hit on ", " hit ",
                                                " has injured ", " swings and hits "};
// Entry 0 here and in the monsters' list is also the terse wording, so it has to stay the plain
// one.
static const char *const kHeroMissVerbs[4] = {" miss", " swing and miss", " barely miss",
                                              " don't hit"};
static const char *const kMonsterMissVerbs[4] = {" misses", " swings and misses", " barely misses",
                                                 " doesn't hit"};

static int clamp_strength(int str) { return str < 0 ? 0 : str > 31 ? 31 : str; }
static int32_t clamp_to_int(int64_t n) {
  return n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : static_cast<int32_t>(n);
}

// The sum of worn rings of `kind`'s bonuses.
static int ring_bonus(int kind) {
  int sum = 0;
  // A ring keeps its bonus in the `armour` field; two rings of one kind add up, and a negative
  // bonus counts against the wearer.
  for (EntityRec *ring : cur_ring)
    if (ring != nullptr && ring->o.kind == kind) sum += ring->o.armour;
  return sum;
}

// A leading decimal number of a dice text, kept within 0..kDiceLimit.
static int read_dice_number(const char *p) {
  bool negative = *p == '-';
  if (negative || *p == '+') p++;
  int n = 0;
  // Digits past the limit are skipped without being added, so a long number cannot overflow:
  // "12345" stops growing at 1234 and comes back as 1000. Text without a leading digit gives 0.
  for (; isdigit(static_cast<unsigned char>(*p)); p++)
    if (n < kDiceLimit) n = n * 10 + (*p - '0');
  if (negative) return 0;
  return n > kDiceLimit ? kDiceLimit : n;
}

// The name a thrown weapon is given in hit and miss messages.
static const char *weapon_name(const EntityRec *weapon) {
  int kind = weapon->o.kind;
  if (kind < 0 || kind >= kWeaponRows || weapon_kinds[kind].name == nullptr) return "weapon";
  return weapon_kinds[kind].name;
}

// Works in three stages: choose the damage text and bonuses, work out the roll needed against the
// defender's armour, then roll each part of the text on its own. Hit points may end below zero;
// the callers check for death.
bool roll_attack(EntityRec *attacker, EntityRec *defender, EntityRec *weapon, int thrown) {
  // Wide sums: bonuses and levels may come from a saved game.
  int64_t hit_plus = 0, damage_plus = 0;
  const char *source;
  size_t source_size;
  if (weapon != nullptr) {
    hit_plus = weapon->o.hit_bonus;
    damage_plus = weapon->o.damage_bonus;
    // Ring bonuses count only through the wielded weapon, not for a thrown one or for bare hands.
    if (weapon == cur_weapon) {
      hit_plus += ring_bonus(kRingDexterity);
      damage_plus += ring_bonus(kRingIncreaseDamage);
    }
    source = weapon->o.damage;
    source_size = sizeof weapon->o.damage;
    if (thrown) {
      // A missile thrown with its launcher in hand uses the thrown damage and gains the launcher's
      // bonuses as well. One that needs no launcher uses the thrown damage alone, and one whose
      // launcher is not in hand keeps its ordinary damage.
      if (has_flag(weapon->o.flags, OF_MISSILE) && cur_weapon != nullptr &&
          weapon->o.launcher == cur_weapon->o.kind) {
        source = weapon->o.thrown_damage;
        source_size = sizeof weapon->o.thrown_damage;
        hit_plus += cur_weapon->o.hit_bonus;
        damage_plus += cur_weapon->o.damage_bonus;
      } else if (weapon->o.launcher < 0) {
        source = weapon->o.thrown_damage;
        source_size = sizeof weapon->o.thrown_damage;
      }
    }
  } else {
    source = attacker->c.stats.damage;
    source_size = sizeof attacker->c.stats.damage;
  }
  if (!has_flag(defender->c.flags, CF_RUNNING)) hit_plus += 4;

  int64_t armour = defender->c.stats.ac;
  if (defender == &hero) {
    // Worn armour replaces the hero's own value rather than adding to it. Lower is better here,
    // which is why protection is subtracted.
    if (cur_armor != nullptr) armour = cur_armor->o.armour;
    armour -= ring_bonus(kRingProtection);
  }

  // The text may come from a saved game: work on a terminated copy.
  char text[16];
  size_t length = strnlen(source, source_size);
  if (length >= sizeof text) length = sizeof text - 1;
  memcpy(text, source, length);
  text[length] = '\0';

  int strength = clamp_strength(attacker->c.stats.str);
  // A level 1 attacker against armour 5 needs 20 - 1 - 5 = 14. The roll runs from 0 to 19, so
  // without bonuses 14 to 19 hit, 6 chances in 20.
  int64_t need = 20 - static_cast<int64_t>(attacker->c.stats.level) - armour;
  bool any_hit = false;
  // Parts are separated by '/', and each has its own roll to hit: "1x8/3x10" can land either blow,
  // both or neither. A part without an 'x' ends the attack. Damage bonuses are added to each part
  // that hits.
  for (const char *p = text;;) {
    int dice = read_dice_number(p);
    const char *x = strchr(p, 'x');
    if (x == nullptr) break;
    int sides = read_dice_number(x + 1);
    if (random_below(20) + hit_plus + strength_hit_bonus[strength] >= need) {
      // Penalties may outweigh the dice, and a negative amount would heal the defender, hence the
      // floor of 0 below.
      int64_t damage = roll_dice(dice, sides) + damage_plus + strength_damage_bonus[strength];
      if (damage < 0) damage = 0;
      defender->c.stats.hp = clamp_to_int(defender->c.stats.hp - damage);
      any_hit = true;
    }
    const char *slash = strchr(x + 1, '/');
    if (slash == nullptr) break;
    p = slash + 1;
  }
  return any_hit;
}

const char *format_monster_name(const EntityRec *monster) {
  static char name[64];
  if (!is_monster_visible(monster) && !hero_has(CF_SENSE_MONSTERS)) {
    snprintf(name, sizeof name, "%s", terse ? "it" : "something");
    return name;
  }
  int letter = monster->c.type;
  if (hero_has(CF_HALLUCINATING)) {
    // A hallucinating hero is told the name that fits the letter he sees on the screen; when no
    // capital letter is there, one is drawn at random.
    letter = static_cast<int>(mvinch(monster->c.pos.y, monster->c.pos.x) & A_CHARTEXT);
    if (letter < 'A' || letter > 'Z') letter = random_below(kMonsterKinds) + 'A';
  }
  snprintf(name, sizeof name, "the %s", monster_kind_of(letter).name);
  return name;
}

const char *format_creature_name(const char *name, int capitalise) {
  // Kept apart from format_monster_name's buffer, so that function's result can be passed in as
  // `name`. A null name stands for the hero.
  static char text[80];
  snprintf(text, sizeof text, "%s", name != nullptr ? name : "you");
  if (capitalise) text[0] = static_cast<char>(toupper(static_cast<unsigned char>(text[0])));
  return text;
}

void report_hit(const char *attacker, const char *defender, int keep_open) {
  if (to_death) return;
  append_message("%s", format_creature_name(attacker, 1));
  if (terse) {
    append_message(" hit");
  } else {
    const char *const *verbs = attacker == nullptr ? kHeroHitVerbs : kMonsterHitVerbs;
    append_message("%s", verbs[random_below(4)]);
    append_message("%s", format_creature_name(defender, 0));
  }
  // The hero's blows pass `terse` as `keep_open`, so in terse mode the line stays open for ".
  // Defeated " or the monster's answering blow.
  if (!keep_open) flush_message();
}

void report_miss(const char *attacker, const char *defender, int keep_open) {
  if (to_death) return;
  const char *const *verbs = attacker == nullptr ? kHeroMissVerbs : kMonsterMissVerbs;
  append_message("%s", format_creature_name(attacker, 1));
  if (terse) {
    append_message("%s", verbs[0]);
  } else {
    append_message("%s", verbs[random_below(4)]);
    append_message(" %s", format_creature_name(defender, 0));
  }
  if (!keep_open) flush_message();
}

// A disguised xeroc the hero can see shows itself; true when it did.
static bool reveal_xeroc(EntityRec *monster) {
  if (monster->c.type != 'X' || monster->c.disguise == 'X' || hero_has(CF_BLIND)) return false;
  monster->c.disguise = 'X';
  int shown = hero_has(CF_HALLUCINATING) ? random_monster_letter() : 'X';
  mvaddch(monster->c.pos.y, monster->c.pos.x, static_cast<chtype>(shown));
  return true;
}

// Frees an item that leaves play, with its label.
static void discard_item(EntityRec *item) {
  // Goals and the last-pick pointers may still refer to the item, so they are cleared before its
  // memory goes.
  forget_goals_on(item);
  if (last_pick == item) last_pick = nullptr;
  if (prev_last_pick == item) prev_last_pick = nullptr;
  free(item->o.label);
  free(item);
}

int attack_monster_at(const GridPos *pos, EntityRec *weapon, int thrown) {
  if (!on_map(*pos)) return 0;
  EntityRec *monster = cell_at(*pos).monster;
  if (monster == nullptr) return 0;
  count = quiet = 0;
  // Being attacked frees and wakes the monster whether or not the blow lands, and it picks a goal
  // afresh.
  clear_flag(monster->c.flags, CF_HELD);
  set_flag(monster->c.flags, CF_RUNNING);
  monster->c.goal = pick_monster_goal(monster);

  if (reveal_xeroc(monster)) {
    show_message("%s", hero_has(CF_HALLUCINATING) ? "heavy!  That's a nasty critter!"
                                                  : "wait!  That's a xeroc!");
    // Uncovering the xeroc uses up a blow by hand, while a thrown weapon is already in flight and
    // still gets its roll.
    if (!thrown) return 0;
  }

  char name[64];
  snprintf(name, sizeof name, "%s", format_monster_name(monster));
  // Set ahead of the roll: in terse mode the coming message is left open, and in a fight to the
  // death there is no message to continue.
  has_hit = terse && !to_death;

  if (!roll_attack(&hero, monster, weapon, thrown)) {
    if (thrown) {
      if (!to_death) {
        if (weapon != nullptr && weapon->o.item_class == ')')
          append_message("the %s misses ", weapon_name(weapon));
        else
          append_message("you missed ");
        append_message("%s", name);
        if (!terse) flush_message();
      }
    } else {
      report_miss(nullptr, name, terse);
    }
    return 0;
  }

  if (thrown) {
    if (!to_death) {
      if (weapon != nullptr && weapon->o.item_class == ')')
        append_message("the %s hits ", weapon_name(weapon));
      else
        append_message("you hit ");
      append_message("%s", name);
      if (!terse) flush_message();
    }
  } else {
    report_hit(nullptr, name, terse);
  }

  bool confused_now = false;
  if (hero_has(CF_CAN_CONFUSE)) {
    set_flag(monster->c.flags, CF_CONFUSED);
    clear_flag(hero.c.flags, CF_CAN_CONFUSE);
    confused_now = true;
    // The hit message may still be open in terse mode; it is closed first so that the glowing
    // hands get a line of their own.
    flush_message();
    has_hit = false;
    show_message("your hands stop glowing %s", select_colour_word("red"));
  }

  // roll_attack has already taken the damage off. After kill_monster the record is given up, so
  // nothing past that call may use `monster`.
  if (monster->c.stats.hp <= 0)
    kill_monster(monster, 1);
  else if (confused_now && !hero_has(CF_BLIND))
    show_message("%s appears confused", name);
  return 1;
}

// 2 to 51 + 10 per level of gold, the amount a leprechaun takes or carries.
static int leprechaun_gold() { return 2 + random_below(50 + 10 * depth); }

// The experience of reaching `level`: 0 for level 1.
static int threshold_of(int level) {
  if (level < 2) return 0;
  if (level - 2 >= kExperienceLevels) return experience_thresholds[kExperienceLevels - 1];
  // Level 3 reads entry 1, which is 20.
  return experience_thresholds[level - 2];
}

// A wraith's or vampire's touch; a wraith also takes a level.
static void drain_life(EntityRec *monster) {
  StatBlock &me = hero.c.stats;
  int type = monster->c.type;
  int loss;
  if (type == 'W') {
    if (me.exp == 0) show_death_screen('W');
    if (--me.level <= 0) {
      me.exp = 0;
      me.level = 1;
    } else {
      // One point past the threshold keeps the level and the experience in agreement: a hero
      // drained to level 3 gets 21, which update_experience_level again counts as level 3.
      me.exp = threshold_of(me.level) + 1;
    }
    loss = roll_dice(1, 10);
  } else {
    loss = roll_dice(1, 3);
  }
  me.hp -= loss;
  // The loss of current hit points alone never kills; running out of maximum hit points does.
  if (me.hp < 1) me.hp = 1;
  me.max_hp -= loss;
  if (me.max_hp <= 0) show_death_screen(type);
  show_message("you suddenly feel weaker");
}

// A nymph takes one magic item the hero does not use; true when she did and left.
static bool nymph_steals(EntityRec *nymph) {
  EntityRec *steal = nullptr;
  int candidates = 0;
  for (EntityRec *item = hero.c.pack; item != nullptr; item = item->next) {
    if (item == cur_armor || item == cur_weapon || item == cur_ring[0] || item == cur_ring[1])
      continue;
    // The k-th candidate replaces the choice with chance 1 in k, so one pass over the pack makes
    // all candidates equally likely. Things worn or wielded were skipped above and do not count.
    if (is_item_magic(item) && random_below(++candidates) == 0) steal = item;
  }
  if (steal == nullptr) return false;
  // The nymph leaves before the theft is reported, and her pack is discarded with her; `nymph`
  // must not be used below.
  purge_monster_record(nymph->c.pos, nymph, 0);
  EntityRec *taken = take_from_pack(steal, 1, 0);
  show_message("she stole %s!", describe_item(taken, 1));
  // Should no copy of one be had, the stack stays in the pack a piece short.
  bool still_carried = false;
  for (EntityRec *item = hero.c.pack; item != nullptr && !still_carried; item = item->next)
    still_carried = item == taken;
  if (!still_carried) discard_item(taken);
  return true;
}

// The special attack of the monster's kind after a hit; true when it left the level.
static bool special_attack(EntityRec *monster, const char *name) {
  switch (monster->c.type) {
    case 'A':
      corrode_worn_armour();
      return false;
    case 'I':
      // Only the first freeze is announced. Later hits silently add 2 or 3 turns each, and a total
      // above 50 kills.
      if (no_command == 0) {
        append_message("you are frozen");
        if (!terse) append_message(" by %s", name);
        flush_message();
      }
      no_command += 2 + random_below(2);
      if (no_command > 50) show_death_screen('h');
      return false;
    case 'R':
      if (roll_saving_throw(kSaveVsPoison)) return false;
      if (hero_wears_ring(kRingOfSustainStrength)) {
        if (!to_death)
          show_message("%s", terse ? "bite has no effect" : "a bite momentarily weakens you");
      } else {
        change_strength(-1);
        show_message("%s", terse ? "a bite has weakened you"
                                 : "you feel a bite in your leg and now feel weaker");
      }
      return false;
    case 'W':
    case 'V':
      if (random_below(100) < (monster->c.type == 'W' ? 15 : 30)) drain_life(monster);
      return false;
    case 'F':
      set_flag(hero.c.flags, CF_HELD);
      // The grip tightens with each hit and is written back as the monster's own damage: after a
      // count of 3 the text is "3x1", so its next hit rolls three one-sided dice. The hit also
      // costs one extra point here.
      flytrap_hits++;
      char grip[24];
      snprintf(grip, sizeof grip, "%dx1", flytrap_hits);
      snprintf(monster->c.stats.damage, sizeof monster->c.stats.damage, "%.12s", grip);
      if (--hero.c.stats.hp <= 0) show_death_screen('F');
      return false;
    case 'L': {
      int old_purse = purse;
      purse -= leprechaun_gold();
      // One amount is always taken; a failed saving throw adds four more, each drawn separately.
      // The purse stops at 0 below.
      if (!roll_saving_throw(kSaveVsMagic))
        for (int i = 0; i < 4; i++) purse -= leprechaun_gold();
      if (purse < 0) purse = 0;
      purge_monster_record(monster->c.pos, monster, 0);
      if (purse != old_purse) show_message("your purse feels lighter");
      return true;
    }
    case 'N':
      return nymph_steals(monster);
    default:
      return false;
  }
}

int attack_hero(EntityRec *monster) {
  count = quiet = 0;
  running = false;
  if (to_death && !has_flag(monster->c.flags, CF_TARGET)) to_death = kamikaze = false;
  int type = monster->c.type;
  // The count is read back from the attacker's damage text, so the shared counter matches the
  // monster now attacking.
  if (type == 'F') flytrap_hits = read_dice_number(monster->c.stats.damage);
  reveal_xeroc(monster);

  char name[64];
  snprintf(name, sizeof name, "%s", format_monster_name(monster));
  int old_hp = hero.c.stats.hp;
  bool left = false;

  if (roll_attack(monster, &hero, nullptr, 0)) {
    // An 'I' gets no ordinary hit report, because its special attack brings its own message; its
    // misses pass in silence as well.
    if (type != 'I') {
      if (has_hit) append_message(".  ");
      report_hit(name, nullptr, 0);
    } else if (has_hit) {
      flush_message();
    }
    has_hit = false;
    // Death by the blow itself is settled before the special attack, which may take more hit
    // points or remove the monster.
    if (hero.c.stats.hp <= 0) show_death_screen(type);
    if (!kamikaze) {
      int lost = old_hp - hero.c.stats.hp;
      // max_hit is the worst loss seen so far. With a worst loss of 6, the fight to the death
      // stops once 6 or fewer hit points are left, as another such blow could kill.
      if (lost > max_hit) max_hit = lost;
      if (hero.c.stats.hp <= max_hit) to_death = false;
    }
    // A cancelled monster still wounds but has lost its special attack.
    if (!has_flag(monster->c.flags, CF_CANCELLED)) left = special_attack(monster, name);
  } else if (type != 'I') {
    if (has_hit) {
      append_message(".  ");
      has_hit = false;
    }
    if (type == 'F') {
      // A miss still squeezes: a hero in a grip of 3 loses 3 points anyway.
      hero.c.stats.hp -= flytrap_hits;
      if (hero.c.stats.hp <= 0) show_death_screen('F');
    }
    report_miss(name, nullptr, 0);
  }

  if (fight_flush && !to_death) flushinp();
  count = 0;
  draw_status_line();
  // -1 travels up through step_chasing_monster, so the monster turn makes no further use of a
  // thief that has left.
  return left ? -1 : 0;
}

void purge_monster_record(GridPos square, EntityRec *monster, int was_killed) {
  for (EntityRec *item = monster->c.pack; item != nullptr;) {
    // Taken before the item is unlinked, since dropping or discarding it changes or frees its
    // link.
    EntityRec *next = item->next;
    item->o.pos = monster->c.pos;
    unlink_node(&monster->c.pack, item);
    if (was_killed)
      drop_object_near(item, 0);
    else
      discard_item(item);
    item = next;
  }
  if (on_map(square) && cell_at(square).monster == monster) cell_at(square).monster = nullptr;
  mvaddch(square.y, square.x, static_cast<chtype>(monster->c.glyph_under));
  // Unlinking has to come before the release at the end, which either frees the record or reuses
  // its `next` link. The target flag is read in between, while the record still belongs to this
  // call.
  unlink_level_monster(monster);
  if (has_flag(monster->c.flags, CF_TARGET)) {
    to_death = kamikaze = false;
    if (fight_flush) flushinp();
  }
  release_monster_record(monster);
}

void kill_monster(EntityRec *monster, bool report) {
  hero.c.stats.exp = clamp_to_int(static_cast<int64_t>(hero.c.stats.exp) + monster->c.stats.exp);

  if (monster->c.type == 'F') {
    clear_flag(hero.c.flags, CF_HELD);
    flytrap_hits = 0;
  }
  if (monster->c.type == 'L') {
    // Outside any room the spot found is kept here instead of in a room's record.
    GridPos spot{};
    GridPos *gold_spot = monster->c.room != nullptr ? &monster->c.room->gold_spot : &spot;
    // Gold is left only on a level at least as deep as the deepest reached so far, and only if a
    // free spot was found.
    if (find_free_spot(&monster->c.pos, gold_spot) && depth >= max_depth) {
      EntityRec *gold = alloc_counted();
      if (gold != nullptr) {
        int amount = leprechaun_gold();
        // The reverse of the theft: here a successful saving throw earns the four extra amounts.
        if (roll_saving_throw(kSaveVsMagic))
          for (int i = 0; i < 4; i++) amount += leprechaun_gold();
        gold->o.item_class = '*';
        gold->o.armour = amount;
        gold->o.flags = OF_MANY;
        gold->o.count = 1;
        gold->o.launcher = -1;
        snprintf(gold->o.damage, sizeof gold->o.damage, "0x0");
        snprintf(gold->o.thrown_damage, sizeof gold->o.thrown_damage, "0x0");
        // Put into the monster's pack, so that purge_monster_record drops it along with whatever
        // else was carried.
        push_front_node(&monster->c.pack, gold);
      }
    }
  }

  char name[64];
  // Copied now, because the purge below gives up the record the name is made from.
  snprintf(name, sizeof name, "%s", format_monster_name(monster));
  purge_monster_record(monster->c.pos, monster, 1);
  if (report) {
    if (has_hit) {
      append_message(".  Defeated ");
      has_hit = false;
    } else {
      if (!terse) append_message("you have ");
      append_message("defeated ");
    }
    show_message("%s", name);
  }
  update_experience_level();
  if (fight_flush) flushinp();
}

void update_experience_level() {
  StatBlock &me = hero.c.stats;
  // Each threshold reached adds a level: 45 points pass 10, 20 and 40, which makes level 4.
  int level = 1;
  for (int i = 0; experience_thresholds[i] != 0; i++)
    if (me.exp >= experience_thresholds[i]) level++;
  int old_level = me.level < 1 ? 1 : me.level;
  me.level = level;
  // Only a rise brings hit points, one ten-sided die per level gained, so going from 1 to 3 rolls
  // two. A fall just sets the lower level.
  if (level > old_level) {
    int gain = roll_dice(level - old_level, 10);
    me.max_hp += gain;
    me.hp += gain;
    show_message("welcome to level %d", level);
  }
}
