// The kind tables and the looks dealt out to the kinds of a new game.
#include <chance.h>
#include <item_kinds.h>
#include <lists.h>
#include <records.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// name, chance %, worth
const ItemKind item_class_table[kItemClassRows] = {
    {"", 27, 0}, {"", 27, 0}, {"", 18, 0}, {"", 9, 0}, {"", 9, 0}, {"", 5, 0}, {"", 5, 0},
};
// Row by row this gives the class for the chances above: 27 for potions, 27 for scrolls, 18 for
// food, 9 each for weapons and armour, 5 each for rings and sticks. Both tables must be reordered
// together.
const int32_t item_class_chars[kItemClassRows] = {kPotion, kScroll, kFood,  kWeapon,
                                                kArmour, kRing,   kStick};

// name, chance %, worth
const ItemKind potion_kind_table[kPotionKinds] = {
    {"confusion", 8, 50},
    {"paralysis", 10, 50},
    {"poison", 8, 50},
    {"gain strength", 15, 150},
    {"see invisible", 2, 170},
    {"healing", 15, 130},
    {"monster detection", 6, 120},
    {"magic detection", 6, 105},
    {"raise level", 2, 220},
    {"extra healing", 5, 180},
    {"haste self", 4, 200},
    {"restore strength", 14, 120},
    {"blindness", 4, 50},
    {"thirst quenching", 1, 50},
};

// name, chance %, worth
const ItemKind scroll_kind_table[kScrollKinds] = {
    {"monster confusion", 8, 170},
    {"magic mapping", 5, 180},
    {"light", 10, 100},
    {"hold monster", 2, 200},
    {"sleep", 5, 50},
    {"enchant armor", 8, 130},
    {"identify", 21, 100},
    {"scare monster", 4, 180},
    {"gold detection", 4, 110},
    {"teleportation", 7, 175},
    {"enchant weapon", 10, 150},
    {"create monster", 5, 75},
    {"remove curse", 8, 105},
    {"aggravate monsters", 1, 60},
    {"blank paper", 1, 50},
    {"genocide", 1, 200},
};

// name, chance %, worth
const ItemKind ring_kind_table[kRingKinds] = {
    {"protection", 9, 200},
    {"add strength", 9, 200},
    {"sustain strength", 5, 180},
    {"searching", 10, 200},
    {"see invisible", 10, 175},
    {"adornment", 1, 100},
    {"aggravate monster", 11, 100},
    {"dexterity", 8, 220},
    {"increase damage", 8, 220},
    {"regeneration", 4, 260},
    {"slow digestion", 9, 240},
    {"teleportation", 9, 100},
    {"stealth", 7, 100},
};

// name, chance %, worth
const ItemKind stick_kind_table[kStickKinds] = {
    {"light", 12, 120},
    {"striking", 9, 115},
    {"lightning", 3, 200},
    {"fire", 3, 200},
    {"cold", 3, 200},
    {"polymorph", 15, 210},
    {"magic missile", 10, 170},
    {"haste monster", 9, 50},
    {"slow monster", 11, 220},
    {"drain life", 9, 210},
    {"nothing", 1, 70},
    {"teleport away", 5, 140},
    {"teleport to", 5, 60},
    {"cancellation", 5, 130},
};

// A pool must hold at least as many looks as there are kinds, since no look is dealt twice: here
// 24 colours serve 14 potions.
const char *const colour_table[kColours] = {
    "red",    "blue",  "green",  "yellow", "black",     "brown",   "orange",    "pink",
    "purple", "grey",  "white",  "silver", "gold",      "violet",  "clear",     "vermilion",
    "ecru",   "turquoise", "magenta", "amber", "topaz", "plaid",   "tan",       "tangerine",
};

const char *const stone_table[kStones] = {
    "agate",     "alexandrite", "amethyst", "carnelian",    "diamond",   "emerald", "granite",
    "jade",      "kryptonite",  "lapus lazuli", "moonstone", "obsidian", "onyx",    "opal",
    "pearl",     "ruby",        "saphire",  "tiger eye",    "topaz",     "turquoise",
};

