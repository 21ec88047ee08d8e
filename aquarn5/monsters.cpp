// Making monsters and what they leave behind when they go.
#include <advanced/exits.h>
#include <chance.h>
#include <curses.h>
#include <daemons.h>
#include <equipment.h>
#include <game_state.h>
#include <hero_condition.h>
#include <item_creation.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <movement.h>
#include <pack.h>
#include <rooms.h>
#include <squares.h>
#include <surroundings.h>
#include <throwing.h>
#include <timers.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>

// Makes monsters and cuts their ties when they go. A kind is drawn from a band of table rows set
// by monster_depth, then fill_monster_record links the caller's node into monster_list and fills
// it. The two placing functions, create_monster_near and scatter_monsters, add loot and room light
// only afterwards, because both depend on the filled record. Goals are pointers to live position
// fields, so the release functions must run while the monster's record still exists. Unique kinds
// are kept single through monster_may_be_made, and hold_count tracks how many monsters hold the
// hero.
constexpr int32_t kTurnsPerDepth = 600;
constexpr int32_t kDeepDepth = 35;  // below it monsters grow stronger
constexpr int32_t kRejectsBeforeEasier = 121;
constexpr int32_t kFirstStrongKind = 84;
constexpr int32_t kSquareTries = 1000;  // floor squares drawn before a placement gives up
constexpr int32_t kArmedValue = 11;

int32_t monster_depth() {
  // Integer division makes turns 0 to 599 count as depth 1; at turn 1800 on level 2 the result is
  // 1800 / 600 + 1 = 4.
  const int32_t by_turns = turn_counter / kTurnsPerDepth + 1;
  return by_turns > depth ? by_turns : depth;
}

bool can_see_monster(const CreatureRec &monster) {
  bool seen = has_flag(hero, CF_SEES_INVISIBLE);
  if (!seen && !has_flag(monster, CF_INVISIBLE))
    seen = !has_flag(monster, CF_SHADOWY) || next_random() % 100 >= 90;
  // This test only narrows what is already seen: the ring cannot show an invisible monster, and
  // seeing invisible does not show an ambusher. A shadowy monster is rolled for anew on each call,
  // so two calls may disagree.
  if (seen && has_flag(monster, CF_AMBUSHER)) seen = hero_wears_ring(kRingOfAlertness);
  return seen;
}

int32_t choose_monster_kind(bool wanderer, bool no_uniques) {
  if (wanderer && monster_wanders[kQuartermasterKind] != 0 && next_random() % 100 < 3)
    return kQuartermasterKind;
  int32_t n = monster_depth();
  int32_t rejects = 0;
  for (;;) {
    // The band is twelve rows wide and moves up three rows per depth: depth 5 gives rows 4 to 15.
    // At depth 1 it is -8 to 3, and a draw below 1 is replaced by one of rows 1 to 3.
    const int32_t base = 3 * n - 12;
    int32_t r = base + 1 + next_random() % 12;
    if (r < 1) r = 1 + next_random() % 3;
    // Rows above the ordinary ones stay as drawn up to kLastUniqueKind unless uniques are barred.
    // Replacements come from rows 84 to 95 without uniques, or 84 to 119 when the draw ran past
    // the last unique.
    if (r > kLastOrdinaryKind) {
      if (no_uniques)
        r = kFirstStrongKind + next_random() % 12;
      else if (r > kLastUniqueKind)
        r = kFirstStrongKind + next_random() % 36;
    }
    if (monster_may_be_made[r] != 0 && (!wanderer || monster_wanders[r] != 0)) return r;
    // After 121 refusals at one depth the band slides down three rows, so a depth whose kinds are
    // all barred cannot loop forever. The program ends only when depth 0 is reached.
    if (++rejects >= kRejectsBeforeEasier) {
      rejects = 0;
      if (--n <= 0) exit_with_message("Quarn could not find a monster to make");
    }
  }
}

// Reads "N", "NdM" or "NdM+K"; M is 8 without a "d", K 0 without a "+".
static void parse_hit_dice(const char *text, int32_t &count, int32_t &sides, int32_t &plus) {
  char *end = nullptr;
  count = static_cast<int32_t>(strtol(text, &end, 10));
  sides = 8;
  plus = 0;
  // Each strtol leaves `end` on the first unread character, so the "d" must be tested before the
  // "+". "3d6+2" gives 3, 6 and 2, while "2+1" gives 2 dice of 8 plus 1.
  if (*end == 'd') sides = static_cast<int32_t>(strtol(end + 1, &end, 10));
  if (*end == '+') plus = static_cast<int32_t>(strtol(end + 1, &end, 10));
}

