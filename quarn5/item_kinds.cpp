// The item-kind tables, the appearance pools, and the appearances a new game
// deals out from them.
#include <chance.h>
#include <item_kinds.h>
#include <kinds.h>
#include <world.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

// Columns: name, probability (percent), worth, player's name, known.
ItemKind class_kinds[kClassKinds] = {
    {nullptr, 26, 0, nullptr, 0},  // potion
    {nullptr, 36, 0, nullptr, 0},  // scroll
    {nullptr, 16, 0, nullptr, 0},  // food
    {nullptr, 7, 0, nullptr, 0},   // weapon
    {nullptr, 7, 0, nullptr, 0},   // armour
    {nullptr, 4, 0, nullptr, 0},   // ring
    {nullptr, 4, 0, nullptr, 0},   // stick
};

// Runs parallel to class_kinds: row 0 is the potion in both, row 6 the stick. Reordering one table
// means reordering the other.
const int class_glyphs[kClassKinds] = {'!', '?', ':', ')', ']', '=', '/'};

// A potion's kind number is its row here and also its index into potion_colours. The chances add
// up to 100, so a change to one row has to be balanced in another.
ItemKind potion_kinds[kPotionKinds] = {
    {"confusion", 7, 5, nullptr, 0},
    {"hallucination", 8, 5, nullptr, 0},
    {"poison", 8, 5, nullptr, 0},
    {"gain strength", 13, 150, nullptr, 0},
    {"see invisible", 3, 100, nullptr, 0},
    {"healing", 13, 130, nullptr, 0},
    {"monster detection", 6, 130, nullptr, 0},
    {"magic detection", 6, 105, nullptr, 0},
    {"raise level", 2, 250, nullptr, 0},
    {"extra healing", 5, 200, nullptr, 0},
    {"haste self", 5, 190, nullptr, 0},
    {"restore strength", 13, 130, nullptr, 0},
    {"blindness", 5, 5, nullptr, 0},
    {"levitation", 6, 75, nullptr, 0},
};

// The chances add up to 100. Row 10 has to stay "scare monster", because kScrollScareMonster names
// it by number.
ItemKind scroll_kinds[kScrollKinds] = {
    {"monster confusion", 7, 140, nullptr, 0},
    {"magic mapping", 4, 150, nullptr, 0},
    {"hold monster", 2, 180, nullptr, 0},
    {"sleep", 3, 5, nullptr, 0},
    {"enchant armor", 7, 160, nullptr, 0},
    {"identify potion", 10, 80, nullptr, 0},
    {"identify scroll", 10, 80, nullptr, 0},
    {"identify weapon", 6, 80, nullptr, 0},
    {"identify armor", 7, 100, nullptr, 0},
    {"identify ring, wand or staff", 10, 115, nullptr, 0},
    {"scare monster", 3, 200, nullptr, 0},
    {"food detection", 2, 60, nullptr, 0},
    {"teleportation", 5, 165, nullptr, 0},
    {"enchant weapon", 8, 150, nullptr, 0},
    {"create monster", 4, 75, nullptr, 0},
    {"remove curse", 7, 105, nullptr, 0},
    {"aggravate monsters", 3, 20, nullptr, 0},
    {"protect armor", 2, 250, nullptr, 0},
};

// The row numbers are fixed by the kRing constants, such as 0 for protection and 8 for increase
// damage. The worths are only a base: shuffle_ring_stones raises them in place.
ItemKind ring_kinds[kRingKinds] = {
    {"protection", 9, 400, nullptr, 0},        {"add strength", 9, 400, nullptr, 0},
    {"sustain strength", 5, 280, nullptr, 0},  {"searching", 10, 420, nullptr, 0},
    {"see invisible", 10, 310, nullptr, 0},    {"adornment", 1, 10, nullptr, 0},
    {"aggravate monster", 10, 10, nullptr, 0}, {"dexterity", 8, 440, nullptr, 0},
    {"increase damage", 8, 400, nullptr, 0},   {"regeneration", 4, 460, nullptr, 0},
    {"slow digestion", 9, 240, nullptr, 0},    {"teleportation", 5, 30, nullptr, 0},
    {"stealth", 7, 470, nullptr, 0},           {"maintain armor", 5, 380, nullptr, 0},
};

