// The tombstone, the victory screen with the worth of the pack, and the
// recording of both endings.
#include <classic/tombstone.h>
#include <curses.h>
#include <endings.h>
#include <files.h>
#include <item_kinds.h>
#include <items.h>
#include <messages.h>
#include <platform/platform.h>
#include <platform/signals.h>
#include <records.h>
#include <scores.h>
#include <signals.h>
#include <weapon_kinds.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Death and victory each draw their screen, write a log line, enter the score and end at a last
// prompt that does not return. The signal routes are changed before the drawing, so that an ending
// once begun is still recorded. Victory also sells the pack: each item is valued, made known,
// added to the purse and listed, and the purse reaches the score list only after that.
constexpr int kStoneTop = 8;
constexpr int kStoneCentre = 28;
constexpr int kNameLine = 14;
constexpr int kGoldLine = 15;
constexpr int kArticleLine = 16;
constexpr int kArticleColumn = 33;
constexpr int kKillerLine = 17;
constexpr int kYearLine = 18;
constexpr int kYearColumn = 26;
constexpr int kYearBase = 1900;

constexpr const char *kBanner[] = {
    "@   @                                @            @     @     @",
    "@   @                                @                  @     @",
    " @ @   @@@  @   @    @@ @   @@@   @@@@  @@@      @@   @@@@@   @",
    "  @   @   @ @   @    @ @ @     @ @   @ @   @      @     @     @",
    "  @   @   @ @   @    @ @ @  @@@@ @   @ @@@@@      @     @     @",
    "  @   @   @ @  @@    @ @ @ @   @ @   @ @          @     @ @    ",
    "  @    @@@   @@ @    @ @ @  @@@@  @@@@  @@@      @@@     @    @",
};
constexpr char kBlankBannerLine[] =
    "                                                               ";

// Weapon and armour worths, by kind.
constexpr int32_t kWeaponWorth[] = {8, 15, 75, 1, 2, 1, 30, 1, 1, 15, 1, 2};
// Indexed by armour kind, as the row above is by weapon kind, so the order has to follow the kind
// numbers.
constexpr int32_t kArmourWorth[] = {5, 30, 15, 3, 75, 80, 90, 400};
constexpr int32_t kChargeWorth = 20;
constexpr int32_t kBonusWorth = 20;
constexpr int32_t kCursedRingWorth = 50;
constexpr int32_t kFoodWorth = 2;
constexpr int32_t kAmuletWorth = 1000;

void centre(int line, const char *text) {
  int length = static_cast<int>(strlen(text));
  // Odd lengths lean left: 5 letters start at column 25, and so do 6.
  mvaddstr(line, kStoneCentre - (length + 1) / 2, text);
}

int32_t kind_worth(const ItemKind *table, int rows, int kind) {
  // A kind outside its table is worth nothing instead of reading past the end.
  return kind >= 0 && kind < rows ? table[kind].worth : 0;
}

}  // namespace

void press_return_to_exit() {
  platform::end_screen();
  platform::press_return_to_exit(platform::signal_recorded);
}

int32_t item_worth(ItemRec *item) {
  KindNames names{};
  bool magic = kind_names_of(item->cls, item->kind, &names);
  // The known slot is set for the whole kind, so later lines of the list name other items of it
  // too. The pointer is valid only when the lookup succeeded.
  if (magic && item->cls != kArmour && item->cls != kWeapon) *names.known = true;
  bool bonus_ring = item->kind == kRingProtection || item->kind == kRingAddStrength ||
                    item->kind == kRingDexterity || item->kind == kRingIncreaseDamage;
  switch (item->cls) {
    case kPotion:
      return kind_worth(potion_kind_table, kPotionKinds, item->kind) * item->count;
    case kScroll:
      return kind_worth(scroll_kind_table, kScrollKinds, item->kind) * item->count;
    case kWeapon: {
      item->flags |= IF_KNOWN;
      bool in_table = item->kind >= 0 && item->kind < kWeaponKinds;
      int32_t base = in_table ? kWeaponWorth[item->kind] : 0;
      // Each point of either bonus adds ten times the base: a weapon worth 8 with +1 and +2 brings
      // 8 x 31 = 248.
      return base * item->count * (10 * item->dmg_bonus + 10 * item->hit_bonus + 1);
    }
    case kArmour: {
      item->flags |= IF_KNOWN;
      if (item->kind < 0 || item->kind >= kArmourKinds) return 0;
      // Lower armour values are better, so each point below the kind's base adds ten times the
      // worth: a piece worth 30 and one point better brings 330.
      return kArmourWorth[item->kind] *
             (10 * (armour_kind_table[item->kind].base - item->value) + 1);
    }
    case kStick:
      item->flags |= IF_KNOWN;
      // Charges add 20 each, so a stick of light with 3 left is worth 120 + 60 = 180.
      return kind_worth(stick_kind_table, kStickKinds, item->kind) + kChargeWorth * item->value;
    case kRing: {
      item->flags |= IF_KNOWN;
      int32_t worth = kind_worth(ring_kind_table, kRingKinds, item->kind);
      // A ring whose bonus is not above 0 is worth little whatever its kind.
      if (bonus_ring) worth = item->value < 1 ? kCursedRingWorth : worth + kBonusWorth * item->value;
      return worth;
    }
    case kFood:
      return kFoodWorth * item->count;
    case kAmulet:
      return kAmuletWorth;
    default:
      return 0;
  }
}