// "N" or "N-M": the top of the range when maximal, else N up to M - 1.
static int16_t roll_intelligence(const char *text, bool maximal) {
  char *end = nullptr;
  const int32_t low = static_cast<int32_t>(strtol(text, &end, 10));
  const int32_t high = *end == '-' ? static_cast<int32_t>(strtol(end + 1, nullptr, 10)) : low;
  if (maximal) return static_cast<int16_t>(high);
  // "7-10" gives 7, 8 or 9 here. The comparison keeps the modulus above zero when the text holds a
  // single number.
  return static_cast<int16_t>(high > low ? low + next_random() % (high - low) : low);
}

// 0, or with one chance in four a bonus of 1 to 3, a plus two times in three.
static int32_t roll_armed_bonus() {
  if (next_random() % 4 != 3) return 0;
  const int32_t size = next_random() % 3 + 1;
  return next_random() % 3 < 2 ? size : -size;
}

// Returns an unlinked node with the kind still to be set; arm_monster supplies the weapon stats
// and puts it in a pack.
static ListNode *new_armed_weapon() {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *item = static_cast<ItemRec *>(node->data);
  item->class_char = kWeaponClass;
  item->count = 1;
  item->value = kArmedValue;
  snprintf(item->hit_dice, sizeof item->hit_dice, "%s", "0d0");
  item->hit_bonus = roll_armed_bonus();
  item->damage_bonus = roll_armed_bonus();
  return node;
}

// A launcher with its missiles, the launcher at the head of the pack and the
// missiles in front of it.
static void arm_monster(CreatureRec *monster) {
  ListNode *launcher = new_armed_weapon();
  ListNode *missiles = new_armed_weapon();
  // Rolls 0 to 9 give the crossbow, 10 to 69 the short bow and 70 to 99 the sling, and the
  // missiles are always chosen to match.
  const int32_t roll = next_random() % 100;
  int32_t bow = kShortBow;
  int32_t ammunition = kArrows;
  if (roll < 10) {
    bow = kCrossbow;
    ammunition = kCrossbowBolts;
  } else if (roll > 69) {
    bow = kSling;
    ammunition = kRocks;
  }
  set_weapon_stats(static_cast<ItemRec *>(launcher->data), bow);
  set_weapon_stats(static_cast<ItemRec *>(missiles->data), ammunition);
  link_node_front(monster->pack, launcher);
  link_node_front(monster->pack, missiles);
}

static char pick_disguise(const CreatureRec *monster) {
  // A monster with a pack poses as its first item, so the pack must be settled before this call.
  // Otherwise one of ten characters is drawn, where the blank at index 8 is never used: that roll
  // takes the glyph of a random kind.
  if (monster->pack != nullptr)
    return static_cast<char>(static_cast<const ItemRec *>(monster->pack->data)->class_char);
  static constexpr char kDisguises[] = "*!?:)]=/ ;";
  const int32_t roll = next_random() % 10;
  if (roll == 8) return monster_kind_table[choose_monster_kind(false, false)].glyph;
  return kDisguises[roll];
}

void send_at_hero(CreatureRec *monster) {
  // The goal is the address of the hero's position, not a copy, so it follows him as he moves.
  monster->destination = &hero.pos;
  clear_flag(*monster, CF_DISGUISED);
  set_flag(*monster, CF_AWAKE);
}

