// The simple commands: search, help, identify, the stairs, the shell, calling
// and marking, the direction prompt; and the name a creature gets in messages.
#include <advanced/help_rows.h>
#include <advanced/map_chars.h>
#include <chance.h>
#include <commands.h>
#include <curses.h>
#include <daemons.h>
#include <game_state.h>
#include <item_kinds.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <monsters.h>
#include <options.h>
#include <pack.h>
#include <platform/help_layout.h>
#include <platform/platform.h>
#include <signals.h>
#include <status.h>
#include <timers.h>
#include <traps.h>
#include <turn_state.h>
#include <victory_screen.h>
#include <windows.h>
#include <squares.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Carries out simple player commands by reading and changing the shared game state directly: the
// hero, the depth, the map and view windows and the message line. Commands that ask something show
// a prompt, read a key or a line, and change state only once the answer is accepted. The stairs
// settle all refusals to go down before touching the depth, and both directions then hand over to
// build_level. Random outcomes compare a draw of 0 to 99 with the percentages below, some with
// "above" and some with "below", so the exact odds depend on the comparison.
constexpr uint32_t kTrapNeverFound = 0x10;
constexpr int32_t kTrapFindChance = 50;  // an ordinary search finds a trap at or below
constexpr int32_t kDoorFindChance = 20;  // and a secret door below
// The full listing: two columns of 23 rows a page, each row written whole.
constexpr platform::HelpColumns kHelpColumns{23, platform::kHelpSecondColumn, platform::kWholeRows};
// Two columns of 23 make 46 rows a page, so the 53 rows of the table fill one page and put 7 on a
// second.
constexpr int kHelpPageRows = 2 * kHelpColumns.rows;
constexpr int32_t kPostNoWayDown = 80;
constexpr int32_t kOutdoorNoWayDown = 90;
constexpr int kLabelLength = 19;
constexpr int32_t kDirectionKept = 20;  // a draw below 100 at most this keeps the direction

