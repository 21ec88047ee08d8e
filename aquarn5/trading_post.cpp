// The trading post: stocking its room, an item's worth, pricing, buying and
// selling.
#include <chance.h>
#include <curses.h>
#include <dropping.h>
#include <files.h>
#include <game_state.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <item_names.h>
#include <lists.h>
#include <messages.h>
#include <pack.h>
#include <rooms.h>
#include <signals.h>
#include <squares.h>
#include <trading_post.h>
#include <windows.h>
#include <world_state.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The trading post fills one room with random goods, then lets the hero price, buy and sell there.
// A single worth calculation feeds both sides: a buyer pays three times the worth, a seller gets
// it once, and both start from a floor of 25. A quote is kept in priced_cost and priced_name,
// where a negative cost means that none is standing, and buying uses it up. Completed purchases
// and sales both raise trade_transactions, which stocking sets to zero and which closes the market
// when the visit's allowance is gone, except for a wizard.
constexpr int32_t kPostWidth = 40;
constexpr int32_t kPostHeight = 10;
constexpr int32_t kPostTop = 1;
constexpr int32_t kGoodsDice = 4;
constexpr int32_t kGoodsSides = 10;
constexpr int32_t kWelcomeLine = 12;
constexpr int32_t kLeastPrice = 25;
constexpr int32_t kPriceFactor = 3;
constexpr int32_t kEnchantmentScroll = 5;
constexpr int32_t kFoodWorth = 2;
constexpr int32_t kRingBonusWorth = 40;
constexpr int32_t kChargeWorth = 20;
constexpr int32_t kBracersOfDefense = 4;
constexpr int32_t kCloakOfDisplacement = 7;
constexpr int32_t kCloakOfProtection = 8;
constexpr int32_t kBracersBonusWorth = 40;
constexpr int32_t kCloakBonusWorth = 60;
constexpr int32_t kQuestRelicFactor = 10;
constexpr uint32_t kProtectedFlag = 0x10;
// The highest worth that can be tripled within int32_t: 2147483647 / 3 is 715827882, and three
// times that is 2147483646.
constexpr int64_t kMostWorth = INT32_MAX / kPriceFactor;
// Tries at a free square for each good before the room's squares are
// searched in order.
constexpr int32_t kPlacementTries = 500;

// What one plus on a weapon or a suit of armour adds: the table worth of the scroll in row 5.
int32_t bonus_worth() { return scroll_kind_table[kEnchantmentScroll].worth; }

// Tells the player when it refuses, so callers just return. Only completed deals count: after
// three the market is open, after the fourth it is closed.
bool market_closed() {
  if (trade_transactions < kTransactionsPerVisit || wizard) return false;
  show_message("The market is closed. The stairs are that-a-way.");
  return true;
}

// Gives the first item in list order on the hero's square, or null when none lies there.
ListNode *node_under_hero() {
  for (ListNode *node = level_items; node != nullptr; node = node->next)
    if (static_cast<const ItemRec *>(node->data)->pos == hero.pos) return node;
  return nullptr;
}

// Asks the question until "y", "n" or escape; true for "y".
bool agrees(const char *question) {
  // Both callers set msg_col to 0 themselves after a yes; only a refusal resets it here.
  show_message("%s", question);
  for (;;) {
    const int key = tolower(read_command_key(message_window));
    if (key == 'y') return true;
    if (key == 'n' || key == kEscape) {
      msg_col = 0;
      show_message("");
      return false;
    }
  }
}

// A floor square of the room for a good: random draws first, then the first
// free square in reading order; false when the room is full.
bool free_post_square(const RoomRec &room, GridPos *out) {
  for (int32_t i = 0; i < kPlacementTries; ++i) {
    // The two walls are left out: with a width of 40 the offset runs from 1 to 38, so columns 0
    // and 39 are never drawn.
    const int32_t x = room.x + 1 + random_below(room.width - 2);
    const int32_t y = room.y + 1 + random_below(room.height - 2);
    if (map_char(y, x) == '.') {
      *out = GridPos{x, y};
      return true;
    }
  }
  for (int32_t y = room.y + 1; y < room.y + room.height - 1; ++y)
    for (int32_t x = room.x + 1; x < room.x + room.width - 1; ++x)
      if (map_char(y, x) == '.') {
        *out = GridPos{x, y};
        return true;
      }
  return false;
}

// A kind outside the table is worth 0 instead of being read past its end.
int32_t kind_worth(const ItemKind *table, int32_t rows, int32_t kind) {
  return kind >= 0 && kind < rows ? table[kind].worth : 0;
}

}  // namespace