void fill_monster_record(ListNode *node, int32_t kind, GridPos position, bool maximal) {
  link_node_front(monster_list, node);
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  const MonsterKind &row = monster_kind_table[kind];
  monster->turn_toggle = 1;
  monster->was_shot = false;
  monster->pack = nullptr;
  monster->kind_index = static_cast<int16_t>(kind);
  monster->letter = row.glyph;
  monster->class_index = kMonsterClass;
  monster->stuck_turns = 0;
  monster->heal_count = 0;
  monster->exit_target = nullptr;
  monster->pos = position;
  monster->prev_pos = position;
  monster->under_char = static_cast<char>(view_char(position.y, position.x));
  mvwaddch(monster_window, position.y, position.x, static_cast<chtype>(row.glyph));

  int32_t dice = 0;
  int32_t sides = 0;
  int32_t plus = 0;
  parse_hit_dice(row.hit_dice, dice, sides, plus);
  StatBlock &stats = monster->stats;
  stats.level = row.level;
  stats.ac = row.armour_class;
  stats.str = row.strength;
  snprintf(stats.damage, sizeof stats.damage, "%s", row.damage);
  const int32_t d = monster_depth();
  // At depth 41 this adds 6 levels and 3 hit dice. It must precede the hit point roll, which uses
  // the dice, and the experience, which uses the hit points.
  if (d > kDeepDepth) {
    stats.level += d - kDeepDepth;
    dice += (d - kDeepDepth) / 2;
  }
  // For 3d8+2 the maximal monster gets 26, another one 5 to 26.
  stats.hp = maximal ? dice * sides + plus : plus + roll_dice(dice, sides);
  stats.exp = static_cast<uint32_t>(row.exp_per_hit_point * stats.hp + row.experience);
  stats.wis = static_cast<int16_t>(8 + next_random() % 4);
  stats.dex = static_cast<int16_t>(8 + next_random() % 4);
  stats.con = static_cast<int16_t>(8 + next_random() % 4);
  stats.cha = static_cast<int16_t>(8 + next_random() % 4);
  memset(monster->flags, 0, sizeof monster->flags);
  for (int i = 0; i < kKindFlagsApplied; ++i)
    if (row.flag_constants[i] != 0) set_flag(*monster, row.flag_constants[i]);
  // One ordinary ambusher in five loses the trait and can then be seen without the ring; maximal
  // and unique ones keep it.
  if (!maximal && has_flag(*monster, CF_AMBUSHER) && !has_flag(*monster, CF_UNIQUE) &&
      next_random() % 100 < 20)
    clear_flag(*monster, CF_AMBUSHER);
  // choose_monster_kind refuses this row from now on, until allow_monster_kind_again sets it back.
  if (has_flag(*monster, CF_UNIQUE)) monster_may_be_made[kind] = 0;
  // Level and experience are replaced, not added to: at depth 40 they become 21 and 4000, whatever
  // the row and the deep bonus gave.
  if (has_flag(*monster, CF_QUARTERMASTER)) {
    stats.exp = static_cast<uint32_t>(d * 100);
    stats.level = d / 2 + 1;
    link_node_front(monster->pack, make_random_item(kAnyItemClass));
  }
  stats.intel = roll_intelligence(row.intelligence, maximal);
  if (d > kDeepDepth) stats.intel = static_cast<int16_t>(stats.intel + (d - kDeepDepth) / 2);
  // Copied only after the last change to the stats, so that the maximum includes the depth
  // bonuses.
  monster->max_stats = monster->stats;
  // At depth 10 the chance is 32 in 100; from depth 78 on it is certain.
  if (has_flag(*monster, CF_ARMED) && (maximal || next_random() % 100 < d + 22))
    arm_monster(monster);
  // Must come before the disguise is picked: send_at_hero clears CF_DISGUISED, so an aggravated
  // monster gets none.
  if (hero_wears_ring(kRingOfAggravation)) send_at_hero(monster);
  if (has_flag(*monster, CF_DISGUISED)) monster->disguise_char = pick_disguise(monster);
}

bool remove_light_carrier(RoomRec *room, const CreatureRec *monster) {
  for (ListNode *node = room->lights; node != nullptr; node = node->next) {
    // Only the list node is freed; the monster it points at belongs to monster_list. The loop has
    // to stop there, as the freed node's `next` may no longer be read.
    if (node->data != monster) continue;
    unlink_node(room->lights, node);
    free(node);
    alloc_count--;
    break;
  }
  if (room->lights != nullptr) return false;
  room->flags &= ~ROOM_LIT_BY_MONSTER;
  return true;
}

bool create_monster_near(const CreatureRec *creature, int32_t kind, bool report) {
  if (level_type == kLevelTradingPost) return false;
  const GridPos *spot = find_free_spot(&creature->pos, 2);
  // The spot is sought before anything is allocated, so a failure leaves nothing to free.
  if (spot == nullptr) {
    if (report) show_message("You hear a faint cry of anguish in the distance.");
    return false;
  }
  const GridPos square = *spot;
  ListNode *node = new_list_node(sizeof(CreatureRec));
  if (kind == 0) kind = choose_monster_kind(false, false);
  fill_monster_record(node, kind, square, true);
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  send_at_hero(monster);
  monster->stuck_turns = 1;
  // Half the usual chance: a row with 50 carries loot here 25 times in 100.
  give_monster_loot(monster, monster_kind_table[kind].carry_chance / 2);
  if (has_flag(*monster, CF_SHINES)) {
    RoomRec *room = find_room_at(&square);
    if (room != nullptr) add_room_light(room, monster);
  }
  // A blank marks the character as not yet known; reveal_square replaces it with the map's when it
  // next draws this square in sight.
  if (is_spot_visible(square.y, square.x)) monster->under_char = ' ';
  return true;
}

