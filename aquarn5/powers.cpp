// Class powers: the spell and prayer tables and their commands, turning the
// undead, the thief's gold sense and stealing, and the constitution bonus.
#include <chance.h>
#include <curses.h>
#include <daemons.h>
#include <equipment.h>
#include <fight_reports.h>
#include <files.h>
#include <game_state.h>
#include <hero_condition.h>
#include <hero_stats.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <powers.h>
#include <scrolls.h>
#include <signals.h>
#include <squares.h>
#include <sticks.h>
#include <surroundings.h>
#include <throwing.h>
#include <timers.h>
#include <turn_state.h>
#include <windows.h>
#include <world_state.h>

#include <algorithm>
#include <climits>
#include <cstdio>

// effect kind, cost, category, flags
const SpellRow spell_table[kSpellRows] = {
    {5, 3, kPowerPotion, 0},           // a magic detection
    {6, 5, kPowerScroll, 0},           // b identify
    {2, 7, kPowerScroll, IF_BLESSED},  // c light
    {11, 7, kPowerScroll, 0},          // d remove curse
    {0, 10, kPowerScroll, 0},          // e monster confusion
    {1, 10, kPowerScroll, 0},          // f magic mapping
    {6, 15, kPowerStick, 0},           // g magic missile
    {0, 20, kPowerPotion, 0},          // h clear thought
    {9, 20, kPowerScroll, 0},          // i teleportation
    {4, 20, kPowerScroll, 0},          // j sleep
    {2, 20, kPowerPotion, 0},          // k see invisible
    {4, 25, kPowerStick, 0},           // l cold
    {2, 25, kPowerStick, 0},           // m lightning
    {3, 25, kPowerStick, 0},           // n fire
    {7, 30, kPowerPotion, 0},          // o haste self
    {11, 30, kPowerStick, 0},          // p cancellation
    {9, 40, kPowerPotion, 0},          // q phasing
    {3, 50, kPowerScroll, 0},          // r hold monster
    {16, 60, kPowerScroll, 0},         // s protection
    {5, 70, kPowerScroll, 0},          // t enchantment
};

// Columns are as in the spell table. The order of rows matters: prayer_count opens the table from
// the top, and the letter typed is the row index. A count of 4 offers a to d, so moving a row
// changes both its letter and the count needed to reach it.
const SpellRow prayer_table[kPrayerRows] = {
    {4, 3, kPowerPotion, 0},            // a monster detection
    {5, 7, kPowerPotion, 0},            // b magic detection
    {6, 15, kPowerScroll, 0},           // c identify
    {2, 15, kPowerScroll, IF_BLESSED},  // d light
    {11, 20, kPowerScroll, 0},          // e remove curse
    {3, 25, kPowerPotion, 0},           // f healing
    {14, 30, kPowerScroll, 0},          // g cure disease
    {1, 30, kPowerScroll, 0},           // h magic mapping
    {0, 30, kPowerPotion, 0},           // i clear thought
    {2, 35, kPowerPotion, 0},           // j see invisible
    {8, 40, kPowerPotion, 0},           // k restore abilities
    {9, 40, kPowerPotion, 0},           // l phasing
    {9, 45, kPowerScroll, 0},           // m teleportation
    {17, 50, kPowerStick, IF_BLESSED},  // n curing
    {8, 50, kPowerStick, 0},            // o drain life
};

