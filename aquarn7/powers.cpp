// Class powers: the spell, chant and prayer tables, their power and count,
// the two-phase commands, the chooser they share and turning the undead.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <curses.h>
#include <daemons.h>
#include <equipment.h>
#include <hero_stats.h>
#include <item_kinds.h>
#include <levels.h>
#include <lists.h>
#include <map_helpers.h>
#include <messages.h>
#include <monster_turns.h>
#include <movement.h>
#include <options.h>
#include <potions.h>
#include <powers.h>
#include <records.h>
#include <scrolls.h>
#include <signals.h>
#include <squares.h>
#include "files.h"
#include <surroundings.h>
#include "windows.h"
#include <sticks.h>
#include <timers.h>
#include "turn_state.h"
#include <wizard.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

// kind, cost, category, flags
const SpellRow spell_table[kSpellRows] = {
    {5, 3, kPowerPotion, 0},           // a magic detection
    {6, 5, kPowerScroll, 0},           // b identify
    {2, 7, kPowerScroll, IF_BLESSED},  // c light
    {11, 7, kPowerScroll, 0},          // d remove curse
    {0, 10, kPowerScroll, 0},          // e monster confusion
    {6, 15, kPowerStick, 0},           // f magic missile
    {9, 20, kPowerScroll, 0},          // g teleportation
    {4, 20, kPowerScroll, 0},          // h sleep
    {11, 20, kPowerPotion, 0},         // i flying
    {2, 20, kPowerPotion, 0},          // j see invisible
    {4, 25, kPowerStick, 0},           // k cold
    {2, 25, kPowerStick, 0},           // l lightning
    {3, 25, kPowerStick, 0},           // m fire
    {7, 30, kPowerPotion, 0},          // n haste self
    {11, 30, kPowerStick, 0},          // o cancellation
    {9, 40, kPowerPotion, 0},          // p phasing
    {3, 50, kPowerScroll, 0},          // q hold monster
    {9, 55, kPowerStick, IF_BLESSED},  // r charging
    {16, 60, kPowerScroll, 0},         // s protection
    {5, 70, kPowerScroll, 0},          // t enchantment
};

// Row order matters in all three tables: the class count opens them from the top, so a row's place
// fixes its letter, how early it becomes available and, through choose_power_entry, how long it
// takes. The category decides which item table the kind number indexes, so the same number means
// different things in different rows. IF_BLESSED is handed to the effect as its item flags.
const SpellRow prayer_table[kPrayerRows] = {
    {4, 3, kPowerPotion, 0},            // a monster detection
    {5, 7, kPowerPotion, 0},            // b magic detection
    {2, 10, kPowerScroll, IF_BLESSED},  // c light
    {11, 15, kPowerScroll, 0},          // d remove curse
    {3, 20, kPowerPotion, 0},           // e healing
    {12, 24, kPowerPotion, 0},          // f food detection
    {17, 26, kPowerScroll, 0},          // g trap finding
    {14, 27, kPowerScroll, 0},          // h cure disease
    {15, 30, kPowerStick, IF_BLESSED},  // i paralyzation
    {1, 31, kPowerScroll, 0},           // j magic mapping
    {0, 32, kPowerPotion, 0},           // k clear thought
    {19, 33, kPowerStick, IF_BLESSED},  // l fear
    {2, 35, kPowerPotion, 0},           // m see invisible
    {8, 40, kPowerPotion, 0},           // n restore abilities
    {9, 43, kPowerPotion, 0},           // o phasing
    {9, 45, kPowerScroll, 0},           // p teleportation
    {17, 50, kPowerStick, IF_BLESSED},  // q curing
    {8, 50, kPowerStick, 0},            // r drain life
};

