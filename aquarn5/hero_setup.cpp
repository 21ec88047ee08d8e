// Making the hero: the class menu, the rolled abilities, the starting kit and
// the offer to roll again.
#include <advanced/plain_rows.h>
#include <chance.h>
#include <equipment.h>
#include <game_state.h>
#include <hero_condition.h>
#include <hero_setup.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <item_names.h>
#include <lists.h>
#include <options.h>
#include <pack.h>
#include <signals.h>
#include <windows.h>

#include <cstdio>

// Rolls a new hero and his kit until the player accepts them, then moves the kit into the pack and
// equips it. create_character settles the class once; each pass of its loop then rolls abilities,
// a weapon and an armour for that class and shows them on the overlay window. The two items stay
// outside the pack until the roll is accepted, so a rejected pair can simply be freed.
constexpr int32_t kBaseHp = 12;
constexpr int32_t kHpSpread = 10;
constexpr int16_t kBaseAbility = 7;
constexpr int16_t kBaseConstitution = 14;
constexpr int32_t kAbilitySpread = 5;
constexpr int16_t kPrimeAbility = 16;
constexpr int16_t kLuckyPrimeAbility = 18;
constexpr int32_t kLuckyPrimeFace = 7;  // of a die of ten

constexpr int32_t kStuddedLeather = 2;
constexpr int32_t kFighterArmourFloor = 50;  // a fighter's armour roll starts here

// The weapons a hero may start with: chance in per cent, weapon kind.
struct WeaponChoice {
  int32_t chance;
  int32_t kind;
};
// The chances are not running sums: an entry is drawn evenly and then kept with its own chance.
// Since the test lets equality pass, 25 means 26 draws in 100, 20 means 21 and 15 means 16; the
// weights add up to 173, so kind 0 comes up about 15 times in 100.
constexpr WeaponChoice kWeaponChoices[] = {{25, 0},  {25, 1},  {20, 18}, {20, 12},
                                           {20, 13}, {20, 14}, {15, 15}, {20, 17}};
constexpr int32_t kWeaponChoiceCount = sizeof kWeaponChoices / sizeof kWeaponChoices[0];

// Indexed by class number, so the order must follow kFighter to kThief.
constexpr const char *kRolledClassNames[] = {"fighter", "magic user", "cleric", "thief"};

constexpr const char *kClassMenu[] = {"[1] Fighter", "[2] Magician", "[3] Cleric", "[4] Thief"};
constexpr int kClassMenuLine = 2;

int ask_hero_class() {
  // The menu is the game's first screen: the overlay window is new and blank
  // and curses holds nothing else to show (the name prompt is wiped once
  // answered), so the refresh that clears the terminal needs only the menu's
  // own lines: none is blanked or marked for curses to compare.
  clearok(overlay_window, TRUE);
  untouchwin(overlay_window);
  for (int i = 0; i < kClassCount; i++)
    put_plain_row(overlay_window, kClassMenuLine + i, kClassMenu[i]);
  // The result of put_plain_row serves as the column where the cursor waits for the answer.
  wmove(overlay_window, 0, put_plain_row(overlay_window, 0, "What character class do you desire? "));
  wrefresh(overlay_window);
  int key = read_key(overlay_window);
  // Any key outside the menu's digits asks again. The digit is then turned into a class index, so
  // '3' gives 2, the cleric.
  while (key < '1' || key > '0' + kClassCount) {
    wmove(overlay_window, 0, 0);
    wclrtoeol(overlay_window);
    waddstr(overlay_window, "Please enter a character type between 1 and 4: ");
    wrefresh(overlay_window);
    key = read_key(overlay_window);
  }
  return key - '1';
}

static int16_t roll_ability(int16_t base) {
  // Base 7 gives 7 to 11, and the constitution's base 14 gives 14 to 18.
  return static_cast<int16_t>(base + next_random() % kAbilitySpread);
}

void roll_abilities(int16_t class_index) {
  StatBlock &s = hero.stats;
  s.level = 1;
  s.exp = 0;
  s.hp = kBaseHp + next_random() % kHpSpread;
  s.str = roll_ability(kBaseAbility);
  s.intel = roll_ability(kBaseAbility);
  s.wis = roll_ability(kBaseAbility);
  s.dex = roll_ability(kBaseAbility);
  s.con = roll_ability(kBaseConstitution);
  s.cha = roll_ability(kBaseAbility);
  // One roll in ten gives 18, the others 16. It replaces the class's main ability after the
  // ordinary rolls, so it can never lower it.
  const int16_t prime = next_random() % 10 == kLuckyPrimeFace ? kLuckyPrimeAbility : kPrimeAbility;
  switch (class_index) {
    case kFighter:
      s.str = prime;
      break;
    case kMagician:
      s.intel = prime;
      break;
    case kCleric:
      s.wis = prime;
      break;
    case kThief:
      s.dex = prime;
      break;
    default:
      break;
  }
  snprintf(s.damage, sizeof s.damage, "%s", "1d4");
  // Charisma is left out of the limit. A fighter with 18, three times 11 and constitution 18
  // totals 69; the excess of 7 comes off the constitution, which ends at 11.
  const int32_t sum = s.str + s.intel + s.wis + s.dex + s.con;
  if (sum > kMostSummedAbilities)
    s.con = static_cast<int16_t>(s.con - (sum - kMostSummedAbilities));
  // Computed after the strength is settled, because the capacity is derived from it.
  s.capacity = compute_carry_capacity();
}

