// The trading post: the Equipage a game begins in and the flea markets
// below, the worth and price of items, buying, pricing and selling, and the
// quartermaster who sells from his pack.
#include <chance.h>
#include <combat.h>
#include <curses.h>
#include <dropping.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <item_names.h>
#include <levels.h>
#include <lists.h>
#include <map_helpers.h>
#include <messages.h>
#include <pack.h>
#include <rooms.h>
#include <signals.h>
#include <squares.h>
#include "game_state.h"
#include "files.h"
#include "windows.h"
#include <sticks.h>
#include <throwing.h>
#include <trading_post.h>
#include <wizard.h>

#include <algorithm>
#include <cstdio>

// Stocking rebuilds the level as a single room, lays goods on its floor and starts a fresh
// transaction count with no quote. Pricing stores a cost, a name and the hero's square; buying
// spends that stored quote, or makes one first, and forgets it once the item is in the pack.
// Selling works from the plain worth of a pack item instead of the charisma price. Both trades
// raise trade_count, which the market check holds against a third of the hero's charisma. The
// quartermaster stands apart from this: he charges plain worth and leaves the count alone.
int32_t trade_count = 0;
int32_t priced_cost = -1;
char priced_name[256] = "";
// Starts off the map, so the hero's square cannot match it before a first quote.
GridPos quoted_at{-1, -1};

