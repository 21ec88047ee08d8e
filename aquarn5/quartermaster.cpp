// The quartermaster's wares.
#include <chance.h>
#include <curses.h>
#include <fight_reports.h>
#include <game_state.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <pack.h>
#include <quartermaster.h>
#include <squares.h>
#include <throwing.h>
#include <windows.h>
#include <world_state.h>

#include <cstdio>

// Runs one meeting with the merchant: a roll picks a class of goods, five to ten offers of that
// class are rolled and priced, and the hero buys one or none. offer_quartermaster_goods leads,
// make_offer fills the offers, show_offers lists them and hand_over completes a sale. An Offer is
// only a description; the real item is made after payment, so unsold wares leave nothing to free.
// The price is fixed when the offer is rolled, and the list, the purse test and the payment read
// that same value.
constexpr int32_t kEnchantmentWorth = 200;  // the worth of a scroll of enchantment
// This must cover the largest roll in offer_quartermaster_goods, 5 + 5 = 10, since the offers live
// in an array of this size.
constexpr int kMostOffers = 10;
// Names are padded to this width to line the prices up. A longer name is not cut and pushes its
// price to the right.
constexpr int kNameColumns = 24;
constexpr int kEscape = 27;
constexpr int32_t kProtectionRing = 0;
constexpr int32_t kAddStrengthRing = 1;
constexpr int32_t kDexterityRing = 7;
constexpr int32_t kIncreaseDamageRing = 8;
constexpr int32_t kSlowDigestionRing = 10;
constexpr int32_t kAddIntelligenceRing = 13;
constexpr int32_t kIncreaseWisdomRing = 14;
constexpr int32_t kAlchemyJug = 0;
constexpr int32_t kBracersOfDefense = 4;
constexpr int32_t kCloakOfDisplacement = 7;
constexpr int32_t kCloakOfProtection = 8;
constexpr int32_t kBookOfSkills = 21;

struct Offer {
  int32_t kind;
  int32_t a;  // the bonuses, charges or contents make_item_of_kind takes
  // Only weapons set this, as the second of their two bonuses.
  int32_t b;
  int32_t count;
  // This is the price of the whole offer, not of one piece when count is above 1.
  int32_t price;
  const char *name;
};

// The class the offers are of, by a roll of 9.
static int32_t offer_class(int32_t roll) {
  // Repeated entries weight the roll: armour and weapons come up 2 times in 9, the other classes
  // once. The roll indexes the table directly and must be 0 to 8.
  static constexpr char kClasses[9] = {kArmourClass, kArmourClass, kWeaponClass,
                                       kWeaponClass, kStickClass,  kRingClass,
                                       kScrollClass, kPotionClass, kMiscClass};
  return kClasses[roll];
}

// Rings of other kinds also get a bonus rolled, but it does not raise their price.
static bool ring_bonus_costs(int32_t kind) {
  switch (kind) {
    case kProtectionRing:
    case kAddStrengthRing:
    case kDexterityRing:
    case kIncreaseDamageRing:
    case kAddIntelligenceRing:
    case kIncreaseWisdomRing:
    case kSlowDigestionRing:
      return true;
    default:
      return false;
  }
}

// The caller has already put the kind's base worth in the price, and this adds to it. What the
// field a holds depends on the kind: contents, a bonus, charges or a class.
static void price_misc_magic(Offer &offer) {
  switch (offer.kind) {
    case kAlchemyJug: {
      static constexpr int32_t kHeldPotions[9] = {9, 0, 2, 3, 4, 5, 7, 8, 11};
      offer.a = kHeldPotions[next_random() % 9];
      break;
    }
    case kBracersOfDefense:
      offer.a = 1 + next_random() % 10;
      offer.price += 75 * offer.a;
      break;
    case 5:  // chimes, drums, dusts and the ointment come with charges
    case 6:
    case 9:
    case 10:
    case 11:
    case 15: {
      // Charges come in threes: s of 2, 3 or 4 gives 6, 9 or 12 charges and adds 300, 450 or 600
      // to the price.
      const int32_t s = 2 + next_random() % 3;
      offer.a = 3 * s;
      offer.price += 150 * s;
      break;
    }
    case kCloakOfDisplacement:
      offer.a = 2;
      break;
    case kCloakOfProtection:
      offer.a = 1 + next_random() % 5;
      offer.price += 100 * offer.a;
      break;
    case kBookOfSkills:
      // The book is made out for the hero's own class.
      offer.a = hero.class_index;
      break;
    default:
      break;
  }
}

