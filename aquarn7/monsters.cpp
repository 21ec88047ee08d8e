// Monster kinds and creation: the difficulty, the kind chooser, filling a
// record from its row, placing monsters, their loot and what a monster
// undoes when it leaves play.
#include <advanced/exits.h>
#include <chance.h>
#include <chase.h>
#include <curses.h>
#include <daemons.h>
#include <encumbrance.h>
#include <hero_stats.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <movement.h>
#include <rooms.h>
#include "game_state.h"
#include <squares.h>
#include <surroundings.h>
#include "windows.h"
#include <throwing.h>
#include <timers.h>
#include "turn_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int32_t kRingAggravateMonster = 6;
constexpr int32_t kScareMonsterKind = 7;
constexpr int32_t kQuillRelic = 13;
constexpr int kFoodClassRow = 2;               // the food row of the item class table
constexpr int32_t kMaxIntelligenceLevel = 35;  // past this difficulty monsters grow

// Weapon kinds of the weapon table that monsters are given.
constexpr int32_t kMace = 0, kLongSword = 1, kShortBow = 2, kArrow = 3, kDagger = 4, kRock = 5,
                  kTwoHandedSword = 6, kSling = 7, kDart = 8, kCrossbow = 9, kCrossbowBolt = 10,
                  kTrident = 12, kSpetum = 13, kBardiche = 14, kPike = 15, kBastardSword = 16,
                  kHalberd = 17, kBattleAxe = 18;
// The weapon a monster that carries weapons gets, by a draw of 12.
constexpr int32_t kLootWeapons[12] = {kDagger,  kBattleAxe,    kMace,   kLongSword,
                                      kPike,    kHalberd,      kSpetum, kBardiche,
                                      kTrident, kBastardSword, kDart,   kTwoHandedSword};

// The relics a unique monster may carry, in the order they are made.
struct RelicKeeper {
  int32_t relic;
  uint32_t flag;
};
// The order shows in the pack too. Each relic is pushed at the head as it is made, so a monster
// flagged for relics 6 and 14 ends up with 14 in front of 6.
constexpr RelicKeeper kRelicOrder[kRelicKinds] = {
    {0, CF_CARRIES_RELIC_0},   {1, CF_CARRIES_RELIC_1},   {2, CF_CARRIES_RELIC_2},
    {3, CF_CARRIES_RELIC_3},   {4, CF_CARRIES_RELIC_4},   {5, CF_CARRIES_RELIC_5},
    {6, CF_CARRIES_RELIC_6},   {14, CF_CARRIES_RELIC_14}, {7, CF_CARRIES_RELIC_7},
    {11, CF_CARRIES_RELIC_11}, {12, CF_CARRIES_RELIC_12}, {13, CF_CARRIES_RELIC_13},
    {9, CF_CARRIES_RELIC_9},   {10, CF_CARRIES_RELIC_10}, {8, CF_CARRIES_RELIC_8},
    {15, CF_CARRIES_RELIC_15}};

// What a disguised monster with an empty pack looks like, by a draw of 10;
// 0 stands for another monster's glyph.
constexpr char kDisguises[10] = {'*', '!', '?', ':', ')', ']', '=', '/', 0, ';'};

// The classes the quartermaster stocks, by a draw of 9, with the carry flag
// each sets.
// An item category of the random-item maker and the flag that says the
// monster carries such things.
struct Stock {
  int32_t category;
  uint32_t flag;
};
// Armour and weapons fill two entries each, so each comes up two times in nine and the other five
// classes once in nine.
constexpr Stock kStock[9] = {
    {kArmourCategory, CF_CARRIES_ARMOUR},  {kArmourCategory, CF_CARRIES_ARMOUR},
    {kWeaponCategory, CF_CARRIES_WEAPONS}, {kWeaponCategory, CF_CARRIES_WEAPONS},
    {kStickCategory, CF_CARRIES_STICKS},   {kRingCategory, CF_CARRIES_RINGS},
    {kScrollCategory, CF_CARRIES_SCROLLS}, {kPotionCategory, CF_CARRIES_POTIONS},
    {kMiscMagicCategory, CF_CARRIES_MAGIC}};

int map_char_at(GridPos p) { return map_char(p.y, p.x); }