// The chances add up to 100 over 14 rows. Whether a kind is a wand or a staff is not part of the
// row; assign_stick_materials decides it for each game.
ItemKind stick_kinds[kStickKinds] = {
    {"light", 12, 250, nullptr, 0},         {"invisibility", 6, 5, nullptr, 0},
    {"lightning", 3, 330, nullptr, 0},      {"fire", 3, 330, nullptr, 0},
    {"cold", 3, 330, nullptr, 0},           {"polymorph", 15, 310, nullptr, 0},
    {"magic missile", 10, 170, nullptr, 0}, {"haste monster", 10, 5, nullptr, 0},
    {"slow monster", 11, 350, nullptr, 0},  {"drain life", 9, 300, nullptr, 0},
    {"nothing", 1, 5, nullptr, 0},          {"teleport away", 6, 340, nullptr, 0},
    {"teleport to", 6, 50, nullptr, 0},     {"cancellation", 5, 280, nullptr, 0},
};

// The nine named rows add up to 100. The tenth has a null name and no chance, so code that walks
// the weapons by name should stop at kWeaponKinds, not kWeaponRows.
ItemKind weapon_kinds[kWeaponRows] = {
    {"mace", 11, 8, nullptr, 0},       {"long sword", 11, 15, nullptr, 0},
    {"short bow", 12, 15, nullptr, 0}, {"arrow", 12, 1, nullptr, 0},
    {"dagger", 8, 3, nullptr, 0},      {"two handed sword", 10, 75, nullptr, 0},
    {"dart", 12, 2, nullptr, 0},       {"shuriken", 12, 5, nullptr, 0},
    {"spear", 12, 5, nullptr, 0},      {nullptr, 0, 0, nullptr, 0},
};

ItemKind armour_kinds[kArmourKinds] = {
    {"leather armor", 20, 20, nullptr, 0},
    {"ring mail", 15, 25, nullptr, 0},
    {"studded leather armor", 15, 20, nullptr, 0},
    {"scale mail", 13, 30, nullptr, 0},
    {"chain mail", 12, 75, nullptr, 0},
    {"splint mail", 10, 80, nullptr, 0},
    {"banded mail", 10, 90, nullptr, 0},
    {"plate mail", 5, 150, nullptr, 0},
};

// The pool must hold at least as many colours as there are potion kinds, here 27 for 14, or
// shuffle_potion_colours would never find a free one.
const char *const colour_pool[kColourCount] = {
    "amber", "aquamarine", "black",     "blue",   "brown",  "clear",   "crimson",
    "cyan",  "ecru",       "gold",      "green",  "grey",   "magenta", "orange",
    "pink",  "plaid",      "purple",    "red",    "silver", "tan",     "tangerine",
    "topaz", "turquoise",  "vermilion", "violet", "white",  "yellow",
};

// Columns: stone, worth added to the ring kind.
const StoneRow stone_pool[kStoneCount] = {
    {"agate", 25},           {"alexandrite", 40}, {"amethyst", 50},    {"carnelian", 40},
    {"diamond", 300},        {"emerald", 300},    {"germanium", 225},  {"granite", 5},
    {"garnet", 50},          {"jade", 150},       {"kryptonite", 300}, {"lapis lazuli", 50},
    {"moonstone", 50},       {"obsidian", 15},    {"onyx", 60},        {"opal", 200},
    {"pearl", 220},          {"peridot", 63},     {"ruby", 350},       {"sapphire", 285},
    {"stibotantalite", 200}, {"tiger eye", 50},   {"topaz", 60},       {"turquoise", 70},
    {"taaffeite", 300},      {"zircon", 80},
};

const char *const wood_pool[kWoodCount] = {
    "avocado wood", "balsa",      "bamboo",    "banyan",  "birch",     "cedar",
    "cherry",       "cinnibar",   "cypress",   "dogwood", "driftwood", "ebony",
    "elm",          "eucalyptus", "fall",      "hemlock", "holly",     "ironwood",
    "kukui wood",   "mahogany",   "manzanita", "maple",   "oaken",     "persimmon wood",
    "pecan",        "pine",       "poplar",    "redwood", "rosewood",  "spruce",
    "teak",         "walnut",     "zebrawood",
};

const char *const metal_pool[kMetalCount] = {
    "aluminum", "beryllium", "bone",      "brass",    "bronze",   "copper", "electrum", "gold",
    "iron",     "lead",      "magnesium", "mercury",  "nickel",   "pewter", "platinum", "steel",
    "silver",   "silicon",   "tin",       "titanium", "tungsten", "zinc",
};