static Offer make_offer(int32_t class_char) {
  Offer offer{0, 0, 0, 1, 0, nullptr};
  switch (class_char) {
    case kArmourClass:
      offer.kind = pick_armour_kind(next_random() % 100);
      // Armour has 40 chances in 100 of a bonus from 1 to 5. Each point costs the worth of two
      // enchantment scrolls, so +3 adds 1200.
      offer.a = next_random() % 100 < 40 ? 1 + next_random() % 5 : 0;
      offer.price = item_kind_worth(class_char, offer.kind) + 2 * kEnchantmentWorth * offer.a;
      break;
    case kWeaponClass:
      offer.kind = next_random() % kWeaponKinds;
      // Even when this roll succeeds, both bonuses can come out as 0 and leave a plain weapon.
      if (next_random() % 100 < 35) {
        offer.a = next_random() % 3;
        offer.b = next_random() % 3;
      }
      offer.count = weapon_made_in_bunches(offer.kind) ? 5 + next_random() % 15 : 1;
      // The bunch size multiplies the base worth but not the bonuses: ten missiles at +1, +2 cost
      // ten times the worth plus 1200.
      offer.price = item_kind_worth(class_char, offer.kind) * offer.count +
                    2 * kEnchantmentWorth * (offer.a + offer.b);
      break;
    case kStickClass:
      offer.kind = pick_kind_of_class(class_char);
      offer.a = 5 + next_random() % 11;
      offer.price = item_kind_worth(class_char, offer.kind) + 20 * offer.a;
      break;
    case kRingClass:
      offer.kind = pick_kind_of_class(class_char);
      offer.a = 1 + next_random() % 2;
      if (next_random() % 100 < item_kind_bless_chance(class_char, offer.kind) + 10)
        offer.a += 1 + next_random() % 2;
      // The cap comes before the pricing, so the hero is not charged for a bonus that was taken
      // away. Other rings can reach 4.
      if (offer.kind == kSlowDigestionRing && offer.a > 2) offer.a = 2;
      offer.price = item_kind_worth(class_char, offer.kind);
      if (ring_bonus_costs(offer.kind)) offer.price += 50 * offer.a;
      break;
    case kMiscClass:
      offer.kind = pick_kind_of_class(class_char);
      offer.price = item_kind_worth(class_char, offer.kind);
      price_misc_magic(offer);
      break;
    default:  // scrolls and potions
      offer.kind = pick_kind_of_class(class_char);
      offer.price = item_kind_worth(class_char, offer.kind);
      break;
  }
  offer.name = item_kind_name(class_char, offer.kind);
  return offer;
}

// The words before an offer's name.
static void offer_prefix(int32_t class_char, const Offer &offer, char *text, size_t size) {
  switch (class_char) {
    case kPotionClass:
      snprintf(text, size, "A potion of ");
      break;
    case kWeaponClass:
      // Both forms fill three columns, so single weapons and bunches line up in the list.
      if (offer.count == 1)
        snprintf(text, size, " A ");
      else
        snprintf(text, size, "%2d ", offer.count);
      break;
    case kStickClass: {
      // The remainder keeps the index inside the table, and a missing word becomes an empty one
      // padded to the same five columns.
      const char *word = stick_types[offer.kind % kStickKinds];
      snprintf(text, size, "A %-5s of ", word != nullptr ? word : "");
      break;
    }
    case kRingClass:
      snprintf(text, size, "A ring of ");
      break;
    case kScrollClass:
      snprintf(text, size, "A scroll of ");
      break;
    case kArmourClass:
      snprintf(text, size, "Some ");
      break;
    default:
      text[0] = '\0';
      break;
  }
}