void show_death_screen(int killer) {
  // The default actions come back first, so a fault while the death is being shown ends the
  // program at once instead of entering the game's own handlers.
  signal(SIGILL, SIG_DFL);
  signal(SIGFPE, SIG_DFL);
  signal(SIGSEGV, SIG_DFL);
  // A signal from here on ends the prompt it comes at; the death is still
  // entered and the program leaves at the last prompt.
  route_ending_signals();
  time_t now = time(nullptr);
  struct tm *local = localtime(&now);
  clear();
  move(kStoneTop, 0);
  for (const char *row : kTombstoneRows) printw("%s\n", row);
  centre(kNameLine, player_name);
  char gold[32];
  // The stone shows the purse less a tenth, rounded down: 1234 gives 1234 - 123 = 1111. The purse
  // itself is not changed.
  snprintf(gold, sizeof gold, "%d Au", purse - purse / 10);
  centre(kGoldLine, gold);
  const char *text = describe_killer(killer);
  centre(kKillerLine, text);
  // The n turns the carved "a" into "an" before a small vowel. The empty text is ruled out first
  // because strchr also finds the terminating zero.
  if (text[0] != '\0' && strchr("aeiou", text[0]) != nullptr) mvaddch(kArticleLine, kArticleColumn, 'n');
  // localtime may return null, and the year is then shown as 0.
  mvprintw(kYearLine, kYearColumn, "%4d", local != nullptr ? local->tm_year + kYearBase : 0);
  move(LINES - 1, 0);
  refresh();
  write_log_line(kEndDeath, killer);
  update_top_ten(purse, kEndDeath, killer);
  press_return_to_exit();
}

void show_victory_screen() {
  // From here on a termination or hang-up ends the prompt it comes at
  // instead of saving; the win is still entered and the program leaves at
  // the last prompt.
  route_victory_signals();
  clear();
  standout();
  printw("%s\n", kBlankBannerLine);
  for (const char *row : kBanner) printw("%s\n", row);
  printw("%s\n", kBlankBannerLine);
  printw("%s", "     Congratulations, you have made it to the light of day!    \n");
  standend();
  printw("%s", "\nYou have joined the elite ranks of those who have escaped the\n");
  printw("%s", "Halls of Tremmor alive.  You journey home and sell all your loot at\n");
  printw("%s", "a great profit and are admitted to the fighters guild.\n");
  mvaddstr(LINES - 1, 0, "--Press space to continue--");
  refresh();
  await_key_press(stdscr, ' ');
  // From the worth list on, a signal ends the prompt it comes at.
  route_ending_signals();
  clear();
  mvaddstr(0, 0, "   Worth  Item");
  // The gold carried is kept apart because the loop adds each sale to the purse, while the last
  // line shows the coins alone.
  int32_t gold_before = purse;
  int line = 1;
  int letter = 'a';
  for (ListNode *node = hero.pack; node != nullptr; node = node->next, letter++, line++) {
    auto *item = static_cast<ItemRec *>(node->data);
    // Valuing comes before describing, because it marks the item known and the description is made
    // from the same record.
    int32_t worth = item_worth(item);
    purse += worth;
    mvprintw(line, 0, "%c) %5d  %s", letter, worth, describe_item(item, false));
  }
  mvprintw(line, 0, "   %5d  Gold Peices          ", gold_before);
  refresh();
  write_log_line(kEndWin, 0);
  // The purse now holds the gold and all the sales, and that sum is the score.
  update_top_ten(purse, kEndWin, 0);
  press_return_to_exit();
}