// Woods go to staffs and metals to wands. Together the 22 woods and 11 metals cover the 14 stick
// kinds, though the metals alone would not.
const char *const wood_table[kWoods] = {
    "avocado wood", "balsa",    "banyan",         "birch",     "cedar",    "cherry",
    "cinnibar",     "driftwood", "ebony",         "eucalyptus", "hemlock", "ironwood",
    "mahogany",     "manzanita", "maple",         "oak",       "persimmon wood", "redwood",
    "rosewood",     "teak",     "walnut",         "zebra wood",
};

const char *const metal_table[kMetals] = {
    "aluminium", "bone", "brass", "bronze", "copper", "iron",
    "lead",      "pewter", "steel", "tin",  "zinc",
};

// The entries have a fixed width instead of being pointers, so the title maker can copy the same
// number of bytes for any of them. A syllable listed twice, as "nes" is, comes up twice as often.
constexpr char syllable_table[kSyllables][kSyllableSize] = {
    "a",    "ab",   "ag",   "aks",  "ala",  "an",   "ankh", "app",  "arg",  "arze", "ash",
    "ban",  "bar",  "bat",  "bek",  "bie",  "bin",  "bit",  "bjor", "blu",  "bot",  "bu",
    "byt",  "comp", "con",  "cos",  "cre",  "dalf", "dan",  "den",  "do",   "e",    "eep",
    "el",   "eng",  "er",   "ere",  "erk",  "esh",  "evs",  "fa",   "fid",  "for",  "fri",
    "fu",   "gan",  "gar",  "glen", "gop",  "gre",  "ha",   "he",   "hyd",  "i",    "ing",
    "ion",  "ip",   "ish",  "it",   "ite",  "iv",   "jo",   "kho",  "kli",  "klis", "la",
    "lech", "man",  "mar",  "me",   "mi",   "mic",  "mik",  "mon",  "mung", "mur",  "nej",
    "nelg", "nep",  "ner",  "nes",  "nes",  "nih",  "nin",  "o",    "od",   "ood",  "org",
    "orn",  "ox",   "oxy",  "pay",  "pet",  "ple",  "plu",  "po",   "pot",  "prok", "re",
    "rea",  "rhov", "ri",   "ro",   "vuk",  "rok",  "rol",  "sa",   "san",  "sat",  "see",
    "sef",  "seh",  "shu",  "ski",  "sna",  "sne",  "snik", "sno",  "so",   "sol",  "sri",
    "sta",  "sun",  "ta",   "tab",  "tem",  "ther", "ti",   "tox",  "trol", "tue",  "turs",
    "u",    "ulk",  "um",   "un",   "uni",  "ur",   "val",  "viv",  "vly",  "vom",  "wah",
    "wed",  "werg", "wex",  "whon", "wun",  "xo",   "y",    "yot",  "yu",   "zant", "zap",
    "zeb",  "zim",  "zok",  "zon",  "zum",
};

namespace {

// Each syllable's length, counted when the program is built.
constexpr auto kSyllableLengths = [] {
  // The lengths start at 0 and each counts up to its own terminator, so an entry must keep room
  // for the closing zero.
  std::array<uint8_t, kSyllables> lengths{};
  for (int i = 0; i < kSyllables; i++)
    while (syllable_table[i][lengths[i]] != '\0') lengths[i]++;
  return lengths;
}();

}  // namespace

// Running sums of the chances, filled by accumulate before they are of use. For the item classes
// they are 27, 54, 72, 81, 90, 95 and 100.
int32_t item_class_odds[kItemClassRows];
int32_t potion_odds[kPotionKinds];
int32_t scroll_odds[kScrollKinds];
int32_t ring_odds[kRingKinds];
int32_t stick_odds[kStickKinds];

// Points into the colour table and is not owned, so it must not be freed. The ring stones and the
// stick materials and types are borrowed in the same way.
const char *potion_colour[kPotionKinds];
bool potion_known[kPotionKinds];
// A guess is a heap string owned by its slot, or null while the player has given the kind no name.
char *potion_guess[kPotionKinds];
// Unlike the other looks, titles are made up and owned here, and each one is counted in
// live_records.
char *scroll_title[kScrollKinds];
bool scroll_known[kScrollKinds];
char *scroll_guess[kScrollKinds];
const char *ring_stone[kRingKinds];
bool ring_known[kRingKinds];
char *ring_guess[kRingKinds];
const char *stick_material[kStickKinds];
const char *stick_type[kStickKinds];
bool stick_known[kStickKinds];
char *stick_guess[kStickKinds];