int32_t choose_starting_weapon(int16_t class_index) {
  const WeaponChoice *choice;
  // A refused entry leads to a fresh pick, not to the next entry, so the order of the table has no
  // influence.
  do {
    choice = &kWeaponChoices[next_random() % kWeaponChoiceCount];
  } while (next_random() % 100 > choice->chance);
  // A fighter goes through the same draws, but their outcome is overridden.
  return class_index == kFighter ? kTwoHandedSword : choice->kind;
}

int32_t choose_starting_armour(int16_t class_index) {
  if (class_index == kThief) return kStuddedLeather;
  // A fighter's roll lies between 50 and 99, which passes over the kinds whose running chance is
  // below 50. A thief has returned already without a draw.
  const int32_t w =
      class_index == kFighter ? kFighterArmourFloor + next_random() % 50 : next_random() % 100;
  // A roll equal to the chance still takes this kind, whereas pick_armour_kind moves on to the
  // next one.
  for (int32_t kind = 0; kind < kArmourKinds; kind++)
    if (armour_kind_table[kind].chance >= w) return kind;
  return kArmourKinds - 1;
}

static ListNode *make_starting_weapon(int16_t class_index) {
  const int32_t kind = choose_starting_weapon(class_index);
  // The damage bonus is 1 or 2 and so positive, which makes make_item_of_kind mark the weapon as
  // blessed even when the hit bonus is 0.
  const int32_t damage_bonus = 1 + next_random() % 2;
  const int32_t hit_bonus = next_random() % 2;
  ListNode *node = make_item_of_kind(')', kind, hit_bonus, damage_bonus);
  static_cast<ItemRec *>(node->data)->item_flags |= IF_BONUS_KNOWN;
  return node;
}

static ListNode *make_starting_armour(int16_t class_index) {
  const int32_t kind = choose_starting_armour(class_index);
  ListNode *node = make_item_of_kind(']', kind, 0, 0);
  ItemRec *armour = static_cast<ItemRec *>(node->data);
  armour->item_flags |= IF_BONUS_KNOWN;
  // make_item_of_kind sets an armour's value but not its weight, so the weight is filled in here.
  armour->weight = armour_kind_table[kind].weight;
  return node;
}

static void show_roll(int16_t class_index, const ItemRec *weapon, const ItemRec *armour) {
  const StatBlock &s = hero.stats;
  const char *name =
      class_index >= kFighter && class_index <= kThief ? kRolledClassNames[class_index] : "unknown";
  mvwprintw(overlay_window, 2, 0, "You have rolled a %s with the following attributes:", name);
  // The window is reused for each roll; clearing the rest of the line removes what a longer
  // earlier text left behind.
  wclrtoeol(overlay_window);
  mvwprintw(overlay_window, 4, 0, "    Int: %2d    Str: %2d    Wis: %2d    Dex: %2d  Const: %2d",
            s.intel, s.str, s.wis, s.dex, s.con);
  wclrtoeol(overlay_window);
  mvwprintw(overlay_window, 6, 0, "     Hp: %2d", s.hp);
  wclrtoeol(overlay_window);
  mvwaddstr(overlay_window, 8, 5, describe_item(weapon, false));
  wclrtoeol(overlay_window);
  mvwaddstr(overlay_window, 9, 5, describe_item(armour, false));
  wclrtoeol(overlay_window);
  // Written last so that the cursor rests after the question.
  mvwaddstr(overlay_window, 0, 0, "Would you like to re-roll the character? ");
  wrefresh(overlay_window);
}

void create_character() {
  // Minus one means that no class has been chosen yet. Rolling again keeps the class.
  if (class_choice == -1) class_choice = ask_hero_class();
  const int16_t class_index = static_cast<int16_t>(class_choice);
  hero.class_index = class_index;
  hero.stuck_turns = 0;
  hero.pack = nullptr;
  wclear(overlay_window);
  ListNode *weapon = nullptr;
  ListNode *armour = nullptr;
  for (;;) {
    if (weapon != nullptr) free_item_node(weapon);
    if (armour != nullptr) free_item_node(armour);
    roll_abilities(class_index);
    weapon = make_starting_weapon(class_index);
    armour = make_starting_armour(class_index);
    show_roll(class_index, static_cast<ItemRec *>(weapon->data),
              static_cast<ItemRec *>(armour->data));
    // Only a lower-case 'y' rolls again; any other key accepts the hero.
    if (read_key(overlay_window) != 'y') break;
  }
  add_item_to_pack(weapon, true, nullptr);
  // The node is read again after it went into the pack, so this depends on add_item_to_pack
  // keeping it and not merging it into another.
  wielded_weapon = static_cast<ItemRec *>(weapon->data);
  add_item_to_pack(armour, true, nullptr);
  worn_armour = static_cast<ItemRec *>(armour->data);
  ListNode *food = make_item_of_kind(':', kRation, 0, 0);
  static_cast<ItemRec *>(food->data)->weight = item_class_table[kClassFood].worth;
  add_item_to_pack(food, true, nullptr);
  hero.stats.ac = 10;
  // Copied last so that the maxima include the final armour class and capacity. Level gains and
  // strength changes later work against this copy.
  hero.max_stats = hero.stats;
}