const MonsterKind &row_of(int32_t kind) {
  // A kind outside the table falls back to row 0, so callers may index with an unchecked number
  // and still get a valid row.
  return monster_kind_table[kind >= 0 && kind < kMonsterKinds ? kind : 0];
}

// Reads a number from the text, moving past it; 0 when there is none.
int32_t read_number(const char *&text) {
  int32_t value = 0;
  while (*text >= '0' && *text <= '9') {
    // Once the value has reached 100000, further digits are skipped but not added. The result
    // stays at or below 999999 and cannot overflow, while the text still ends up past the whole
    // number.
    if (value < 100000) value = value * 10 + (*text - '0');
    ++text;
  }
  return value;
}

// The dice of a hit-dice text "NdM+P"; without a "d" the sides are 8.
struct HitDice {
  int32_t count;
  int32_t sides;
  int32_t plus;
};
HitDice parse_hit_dice(const char *text) {
  // The count is read first and moves the text on, so the next test looks at the character after
  // it. "3d6+2" gives 3, 6 and 2; a plain "4" gives 4, 8 and 0.
  HitDice dice{read_number(text), 8, 0};
  if (*text != 'd') return dice;
  ++text;
  dice.sides = read_number(text);
  if (*text == '+') {
    ++text;
    dice.plus = read_number(text);
  }
  return dice;
}

// Intelligence from "lo-hi" or "n".
int32_t roll_intelligence(const char *text, bool use_max) {
  const int32_t lo = read_number(text);
  if (*text != '-') return lo;
  ++text;
  const int32_t hi = read_number(text);
  if (use_max) return hi;
  // The upper end is left out of the random draw: "8-12" gives 8 to 11, and 12 comes only with
  // `use_max`. A span of zero or less returns the low end, which also avoids a remainder by zero.
  return hi - lo > 0 ? lo + next_random() % (hi - lo) : lo;
}

// A new item pushed at the head of the monster's pack at its square.
void carry(CreatureRec *monster, ListNode *node) {
  // The item takes the monster's square, so the monster's position must be set before anything is
  // put in its pack.
  static_cast<ItemRec *>(node->data)->pos = monster->pos;
  link_node_front(monster->pack, node);
}

// A bonus of the monster's missile weapons: 0 three times in four, else 1 to
// 3, positive two times in three.
int32_t missile_bonus() {
  if (next_random() % 4 < 3) return 0;
  const int32_t size = next_random() % 3 + 1;
  // Over all draws a bonus is positive one time in six and negative one time in twelve.
  return next_random() % 3 < 2 ? size : -size;
}

// A launcher or missile of an armed monster, before its weapon values.
ListNode *make_missile_weapon(int32_t kind) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *item = static_cast<ItemRec *>(node->data);
  item->class_char = WEAPON;
  item->kind_index = kind;
  item->hit_bonus = missile_bonus();
  item->damage_bonus = missile_bonus();
  // The dice texts and the count are filled before set_weapon_stats runs, so nothing here
  // overwrites what that call sets for the kind.
  snprintf(item->hit_dice, sizeof item->hit_dice, "%s", "0d0");
  snprintf(item->thrown_dice, sizeof item->thrown_dice, "%s", "0d0");
  item->value = 11;
  item->count = 1;
  set_weapon_stats(item, kind);
  return node;
}

// An armed monster's launcher with its missiles, the missiles first in the pack.
void arm_monster(CreatureRec *monster) {
  // Of 100 draws, 0 to 9 give the crossbow, 10 to 69 the short bow, and the remaining 30 leave the
  // sling and rock set below.
  const int32_t pick = next_random() % 100;
  int32_t launcher = kSling, missile = kRock;
  if (pick < 10) {
    launcher = kCrossbow;
    missile = kCrossbowBolt;
  } else if (pick < 70) {
    launcher = kShortBow;
    missile = kArrow;
  }
  ListNode *first = make_missile_weapon(launcher);
  ListNode *second = make_missile_weapon(missile);
  carry(monster, first);
  carry(monster, second);
}

bool loot_roll(const CreatureRec *monster, uint32_t flag, int32_t chance) {
  // The flag is tested first, so a monster without it uses up no random number. A chance of 100 or
  // more succeeds whenever the flag is set.
  return has_flag(*monster, flag) && next_random() % 100 < chance;
}

}  // namespace