// Costs belong to the table, not to the effect: phasing costs 45 points here, 43 as a prayer and
// 40 as a spell.
const SpellRow chant_table[kChantRows] = {
    {5, 3, kPowerPotion, 0},             // a magic detection
    {4, 3, kPowerPotion, 0},             // b monster detection
    {2, 7, kPowerScroll, IF_BLESSED},    // c light
    {0, 10, kPowerScroll, 0},            // d monster confusion
    {1, 10, kPowerScroll, 0},            // e magic mapping
    {12, 15, kPowerPotion, 0},           // f food detection
    {3, 20, kPowerPotion, 0},            // g healing
    {14, 25, kPowerScroll, 0},           // h cure disease
    {11, 27, kPowerPotion, IF_BLESSED},  // i flying
    {14, 30, kPowerPotion, IF_BLESSED},  // j fire resistance
    {15, 30, kPowerPotion, IF_BLESSED},  // k cold resistance
    {16, 30, kPowerPotion, IF_BLESSED},  // l lightning protection
    {3, 35, kPowerScroll, 0},            // m hold monster
    {17, 40, kPowerStick, IF_BLESSED},   // n curing
    {9, 45, kPowerPotion, 0},            // o phasing
    {19, 50, kPowerScroll, IF_BLESSED},  // p charm monster
};

