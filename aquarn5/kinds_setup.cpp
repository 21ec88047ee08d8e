// This game's scroll titles and relic names; the looks of potions, rings and
// sticks are dealt by the advanced games' shared set-up.
#include <chance.h>
#include <curses.h>
#include <item_kinds.h>
#include <kinds_setup.h>
#include <lists.h>

#include <cstdlib>
#include <cstring>

// "nes" stands twice: a title draws it twice as often.
constexpr const char *title_syllables[kTitleSyllables] = {
    "a",    "ab",   "ag",   "aks",  "ala",  "an",   "ankh", "app", "arg",  "arze", "ash", "ban",
    "bar",  "bat",  "bek",  "bie",  "bin",  "bit",  "bjor", "blu", "bot",  "bu",   "byt", "comp",
    "con",  "cos",  "cre",  "dalf", "dan",  "den",  "do",   "e",   "eep",  "el",   "eng", "er",
    "ere",  "erk",  "esh",  "evs",  "fa",   "fid",  "for",  "fri", "fu",   "gan",  "gar", "glen",
    "gop",  "gre",  "ha",   "he",   "hyd",  "i",    "ing",  "ion", "ip",   "ish",  "it",  "ite",
    "iv",   "jo",   "kho",  "kli",  "klis", "la",   "lech", "man", "mar",  "me",   "mi",  "mic",
    "mik",  "mon",  "mung", "mur",  "nej",  "nelg", "nep",  "ner", "nes",  "nes",  "nih", "nin",
    "o",    "od",   "ood",  "org",  "orn",  "ox",   "oxy",  "pay", "pet",  "ple",  "plu", "po",
    "pot",  "prok", "re",   "rea",  "rhov", "ri",   "ro",   "rog", "rok",  "rol",  "sa",  "san",
    "sat",  "see",  "sef",  "seh",  "shu",  "ski",  "sna",  "sne", "snik", "sno",  "so",  "sol",
    "sri",  "sta",  "sun",  "ta",   "tab",  "tem",  "ther", "ti",  "tox",  "trol", "tue", "turs",
    "u",    "ulk",  "um",   "un",   "uni",  "ur",   "val",  "viv", "vly",  "vom",  "wah", "wed",
    "werg", "wex",  "whon", "wun",  "xo",   "y",    "yot",  "yu",  "zant", "zap",  "zeb", "zim",
    "zok",  "zon",  "zum",
};
static_assert(title_syllables[kTitleSyllables - 1] != nullptr, "every syllable is listed");

constexpr int kColumnsPerTitleWord = 20;
constexpr int kNarrowScreen = 40;
constexpr int kMostSyllables = 3;

const char *relic_name(int32_t index) {
  return index >= 0 && index < kRelicKinds ? relic_kind_table[index].name : "??";
}

// The longest syllable, so a title's room is known from its number of words.
static constexpr size_t longest_syllable() {
  size_t longest = 0;
  for (const char *syllable : title_syllables) {
    size_t length = 0;
    while (syllable[length] != '\0') length++;
    if (length > longest) longest = length;
  }
  return longest;
}
constexpr size_t kWordRoom = kMostSyllables * longest_syllable() + 1;  // with its space
constexpr size_t kLocalTitleRoom = 256;

void make_scroll_titles() {
  const int spread = COLS / kColumnsPerTitleWord;
  for (int i = 0; i < kScrollKinds; i++) {
    int words = (spread > 0 ? next_random() % spread : 0) + (COLS > kNarrowScreen ? 1 : 0) + 1;
    // The title is put together in place; one for a very wide screen gets a
    // block of its own at once.
    const size_t room = static_cast<size_t>(words) * kWordRoom;
    char local[kLocalTitleRoom];
    char *title = room <= sizeof local ? local : static_cast<char *>(alloc_counted(room));
    size_t length = 0;
    for (int w = 0; w < words; w++) {
      if (w > 0) title[length++] = ' ';
      int syllables = 1 + next_random() % kMostSyllables;
      for (int s = 0; s < syllables; s++) {
        for (const char *c = title_syllables[next_random() % kTitleSyllables]; *c != '\0'; c++)
          title[length++] = *c;
      }
    }
    title[length] = '\0';
    // A title made again replaces its block.
    if (scroll_titles[i] != nullptr) {
      free(scroll_titles[i]);
      alloc_count--;
    }
    char *kept = title;
    if (title == local) {
      kept = static_cast<char *>(alloc_counted(length + 1));
      memcpy(kept, local, length + 1);
    }
    scroll_titles[i] = kept;
    scroll_known[i] = false;
    scroll_guess[i] = nullptr;
  }
  accumulate_kind_chances(scroll_kind_table, scroll_chances, kScrollKinds, "scrolls");
}

const char *armour_kind_name(int32_t kind) { return armour_kind_table[kind].name; }
int32_t armour_kind_base_ac(int32_t kind) { return armour_kind_table[kind].base_ac; }
const char *weapon_kind_name(int32_t kind) {
  return kind >= 0 && kind < kWeaponKinds ? weapon_kind_table[kind].name : "weapon";
}