namespace {

constexpr int32_t kListRuleWidth = 47;
constexpr int32_t kScrollOfGoldDetection = 8;
constexpr int kFirstListRow = 4;

// The words and counters of the spell or the prayer command.
struct PowerCommand {
  const SpellRow *rows;
  // Points at the running total of points spent, so that use_power can charge spells and prayers
  // to separate counters.
  int32_t *used;
  const char *noun;       // "spell" or "prayer"
  const char *question;   // the prompt without its list hint
  const char *heading;    // the list's column titles
  const char *row_start;  // the list's text before the effect name
  // This is passed to wprintw as the format itself, so it must hold exactly one %d.
  const char *points;     // the list's line 0, with the points left
  const char *retry;
  const char *fails;
  const char *granted;
  bool granted_waits;  // the success text ends in a wait for the space bar
  // The count limits which letters are accepted, and so must not exceed the length of rows. The
  // power is compared with the points already used plus the row's cost.
  int32_t (*count)();
  int32_t (*power)();
};

// The class is tested as well as the kind, because kind numbers are counted separately within each
// item class.
bool wears_robe() {
  const ItemRec *cloak = worn_misc[kCloakSlot];
  return cloak != nullptr && cloak->class_char == MISC_MAGIC &&
         cloak->kind_index == kRobeOfPowerlessness;
}

bool holds_ankh() { return relic_in_use[kAnkhRelic] != 0; }

// An effect number means something only together with its category: 9 is phasing among the potions
// but teleportation among the scrolls.
const char *effect_name(const SpellRow &row) {
  switch (row.category) {
    case kPowerPotion:
      return potion_kind_table[row.effect_kind].name;
    case kPowerScroll:
      return scroll_kind_table[row.effect_kind].name;
    case kPowerStick:
      return stick_kind_table[row.effect_kind].name;
    default:
      return "";
  }
}

// A count of 3 accepts a to c, and a count of 0 accepts no letter.
bool is_row_letter(int key, int32_t count) { return key >= 'a' && key < 'a' + count; }

// Shows a text on the message window and waits for the space bar.
void wait_on_message(const char *text) {
  // The text goes through "%s", so a percent sign in it would be printed rather than read as a
  // format.
  show_message("%s", text);
  await_key_press(message_window, ' ');
}

// The list one row at a time on the message line; the chosen row, or -1 on
// escape.
int32_t choose_stepwise(const PowerCommand &command, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    msg_col = 0;
    show_message("[%c] A %s of %s-- More --", 'a' + i, command.noun, effect_name(command.rows[i]));
    int key = 0;
    do key = read_command_key(message_window);
    while (key != ' ' && key != kEscape);
    // Escape here only cuts the listing short. The question still follows, and it takes a second
    // escape there to give up the choice.
    if (key == kEscape) break;
  }
  msg_col = 0;
  show_message("%s", command.question);
  // Other keys are ignored without a message. With a count of 0 only escape ends this loop.
  for (;;) {
    const int key = read_command_key(message_window);
    if (key == kEscape) return -1;
    if (is_row_letter(key, count)) return key - 'a';
  }
}

// The list on the overlay window with the points left; the chosen row, or -1
// on escape.
int32_t choose_from_list(const PowerCommand &command, int32_t count, int32_t left) {
  // clearok makes the next refresh of the view repaint the whole screen, which removes the list
  // once use_power refreshes that window.
  clearok(view_window, TRUE);
  wclear(overlay_window);
  mvwaddstr(overlay_window, 2, 0, command.heading);
  wmove(overlay_window, 3, 0);
  for (int32_t i = 0; i < kListRuleWidth; ++i) waddch(overlay_window, '-');
  for (int32_t i = 0; i < count; ++i)
    mvwprintw(overlay_window, kFirstListRow + i, 0, "[%c]\t%3d%s%s", 'a' + i, command.rows[i].cost,
              command.row_start, effect_name(command.rows[i]));
  wmove(overlay_window, 0, 0);
  wprintw(overlay_window, command.points, left);
  waddstr(overlay_window, " ");
  waddstr(overlay_window, command.question);
  for (;;) {
    wrefresh(overlay_window);
    const int key = read_command_key(overlay_window);
    if (key == kEscape) return -1;
    if (is_row_letter(key, count)) return key - 'a';
    wmove(overlay_window, 0, 0);
    wclrtoeol(overlay_window);
    waddstr(overlay_window, command.retry);
  }
}