// The entries are constexpr so that syllable_lengths can be worked out from them at compile time;
// the extern declaration in the header keeps the array visible to other modules. "nes" stands here
// twice and so is drawn twice as often as the others.
constexpr const char *title_syllables[kSyllableCount] = {
    "a",    "ab",   "ag",  "aks",  "ala", "an",   "app",  "arg",  "arze", "ash",  "bek",  "bie",
    "bit",  "bjor", "blu", "bot",  "bu",  "byt",  "comp", "con",  "cos",  "cre",  "dalf", "dan",
    "den",  "do",   "e",   "eep",  "el",  "eng",  "er",   "ere",  "erk",  "esh",  "evs",  "fa",
    "fid",  "fri",  "fu",  "gan",  "gar", "glen", "gop",  "gre",  "ha",   "hyd",  "i",    "ing",
    "ip",   "ish",  "it",  "ite",  "iv",  "jo",   "kho",  "kli",  "klis", "la",   "lech", "mar",
    "me",   "mi",   "mic", "mik",  "mon", "mung", "mur",  "nej",  "nelg", "nep",  "ner",  "nes",
    "nes",  "nih",  "nin", "o",    "od",  "ood",  "org",  "orn",  "ox",   "oxy",  "pay",  "ple",
    "plu",  "po",   "pot", "prok", "re",  "rea",  "rhov", "ri",   "ro",   "vuk",  "rok",  "rol",
    "sa",   "san",  "sat", "sef",  "seh", "shu",  "ski",  "sna",  "sne",  "snik", "sno",  "so",
    "sol",  "sri",  "sta", "sun",  "ta",  "tab",  "tem",  "ther", "ti",   "tox",  "trol", "tue",
    "turs", "u",    "ulk", "um",   "un",  "uni",  "ur",   "val",  "viv",  "vly",  "vom",  "wah",
    "wed",  "werg", "wex", "whon", "wun", "xo",   "y",    "yot",  "yu",   "zant", "zeb",  "zim",
    "zok",  "zon",  "zum",
};

// These five arrays are indexed by kind and start out null, being globals. Only the scroll titles
// are owned memory; the other four point at constant text that must not be freed.
const char *potion_colours[kPotionKinds];
char *scroll_titles[kScrollKinds];
const char *ring_stones[kRingKinds];
const char *stick_materials[kStickKinds];
const char *stick_types[kStickKinds];

// Turns single chances into running sums in place: 7, 8, 8 becomes 7, 15, 23. Row 0 is already its
// own sum, so the loop starts at 1.
static void accumulate(ItemKind *table, int rows) {
  for (int i = 1; i < rows; i++) table[i].probability += table[i - 1].probability;
}

// To be run once on fresh tables: a second run would add up the sums, turning 7, 15 into 7, 22.
// The weapons stop at kWeaponKinds, so the empty tenth row keeps its 0 while the last real row
// reaches 100.
void accumulate_kind_odds() {
  accumulate(class_kinds, kClassKinds);
  accumulate(potion_kinds, kPotionKinds);
  accumulate(scroll_kinds, kScrollKinds);
  accumulate(ring_kinds, kRingKinds);
  accumulate(stick_kinds, kStickKinds);
  accumulate(weapon_kinds, kWeaponKinds);
  accumulate(armour_kinds, kArmourKinds);
}

void shuffle_potion_colours() {
  bool taken[kColourCount] = {};
  for (int k = 0; k < kPotionKinds; k++) {
    int j;
    // Draws again until a colour is free, so no two potion kinds look alike within a game.
    do {
      j = random_below(kColourCount);
    } while (taken[j]);
    taken[j] = true;
    potion_colours[k] = colour_pool[j];
  }
}

// Each syllable's length, counted when the program is compiled.
static constexpr auto syllable_lengths = [] {
  std::array<uint8_t, kSyllableCount> lengths{};
  for (int i = 0; i < kSyllableCount; i++)
    lengths[i] = static_cast<uint8_t>(std::char_traits<char>::length(title_syllables[i]));
  return lengths;
}();