namespace {

constexpr int32_t kEnchantWorth = 200;  // worth of a scroll of enchantment
constexpr int32_t kLeastWorth = 25;     // the house pays and asks no less
constexpr int32_t kFoodWorth = 2;
constexpr int32_t kPostWidth = 40;
constexpr int32_t kPostHeight = 10;
// Random picks tried for a good before the room is searched square by square.
constexpr int kGoodsPicks = 5000;
// Ceiling for the search of the quartermaster's cheapest item.
constexpr int32_t kCheapestStart = 100000;

// Miscellaneous kinds whose value adds to the worth at their own rate.
constexpr int32_t kBracersOfDefense = 4;
// Listed because it is the exception: its value adds nothing to the worth.
constexpr int32_t kCloakOfDisplacement = 7;
constexpr int32_t kCloakOfProtection = 8;

constexpr int32_t kPoisonPotion = 17;
constexpr int32_t kFoodRation = 0;

// The Equipage's sticks, rings, potions and scrolls by roll.
constexpr int32_t kStockSticks[8] = {7, 10, 12, 15, 16, 18, 19, 0};
constexpr int32_t kStockPotions[8] = {0, 3, 4, 5, 7, 8, 11, 12};
constexpr int32_t kStockScrolls[8] = {0, 1, 2, 4, 6, 8, 11, 14};
constexpr int kStockRingKinds = 15;

// A kind outside the table is worth 0, which the house refuses to buy.
int32_t table_worth(const ItemKind *table, int32_t rows, int32_t kind) {
  return kind >= 0 && kind < rows ? table[kind].worth : 0;
}

int32_t charisma() { return hero.stats.cha; }

ItemRec *record(ListNode *node) { return static_cast<ItemRec *>(node->data); }

// Puts a new good on a floor square of the trading room; with no floor left
// the good is not kept.
void place_good(ListNode *node) {
  // The room must already be painted, since only squares that read as '.' are taken.
  const RoomRec &room = rooms[0];
  ItemRec *item = record(node);
  GridPos spot{};
  bool found = false;
  for (int tries = 0; tries < kGoodsPicks && !found; ++tries) {
    // The offset keeps the pick inside the walls: a room 40 wide at x = 20 gives columns 21 to 58.
    spot = GridPos{room.x + 1 + random_below(room.width - 2),
                   room.y + 1 + random_below(room.height - 2)};
    found = map_char(spot.y, spot.x) == '.';
  }
  // Fallback when the random picks all miss: the first floor square in row order, so a nearly full
  // room still gets its good.
  for (int32_t y = room.y + 1; !found && y < room.y + room.height - 1; ++y)
    for (int32_t x = room.x + 1; !found && x < room.x + room.width - 1; ++x) {
      spot = GridPos{x, y};
      found = map_char(y, x) == '.';
    }
  if (!found) {
    // The node is in no list yet, so it has to be freed here.
    free_item_node(node);
    return;
  }
  item->pos = spot;
  link_node_front(level_items, node);
  // The letter replaces the floor character, so the next good looks for another square.
  mvaddch(spot.y, spot.x, static_cast<chtype>(item->class_char));
}

// Makes a good of the Equipage, its kind known, and lays it out.
ItemRec *stock_good(int32_t class_char, int32_t kind, int32_t a, int32_t b, uint32_t flags) {
  ListNode *node = make_item_of_kind(class_char, kind, a, b);
  ItemRec *item = record(node);
  item->item_flags |= IF_KIND_KNOWN | flags;
  place_good(node);
  return item;
}

// The ring of the Equipage for a roll, with its bonus.
void stock_ring(int32_t roll, uint32_t flags) {
  // Roll 0 gives +1 or +2, rolls 1 to 3, 5 and 6 give +1 to +3, roll 4 gives +1, and the rolls
  // from 7 up keep 0.
  int32_t bonus = 0;
  if (roll == 0)
    bonus = next_random() % 2 + 1;
  else if (roll <= 3 || roll == 5 || roll == 6)
    bonus = next_random() % 3 + 1;
  else if (roll == 4)
    bonus = 1;
  ListNode *node = make_item_of_kind(RING, roll, bonus, 0);
  ItemRec *item = record(node);
  item->item_flags |= IF_KIND_KNOWN | flags;
  item->weight = item_class_table[kRingCategory].worth;
  place_good(node);
}

// Lays out one of every weapon and armour kind, then a random number of the rest: 2 to 5 sticks, 3
// to 6 rings, and 1 to 3 each of potions, scrolls and food.
void stock_equipage() {
  for (int32_t kind = 0; kind < kWeaponKinds; ++kind) {
    // Damage is +1 or +2 and hit 0 or +1, so a stocked weapon is worth 200 to 600 more than its
    // table entry.
    const int32_t damage = next_random() % 2 + 1;
    const int32_t hit = next_random() % 2;
    stock_good(WEAPON, kind, hit, damage, IF_BONUS_KNOWN);
  }
  for (int32_t kind = 0; kind < kArmourKinds; ++kind)
    stock_good(ARMOUR, kind, 0, 0, IF_BONUS_KNOWN)->weight = armour_kind_table[kind].weight;
  const int16_t cls = hero.class_index;
  // Spell casters are shown the bonus of the sticks; the fighting classes below are shown that of
  // the rings.
  const bool caster = cls == kMagician || cls == kCleric || cls == kDruid;
  for (int32_t n = next_random() % 4 + 2; n > 0; --n) {
    ListNode *node = make_item_of_kind(STICK, kStockSticks[next_random() % 8], 0, 0);
    ItemRec *item = record(node);
    prepare_new_stick(item);
    item->item_flags |= IF_KIND_KNOWN | (caster ? IF_BONUS_KNOWN : 0);
    place_good(node);
  }
  const bool fighting = cls == kFighter || cls == kThief || cls == kAssassin || cls == kMonk;
  for (int32_t n = next_random() % 4 + 3; n > 0; --n)
    stock_ring(next_random() % kStockRingKinds, fighting ? IF_BONUS_KNOWN : 0);
  for (int32_t n = next_random() % 3 + 1; n > 0; --n) {
    // The count runs down to 1, so an assassin's last potion is the poison one. The stock list
    // does not hold that kind, so he finds exactly one.
    const int32_t kind =
        n == 1 && cls == kAssassin ? kPoisonPotion : kStockPotions[next_random() % 8];
    stock_good(POTION, kind, 0, 0, 0)->weight = item_class_table[kPotionCategory].worth;
  }
  for (int32_t n = next_random() % 3 + 1; n > 0; --n)
    stock_good(SCROLL, kStockScrolls[next_random() % 8], 0, 0, 0)->weight =
        item_class_table[kScrollCategory].worth;
  for (int32_t n = next_random() % 3 + 1; n > 0; --n)
    stock_good(FOOD, kFoodRation, 0, 0, 0)->weight = item_class_table[kFoodCategory].worth;
}

void stock_flea_market() {
  int32_t n = 0;
  // Ten rolls of 1 to 4 give 10 to 40 goods, bunched around 25.
  for (int i = 0; i < 10; ++i) n += next_random() % 4 + 1;
  for (; n > 0; --n) {
    ListNode *node = make_random_item(kAnyCategory, true);
    record(node)->item_flags |= IF_KIND_KNOWN;
    place_good(node);
  }
}

// Whole division: charisma 17 allows 5 trades, made at counts 0 to 4. The wizard and the Equipage
// at depth 0 have no limit.
bool market_open() { return trade_count < charisma() / 3 || wizard || depth == 0; }

// The first item of the level lying on the hero's square.
ListNode *item_under_hero() {
  for (ListNode *node = level_items; node != nullptr; node = node->next)
    if (record(node)->pos == hero.pos) return node;
  return nullptr;
}

// Reads keys until "y" (true) or "n" or escape (false, the line cleared).
bool answer_yes() {
  for (;;) {
    // Any other key is ignored and the loop waits for the next one.
    const int key = read_command_key(message_window);
    if (key == 'y') {
      msg_col = 0;  // the answered question gives way to what follows
      return true;
    }
    if (key == 'n' || key == kEscape) {
      show_message("");
      return false;
    }
  }
}

// The name of an item as the house says it.
void copy_item_name(char *out, size_t capacity, const ItemRec *item) {
  snprintf(out, capacity, "%s", describe_item(item, true));
}

}  // namespace

