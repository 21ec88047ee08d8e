// The item class and kind tables, the disguise tables, and the drawing of a
// new game's disguises.
#include <chance.h>
#include <item_kinds.h>

#include <cstdlib>
#include <cstring>

// name, chance %, worth
const ItemKind item_class_table[kItemClasses] = {
    {nullptr, 27, 0}, {nullptr, 30, 0}, {nullptr, 17, 0}, {nullptr, 8, 0},
    {nullptr, 8, 0},  {nullptr, 5, 0},  {nullptr, 5, 0},
};
// Runs parallel to item_class_table: the row drawn from class_odds indexes this array to get the
// item's class character. Both must keep the same order, and make_random_item also relies on food
// being row 2.
const char item_class_chars[kItemClasses] = {'!', '?', ':', ')', ']', '=', '/'};

// The row number is the potion's kind, and it also indexes potion_odds and potion_knowledge. The
// chances must add up to 100, because pick_one draws 0 to 99 against their running sums.
const ItemKind potion_kind_table[kPotionKinds] = {
    {"confusion", 8, 5},           {"paralysis", 10, 5},        {"poison", 8, 5},
    {"gain strength", 15, 150},    {"see invisible", 2, 100},   {"healing", 15, 130},
    {"monster detection", 6, 130}, {"magic detection", 6, 105}, {"raise level", 2, 250},
    {"extra healing", 5, 200},     {"haste self", 4, 190},      {"restore strength", 14, 130},
    {"blindness", 4, 5},           {"thirst quenching", 1, 5},
};

// Rows 5, 6 and 14 are named by kScrollOfIdentify, kScrollOfScareMonster and kScrollOfGenocide in
// the header, so moving a row means changing those constants too.
const ItemKind scroll_kind_table[kScrollKinds] = {
    {"monster confusion", 8, 140}, {"magic mapping", 5, 150},
    {"hold monster", 3, 180},      {"sleep", 5, 5},
    {"enchant armor", 8, 160},     {"identify", 27, 100},
    {"scare monster", 4, 200},     {"gold detection", 4, 50},
    {"teleportation", 7, 165},     {"enchant weapon", 10, 150},
    {"create monster", 5, 75},     {"remove curse", 8, 105},
    {"aggravate monsters", 4, 20}, {"blank paper", 1, 5},
    {"genocide", 1, 300},
};

const ItemKind ring_kind_table[kRingKinds] = {
    {"protection", 9, 400},        {"add strength", 9, 400},   {"sustain strength", 5, 280},
    {"searching", 10, 420},        {"see invisible", 10, 310}, {"adornment", 1, 10},
    {"aggravate monster", 10, 10}, {"dexterity", 8, 440},      {"increase damage", 8, 400},
    {"regeneration", 4, 460},      {"slow digestion", 9, 240}, {"teleportation", 5, 30},
    {"stealth", 7, 470},           {"maintain armor", 5, 380},
};

const ItemKind stick_kind_table[kStickKinds] = {
    {"light", 12, 250},         {"striking", 9, 75},      {"lightning", 3, 330},
    {"fire", 3, 330},           {"cold", 3, 330},         {"polymorph", 15, 310},
    {"magic missile", 10, 170}, {"haste monster", 9, 5},  {"slow monster", 11, 350},
    {"drain life", 9, 300},     {"nothing", 1, 5},        {"teleport away", 5, 340},
    {"teleport to", 5, 50},     {"cancellation", 5, 280},
};

uint8_t class_odds[kItemClasses];
uint8_t potion_odds[kPotionKinds];
uint8_t scroll_odds[kScrollKinds];
uint8_t ring_odds[kRingKinds];
uint8_t stick_odds[kStickKinds];

// These start zeroed, so `called` is null before the first setup and forget_kind can pass it to
// free.
KindKnowledge potion_knowledge[kPotionKinds];
KindKnowledge scroll_knowledge[kScrollKinds];
KindKnowledge ring_knowledge[kRingKinds];
KindKnowledge stick_knowledge[kStickKinds];
int16_t ring_worth[kRingKinds];
const char *stick_type[kStickKinds];
// scroll_knowledge points into these rows rather than holding copies, so rewriting a row changes
// the title the game shows.
char scroll_titles[kScrollKinds][kScrollTitleWidth + 1];

const char *const colour_names[kColourCount] = {
    "amber", "aquamarine", "black",     "blue",   "brown",  "clear",   "crimson",
    "cyan",  "ecru",       "gold",      "green",  "grey",   "magenta", "orange",
    "pink",  "plaid",      "purple",    "red",    "silver", "tan",     "tangerine",
    "topaz", "turquoise",  "vermilion", "violet", "white",  "yellow",
};

