// The simple commands: quitting, searching, help, naming what is on the
// screen, the stairs, the shell, naming monsters and items, counting the
// purse and stealing.
#include <advanced/help_rows.h>
#include <advanced/map_chars.h>
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <commands.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <encumbrance.h>
#include <hero_stats.h>
#include <item_kinds.h>
#include <item_names.h>
#include <levels.h>
#include <lists.h>
#include <map_helpers.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <platform/help_layout.h>
#include <platform/platform.h>
#include <platform/printable.h>
#include <quit_ending.h>
#include <rooms.h>
#include <saving_throws.h>
#include <signals.h>
#include <squares.h>
#include <status.h>
#include <surroundings.h>
#include <victory_screen.h>
#include "game_state.h"
#include "files.h"
#include "windows.h"
#include <throwing.h>
#include <timers.h>
#include <traps.h>
#include "turn_state.h"
#include <wizard.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Each command handler checks that its action is possible, reports a refusal with a message and
// returns early, and otherwise changes shared state such as hero, depth, repeat_count and
// view_window directly. The handlers that ask something read the answer through message_window and
// reset msg_col afterwards. Searching reaches search_square once for each neighbouring square,
// while naming and marking meet in name_or_mark_item, which then labels one item or its whole
// kind. Counting gold takes two calls, the first of which sets the delay and the second gives the
// result. The flag here is true only while escape_to_shell has handed the terminal over.
bool in_shell = false;

// Columns: key, text. This game's rows before and after those both
// advanced games list alike.
constexpr auto kFirstHelpRows = std::to_array<HelpRow>({
    {'?', "\tprints help"},
    {'/', "\tidentify object"},
    {'=', "\tidentify screen character"},
});
// The row with key 0 must stay last, because the loops in show_help have no other end test.
constexpr auto kLastHelpRows = std::to_array<HelpRow>({
    {ctrl('N'), "\tname object or monster"},
    {'m', "\tmark object (specific)"},
    {'o', "\texamine/set options"},
    {'c', "\tchant"},
    {'C', "\tcast a spell"},
    {'p', "\tpray"},
    {'a', "\taffect the undead"},
    {'^', "\tset a trap"},
    {'G', "\tsense gold"},
    {'D', "\tdip something (into a pool)"},
    {'*', "\tcount up gold pieces"},
    {ctrl('T'), "<dir>\ttake (steal) from (direction)"},
    {ctrl('U'), "\tuse miscellaneous magic item"},
    {ctrl('L'), "\tredraw screen"},
    {ctrl('R'), "\trepeat last message"},
    {kEscape, "\tcancel command"},
    {'v', "\tprint program version number"},
    {'!', "\tshell escape"},
    {'S', "\tsave game"},
    {'Q', "\tquit"},
    {0, nullptr},
});

// The joined order is the order of the full listing, and a single-key lookup shows the first row
// that matches.
constexpr std::array<HelpRow, kHelpRows + 1> help_table =
    join_help_rows(kFirstHelpRows, kCommonHelpRows, kLastHelpRows);

