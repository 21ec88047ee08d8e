// Item records: the weighted pick from a kind table, making random items and
// items of a chosen kind, the kind tables' names, worths and chances, the
// words for an item's class and weapon and identification (the blessing word
// and the values of items made to order are the advanced games' shared ones).
#pragma once

#include <advanced/item_creation.h>
#include <item_kinds.h>
#include <records.h>

#include <cstdint>

constexpr int32_t kAnyItemClass = -1;
constexpr char kPotionClass = '!';
constexpr char kScrollClass = '?';
constexpr char kFoodClass = ':';
constexpr char kWeaponClass = ')';
constexpr char kArmourClass = ']';
constexpr char kRingClass = '=';
constexpr char kStickClass = '/';
constexpr char kMiscClass = ';';
constexpr char kRelicClass = ',';
constexpr char kGoldClass = '*';
// The class characters in the order of the item-class table.
constexpr char kClassChars[kItemClasses + 1] = "!?:)]=/;,";

// Rows of the weapon table that monsters and the hero use by name.
constexpr int32_t kMace = 0;
constexpr int32_t kLongSword = 1;
constexpr int32_t kShortBow = 2;
constexpr int32_t kArrows = 3;
constexpr int32_t kDagger = 4;
constexpr int32_t kRocks = 5;
constexpr int32_t kTwoHandedSword = 6;
constexpr int32_t kSling = 7;
constexpr int32_t kCrossbow = 9;
constexpr int32_t kCrossbowBolts = 10;
constexpr int32_t kTrident = 12;
constexpr int32_t kSpetum = 13;
constexpr int32_t kBardiche = 14;
constexpr int32_t kPike = 15;
constexpr int32_t kBastardSword = 16;
constexpr int32_t kHalberd = 17;
constexpr int32_t kBattleAxe = 18;

// Food kinds.
constexpr int32_t kRation = 0;
constexpr int32_t kFruit = 1;
// Kinds named by the rules.
constexpr int32_t kScareMonster = 7;
constexpr int32_t kMiscAlchemyJug = 0;
constexpr int32_t kRingSlowDigestion = 10;
// Relic kinds.
constexpr int32_t kRelicDaggers = 0;
constexpr int32_t kRelicCloak = 1;
constexpr int32_t kRelicAnkh = 2;
constexpr int32_t kRelicStaff = 3;
constexpr int32_t kRelicWand = 4;
constexpr int32_t kRelicRod = 5;
constexpr int32_t kRelicAmulet = 6;
constexpr int32_t kRelicMandolin = 7;
constexpr int32_t kRelicHorn = 8;
constexpr int32_t kRelicMorningStar = 9;
constexpr int32_t kRelicFlail = 10;

// A row of the table whose chance column holds running sums (the last 1000):
// the first whose sum exceeds rand() % 1000; 0 (with a report in wizard mode)
// when none does.
int32_t pick_one(const ItemKind *table, const int32_t *sums, int32_t count);
// A new item node of the class index (0 to 7, or kAnyItemClass), on no list.
ListNode *make_random_item(int32_t item_class);
// A new item node of the class character and kind with the bonuses given
// (charges, ring bonus or armour bonus by class).
ListNode *make_item_of_kind(int32_t class_char, int32_t kind, int32_t a, int32_t b);
// A kind of the class by the table's chances.
int32_t pick_kind_of_class(int32_t class_char);
// The first armour row whose cumulative chance exceeds the roll (0 to 99).
int32_t pick_armour_kind(int32_t roll);
// The row of the class's kind table, or null for a kind outside it.
const ItemKind *item_kind_row(int32_t class_char, int32_t kind);
const char *item_kind_name(int32_t class_char, int32_t kind);
int32_t item_kind_worth(int32_t class_char, int32_t kind);
int32_t item_kind_bless_chance(int32_t class_char, int32_t kind);
// Whether the weapon kind is made in bunches.
bool weapon_made_in_bunches(int32_t kind);
// The item's weapon word for hit messages ("mace", "daggers", "weapon").
const char *get_weapon_word(const ItemRec *item);
// The class name of the item ("potion", "armor", "unknown" ...).
const char *get_item_category_word(const ItemRec *item);
// Identifies the item of the node, or asks for one when none is given.
void identify_pack_item(ListNode *node);
// Whether the potion, scroll, ring, stick or magic kind is known; false for
// other classes and kinds outside their table.
bool kind_is_known(int32_t class_char, int32_t kind);
// The player's guessed name of the kind's slot, or null when the class has
// none or the kind is outside its table.
char **kind_guess_slot(int32_t class_char, int32_t kind);
