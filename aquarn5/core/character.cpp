// Making the hero: the class menu, the abilities, the starting equipment.
#include <character.h>
#include <game_state.h>
#include <options.h>
#include <signals.h>
#include <windows.h>

#include <cstdio>

int ask_hero_class() {
  wclear(overlay_window);
  touchwin(overlay_window);
  mvwaddstr(overlay_window, 2, 0, "[1] Fighter\n[2] Magician\n[3] Cleric\n[4] Thief");
  mvwaddstr(overlay_window, 0, 0, "What character class do you desire? ");
  wrefresh(overlay_window);
  int key = read_key(overlay_window);
  while (key < '1' || key > '0' + kClassCount) {
    wmove(overlay_window, 0, 0);
    wclrtoeol(overlay_window);
    waddstr(overlay_window, "Please enter a character type between 1 and 4: ");
    wrefresh(overlay_window);
    key = read_key(overlay_window);
  }
  return key - '1';
}

// Placeholder for the rolled abilities and the starting equipment: the hero
// gets the first level and unrolled figures.
static void roll_character() {
  StatBlock &s = hero.stats;
  s.level = 1;
  s.exp = 0;
  s.hp = 12;
  s.str = s.intel = s.wis = s.dex = s.cha = 7;
  s.con = 14;
  snprintf(s.damage, sizeof s.damage, "%s", "1d4");
}

void create_character() {
  if (class_choice == -1) class_choice = ask_hero_class();
  hero.class_index = static_cast<int16_t>(class_choice);
  hero.stuck_turns = 0;
  hero.pack = nullptr;
  wclear(overlay_window);
  roll_character();
  hero.stats.ac = 10;
  hero.max_stats = hero.stats;
}
