// Deals out this game's appearances of the unknown item kinds and makes the
// chance columns of the kind tables into running totals.
#include <curses.h>
#include <kinds.h>
#include <kinds_setup.h>
#include <lists.h>
#include <random.h>

#include <algorithm>
#include <cstring>

// Potion looks point straight at these literals, so they must never be freed. A name may also
// stand in another table: "topaz" is both a colour and a stone, and one game can deal out both.
constexpr const char *colour_names[kColourNames] = {
    "amber",  "aquamarine", "beige", "black",     "blue",      "brown",  "clear",    "crimson",
    "ecru",   "gold",       "green", "grey",      "indigo",    "khaki",  "lavender", "magenta",
    "orange", "pink",       "plaid", "purple",    "red",       "silver", "saffron",  "scarlet",
    "tan",    "tangerine",  "topaz", "turquoise", "vermilion", "violet", "white",    "yellow",
};
// A list that is too short leaves null pointers at its end, which this catches at build time; one
// that is too long does not compile at all.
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

// Unlike the names above, syllables are drawn with repeats, so one title can hold the same
// syllable twice.
constexpr const char *title_syllables[kTitleSyllables] = {
    "a",    "ab",   "ag",   "aks",  "ala",  "an",   "ankh", "app",  "arg", "arze", "ash",  "ban",
    "bar",  "bat",  "bek",  "bie",  "bin",  "bit",  "bjor", "blu",  "bot", "bu",   "byt",  "comp",
    "con",  "cos",  "cre",  "dalf", "dan",  "den",  "do",   "e",    "eep", "el",   "eng",  "er",
    "ere",  "erk",  "esh",  "evs",  "fa",   "fid",  "for",  "fri",  "fu",  "gan",  "gar",  "glen",
    "gop",  "gre",  "ha",   "he",   "hyd",  "i",    "ing",  "ion",  "ip",  "ish",  "it",   "ite",
    "iv",   "jo",   "kho",  "kli",  "klis", "la",   "lech", "man",  "mar", "me",   "mi",   "mic",
    "mik",  "mon",  "mung", "mur",  "nej",  "nelg", "nep",  "ner",  "nes", "net",  "nih",  "nin",
    "o",    "od",   "ood",  "org",  "orn",  "ox",   "oxy",  "pay",  "pet", "ple",  "plu",  "po",
    "pot",  "prok", "re",   "rea",  "rhov", "ri",   "vuk",  "rol",  "sa",  "san",  "sat",  "see",
    "sef",  "seh",  "shu",  "ski",  "sna",  "sne",  "snik", "sno",  "so",  "sol",  "sri",  "sta",
    "sun",  "ta",   "tab",  "tem",  "ther", "ti",   "tox",  "trol", "tue", "turs", "u",    "ulk",
    "um",   "un",   "uni",  "ur",   "val",  "viv",  "vly",  "vom",  "wah", "wed",  "werg", "wex",
    "whon", "wun",  "xo",   "y",    "yot",  "yu",   "zant", "zap",  "zeb", "zim",  "zok",  "zon",
    "zum",
};
static_assert(title_syllables[kTitleSyllables - 1] != nullptr, "every name is listed");

// Gives each of `kinds` kinds a different look drawn from `names` and
// forgets what the player knew or guessed of it.
template <int N>
static void deal_looks(const char *const (&names)[N], const char **looks, bool *known, char **guess,
                       int kinds) {
  // One flag per name, fresh for each call, keeps two kinds of the same class from looking alike.
  bool used[N] = {};
  for (int i = 0; i < kinds; i++) {
    int j;
    // Draws again until an unused name turns up. This ends only while a name is left, so `kinds`
    // must not exceed N.
    do {
      j = random_below(N);
    } while (used[j]);
    used[j] = true;
    looks[i] = names[j];
    known[i] = false;
    // The old guess is dropped without being freed, so this belongs to the set-up of a new game,
    // before the player has named anything.
    guess[i] = nullptr;
  }
}

void shuffle_potion_colours() {
  deal_looks(colour_names, potion_colours, potion_known, potion_guess, kPotionKinds);
  // The running totals go to a separate column and the table keeps its own chances: rows of 300,
  // 500 and 200 give 300, 800 and 1000. A last total other than 1000 is reported and waits for
  // return.
  accumulate_kind_chances(potion_kind_table, potion_chances, kPotionKinds, "potions");
}

void shuffle_ring_stones() {
  deal_looks(stone_names, ring_stones, ring_known, ring_guess, kRingKinds);
  accumulate_kind_chances(ring_kind_table, ring_chances, kRingKinds, "rings");
}

void assign_stick_materials() {
  // Woods and metals are tracked apart, but together they must cover all the sticks: 24 and 16
  // names allow at most 40 kinds.
  bool wood_used[kWoodNames] = {};
  bool metal_used[kMetalNames] = {};
  for (int i = 0; i < kStickKinds; i++) {
    for (;;) {
      // The values 0 to 50 choose wood, so a first draw gives a staff 51 times in 100.
      if (random_below(100) <= 50) {
        int j = random_below(kWoodNames);
        // A taken name goes back to the choice between wood and metal, not just to another wood.
        // Sticks can therefore still be dealt when one of the two lists has run out.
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
      // Reached only once a free material has been stored; both `continue` lines skip it.
      break;
    }
    stick_known[i] = false;
    stick_guess[i] = nullptr;
  }
  accumulate_kind_chances(stick_kind_table, stick_chances, kStickKinds, "sticks");
}

void make_scroll_titles() {
  // The titles are made before the screen width is settled: take the
  // terminal's width as start-up will cap it.
  int cols = std::min(COLS, 85);
  for (int i = 0; i < kScrollKinds; i++) {
    // At 80 columns this gives 1 + 1 + (0 to 3), or two to five words; at 40 columns the middle
    // term drops out and it gives one or two.
    int words = 1 + (cols > 40 ? 1 : 0) + random_below(cols / 20);
    // The longest title fits easily: at the cap of 85 columns, five words of three four-letter
    // syllables and four spaces make 64 characters.
    char title[160];
    size_t len = 0;
    title[0] = '\0';
    for (int w = 0; w < words; w++) {
      if (w > 0 && len + 1 < sizeof title) title[len++] = ' ';
      int syllables = random_below(3) + 1;
      for (int s = 0; s < syllables; s++) {
        const char *syl = title_syllables[random_below(kTitleSyllables)];
        size_t n = strlen(syl);
        // A syllable that does not fit is left out whole, and the strict comparison keeps one byte
        // for the terminator.
        if (len + n < sizeof title) {
          memcpy(title + len, syl, n);
          len += n;
        }
      }
      // memcpy adds no terminator, so it is written after each word; the copy below relies on it.
      title[len] = '\0';
    }
    // The title is built in a local buffer, so each kind needs its own block, sized to the text
    // plus its terminator.
    char *kept = static_cast<char *>(alloc_counted(len + 1));
    memcpy(kept, title, len + 1);
    scroll_titles[i] = kept;
    scroll_known[i] = false;
    scroll_guess[i] = nullptr;
  }
  // In the set-up order curses is already running here, so a bad total puts the screen aside for
  // the report, which the potion, ring and stick totals do not need.
  accumulate_kind_chances(scroll_kind_table, scroll_chances, kScrollKinds, "scrolls");
}

// Food has no random look and nothing to discover, so only its running totals are made.
void prepare_food_table() {
  accumulate_kind_chances(food_kind_table, food_chances, kFoodKinds, "foods");
}
