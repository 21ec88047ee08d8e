// The endings: the tombstone at death, victory with the worth of the pack,
// and the last screen before the program ends.
#include <classic/tombstone.h>
#include <curses.h>
#include <death.h>
#include <endings.h>
#include <files.h>
#include <item_kinds.h>
#include <item_stats.h>
#include <items.h>
#include <keys.h>
#include <kinds.h>
#include <options.h>
#include <platform/platform.h>
#include <platform/signals.h>
#include <scores.h>
#include <signals.h>
#include <startup.h>
#include <world.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Each row is 63 columns wide, like the blank rows that frame the banner, so standout mode paints
// one even block.
const char *const kBanner[] = {
    "  @   @               @   @           @          @@@  @     @  ",
    "  @   @               @@ @@           @           @   @     @  ",
    "  @   @  @@@  @   @   @ @ @  @@@   @@@@  @@@      @  @@@    @  ",
    "   @@@@ @   @ @   @   @   @     @ @   @ @   @     @   @     @  ",
    "      @ @   @ @   @   @   @  @@@@ @   @ @@@@@     @   @     @  ",
    "  @   @ @   @ @  @@   @   @ @   @ @   @ @         @   @  @     ",
    "   @@@   @@@   @@ @   @   @  @@@@  @@@@  @@@     @@@   @@   @  ",
};

constexpr int kTombstoneTop = 8;
constexpr int kStoneCentre = 28;

// Writes `text` on line `y` centred on the stone, cut at the screen's edge.
void centre_on_stone(int y, const char *text) {
  // The half width is rounded up: texts of 5 and of 6 characters both give 3 and start in column
  // 25. A text too long for the screen gives a negative column, which becomes 0, and mvaddnstr
  // cuts the rest.
  int column = kStoneCentre - (static_cast<int>(strlen(text)) + 1) / 2;
  if (column < 0) column = 0;
  mvaddnstr(y, column, text, COLS - column);
}

bool bonus_ring(int kind) {
  return kind == kRingProtection || kind == kRingAddStrength || kind == kRingDexterity ||
         kind == kRingIncreaseDamage;
}

// The worth of one pack item at victory; the item and its kind become known.
int item_worth(EntityRec *item) {
  ObjectView &o = item->o;
  // Wide: the bonuses, counts and worths may come from a saved game.
  int64_t worth = 0;
  switch (o.item_class) {
    case ':':
      worth = 2 * static_cast<int64_t>(o.count);
      break;
    // A mace of worth 8 with +1 to hit and +1 damage brings 8 * (3 * 2 + 1) = 56. Negative bonuses
    // can push the product below zero, which is returned as 0.
    case ')':
      if (o.kind >= 0 && o.kind < kWeaponRows)
        worth = weapon_kinds[o.kind].worth *
                (3 * (static_cast<int64_t>(o.hit_bonus) + o.damage_bonus) + o.count);
      set_flag(o.flags, OF_KNOWN);
      break;
    // A lower armour value is worth more, 110 a point. Ring mail at 6 brings 25 + 900 - 660 = 265
    // plus ten times its table entry.
    case ']':
      if (o.kind >= 0 && o.kind < kArmourKinds)
        worth = static_cast<int64_t>(armour_kinds[o.kind].worth) + 900 +
                10 * armour_class_table[o.kind] - 110 * static_cast<int64_t>(o.armour);
      set_flag(o.flags, OF_KNOWN);
      break;
    case '?':
    case '!': {
      bool scroll = o.item_class == '?';
      int rows = scroll ? kScrollKinds : kPotionKinds;
      if (o.kind < 0 || o.kind >= rows) break;
      ItemKind &kind = scroll ? scroll_kinds[o.kind] : potion_kinds[o.kind];
      worth = static_cast<int64_t>(kind.worth) * o.count;
      // Tested before the kind is marked known, so only the first pack entry of an unknown kind is
      // halved: two separate entries of one healing potion each bring 65 and then 130.
      if (!kind.known) worth /= 2;
      kind.known = 1;
      break;
    }
    case '=': {
      if (o.kind < 0 || o.kind >= kRingKinds) break;
      worth = ring_kinds[o.kind].worth;
      // A bonus of +2 on a worth of 425 gives 625; a bonus of zero or less replaces the whole
      // worth, the stone's share included, with 10.
      if (bonus_ring(o.kind)) {
        if (o.armour > 0)
          worth += 100 * static_cast<int64_t>(o.armour);
        else
          worth = 10;
      }
      // Here the item's own flag decides, not the kind's, so each unidentified ring is halved,
      // even when its kind is already known.
      if (!has_flag(o.flags, OF_KNOWN)) worth /= 2;
      set_flag(o.flags, OF_KNOWN);
      ring_kinds[o.kind].known = 1;
      break;
    }
    case '/':
      if (o.kind < 0 || o.kind >= kStickKinds) break;
      worth = stick_kinds[o.kind].worth + 20 * static_cast<int64_t>(o.armour);
      if (!has_flag(o.flags, OF_KNOWN)) worth /= 2;
      set_flag(o.flags, OF_KNOWN);
      stick_kinds[o.kind].known = 1;
      break;
    case ',':
      worth = 1000;
      break;
    default:
      break;
  }
  return worth < 0 ? 0 : worth > INT32_MAX ? INT32_MAX : static_cast<int>(worth);
}