namespace {

constexpr int kFewestWords = 2;
constexpr int kWordSpread = 4;       // 2 to 5 words
constexpr int kSyllableSpread = 3;   // 1 to 3 syllables a word
constexpr int kTitleSize = 80;       // 5 words of 3 syllables of 4 letters fit
constexpr int kStaffChance = 50;     // a draw of at most this makes a staff
constexpr int kRawDraw = 0x4000;     // random_below of this is the generator's bare draw

// Turns a table's chances into running sums; reports on standard output when
// they do not end at 100, then goes on with them.
void accumulate(const ItemKind *table, int32_t *odds, int rows, const char *word) {
  // Each place adds its own chance to the sum before it, so the potions begin 8, 18, 26, 41.
  for (int i = 0; i < rows; i++) odds[i] = table[i].chance + (i > 0 ? odds[i - 1] : 0);
  if (odds[rows - 1] == 100) return;
  printf("\nBad percentages for %s:\n", word);
  for (int i = 0; i < rows; i++) printf("%3d%% %s\n", odds[i], table[i].name);
  printf("[hit RETURN to continue]");
  fflush(stdout);
  int c;
  // The end of input also ends the wait, so a closed standard input can't hang the start.
  do c = getchar();
  while (c != '\n' && c != EOF);
}

// Drops a kind's guess. A new game has none: the C library's free is then
// not called, and its binding is left to play.
void forget_guess(char **guess) {
  if (*guess == nullptr) return;
  free(*guess);
  *guess = nullptr;
}

// Deals each of `kinds` a different look of the pool of `pool` texts.
void deal_looks(const char **looks, int kinds, const char *const *pool, int pool_size,
                bool *known, char **guess) {
  // One array serves every pool dealt here, so its size must cover the largest of them. A bigger
  // pool than the colours would write past its end.
  bool taken[kColours] = {};
  for (int k = 0; k < kinds; k++) {
    int pick;
    // A look already dealt is drawn again. This ends only because the pool has more looks than
    // there are kinds; with fewer, the loop would not finish.
    do pick = random_below(pool_size);
    while (taken[pick]);
    taken[pick] = true;
    looks[k] = pool[pick];
    // A new look makes the old knowledge meaningless, so the known mark and the guess are cleared
    // along with it.
    known[k] = false;
    forget_guess(&guess[k]);
  }
}

}  // namespace

void accumulate_kind_odds() {
  accumulate(item_class_table, item_class_odds, kItemClassRows, "things");
}

// Rebuilds the sums alone and leaves looks, known marks and guesses untouched, unlike the dealing
// functions, which also sum their own table.
void accumulate_all_kind_odds() {
  accumulate_kind_odds();
  accumulate(scroll_kind_table, scroll_odds, kScrollKinds, "scrolls");
  accumulate(potion_kind_table, potion_odds, kPotionKinds, "potions");
  accumulate(ring_kind_table, ring_odds, kRingKinds, "rings");
  accumulate(stick_kind_table, stick_odds, kStickKinds, "sticks");
}

void make_scroll_titles() {
  accumulate(scroll_kind_table, scroll_odds, kScrollKinds, "scrolls");
  for (int k = 0; k < kScrollKinds; k++) {
    char title[kTitleSize];
    size_t length = 0;
    // The draw is 0 to 3, which gives 2 to 5 words.
    int words = random_below(kWordSpread) + kFewestWords;
    // At most 5 words of 3 syllables of 4 letters and their spaces: the title
    // always fits with room to spare, so each syllable is copied as its four
    // places (the letters after its end are written over or cut off).
    for (int w = 0; w < words; w++) {
      if (w > 0) title[length++] = ' ';
      int syllables = random_below(kSyllableSpread) + 1;
      for (int s = 0; s < syllables; s++) {
        int syllable = random_below(kSyllables);
        memcpy(title + length, syllable_table[syllable], kSyllableSize - 1);
        // The title grows by the real length, not by the four bytes copied: after "a" the length
        // is 1, and a following "ban" overwrites the padding to give "aban".
        length += kSyllableLengths[static_cast<size_t>(syllable)];
      }
    }
    // This cuts off the padding left by the last syllable.
    title[length] = '\0';
    char *copy = strdup(title);
    if (copy == nullptr) exit_out_of_memory();
    // On a second dealing the earlier title is freed and taken off the count, so live_records
    // stays at one for each title held.
    if (scroll_title[k] != nullptr) {
      free(scroll_title[k]);
      live_records--;
    }
    scroll_title[k] = copy;
    live_records++;
    scroll_known[k] = false;
    forget_guess(&scroll_guess[k]);
  }
}