// Time raises the difficulty even if the hero stays put: at depth 3 on turn 2400 the second term
// is 2400 / 600 + 1 = 5, so the answer is 5.
int32_t difficulty_level() { return std::max(depth, turn_counter / 600 + 1); }

const char *monster_kind_name(int32_t row) {
  if (row < 0 || row >= kMonsterKinds) return nullptr;
  return monster_kind_table[row].name;
}

int32_t choose_monster_kind(bool wandering, bool no_lords) {
  if (wandering && monster_wanders[kQuartermasterKind] != 0) {
    // The quartermaster gets his own roll before the difficulty is looked at: charisma 16 gives
    // him 4 chances in 100. Charisma below 4 gives none.
    if (next_random() % 100 < hero.stats.cha / 4) return kQuartermasterKind;
  }
  int32_t n = difficulty_level();
  int32_t tries = 0;
  // The window is twelve rows ending at row 3n: at difficulty 5 the base is 3 and the draw gives
  // rows 4 to 15. At difficulty 1 the base is -9, so most draws fall below 1 and are taken again
  // from rows 1 to 3.
  int32_t base = 3 * n - 12;
  for (;;) {
    if (tries <= 120) {
      ++tries;
    } else {
      // When more than 120 draws have failed, the window slides down three rows and the count
      // starts again. This ends the search if every row in reach is barred; once the difficulty
      // reaches 0 the game exits with a message.
      tries = 0;
      --n;
      base -= 3;
      if (n <= 0) exit_with_message("Quarn could not find a monster to make");
    }
    int32_t k = next_random() % 12 + 1 + base;
    if (k < 1) k = next_random() % 3 + 1;
    // Rows past the ordinary ones are replaced according to `no_lords`: with it, by a draw from 86
    // to 97; without it, only a row past the last kind is replaced, by a draw from 86 to 124, and
    // the others stand.
    if (k > kLastOrdinaryKind) {
      if (no_lords)
        k = next_random() % 12 + 86;
      else if (k > kLastMonsterKind)
        k = next_random() % 39 + 86;
    }
    // A zero in monster_made bars a kind; fill_monster_record writes it for a unique monster. A
    // wanderer must pass both tables, otherwise the loop draws again.
    if (monster_made[k] != 0 && (!wandering || monster_wanders[k] != 0)) return k;
  }
}

int32_t find_monster_by_char(int ch) {
  const int32_t level = difficulty_level();
  // The search goes down from row 3 * level before it goes up, so a glyph shared by several rows
  // gives the highest row within the difficulty if there is one. At level 4 that is rows 12 to 1,
  // then 13 upward. The 64-bit product keeps a huge level from overflowing, and row 0 is not
  // searched.
  const int32_t top = std::min<int64_t>(3 * static_cast<int64_t>(level), kMonsterKinds - 1);
  for (int32_t row = top; row >= 1; --row)
    if (monster_kind_table[row].glyph == ch) return row;
  for (int64_t row = 3 * static_cast<int64_t>(level) + 1; row < kMonsterKinds; ++row)
    if (monster_kind_table[row].glyph == ch) return static_cast<int32_t>(row);
  return 0;
}