namespace {

// The full listing: two columns of 23 rows a page, each row written whole.
constexpr platform::HelpColumns kHelpColumns{23, platform::kHelpSecondColumn, platform::kWholeRows};
// Two columns of 23 rows make 46 entries a page.
constexpr int kHelpPageRows = 2 * kHelpColumns.rows;
constexpr int kGoldPerCountingPeriod = 300;
constexpr int32_t kAboutGoldThreshold = 100;
// One byte of the label is kept back for the terminating zero.
constexpr size_t kLabelLength = sizeof(ItemRec::label) - 1;

// The printable form of one key, in a static buffer.
const char *printable_key(int key) {
  // The next call overwrites this buffer, so a message can use only one result at a time.
  static char text[8];
  const char c = static_cast<char>(key);
  platform::copy_printable_text(text, sizeof text, &c, 1);
  return text;
}

// Monster letters are looked up first and everything else goes to the map descriptions, which
// depend on whether the level is outdoors. A letter with no kind name still yields text, so
// callers can print the result directly.
const char *map_char_name(int ch) {
  if (is_monster_letter(ch)) {
    const char *name = monster_kind_name(find_monster_by_char(ch));
    return name != nullptr ? name : "unknown character";
  }
  return describe_map_char(ch, level_type == LEVEL_OUTDOOR);
}

void show_map_char_name(int ch) { show_message("'%s' : %s", printable_key(ch), map_char_name(ch)); }

// Puts the map back after a whole-screen listing.
void restore_view() {
  // The top line is cleared by itself, since touchwin only marks the window for redrawing and does
  // not remove text held in it.
  wmove(view_window, 0, 0);
  wclrtoeol(view_window);
  draw_status_line(true);
  touchwin(view_window);
}

// A found trap or door stops whatever the hero was doing, as a short action.
void stop_for_discovery() {
  // Both a counted repeat and a run are cancelled, and the hero is charged one movement's delay
  // with no action or item left pending.
  repeat_count = 0;
  running = false;
  hero.delay = static_cast<int16_t>(movement(&hero));
  hero.action = kActionNone;
  hero.item_in_use = nullptr;
}

void flush_typeahead_if_asked() {
  if (opt_flush) flushinp();
}

// The monster standing at a square and shown on the view there, or null.
CreatureRec *shown_monster_at(int32_t y, int32_t x) {
  // A monster counts only if the view shows its own letter. One that is present but drawn as
  // something else gives null, so searching does not treat it as covering the square.
  CreatureRec *monster = find_monster_at(y, x);
  if (monster == nullptr) return nullptr;
  const int view = view_char(y, x);
  return view == monster->letter ? monster : nullptr;
}

// Mode 0 looks for traps and hidden doors, while other modes skip traps. Mode 1 opens up a hidden
// door without a roll.
void search_square(bool thorough, int32_t mode, int32_t y, int32_t x) {
  const int map = map_char(y, x);
  if (mode == 0 && is_trap_char(map)) {
    CreatureRec *monster = shown_monster_at(y, x);
    // When a monster covers the square, the character it hides tells whether the trap is already
    // on view.
    const int view = monster != nullptr ? monster->under_char : view_char(y, x);
    if (is_trap_char(view)) return;
    TrapRec *trap = find_trap_at(y, x);
    if (trap == nullptr) return;  // a trap character without a record: nothing to find
    // Planted traps are passed over without any message, even by a thorough search.
    if ((trap->flags & TRAP_PLANTED) != 0) return;
    // A thorough search needs no roll. Otherwise a roll of 50 finds the trap and 51 misses it.
    if (!thorough && random_below(100) > 50) return;
    trap->flags |= TRAP_FOUND;
    // With a monster on top, the trap goes into the character stored beneath it, because drawing
    // it on the view would wipe out the monster's letter.
    if (monster != nullptr)
      monster->under_char = trap->kind;
    else
      mvwaddch(view_window, y, x, static_cast<chtype>(static_cast<unsigned char>(trap->kind)));
    stop_for_discovery();
    flush_typeahead_if_asked();
    show_message("%s", name_trap_kind(trap->kind));
    return;
  }
  // On the map '&' is a hidden door, and finding it turns it into '+'.
  if (map != '&') return;
  // Outside mode 1 a thorough search leaves doors alone, and an ordinary one finds the door on a
  // roll of 0 to 19.
  if (mode != 1 && (thorough || random_below(100) >= 20)) return;
  if (CreatureRec *monster = shown_monster_at(y, x); monster != nullptr) monster->under_char = '+';
  mvaddch(y, x, '+');
  // Repeating stops in every mode, but only mode 0 also ends the hero's run and current action.
  repeat_count = 0;
  const GridPos door{x, y};
  const RoomRec *room = find_room_at(&door);
  // Opening up a door that lies in a treasure room wakes the monsters there.
  if (room != nullptr && (room->flags & ROOM_TREASURE) != 0) rouse_room_monsters(room);
  if (mode == 0) stop_for_discovery();
}

// The edit buffer of a naming prompt, after telling the current name.
bool ask_for_name(char *buffer, const char *current) {
  // The buffer must hold kOptionTextSize bytes. It is filled with the current name before editing,
  // and is left as the caller set it when there is none. The result is true only if the edit was
  // completed, so callers must not use the text otherwise.
  if (current != nullptr && current[0] != '\0') {
    show_message("%s \"%s\"", opt_terse ? "Named" : "Was named", current);
    snprintf(buffer, kOptionTextSize, "%s", current);
  }
  show_message("%s", opt_terse ? "Name it: " : "What do you want to name it? ");
  msg_col = 0;
  return edit_text_line(buffer, message_window) == kEditDone;
}

// A counted copy of a text.
char *counted_copy(const char *text) {
  const size_t length = strlen(text);
  char *copy = static_cast<char *>(alloc_counted(length + 1));
  memcpy(copy, text, length + 1);
  return copy;
}

// Allocation goes through alloc_counted, so the plain free here has to lower alloc_count by hand
// to keep the tally level. The old text is freed before the new one is copied, so text must not
// point into slot.
void replace_counted_text(char *&slot, const char *text) {
  if (slot != nullptr) {
    free(slot);
    alloc_count--;
  }
  slot = counted_copy(text);
}

// The appearance an unnamed kind goes by.
const char *kind_appearance(const ItemRec *item) {
  const int32_t k = item->kind_index;
  switch (item->class_char) {
    case POTION:
      return potion_colours[k];
    case SCROLL:
      // A scroll kind may have no title, and the empty text keeps callers from handling null.
      return scroll_titles[k] != nullptr ? scroll_titles[k] : "";
    case RING:
      return ring_stones[k];
    case STICK:
      return stick_materials[k];
    default:
      return "nothing";
  }
}

void mark_item(ItemRec *item) {
  // The length is bounded by the array size and passed on as a precision, so the label is read
  // correctly even if it fills the array with no terminator.
  const size_t label = strnlen(item->label, sizeof item->label);
  if (label > 0)
    show_message("%s \"%.*s\"", opt_terse ? "Marked" : "Was marked", static_cast<int>(label),
                 item->label);
  show_message("%s", opt_terse ? "Mark it: " : "What do you want to mark it? ");
  msg_col = 0;
  // Unlike a name prompt, this one starts blank. Completing it with no text therefore erases the
  // old label, while cancelling keeps it. Longer text is cut to kLabelLength.
  char buffer[kOptionTextSize] = "";
  if (edit_text_line(buffer, message_window) != kEditDone) return;
  snprintf(item->label, sizeof item->label, "%.*s", static_cast<int>(kLabelLength), buffer);
}

void name_item_kind(ItemRec *item) {
  bool *known = kind_known_flag(item);
  char **guess = kind_guess(item);
  // A null from either lookup means that this class of item has no kind name to set.
  if (known == nullptr || guess == nullptr) {
    show_message("You can't call that anything.");
    return;
  }
  if (*known) {
    show_message("That has already been identified.");
    return;
  }
  // The player's earlier guess takes precedence over the appearance as the name shown.
  const char *current = *guess != nullptr ? *guess : kind_appearance(item);
  char buffer[kOptionTextSize] = "";
  if (!ask_for_name(buffer, current)) return;
  // An empty answer leaves the earlier guess in place.
  if (buffer[0] != '\0') replace_counted_text(*guess, buffer);
}

// Whether a victim of stealing goes unseen, and so unnamed.
bool victim_unseen(const CreatureRec &victim) {
  // A shadowy victim is hidden on 90 rolls in 100, so two calls can disagree. The caller takes the
  // answer once and keeps it for the whole attempt.
  const bool hidden =
      has_flag(victim, CF_INVISIBLE) || (has_flag(victim, CF_SHADOWY) && random_below(100) < 90);
  if (hidden && !has_flag(hero, CF_SEES_INVISIBLE)) return true;
  // Lurking is a separate test: seeing the invisible does not help against it, but the alertness
  // ring does.
  return has_flag(victim, CF_LURKING) && !hero_wears_ring(kRingAlertness);
}

// One of the victim's items that may be stolen, each candidate equally likely.
ListNode *pick_stealable(const CreatureRec &victim) {
  ListNode *choice = nullptr;
  int32_t candidates = 0;
  for (ListNode *node = victim.pack; node != nullptr; node = node->next) {
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    // Relics and the item the victim is using are left out before counting, so they do not affect
    // the odds of the rest.
    if (item->class_char == RELIC || node == victim.item_in_use) continue;
    ++candidates;
    // One pass is enough without knowing the total: candidate n replaces the choice with chance 1
    // in n. With three candidates the first is kept with 1/2 and then 2/3, which is 1/3, the same
    // as the others. No candidates leaves null.
    if (random_below(candidates) == 0) choice = node;
  }
  return choice;
}

void anger_victim(CreatureRec &victim, bool seen, const char *name, int32_t chance) {
  // Dexterity and the class and victim modifiers can keep a failed theft unnoticed. With dexterity
  // 16 and a chance of 10, rolls 0 to 25 end here and 26 to 34 anger the victim.
  if (random_below(35) < get_effective_dexterity() + chance) return;
  // The saving throw is made only for a charmed victim, and success breaks the charm.
  if (has_flag(victim, CF_CHARMED) && roll_saving_throw(4, &victim, 0)) {
    clear_flag(victim, CF_CHARMED);
    show_message("The eyes of %s turn clear.", name);
  }
  // An insulted quartermaster loses that role for good, drops its pending action and becomes a
  // thief of gold or of items with even odds. This happens even if it is unseen, though then
  // without a message.
  if (has_flag(victim, CF_QUARTERMASTER)) {
    clear_flag(victim, CF_QUARTERMASTER);
    victim.move_ticks = 0;
    victim.action = kActionNone;
    set_flag(victim, random_below(100) < 50 ? CF_STEALS_GOLD : CF_STEALS_ITEMS);
    if (seen) show_message("%s looks insulted.", format_creature_name(name, true));
  }
  set_monster_goal(&victim, &hero.pos);
}

void add_experience(uint32_t gain) {
  // A gain that would wrap the unsigned total is not added at all, and the level is still brought
  // up to date.
  if (hero.stats.exp <= UINT32_MAX - gain) hero.stats.exp += gain;
  update_experience_level();
}

}  // namespace

