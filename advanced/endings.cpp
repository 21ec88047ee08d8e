// The pieces of an ending the same in every game that ends this way: the
// tombstone, the victory banner, the pack listed at the end, and leaving
// from the interrupt signal or a start-up failure.
#include <advanced/endings.h>
#include <curses.h>
#include <item_names.h>
#include <monster_kinds.h>
#include <records.h>
#include <trading_post.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Builds the closing screens of a game with curses and finds the words for them. name_killer turns
// a cause code into the text that draw_tombstone centres over fixed stone art. The tombstone and
// the banner are drawn without a refresh, so they show only once the caller refreshes or reads a
// key; the two pack listings refresh themselves. Both listings walk the same linked list and
// identify its entries as a side effect, and sell_final_pack also returns what they fetched. The
// drawing routines need curses running, while leave_on_signal tests for that first.
struct DeathCauseRow {
  int32_t code;
  const char *text;
};

// The special causes of death; a game with fewer takes the first rows.
constexpr DeathCauseRow death_cause_table[] = {
    {-2, "an arrow"},        {-3, "a dart"},           {-5, "a bolt"},
    {-4, "poison"},          {-7, "a cursed potion"},  {-1, "petrification"},
    {-6, "suffocation"},     {-8, "a parasite"},       {-9, "drowning"},
    {-10, "body rot"},       {-11, "poor health"},     {-12, "being too weak"},
    {-13, "a bug"},          {-14, "dust of choking"}, {-15, "strangulation"},
    {-16, "a fall"},         {-17, "an artifact's wrath"}, {-18, "starvation"},
    {-19, "choking on food"}, {-20, "reading a scroll"},
};
constexpr int kDeathCauseRows = sizeof death_cause_table / sizeof death_cause_table[0];

// The rows left blank between the upright walls are written over later, so a change to this art
// must be matched in the line and column constants below.
constexpr const char *tombstone_lines[] = {
    "                       __________",
    "                      /          \\",
    "                     /    REST    \\",
    "                    /      IN      \\",
    "                   /     PEACE      \\",
    "                  /                  \\",
    "                  |                  |",
    "                  |                  |",
    "                  |    killed by     |",
    "                  |                  |",
    "                  |       1984       |",
    "                 *|     *  *  *      | *",
    "         ________)/\\\\_//(\\/(/\\)/\\//\\/|_)_______",
};

constexpr const char *victory_banner[] = {
    "                                                               \n",
    "  @   @               @   @           @          @@@  @     @  \n",
    "  @   @               @@ @@           @           @   @     @  \n",
    "  @   @  @@@  @   @   @ @ @  @@@   @@@@  @@@      @  @@@    @  \n",
    "   @@@@ @   @ @   @   @   @     @ @   @ @   @     @   @     @  \n",
    "      @ @   @ @   @   @   @  @@@@ @   @ @@@@@     @   @     @  \n",
    "  @   @ @   @ @  @@   @   @ @   @ @   @ @         @   @  @     \n",
    "   @@@   @@@   @@ @   @   @  @@@@  @@@@  @@@     @@@   @@   @  \n",
    "                                                               \n",
    "     Congratulations, you have made it to the light of day!    \n",
};

// Screen rows count from the top of the stone: the seventh string, the first with upright walls,
// lands on row 8 + 6 = 14.
constexpr int kTombstoneTop = 8;
constexpr int kTombstoneCentre = 28;
constexpr int kNameLine = 14;
constexpr int kPointsLine = 15;
constexpr int kKillerLine = 17;
constexpr int kYearLine = 18;
// The 1984 in the art starts at this column, and the four-wide year covers it.
constexpr int kYearColumn = 26;

// Prints `text` whole, centred on the stone; a text too long to centre starts
// at the screen's left edge, and only the screen's right edge cuts it.
void centre_on_stone(int line, const char *text) {
  // Half the length is rounded up: five letters start at 28 - 3 = 25, ten at 28 - 5 = 23.
  int column = kTombstoneCentre - (static_cast<int>(strlen(text)) + 1) / 2;
  if (column < 0) column = 0;
  mvaddnstr(line, column, text, COLS - column);
}

}  // namespace

