// Deals out this game's appearances of the unknown item kinds and makes the
// chance columns of the kind tables into running totals.
#include <chance.h>
#include <curses.h>
#include <item_kinds.h>
#include <kinds_setup.h>
#include <lists.h>

#include <algorithm>
#include <cstring>

// Each row is five bytes, so a four-letter syllable still has its terminator and shorter ones are
// padded with zeros.
constexpr char title_syllables[kTitleSyllables][kSyllableSize] = {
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
// A list shorter than the declared count would compile with empty rows at the end; this stops it.
// A longer list is an error by itself.
static_assert(title_syllables[kTitleSyllables - 1][0] != '\0', "every name is listed");

// Builds a random title for each scroll kind and resets what the player knows of it. Old titles
// and guesses are overwritten, not freed, so this must not run over the tables of a game in
// progress.
void make_scroll_titles() {
  // The titles take the terminal's width as start-up caps it.
  int cols = std::min(COLS, 85);
  for (int i = 0; i < kScrollKinds; i++) {
    // At 80 columns this is 2 plus random_below(4); at 40 or fewer the extra word is dropped.
    int words = 1 + (cols > 40 ? 1 : 0) + random_below(cols / 20);
    char title[160];
    size_t len = 0;
    title[0] = '\0';
    for (int w = 0; w < words; w++) {
      if (w > 0 && len + 1 < sizeof title) title[len++] = ' ';
      int syllables = random_below(3) + 1;
      for (int s = 0; s < syllables; s++) {
        const char *syl = title_syllables[random_below(kTitleSyllables)];
        size_t n = 0;
        while (n + 1 < kSyllableSize && syl[n] != '\0') n++;
        // A syllable that would not leave a byte for the terminator is left out whole, never cut.
        if (len + n < sizeof title) {
          for (size_t k = 0; k < n; k++) title[len + k] = syl[k];
          len += n;
        }
      }
      title[len] = '\0';
    }
    // The title moves from the stack buffer to a counted block of its exact length plus
    // terminator, as the table keeps the pointer.
    char *kept = static_cast<char *>(alloc_counted(len + 1));
    memcpy(kept, title, len + 1);
    scroll_titles[i] = kept;
    scroll_known[i] = false;
    scroll_guess[i] = nullptr;
  }
  accumulate_kind_chances(scroll_kind_table, scroll_chances, kScrollKinds, "scrolls");
}

// Food has no hidden appearance, so its running totals are all that is needed.
void prepare_food_table() {
  accumulate_kind_chances(food_kind_table, food_chances, kFoodKinds, "foods");
}