void confirm_quit() {
  show_message("Really quit? <yes or no> ");
  wrefresh(view_window);
  char answer[kOptionTextSize] = "";
  const int result = edit_text_line(answer, message_window);
  // Only the exact text "yes" ends the game. Answers such as "y" or "YES", and a cancelled edit,
  // go on to restore the top line and stop any repeat or run.
  if (result == kEditDone && strcmp(answer, "yes") == 0) {
    clear();
    move(LINES - 1, 0);
    refresh();
    end_game_on_quit();
  }
  wmove(view_window, 0, 0);
  wclrtoeol(view_window);
  draw_status_line(true);
  wrefresh(view_window);
  msg_col = 0;
  repeat_count = 0;
  running = false;
}

// Covers the eight squares around the hero, leaving out his own and those off the screen. A blind
// hero finds nothing in any mode.
void search_surroundings(bool thorough, int32_t mode) {
  if (has_flag(hero, CF_BLIND)) return;
  for (int32_t x = hero.pos.x - 1; x <= hero.pos.x + 1; ++x)
    for (int32_t y = hero.pos.y - 1; y <= hero.pos.y + 1; ++y) {
      if (x == hero.pos.x && y == hero.pos.y) continue;
      if (y < 0 || x < 0 || y >= screen_lines || x >= screen_cols) continue;
      search_square(thorough, mode, y, x);
    }
}