// Adds the bonuses to the table worth first, then applies the flag factors in a fixed order with
// whole division. The result is never negative, and 0 means the house will not buy.
int32_t compute_item_worth(const ItemRec *item) {
  const int32_t k = item->kind_index;
  const int32_t v = item->value;
  int32_t worth = 0;
  switch (item->class_char) {
    case POTION:
      worth = table_worth(potion_kind_table, kPotionKinds, k);
      break;
    case SCROLL:
      worth = table_worth(scroll_kind_table, kScrollKinds, k);
      break;
    case WEAPON:
      if (k >= 0 && k < kWeaponKinds)
        worth = (item->hit_bonus + item->damage_bonus) * kEnchantWorth + weapon_kind_table[k].worth;
      break;
    case ARMOUR:
      // Lower armour values are better, so each point below the kind's base adds 200: base 8 with
      // value 6 adds 400.
      if (k >= 0 && k < kArmourKinds)
        worth = (armour_kind_table[k].base_ac - v) * kEnchantWorth + armour_kind_table[k].worth;
      break;
    case RING:
      if (k >= 0 && k < kRingKinds) worth = ring_kind_table[k].worth + 40 * v;
      break;
    case STICK:
      if (k >= 0 && k < kStickKinds) worth = stick_kind_table[k].worth + 20 * v;
      // Each point of the value adds 20, and for rings above each adds 40; a negative ring bonus
      // takes worth away.
      break;
    case MISC_MAGIC:
      if (k >= 0 && k < kMiscMagicKinds) {
        worth = misc_magic_kind_table[k].worth;
        // Rates per point of value: 40 for the bracers, 60 for the cloak of protection, none for
        // displacement, 20 for the other kinds.
        if (k == kBracersOfDefense)
          worth += 40 * v;
        else if (k == kCloakOfProtection)
          worth += 60 * v;
        else if (k != kCloakOfDisplacement)
          worth += 20 * v;
      }
      break;
    case RELIC:
      worth = table_worth(relic_kind_table, kRelicKinds, k);
      // Only the relic of the current quest counts tenfold.
      if (k == quest_relic) worth *= 10;
      break;
    case FOOD:
      worth = kFoodWorth;
      break;
    default:
      break;
  }
  // The factors stack, and the order settles the rounding: a worth of 25 that is protected and
  // blessed becomes 75, then 112, and a curse on top halves it to 56.
  if ((item->item_flags & IF_PROTECTED) != 0) worth *= 3;
  if ((item->item_flags & IF_BLESSED) != 0) worth = worth * 3 / 2;
  if ((item->item_flags & IF_CURSED) != 0) worth /= 2;
  // Bad bonuses can outweigh the table: a weapon listed at 10 with -1 and -1 comes to -390 and
  // ends as 0.
  return std::max(worth, 0);
}

int32_t compute_item_price(int32_t worth, int32_t cha) {
  // Keeps the division below from meeting zero or turning the price negative.
  if (cha <= 0) cha = 1;
  const float base = static_cast<float>(std::max(kLeastWorth, worth));
  // Charisma 17 pays the plain worth, less pays more. Worth 100 at charisma 8 is 2.125 times 100,
  // cut to 212.
  return static_cast<int32_t>(17.0 / cha * static_cast<double>(base));
}

