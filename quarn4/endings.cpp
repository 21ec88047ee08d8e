// The quit prompt, the plain exits of the program, and the death and victory
// screens.
#include <armour.h>
#include <classic/tombstone.h>
#include <curses.h>
#include <endings.h>
#include <files.h>
#include <item_kinds.h>
#include <items.h>
#include <keys.h>
#include <messages.h>
#include <platform/platform.h>
#include <platform/signals.h>
#include <quit_prompt.h>
#include <rings.h>
#include <scores.h>
#include <signals.h>
#include <status.h>
#include <turn_state.h>
#include <weapons.h>
#include <windows.h>
#include <world.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// Puts the closing screens on the terminal and leaves the program. Quitting, death and victory
// share one ending: the log line, then the score list with the same purse, then this function,
// which closes the curses screen before it waits and does not come back. The purse is the score,
// so death lowers it and victory adds the worth of the pack before either record is written.
// force_game_exit goes without log and scores, and confirm_quit returns to the game unless the
// answer is 'y'.
void press_return_to_exit() {
  platform::end_screen();
  platform::press_return_to_exit(platform::signal_recorded);
}

void force_game_exit() {
  clear();
  mvaddstr(game_lines - 2, 0, "Ok, if you want to exit that badly, I'll have to allow it\n");
  refresh();
  platform::end_screen();
  exit(0);
}

namespace {

// The whole purse is entered as the score; the tenth that death takes is not taken here.
[[noreturn]] void quit_game() {
  clear();
  mvprintw(game_lines - 2, 0, "You quit with %d gold pieces", purse);
  move(game_lines - 1, 0);
  refresh();
  write_log_line(kEndQuit, 0);
  update_top_ten(purse, kEndQuit, 0);
  press_return_to_exit();
}

}  // namespace

void confirm_quit(int sig) {
  // From the interrupt the line is taken over at once, without "--More--".
  if (sig != -1) message_position = 0;
  int old_y, old_x;
  // The position is read from curscr, the screen as the terminal shows it, so the cursor can be
  // put back where the prompt found it.
  getyx(curscr, old_y, old_x);
  // A message being built waits while the prompt has the line.
  char building[kMessageBufferSize];
  memcpy(building, message_buffer, sizeof building);
  int32_t building_length = message_length;
  message_buffer[0] = '\0';
  message_length = 0;
  show_message("really quit?");
  // Any other key, capital 'Y' included, goes on with the game.
  if (read_key_or_quit(stdscr) == 'y') quit_game();
  move(0, 0);
  clrtoeol();
  draw_status_line();
  move(old_y, old_x);
  refresh();
  // The prompt has been erased, so the next message need not wait for it. The count is dropped, so
  // an interrupted command does not resume repeating.
  message_position = 0;
  repeat_count = 0;
  // Text and length must be restored together, since the message under construction continues from
  // that length.
  memcpy(message_buffer, building, sizeof message_buffer);
  message_length = building_length;
}

namespace {

constexpr int kTombstoneLine = 8;
constexpr int kTombstoneCentre = 28;
constexpr int kNameLine = 14;
constexpr int kGoldLine = 15;
constexpr int kKilledByLine = 16;
constexpr int kKillerLine = 17;
constexpr int kYearLine = 18;
constexpr int kArticleColumn = 32;
constexpr int kSuffixColumn = 33;
constexpr int kYearColumn = 26;
constexpr int kYearBase = 1900;

}  // namespace