int32_t scatter_monsters(int32_t count, bool forced) {
  int32_t placed = 0;
  // With count 4 and depth 6 there are ten attempts, and unless forced about half are skipped.
  for (int32_t i = 0; i < count + depth; ++i) {
    if (!forced && next_random() % 100 < 50) continue;
    bool found = false;
    GridPos square{};
    for (int32_t tries = 0; tries < kSquareTries && !found; ++tries) {
      pick_room_square(&rooms[0], &square);
      // Floor without a monster already on it: two on one square would lose
      // each other's letter from the monster window.
      found = char_at(square.y, square.x) == '.';
    }
    if (!found) continue;  // a room 0 with no free floor left gets no more monsters
    const int32_t kind = choose_monster_kind(false, false);
    ListNode *node = new_list_node(sizeof(CreatureRec));
    fill_monster_record(node, kind, square, false);
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    give_monster_loot(monster, monster_kind_table[kind].carry_chance);
    if (has_flag(*monster, CF_SHINES)) add_room_light(&rooms[0], monster);
    ++placed;
  }
  return placed;
}

int32_t find_monster_by_char(int ch) {
  const int32_t t = 3 * monster_depth();
  // Rows from t down are searched before those above it, so at depth 5 a glyph found in rows 3 and
  // 16 gives 3. Row 0 is not searched, which leaves 0 free to mean no match.
  for (int32_t row = t < kQuartermasterKind ? t : kQuartermasterKind; row >= 1; --row)
    if (monster_kind_table[row].glyph == ch) return row;
  for (int32_t row = t + 1; row <= kQuartermasterKind; ++row)
    if (monster_kind_table[row].glyph == ch) return row;
  return 0;
}

const char *monster_kind_name(int32_t row) { return monster_kind_table[row].name; }

int32_t monster_kind_carry_chance(int32_t row) { return monster_kind_table[row].carry_chance; }

void allow_monster_kind_again(int32_t row) { monster_may_be_made[row] = 1; }

void forget_goals_on(const GridPos *position) {
  for (ListNode *node = monster_list; node != nullptr; node = node->next) {
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    // Addresses are compared, not coordinates: the caller must pass the very field the goals point
    // at, since a copy of the position would match nothing.
    if (monster->destination == position) monster->destination = &hero.pos;
    if (monster->exit_target == position) monster->exit_target = nullptr;
  }
  if (hero.destination == position) {
    clear_flag(hero, CF_FLEEING);
    hero.destination = &hero.pos;
  }
}

void release_hold(CreatureRec *monster) {
  // The flag test makes a second call harmless, so each holder is counted off once. With two
  // holders the first release leaves the hero held and the second frees him.
  if (!has_flag(*monster, CF_HOLDING)) return;
  clear_flag(*monster, CF_HOLDING);
  if (--hold_count <= 0) {
    hold_count = 0;
    clear_flag(hero, CF_HELD);
  }
}

void release_monster_effects(CreatureRec *monster) {
  release_hold(monster);
  if (has_flag(*monster, CF_HAS_DRAINED)) {
    hero.stats.exp = update_experience_level(false);
    update_experience_level(false);
  }
  if (has_flag(hero, CF_FLEEING) && hero.destination == &monster->pos) clear_flag(hero, CF_FLEEING);
  // The fuse is pending on the monster's account and must not outlast it.
  if (has_flag(*monster, CF_SUFFOCATING)) cancel_fuse(die_of_suffocation);
  if (has_flag(*monster, CF_SHINES)) {
    RoomRec *room = find_room_at(&monster->pos);
    // The carrier is taken off the list whether or not its square is visible, because that test
    // comes first. The redraw follows only if the last carrier went and the square is in sight.
    if (room != nullptr && remove_light_carrier(room, monster) &&
        is_spot_visible(monster->pos.y, monster->pos.x))
      reveal_room_at(hero.pos);
  }
  // Passes the address of the monster's own field, so this has to happen before the record is
  // freed.
  forget_goals_on(&monster->pos);
}