namespace {

// A kind index within MISC_MAGIC, meaningful only together with that class.
constexpr int32_t kRobeOfPowerlessness = 16;
// Also the least width the list reports to the overlay, even when its text lines are shorter.
constexpr int32_t kListRuleWidth = 47;
constexpr int32_t kTabWidth = 8;
// The three action codes go into hero.action between the two phases of a command, and
// waste_prepared_power finds the command again by them. Casting and chanting differ only in letter
// case.
constexpr int16_t kCast = 'C';
constexpr int16_t kChant = 'c';
constexpr int16_t kPray = 'p';

// The words and counters of one command.
struct PowerCommand {
  // While hero.action equals this, the next call of the command carries out the prepared power
  // instead of opening the chooser.
  int16_t action;
  const SpellRow *rows;
  int32_t table_size;
  // Points to the running total of points spent, so one shared routine can charge the counter of
  // the right power.
  int32_t *used;
  // Prompts append "ing" to the verb, so it must be a form that takes the ending unchanged: "cast"
  // gives "casting".
  const char *verb;
  const char *noun;
  const char *refused;
  const char *robe_refused;  // null: the chooser tests the robe
  // Shown when the count comes out below one, as for a ranger of level 2 without a bonus: 2 / 3 is
  // 0.
  const char *too_early;
  const char *fails;
  const char *granted;
  // Kept as functions rather than values, so that level, ability or ankh changes between the two
  // phases count when the power is carried out.
  int32_t (*power)();
  int32_t (*count)();
};

// Both tests are needed because kind numbers start afresh in each item class. An empty cloak slot
// counts as no robe.
bool wears_robe() {
  const ItemRec *cloak = worn_misc[kCloakSlot];
  return cloak != nullptr && cloak->class_char == MISC_MAGIC &&
         cloak->kind_index == kRobeOfPowerlessness;
}

bool holds_ankh() { return relic_in_use[kRelicAnkh] != 0; }

// Wisdom 17 and 18 give 1, 19 gives 2. The test for more than 16 keeps low wisdom from turning the
// bonus into a penalty.
int32_t wisdom_extra() { return hero.stats.wis > 16 ? (hero.stats.wis - 15) / 2 : 0; }

// Powers have no names of their own; they borrow the name of the potion, scroll or stick whose
// effect they share. The result points into the kind table.
const char *kind_name(const SpellRow &row) {
  switch (row.category) {
    case kPowerPotion:
      return potion_kind_table[row.kind].name;
    case kPowerScroll:
      return scroll_kind_table[row.kind].name;
    case kPowerStick:
      return stick_kind_table[row.kind].name;
    default:
      return "";
  }
}

// A stick row asks for a direction unless its effect needs none.
bool row_aims(const SpellRow &row) {
  if (row.category != kPowerStick) return false;
  // Among the stick rows in the tables, kinds 8, 9 and 17 (drain life, charging and curing) go
  // without a direction.
  return row.kind != 0 && row.kind != 8 && row.kind != 9 && row.kind != 17;
}

// With a count of 3 only 'a' to 'c' pass, so a power beyond the hero's count cannot be picked even
// though its row exists. Letters limit a table to 26 rows.
bool is_row_letter(int key, int32_t count) { return key >= 'a' && key < 'a' + count; }

// The column where a line ends with its tabs expanded.
int32_t expanded_width(const char *text) {
  int32_t column = 0;
  // A tab moves on to the next multiple of eight: from column 3 to 8, and from column 8 to 16.
  for (; *text != '\0'; ++text)
    column = *text == '\t' ? (column / kTabWidth + 1) * kTabWidth : column + 1;
  return column;
}

// The power list one row at a time on the message line; the chosen row, or
// -1 after an escape at the prompt.
int32_t choose_stepwise(const SpellRow *rows, int32_t count, const char *verb, const char *noun) {
  // The list starts over after any key at the prompt that is neither a listed letter nor escape.
  for (;;) {
    for (int32_t i = 0; i < count; ++i) {
      show_message("");
      wmove(message_window, 0, 0);
      wprintw(message_window, "[%c] A %s of %s-- More --", 'a' + i, noun, kind_name(rows[i]));
      wclrtobot(message_window);
      wrefresh(message_window);
      bool next = false;
      // Only space and escape end the wait. Escape leaves `next` false, which cuts the listing
      // short and goes straight to the prompt; it does not cancel the command.
      while (!next) {
        const int key = read_command_key(message_window);
        if (key == ' ') next = true;
        if (key == kEscape) break;
      }
      if (!next) break;
    }
    show_message("");
    wmove(message_window, 0, 0);
    wprintw(message_window, "Which %s are you %sing? ", noun, verb);
    wrefresh(message_window);
    const int key = read_command_key(message_window);
    if (key == kEscape) {
      msg_col = 0;
      show_message("");
      return -1;
    }
    if (is_row_letter(key, count)) return key - 'a';
  }
}

// The power list on the overlay window; the chosen row, or -1 on escape.
int32_t choose_from_list(const SpellRow *rows, int32_t power, int32_t count, int32_t used,
                         const char *verb, const char *noun, const char *heading) {
  char line[160];
  wclear(overlay_window);
  snprintf(line, sizeof line, "%s", heading);
  mvwaddstr(overlay_window, 2, 0, line);
  // The width grows to the longest line written, tabs expanded, because it later sets how much of
  // the overlay is shown.
  int32_t width = std::max(kListRuleWidth, expanded_width(line));
  wmove(overlay_window, 3, 0);
  for (int32_t i = 0; i < kListRuleWidth; ++i) waddch(overlay_window, '-');
  for (int32_t i = 0; i < count; ++i) {
    snprintf(line, sizeof line, "[%c]\t%3d\tA %s of %s", 'a' + i, rows[i].cost, noun,
             kind_name(rows[i]));
    mvwaddstr(overlay_window, 4 + i, 0, line);
    width = std::max(width, expanded_width(line));
  }
  // The remainder is held at zero because the counter can exceed the power, for instance after a
  // level loss or a wasted power: 30 power with 35 used shows 0.
  snprintf(line, sizeof line, "[Current %s power = %d] Which %s are you %sing? ", noun,
           std::max(power - used, 0), noun, verb);
  // The prompt is written last although it stands on top, so the cursor that getyx reads below
  // ends up right after the question.
  mvwaddstr(overlay_window, 0, 0, line);
  width = std::max(width, expanded_width(line));
  // A short list may be laid over the map. On a 24-line screen that means at most 8 rows, since 8
  // + 3 is below 12 and 9 + 3 is not.
  const bool laid_over = count + 3 < screen_lines / 2;
  int32_t chosen = -1;
  for (;;) {
    int cy, cx;
    getyx(overlay_window, cy, cx);
    if (opt_overlay && laid_over) {
      show_overlay_window(count + 5, width + 3, cy, cx, 0);
    } else {
      // Marks every line as changed, so that refreshing repaints the whole list and not just what
      // curses believes has altered.
      touchwin(overlay_window);
      wrefresh(overlay_window);
    }
    const int key = read_command_key(overlay_window);
    if (is_row_letter(key, count)) {
      chosen = key - 'a';
      break;
    }
    if (key == kEscape) break;
    // The notice replaces the prompt, and clearing to the end of the line removes what a longer
    // prompt would leave behind. The loop then shows the window again.
    snprintf(line, sizeof line, "Please enter one of the listed %ss. ", noun);
    mvwaddstr(overlay_window, 0, 0, line);
    wclrtoeol(overlay_window);
    width = std::max(width, expanded_width(line));
  }
  // The list has covered the map, so the map window is marked for redrawing in full; after a long
  // list the next refresh also clears the screen first.
  touchwin(view_window);
  if (!laid_over) clearok(view_window, TRUE);
  return chosen;
}

// Settles a prepared power: tests the cost, runs the borrowed item effect and charges the points
// last. A power that is too dear costs no points.
void carry_out(const SpellRow &row, const PowerCommand &command, int32_t power) {
  // Spending exactly the last points is allowed: with 30 power and 20 used, a cost of 10 succeeds
  // and 11 fails.
  if (*command.used + row.cost > power) {
    show_message("%s", command.fails);
    return;
  }
  show_message("%s", command.granted);
  switch (row.category) {
    case kPowerPotion:
      // The kind must not be negative, since that would start the quaff command instead. The zero
      // for `identify` means that the effect does not make the potion kind known.
      apply_potion_effect(row.kind, 0, row.flags, 0);
      break;
    case kPowerScroll:
      apply_scroll_effect(row.kind, row.flags, 0);
      break;
    case kPowerStick:
      // When the zap reports failure, neither the turn nor the points are spent.
      if (!zap_command(row.kind, row.flags)) {
        took_time = false;
        return;
      }
      break;
    default:
      break;
  }
  *command.used += row.cost;
}

// Runs either phase of a command, told apart by hero.action. The first call lets the player choose
// and records the action; a later call with that action still set clears the preparation and
// carries it out.
void use_power(const PowerCommand &command, bool admitted) {
  if (!admitted) {
    show_message("%s", command.refused);
    return;
  }
  if (command.robe_refused != nullptr && wears_robe()) {
    show_message("%s", command.robe_refused);
    return;
  }
  const int32_t power = command.power();
  if (hero.action != command.action) {
    // The count grows with level without a bound, so it is cut to the table size: a magician of
    // level 25 still gets 20 spells.
    const int32_t count = std::min(command.count(), command.table_size);
    if (count < 1) {
      show_message("%s", command.too_early);
      return;
    }
    // Whether the points suffice is not tested here. A power that is too dear can be chosen and
    // fails only when carried out.
    if (choose_power_entry(command.rows, power, count, *command.used, command.verb, command.noun))
      hero.action = command.action;
    return;
  }
  // The index was stored in an earlier turn, so it is forced into the table before use.
  const int32_t index = std::clamp<int32_t>(hero.spell_index, 0, command.table_size - 1);
  const SpellRow &row = command.rows[index];
  // The preparation is cleared before the effect runs, so the effect finds no action pending.
  // `row` refers to the constant table and stays valid.
  hero.spell_index = 0;
  hero.item_in_use = nullptr;
  hero.action = kActionNone;
  carry_out(row, command, power);
}

// The null stands for the robe message: for spells, choose_power_entry does the refusing. The
// initialisers go by position and must follow the order of the fields.
const PowerCommand kSpells = {kCast,
                              spell_table,
                              kSpellRows,
                              &spell_points_used,
                              "cast",
                              "spell",
                              "You are not permitted to cast spells.",
                              nullptr,
                              "You are not allowed to cast spells yet.",
                              "Your attempt fails.",
                              "Your spell is successful.",
                              spell_power,
                              spell_count};
const PowerCommand kChants = {kChant,
                              chant_table,
                              kChantRows,
                              &chant_points_used,
                              "sing",
                              "chant",
                              "You are not permitted to chant.",
                              "You can't seem to chant!",
                              "You are not permitted to chant yet.",
                              "Your chant fails.",
                              "Your chant has been granted.",
                              chant_power,
                              chant_count};
const PowerCommand kPrayers = {kPray,
                               prayer_table,
                               kPrayerRows,
                               &prayer_points_used,
                               "offer",
                               "prayer",
                               "You are not permitted to pray.",
                               "You can't seem to pray!",
                               "You are not permitted to pray yet.",
                               "Your prayer fails.",
                               "Your prayer has been granted.",
                               prayer_power,
                               prayer_count};

// A gain that would overflow the counter is dropped whole rather than wrapping to a small number;
// the level is still brought up to date.
void add_experience(uint32_t gain) {
  if (hero.stats.exp <= UINT32_MAX - gain) hero.stats.exp += gain;
  update_experience_level();
}

}  // namespace