// Runs a spell or prayer from the prompt to the payment: choose a row, test the points, announce
// success, apply the effect, then add the cost to the used points. An escape leaves before the
// test and clears took_time, so a cancelled command costs neither points nor a turn.
void use_power(const PowerCommand &command) {
  const int32_t count = command.count();
  const int32_t power = command.power();
  show_message("%s(* for list): ", command.question);
  msg_col = 0;
  const int key = read_command_key(message_window);
  if (key == kEscape) {
    show_message("");
    took_time = false;
    return;
  }
  // A valid letter at the first prompt skips the list. Whatever else is typed opens it, not just
  // the asterisk, and that includes a letter beyond the hero's count.
  int32_t chosen = is_row_letter(key, count) ? key - 'a' : -1;
  const bool listed = chosen < 0;
  if (listed) {
    chosen = opt_step ? choose_stepwise(command, count)
                      : choose_from_list(command, count, power - *command.used);
    // The overlay list covered the map, so the view is marked as changed throughout and drawn
    // again, even when the choice was cancelled.
    if (!opt_step) {
      touchwin(view_window);
      wrefresh(view_window);
    }
    if (chosen < 0) {
      msg_col = 0;
      show_message("");
      took_time = false;
      return;
    }
  }
  const SpellRow &row = command.rows[chosen];
  // The cost must fit in what is left. With power 24 and 15 points used, a cost of 7 passes (22)
  // while a cost of 10 fails (25). A failure adds nothing to the used points, but took_time is
  // left as it was.
  if (power < row.cost + *command.used) {
    show_message("%s", command.fails);
    return;
  }
  // After the overlay list, the success text goes on that window and waits for a space. The view
  // is restored before the effect runs, so the effect starts with the map on the screen.
  if (listed && !opt_step) {
    mvwaddstr(overlay_window, 0, 0, command.granted);
    wclrtoeol(overlay_window);
    // The prayer text already ends in its own --More--, so the words are added only for a spell.
    if (!command.granted_waits) waddstr(overlay_window, "--More--");
    wrefresh(overlay_window);
    await_key_press(overlay_window, ' ');
    touchwin(view_window);
    wrefresh(view_window);
  } else if (command.granted_waits) {
    wait_on_message(command.granted);
    msg_col = 0;
    show_message("");
  } else {
    show_message("%s", command.granted);
  }
  // The category decides which routine reads the effect number. The cost is added after this
  // switch, so a branch that returns early is free.
  switch (row.category) {
    case kPowerPotion:
      apply_potion_effect(row.effect_kind, static_cast<int32_t>(row.item_flags), false);
      break;
    case kPowerScroll:
      apply_scroll_effect(row.effect_kind, static_cast<int32_t>(row.item_flags), false);
      break;
    case kPowerStick:
      // A zap that reports false did not take place: the return skips the payment and the turn is
      // given back.
      if (!zap_command(row.effect_kind, static_cast<int32_t>(row.item_flags))) {
        took_time = false;
        return;
      }
      break;
    default:
      break;
  }
  *command.used += row.cost;
}

// The monster of the level standing on the square the command aims at, or
// null; the wizard hears of a letter with no monster behind it.
ListNode *aimed_monster(GridPos square, const char *nothing, const char *wizard_text) {
  // The square is one step from the hero and may lie off the map, so the limits are tested before
  // monster_char is asked about it. Rows run from 0 to screen_lines - 3.
  if (square.y < 0 || square.y > screen_lines - 3 || square.x < 0 || square.x > screen_cols - 1) {
    show_message("%s", nothing);
    return nullptr;
  }
  if (!is_monster_letter(monster_char(square.y, square.x))) {
    show_message("%s", nothing);
    return nullptr;
  }
  // The map can show a monster letter with no node behind it. Callers must therefore test for null
  // even after the letter test has passed.
  ListNode *node = find_monster_node_at(square.y, square.x);
  // wizard_text is used as the format and needs two integer conversions, the row first and then
  // the column.
  if (node == nullptr && wizard) show_message(wizard_text, square.y, square.x);
  return node;
}

// The direction must have been set before this is called. The result is not checked against the
// map; aimed_monster does that.
GridPos aimed_square() { return GridPos{hero.pos.x + direction.x, hero.pos.y + direction.y}; }