void show_help() {
  show_message("Character you want help for (* for all): ");
  const int key = read_command_key(message_window);
  msg_col = 0;
  if (key == '*') {
    wclear(overlay_window);
    int shown = 0;
    for (int i = 0; help_table[i].key != 0; ++i) {
      // The page break comes before writing the next row rather than after the last, so exactly 46
      // entries fill one page with no empty page after it.
      if (shown == kHelpPageRows) {
        mvwaddstr(overlay_window, screen_lines - 1, 0, "-- More --");
        wrefresh(overlay_window);
        await_key_press(' ');
        wclear(overlay_window);
        shown = 0;
      }
      platform::write_help_row(overlay_window, kHelpColumns, shown, help_table[i].key,
                               help_table[i].text);
      ++shown;
    }
    platform::write_help_prompt(overlay_window, screen_lines - 1);
    wrefresh(overlay_window);
    await_key_press(' ');
    restore_view();
    return;
  }
  for (int i = 0; help_table[i].key != 0; ++i)
    if (help_table[i].key == key) {
      show_message("%s%s", printable_key(key), help_table[i].text);
      return;
    }
  show_message("Unknown character '%s'", printable_key(key));
}

void identify_map_char(int ch) {
  // Zero asks for a key. A nonzero character is described at once, and Escape cancels only at the
  // prompt.
  if (ch == 0) {
    show_message("What do you want identified? ");
    ch = read_command_key(message_window);
    msg_col = 0;
    if (ch == kEscape) {
      show_message("");
      return;
    }
  }
  show_map_char_name(ch);
}