// Level 9 with intelligence 15 gives 135 points, or 45 for a ranger.
int32_t spell_power() {
  const int32_t p = hero.stats.level * hero.stats.intel;
  return hero.class_index == kRanger ? p / 3 : p;
}

// Each point of intelligence from 16 up adds a spell: level 5 with intelligence 18 gives 8, or 2
// for a ranger.
int32_t spell_count() {
  int32_t n = hero.stats.level;
  if (hero.stats.intel >= 16) n += hero.stats.intel - 15;
  return hero.class_index == kRanger ? n / 3 : n;
}

int32_t chant_power() {
  const int32_t p = hero.stats.wis * hero.stats.level;
  return hero.class_index == kRanger ? p / 3 : p;
}

// The wisdom bonus is added before the ranger's division: level 4 with wisdom 19 gives 6 chants,
// or 2 for a ranger.
int32_t chant_count() {
  const int32_t n = hero.stats.level + wisdom_extra();
  return hero.class_index == kRanger ? n / 3 : n;
}

// The division comes before the doubling, so rounding is doubled too: level 5 with wisdom 16 gives
// 80, a third of it 26, and with the ankh 52.
int32_t prayer_power() {
  int32_t p = hero.stats.level * hero.stats.wis;
  if (hero.class_index != kCleric) p /= 3;
  return holds_ankh() ? 2 * p : p;
}