void gain_experience(uint32_t amount) {
  if (amount == 0) return;
  // The sum is capped instead of wrapping round to a small number. With 10 points of room left and
  // an amount of 25, the experience becomes UINT32_MAX.
  hero.stats.exp = amount > UINT32_MAX - hero.stats.exp ? UINT32_MAX : hero.stats.exp + amount;
  update_experience_level(true);
}

}  // namespace

// Intelligence gives one spell for each point above 15, and a magician adds his level.
// Intelligence 18 alone gives 3, and a level 5 magician with it has 8. The clamp keeps the result
// within the table.
int32_t spell_count() {
  const int32_t intel = hero.stats.intel;
  const int32_t n =
      (intel >= 16 ? intel - 15 : 0) + (hero.class_index == kMagician ? hero.stats.level : 0);
  return std::clamp<int32_t>(n, 0, kSpellRows);
}

// Those who are not magicians get half, rounded down: intelligence 17 at level 3 is 51 for a
// magician and 25 for others.
int32_t spell_power() {
  const int32_t power = hero.stats.intel * hero.stats.level;
  return hero.class_index == kMagician ? power : power / 2;
}

// Wisdom counts from 17 and adds one prayer for every two points: 17 and 18 give 1, 19 gives 2.
// The relic's three are added before the clamp, so the total still cannot pass the end of the
// table.
int32_t prayer_count() {
  const int32_t wis = hero.stats.wis;
  int32_t n =
      (wis >= 17 ? (wis - 15) / 2 : 0) + (hero.class_index == kCleric ? hero.stats.level : 0);
  if (holds_ankh()) n += 3;
  return std::clamp<int32_t>(n, 0, kPrayerRows);
}

// The halving comes before the doubling, and the lost remainder stays lost: wisdom 15 at level 3
// is 45, then 22 for a non-cleric, then 44 with the relic.
int32_t prayer_ability() {
  int32_t ability = hero.stats.wis * hero.stats.level;
  if (hero.class_index != kCleric) ability /= 2;
  if (holds_ankh()) ability *= 2;
  return ability;
}

// The bands end at 3, 6 and 14. Above that each point adds one, with no upper limit here: 15 gives
// 1 and 18 gives 4.
int32_t compute_constitution_bonus(int32_t constitution) {
  if (constitution <= 3) return -2;
  if (constitution <= 6) return -1;
  if (constitution <= 14) return 0;
  return constitution - 14;
}

void turn_to_flight(CreatureRec *monster) {
  set_flag(*monster, CF_TERRIFIED);
  set_flag(*monster, CF_FLEEING);
  // The fuse belongs to the monster's grip on the hero, so it is cancelled together with the flag;
  // left alone, it would outlast the grip.
  if (has_flag(*monster, CF_SUFFOCATING)) {
    clear_flag(*monster, CF_SUFFOCATING);
    cancel_fuse(die_of_suffocation);
  }
  if (has_flag(*monster, CF_HOLDING)) {
    clear_flag(*monster, CF_HOLDING);
    // hold_count is the number of monsters holding the hero. With two holders, the release of one
    // leaves him held; CF_HELD goes only with the last. The reset to 0 keeps the count from going
    // negative.
    if (--hold_count <= 0) {
      hold_count = 0;
      clear_flag(hero, CF_HELD);
    }
  }
}

void cast_spell_command() {
  // The limit of 16 agrees with spell_count, where 16 is the lowest intelligence that gives a
  // non-magician a spell.
  if (hero.class_index != kMagician && hero.stats.intel < 16) {
    show_message("You are not permitted to cast spells.");
    took_time = false;
    return;
  }
  if (wears_robe()) {
    show_message("You can't seem to cast a spell!");
    took_time = false;
    return;
  }
  // The fields are filled by position, so this list must keep the order of PowerCommand.
  static const PowerCommand spells = {spell_table,
                                      &spell_points_used,
                                      "spell",
                                      "Which spell are you casting? ",
                                      "\tCost\t\tSpell",
                                      "\tA spell of ",
                                      "[Current spell power = %d]",
                                      "Please enter one of the listed spells. ",
                                      "Your attempt fails.",
                                      "Your spell is successful.",
                                      false,
                                      spell_count,
                                      spell_power};
  use_power(spells);
}