void fill_monster_record(ListNode *node, int32_t kind, GridPos spot, bool use_max) {
  const MonsterKind &row = row_of(kind);
  const int32_t level = difficulty_level();
  link_node_front(monster_list, node);
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  monster->kind_index = static_cast<int16_t>(kind);
  monster->letter = row.glyph;
  monster->class_index = kMonsterClass;
  monster->action = kActionNone;
  monster->pos = spot;
  monster->prev_pos = spot;
  // The map character is kept before the letter is drawn, as the record of what lies under the
  // monster.
  monster->under_char = static_cast<char>(map_char_at(spot));
  mvwaddch(monster_window, spot.y, spot.x,
           static_cast<chtype>(static_cast<unsigned char>(row.glyph)));

  StatBlock &stats = monster->stats;
  stats.level = row.level;
  stats.ac = row.ac;
  stats.str = row.str;
  stats.dex = row.dex;
  snprintf(stats.damage, sizeof stats.damage, "%s", row.damage);
  HitDice dice = parse_hit_dice(row.hit_dice);
  // Each level past 35 adds one monster level, every second a hit die, and every fourth takes a
  // point off the armour class. At difficulty 43 that is +8 levels, +4 dice and -2 armour class.
  // The dice must grow before the hit points are rolled.
  if (level > kMaxIntelligenceLevel) {
    stats.level += level - kMaxIntelligenceLevel;
    dice.count += (level - kMaxIntelligenceLevel) / 2;
    stats.ac -= (level - kMaxIntelligenceLevel) / 4;
  }
  if (use_max) {
    stats.hp = dice.count * dice.sides + dice.plus;
  } else {
    stats.hp = dice.plus;
    for (int32_t i = 0; i < dice.count; ++i)
      stats.hp += dice.sides > 0 ? next_random() % dice.sides + 1 : 1;
  }
  // The experience depends on the hit points just rolled, so this has to follow them: a tougher
  // specimen of the same row is worth more.
  stats.exp = static_cast<uint32_t>(row.exp_per_hp * stats.hp + row.exp);
  stats.wis = static_cast<int16_t>(8 + next_random() % 4);
  stats.con = static_cast<int16_t>(8 + next_random() % 4);
  stats.cha = static_cast<int16_t>(8 + next_random() % 4);
  monster->move_ticks = row.move_ticks;

  for (uint32_t &word : monster->flags) word = 0;
  for (uint32_t flag : row.flags) set_flag(*monster, flag);
  const bool unique = has_flag(*monster, CF_UNIQUE);
  monster->relic_chance = 90;
  monster->stick_chance = unique ? 35 : 50;
  monster->summon_chance = 40;
  monster->spell_chance = 75;
  monster->breath_chance = 75;

  // One lurking monster in five loses the flag and can be noticed without a ring of alertness.
  // Unique monsters and those made with `use_max` keep it.
  if (!use_max && !unique && has_flag(*monster, CF_LURKING) && next_random() % 100 < 20)
    clear_flag(*monster, CF_LURKING);
  // This takes the kind out of choose_monster_kind until allow_monster_kind_again puts it back.
  if (unique) monster_made[kind] = 0;
  if (has_flag(*monster, CF_QUARTERMASTER)) {
    // The quartermaster's level and experience come from the difficulty instead of his row: at
    // difficulty 10 he is level 6 and worth 1000. His hit points, rolled earlier, still follow the
    // row.
    stats.exp = static_cast<uint32_t>(level * 100);
    stats.level = level / 2 + 1;
    stock_monster_pack(monster);
  }
  if (has_flag(*monster, CF_FLEEING) && next_random() % 4 == 0) clear_flag(*monster, CF_FLEEING);
  stats.intel = static_cast<int16_t>(
      roll_intelligence(row.intel, use_max) +
      (level > kMaxIntelligenceLevel ? (level - kMaxIntelligenceLevel) / 2 : 0));
  // The maxima are copied once the level, hit points and intelligence have their final values; an
  // earlier copy would miss the changes made above.
  monster->max_stats = stats;

  // The chance grows with difficulty: 52 in 100 at level 30, and certain from level 78.
  if (has_flag(*monster, CF_ARMED) && (use_max || next_random() % 100 < level + 22))
    arm_monster(monster);
  // A new monster's capacity follows its strength, so what it carries weighs
  // against what it can carry.
  update_encumbrance(true, monster);
  // movement() reads the load and capacity, so the delay is worked out after the encumbrance has
  // been brought up to date.
  monster->delay = static_cast<int16_t>(movement(monster));
  if (hero_wears_ring(kRingAggravateMonster) && !has_flag(*monster, CF_PETRIFIED))
    set_monster_goal(monster, &hero.pos);
  if (has_flag(*monster, CF_DISGUISED)) {
    // The disguise copies the class of the first item in the pack. Only weapons from arm_monster
    // or the quartermaster's stock can be there by now; loot given later does not change the look.
    if (monster->pack != nullptr) {
      monster->disguise_char =
          static_cast<char>(static_cast<ItemRec *>(monster->pack->data)->class_char);
    } else {
      const char look = kDisguises[next_random() % 10];
      monster->disguise_char = look != 0 ? look : row_of(choose_monster_kind(false, false)).glyph;
    }
  }
}

