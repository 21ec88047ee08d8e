// The status lines: abilities and load on the first, depth, gold, hit
// points, armour, experience, title and hunger on the second.
#include <armour_class.h>
#include <files.h>
#include <game_state.h>
#include <hero_stats.h>
#include <status.h>
#include <windows.h>

#include <cstdio>

// Builds the two lines at the bottom of the view window and redraws them only when a printed value
// has changed. Each call gathers the current values into two small structs and compares them with
// the copies kept from the last drawing. A redraw of the first line brings the second with it.
// Nothing here refreshes the window, so the text reaches the terminal at a later refresh.
constexpr int kClasses = 4;
constexpr int kTitles = 11;
constexpr int32_t kBaseDexterity = 10;

// Titles by class (fighter, magician, cleric, thief) and level.
constexpr const char *kTitleTable[kClasses][kTitles] = {
    {"Veteran", "Warrior", "Swordsman", "Hero", "Swashbuckler", "Myrmidon", "Champion", "Superhero",
     "Lord", "Lord", "Lord"},
    {"Prestidigitator", "Evoker", "Conjurer", "Theurgist", "Thaumaturgist", "Magician", "Enchanter",
     "Warlock", "Sorcerer", "Necromancer", "Wizard"},
    {"Acolyte", "Adept", "Priest", "Curate", "Prefect", "Canon", "Lama", "Patriarch", "High Priest",
     "High Priest", "High Priest"},
    {"Quarn", "Footpad", "Cutpurse", "Robber", "Burglar", "Filcher", "Sharper", "Magsman", "Thief",
     "Master Thief", "Master Thief"},
};

constexpr const char *kHungerWords[] = {"", "  Hungry", "  Weak", "  Fainting"};

const char *hero_title(int32_t class_index, int32_t level) {
  if (class_index < 0 || class_index >= kClasses) return "";
  // Levels are clamped to the 11 columns: 0 or less gives column 0, 3 gives column 2 and 15 gives
  // column 10.
  int32_t row = level < 1 ? 0 : (level > kTitles ? kTitles : level) - 1;
  return kTitleTable[class_index][row];
}

// What each line showed when it was last drawn.
struct FirstLineShown {
  int32_t intel, max_intel, str, max_str, wis, max_wis, dex, max_dex, con, max_con, load, capacity;
  // Compares every field, so a newly printed value must become a field here or its changes won't
  // cause a redraw.
  bool operator==(const FirstLineShown &) const = default;
};
struct SecondLineShown {
  int32_t depth, purse, hp, max_hp, ac, level;
  uint32_t exp;
  int32_t hunger, class_index;
  bool operator==(const SecondLineShown &) const = default;
};
// The zeroed copies could match real values, so this flag makes the first call draw whatever they
// hold.
static bool drawn_once = false;
static FirstLineShown first_shown{};
static SecondLineShown second_shown{};

static int decimal_digits(int32_t n) {
  int digits = 1;
  for (int32_t v = n < 0 ? -n : n; v >= 10; v /= 10) digits++;
  return digits + (n < 0 ? 1 : 0);
}

void draw_status_line(bool forced) {
  if (view_window == nullptr) return;
  const StatBlock &s = hero.stats;
  const StatBlock &m = hero.max_stats;
  int32_t dex = get_effective_dexterity();
  // Load and capacity are kept in tenths, as printed: a load going from 1234 to 1239 stays 123 and
  // redraws nothing.
  FirstLineShown first{
      s.intel, m.intel,     get_effective_strength(), m.str, s.wis, m.wis, dex, m.dex, s.con,
      m.con,   s.load / 10, s.capacity / 10};
  // Dexterity shifts the armour class by half its distance from 10, cut toward zero: 15 takes 2
  // off, 7 adds 1.
  SecondLineShown second{depth,
                         purse,
                         s.hp,
                         m.hp,
                         compute_armour_class() - (dex - kBaseDexterity) / 2,
                         s.level,
                         s.exp,
                         hunger_state,
                         hero.class_index};
  // Drawing moves the window's cursor, so its place is saved here and put back by the last line.
  int oy, ox;
  getyx(view_window, oy, ox);
  bool first_changed = forced || !drawn_once || !(first == first_shown);
  if (first_changed) {
    char text[200];
    snprintf(text, sizeof text,
             "Int:%d(%d)  Str:%d(%d)  Wis:%d(%d)  Dxt:%d(%d)  Const:%d(%d)  Carry:%d(%d)",
             first.intel, first.max_intel, first.str, first.max_str, first.wis, first.max_wis,
             first.dex, first.max_dex, first.con, first.max_con, first.load, first.capacity);
    mvwaddstr(view_window, screen_lines - 2, 0, text);
    wclrtoeol(view_window);
    first_shown = first;
  }
  if (first_changed || !(second == second_shown)) {
    // Both hit point figures take the maximum's width: with a maximum of 120, a current 7 is
    // padded to three places.
    int width = decimal_digits(second.max_hp);
    int hunger = second.hunger >= 0 && second.hunger <= 3 ? second.hunger : 0;
    char text[200];
    snprintf(text, sizeof text, "Lvl:%d  Au:%d  Hp:%*d(%*d)  Ac:%d  Exp:%d/%lu  %s%s", second.depth,
             second.purse, width, second.hp, width, second.max_hp, second.ac, second.level,
             static_cast<unsigned long>(second.exp), hero_title(second.class_index, second.level),
             kHungerWords[hunger]);
    mvwaddstr(view_window, screen_lines - 1, 0, text);
    wclrtoeol(view_window);
    second_shown = second;
  }
  drawn_once = true;
  wmove(view_window, oy, ox);
}