void pray_command() {
  // The relic alone is enough to pass, and prayer_count then grants at least its three prayers.
  if (hero.class_index != kCleric && hero.stats.wis < 17 && !holds_ankh()) {
    show_message("You are not permitted to pray.");
    took_time = false;
    return;
  }
  if (wears_robe()) {
    show_message("You can't seem to pray!");
    took_time = false;
    return;
  }
  static const PowerCommand prayers = {prayer_table,
                                       &prayer_points_used,
                                       "prayer",
                                       "Which prayer are you offering? ",
                                       "\tCost\t\tPrayer",
                                       "\tA prayer for ",
                                       "[Current prayer ability = %d]",
                                       "Please enter one of the listed prayers.",
                                       "Your prayer fails.",
                                       "Your prayer has been granted.--More--",
                                       true,
                                       prayer_count,
                                       prayer_ability};
  use_power(prayers);
}

// Tries to destroy or turn the monster on the aimed square. Destroying pays its full experience,
// turning pays half, and a failed try may bring it at the hero.
void repel_undead() {
  if (hero.class_index != kCleric && !holds_ankh()) {
    show_message("Only clerics can affect undead.");
    return;
  }
  const GridPos square = aimed_square();
  ListNode *node = aimed_monster(square, "Nothing to affect.", "Affect what @ %d,%d?");
  if (node == nullptr) return;
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  const bool seen = is_spot_visible(square.y, square.x);
  // An unseen monster gets an empty name, and "It" or "it" stands in for the article, so the
  // messages do not reveal its kind.
  const char *name = seen ? monster_kind_name(monster->kind_index) : "";
  // This return comes before CF_TURNABLE is cleared, so a monster that cannot see the hero does
  // not use up its one chance of being turned.
  if (has_flag(hero, CF_INVISIBLE) && !has_flag(*monster, CF_SEES_INVISIBLE)) {
    show_message("%s%s cannot see you", seen ? "The " : "It", name);
    return;
  }
  const char *article = seen ? "the " : "it";
  if (has_flag(*monster, CF_TURNABLE) && !has_flag(*monster, CF_TERRIFIED)) {
    // The flag is cleared whatever the outcome, which allows one try for each monster. Later tries
    // fall through to the message of no effect.
    clear_flag(*monster, CF_TURNABLE);
    // The level is raised to at least 1 because it is the divisor in the turning roll.
    const int32_t h = std::max<int32_t>(hero.stats.level, 1);
    const int32_t l = monster->stats.level;
    if (h >= 3 * l) {
      show_message("You have destroyed %s%s.", article, name);
      // The experience is read from the record before kill_monster takes the monster out of play.
      gain_experience(monster->stats.exp);
      kill_monster(node, false, true);
      return;
    }
    // The roll of 1 to 100 must beat a threshold. Hero level 6 against level 4 gives (8 - 6) * 100
    // / 6 = 33, so 34 and up succeed. At twice the monster's level the threshold is 0 and the
    // turning cannot fail; at an equal level it is 100 and cannot succeed.
    if (random_below(100) + 1 > (2 * l - h) * 100 / h) {
      turn_to_flight(monster);
      send_at_hero(monster);
      show_message("You have turned %s%s.", article, name);
      gain_experience(monster->stats.exp / 2);
      return;
    }
  }
  show_message("You do not affect %s%s.", article, name);
  if (!has_flag(*monster, CF_FLEEING)) send_at_hero(monster);
}

void sense_level_gold() {
  if (hero.class_index != kThief) {
    show_message("You seem to have no gold sense.");
    took_time = false;
    return;
  }
  // The window must start blank, because overlay() below copies only what is not blank: the
  // asterisks land on the map and the rest of it stays visible.
  wclear(overlay_window);
  int32_t total = 0;
  for (ListNode *node = level_items; node != nullptr; node = node->next) {
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    if (item->class_char != kGoldClass) continue;
    total += item->count;
    mvwaddch(overlay_window, item->pos.y, item->pos.x, '*');
  }
  if (total > 0) {
    show_message("You sense gold!");
    scroll_known[kScrollOfGoldDetection] = true;
    overlay(overlay_window, view_window);
  } else {
    show_message("You can sense no gold on this level.");
  }
}