const Stone stone_table[kStoneCount] = {
    {"agate", 25},           {"alexandrite", 40}, {"amethyst", 50},    {"carnelian", 40},
    {"diamond", 300},        {"emerald", 300},    {"germanium", 225},  {"granite", 5},
    {"garnet", 50},          {"jade", 150},       {"kryptonite", 300}, {"lapis lazuli", 50},
    {"moonstone", 50},       {"obsidian", 15},    {"onyx", 60},        {"opal", 200},
    {"pearl", 220},          {"peridot", 63},     {"ruby", 350},       {"saphire", 285},
    {"stibotantalite", 200}, {"tiger eye", 50},   {"topaz", 60},       {"turquoise", 70},
    {"taaffeite", 300},      {"zircon", 80},
};

const char *const wood_names[kWoodCount] = {
    "avocado wood", "balsa",      "bamboo",    "banyan",  "birch",     "cedar",
    "cherry",       "cinnibar",   "cypress",   "dogwood", "driftwood", "ebony",
    "elm",          "eucalyptus", "fall",      "hemlock", "holly",     "ironwood",
    "kukui wood",   "mahogany",   "manzanita", "maple",   "oaken",     "persimmon wood",
    "pecan",        "pine",       "poplar",    "redwood", "rosewood",  "spruce",
    "teak",         "walnut",     "zebrawood",
};

const char *const metal_names[kMetalCount] = {
    "aluminum", "beryllium", "bone",      "brass",    "bronze",   "copper", "electrum", "gold",
    "iron",     "lead",      "magnesium", "mercury",  "nickel",   "pewter", "platinum", "steel",
    "silver",   "silicon",   "tin",       "titanium", "tungsten", "zinc",
};

const char *const title_syllables[kSyllableCount] = {
    "a",    "ab",   "ag",   "aks",  "ala",  "an",   "ankh", "app", "arg",  "arze", "ash", "ban",
    "bar",  "bat",  "bek",  "bie",  "bin",  "bit",  "bjor", "blu", "bot",  "bu",   "byt", "comp",
    "con",  "cos",  "cre",  "dalf", "dan",  "den",  "do",   "e",   "eep",  "el",   "eng", "er",
    "ere",  "erk",  "esh",  "evs",  "fa",   "fid",  "for",  "fri", "fu",   "gan",  "gar", "glen",
    "gop",  "gre",  "ha",   "he",   "hyd",  "i",    "ing",  "ion", "ip",   "ish",  "it",  "ite",
    "iv",   "jo",   "kho",  "kli",  "klis", "la",   "lech", "man", "mar",  "me",   "mi",  "mic",
    "mik",  "mon",  "mung", "mur",  "nej",  "nelg", "nep",  "ner", "nes",  "nes",  "nih", "nin",
    "o",    "od",   "ood",  "org",  "orn",  "ox",   "oxy",  "pay", "pet",  "ple",  "plu", "po",
    "pot",  "prok", "re",   "rea",  "rhov", "ri",   "ro",   "vuk", "rok",  "rol",  "sa",  "san",
    "sat",  "see",  "sef",  "seh",  "shu",  "ski",  "sna",  "sne", "snik", "sno",  "so",  "sol",
    "sri",  "sta",  "sun",  "ta",   "tab",  "tem",  "ther", "ti",  "tox",  "trol", "tue", "turs",
    "u",    "ulk",  "um",   "un",   "uni",  "ur",   "val",  "viv", "vly",  "vom",  "wah", "wed",
    "werg", "wex",  "whon", "wun",  "xo",   "y",    "yot",  "yu",  "zant", "zap",  "zeb", "zim",
    "zok",  "zon",  "zum",
};

namespace {

constexpr int kMaxWords = 4;  // words are rnd(4) + 2
// A title has 2 to 5 words of 1 to 3 syllables. Five words of three 4-letter syllables would need
// 60 letters, so the 40-character limit has to be enforced while building.
constexpr int kFewestWords = 2;
constexpr int kMaxSyllables = 3;  // syllables per word are rnd(3) + 1

// Resets one kind to unidentified and unnamed under a new disguise. The disguise pointer is kept,
// not copied, so the text must outlast its use; `called` must be null or heap memory, as strdup's
// result in offer_kind_name is.
void forget_kind(KindKnowledge &knowledge, const char *disguise) {
  knowledge.disguise = disguise;
  knowledge.known = 0;
  free(knowledge.called);
  knowledge.called = nullptr;
}

}  // namespace