const char *get_item_category_word(const ItemRec *item) {
  // One shared buffer: the next call overwrites the word, so use it before asking again.
  static char word[32];
  const char *text = "unknown";
  switch (item->class_char) {
    case POTION:
      text = "potion";
      break;
    case SCROLL:
      text = "scroll";
      break;
    case FOOD:
      text = "food";
      break;
    case WEAPON:
      text = "weapon";
      break;
    case ARMOUR:
      text = "armor";
      break;
    case RING:
      text = "ring";
      break;
    case STICK:
      text = "stick";
      break;
    case MISC_MAGIC:
      text = "miscellaneous magic";
      break;
    case RELIC:
      text = "artifact";
      break;
    default:
      break;
  }
  snprintf(word, sizeof word, "%s", text);
  return word;
}

void drop_price_quote() {
  // The negative cost is what buying tests; the square of the old quote can stay as it is.
  priced_cost = -1;
  priced_name[0] = '\0';
}

void stock_trading_post(bool full) {
  release_level();
  for (RoomRec &room : rooms) {
    // All rooms are marked absent first; the assignment below brings back the first one alone.
    room.flags = ROOM_ABSENT;
    room.lights = nullptr;
  }
  rooms[0] =
      RoomRec{(screen_cols - kPostWidth) / 2, 1, kPostWidth, kPostHeight, 0, nullptr, nullptr};
  // Painting comes before stocking, because goods are placed only on painted floor.
  paint_room_walls(&rooms[0]);
  if (full)
    stock_equipage();
  else
    stock_flea_market();
  trade_count = 0;
  drop_price_quote();
  // The room fills rows 1 to 10, so the text starts below it.
  wmove(view_window, 12, 0);
  if (full)
    wprintw(view_window, "%s",
            "Welcome to Friendly Fiend's Equipage\n\r"
            "====================================\n\r");
  else
    wprintw(view_window, "%s",
            "Welcome to Friendly Fiend's Flea Market\n\r"
            "=======================================\n\r");
  // Printed through "%s" because the text itself holds a percent sign that would be read as a
  // conversion.
  wprintw(view_window, "%s",
          "$: Prices object that you stand upon.\n\r"
          "#: Buys the object that you stand upon.\n\r"
          "%: Trades in something in your pack for gold.\n\r");
  show_transactions_left();
}

void show_transactions_left() {
  wmove(view_window, screen_lines - 3, 0);
  // Clears the old line first, so a shorter text leaves no tail behind.
  wclrtoeol(view_window);
  // Depth is tested before wizard, so a wizard in the Equipage gets the Equipage's line.
  if (depth == 0)
    wprintw(view_window, "%s", "You are welcome to spend whatever you have.");
  else if (wizard)
    wprintw(view_window, "%s", "You have infinite transactions remaining oh great wizard.");
  else
    wprintw(view_window, "You have %d transactions remaining.", charisma() / 3 - trade_count);
}

bool check_transactions_left() {
  if (market_open()) return true;
  show_message("The market is closed. The stairs are that-a-way.");
  return false;
}

bool price_item_command() {
  if (!check_transactions_left()) return false;
  ListNode *node = item_under_hero();
  if (node == nullptr) {
    // For an ordinary hero an empty square fails without a word; callers see only false.
    if (wizard) show_message("Can't find the item");
    return false;
  }
  const ItemRec *item = record(node);
  // The price is fixed with the charisma of this moment, and a later purchase on the same square
  // uses it unchanged.
  priced_cost = compute_item_price(compute_item_worth(item), charisma());
  copy_item_name(priced_name, sizeof priced_name, item);
  quoted_at = hero.pos;
  show_message("%s for only %d pieces of gold", priced_name, priced_cost);
  return true;
}