void show_death_screen(int killer) {
  // A signal from here on ends the prompt it comes at; the death is still
  // entered and the program leaves at the last prompt.
  route_ending_signals();
  // Done before the tombstone shows the gold and before the score is written, so both use the
  // reduced sum. The division rounds down: 57 becomes 52, and a purse under 10 loses nothing.
  purse -= purse / 10;
    clear();
  int line = kTombstoneLine;
  for (const char *text : kTombstoneRows) mvaddstr(line++, 0, text);
  // Rounds half the length up, so an odd text leans left: 5 letters start at column 25, 4 letters
  // at column 26.
  auto centre = [](int y, const char *text) {
    int length = static_cast<int>(strlen(text));
    mvaddstr(y, kTombstoneCentre - (length + 1) / 2, text);
  };
  centre(kNameLine, player_name);
  char gold[32];
  snprintf(gold, sizeof gold, "%d Au", purse);
  centre(kGoldLine, gold);
  const char *name = describe_killer(killer, false);
  centre(kKillerLine, name);
  // For 's', the cause digest_food passes when food runs out, a blank is written at column 32. Any
  // other killer gets the suffix that fits its name, one column further on.
  if (killer == 's')
    mvaddch(kKilledByLine, kArticleColumn, ' ');
  else
    mvaddstr(kKilledByLine, kSuffixColumn, pick_vowel_suffix(name));
  time_t now = time(nullptr);
  struct tm parts{};
  localtime_r(&now, &parts);
  char year[16];
  // tm_year counts from 1900, so the base is added to get the full year.
  snprintf(year, sizeof year, "%2d", parts.tm_year + kYearBase);
  mvaddstr(kYearLine, kYearColumn, year);
  move(LINES - 1, 0);
  refresh();
  write_log_line(kEndDeath, killer);
  update_top_ten(purse, kEndDeath, killer);
  press_return_to_exit();
}

namespace {

// mace, long sword, short bow, arrow, dagger, two handed sword, dart,
// crossbow, crossbow bolt, spear
constexpr int kWeaponWorth[kWeaponKinds] = {8, 15, 15, 1, 2, 75, 1, 30, 1, 5};
constexpr int kArmourWorth[kArmourKinds] = {20, 25, 20, 30, 75, 80, 90, 150};
constexpr int kAmuletWorth = 1000;
constexpr int kArmourClassFactor = 10;
constexpr int kArmourValueFactor = 110;
constexpr int kArmourBase = 900;
constexpr int kRingBonusFactor = 100;
constexpr int kRingNoBonusWorth = 10;
constexpr int kChargeWorth = 20;

const char *const kVictoryBanner[] = {
    "                                                               ",
    "  @   @               @   @           @          @@@  @     @  ",
    "  @   @               @@ @@           @           @   @     @  ",
    "  @   @  @@@  @   @   @ @ @  @@@   @@@@  @@@      @  @@@    @  ",
    "   @@@@ @   @ @   @   @   @     @ @   @ @   @     @   @     @  ",
    "      @ @   @ @   @   @   @  @@@@ @   @ @@@@@     @   @     @  ",
    "  @   @ @   @ @  @@   @   @ @   @ @   @ @         @   @  @     ",
    "   @@@   @@@   @@ @   @   @  @@@@  @@@@  @@@     @@@   @@   @  ",
    "                                                               ",
    "     Congratulations, you have made it to the light of day!    ",
};

// The worth of a pack item at the end; it and its kind become known.
int item_worth(EntityRec &item) {
  ObjectView &o = item.o;
  KindKnowledge *knowledge = knowledge_of(item);
  int worth = 0;
  switch (o.item_class) {
    case '!':
    case '?':
      if (knowledge != nullptr) {
        const ItemKind *table = o.item_class == '!' ? potion_kind_table : scroll_kind_table;
        // The whole stack counts, at half price while the kind is unknown. The kind becomes known
        // right after, so a second stack of it further down the pack is paid in full.
        worth = table[o.kind].worth * o.count;
        if (!knowledge->known) worth /= 2;
        knowledge->known = 1;
      }
      break;
    case ')':
      // A kind beyond the table is worth 0. A long sword with bonuses 1 and 2 gives 15 * (3 * 3 +
      // 1) = 150, and 20 plain arrows give 1 * 20.
      if (o.kind < kWeaponKinds)
        worth = kWeaponWorth[o.kind] * (3 * (o.hit_bonus + o.damage_bonus) + o.count);
      set_flag(o.flags, OF_KNOWN);
      break;
    case ']':
      // A lower armour_value is worth more, 110 for each point. For kind 4 with a base class of 5
      // and a value of 4 the sum is 75 + 50 - 440 + 900 = 585.
      if (o.kind < kArmourKinds)
        worth = kArmourWorth[o.kind] + kArmourClassFactor * armour_base_class[o.kind] -
                kArmourValueFactor * o.armour_value + kArmourBase;
      set_flag(o.flags, OF_KNOWN);
      break;
    case '=':
      if (knowledge != nullptr) {
        worth = ring_worth[o.kind];
        bool bonus_ring = o.kind == kRingOfProtection || o.kind == kRingOfAddStrength ||
                          o.kind == kRingOfDexterity || o.kind == kRingOfIncreaseDamage;
        // For these four kinds a bonus of 2 adds 200 to the table price, while zero or less
        // replaces the price with 10.
        if (bonus_ring)
          worth = o.armour_value <= 0 ? kRingNoBonusWorth
                                      : worth + kRingBonusFactor * o.armour_value;
        // Rings and sticks are halved by the flag on the item itself and not by its kind, so each
        // unidentified one loses half. The flag is set only after this test.
        if (!has_flag(o.flags, OF_KNOWN)) worth /= 2;
        knowledge->known = 1;
      }
      set_flag(o.flags, OF_KNOWN);
      break;
    case '/':
      if (knowledge != nullptr) {
        worth = stick_kind_table[o.kind].worth + kChargeWorth * o.armour_value;
        if (!has_flag(o.flags, OF_KNOWN)) worth /= 2;
        knowledge->known = 1;
      }
      set_flag(o.flags, OF_KNOWN);
      break;
    case ':':
      worth = 2 * o.count;
      break;
    case ',':
      worth = kAmuletWorth;
      break;
  }
  // Penalties can push a weapon or armour below zero; such an item counts as nothing and does not
  // reduce the purse.
  return worth < 0 ? 0 : worth;
}

}  // namespace

