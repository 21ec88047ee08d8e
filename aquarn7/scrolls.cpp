// Scrolls: the read command, the effect of every scroll kind, and genocide.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <encumbrance.h>
#include <equipment.h>
#include <hero_stats.h>
#include <item_creation.h>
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
#include <potions.h>
#include <rooms.h>
#include <saving_throws.h>
#include <scrolls.h>
#include "game_state.h"
#include <squares.h>
#include <status.h>
#include <surroundings.h>
#include "windows.h"
#include <timers.h>
#include "turn_state.h"
#include <wizard_tools.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

namespace {

// While hero.action holds this code a reading is under way; apply_scroll_effect uses it to tell
// the finishing call from the first one.
constexpr int16_t kActionRead = 'r';
constexpr int16_t kCausePoorHealth = -11;
constexpr int16_t kCauseRunes = -20;

// These numbers index scroll_known and scroll_guess and select the case in scroll_effect, where
// the remaining kinds appear as plain numbers.
constexpr int32_t kScrollMagicMapping = 1;
constexpr int32_t kScrollEnchantment = 5;
constexpr int32_t kScrollIdentify = 6;
constexpr int32_t kScrollTeleportation = 9;
constexpr int32_t kScrollRemoveCurse = 11;
constexpr int32_t kScrollGenocide = 13;
constexpr int32_t kScrollCureDisease = 14;
constexpr int32_t kScrollAcquirement = 15;
constexpr int32_t kScrollProtection = 16;
constexpr int32_t kScrollTrapFinding = 17;

// A worn ring of these four kinds has its bonus counted in one of the hero's abilities, which
// enchant_item must keep in step.
constexpr int32_t kRingAddStrength = 1;
constexpr int32_t kRingDexterity = 7;
constexpr int32_t kRingAddIntelligence = 13;
constexpr int32_t kRingIncreaseWisdom = 14;
constexpr int32_t kBracersOfDefense = 4;
constexpr int32_t kCloakOfProtection = 8;

constexpr int32_t kTurnsPerDifficulty = 600;
constexpr int32_t kBanishTurnsPerLevel = 1800;

// An identify of zero means the effect was cast as a spell, and then nothing is learned about the
// scroll kind.
void mark_known(int32_t kind, int32_t identify) {
  if (identify != 0) scroll_known[kind] = true;
}

void nothing_happens() { show_message("Nothing seems to happen."); }

// The last row of the map: 21 on a screen of 24 lines.
int32_t map_bottom() { return screen_lines - 3; }

// The monsters on the squares up to two steps from the hero, within the map.
template <typename Visit>
int32_t visit_monsters_near_hero(Visit visit) {
  // Counts only the monsters for which the visitor returns true, so a visitor can pass over one
  // without its changing the caller's message.
  int32_t found = 0;
  for (int32_t y = std::max(hero.pos.y - 2, 1); y <= std::min(hero.pos.y + 2, map_bottom()); ++y)
    for (int32_t x = std::max(hero.pos.x - 2, 0); x <= std::min(hero.pos.x + 2, screen_cols - 1);
         ++x) {
      CreatureRec *monster = find_monster_at(y, x);
      if (monster != nullptr && visit(*monster)) found++;
    }
  return found;
}

void hold_in_place(CreatureRec &monster) {
  clear_flag(monster, CF_AWAKE);
  set_flag(monster, CF_HELD);
}

// Copies the real map to the overlay, reduces it to walls, doors, passages and similar fixed
// squares, and merges it with what the player already sees.
void magic_mapping(int32_t identify) {
  wait_for_more();
  overwrite(stdscr, overlay_window);
  for (int32_t y = 1; y <= map_bottom(); ++y) {
    for (int32_t x = 0; x < screen_cols; ++x) {
      const int ch = static_cast<int>(mvwinch(overlay_window, y, x) & A_CHARTEXT);
      if (ch == ' ' || ch == '#' || ch == '%' || ch == '+' || ch == '-' || ch == '|') {
        const int shown = monster_char(y, x);
        if (is_monster_letter(shown)) {
          CreatureRec *monster = find_monster_at(y, x);
          // A monster shown on an unexplored square would leave a blank behind when it moves, so
          // the newly mapped character is stored beneath it.
          if (monster != nullptr && monster->under_char == ' ')
            monster->under_char = static_cast<char>(ch);
        }
      } else if (ch == '&') {
        mvwaddch(overlay_window, y, x, static_cast<chtype>(choose_wall_char(y, x)));
      } else {
        mvwaddch(overlay_window, y, x, ' ');
      }
    }
  }
  // overlay skips blanks, so what the player already sees goes on top of the new map without
  // erasing it. The overwrite that follows copies blanks too and makes the merged picture the
  // view.
  overlay(view_window, overlay_window);
  overwrite(overlay_window, view_window);
  wrefresh(view_window);
  if (identify != 0 && !scroll_known[kScrollMagicMapping]) {
    scroll_known[kScrollMagicMapping] = true;
    show_message("Oh, now this scroll has a map on it.");
  }
}

// Cursed rouses the level's monsters, blessed holds every monster on the level, and the plain
// scroll holds only those within two squares. The plain one stays silent when nobody is near, so
// the reader learns nothing.
void hold_monster(bool cursed, bool blessed) {
  if (cursed) {
    rouse_all_monsters(true, true);
    show_message("You hear a high pitched humming noise.");
  } else if (blessed) {
    if (monster_list == nullptr) return;
    for (ListNode *node = monster_list; node != nullptr; node = node->next)
      hold_in_place(*static_cast<CreatureRec *>(node->data));
    show_message("A sudden peace comes over the dungeon.");
  } else if (visit_monsters_near_hero([](CreatureRec &m) {
               hold_in_place(m);
               return true;
             }) > 0) {
    show_message("A sudden peace surrounds you.");
  }
}

void sleep_scroll(bool cursed, int32_t identify) {
  mark_known(4, identify);
  if (cursed) {
    if (hero_wears_ring(kRingAlertness)) {
      show_message("You feel drowsy for a moment.");
      return;
    }
    show_message("You fall asleep.");
    hero.action = kActionHelpless;
    // The sleep lasts 4 to 10 times the hero's movement cost: with a cost of 6 and a draw of 3 it
    // adds 7 * 6 = 42. The sum is formed in 32 bits and capped, because delay holds only 16.
    hero.delay = static_cast<int16_t>(
        std::min<int32_t>(hero.delay + (4 + next_random() % 7) * movement(&hero), INT16_MAX));
    return;
  }
  const int32_t slept = visit_monsters_near_hero([](CreatureRec &m) {
    // Undead monsters neither sleep nor count, so a group of them alone produces no message.
    if (has_flag(m, CF_UNDEAD)) return false;
    m.action = kActionHelpless;
    m.delay = static_cast<int16_t>(std::min<int32_t>(m.delay + 11 * movement(&m), INT16_MAX));
    return true;
  });
  if (slept > 0) show_message("The monster(s) around you seem to have fallen asleep");
}

// An enchantment that would pass the limit fails aloud; true when it may go on.
bool within_limit(int32_t result, int32_t limit) {
  if (result <= limit) return true;
  show_message("The enchantment doesn't seem to work!");
  return false;
}

void enchanted(const ItemRec *item) { show_message("Enchanted %s.", describe_item(item, true)); }

void enchant_item(ItemRec *item, bool cursed, bool blessed) {
  // The old curse goes first, and stays gone even if the enchantment is then refused at its limit.
  item->item_flags &= ~IF_CURSED;
  const int32_t amount = blessed ? 2 : cursed ? -1 : 1;
  const uint32_t mark = cursed ? IF_CURSED : IF_BLESSED;
  switch (item->class_char) {
    case WEAPON:
      // The limit applies to both bonuses together: with 10 to hit and 9 to damage, a blessed
      // enchantment would make 21 and is refused.
      if (!within_limit(item->hit_bonus + item->damage_bonus + amount, 20)) return;
      if (next_random() % 100 < 50)
        item->hit_bonus += amount;
      else
        item->damage_bonus += amount;
      enchanted(item);
      return;
    case STICK: {
      const bool staff = item->kind_index >= 0 && item->kind_index < kStickKinds &&
                         strcmp(stick_types[item->kind_index], "staff") == 0;
      // Adds 0 to 4 charges on top of ten per step and keeps the result in range. A staff with 20
      // charges, a blessed scroll and a draw of 3 ends at 43; a cursed scroll on 5 charges with a
      // draw of 2 gives -3, stored as 0.
      item->value = std::clamp(item->value + next_random() % 5 + 10 * amount, 0, staff ? 100 : 50);
      enchanted(item);
      return;
    }
    case MISC_MAGIC: {
      // A limit of -1 stands for items without an adjustable bonus; they receive the blessing or
      // curse mark and nothing else.
      const int32_t limit = item->kind_index == kBracersOfDefense    ? 10
                            : item->kind_index == kCloakOfProtection ? 5
                                                                     : -1;
      item->item_flags |= mark;
      if (limit < 0) return;
      if (!within_limit(item->value + amount, limit)) return;
      item->value += amount;
      enchanted(item);
      return;
    }
    case RING: {
      if (!within_limit(item->value + amount, 10)) return;
      item->value += amount;
      const bool worn =
          std::find(std::begin(worn_rings), std::end(worn_rings), item) != std::end(worn_rings);
      // A worn ring has already changed the hero, so the ability must move by the same amount or
      // it would no longer agree with the ring's value.
      if (worn) {
        int16_t *ability = item->kind_index == kRingAddStrength       ? &hero.stats.str
                           : item->kind_index == kRingDexterity       ? &hero.stats.dex
                           : item->kind_index == kRingAddIntelligence ? &hero.stats.intel
                           : item->kind_index == kRingIncreaseWisdom  ? &hero.stats.wis
                                                                      : nullptr;
        if (ability != nullptr) *ability = static_cast<int16_t>(*ability + amount);
      }
      enchanted(item);
      return;
    }
    case ARMOUR:
      // A lower armour value is better, so the amount is subtracted and the limit is measured from
      // the kind's base. With base 5 and value -4, one more step makes 10 and is allowed; two make
      // 11 and are refused.
      if (!within_limit(armour_kind_base_ac(item->kind_index) + amount - item->value, 10)) return;
      item->value -= amount;
      enchanted(item);
      return;
    default:
      item->item_flags |= mark;
      enchanted(item);
      return;
  }
}

void enchantment(bool cursed, bool blessed, int32_t identify) {
  if (identify != 0 && !scroll_known[kScrollEnchantment]) {
    show_message("You are granted the power of enchantment.");
    show_message("You may enchant anything(weapon,ring,armor,scroll,potion)");
  }
  ListNode *chosen = choose_pack_item(hero.pack, "enchant", kAnyKind, false, false);
  // Choosing nothing skips only the enchanting: the scroll still becomes known, or the spell still
  // costs health.
  if (chosen != nullptr) enchant_item(static_cast<ItemRec *>(chosen->data), cursed, blessed);
  if (identify != 0) {
    scroll_known[kScrollEnchantment] = true;
    return;
  }
  // Cast as a spell, the enchantment costs the hero's health.
  hero.stats.con -= 1;
  // The maximum falls together with the current value, so restoring constitution up to its maximum
  // does not undo the cost.
  hero.max_stats.con -= 1;
  if (hero.stats.con <= 0) show_death_screen(kCausePoorHealth);
  show_message("You feel less healthy now");
}

void identify_scroll(bool blessed, int32_t identify_arg) {
  if (blessed) {
    show_message("You feel more Knowledgeable!");
    for (ListNode *node = hero.pack; node != nullptr; node = node->next) identify_pack_item(node);
  } else {
    if (identify_arg != 0 && !scroll_known[kScrollIdentify])
      show_message("This scroll is an identify scroll");
    identify_pack_item(nullptr);
  }
  // Marked last because the message above is shown only while the kind is still unknown.
  mark_known(kScrollIdentify, identify_arg);
}

// Draws a gold sign for each pile on the floor and each one carried, on an overlay of its own, and
// adds up the amounts. The total decides whether the display appears and the scroll becomes known.
void gold_detection(int32_t identify) {
  werase(overlay_window);
  int64_t total = 0;
  for (ListNode *node = level_items; node != nullptr; node = node->next) {
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    if (item->class_char != GOLD) continue;
    mvwaddch(overlay_window, item->pos.y, item->pos.x, static_cast<chtype>(GOLD));
    total += item->count;
  }
  for (ListNode *node = monster_list; node != nullptr; node = node->next) {
    const CreatureRec *monster = static_cast<const CreatureRec *>(node->data);
    // Gold carried by such a monster is neither drawn nor counted, so it alone leads to the
    // message for finding none.
    if (has_flag(*monster, CF_UNDETECTABLE)) continue;
    for (ListNode *held = monster->pack; held != nullptr; held = held->next) {
      const ItemRec *item = static_cast<const ItemRec *>(held->data);
      if (item->class_char != GOLD) continue;
      // Carried gold is drawn at its holder's position, since the carried item has no place of its
      // own on the map.
      mvwaddch(overlay_window, monster->pos.y, monster->pos.x, static_cast<chtype>(GOLD));
      total += item->count;
    }
  }
  if (total <= 0) {
    show_message("You begin to feel a pull downward");
    return;
  }
  mark_known(8, identify);
  show_detection_display();
  show_message("You begin to feel greedy and you sense gold.");
}

void teleportation(bool cursed, bool blessed, int32_t identify) {
  mark_known(kScrollTeleportation, identify);
  if (cursed) {
    // The clock jumps ahead about threefold each time; it stops at its limit.
    const int64_t steps = std::max<int64_t>(turn_counter / kTurnsPerDifficulty + 1, depth);
    // At turn 1200 and depth 2 there are 3 steps, so the clock goes to 5400. The product is formed
    // in 64 bits because it can pass the 32-bit limit before it is capped.
    turn_counter = static_cast<int32_t>(std::min<int64_t>(steps * kBanishTurnsPerLevel, INT32_MAX));
    if (bottom_level > 0) depth = bottom_level;
    // Remembered before building, because the new level may change it; the monsters are roused
    // only when it stayed the same.
    const int32_t stocked = stocked_depth;
    build_level(LEVEL_NORMAL);
    draw_status_line(true);
    msg_col = 0;
    show_message("You are banished to the lower regions.");
    if (stocked_depth == stocked) rouse_all_monsters(true, true);
  } else if (blessed) {
    const int32_t r = next_random() % 4;
    // Moves up 1 to 4 levels but not above the first: from depth 6 with a draw of 1 the hero
    // arrives at 3.
    depth = std::max(depth + r - 4, 1);
    // Must be lowered before the level is built, since build_level_rooms puts gold only on levels
    // at least this deep.
    stocked_depth = depth;
    // Each level of the move also takes 600 turns off the clock, 1800 for a move of three, with 0
    // as the lowest value.
    turn_counter = std::max(turn_counter - (4 - r) * kTurnsPerDifficulty, 0);
    msg_col = 0;
    build_level(LEVEL_NORMAL);
    show_message("You are whisked away to another region.");
  } else {
    teleport_hero();
  }
}

void remove_curse(bool cursed, bool blessed, int32_t identify) {
  if (cursed) {
    for (ListNode *node = hero.pack; node != nullptr; node = node->next) {
      ItemRec *item = static_cast<ItemRec *>(node->data);
      // A blessing absorbs the curse: a blessed item only loses its blessing, and the others
      // become cursed.
      if ((item->item_flags & IF_BLESSED) != 0)
        item->item_flags &= ~IF_BLESSED;
      else
        item->item_flags |= IF_CURSED;
    }
    show_message("The smell of fire and brimstone fills the air.");
  } else if (blessed) {
    for (ListNode *node = hero.pack; node != nullptr; node = node->next)
      static_cast<ItemRec *>(node->data)->item_flags &= ~IF_CURSED;
    show_message("Your pack glistens brightly");
  } else {
    ListNode *chosen = choose_pack_item(hero.pack, "remove the curse on", kAnyKind, false, false);
    if (chosen != nullptr) {
      ItemRec *item = static_cast<ItemRec *>(chosen->data);
      item->item_flags &= ~IF_CURSED;
      show_message("Removed the curse from %s", describe_item(item, true));
    }
  }
  mark_known(kScrollRemoveCurse, identify);
}

void petrification() {
  const int ch = map_char(hero.pos.y, hero.pos.x);
  // strchr also finds the ending zero of its text, so a zero character has to be ruled out
  // separately.
  if (strchr("$>{}~`", ch) != nullptr && ch != '\0') {
    int32_t found = -1;
    for (int32_t i = 0; i < trap_count && i < kMaxTraps; ++i)
      if (traps[i].pos == hero.pos) found = i;
    if (found < 0) {
      show_message("What a strange trap!");
    } else {
      // Closes the gap by moving the later traps down one place: with five traps and number 1
      // removed, 2 to 4 move to 1 to 3.
      std::copy(traps + found + 1, traps + trap_count, traps + found);
      trap_count--;
    }
  } else if (ch != '#' && ch != '&' && ch != '+' && ch != '.') {
    // On a square of any other sort nothing happens, and there is no message either.
    return;
  }
  show_message("The dungeon begins to rumble and shake!");
  mvaddch(hero.pos.y, hero.pos.x, ' ');
  if (has_flag(hero, CF_PASSES_WALLS)) {
    // The fuse must go together with the flag, or it would still fire later for a dizziness that
    // is already over.
    cancel_fuse(end_dizziness);
    clear_flag(hero, CF_PASSES_WALLS);
    show_message("Your dizzy feeling leaves you.");
  }
  // The hero now counts as standing inside rock, a state in which apply_scroll_effect refuses
  // further reading.
  set_flag(hero, CF_IN_WALL);
}

void cure_disease(int32_t identify) {
  const bool diseased = has_flag(hero, CF_DISEASED);
  const bool infested = has_flag(hero, CF_INFESTED);
  const bool rotting = has_flag(hero, CF_ROTTING);
  // A healthy hero notices nothing, so the scroll kind stays unknown.
  if (!diseased && !infested && !rotting) return;
  if (diseased) {
    // The timed ending is cancelled and then run at once by hand, so that it takes place now and
    // not a second time later.
    cancel_fuse(end_disease);
    end_disease(nullptr);
  }
  if (infested) {
    show_message("%s", opt_terse ? "You feel yourself improving."
                                 : "You begin to feel yourself improving again.");
    parasite_loss = 0;
    clear_flag(hero, CF_INFESTED);
  }
  if (rotting) {
    show_message("You feel your skin returning to normal.");
    clear_flag(hero, CF_ROTTING);
  }
  mark_known(kScrollCureDisease, identify);
}

void protection(bool cursed, int32_t identify) {
  show_message("You are granted the power of protection.");
  ListNode *chosen = choose_pack_item(hero.pack, "protect", kProtectFilter, false, false);
  if (chosen != nullptr) {
    ItemRec *item = static_cast<ItemRec *>(chosen->data);
    msg_col = 0;
    if (!cursed) {
      item->item_flags |= IF_PROTECTED;
      show_message("Protected %s.", describe_item(item, true));
    } else {
      // Recorded before the flags are cleared below, because the test for a visible change still
      // needs it.
      const bool was_blessed = (item->item_flags & IF_BLESSED) != 0;
      bool changed = false;
      if (item->class_char == WEAPON) {
        if (item->hit_bonus > 0) item->hit_bonus = 0, changed = true;
        if (item->damage_bonus > 0) item->damage_bonus = 0, changed = true;
      }
      if (item->class_char == ARMOUR && item->value > 10) item->value = 10, changed = true;
      if ((item->item_flags & IF_PROTECTED) != 0) changed = true;
      item->item_flags &= ~(IF_PROTECTED | IF_BLESSED);
      // When the cursed scroll had nothing to take away, it returns before the kind is marked
      // known.
      if (!was_blessed && !changed) return;
      show_message("Your %s glows red for a moment", describe_item(item, true));
    }
  }
  mark_known(kScrollProtection, identify);
}

void trap_finding(int32_t identify) {
  // With no traps on the level there is no message, and the scroll is not recognised.
  if (trap_count <= 0) return;
  for (int32_t i = 0; i < trap_count && i < kMaxTraps; ++i) {
    TrapRec &trap = traps[i];
    if ((trap.flags & TRAP_FOUND) != 0) continue;
    trap.flags |= TRAP_FOUND;
    // A trap out of sight is flagged as found but not drawn at this point.
    if (is_spot_visible(trap.pos.y, trap.pos.x))
      mvwaddch(view_window, trap.pos.y, trap.pos.x,
               static_cast<chtype>(static_cast<unsigned char>(trap.kind)));
  }
  show_message("You sense the presence of traps");
  mark_known(kScrollTrapFinding, identify);
}

void runes() {
  show_message("The scroll explodes in a ball of fire!");
  // Fire resistance protects the pack as well as the hero, because this returns before the burning
  // starts.
  if (has_flag(hero, CF_FIRE_RESISTANT)) {
    show_message("The fire does not seem to affect you");
    return;
  }
  explode_creature(&hero);
  if (hero.stats.hp <= 0) show_death_screen(kCauseRunes);
  for (ListNode *node = hero.pack; node != nullptr;) {
    // The following node is fetched first, since a burnt scroll's node is freed within this pass.
    ListNode *next = node->next;
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    // Rolls of 1 to 18 burn the scroll, so each one has a 90 in 100 chance of being lost.
    if (item->class_char == SCROLL && roll_dice(1, 20) < 19) {
      char name[256];
      snprintf(name, sizeof name, "%s", describe_item(item, true));
      name[0] = static_cast<char>(toupper(static_cast<unsigned char>(name[0])));
      show_message("%s burns up!", name);
      // The count is kept apart from the list, so it has to be lowered whenever a node is taken
      // out.
      pack_count--;
      unlink_node(hero.pack, node);
      free_item_node(node);
    }
    node = next;
  }
}

// Invisible and shadowy monsters need the hero's special sight, and the square itself must be
// visible too.
bool sees_monster(const CreatureRec &monster) {
  const bool sees_invisible = has_flag(hero, CF_SEES_INVISIBLE);
  if (has_flag(monster, CF_INVISIBLE) && !sees_invisible) return false;
  if (has_flag(monster, CF_SHADOWY) && !sees_invisible) return false;
  return is_spot_visible(monster.pos.y, monster.pos.x);
}

void charm(CreatureRec &monster) {
  // Only a monster the hero can see gives messages or is drawn out of hiding; the charm itself
  // works either way.
  if (sees_monster(monster)) {
    if (has_flag(monster, CF_LURKING)) {
      clear_flag(monster, CF_LURKING);
      show_message("Woah!");
    }
    show_message("The eyes of %s glaze over!",
                 format_creature_name(describe_monster_state(&monster), false));
  }
  set_flag(monster, CF_CHARMED);
  set_monster_goal(&monster, &hero.pos);
  monster.action = kActionNone;
  if (has_flag(monster, CF_SUFFOCATING)) {
    clear_flag(monster, CF_SUFFOCATING);
    // Without this the hero would still suffocate later, although the monster has let go.
    cancel_fuse(die_of_suffocation);
  }
  if (has_flag(monster, CF_HOLDING)) {
    clear_flag(monster, CF_HOLDING);
    // Several monsters can hold the hero at once, so the hero comes free only when the last one
    // lets go.
    hold_count = std::max(hold_count - 1, 0);
    if (hold_count == 0) clear_flag(hero, CF_HELD);
  }
  // A hero running from this very monster has no reason to flee any more; flight from another
  // square continues.
  if (has_flag(hero, CF_FLEEING) && hero.destination != nullptr && *hero.destination == monster.pos)
    clear_flag(hero, CF_FLEEING);
}

void charm_monster(bool blessed) {
  constexpr int kSquares = 9;
  int32_t left[kSquares];
  for (int i = 0; i < kSquares; ++i) left[i] = i;
  int32_t remaining = kSquares;
  int32_t modifier = 0;
  int32_t charmed = 0;
  const int32_t wanted = blessed ? 2 : 1;
  while (remaining > 0 && charmed < wanted) {
    const int32_t pick = next_random() % remaining;
    const int32_t d = left[pick];
    // The last remaining number fills the place of the one drawn, so no square comes up twice. If
    // the first pick is 2, square 2 is drawn, place 2 receives 8, and eight remain.
    left[pick] = left[--remaining];
    // The numbers 0 to 8 cover the block around the hero row by row: 5 is the square to the right,
    // and 4 is the hero's own.
    const int32_t x = hero.pos.x + d % 3 - 1;
    const int32_t y = hero.pos.y + d / 3 - 1;
    if (!on_map(y, x)) continue;
    if (!is_monster_letter(monster_char(y, x))) continue;
    CreatureRec *monster = find_monster_at(y, x);
    if (monster == nullptr || has_flag(*monster, CF_CHARMED) || has_flag(*monster, CF_UNIQUE) ||
        has_flag(*monster, CF_UNDEAD))
      continue;
    if (blessed) modifier -= 3;
    // A negative modifier raises the number the monster must roll. For the first monster, a
    // blessed scroll and charisma 16 give -3 - 1 = -4, so it needs 4 more to resist.
    modifier += (13 - hero.stats.cha) / 3;
    if ((hero.class_index == kRanger || hero.class_index == kPaladin) &&
        !has_flag(*monster, CF_AGGRESSIVE))
      modifier -= 3;
    if (roll_saving_throw(4, monster, modifier)) continue;
    charm(*monster);
    charmed++;
  }
  if (charmed == 0) nothing_happens();
}

// Hands the effect to the routine for its kind, passing along only the states that routine uses.
// Whether the kind becomes known is decided there or in the case itself, often only after a
// visible result; some kinds, such as 0 and 7, never mark it. The default case takes the numbers
// above 18, so the caller must have checked the range.
void scroll_effect(int32_t kind, bool cursed, bool blessed, int32_t identify) {
  switch (kind) {
    case 0:
      show_message("Your hands begin to glow red");
      set_flag(hero, CF_CONFUSES);
      break;
    case kScrollMagicMapping:
      magic_mapping(identify);
      break;
    case 2:
      // The kind becomes known only when the light routine reports success.
      if (set_room_light(blessed, cursed)) mark_known(kind, identify);
      break;
    case 3:
      hold_monster(cursed, blessed);
      break;
    case 4:
      sleep_scroll(cursed, identify);
      break;
    case kScrollEnchantment:
      enchantment(cursed, blessed, identify);
      break;
    case kScrollIdentify:
      identify_scroll(blessed, identify);
      break;
    case 7:
      show_message("You hear maniacal laughter in the distance.");
      break;
    case 8:
      gold_detection(identify);
      break;
    case kScrollTeleportation:
      teleportation(cursed, blessed, identify);
      break;
    case 10:
      create_monster_near(&hero, 0, true);
      reveal_room_at(hero.pos);
      break;
    case kScrollRemoveCurse:
      remove_curse(cursed, blessed, identify);
      break;
    case 12:
      petrification();
      break;
    case kScrollGenocide:
      show_message("You have been granted the boon of genocide!--More--");
      await_key_press(' ');
      show_message("");
      genocide_monster_kind();
      mark_known(kind, identify);
      break;
    case kScrollCureDisease:
      cure_disease(identify);
      break;
    case kScrollAcquirement:
      show_message("You have been endowed with the power of creation.");
      mark_known(kind, identify);
      create_item_interactive();
      break;
    case kScrollProtection:
      protection(cursed, identify);
      break;
    case kScrollTrapFinding:
      trap_finding(identify);
      break;
    case 18:
      runes();
      break;
    default:
      charm_monster(blessed);
      break;
  }
}

}  // namespace

