// The set-up of a new game's item-kind tables: the running chance totals with
// their check, the item-class and miscellaneous-magic tables, and the looks
// of potions, rings and sticks. Each game's item_kinds.h declares its tables,
// their sizes, the chance columns and the knowledge of the kinds.
#include <advanced/kinds_setup.h>
#include <chance.h>
#include <curses.h>
#include <item_kinds.h>

#include <cstdio>

// Looks are handed out as pointers into these name tables, so the texts are shared constants and
// must not be freed. Each table needs at least as many different names as there are kinds drawing
// from it.
constexpr const char *colour_names[kColourNames] = {
    "amber",  "aquamarine", "beige", "black",     "blue",      "brown",  "clear",    "crimson",
    "ecru",   "gold",       "green", "grey",      "indigo",    "khaki",  "lavender", "magenta",
    "orange", "pink",       "plaid", "purple",    "red",       "silver", "saffron",  "scarlet",
    "tan",    "tangerine",  "topaz", "turquoise", "vermilion", "violet", "white",    "yellow",
};
static_assert(colour_names[kColourNames - 1] != nullptr, "every name is listed");

constexpr const char *stone_names[kStoneNames] = {
    "agate",        "alexandrite", "amethyst",    "azurite",    "bloodstone",  "cairngorm",
    "carnelian",    "chalcedony",  "chrysoberyl", "chrysolite", "chrysoprase", "citrine",
    "coral",        "diamond",     "emerald",     "garnet",     "heliotrope",  "hematite",
    "hyacinth",     "jacinth",     "jade",        "jargoon",    "jasper",      "kryptonite",
    "lapus lazuli", "malachite",   "mocca stone", "moonstone",  "obsidian",    "olivine",
    "onyx",         "opal",        "pearl",       "peridot",    "quartz",      "rhodochrosite",
    "rhodolite",    "ruby",        "sapphire",    "sardonyx",   "serpintine",  "spinel",
    "tiger eye",    "topaz",       "tourmaline",  "turquoise",  "zircon",
};
static_assert(stone_names[kStoneNames - 1] != nullptr, "every name is listed");

// Woods make staffs and metals make wands; the two tables are drawn on together by
// assign_stick_materials.
constexpr const char *wood_names[kWoodNames] = {
    "avocado wood", "balsa",    "banyan",    "birch",  "cedar",      "cherry",
    "cinnibar",     "dogwood",  "driftwood", "ebony",  "eucalyptus", "hemlock",
    "ironwood",     "mahogany", "manzanita", "maple",  "oak",        "pine",
    "redwood",      "rosewood", "teak",      "walnut", "zebra wood", "persimmon wood",
};
static_assert(wood_names[kWoodNames - 1] != nullptr, "every name is listed");

constexpr const char *metal_names[kMetalNames] = {
    "aluminium", "bone",   "brass",    "bronze", "copper", "chromium", "iron",     "lead",
    "magnesium", "pewter", "platinum", "silver", "steel",  "tin",      "titanium", "zinc",
};
static_assert(metal_names[kMetalNames - 1] != nullptr, "every name is listed");

// Turns each row's own chance into a running total: the item classes' 260, 260, 180 become 260,
// 520, 700. A row of chance 0 repeats the total before it. The totals stay filled in even when the
// sum is wrong and false is returned.
bool accumulate_kind_chances(const ItemKind *rows, int32_t *totals, int count, const char *word) {
  // An empty table has no first or last total to touch, so it fails without a report.
  if (count <= 0) return false;
  totals[0] = rows[0].chance;
  for (int i = 1; i < count; i++) totals[i] = rows[i].chance + totals[i - 1];
  if (totals[count - 1] == 1000) return true;

  // The report goes to the plain terminal: with curses running it is put
  // aside for the report and brought back after the newline.
  bool curses_on = stdscr != nullptr && !isendwin();
  if (curses_on) {
    // The curses modes must be saved before endwin leaves them, since reset_prog_mode brings back
    // what was saved here.
    def_prog_mode();
    endwin();
  }
  printf("\nBad percentages for %s:\n", word);
  // The figures are running totals, so the row that is off shows as a wrong step from the line
  // above.
  for (int i = 0; i < count; i++) printf("%4d%% %s\n", static_cast<int>(totals[i]), rows[i].name);
  printf("[Press return to continue]");
  // The prompt has no newline and could otherwise stay in the buffer while the game waits.
  fflush(stdout);
  int c;
  // Swallows the whole line typed, so no leftover characters reach the game as commands; end of
  // input also ends the wait.
  while ((c = getchar()) != EOF && c != '\n') {
  }
  if (curses_on) {
    reset_prog_mode();
    refresh();
  }
  return false;
}

void prepare_item_class_table() {
  accumulate_kind_chances(item_class_table, item_class_chances, kItemClasses, "things");
}

// The guess pointers are overwritten without being freed, so this belongs to the start of a game,
// before any guess is held.
void prepare_misc_magic_table() {
  for (int i = 0; i < kMiscMagicKinds; i++) {
    misc_guess[i] = nullptr;
    misc_known[i] = false;
  }
  accumulate_kind_chances(misc_magic_kind_table, misc_magic_chances, kMiscMagicKinds,
                          "miscellaneous magic");
}

// Gives each of `kinds` kinds a different look drawn from `names` and
// forgets what the player knew or guessed of it.
template <int N>
static void deal_looks(const char *const (&names)[N], const char **looks, bool *known, char **guess,
                       int kinds) {
  // Marks names already dealt in this call only; a later call starts with the full table again.
  bool used[N] = {};
  for (int i = 0; i < kinds; i++) {
    int j;
    // Draws again until an unused name comes up, which ends only while `kinds` is no greater than
    // N.
    do {
      j = random_below(N);
    } while (used[j]);
    used[j] = true;
    looks[i] = names[j];
    known[i] = false;
    guess[i] = nullptr;
  }
}

void shuffle_potion_colours() {
  deal_looks(colour_names, potion_colours, potion_known, potion_guess, kPotionKinds);
  accumulate_kind_chances(potion_kind_table, potion_chances, kPotionKinds, "potions");
}

void shuffle_ring_stones() {
  deal_looks(stone_names, ring_stones, ring_known, ring_guess, kRingKinds);
  accumulate_kind_chances(ring_kind_table, ring_chances, kRingKinds, "rings");
}

// Keeps its own loop instead of deal_looks because each stick draws from one of two tables, and
// its type follows from the table chosen.
void assign_stick_materials() {
  bool wood_used[kWoodNames] = {};
  bool metal_used[kMetalNames] = {};
  for (int i = 0; i < kStickKinds; i++) {
    for (;;) {
      // The values 0 to 50 choose wood, 51 of the 100.
      if (random_below(100) <= 50) {
        int j = random_below(kWoodNames);
        // Goes back to the choice between wood and metal, not just to another wood, so a stick can
        // still get a metal once the woods run out. The loop needs kStickKinds to be at most both
        // tables' names together.
        if (wood_used[j]) continue;
        wood_used[j] = true;
        stick_materials[i] = wood_names[j];
        stick_types[i] = "staff";
      } else {
        int j = random_below(kMetalNames);
        if (metal_used[j]) continue;
        metal_used[j] = true;
        stick_materials[i] = metal_names[j];
        stick_types[i] = "wand";
      }
      // Reached only once an unused name has been taken.
      break;
    }
    stick_known[i] = false;
    stick_guess[i] = nullptr;
  }
  accumulate_kind_chances(stick_kind_table, stick_chances, kStickKinds, "sticks");
}