bool create_monster_near(const CreatureRec *creature, int32_t kind, bool report) {
  if (level_type == LEVEL_TRADING_POST) return false;
  const GridPos *found = find_free_spot(&creature->pos, 2);
  if (found == nullptr) {
    if (report) show_message("You hear a faint cry of anguish in the distance.");
    return false;
  }
  // The spot is copied out at once, so the calls that follow cannot change it through the pointer.
  const GridPos spot = *found;
  ListNode *node = new_list_node(sizeof(CreatureRec));
  if (kind == 0) kind = choose_monster_kind(false, false);
  fill_monster_record(node, kind, spot, true);
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  if (!has_flag(*monster, CF_PETRIFIED)) set_monster_goal(monster, &hero.pos);
  // A monster made this way gets half the usual chance of loot: 50 becomes 25, and 1 becomes 0,
  // which gives nothing at all, relics included.
  give_monster_loot(monster, row_of(kind).carry_chance / 2);
  // The delay set while filling the record is replaced by a doubled one, worked out after the loot
  // because its weight may slow the monster.
  monster->delay = static_cast<int16_t>(2 * movement(monster));
  if (has_flag(*monster, CF_SHINES)) {
    RoomRec *room = find_room_at(&monster->pos);
    if (room != nullptr) add_room_light(room, monster);
  }
  // A blank here is filled in by reveal_room_at with the map character the next time it draws this
  // square in view.
  if (is_spot_visible(spot.y, spot.x)) monster->under_char = ' ';
  return true;
}

void scatter_monsters(int32_t count, bool force) {
  RoomRec *room = &rooms[0];
  for (int32_t i = 0; i < count + depth; ++i) {
    // The draw is made once per attempt, so unforced calls place about half of count + depth. An
    // attempt that finds no floor is dropped, not repeated.
    if (!force && next_random() % 100 < 50) continue;
    GridPos spot{};
    if (!pick_room_floor(room, &spot)) continue;
    ListNode *node = new_list_node(sizeof(CreatureRec));
    fill_monster_record(node, choose_monster_kind(false, false), spot, false);
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    give_monster_loot(monster, row_of(monster->kind_index).carry_chance);
    monster->delay = static_cast<int16_t>(movement(monster));
    if (has_flag(*monster, CF_SHINES)) add_room_light(room, monster);
  }
}

// Relics are not rolled for: any chance above zero gives a unique monster all those it is flagged
// for. The other goods are each rolled separately, so one monster may get several or none.
void give_monster_loot(CreatureRec *monster, int32_t chance) {
  if (chance <= 0) return;
  if (has_flag(*monster, CF_UNIQUE)) {
    for (const RelicKeeper &keeper : kRelicOrder) {
      if (!has_flag(*monster, keeper.flag)) continue;
      ListNode *relic = make_item_of_kind(RELIC, keeper.relic, 0, 0);
      if (keeper.relic == kQuillRelic) {
        static_cast<ItemRec *>(relic->data)->value = next_random() % 160;
        carry(monster, relic);
        // The scrolls are pushed after the quill and so lie in front of it in the pack.
        for (int32_t n = roll_dice(4, 3); n > 0; --n)
          carry(monster, make_random_item(kScrollCategory, false));
        continue;
      }
      carry(monster, relic);
    }
  }
  const int32_t level = difficulty_level();
  if (loot_roll(monster, CF_CARRIES_GOLD, chance)) {
    const int32_t span = 10 * depth + 50;
    // Adding two draws makes middling sums likelier than very small or very large ones, and the 4
    // keeps the heap from being empty. At depth 5 the span is 100.
    const int32_t amount = random_below(span) + random_below(span) + 4;
    ListNode *gold = make_item_of_kind(GOLD, 0, 0, 0);
    static_cast<ItemRec *>(gold->data)->count = amount;
    carry(monster, gold);
  }
  if (loot_roll(monster, CF_CARRIES_FOOD, chance)) {
    ListNode *food = make_item_of_kind(FOOD, 0, 0, 0);
    static_cast<ItemRec *>(food->data)->weight = item_class_table[kFoodClassRow].worth;
    carry(monster, food);
  }
  if (loot_roll(monster, CF_CARRIES_WEAPONS, chance)) {
    // At level 10 the divisor is 7, so each bonus runs from -2 to 4. The two draws are separate
    // statements because C++ does not fix the order in which call arguments are evaluated.
    const int32_t m = level / 5 + 5;
    const int32_t hit = next_random() % m - 2;
    const int32_t damage = next_random() % m - 2;
    carry(monster, make_item_of_kind(WEAPON, kLootWeapons[next_random() % 12], hit, damage));
  }
  if (loot_roll(monster, CF_CARRIES_DAGGERS, chance)) {
    // Daggers have a narrower range: at level 10 the divisor is 5 and each bonus runs from -1 to
    // 3.
    const int32_t m = level / 5 + 3;
    const int32_t hit = next_random() % m - 1;
    const int32_t damage = next_random() % m - 1;
    carry(monster, make_item_of_kind(WEAPON, kDagger, hit, damage));
  }
  if (loot_roll(monster, CF_CARRIES_SCROLLS, chance)) {
    ListNode *scroll = make_random_item(kScrollCategory, true);
    ItemRec *item = static_cast<ItemRec *>(scroll->data);
    // A monster with intelligence below 16 does not keep this scroll; it is dropped near the
    // monster. Its square must be set by hand because carry(), which normally does that, is
    // skipped.
    if (item->class_char == SCROLL && item->kind_index == kScareMonsterKind &&
        monster->stats.intel < 16) {
      item->pos = monster->pos;
      drop_object_near(scroll, false);
    } else {
      carry(monster, scroll);
    }
  }
  constexpr Stock kMagic[4] = {{kPotionCategory, CF_CARRIES_POTIONS},
                               {kRingCategory, CF_CARRIES_RINGS},
                               {kStickCategory, CF_CARRIES_STICKS},
                               {kMiscMagicCategory, CF_CARRIES_MAGIC}};
  for (const Stock &magic : kMagic)
    if (loot_roll(monster, magic.flag, chance))
      carry(monster, make_random_item(magic.category, true));
  // The load is counted once, after the last item, so callers that need a delay must call
  // movement() after this function.
  update_encumbrance(false, monster);
}