// Columns: key, text. This game's rows before and after those both
// advanced games list alike.
constexpr auto kFirstHelpRows = std::to_array<HelpRow>({
    {'?', "\tprints help"},
    {'/', "\tidentify object"},
});
// The row with key 0 must stay last, because the loops over the joined table stop there and have
// no other bound.
constexpr auto kLastHelpRows = std::to_array<HelpRow>({
    {'c', "\tcall object (generic)"},
    {'m', "\tmark object (specific)"},
    {'o', "\texamine/set options"},
    {'C', "\tcast a spell"},
    {'p', "\tpray"},
    {'a', "\taffect the undead"},
    {'^', "\tset a trap"},
    {'G', "\tsense gold"},
    {'D', "\tdip something (into a pool)"},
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

// The array size is fixed by kHelpRows in the header, so adding or removing a row means changing
// that count too.
constexpr std::array<HelpRow, kHelpRows + 1> help_table =
    join_help_rows(kFirstHelpRows, kCommonHelpRows, kLastHelpRows);

// Compares three characters for each neighbour: what is seen, what the map holds and what the view
// shows. A blind hero finds nothing, and the hero's own square is skipped. With doors_only the
// chance draw is bypassed, so an adjacent secret door is found at once.
void search_surroundings(bool forced, bool doors_only) {
  if (has_flag(hero, CF_BLIND)) return;
  for (int32_t x = hero.pos.x - 1; x <= hero.pos.x + 1; x++) {
    for (int32_t y = hero.pos.y - 1; y <= hero.pos.y + 1; y++) {
      if (GridPos{x, y} == hero.pos) continue;
      const int seen = char_at(y, x);
      const int map = map_char(y, x);
      int view = view_char(y, x);
      // A monster standing there, when the view shows it.
      CreatureRec *monster = seen != map ? find_monster_at(y, x) : nullptr;
      // A creature counts only if the view shows it; then the character the player remembers is in
      // its under_char, not in the view window.
      if (monster != nullptr && view != seen) monster = nullptr;
      if (!doors_only && is_trap_char(map)) {
        if (monster != nullptr) view = monster->under_char;
        if (is_trap_char(view)) continue;  // already known
        TrapRec *trap = find_trap_at(y, x);
        if (trap == nullptr || (trap->flags & kTrapNeverFound) != 0) continue;
        // A draw of 50 still succeeds, so the odds are 51 in 100. A forced search makes no draw.
        if (!forced && next_random() % 100 > kTrapFindChance) continue;
        // The flag records the find, and the trap's character goes under a visible monster or
        // straight into the view, so the monster's letter is not overwritten.
        trap->flags |= TRAP_FOUND;
        if (monster != nullptr)
          monster->under_char = static_cast<char>(map);
        else
          mvwaddch(view_window, y, x, static_cast<chtype>(map));
        // A find interrupts a repeated command and a run, so the hero does not carry on over the
        // new trap.
        repeat_count = 0;
        running = false;
        show_message("%s", name_trap_kind(map));
      } else if (map == '&' && (doors_only || (!forced && next_random() % 100 < kDoorFindChance))) {
        // Secret door: an ordinary search succeeds on draws 0 to 19, which is 20 in 100.
        if (monster != nullptr) monster->under_char = '&';
        mvaddch(y, x, '+');
        repeat_count = 0;
      }
    }
  }
}

// Puts the view back after a screen of text.
static void restore_view() {
  // Only the top line is cleared; touchwin marks the whole view as changed, so its next refresh
  // paints over the text page. No refresh is done here.
  wmove(view_window, 0, 0);
  wclrtoeol(view_window);
  draw_status_line(false);
  touchwin(view_window);
}

void show_help() {
  show_message("Character you want help for (* for all): ");
  const int key = read_key_or_quit();
  // The prompt has been answered, so the message column returns to 0 before anything else is
  // shown.
  msg_col = 0;
  if (key == '*') {
    wclear(overlay_window);
    int shown = 0;
    for (int i = 0; help_table[i].key != 0; i++) {
      // The page break is tested before a row is written, so a table that exactly fills a page
      // brings no empty page after it.
      if (shown == kHelpPageRows) {
        mvwaddstr(overlay_window, screen_lines - 1, 0, "-- More --");
        wrefresh(overlay_window);
        await_key_press(overlay_window, ' ');
        wclear(overlay_window);
        shown = 0;
      }
      platform::write_help_row(overlay_window, kHelpColumns, shown, help_table[i].key,
                               help_table[i].text);
      shown++;
    }
    platform::write_help_prompt(overlay_window, screen_lines - 1);
    wrefresh(overlay_window);
    await_key_press(overlay_window, ' ');
    wclear(overlay_window);
    wrefresh(overlay_window);
    restore_view();
    return;
  }
  wmove(view_window, 0, 0);
  // The first row with the key wins. Escape is in the table as well, so it gets its help text here
  // and does not cancel.
  for (int i = 0; help_table[i].key != 0; i++) {
    if (help_table[i].key == key) {
      show_message("%s%s", platform::printable_key(key), help_table[i].text);
      return;
    }
  }
  show_message("Unknown character '%s'", platform::printable_key(key));
}

void identify_map_char() {
  show_message("What do you want identified? ");
  const int key = read_key_or_quit();
  msg_col = 0;
  if (key == kEscape) {
    show_message("");
    return;
  }
  // The range test comes first because isalpha is defined only for unsigned char values and EOF,
  // while curses key codes can be larger.
  const bool letter = key > 0 && key < 128 && isalpha(key);
  const char *name = letter ? monster_kind_name(find_monster_by_char(key))
                            : describe_map_char(key, level_type == kLevelOutdoor);
  show_message("'%s' : %s", platform::printable_key(key), name);
}

void descend_stairs() {
  // In the trading post at depth 0 the way down is hidden on 80 of 100 tries, even when the hero
  // stands on the stairs.
  if (level_type == kLevelTradingPost && depth == 0 && next_random() % 100 < kPostNoWayDown) {
    show_message("I see no way down.");
    return;
  }
  bool through_floor = false;
  // Off the stairs only a hero who passes through walls can sink, and outdoors even he fails 90
  // times in 100.
  if (char_at(hero.pos.y, hero.pos.x) != '%') {
    if (!has_flag(hero, CF_PASSES_WALLS) ||
        (level_type == kLevelOutdoor && next_random() % 100 < kOutdoorNoWayDown)) {
      show_message("I see no way down.");
      return;
    }
    if (depth >= bottom_level) {
      show_message("There is only solid rock below.");
      return;
    }
    // The pending fuse is cancelled because end_dizziness is called directly once the new level
    // stands; otherwise it could run a second time.
    cancel_fuse(end_dizziness);
    through_floor = true;
  } else if (depth >= bottom_level) {
    show_message("The stairway only goes up.");
    return;
  }
  depth++;
  build_level(kLevelRooms);
  if (through_floor) end_dizziness(nullptr);
}

static bool carries_quest_relic() {
  // Both the class and the kind must match, so another relic does not count.
  for (const ListNode *node = hero.pack; node != nullptr; node = node->next) {
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    if (item->class_char == ',' && item->kind_index == quest_relic) return true;
  }
  return false;
}

// Frees the monsters that would have come along, each with its pack; a
// unique one's kind may be made again.
static void release_followers() {
  // Takes the head off until the list is empty. The pack and the unique flag are dealt with before
  // the record is freed, since both are read from it.
  while (followers != nullptr) {
    ListNode *node = followers;
    unlink_node(followers, node);
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    if (monster != nullptr) {
      if (has_flag(*monster, CF_UNIQUE)) allow_monster_kind_again(monster->kind_index);
      while (monster->pack != nullptr) {
        ListNode *item = monster->pack;
        unlink_node(monster->pack, item);
        free_item_node(item);
      }
    }
    free(monster);
    free(node);
    // One for the creature record and one for its list node.
    alloc_count -= 2;
  }
}

void ascend_stairs() {
  bool through_ceiling = false;
  if (char_at(hero.pos.y, hero.pos.x) != '%') {
    if (!has_flag(hero, CF_PASSES_WALLS)) {
      show_message("I see no way up.");
      return;
    }
    cancel_fuse(end_dizziness);
    through_ceiling = true;
  }
  if (depth == 0) {
    show_message("The stairway only goes down.");
    return;
  }
  // Tested before the depth changes: leaving level 1 upwards with the quest relic wins the game.
  if (depth == 1 && carries_quest_relic()) show_victory_screen();
  release_followers();
  // The trading post does not count as a level of its own: leaving it at depth 4 builds rooms at
  // depth 4, while leaving rooms at 4 leads to 3. From depth 1 the result is 0, which becomes -1,
  // the outdoors.
  if (level_type != kLevelTradingPost) depth--;
  if (depth < 1) {
    depth = -1;
    build_level(kLevelOutdoor);
    show_message("You emerge into the %s", in_daylight ? "light" : "night");
  } else {
    build_level(kLevelRooms);
  }
  if (through_ceiling) end_dizziness(nullptr);
}

void escape_to_shell() {
  wclear(overlay_window);
  wmove(overlay_window, screen_lines - 1, 0);
  wrefresh(overlay_window);
  // Curses must give the terminal back before the shell starts, and the flush keeps buffered
  // output from appearing after the shell's own.
  endwin();
  in_shell = true;
  fflush(stdout);
  platform::spawn_shell();
  printf("[Press return to continue]");
  // The prompt has no newline, so it needs a flush to appear before the wait.
  fflush(stdout);
  // Sets the input modes for the game's key reads again before the next key is awaited.
  nonl();
  noecho();
  raw();
  keypad(view_window, TRUE);
  in_shell = false;
  await_key_press(overlay_window, '\n');
  // The shell has written over the terminal without curses knowing, so the next refresh must
  // repaint everything, not just the differences.
  clearok(curscr, TRUE);
  touchwin(view_window);
  wmove(view_window, 0, 0);
  wrefresh(view_window);
}

namespace {

// What the player knows of one kind: its known flag, the guess name's slot
// and the appearance the name falls back on.
struct KindKnowledge {
  // These point into the game's own tables, so writing through guess renames the kind for all its
  // items.
  bool *known = nullptr;
  char **guess = nullptr;
  const char *appearance = nullptr;
};

template <int N>
bool in_table(int32_t kind) {
  return kind >= 0 && kind < N;
}

// An unlisted class or an index outside its table gives null pointers; callers must test guess
// before using known.
KindKnowledge knowledge_of(const ItemRec &item) {
  const int32_t k = item.kind_index;
  switch (item.class_char) {
    case '!':
      if (in_table<kPotionKinds>(k)) return {&potion_known[k], &potion_guess[k], potion_colours[k]};
      break;
    case '/':
      if (in_table<kStickKinds>(k)) return {&stick_known[k], &stick_guess[k], stick_materials[k]};
      break;
    case '=':
      if (in_table<kRingKinds>(k)) return {&ring_known[k], &ring_guess[k], ring_stones[k]};
      break;
    case '?':
      if (in_table<kScrollKinds>(k)) return {&scroll_known[k], &scroll_guess[k], scroll_titles[k]};
      break;
    case ';':
      if (in_table<kMiscMagicKinds>(k)) return {&misc_known[k], &misc_guess[k], "nothing"};
      break;
    default:
      break;
  }
  return {};
}

}  // namespace

void name_or_mark_item(bool mark) {
  ListNode *node = choose_pack_item(hero.pack, mark ? "mark" : "call", mark ? -1 : -3);
  if (node == nullptr) return;
  ItemRec &item = *static_cast<ItemRec *>(node->data);
  const KindKnowledge kind = knowledge_of(item);
  // This must precede the next test, which reads through kind.known when calling.
  if (!mark && kind.guess == nullptr) {
    show_message("You can't call that anything.");
    return;
  }
  if ((item.item_flags & IF_KIND_KNOWN) != 0 || (!mark && *kind.known)) {
    show_message("That has already been identified.");
    return;
  }
  if (mark) {
    if (item.label[0] != '\0') {
      // The two calls build one message: "Was m" and "arked" join as "Was marked", or "Marked"
      // when terse.
      append_message("%s", opt_terse ? "M" : "Was m");
      show_message("arked \"%s\"", item.label);
    }
    show_message("%s", opt_terse ? "Mark it: " : "What do you want to mark it? ");
    line_buffer[0] = '\0';
  } else {
    const char *name = *kind.guess != nullptr ? *kind.guess : kind.appearance;
    if (name == nullptr) name = "";
    append_message("%s", opt_terse ? "C" : "Was c");
    show_message("alled \"%s\"", name);
    show_message("%s", opt_terse ? "Call it: " : "What do you want to call it? ");
    // The old name is copied into the buffer for editing, so freeing the old guess further down
    // loses nothing.
    snprintf(line_buffer, sizeof line_buffer, "%s", name);
  }
  // An edit that is not completed leaves the label or guess as it was.
  if (edit_text_line(line_buffer, sizeof line_buffer, message_window) != kEditDone) return;
  if (mark) {
    // A label is cut to 19 characters plus the ending zero: of 25 typed characters the first 19
    // stay.
    const size_t kept = strnlen(line_buffer, kLabelLength);
    memcpy(item.label, line_buffer, kept);
    item.label[kept] = '\0';
    return;
  }
  // The old block is uncounted by hand, while alloc_counted makes the new one.
  if (*kind.guess != nullptr) {
    free(*kind.guess);
    alloc_count--;
  }
  const size_t length = strlen(line_buffer);
  char *copy = static_cast<char *>(alloc_counted(length + 1));
  memcpy(copy, line_buffer, length + 1);
  *kind.guess = copy;
}

// The next call overwrites the result, so two names in one message need a copy of the first. The
// empty name is tested before blindness, so a blind hero is still "you".
const char *format_creature_name(const char *name, bool capitalise) {
  static char text[kNameSize + 8];
  if (name == nullptr || name[0] == '\0')
    snprintf(text, sizeof text, "%s", "you");
  else if (has_flag(hero, CF_BLIND))
    snprintf(text, sizeof text, "%s", "it");
  else
    snprintf(text, sizeof text, "the %s", name);
  if (capitalise) text[0] = static_cast<char>(toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// Asks again until a direction key or escape comes; escape leaves the old direction in place.
// Steps are x then y with y growing downwards, so 'y' is up and left.
bool ask_direction() {
  static constexpr struct {
    char key;
    GridPos step;
  } kKeys[] = {{'h', {-1, 0}},  {'j', {0, 1}},  {'k', {0, -1}}, {'l', {1, 0}},
               {'y', {-1, -1}}, {'u', {1, -1}}, {'b', {-1, 1}}, {'n', {1, 1}}};
  // The random directions of a confused hero, in the order they are drawn.
  static constexpr GridPos kRandom[9] = {{0, 0},   {0, -1}, {0, 1},  {-1, 0}, {1, 0},
                                         {-1, -1}, {1, 1},  {1, -1}, {-1, 1}};
  for (bool chosen = false; !chosen;) {
    show_message("%s", opt_terse ? "Direction?" : "Which direction? ");
    int key = read_key_or_quit();
    if (key == kEscape) return false;
    // Capitals count as their small letters; the range test keeps larger key codes away from
    // tolower.
    key = key > 0 && key < 128 ? tolower(key) : key;
    for (const auto &k : kKeys) {
      if (k.key == key) {
        direction = k.step;
        chosen = true;
      }
    }
    if (!chosen) msg_col = 0;
  }
  // Draws 0 to 20 keep the chosen way and 21 to 99 replace it, 79 in 100. A hero with neither
  // condition uses up no random number.
  if ((has_flag(hero, CF_CONFUSED) || has_flag(hero, CF_DANCING)) &&
      next_random() % 100 > kDirectionKept) {
    // Standing still is drawn again, leaving eight equally likely steps, one of which is the way
    // first chosen.
    do {
      direction = kRandom[next_random() % 9];
    } while (direction == GridPos{0, 0});
  }
  msg_col = 0;
  return true;
}