// The ankh's 3 is added before the division, so it is worth three prayers to a cleric but exactly
// one to others.
int32_t prayer_count() {
  int32_t n = hero.stats.level + wisdom_extra() + (holds_ankh() ? 3 : 0);
  return hero.class_index == kCleric ? n : n / 3;
}

void cast_spell_command() {
  use_power(kSpells, hero.class_index == kRanger || hero.class_index == kMagician);
}

void chant_command() {
  use_power(kChants, hero.class_index == kDruid || hero.class_index == kRanger);
}

// The ankh admits a hero of any class, though all but clerics pray with a third of the power and
// count.
void pray_command() {
  use_power(kPrayers, hero.class_index == kPaladin || hero.class_index == kCleric || holds_ankh());
}

int32_t choose_power_row(const SpellRow *rows, int32_t power, int32_t count, int32_t used,
                         const char *verb, const char *noun, const char *heading) {
  show_message("Which %s are you %sing? (* for list): ", noun, verb);
  const int key = read_command_key(view_window);
  show_message("");
  if (key == kEscape) return -1;
  if (is_row_letter(key, count)) return key - 'a';
  // Any key that is not a listed letter or escape leads here, not only the '*' that the prompt
  // mentions.
  if (opt_step) return choose_stepwise(rows, count, verb, noun);
  return choose_from_list(rows, power, count, used, verb, noun, heading);
}

// Prepares a power without starting it: on true the row, direction and delay are stored, and the
// caller must still set hero.action. The direction is asked before the row and delay are stored,
// so backing out leaves those as they were.
bool choose_power_entry(const SpellRow *rows, int32_t power, int32_t count, int32_t used,
                        const char *verb, const char *noun) {
  if (wears_robe()) {
    show_message("You can't seem to start a %s!", noun);
    return false;
  }
  char heading[40];
  snprintf(heading, sizeof heading, "\tCost\t%s", noun);
  // Index 6 is the first letter of the noun, after a tab, the four letters of "Cost" and another
  // tab.
  heading[6] = static_cast<char>(toupper(static_cast<unsigned char>(heading[6])));
  const int32_t chosen = choose_power_row(rows, power, count, used, verb, noun, heading);
  if (chosen < 0) {
    took_time = false;
    return false;
  }
  if (row_aims(rows[chosen]) && !ask_direction(&hero.next_step)) {
    took_time = false;
    return false;
  }
  hero.spell_index = chosen;
  hero.item_in_use = nullptr;
  // Every three rows add one more multiple of the hero's movement: rows 0 to 2 take it once, rows
  // 3 to 5 twice, and row 19 seven times.
  hero.delay = static_cast<int16_t>(movement(&hero) * (chosen / 3 + 1));
  return true;
}

// Charges the cost of a prepared power without running its effect. Actions other than the three
// powers are ignored, and hero.action is left to the caller.
void waste_prepared_power(int32_t action, int32_t index) {
  const PowerCommand *command = action == kCast    ? &kSpells
                                : action == kChant ? &kChants
                                : action == kPray  ? &kPrayers
                                                   : nullptr;
  if (command == nullptr) return;
  // The charge is not compared with the power, so the counter may go past it.
  if (index >= 0 && index < command->table_size) *command->used += command->rows[index].cost;
  hero.spell_index = 0;
}