void show_what_is_there() {
  show_message("What do you want to display (* for help)?");
  const GridPos spot = pick_screen_spot();
  msg_col = 0;
  if (!is_spot_visible(spot.y, spot.x)) {
    show_message("You can't see what is there.");
    return;
  }
  const int view = view_char(spot.y, spot.x);
  // What the view shows decides the lookup. A monster letter with no creature behind it falls
  // through to the general description without a search for items, and other characters try an
  // item first.
  if (is_monster_letter(view)) {
    if (const CreatureRec *monster = find_monster_at(spot.y, spot.x); monster != nullptr) {
      show_message("%s", describe_monster_state(monster));
      return;
    }
  } else if (ListNode *node = find_item_at(spot.y, spot.x); node != nullptr) {
    show_message("%s", describe_item(static_cast<const ItemRec *>(node->data), false));
    return;
  }
  show_map_char_name(view);
}

void descend_stairs() {
  const int c = char_at(hero.pos.y, hero.pos.x);
  // This way to the trading post is taken before any check of depth, and depth itself is unchanged
  // here.
  if (c == '^') {
    build_level(LEVEL_TRADING_POST);
    return;
  }
  if (level_type == LEVEL_TRADING_POST && depth == 0 && c != '%') {
    show_message("I see no way down.");
    return;
  }
  bool sinking = false;
  if (c != '%') {
    // Without stairs, only a hero who passes through walls can go down, and outdoors even he is
    // refused on 90 rolls in 100.
    if (!has_flag(hero, CF_PASSES_WALLS) ||
        (level_type == LEVEL_OUTDOOR && random_below(100) < 90)) {
      show_message("I see no way down.");
      return;
    }
    if (depth >= bottom_level) {
      show_message("There is only solid rock below.");
      return;
    }
    // The fuse is cancelled so that it cannot also go off later. The effect is ended by a direct
    // call once the new level has been built, so the hero still has it while he is placed.
    cancel_fuse(end_dizziness);
    sinking = true;
  }
  if (depth >= bottom_level) {
    show_message("The stairway only goes up.");
    return;
  }
  // The depth is changed before build_level is called, as it is on the way up.
  depth += 1;
  build_level(LEVEL_NORMAL);
  if (sinking) end_dizziness(nullptr);
}