void show_victory_screen() {
  // From here on a termination or hang-up ends the prompt it comes at
  // instead of saving; the win is still entered and the program leaves at
  // the last prompt.
  route_ending_signals();
  clear();
  standout();
  int line = 0;
  for (const char *text : kVictoryBanner) {
    mvaddstr(line++, 0, text);
  }
  standend();
  mvaddstr(line++, 0, "");
  mvaddstr(line++, 0, "You have joined the elite ranks of those who have escaped the");
  mvaddstr(line++, 0, "Halls of Tremmor alive.  You journey home and sell all your loot at");
  mvaddstr(line++, 0, "a great profit and are admitted to the fighters guild.");
  mvaddstr(game_lines - 1, 0, "--Press space to continue--");
  refresh();
  wait_for_space(stdscr);
  clear();
  mvaddstr(0, 0, "   Worth  Item");
  // The loop adds each worth to the purse, so the gold actually carried is kept here for the last
  // row.
  int gold = purse;
  int letter = 'a';
  line = 1;
  for (EntityRec *item = hero.c.pack; item != nullptr; item = item->next, letter++) {
    // The worth must be computed before describe_item is called: item_worth marks the item and its
    // kind as known, so the list can name what it really was.
    int worth = item_worth(*item);
    // Rows stop one line early to leave room for the gold. Items that no longer fit are still
    // valued and added to the purse.
    if (line < LINES - 1) mvprintw(line++, 0, "%c) %5d  %s", letter, worth, describe_item(*item, false));
    purse += worth;
  }
  if (line < LINES) mvprintw(line, 0, "   %5d  Gold Pieces          ", gold);
  refresh();
  write_log_line(kEndVictory, 0);
  update_top_ten(purse, kEndVictory, 0);
  press_return_to_exit();
}