// Works in three steps: a base by class, then the flag multipliers, then the clamp. Kinds outside
// their table add no table worth, and a negative sum, as from a badly cursed ring, ends as 0,
// which sell_item_command refuses.
int32_t compute_item_worth(const ItemRec *item) {
  const int32_t kind = item->kind_index;
  // Wide enough for any bonus or charge count a damaged save may carry.
  int64_t worth = 0;
  switch (item->class_char) {
    case kPotionClass:
      worth = kind_worth(potion_kind_table, kPotionKinds, kind);
      break;
    case kScrollClass:
      worth = kind_worth(scroll_kind_table, kScrollKinds, kind);
      break;
    case ':':
      worth = kFoodWorth;
      break;
    case kWeaponClass:
      // Hit and damage pluses count alike: +2 and +1 add three times bonus_worth(). The int64_t on
      // the first term widens the whole product.
      worth = (int64_t{item->hit_bonus} + item->damage_bonus) * bonus_worth() +
              (kind >= 0 && kind < kWeaponKinds ? item_kind_worth(kWeaponClass, kind) : 0);
      break;
    case kArmourClass:
      // A lower armour value is better, so the bonus is base minus value: base 5 with value 3
      // counts as two pluses, value 6 as one minus.
      if (kind >= 0 && kind < kArmourKinds)
        worth = (int64_t{armour_kind_table[kind].base_ac} - item->value) * bonus_worth() +
                armour_kind_table[kind].worth;
      break;
    case kRingClass:
      if (kind >= 0 && kind < kRingKinds)
        worth = ring_kind_table[kind].worth + int64_t{kRingBonusWorth} * item->value;
      break;
    case kStickClass:
      if (kind >= 0 && kind < kStickKinds)
        worth = stick_kind_table[kind].worth + int64_t{kChargeWorth} * item->value;
      break;
    case kMiscClass:
      if (kind >= 0 && kind < kMiscMagicKinds) {
        int32_t per_value = kChargeWorth;
        if (kind == kBracersOfDefense) per_value = kBracersBonusWorth;
        if (kind == kCloakOfProtection) per_value = kCloakBonusWorth;
        // With 0 here the item's value has no effect on its worth, which is then the table's
        // alone.
        if (kind == kCloakOfDisplacement) per_value = 0;
        worth = misc_magic_kind_table[kind].worth + int64_t{per_value} * item->value;
      }
      break;
    case kRelicClass:
      worth = kind_worth(relic_kind_table, kRelicKinds, kind);
      if (kind == quest_relic) worth *= kQuestRelicFactor;
      break;
    default:
      break;
  }
  // The flags stack in this order, with whole-number division: a worth of 25 becomes 75 when
  // protected, 112 when also blessed (225 / 2), and 56 if cursed too.
  if ((item->item_flags & kProtectedFlag) != 0) worth *= 3;
  if ((item->item_flags & IF_BLESSED) != 0) worth = worth * 3 / 2;
  if ((item->item_flags & IF_CURSED) != 0) worth /= 2;
  // Kept low enough that a price of three times the worth still fits.
  return static_cast<int32_t>(std::clamp<int64_t>(worth, 0, kMostWorth));
}

void show_transactions_left() {
  wmove(view_window, screen_lines - 3, 0);
  if (wizard)
    waddstr(view_window, "You have infinite transactions remaining oh great wizard");
  else
    wprintw(view_window, "You have %d transactions remaining.",
            kTransactionsPerVisit - trade_transactions);
  wclrtoeol(view_window);
}

// Call it on entering a new post: the old floor items are freed, room 0 becomes the market and the
// transaction count starts again.
void stock_trading_post() {
  while (level_items != nullptr) {
    ListNode *node = level_items;
    // The node leaves the list before it is freed, so level_items moves on to the next one and the
    // loop can end.
    unlink_node(level_items, node);
    free_item_node(node);
  }
  // Every room is marked absent first; clearing the flags of rooms[0] below then makes it the only
  // one present.
  for (RoomRec &room : rooms) room.flags = ROOM_ABSENT;
  RoomRec &post = rooms[0];
  post.x = (screen_cols - kPostWidth) / 2;
  post.y = kPostTop;
  post.width = kPostWidth;
  post.height = kPostHeight;
  post.flags = 0;
  paint_room_walls(&post);
  // Four ten-sided dice give 4 to 40 goods, far fewer than the 38 by 8 squares inside the walls.
  const int32_t goods = roll_dice(kGoodsDice, kGoodsSides);
  for (int32_t i = 0; i < goods; ++i) {
    GridPos square{};
    // The square is found before the item is made, so a full room leaves no item without a place.
    if (!free_post_square(post, &square)) break;
    ListNode *node = make_random_item(kAnyItemClass);
    link_node_front(level_items, node);
    ItemRec *item = static_cast<ItemRec *>(node->data);
    item->item_flags |= IF_KIND_KNOWN;
    item->pos = square;
    mvaddch(square.y, square.x, static_cast<chtype>(item->class_char));
  }
  // Must come before show_transactions_left, which works out the remaining number from this
  // counter.
  trade_transactions = 0;
  wmove(view_window, kWelcomeLine, 0);
  waddstr(view_window, "Welcome to Friendly Fiend's Flea Market\n\r");
  waddstr(view_window, "=======================================\n\r");
  waddstr(view_window, "$: Prices object that you stand upon.\n\r");
  waddstr(view_window, "#: Buys the object that you stand upon.\n\r");
  waddstr(view_window, "%: Trades in something in your pack for gold.\n\r");
  show_transactions_left();
}