const char *name_killer(int16_t cause, int16_t last_monster_row, int cause_rows) {
  static char text[100];
  if (cause > last_monster_row) return "a strange monster";
  if (cause < 0) {
    // The rows are not sorted by code, hence the search. Both limits hold: too large a cause_rows
    // stops at the table's end, and with 15 rows the code -16 falls through to "strange death".
    for (int i = 0; i < cause_rows && i < kDeathCauseRows; i++)
      if (death_cause_table[i].code == cause) return death_cause_table[i].text;
    return "strange death";
  }
  const char *name = monster_kind_table[cause].name;
  // strchr also finds the terminating zero, so without the first test an empty name would count as
  // starting with a vowel.
  const bool vowel = name[0] != '\0' && strchr("aeiou", name[0]) != nullptr;
  snprintf(text, sizeof text, vowel ? "an %s" : "a %s", name);
  return text;
}

void draw_tombstone(const char *name, uint32_t score, const char *killer, int year) {
  clear();
  move(kTombstoneTop, 0);
  for (const char *line : tombstone_lines) {
    addstr(line);
    addch('\n');
  }
  char points[40];
  snprintf(points, sizeof points, "%lu Points", static_cast<unsigned long>(score));
  centre_on_stone(kNameLine, name);
  centre_on_stone(kPointsLine, points);
  centre_on_stone(kKillerLine, killer);
  mvprintw(kYearLine, kYearColumn, "%4d", year);
}

void draw_victory_banner() {
  clear();
  standout();
  for (const char *line : victory_banner) addstr(line);
  standend();
  addstr("\nYou have joined the elite ranks of those who have escaped the\n");
  addstr("Halls of Tremmor alive.  You journey home and sell all your loot at\n");
  // The sentence stops here with the cursor right after it, for the caller to finish.
  addstr("a great profit and are appointed leader of a ");
}

int32_t sell_final_pack(ListNode *pack, int32_t gold) {
  clear();
  mvaddstr(0, 0, "   Worth  Item");
  // Summed wide: a pack of many dear items could pass the 32-bit range.
  int64_t sales = 0;
  int line = 1;
  char letter = 'a';
  for (ListNode *node = pack; node != nullptr; node = node->next, letter++, line++) {
    ItemRec *item = static_cast<ItemRec *>(node->data);
    int64_t worth = compute_item_worth(item);
    if (item->group == 0) worth *= item->count;
    identify_pack_item(node);
    mvprintw(line, 0, "%c) %6lld  %s", letter, static_cast<long long>(worth),
             describe_item(item, false));
    sales += worth;
  }
  mvprintw(line, 0, "   %5d  Gold Pieces          ", gold);
  refresh();
  // The upper limit leaves room for the gold: with 1000 held, the sales stop at 2147482647, so
  // their sum still fits 32 bits. A negative total gives 0.
  return static_cast<int32_t>(std::clamp<int64_t>(sales, 0, INT32_MAX - std::max(gold, 0)));
}

void list_final_pack(const char *title, ListNode *pack, int32_t gold, int lines) {
  for (ListNode *node = pack; node != nullptr; node = node->next) identify_pack_item(node);
  clear();
  mvprintw(0, 0, "Contents of your pack %s:\n", title);
  int line = 1;
  char letter = 'a';
  for (ListNode *node = pack; node != nullptr; node = node->next, letter++) {
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    mvprintw(line++, 0, "%c) %s\n", letter, describe_item(item, false));
    // On 24 lines a page takes rows 1 to 21, and the prompt goes on row 23. No prompt follows the
    // last item, and the letters run on across pages.
    if (line >= lines - 2 && node->next != nullptr) {
      mvaddstr(lines - 1, 0, "-- More --");
      refresh();
      wait_for_space();
      clear();
      line = 1;
    }
  }
  // A full last page leaves line at lines - 2, so the gold still fits on the bottom row.
  mvprintw(line + 1, 0, "--- %d  Gold Pieces ---", gold);
  refresh();
}

void leave_on_signal(int) {
  // stdscr is null until curses starts, and isendwin is true once endwin has run; in both cases
  // the screen calls are skipped.
  if (stdscr != nullptr && !isendwin()) {
    clear();
    refresh();
    endwin();
  }
  printf("\n");
  fflush(stdout);
  exit(0);
}