// A title has 2 to 4 words of 1 to 3 syllables each. The text is built in a local buffer and then
// copied to an allocation of exactly its size, which scroll_titles owns.
void make_scroll_titles() {
  for (int k = 0; k < kScrollKinds; k++) {
    char title[kTitleLimit + 8];
    size_t length = 0;
    int words = 2 + random_below(3);
    for (int w = 0; w < words; w++) {
      int syllables = 1 + random_below(3);
      for (int s = 0; s < syllables; s++) {
        int chosen = random_below(kSyllableCount);
        size_t add = syllable_lengths[chosen];
        // Ends only the current word, not the title. The test leaves out the space that follows,
        // so the length can reach 41 before the last space is replaced; the 8 spare bytes of the
        // buffer cover that.
        if (length + add > kTitleLimit) break;
        memcpy(title + length, title_syllables[chosen], add);
        length += add;
      }
      title[length++] = ' ';
    }
    // The last word's space becomes the terminator, so the length already counts it: "ab ish" is
    // built as 7 characters with its final space, and 7 bytes are allocated and copied.
    title[length - 1] = '\0';
    // Frees the title of an earlier call; on the first call the pointer is null, which free
    // accepts. If malloc then fails, the entry stays null and kind_appearance returns null for
    // that scroll.
    free(scroll_titles[k]);
    scroll_titles[k] = static_cast<char *>(malloc(length));
    if (scroll_titles[k] != nullptr) memcpy(scroll_titles[k], title, length);
  }
}

void shuffle_ring_stones() {
  bool taken[kStoneCount] = {};
  for (int k = 0; k < kRingKinds; k++) {
    int j;
    do {
      j = random_below(kStoneCount);
    } while (taken[j]);
    taken[j] = true;
    ring_stones[k] = stone_pool[j].name;
    // The stone's worth is added for good, so a second call would add another stone on top.
    // Protection at 400 dealt a diamond at 300 becomes 700, the base that item_worth uses at
    // victory.
    ring_kinds[k].worth += stone_pool[j].worth;
  }
}

void assign_stick_materials() {
  bool wood_taken[kWoodCount] = {};
  bool metal_taken[kMetalCount] = {};
  for (int k = 0; k < kStickKinds; k++) {
    // A taken material goes back to the coin toss as well, so a retry may turn a staff into a
    // wand. The break at the end is reached only once a free material has been stored.
    for (;;) {
      if (random_below(2) != 0) {
        int j = random_below(kWoodCount);
        if (wood_taken[j]) continue;
        wood_taken[j] = true;
        stick_materials[k] = wood_pool[j];
        stick_types[k] = "staff";
      } else {
        int j = random_below(kMetalCount);
        if (metal_taken[j]) continue;
        metal_taken[j] = true;
        stick_materials[k] = metal_pool[j];
        stick_types[k] = "wand";
      }
      break;
    }
  }
}

// While the hero hallucinates, each call draws anew, so the same potion can get another colour
// every time. This also uses up a random number, which the plain case does not.
const char *select_colour_word(const char *name) {
  if (has_flag(hero.c.flags, CF_HALLUCINATING)) return colour_pool[random_below(kColourCount)];
  return name;
}

// item_worth in endings.cpp relies on its own list of the same four kinds, bonus_ring; a change
// here has to be made there too.
bool ring_has_bonus(int kind) {
  return kind == kRingProtection || kind == kRingAddStrength || kind == kRingDexterity ||
         kind == kRingIncreaseDamage;
}

// Null also stands for a kind number outside its table, so callers have to test the result.
// Otherwise the pointer leads into the live table, and a change through it holds for every item of
// that kind.
ItemKind *find_item_kind(const EntityRec *item) {
  int kind = item->o.kind;
  switch (item->o.item_class) {
    case '!':
      return kind >= 0 && kind < kPotionKinds ? &potion_kinds[kind] : nullptr;
    case '?':
      return kind >= 0 && kind < kScrollKinds ? &scroll_kinds[kind] : nullptr;
    case '=':
      return kind >= 0 && kind < kRingKinds ? &ring_kinds[kind] : nullptr;
    case '/':
      return kind >= 0 && kind < kStickKinds ? &stick_kinds[kind] : nullptr;
    default:
      return nullptr;
  }
}

const char *kind_appearance(const EntityRec *item) {
  // This check rules out other classes and bad kind numbers, so the indexing below stays in range
  // and the default case can only be a stick.
  if (find_item_kind(item) == nullptr) return nullptr;
  int kind = item->o.kind;
  switch (item->o.item_class) {
    case '!':
      return potion_colours[kind];
    case '?':
      return scroll_titles[kind];
    case '=':
      return ring_stones[kind];
    default:
      return stick_materials[kind];
  }
}