// A unique monster costs 15 points of skill whoever the hero is, and not being a thief costs 60.
// The result can be negative. It serves twice, in the chance of success and in whether a failure
// is noticed.
int32_t theft_skill(const CreatureRec &monster, bool unseen) {
  const bool thief = hero.class_index == kThief;
  int32_t g = has_flag(monster, CF_UNIQUE) ? (thief ? -5 : -65) : (thief ? 10 : -50);
  if (unseen) g -= 20;
  if (has_flag(monster, CF_INSIDE_ROCK) && !has_flag(hero, CF_PASSES_WALLS)) g -= 50;
  return g;
}

// A level 5 thief with dexterity 16 against a visible level 3 monster has 10 + 25 + 32 - 15 + 15 =
// 67. The value is not clamped: 0 or less cannot succeed and 100 or more cannot fail.
int32_t steal_chance(const CreatureRec &monster, bool unseen) {
  return theft_skill(monster, unseen) + 5 * hero.stats.level + 2 * get_effective_dexterity() -
         5 * monster.stats.level + 15;
}

void steal_command() {
  if (has_flag(hero, CF_BLIND)) {
    show_message("You can't see anything.");
    return;
  }
  const GridPos square = aimed_square();
  ListNode *node = aimed_monster(square, "Nothing to steal from.", "Steal from what @ %d,%d?");
  if (node == nullptr) return;
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  // This is settled once, since the shadowy case is a roll. The name, the skill and the chance
  // then agree on whether the monster was seen.
  bool unseen = false;
  if (!has_flag(hero, CF_SEES_INVISIBLE))
    unseen = has_flag(*monster, CF_INVISIBLE) ||
             (has_flag(*monster, CF_SHADOWY) && random_below(100) < 90);
  // Seeing invisible does not help against an ambusher; only the ring does, so this test stands
  // outside the one above.
  if (has_flag(*monster, CF_AMBUSHER) && !hero_wears_ring(kRingOfAlertness)) unseen = true;
  const char *name = unseen ? "creature" : monster_kind_name(monster->kind_index);
  const int32_t g = theft_skill(*monster, unseen);
  const int32_t dex = get_effective_dexterity();
  if (random_below(100) >= steal_chance(*monster, unseen)) {
    show_message("Your attempt fails.");
    // A second roll decides whether the failure goes unnoticed. A thief with skill 10 and
    // dexterity 16 escapes notice on 26 of 35 rolls.
    if (random_below(35) < g + dex) return;
    if (monster->kind_index == kQuartermasterKind) {
      if (!unseen) show_message("The %s looks insulted and leaves", name);
      kill_monster(node, false, false);
    } else {
      send_at_hero(monster);
    }
    return;
  }
  ListNode *chosen = nullptr;
  int32_t rank = 0;
  // Picks evenly in one pass without counting first: the nth candidate replaces the choice with
  // chance 1 in n. Of three, the first survives with 1/2 * 2/3 = 1/3. Relics are passed over
  // before rank grows, so they are not stolen and do not skew the odds.
  for (ListNode *item = monster->pack; item != nullptr; item = item->next) {
    if (static_cast<const ItemRec *>(item->data)->class_char == kRelicClass) continue;
    if (random_below(++rank) == 0) chosen = item;
  }
  if (chosen == nullptr) {
    if (monster->kind_index == kQuartermasterKind)
      show_message("The %s seems to be shielding his pack from you.", name);
    else
      show_message("The %s apparently has nothing to steal.", name);
    return;
  }
  // The node leaves the monster's pack before it is offered to the hero's, so it is never linked
  // into both. If the hero's pack refuses it, it is dropped near him instead.
  unlink_node(monster->pack, chosen);
  if (!add_item_to_pack(chosen, false, nullptr)) {
    static_cast<ItemRec *>(chosen->data)->pos = hero.pos;
    drop_object_near(chosen, true);
  }
  gain_experience(monster->stats.exp / 2);
}