bool price_item_command() {
  if (market_closed()) return false;
  const ListNode *node = node_under_hero();
  if (node == nullptr) return false;
  const ItemRec *item = static_cast<const ItemRec *>(node->data);
  // The floor applies before the factor: a worth of 0 or 10 is quoted at 75, a worth of 30 at 90.
  const int32_t price = std::max(compute_item_worth(item), kLeastPrice) * kPriceFactor;
  const char *name = describe_item(item, true);
  show_message("%s for only %d pieces of gold", name, price);
  priced_cost = price;
  snprintf(priced_name, sizeof priced_name, "%s", name);
  return true;
}

// Without a standing quote it makes one and asks; after an earlier quote it goes straight to the
// purchase. Nothing is paid or counted until the pack has accepted the item.
void buy_item_command() {
  if (purse < 1) {
    show_message("You have no money.");
    return;
  }
  if (priced_cost < 0) {
    if (!price_item_command()) return;
    if (!agrees("Do you want to buy it? ")) return;
  }
  msg_col = 0;
  if (purse < priced_cost) {
    show_message("You can't afford to buy that %s !", priced_name);
    return;
  }
  if (market_closed()) return;
  ListNode *goods = node_under_hero();
  if (goods == nullptr) return;
  // The good leaves the floor for the pack; a pack that refuses it leaves it
  // where it lay.
  unlink_node(level_items, goods);
  ListNode *bought = nullptr;
  // From here on the code works with bought, the node the pack reports, and no longer with goods.
  if (!add_item_to_pack(goods, true, &bought) || bought == nullptr) {
    link_node_front(level_items, goods);
    return;
  }
  mvaddch(hero.pos.y, hero.pos.x, '.');
  purse -= priced_cost;
  trade_transactions++;
  show_transactions_left();
  // Ends the quote, so the next purchase has to be priced and confirmed anew.
  priced_cost = -1;
  priced_name[0] = '\0';
  identify_pack_item(bought);
  ItemRec *item = static_cast<ItemRec *>(bought->data);
  // Takes back the flag that stocking gave each good, before the closing message describes the
  // item.
  item->item_flags &= ~IF_KIND_KNOWN;
  show_message("%s", describe_item(item, true));
}

void sell_item_command() {
  if (market_closed()) return;
  ListNode *node = choose_pack_item(hero.pack, "sell", -1);
  if (node == nullptr) return;
  ItemRec *item = static_cast<ItemRec *>(node->data);
  const int32_t worth = compute_item_worth(item);
  // Only a worth of exactly 0 is refused; a worth of 1 to 24 is raised to 25 below.
  if (worth == 0) {
    msg_col = 0;
    show_message("We don't buy those.");
    return;
  }
  const int32_t price = std::max(worth, kLeastPrice);
  show_message("Your %s is worth %d pieces of gold.", get_item_category_word(item), price);
  if (!agrees("Do you want to sell it? ")) return;
  msg_col = 0;
  // The drop may free the item when no square near the hero is free: the
  // sale's text is made first.
  const int32_t count = item->count;
  // An item without a group is described as a single piece; its real count goes back before
  // drop_command works on it.
  if (item->group == 0) item->count = 1;
  char sold[kPricedNameSize];
  snprintf(sold, sizeof sold, "%s", describe_item(item, true));
  item->count = count;
  // A drop that fails ends the sale here, with no gold paid and no transaction used.
  if (!drop_command(node)) return;
  // The sum is made in 64 bits and capped, so a nearly full purse stays at INT32_MAX instead of
  // wrapping to a negative amount.
  purse = static_cast<int32_t>(std::min<int64_t>(int64_t{purse} + price, INT32_MAX));
  trade_transactions++;
  show_message("Sold %s", sold);
  show_transactions_left();
}