void ascend_stairs() {
  const int c = char_at(hero.pos.y, hero.pos.x);
  bool rising = false;
  if (c != '%') {
    if (!has_flag(hero, CF_PASSES_WALLS)) {
      show_message("I see no way up.");
      return;
    }
    cancel_fuse(end_dizziness);
    rising = true;
  }
  if (depth == 0) {
    show_message("The stairway only goes down.");
    return;
  }
  // The relic is looked for while depth is still 1, before the climb to the surface changes it.
  if (depth == 1)
    for (ListNode *node = hero.pack; node != nullptr; node = node->next) {
      const ItemRec *item = static_cast<const ItemRec *>(node->data);
      if (item->class_char == RELIC && item->kind_index == quest_relic) show_victory_screen();
    }
  release_followers();
  // Leaving the trading post does not use up a level. From an ordinary level 3 the hero comes to
  // 2, but from the post at depth 3 he returns to a level at 3.
  if (level_type != LEVEL_TRADING_POST) depth -= 1;
  if (depth > 0) {
    build_level(LEVEL_NORMAL);
  } else {
    depth = -1;
    build_level(LEVEL_OUTDOOR);
    show_message("You emerge into the %s", in_daylight ? "light" : "night");
  }
  if (rising) {
    // The power to pass walls ends only after arrival. If the hero then could not stand on his own
    // square, he dies there.
    clear_flag(hero, CF_PASSES_WALLS);
    show_message("Your dizzy feeling leaves you.");
    if (!can_step_onto(hero.pos.y, hero.pos.x, 2, &hero)) show_death_screen(-1);
  }
}

void escape_to_shell() {
  wclear(overlay_window);
  wmove(overlay_window, screen_lines - 1, 0);
  wrefresh(overlay_window);
  // Curses must give up the terminal before the shell starts. The flush beforehand puts out
  // buffered text ahead of the shell's own output.
  endwin();
  in_shell = true;
  fflush(stdout);
  platform::spawn_shell();
  printf("[Press return to continue]");
  fflush(stdout);
  // The input modes are set again before waiting for Return, so that the key is read under the
  // game's settings.
  noecho();
  raw();
  keypad(view_window, TRUE);
  keypad(message_window, TRUE);
  in_shell = false;
  await_key_press('\n');
  // The shell has written over the screen without curses knowing, so the next refresh must repaint
  // everything instead of only the differences.
  clearok(view_window, TRUE);
  touchwin(view_window);
}

void ask_name_target() {
  show_message("Name monster or item (m or i)? ");
  for (;;) {
    const int key = read_command_key(message_window);
    msg_col = 0;
    if (key == 'm') {
      assign_monster_name();
      return;
    }
    if (key == 'i') {
      name_or_mark_item(nullptr, false);
      return;
    }
    if (key == kEscape) return;
    // Other keys ask again, and only m, i or Escape leaves the loop.
    show_message("Please specify m or i, for monster or item - ");
  }
}

void name_or_mark_item(ListNode *node, bool mark) {
  // A null node means the player chooses from the pack, with any item allowed for marking but a
  // narrower filter for naming. Choosing nothing ends the command.
  if (node == nullptr) {
    node = mark ? choose_pack_item(hero.pack, "mark", kAnyKind, false, false)
                : choose_pack_item(hero.pack, "name", kNameFilter, false, false);
    if (node == nullptr) return;
  }
  ItemRec *item = static_cast<ItemRec *>(node->data);
  if ((item->item_flags & IF_KIND_KNOWN) != 0) {
    show_message("That has already been identified.");
    return;
  }
  // A mark is written on this one item, while a name is stored as the guess for its kind.
  if (mark)
    mark_item(item);
  else
    name_item_kind(item);
}

void assign_monster_name() {
  show_message("Choose the monster (* for help)");
  const GridPos spot = pick_screen_spot();
  msg_col = 0;
  if (!is_spot_visible(spot.y, spot.x)) {
    show_message("You can't see what is there.");
    return;
  }
  CreatureRec *monster = nullptr;
  // The creature is looked up only if the view shows a monster letter, so a hidden one gets the
  // same answer as an empty square.
  if (is_monster_letter(view_char(spot.y, spot.x))) monster = find_monster_at(spot.y, spot.x);
  if (monster == nullptr) {
    show_message("There is no monster there to name.");
    return;
  }
  const char *current =
      monster->given_name != nullptr ? monster->given_name : monster_kind_name(monster->kind_index);
  char buffer[kOptionTextSize] = "";
  if (!ask_for_name(buffer, current)) return;
  if (buffer[0] != '\0') replace_counted_text(monster->given_name, buffer);
}