void buy_item_command() {
  if (purse <= 0) {
    show_message("You have no money.");
    return;
  }
  // Comparing squares here catches every way of moving, without each of them having to cancel the
  // quote.
  if (!(hero.pos == quoted_at)) drop_price_quote();
  // A quote still standing counts as consent, so the question is asked only when the price is new.
  if (priced_cost < 0) {
    if (!price_item_command()) return;
    show_message("Do you want to buy it? ");
    if (!answer_yes()) return;
  }
  // A price equal to the purse is still affordable. On refusal the quote stays.
  if (priced_cost > purse) {
    show_message("You can't afford to buy that %s !", priced_name);
    return;
  }
  // Needed again for a standing quote: a sale made since on the same square may have used up the
  // last transaction.
  if (!check_transactions_left()) return;
  ListNode *taken = nullptr;
  // Taken as from the floor, so the bought item leaves the level's list.
  if (item_under_hero() == nullptr || !add_item_to_pack(nullptr, true, &taken)) return;
  // Gold and count change only after the pack has accepted the item, so a refusal costs nothing.
  purse -= priced_cost;
  ++trade_count;
  show_transactions_left();
  // Without this a second "#" on the same square would sell the next item there at the old price.
  drop_price_quote();
  if (taken != nullptr) {
    // Identify first, then take off the mark the stock was given, then describe the item without
    // it.
    identify_pack_item(taken);
    record(taken)->item_flags &= ~IF_KIND_KNOWN;
    show_message("%s", describe_item(record(taken), false));
  }
}

void sell_item_command() {
  if (!check_transactions_left()) return;
  ListNode *node = choose_pack_item(hero.pack, "sell", kAnyKind, false, false);
  if (node == nullptr) return;
  const ItemRec *item = record(node);
  const int32_t worth = compute_item_worth(item);
  // Tested before the minimum is applied; otherwise a worthless item would fetch 25.
  if (worth == 0) {
    show_message("We don't buy those.");
    return;
  }
  // Worth 10 is offered 25, worth 300 is offered 300; charisma plays no part in a sale.
  const int32_t offer = std::max(kLeastWorth, worth);
  show_message("Your %s is worth %d pieces of gold.", get_item_category_word(item), offer);
  show_message("Do you want to sell it? ");
  if (!answer_yes()) return;
  char name[256];
  // A copy, so the count can be set to one for the name without touching the stack in the pack.
  // Grouped items keep their count.
  ItemRec single = *item;
  if (single.group == 0) single.count = 1;
  // The name is made while the item is still in the pack; after the drop the item is not read
  // again.
  copy_item_name(name, sizeof name, &single);
  // A drop that does not happen pays nothing and uses no transaction.
  if (drop_command(node) == 0) return;
  purse += offer;
  ++trade_count;
  show_message("Sold %s", name);
  show_transactions_left();
}

void offer_quartermaster_goods(CreatureRec *quartermaster) {
  // May be null, in which case the departure below does nothing.
  ListNode *self = find_monster_node(quartermaster);
  char name[80];
  snprintf(name, sizeof name, "%s",
           format_creature_name(describe_monster_state(quartermaster), true));
  auto depart = [&]() {
    if (self != nullptr) kill_monster(self, false, false, false);
  };
  if (quartermaster->pack == nullptr) {
    show_message("%s looks puzzled and departs.", name);
    depart();
    return;
  }
  int32_t cheapest = kCheapestStart;
  for (ListNode *node = quartermaster->pack; node != nullptr; node = node->next) {
    record(node)->item_flags |= IF_KIND_KNOWN;
    // Plain worth is compared, with neither the minimum of 25 nor the charisma rate, matching what
    // he charges below.
    cheapest = std::min(cheapest, compute_item_worth(record(node)));
  }
  if (cheapest > purse) {
    show_message("%s eyes your small purse and departs.", name);
    depart();
    return;
  }
  show_message("%s opens his pack.--More--", name);
  await_key_press(' ');
  char prompt[64];
  snprintf(prompt, sizeof prompt, "You got %d gold pieces.  Buy", purse);
  ListNode *chosen = choose_pack_item(quartermaster->pack, prompt, kAnyKind, false, false);
  // The chosen item has to leave his pack before he departs, because it is still used after he is
  // gone.
  if (chosen != nullptr) unlink_node(quartermaster->pack, chosen);
  depart();
  if (chosen == nullptr) return;
  ItemRec *item = record(chosen);
  const int32_t worth = compute_item_worth(item);
  if (worth > purse) {
    show_message("You cannot afford it.");
    // The item is already out of his pack and in no other list, so it is freed here.
    free_item_node(chosen);
    return;
  }
  purse -= worth;
  // The flag belongs to the whole kind; classes without one give null.
  if (bool *known = kind_known_flag(item); known != nullptr) *known = true;
  item->item_flags &= ~IF_KIND_KNOWN;
  // The gold is already spent, so an item the pack refuses is put down near the hero instead of
  // being lost.
  if (!add_item_to_pack(chosen, false, nullptr)) {
    item->pos = hero.pos;
    drop_object_near(chosen, false);
  }
}