static void show_offers(int32_t class_char, const Offer *offers, int n) {
  wclear(overlay_window);
  mvwaddstr(overlay_window, 0, 0, "How about one of the following goods? ");
  for (int i = 0; i < n; ++i) {
    char prefix[16];
    offer_prefix(class_char, offers[i], prefix, sizeof prefix);
    char name[80];
    snprintf(name, sizeof name, "%s%s", offers[i].name, offers[i].count >= 2 ? "s" : "");
    char line[160];
    snprintf(line, sizeof line, "[%c] %s%-*s Price:%5d", 'a' + i, prefix, kNameColumns, name,
             offers[i].price);
    mvwaddstr(overlay_window, i + 2, 0, line);
  }
  char purse_line[40];
  snprintf(purse_line, sizeof purse_line, "Purse:  %d", purse);
  mvwaddstr(overlay_window, n + 3, 0, purse_line);
  wrefresh(overlay_window);
}

// Makes the bought item and gives it to the hero, or lays it at his feet.
static void hand_over(int32_t class_char, const Offer &offer) {
  // The caller has already checked that the price fits the purse, so this cannot go below zero.
  purse -= offer.price;
  ListNode *node = make_item_of_kind(class_char, offer.kind, offer.a, offer.b);
  ItemRec *item = static_cast<ItemRec *>(node->data);
  // A bunch replaces the count the item was made with and takes a fresh group number, which sets
  // it apart from other bunches.
  if (offer.count > 1) {
    item->count = offer.count;
    item->group = ++next_group;
  }
  // Buying identifies the kind, since the list named it. Armour and weapons have no table here and
  // leave the pointer null.
  bool *known = nullptr;
  switch (class_char) {
    case kPotionClass:
      known = &potion_known[offer.kind % kPotionKinds];
      break;
    case kStickClass:
      known = &stick_known[offer.kind % kStickKinds];
      break;
    case kMiscClass:
      known = &misc_known[offer.kind % kMiscMagicKinds];
      break;
    case kRingClass:
      known = &ring_known[offer.kind % kRingKinds];
      break;
    case kScrollClass:
      known = &scroll_known[offer.kind % kScrollKinds];
      break;
    default:
      break;
  }
  if (known != nullptr) *known = true;
  if (!add_item_to_pack(node, false, nullptr)) {
    item->pos = hero.pos;
    drop_object_near(node, true);
  }
}

void offer_quartermaster_goods(CreatureRec *monster) {
  ListNode *node = find_monster_node_at(monster->pos.y, monster->pos.x);
  // The name comes from the kind table rather than the monster's record, so it does not depend on
  // the monster still being in play.
  const char *name = monster_kind_table[kQuartermasterKind].name;
  const int n = 5 + next_random() % 6;
  const int32_t class_char = offer_class(next_random() % 9);
  Offer offers[kMostOffers];
  int32_t cheapest = 0;
  for (int i = 0; i < n; ++i) {
    offers[i] = make_offer(class_char);
    // The first offer sets the minimum, and later ones can only lower it.
    if (i == 0 || offers[i].price < cheapest) cheapest = offers[i].price;
  }
  // If even the cheapest offer is out of reach, no list is shown. A purse equal to the lowest
  // price still gets one.
  if (purse < cheapest) {
    show_message("The %s eyes your small purse and departs.", name);
    if (node != nullptr) kill_monster(node, false, false);
    return;
  }
  show_message("The %s shows you his wares.--More--", name);
  await_key_press(message_window, ' ');
  // The merchant leaves before his list is drawn, so that the floor where he
  // stood is in the message window's copy of the map already, and the view
  // keeps it off the screen until the list goes: the key reads and messages
  // below would otherwise draw it over the list.
  if (node != nullptr) kill_monster(node, false, false);
  show_message("");
  clearok(view_window, TRUE);
  show_offers(class_char, offers, n);
  untouchwin(view_window);
  int key = kEscape;
  for (;;) {
    key = read_key_or_quit();
    // Only escape or a letter on the list ends the loop, which is what keeps the index into offers
    // within range below.
    if (key == kEscape || (key >= 'a' && key < 'a' + n)) break;
    msg_col = 0;
    show_message("Please enter one of the listed items. ");
  }
  // The list goes: the whole view is drawn again before the sale is told.
  touchwin(view_window);
  wrefresh(view_window);
  // Escape must return before the key is turned into an index.
  if (key == kEscape) return;
  const Offer &offer = offers[key - 'a'];
  msg_col = 0;
  // The earlier purse test covered only the cheapest offer, so a dearer choice can still fail
  // here. There is no second choice, as the merchant has already gone.
  if (offer.price > purse)
    show_message("You cannot afford it.");
  else
    hand_over(class_char, offer);
}