void tally_purse_gold() {
  // The first call only starts the count and the pending '*' makes the next one report it. A purse
  // of 750 takes 750 / 300 + 1 = 3 movement delays.
  if (hero.action != '*') {
    show_message("You take a break to count your money...");
    hero.item_in_use = nullptr;
    hero.action = '*';
    hero.delay = static_cast<int16_t>(movement(&hero) * (purse / kGoldPerCountingPeriod + 1));
    return;
  }
  if (purse > kAboutGoldThreshold)
    show_message("You think you have about %d gold pieces.", purse);
  else
    show_message("You have %d gold pieces.", purse);
  hero.action = kActionNone;
}

void steal_command() {
  if (hero.class_index != kThief && hero.class_index != kAssassin) {
    show_message("Only thieves and assassins can steal.");
    return;
  }
  if (has_flag(hero, CF_BLIND)) {
    show_message("You can't see anything.");
    return;
  }
  // The direction must already be in hero.next_step, since no prompt is made here.
  const GridPos square{hero.pos.x + hero.next_step.x, hero.pos.y + hero.next_step.y};
  if (square.y < 0 || square.y > screen_lines - 3 || square.x < 0 || square.x >= screen_cols ||
      !has_monster_char(square.y, square.x)) {
    show_message("Nothing to steal from.");
    return;
  }
  CreatureRec *victim = find_monster_at(square.y, square.x);
  if (victim == nullptr) {
    if (wizard) show_message("Steal from what @ %d,%d?", square.y, square.x);
    return;
  }
  if (has_flag(*victim, CF_PETRIFIED)) {
    show_message("You can't steal from stone!");
    return;
  }
  // Being unseen changes the odds as well as the name, so this single result serves the whole
  // attempt.
  const bool unseen = victim_unseen(*victim);
  const char *name = unseen ? "creature" : describe_monster_state(victim);
  char shown_name[kPathSize];
  snprintf(shown_name, sizeof shown_name, "%s", name);
  int32_t chance = hero.class_index == kThief ? 10 : 0;
  if (has_flag(*victim, CF_UNIQUE)) chance -= 15;
  if (unseen) chance -= 20;
  if (has_flag(*victim, CF_IN_WALL) && !has_flag(hero, CF_PASSES_WALLS)) chance -= 50;
  // A held or helpless victim is robbed without a roll, so the modifiers do not matter.
  const bool helpless = has_flag(*victim, CF_HELD) || victim->action == kActionHelpless;
  // A level 5 thief with dexterity 16 against an ordinary level 3 victim gets 10 + 5 * 5 + 32 =
  // 67, so rolls 0 to 66 succeed. An assassin gets 57.
  if (!helpless && random_below(100) >= chance + 5 * (hero.stats.level - victim->stats.level + 3) +
                                            2 * get_effective_dexterity()) {
    show_message("Your attempt fails.");
    // Only the class and victim modifiers are passed on, without the level part, and dexterity is
    // counted afresh there.
    anger_victim(*victim, !unseen, shown_name, chance);
    return;
  }
  ListNode *loot = pick_stealable(*victim);
  if (loot == nullptr) {
    show_message("%s apparently has nothing to steal.", format_creature_name(shown_name, true));
    return;
  }
  // The item leaves the victim's list before it joins another, and the victim's load is worked out
  // once it is gone.
  unlink_node(victim->pack, loot);
  update_encumbrance(false, victim);
  // If the pack does not take the item, it is dropped near the hero instead of going back to the
  // victim.
  if (!add_item_to_pack(loot, false, nullptr)) {
    ItemRec *item = static_cast<ItemRec *>(loot->data);
    item->pos = hero.pos;
    drop_object_near(loot, false);
  }
  // Half the victim's experience is earned even if the loot ended up on the floor, rounded down,
  // so 25 gives 12.
  add_experience(victim->stats.exp / 2);
}