// A negative kind is the read command and goes through two calls: the first starts the reading,
// and a later one, with the action still set, takes the scroll and applies it. A kind of zero or
// more applies the effect directly with the given flags and no scroll, which is why read may stay
// null to the end.
void apply_scroll_effect(int32_t kind, uint32_t flags, int32_t identify) {
  ListNode *read = nullptr;
  if (kind < 0) {
    const char *refusal = has_flag(hero, CF_BLIND) ? "You can't see to read anything"
                          : has_flag(hero, CF_IN_WALL)
                              ? "You can't see the scroll while inside rock!"
                              : nullptr;
    if (refusal != nullptr) {
      show_message("%s", refusal);
      took_time = false;
      // A reading cut short leaves the scroll in the pack.
      if (hero.action == kActionRead) hero.action = kActionNone, hero.item_in_use = nullptr;
      return;
    }
    if (hero.action != kActionRead) {
      begin_item_use("read", kReadFilter, SCROLL, kActionRead);
      return;
    }
    read = take_item_in_use();
    if (read == nullptr) return;
    show_message("As you read the scroll, it vanishes.");
    const ItemRec *item = static_cast<const ItemRec *>(read->data);
    kind = item->kind_index;
    flags = item->item_flags;
  }
  // Checked before scroll_known and scroll_guess are indexed by kind below.
  if (kind >= kScrollKinds) {
    show_message("What a puzzling scroll!");
    if (read != nullptr) free_item_node(read);
    return;
  }
  scroll_effect(kind, (flags & IF_CURSED) != 0, (flags & IF_BLESSED) != 0, identify);
  // The effect may have moved the hero or changed the surroundings, so view and status are
  // refreshed afterwards.
  look_around(true, false);
  draw_status_line(false);
  if (identify != 0) settle_kind_guess(read, scroll_known[kind], scroll_guess[kind]);
  if (read != nullptr) {
    // Freed only here because settling the guess name still receives the node; the load is worked
    // out again once the scroll is gone.
    free_item_node(read);
    update_encumbrance(false, &hero);
  }
}

void genocide_monster_kind() {
  const int32_t kind = ask_monster_kind(false, "wipe out");
  // Zero counts as no choice as well, so the first entry of the kind table cannot be wiped out
  // here.
  if (kind <= 0) {
    show_message("");
    return;
  }
  wipe_out_monster_kind(kind);
}

void wipe_out_monster_kind(int32_t kind) {
  if (kind <= 0 || kind >= kMonsterKinds) return;
  for (ListNode *node = monster_list; node != nullptr;) {
    // Fetched before the kill, after which the current node can no longer be relied on.
    ListNode *next = node->next;
    if (static_cast<const CreatureRec *>(node->data)->kind_index == kind)
      kill_monster(node, false, false, true);
    node = next;
  }
  msg_col = 0;
  // Clearing both entries goes with killing the living ones, so the tables and the level agree
  // that the kind is gone.
  monster_made[kind] = 0;
  monster_wanders[kind] = 0;
  const char *name = monster_kind_name(kind);
  show_message("You have wiped out the %s.", name != nullptr ? name : "monster");
}