void stock_monster_pack(CreatureRec *monster) {
  // The pack gets 5 to 10 items, all of the one class drawn. They take the monster's square, so
  // its position must be set first.
  const int32_t count = next_random() % 6 + 5;
  const Stock &stock = kStock[next_random() % 9];
  set_flag(*monster, stock.flag);
  for (int32_t i = 0; i < count; ++i) carry(monster, make_random_item(stock.category, false));
}

void release_monster_effects(CreatureRec *monster) {
  if (has_flag(*monster, CF_HOLDING)) {
    // The flag goes with the count, so a second release lowers nothing.
    clear_flag(*monster, CF_HOLDING);
    // Several monsters can hold the hero at once; he is freed only when the last one lets go.
    hold_count = std::max(hold_count - 1, 0);
    if (hold_count == 0) clear_flag(hero, CF_HELD);
  }
  // The destination is compared by address, not by square, so only flight from this very monster
  // ends. It must therefore run while the record still exists.
  if (has_flag(hero, CF_FLEEING) && hero.destination == &monster->pos) clear_flag(hero, CF_FLEEING);
  if (has_flag(*monster, CF_SUFFOCATING)) {
    cancel_fuse(die_of_suffocation);
    clear_flag(*monster, CF_SUFFOCATING);
  }
  if (has_flag(*monster, CF_SHINES)) {
    for (RoomRec &room : rooms) {
      for (ListNode *light = room.lights; light != nullptr; light = light->next) {
        // The scan must stop after the node is freed, because the loop step would read its next
        // pointer. Only the light's node is freed, not the monster, and the other rooms are still
        // searched.
        if (light->data != monster) continue;
        unlink_node(room.lights, light);
        alloc_count -= 1;
        free(light);
        // Another monster's light keeps the room lit. When the last one goes and the monster's
        // square is in view, the hero's room is drawn again without the light.
        if (room.lights == nullptr) {
          room.flags &= ~ROOM_LIT_BY_MONSTER;
          if (is_spot_visible(monster->pos.y, monster->pos.x)) reveal_room_at(hero.pos);
        }
        break;
      }
    }
  }
}

int32_t monster_kind_carry_chance(int32_t kind) { return row_of(kind).carry_chance; }

bool monster_kind_has_flag(int32_t kind, uint32_t flag) {
  // Asking for flag 0 gives false even if the row holds a zero word.
  for (uint32_t row_flag : row_of(kind).flags)
    if (row_flag == flag && flag != 0) return true;
  return false;
}

void allow_monster_kind_again(int32_t kind) {
  if (kind >= 0 && kind < kMonsterKinds) monster_made[kind] = 1;
}