void list_item_worth(const EntityRec *item, int worth) {
  printw("%c) %5d  %s\n", item->o.pack_letter, worth, describe_item(item, 0));
}

}  // namespace

// Curses ends first, so the prompt does not go to its screen. The qualified call goes to the
// platform's routine, not back to this one.
void press_return_to_exit() {
  platform::end_screen();
  platform::press_return_to_exit(platform::signal_recorded);
}

// Valuing marks items and kinds known, so a second pass can return a higher sum. The report runs
// right after its item is valued, when those marks are already set.
int value_pack_items(void (*report)(const EntityRec *item, int worth)) {
  int64_t total = 0;
  for (EntityRec *item = hero.c.pack; item != nullptr; item = item->next) {
    int worth = item_worth(item);
    if (report != nullptr) report(item, worth);
    total += worth;
  }
  return total > INT32_MAX ? INT32_MAX : static_cast<int>(total);
}

void show_death_screen(int cause) {
  // A signal from here on ends the prompt it comes at; the death is still
  // entered and the program leaves at the last prompt.
  route_ending_signals();
  // The tenth is rounded down: 259 becomes 234, and a purse below 10 loses nothing. It is taken
  // first so that the stone and the score list get the same sum.
  purse -= purse / 10;
  clear();
  char killer[80];
  snprintf(killer, sizeof killer, "%s", describe_killer(cause, 0));
  bool no_article = cause == 's' || cause == 'h';
  if (tombstone) {
    for (int i = 0; i < static_cast<int>(sizeof kTombstoneRows / sizeof kTombstoneRows[0]); i++)
      mvaddstr(kTombstoneTop + i, 0, kTombstoneRows[i]);
    centre_on_stone(17, killer);
    // These causes take no article, so column 32 is blanked; otherwise the result of
    // pick_vowel_suffix goes in the column after it.
    if (no_article)
      mvaddch(16, 32, ' ');
    else
      mvaddstr(16, 33, pick_vowel_suffix(killer));
    centre_on_stone(14, player_name);
    char gold[32];
    snprintf(gold, sizeof gold, "%d Au", purse);
    centre_on_stone(15, gold);
    time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    mvprintw(18, 26, "%4d", local.tm_year + 1900);
  } else {
    move(LINES - 2, 0);
    addstr("Killed by ");
    if (!no_article) printw("a%s ", pick_vowel_suffix(killer));
    printw("%s with %d gold", killer, purse);
  }
  move(LINES - 1, 0);
  refresh();
  int end_type = amulet ? kEndKilledWithAmulet : kEndKilled;
  write_log_line(end_type, cause);
  update_top_ten(purse, end_type, cause);
  press_return_to_exit();
}

void show_victory_screen() {
  // From here on a termination or hang-up ends the prompt it comes at
  // instead of saving; the win is still entered and the program leaves at
  // the last prompt.
  route_ending_signals();
  clear();
  standout();
  char blank[64];
  memset(blank, ' ', 63);
  blank[63] = '\0';
  printw("%s\n", blank);
  for (const char *line : kBanner) printw("%s\n", line);
  printw("%s\n", blank);
  printw("%s\n", "     Congratulations, you have made it to the light of day!    ");
  standend();
  printw("\nYou have joined the elite ranks of those who have escaped the\n");
  printw("Halls of Tremmor alive.  You journey home and sell all your loot at\n");
  printw("a great profit and are admitted to the Fighters' Guild.\n");
  mvaddstr(LINES - 1, 0, "--Press space to continue--");
  refresh();
  wait_for_space(stdscr);
  clear();
  mvaddstr(0, 0, "   Worth  Item\n");
  // Kept for the gold line, since the purse is about to hold the total with the loot.
  int old_purse = purse;
  // list_item_worth prints each row while the sum is being made, so the heading has to be written
  // before this call.
  int64_t sum = static_cast<int64_t>(purse) + value_pack_items(list_item_worth);
  purse = sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
  printw("   %5d  Gold Pieces          ", old_purse);
  refresh();
  write_log_line(kEndWinner, ' ');
  update_top_ten(purse, kEndWinner, ' ');
  press_return_to_exit();
}