void repel_undead() {
  const bool ankh = holds_ankh();
  const int16_t c = hero.class_index;
  if (!(c == kCleric || (c == kPaladin && hero.stats.level >= 5) || ankh)) {
    show_message("You cannot affect undead.");
    return;
  }
  // The target is the neighbouring square in the direction of hero.next_step, which must be set
  // before the call.
  const GridPos square{hero.pos.x + hero.next_step.x, hero.pos.y + hero.next_step.y};
  const bool seen = is_spot_visible(square.y, square.x);
  if (square.y < 0 || square.y > screen_lines - 3 || square.x < 0 || square.x >= screen_cols ||
      !has_monster_char(square.y, square.x)) {
    show_message("Nothing to affect.");
    return;
  }
  // The map only tells that a monster stands there; its record is found by comparing positions
  // along the list.
  ListNode *node = monster_list;
  while (node != nullptr && !(static_cast<CreatureRec *>(node->data)->pos == square))
    node = node->next;
  if (node == nullptr) {
    if (wizard) show_message("Affect what @ %d,%d?", square.y, square.x);
    return;
  }
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  char name[kPathSize];
  snprintf(name, sizeof name, "%s", describe_monster_state(monster));
  // These pieces build the messages: a seen monster gives "the " and its name, an unseen one "it"
  // and nothing.
  const char *a = seen ? "the " : "it";
  const char *b = seen ? name : "";
  if (has_flag(hero, CF_INVISIBLE) && !has_flag(*monster, CF_SEES_INVISIBLE)) {
    show_message("%s%s cannot see you", seen ? "The " : "It", b);
    return;
  }
  if (has_flag(*monster, CF_TURNABLE) && !has_flag(*monster, CF_TERRIFIED)) {
    // Clearing the flag before the outcome is known gives one attempt for each monster, whether it
    // succeeds or not.
    clear_flag(*monster, CF_TURNABLE);
    // A paladin without the ankh counts four levels lower, so the required level 5 gives strength
    // 1.
    const int32_t strength = c == kPaladin && !ankh ? hero.stats.level - 4 : hero.stats.level;
    const int32_t level = monster->stats.level;
    // Three times the monster's level destroys it outright: strength 9 is enough for level 3.
    if (strength >= 3 * level) {
      show_message("You have destroyed %s%s.", a, b);
      // The experience is read while the monster still exists, and the hero's level is updated
      // only after the kill.
      if (hero.stats.exp <= UINT32_MAX - monster->stats.exp) hero.stats.exp += monster->stats.exp;
      kill_monster(node, false, true, true);
      update_experience_level();
      return;
    }
    // Strength 6 against level 4 gives (8 - 6) * 100 / 6 = 33, so rolls from 34 to 100 turn it. At
    // twice the monster's level turning is certain, and at or below its level impossible, as the
    // threshold reaches 100. The lower bound of 1 prevents division by zero.
    const int32_t threshold = (2 * level - strength) * 100 / std::max(strength, 1);
    const int32_t roll = next_random() % 100 + 1;
    if (roll > threshold) {
      set_flag(*monster, CF_TERRIFIED);
      set_flag(*monster, CF_FLEEING);
      set_monster_goal(monster, &hero.pos);
      cancel_monster_spell(monster, true, true);
      show_message("You have turned %s%s.", a, b);
      // Turning earns half the monster's experience, rounded down, where destroying it earns the
      // whole.
      add_experience(monster->stats.exp / 2);
      let_go_of_hero(monster);
      monster->prev_pos = monster->pos;
      return;
    }
  }
  // Reached after a failed roll, and also by monsters that cannot be turned, have already had
  // their attempt or are terrified.
  if (seen && monster->stats.intel > 16)
    show_message("%s laughs at you...", format_creature_name(name, true));
  else
    show_message("You do not affect %s%s.", a, b);
  // A failed attempt sets the monster after the hero, unless it is fleeing, in which case its goal
  // stays as it was.
  if (!has_flag(*monster, CF_FLEEING)) set_monster_goal(monster, &hero.pos);
}
