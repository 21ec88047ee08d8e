// Combat: to-hit and damage, hit and miss messages, every special attack,
// kills and experience levels.
#include <chase.h>
#include <item_kinds.h>
#include <item_stats.h>
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <squares.h>
#include <status.h>
#include <turn_state.h>

#include <set>

#include "monster_fixture.h"

namespace {

using q5test::MonsterGame;

// Stages single blows next to the hero and compares hit points, flags, lists and screen text
// before and after. Chance is taken out where it would blur a result: one-sided dice such as 1x1
// always give 1, levels and armour classes of 40 or -40 decide the hit check whatever is rolled,
// and a chosen seed fixes the roll where the exact threshold matters. Where an effect comes by
// luck, a test repeats the blow and collects what it sees. Records used by the cur_ pointers may
// belong to a single test, so those pointers have to be cleared before the records go.
class Combat : public MonsterGame {
 protected:
  // The base set-up has to run first, as it would otherwise be free to overwrite the damage text.
  // With 1x1 a bare-handed blow at middling strength costs the target exactly 1 point.
  void SetUp() override {
    MonsterGame::SetUp();
    snprintf(hero.c.stats.damage, sizeof hero.c.stats.damage, "1x1");
  }
  // The pointers are cleared before the base class cleans up, so that none of them still names a
  // weapon, armour or ring from the test. This also covers tests that leave a wielded weapon in
  // the pack.
  void TearDown() override {
    cur_weapon = cur_armor = cur_ring[0] = cur_ring[1] = nullptr;
    MonsterGame::TearDown();
  }
  // A monster next to the hero (at 21, 10) that always hits and does no
  // damage of its own; the fight is to the death so no hit lines are shown.
  static EntityRec *attacker(int letter) {
    EntityRec *m = sure_hitter(letter, GridPos{21, 10});
    // With 0x0 a plain hit takes nothing, so a change in the hero's hit points comes from the
    // special attack. The flytrap test relies on this start, because the trap's own damage text is
    // rewritten as it grips.
    snprintf(m->c.stats.damage, sizeof m->c.stats.damage, "0x0");
    set_flag(m->c.flags, CF_TARGET);
    to_death = kamikaze = 1;
    return m;
  }
  // Makes a weapon whose dice always come to 1, wielded or thrown, so that whatever exceeds 1 in a
  // test is a bonus. The caller owns the record unless it goes into the pack.
  static EntityRec *weapon(int kind, int hit, int damage) {
    EntityRec *w = item(')', kind);
    w->o.hit_bonus = hit;
    w->o.damage_bonus = damage;
    // -1 matches no weapon kind, so no wielded weapon counts as the launcher. The arrow cases
    // below replace it with the short bow's kind.
    w->o.launcher = -1;
    snprintf(w->o.damage, sizeof w->o.damage, "1x1");
    snprintf(w->o.thrown_damage, sizeof w->o.thrown_damage, "1x1");
    return w;
  }
  // A ring keeps its bonus in the armour field, whatever the ring does: the same field serves
  // dexterity, damage and protection. The ring has no effect until the test puts it in cur_ring.
  static EntityRec *ring(int kind, int bonus) {
    EntityRec *r = item('=', kind);
    r->o.armour = bonus;
    return r;
  }
  // Looks for the record by address and never reads through m, so the question can still be asked
  // after a kill has removed the monster.
  static bool alive(const EntityRec *m) {
    for (EntityRec *rec = monster_list; rec != nullptr; rec = rec->next)
      if (rec == m) return true;
    return false;
  }
};

// Each row fixes the roll and states both outcome and damage. The number needed is 20 - level -
// armour class, less the bonuses: 20 - 1 - 5 = 14 at the start, 20 - 5 - 5 = 10 at level 5, and 20
// - 1 + 1 = 20 against armour class -1, which a roll of 19 misses. Strength 3 costs 4 on both
// counts, so 18 is needed and the damage 1 - 4 stops at 0 instead of healing the target. Strength
// 31 gives +3 to hit and +6 damage: 11 is enough and 7 points go.
TEST_F(Combat, ToHitAndDamage) {
  enum Weapon { kBare, kWielded, kCarried, kArrowFromBow, kArrowByHand };
  struct Case {
    const char *what;
    int str, level;
    Weapon weapon;
    int hit_bonus, damage_bonus;  // of the weapon
    int dexterity, more_damage;   // rings worn
    int ac;
    bool running;
    int roll;
    bool hit;
    int damage;
  };
  // Level 1 against armour class 5 needs 14 on rnd(20).
  const Case cases[] = {
      {"exactly enough", 10, 1, kBare, 0, 0, 0, 0, 5, true, 14, true, 1},
      {"one short", 10, 1, kBare, 0, 0, 0, 0, 5, true, 13, false, 0},
      {"unaware monster", 10, 1, kBare, 0, 0, 0, 0, 5, false, 10, true, 1},
      {"weak", 3, 1, kBare, 0, 0, 0, 0, 5, true, 17, false, 0},
      {"weak, hitting", 3, 1, kBare, 0, 0, 0, 0, 5, true, 18, true, 0},
      {"strength 18", 18, 1, kBare, 0, 0, 0, 0, 5, true, 13, true, 3},
      {"strength 31", 31, 1, kBare, 0, 0, 0, 0, 5, true, 11, true, 7},
      {"level 5", 10, 5, kBare, 0, 0, 0, 0, 5, true, 10, true, 1},
      {"good armour", 10, 1, kBare, 0, 0, 0, 0, -1, true, 19, false, 0},
      {"weapon bonuses", 10, 1, kWielded, 2, 3, 0, 0, 5, true, 12, true, 4},
      {"rings on the wielded weapon", 10, 1, kWielded, 0, 0, 2, 1, 5, true, 12, true, 2},
      {"rings not on a thrown dagger", 10, 1, kCarried, 0, 0, 2, 1, 5, true, 12, false, 0},
      {"arrow from the bow", 10, 1, kArrowFromBow, 0, 0, 0, 0, 5, true, 13, true, 3},
      {"arrow by hand", 10, 1, kArrowByHand, 0, 0, 0, 0, 5, true, 14, true, 2},
  };
  for (const Case &c : cases) {
    hero.c.stats.str = c.str;
    hero.c.stats.level = c.level;
    EntityRec *target = monster('Z', GridPos{21, 10});
    target->c.stats.ac = c.ac;
    target->c.stats.hp = 100;
    // A monster that is not running is unaware and is 4 easier to hit, which is why a roll of 10
    // is enough in the third row. The flag is therefore part of the case.
    if (c.running) set_flag(target->c.flags, CF_RUNNING);
    EntityRec *w = nullptr;
    EntityRec *bow = nullptr;
    int thrown = 0;
    switch (c.weapon) {
      case kBare:
        break;
      case kWielded:
        w = cur_weapon = weapon(kWeaponMace, c.hit_bonus, c.damage_bonus);
        break;
      case kCarried:
        w = weapon(kWeaponDagger, 0, 0);
        // The dagger is thrown while the mace stays in hand, so the dexterity and damage rings go
        // with the mace. The dagger still needs 14, and the roll of 12 misses.
        cur_weapon = bow = weapon(kWeaponMace, 0, 0);
        thrown = 1;
        break;
      case kArrowFromBow:
      case kArrowByHand:
        w = weapon(kWeaponArrow, 0, 0);
        w->o.flags = OF_MISSILE | OF_MANY;
        // The arrow's two dice texts differ on purpose. From the matching bow it uses the thrown
        // 1x1 plus the bow's +1 to hit and +2 damage: 13 hits for 3. By hand it uses the plain 2x1
        // with no bonus: 14 hits for 2.
        w->o.launcher = kWeaponShortBow;
        snprintf(w->o.damage, sizeof w->o.damage, "2x1");
        if (c.weapon == kArrowFromBow) cur_weapon = bow = weapon(kWeaponShortBow, 1, 2);
        thrown = 1;
        break;
    }
    EntityRec *dex = ring(kRingDexterity, c.dexterity);
    EntityRec *more = ring(kRingIncreaseDamage, c.more_damage);
    // A ring with bonus 0 is made but not worn, so the rows without rings test empty fingers, not
    // a ring that adds nothing.
    cur_ring[0] = c.dexterity ? dex : nullptr;
    cur_ring[1] = c.more_damage ? more : nullptr;

    // The seed is set last, directly before the attack, because a random draw in between would use
    // up the chosen roll.
    seed = seed_giving(20, c.roll);
    EXPECT_EQ(roll_attack(&hero, target, w, thrown), c.hit) << c.what;
    EXPECT_EQ(100 - target->c.stats.hp, c.damage) << c.what;

    // Takes the target off the square so that the next row can place its own there.
    cell_at(target->c.pos).monster = nullptr;
    cur_weapon = nullptr;
    cur_ring[0] = cur_ring[1] = nullptr;
    // For a wielded weapon w and cur_weapon are the same record and bow stays null, so nothing is
    // freed twice. The cur_ pointers were cleared above and do not outlive the records.
    free(w);
    free(bow);
    free(dex);
    free(more);
  }
}

TEST_F(Combat, MonsterAgainstTheHerosArmour) {
  // Worn armour 3 and a +1 ring of protection make armour class 2; the hero
  // never counts as running, so the monster gets +4: it needs 13.
  EntityRec *armour = item(']', 3);
  armour->o.armour = 3;
  cur_armor = armour;
  EntityRec *protection = ring(kRingProtection, 1);
  cur_ring[0] = protection;
  EntityRec *zombie = chaser('Z', GridPos{21, 10});
  snprintf(zombie->c.stats.damage, sizeof zombie->c.stats.damage, "1x1");
  // Level 1 against armour class 2 gives 20 - 1 - 2 = 17, and the +4 brings it down to 13.
  zombie->c.stats.level = 1;
  seed = seed_giving(20, 12);
  EXPECT_FALSE(roll_attack(zombie, &hero, nullptr, 0));
  seed = seed_giving(20, 13);
  EXPECT_TRUE(roll_attack(zombie, &hero, nullptr, 0));
  // The two attacks together cost 1 of the hero's 12 points: the roll of 12 did no harm, the roll
  // of 13 did 1.
  EXPECT_EQ(hero.c.stats.hp, 11);
  cur_armor = nullptr;
  cur_ring[0] = nullptr;
  free(armour);
  free(protection);
}

TEST_F(Combat, AttackPartsRollEachOnTheirOwn) {
  struct Case {
    const char *damage;
    int level;
    bool hit;
    int loss;
    int draws;  // of the generator
  };
  const Case cases[] = {
      {"1x1/1x1/1x1", 40, true, 3, 6},     // three checks, three one-sided dice
      {"0x0", 40, true, 0, 1},             // hits for nothing
      {"1x8/1x8/3x10", -40, false, 0, 3},  // three separate misses
      {"1x1/7", 40, true, 1, 2},           // the scan ends at a part without "x"
  };
  for (const Case &c : cases) {
    EntityRec *m = chaser('D', GridPos{21, 10});
    // Level 40 or -40 settles the hit check for whatever the seed gives, and strength 10 adds
    // nothing to hit or damage. The loss is then the sum of the dice alone.
    m->c.stats.level = c.level;
    m->c.stats.str = 10;
    snprintf(m->c.stats.damage, sizeof m->c.stats.damage, "%s", c.damage);
    hero.c.stats.hp = 50;
    seed = 99;
    // Works out where the generator stands after the expected number of draws. A draw advances the
    // seed by one step whatever its range, so random_below(2) can stand in for both hit checks and
    // dice. A missed part costs one draw, its check, because its dice are not rolled.
    for (int i = 0; i < c.draws; i++) random_below(2);
    uint32_t after_draws = seed;
    seed = 99;
    EXPECT_EQ(roll_attack(m, &hero, nullptr, 0), c.hit) << c.damage;
    EXPECT_EQ(50 - hero.c.stats.hp, c.loss) << c.damage;
    EXPECT_EQ(seed, after_draws) << c.damage;
    cell_at(m->c.pos).monster = nullptr;
  }
}

TEST_F(Combat, HitAndMissLines) {
  struct Case {
    int terse;
    bool hero_hits;  // else the hero misses
    const char *expected;
  };
  const Case cases[] = {
      {1, true, "You hit"},
      {1, false, "You miss"},
  };
  for (const Case &c : cases) {
    terse = c.terse;
    EntityRec *m = monster('Z', GridPos{21, 10});
    m->c.stats.hp = 100;
    // Armour class 40 makes the number needed negative and -40 puts it far above 19, so the row
    // decides between hit and miss without a chosen seed.
    m->c.stats.ac = c.hero_hits ? 40 : -40;
    attack_monster_at(&m->c.pos, nullptr, 0);
    // A terse line is held back so that the next blow can join it. It has to be flushed before it
    // can be read, and has_hit is cleared afterwards so that the next row starts a line of its
    // own.
    flush_message();
    EXPECT_EQ(take_message(), c.expected);
    has_hit = 0;
    cell_at(m->c.pos).monster = nullptr;
  }
  // Long forms name both sides with one of the verbs.
  terse = 0;
  std::set<std::string> lines;
  // Sixty blows give all four wordings a chance to appear. The set drops repeats, and comparing it
  // as a whole also fails on a wording that is not listed.
  for (uint32_t s = 1; s <= 60; s++) {
    EntityRec *m = monster('Z', GridPos{21, 10});
    m->c.stats.hp = 100;
    m->c.stats.ac = 40;
    attack_monster_at(&m->c.pos, nullptr, 0);
    lines.insert(take_message());
    cell_at(m->c.pos).monster = nullptr;
  }
  EXPECT_EQ(lines, (std::set<std::string>{"You scored an excellent hit on the zombie",
                                          "You hit the zombie", "You have injured the zombie",
                                          "You swing and hit the zombie"}));
}

TEST_F(Combat, TerseBlowsShareOneLine) {
  terse = 1;
  EntityRec *m = chaser('Z', GridPos{21, 10});
  m->c.stats.hp = 100;
  m->c.stats.ac = 40;
  m->c.stats.level = 40;
  snprintf(m->c.stats.damage, sizeof m->c.stats.damage, "0x0");
  attack_monster_at(&m->c.pos, nullptr, 0);
  EXPECT_EQ(has_hit, 1);
  // The zombie's blow in its own turn completes the line the hero's blow began. Level 40 makes it
  // hit, and 0x0 keeps the hero unharmed.
  run_monster_turns(0);
  EXPECT_EQ(take_message(), "You hit.  The zombie hit");
  EXPECT_EQ(has_hit, 0);
}

TEST_F(Combat, UnseenMonsterIsSomething) {
  hero.c.flags = CF_BLIND;
  EntityRec *m = monster('Z', GridPos{21, 10});
  EXPECT_STREQ(format_monster_name(m), "something");
  terse = 1;
  EXPECT_STREQ(format_monster_name(m), "it");
  // Sensing monsters outweighs blindness. Terse is still on here, so it shortens the name of an
  // unseen monster but not that of a known one.
  hero.c.flags = CF_BLIND | CF_SENSE_MONSTERS;
  EXPECT_STREQ(format_monster_name(m), "the zombie");
}

TEST_F(Combat, AquatorRustsArmour) {
  EntityRec *armour = item(']', 3);
  armour->o.armour = 6;
  cur_armor = armour;
  EntityRec *aquator = attacker('A');
  attack_hero(aquator);
  // A higher armour number protects less, so going from 6 to 7 is the damage done by rust.
  EXPECT_EQ(armour->o.armour, 7);
  EXPECT_EQ(take_message(), "Your armor appears to be weaker now. Oh my!");
  set_flag(aquator->c.flags, CF_CANCELLED);
  attack_hero(aquator);
  EXPECT_EQ(armour->o.armour, 7);  // a cancelled monster has no special attack
  cur_armor = nullptr;
  free(armour);
}

TEST_F(Combat, IceMonsterFreezes) {
  EntityRec *ice = attacker('I');
  attack_hero(ice);
  EXPECT_GE(no_command, 2);
  EXPECT_LE(no_command, 3);
  EXPECT_EQ(take_message(), "You are frozen by the ice monster");
  // The second freeze adds 2 or 3 turns to those still left; it does not restart the count. The
  // message depends on no_command having been 0 before the blow.
  int first = no_command;
  attack_hero(ice);
  EXPECT_GE(no_command, first + 2);
  EXPECT_LE(no_command, first + 3);
  EXPECT_EQ(take_message(), "");  // frozen already: no new line
}

TEST_F(Combat, RattlesnakeBiteWeakens) {
  EntityRec sustain = {};
  sustain.o.item_class = '=';
  sustain.o.kind = 2;  // sustain strength
  for (bool sustained : {false, true}) {
    cur_ring[0] = sustained ? &sustain : nullptr;
    std::set<std::string> lines;
    // Whether the poison takes hold is a matter of luck, so forty bites are collected. Without the
    // ring the weakening line must turn up; with it that line must never appear and the momentary
    // one takes its place.
    for (uint32_t s = 1; s <= 40; s++) {
      EntityRec *snake = attacker('R');
      to_death = 0;  // so the sustained bite is reported
      clear_flag(snake->c.flags, CF_TARGET);
      keys(" ");  // past the hit line
      attack_hero(snake);
      lines.insert(take_message());
      // A bite that brings no second line may leave the space unread, and it would then answer a
      // prompt in a later pass.
      drain_keys();
      cell_at(snake->c.pos).monster = nullptr;
    }
    if (sustained) {
      EXPECT_TRUE(lines.count("A bite momentarily weakens you"));
      EXPECT_FALSE(lines.count("You feel a bite in your leg and now feel weaker"));
    } else {
      EXPECT_TRUE(lines.count("You feel a bite in your leg and now feel weaker"));
      EXPECT_FALSE(lines.count("A bite momentarily weakens you"));
    }
  }
  cur_ring[0] = nullptr;
}

// A wraith takes a level and sets experience to one more than the new level's start: from level 3
// to 2 that is 10 + 1 = 11, from 2 to 1 it is 1. At level 1 no level is left to take, so the level
// stays and experience falls to 0. A vampire leaves both alone and takes at most 3 hit points,
// against a wraith's 10.
TEST_F(Combat, WraithAndVampireDrain) {
  struct Case {
    int letter;
    int level, exp;
    int new_level, new_exp;
    int most_loss;
  };
  const Case cases[] = {
      {'W', 3, 25, 2, 11, 10},
      {'W', 2, 12, 1, 1, 10},
      {'W', 1, 5, 1, 0, 10},
      {'V', 3, 25, 3, 25, 3},
  };
  for (const Case &c : cases) {
    bool drained = false;
    for (uint32_t s = 1; s <= 100 && !drained; s++) {
      hero.c.stats.level = c.level;
      hero.c.stats.exp = c.exp;
      hero.c.stats.hp = hero.c.stats.max_hp = 30;
      EntityRec *m = attacker(c.letter);
      attack_hero(m);
      cell_at(m->c.pos).monster = nullptr;
      // The drain comes by chance. Unchanged maximum hit points mean this blow was an ordinary
      // one, so the hero is restored and hit again, up to 100 times.
      if (hero.c.stats.max_hp == 30) continue;
      drained = true;
      int loss = 30 - hero.c.stats.max_hp;
      EXPECT_GE(loss, 1);
      EXPECT_LE(loss, c.most_loss);
      EXPECT_EQ(hero.c.stats.hp, 30 - loss);
      EXPECT_EQ(hero.c.stats.level, c.new_level) << static_cast<char>(c.letter) << c.level;
      EXPECT_EQ(hero.c.stats.exp, c.new_exp) << static_cast<char>(c.letter) << c.level;
      EXPECT_EQ(take_message(), "You suddenly feel weaker");
      // Working the level out again from the reduced experience must not undo the drain. 11 lies
      // in level 2, which starts at 10.
      update_experience_level();
      EXPECT_EQ(hero.c.stats.level, c.new_level);  // experience and level agree
    }
    EXPECT_TRUE(drained);
  }
}

// Hit points go 12, 11, 9, 7. The first hit takes 1 and sets the damage to 1x1; the second does
// that 1 and squeezes for 1 more; the third misses, but the two hits counted so far still cost 2.
// Killing the trap must release the hero and reset the count, or the next flytrap would start with
// a stronger grip.
TEST_F(Combat, VenusFlytrapHoldsAndSqueezes) {
  EntityRec *trap = attacker('F');
  attack_hero(trap);
  EXPECT_TRUE(has_flag(hero.c.flags, CF_HELD));
  EXPECT_EQ(flytrap_hits, 1);
  EXPECT_STREQ(trap->c.stats.damage, "1x1");
  EXPECT_EQ(hero.c.stats.hp, 11);
  attack_hero(trap);  // its grip does 1 and squeezes 1 more
  EXPECT_EQ(flytrap_hits, 2);
  EXPECT_STREQ(trap->c.stats.damage, "2x1");
  EXPECT_EQ(hero.c.stats.hp, 9);
  trap->c.stats.level = -40;  // a miss still squeezes
  attack_hero(trap);
  EXPECT_EQ(hero.c.stats.hp, 7);
  kill_monster(trap, 0);
  EXPECT_FALSE(has_flag(hero.c.flags, CF_HELD));
  EXPECT_EQ(flytrap_hits, 0);
}

TEST_F(Combat, LeprechaunStealsGoldAndVanishes) {
  purse = 1000;
  EntityRec *leprechaun = attacker('L');
  // -1 tells the caller that the attacker is gone, so its pointer must not be used after the call.
  EXPECT_EQ(attack_hero(leprechaun), -1);
  EXPECT_LT(purse, 1000 - 1);
  // At least 2 pieces are taken and at most 5 * 61 = 305, which leaves 695 to 998.
  EXPECT_GE(purse, 1000 - 5 * 61);
  EXPECT_EQ(monster_list, nullptr);
  EXPECT_EQ(cell_at(GridPos{21, 10}).monster, nullptr);
  EXPECT_EQ(take_message(), "Your purse feels lighter");

  purse = 0;
  EXPECT_EQ(attack_hero(attacker('L')), -1);
  EXPECT_EQ(purse, 0);
  EXPECT_EQ(monster_list, nullptr);
  EXPECT_EQ(take_message(), "");  // nothing taken, nothing said

  // One that misses takes nothing and stays.
  purse = 100;
  EntityRec *clumsy = attacker('L');
  clumsy->c.stats.level = -40;
  EXPECT_EQ(attack_hero(clumsy), 0);
  EXPECT_EQ(purse, 100);
  EXPECT_EQ(monster_list, clumsy);
}

// The sword's bonuses make it magic, but it is in the hero's hand and so cannot be taken. The
// second item is not magic. The theft therefore fails until the potions arrive, and it then takes
// one of three, which leaves the number of pack entries at 3.
TEST_F(Combat, NymphStealsOneMagicItemNotInUse) {
  EntityRec *sword = weapon(1, 2, 2);  // magic, but wielded
  add_item_to_pack(sword, 1);
  cur_weapon = sword;
  add_item_to_pack(item(':', 0, 2), 1);
  EntityRec *nymph = attacker('N');
  EXPECT_EQ(attack_hero(nymph), 0);
  EXPECT_EQ(monster_list, nymph);  // nothing to steal: she stays
  EXPECT_EQ(pack_entries(), 2);

  EntityRec *potions = item('!', 3, 3);
  add_item_to_pack(potions, 1);
  take_message();
  EXPECT_EQ(attack_hero(nymph), -1);
  EXPECT_EQ(monster_list, nullptr);
  EXPECT_EQ(potions->o.count, 2);  // one of the stack
  EXPECT_EQ(pack_entries(), 3);
  std::string line = take_message();
  // The item's name in the middle is left open; the start and the closing mark are what is
  // checked.
  EXPECT_EQ(line.rfind("She stole ", 0), 0u) << line;
  EXPECT_EQ(line.back(), '!');
}

TEST_F(Combat, XerocRevealedByABlow) {
  EntityRec *xeroc = monster('X', GridPos{21, 10});
  ASSERT_NE(xeroc->c.disguise, 'X');
  xeroc->c.stats.ac = 40;
  int hp = xeroc->c.stats.hp;
  EXPECT_EQ(attack_monster_at(&xeroc->c.pos, nullptr, 0), 0);
  EXPECT_EQ(xeroc->c.disguise, 'X');
  EXPECT_EQ(screen_at(xeroc->c.pos), 'X');
  // Armour class 40 would make this blow a sure hit, so unchanged hit points show that the
  // discovery uses up the attack.
  EXPECT_EQ(xeroc->c.stats.hp, hp);
  EXPECT_EQ(take_message(), "Wait!  That's a xeroc!");
}

TEST_F(Combat, GlowingHandsConfuse) {
  set_flag(hero.c.flags, CF_CAN_CONFUSE);
  EntityRec *m = monster('Z', GridPos{21, 10});
  m->c.stats.ac = 40;
  m->c.stats.hp = 100;
  keys("  ");
  attack_monster_at(&m->c.pos, nullptr, 0);
  EXPECT_TRUE(has_flag(m->c.flags, CF_CONFUSED));
  EXPECT_FALSE(has_flag(hero.c.flags, CF_CAN_CONFUSE));
  EXPECT_EQ(take_message(), "The zombie appears confused");
  // The screen line starts with a capital, while last_message keeps the text as it was given.
  EXPECT_EQ(std::string(last_message), "the zombie appears confused");
}

// The bat's 7 points stay below the 10 needed for level 2, so only the kill is reported. The emu's
// 5 bring the total to 12 and the hero climbs.
TEST_F(Combat, KillGivesExperienceAndTheMessage) {
  EntityRec *bat = monster('B', GridPos{21, 10});
  bat->c.stats.ac = 40;
  bat->c.stats.hp = 1;
  bat->c.stats.exp = 7;
  keys(" ");
  EXPECT_EQ(attack_monster_at(&bat->c.pos, nullptr, 0), 1);
  EXPECT_EQ(monster_list, nullptr);
  EXPECT_EQ(cell_at(GridPos{21, 10}).monster, nullptr);
  EXPECT_EQ(hero.c.stats.exp, 7);
  EXPECT_EQ(take_message(), "You have defeated the bat");
  draw_status_line();
  EXPECT_NE(row(23).find("Exp: 1/7"), std::string::npos) << row(23);

  terse = 1;
  EntityRec *emu = monster('E', GridPos{21, 10});
  emu->c.stats.ac = 40;
  emu->c.stats.hp = 1;
  emu->c.stats.exp = 5;
  keys(" ");
  attack_monster_at(&emu->c.pos, nullptr, 0);
  EXPECT_EQ(take_message(), "Welcome to level 2");
  EXPECT_EQ(std::string(last_message), "welcome to level 2");
}

TEST_F(Combat, TerseKillJoinsTheHit) {
  terse = 1;
  EntityRec *bat = monster('B', GridPos{21, 10});
  bat->c.stats.ac = 40;
  bat->c.stats.hp = 1;
  EntityRec *potion = item('!', 0);
  push_front_node(&bat->c.pack, potion);
  attack_monster_at(&bat->c.pos, nullptr, 0);
  EXPECT_EQ(take_message(), "You hit.  Defeated the bat");
  // What it carried falls around where it died.
  ASSERT_EQ(level_objects, potion);
  // A squared distance of 2 is one diagonal step, so the potion lies on the bat's square or on one
  // of the eight around it.
  EXPECT_LE(distance_squared(potion->o.pos, GridPos{21, 10}), 2);
  EXPECT_EQ(level_map[potion->o.pos.x][potion->o.pos.y].glyph, '!');
}

TEST_F(Combat, LeprechaunOutsideAnyRoomStillDies) {
  level_map[5][3].glyph = '.';
  EntityRec *leprechaun = monster('L', GridPos{5, 3});
  take_message();  // "in some bizarre place"
  EXPECT_EQ(leprechaun->c.room, nullptr);
  GridPos gold_spot = room_table[0].gold_spot;
  // Read before the kill, since the record may not be used afterwards.
  int worth = leprechaun->c.stats.exp;
  keys("    ");  // past the lines the kill brings
  kill_monster(leprechaun, 0);
  drain_keys();
  EXPECT_FALSE(alive(leprechaun));
  EXPECT_EQ(level_map[5][3].monster, nullptr);
  // With no room to refer to, the kill must leave the first room's gold spot untouched.
  EXPECT_TRUE(same_pos(room_table[0].gold_spot, gold_spot));
  EXPECT_EQ(hero.c.stats.exp, worth);
  // Its gold fell where it stood.
  ASSERT_NE(level_objects, nullptr);
  EXPECT_EQ(level_objects->o.item_class, '*');
  EXPECT_TRUE(same_pos(level_objects->o.pos, GridPos{5, 3}));
  // For gold the armour field holds the amount.
  EXPECT_GE(level_objects->o.armour, 2);
}

TEST_F(Combat, ExperienceLevels) {
  struct Case {
    int exp, level;
  };
  const Case cases[] = {{0, 1},     {9, 1},     {10, 2},       {39, 3},       {40, 4},
                        {5199, 10}, {5200, 11}, {7999999, 20}, {8000000, 21}, {2000000000, 21}};
  for (const Case &c : cases) {
    hero.c.stats.level = 21;  // no climb, no message
    hero.c.stats.exp = c.exp;
    update_experience_level();
    EXPECT_EQ(hero.c.stats.level, c.level) << c.exp;
  }
  hero.c.stats.level = 1;
  hero.c.stats.exp = 45;
  hero.c.stats.hp = 5;
  hero.c.stats.max_hp = 12;
  update_experience_level();
  // 45 points reach level 4, which starts at 40, so one call climbs three levels. With 1 to 10
  // points for each, the gain is 3 to 30. It is added to current and maximum hit points alike, and
  // a single message names the final level.
  EXPECT_EQ(hero.c.stats.level, 4);
  int gain = hero.c.stats.max_hp - 12;
  EXPECT_GE(gain, 3);
  EXPECT_LE(gain, 30);
  EXPECT_EQ(hero.c.stats.hp, 5 + gain);
  EXPECT_EQ(take_message(), "Welcome to level 4");
}

}  // namespace