void shuffle_potion_colours() {
  accumulate(potion_kind_table, potion_odds, kPotionKinds, "potions");
  deal_looks(potion_colour, kPotionKinds, colour_table, kColours, potion_known, potion_guess);
}

void shuffle_ring_stones() {
  accumulate(ring_kind_table, ring_odds, kRingKinds, "rings");
  deal_looks(ring_stone, kRingKinds, stone_table, kStones, ring_known, ring_guess);
}

void assign_stick_materials() {
  accumulate(stick_kind_table, stick_odds, kStickKinds, "sticks");
  bool wood_taken[kWoods] = {};
  bool metal_taken[kMetals] = {};
  for (int k = 0; k < kStickKinds; k++) {
    for (;;) {
      // Draws of 0 to 50 make a staff, so staffs are tried 51 times in 100.
      int which = random_below(100);
      // The material is drawn before its pool is looked at and then reduced to the pool's size: a
      // draw of 100 picks wood 12, mahogany, for a staff, or metal 1, bone, for a wand.
      int v = random_below(kRawDraw);
      if (which <= kStaffChance) {
        // A taken material goes back to both draws, so the next try may switch between staff and
        // wand. That keeps the loop from sticking if all the metals are gone.
        if (wood_taken[v % kWoods]) continue;
        wood_taken[v % kWoods] = true;
        stick_material[k] = wood_table[v % kWoods];
        stick_type[k] = "staff";
      } else {
        if (metal_taken[v % kMetals]) continue;
        metal_taken[v % kMetals] = true;
        stick_material[k] = metal_table[v % kMetals];
        stick_type[k] = "wand";
      }
      break;
    }
    stick_known[k] = false;
    forget_guess(&stick_guess[k]);
  }
}

// Hands out pointers into the tables above, so a caller that sets the known mark or replaces the
// guess changes it for every item of the kind. On false, names is left as the caller set it.
bool kind_names_of(int cls, int kind, KindNames *names) {
  // A negative kind is refused for all classes at once, and each case then needs to test only its
  // upper end.
  if (kind < 0) return false;
  switch (cls) {
    case kPotion:
      if (kind >= kPotionKinds) return false;
      *names = {&potion_known[kind], &potion_guess[kind], potion_colour[kind]};
      return true;
    case kScroll:
      if (kind >= kScrollKinds) return false;
      *names = {&scroll_known[kind], &scroll_guess[kind], scroll_title[kind]};
      return true;
    case kRing:
      if (kind >= kRingKinds) return false;
      *names = {&ring_known[kind], &ring_guess[kind], ring_stone[kind]};
      return true;
    case kStick:
      if (kind >= kStickKinds) return false;
      *names = {&stick_known[kind], &stick_guess[kind], stick_material[kind]};
      return true;
    default:
      return false;
  }
}

// The true name, whether or not the player knows it. The result is an empty text, not null, for a
// class without such names or a kind out of range, so it can be printed as it is.
const char *magic_kind_name(int cls, int kind) {
  if (kind < 0) return "";
  switch (cls) {
    case kPotion:
      return kind < kPotionKinds ? potion_kind_table[kind].name : "";
    case kScroll:
      return kind < kScrollKinds ? scroll_kind_table[kind].name : "";
    case kRing:
      return kind < kRingKinds ? ring_kind_table[kind].name : "";
    case kStick:
      return kind < kStickKinds ? stick_kind_table[kind].name : "";
    default:
      return "";
  }
}

// Deals everything a new game needs. The steps share one random generator, so changing their order
// would give a repeated sequence of draws different looks.
void deal_out_kinds() {
  accumulate_kind_odds();
  make_scroll_titles();
  shuffle_potion_colours();
  shuffle_ring_stones();
  assign_stick_materials();
}