// Entry i becomes the first draw value that no longer falls in rows 0 to i. Chances 27, 30 and 17
// give 27, 57 and 74, so a draw of 27 to 56 belongs to row 1.
void accumulate_odds(const ItemKind *table, uint8_t *odds, int rows) {
  int sum = 0;
  for (int i = 0; i < rows; i++) {
    sum += table[i].probability;
    odds[i] = static_cast<uint8_t>(sum);
  }
}

// Has to run before a random item is made: with the odds still zero, pick_one would fall through
// to row 0 on each draw. The class sums are filled here because the four routines below fill just
// their own kind's sums.
void prepare_item_kinds() {
  accumulate_odds(item_class_table, class_odds, kItemClasses);
  make_scroll_titles();
  shuffle_potion_colours();
  shuffle_ring_stones();
  assign_stick_materials();
}

void make_scroll_titles() {
  for (int kind = 0; kind < kScrollKinds; kind++) {
    // Room for the blank after a word that fills the 40 characters.
    char work[kScrollTitleWidth + 2];
    int used = 0;
    int words = random_below(kMaxWords) + kFewestWords;
    for (int w = 0; w < words; w++) {
      int syllables = random_below(kMaxSyllables) + 1;
      for (int s = 0; s < syllables; s++) {
        const char *syllable = title_syllables[random_below(kSyllableCount)];
        int length = static_cast<int>(strlen(syllable));
        // Leaves the current word, not the title: a later word may still add a shorter syllable
        // that fits in what is left.
        if (used + length > kScrollTitleWidth) break;
        memcpy(work + used, syllable, static_cast<size_t>(length));
        used += length;
      }
      // `used` is at most 40 here, so the blank lands at index 40 at the latest and `used` can
      // reach 41. After that no syllable fits and no further blank is added.
      if (used <= kScrollTitleWidth) work[used++] = ' ';
    }
    // The blank after the last word ends the title.
    if (used > 0 && work[used - 1] == ' ') used--;
    if (used > kScrollTitleWidth) used = kScrollTitleWidth;
    memcpy(scroll_titles[kind], work, static_cast<size_t>(used));
    scroll_titles[kind][used] = '\0';
    forget_kind(scroll_knowledge[kind], scroll_titles[kind]);
  }
  accumulate_odds(scroll_kind_table, scroll_odds, kScrollKinds);
}

void shuffle_potion_colours() {
  bool taken[kColourCount] = {};
  for (int kind = 0; kind < kPotionKinds; kind++) {
    int colour;
    // Draws again until the colour is free, so no two potions share one. This ends because there
    // are 27 colours for 14 kinds; the colour count must not fall below the kind count.
    do colour = random_below(kColourCount);
    while (taken[colour]);
    taken[colour] = true;
    forget_kind(potion_knowledge[kind], colour_names[colour]);
  }
  accumulate_odds(potion_kind_table, potion_odds, kPotionKinds);
}

void shuffle_ring_stones() {
  bool taken[kStoneCount] = {};
  for (int kind = 0; kind < kRingKinds; kind++) {
    int stone;
    do stone = random_below(kStoneCount);
    while (taken[stone]);
    taken[stone] = true;
    forget_kind(ring_knowledge[kind], stone_table[stone].name);
    // Protection at 400 with an agate at 25 is worth 425. The highest possible sum, stealth with a
    // ruby, is 470 + 350 = 820, well within int16_t.
    ring_worth[kind] = static_cast<int16_t>(ring_kind_table[kind].worth + stone_table[stone].worth);
  }
  accumulate_odds(ring_kind_table, ring_odds, kRingKinds);
}

void assign_stick_materials() {
  bool metal_taken[kMetalCount] = {};
  bool wood_taken[kWoodCount] = {};
  for (int kind = 0; kind < kStickKinds; kind++) {
    for (;;) {
      // The coin toss is repeated when the drawn material is taken, since `continue` starts the
      // loop over. Either list alone could serve the 14 kinds, with 22 metals and 33 woods, so a
      // free one is always left.
      if (random_below(2) == 0) {
        int metal = random_below(kMetalCount);
        if (metal_taken[metal]) continue;
        metal_taken[metal] = true;
        forget_kind(stick_knowledge[kind], metal_names[metal]);
        stick_type[kind] = "wand";
      } else {
        int wood = random_below(kWoodCount);
        if (wood_taken[wood]) continue;
        wood_taken[wood] = true;
        forget_kind(stick_knowledge[kind], wood_names[wood]);
        stick_type[kind] = "staff";
      }
      break;
    }
  }
  accumulate_odds(stick_kind_table, stick_odds, kStickKinds);
}
