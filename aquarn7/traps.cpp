// Traps and shimmering pools: what a trap does to the hero or a monster that
// steps on it, its name, the hero setting traps and dipping items in pools.
#include <chance.h>
#include <combat.h>
#include <curses.h>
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
#include <monsters.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <rooms.h>
#include <saving_throws.h>
#include <signals.h>
#include <squares.h>
#include <surroundings.h>
#include "windows.h"
#include <traps.h>
#include "turn_state.h"
#include <wizard.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Springing looks up the trap on a square, marks it found and applies its effect to the hero or to
// the monster standing there. Setting a trap and dipping an item each take two calls: the first
// stores the choice, an action code and a delay in the creature, and the second, recognised by
// that code, does the work. A pool acts on the hero only once something has been dipped in it.
// This flag becomes true when a pool has carried the hero elsewhere, and it is not reset here.
bool trap_moved_hero = false;

namespace {

// Ring and miscellaneous kinds that change what a trap does.
constexpr int32_t kRingStealth = 12;
constexpr int32_t kBootsOfElvenkind = 3;
constexpr int32_t kBracersOfDefense = 4;
constexpr int32_t kCloakOfProtection = 8;
constexpr int32_t kDustOfDisappearance = 10;
constexpr int32_t kDustOfChoking = 11;

// Causes of death by trap.
constexpr int16_t kDeathDrowning = -9;

// Action codes that mark the second call of a task begun earlier; the first call stores them along
// with the delay.
constexpr int16_t kActionSetTrap = '^';
constexpr int16_t kActionDip = 'D';
// Limit on planting attempts, apart from the limit on the trap array itself.
constexpr int32_t kTrapsPerLevel = 7;
constexpr int kTeleportPicks = 5000;

// The trap choices of "^": name, character and the ticks of setting, per
// movement of the hero. The last three are for the wizard.
struct TrapChoice {
  const char *name;
  char kind;
  int32_t ticks;
};
// The position is the menu key: '1' picks the first row. The wizard's rows must stay last, because
// players are offered only the first six.
constexpr TrapChoice kTrapChoices[9] = {
    {"Trap Door", '>', 20},  {"Bear Trap", '}', 5},     {"Sleep Trap", '$', 6},
    {"Arrow Trap", '{', 5},  {"Teleport Trap", '~', 8}, {"Dart Trap", '`', 5},
    {"Magic pool", '"', 10}, {"Maze Trap", '\'', 10},   {"Trading Post", '^', 10},
};
constexpr int32_t kPlayerChoices = 6;

// Names of the trap kinds: the terse name and the found-a-trap sentence.
struct TrapName {
  char kind;
  const char *terse;
  const char *full;
};
// The trading post's '^' has no row, so asking for its name gives an empty string.
constexpr TrapName kTrapNames[8] = {
    {'>', "A trapdoor.", "You found a trapdoor."},
    {'}', "A beartrap.", "You found a beartrap."},
    {'$', "A sleeping gas trap.", "You found a sleeping gas trap."},
    {'{', "An arrow trap.", "You found an arrow trap."},
    {'~', "A teleport trap.", "You found a teleport trap."},
    {'`', "A dart trap.", "You found a poison dart trap."},
    {'"', "A shimmering pool.", "You found a shimmering pool"},
    {'\'', "A maze entrance.", "You found a maze entrance"},
};

bool wears_misc(int slot, int32_t kind) {
  const ItemRec *item = worn_misc[slot];
  // Kind numbers count within a class, so the class has to match as well.
  return item != nullptr && item->class_char == MISC_MAGIC && item->kind_index == kind;
}

// Whether the hero sees a monster on a trap square.
bool hero_sees_monster_on(const CreatureRec *monster, GridPos at) {
  if (!is_spot_visible(at.y, at.x)) return false;
  // A hero who sees invisible skips both tests. Otherwise a shadowy monster is missed on 90 rolls
  // in 100, so two calls for the same monster can differ.
  if (!has_flag(hero, CF_SEES_INVISIBLE) &&
      (has_flag(*monster, CF_INVISIBLE) ||
       (has_flag(*monster, CF_SHADOWY) && next_random() % 100 < 90)))
    return false;
  return !has_flag(*monster, CF_LURKING) || hero_wears_ring(kRingAlertness);
}

// The monster's name for a message about it.
const char *name_of(const CreatureRec *monster, bool capital) {
  return format_creature_name(describe_monster_state(monster), capital);
}

// Takes a monster's letter off the map view and the monster window.
void lift_monster_letter(const CreatureRec *monster) {
  const GridPos p = monster->pos;
  // The view is restored only where a monster letter is showing; anything else there is left
  // alone. The monster window is cleared in either case.
  if (is_monster_letter(view_char(p.y, p.x)))
    mvwaddch(view_window, p.y, p.x, static_cast<chtype>(monster->under_char));
  mvwaddch(monster_window, p.y, p.x, ' ');
}

// A monster leaves through the floor and arrives on the next level; those
// that were after it turn on the hero.
void fall_to_next_level(ListNode *node) {
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  release_monster_effects(monster);
  lift_monster_letter(monster);
  // A summoner that has used its call gets it back for the next level.
  if (has_flag(*monster, CF_HAS_SUMMONED)) {
    clear_flag(*monster, CF_HAS_SUMMONED);
    set_flag(*monster, CF_SUMMONS);
  }
  set_flag(*monster, CF_LEFT_LEVEL);
  // The node moves between lists and is not freed. It is out of the monster list before the loop
  // below, which therefore meets only those staying behind.
  unlink_node(monster_list, node);
  link_node_front(followers, node);
  for (ListNode *n = monster_list; n != nullptr; n = n->next) {
    CreatureRec *other = static_cast<CreatureRec *>(n->data);
    // Destinations are pointers to positions, so a pursuer left as it is would go on tracking the
    // square of a monster on another level.
    if (other->destination == &monster->pos) {
      other->destination = &hero.pos;
      other->was_shot = false;
      clear_flag(*other, CF_FLEEING);
    }
  }
  clear_flag(*monster, CF_FLEEING);
  monster->destination = &hero.pos;
}

void remove_from_lights(CreatureRec *monster, RoomRec *room, bool seen) {
  // A monster in a passage has no room and so no light to take away.
  if (room == nullptr) return;
  for (ListNode *n = room->lights; n != nullptr; n = n->next)
    if (n->data == monster) {
      unlink_node(room->lights, n);
      // Only the list node goes; the monster itself lives on. The loop must end here, since the
      // node it stands on is freed.
      free_bare_node(n);
      break;
    }
  // With the last light gone the room loses its lit mark, and it is redrawn only if the hero was
  // watching.
  if (room->lights == nullptr) {
    room->flags &= ~ROOM_LIT_BY_MONSTER;
    if (seen) reveal_room_at(hero.pos);
  }
}

// Moves a monster to a random floor square of the level; with no floor found
// it stays where it is.
void teleport_monster(CreatureRec *monster, bool seen) {
  GridPos spot{};
  bool found = false;
  for (int tries = 0; tries < kTeleportPicks && !found; ++tries) {
    pick_room_square(&rooms[pick_random_room()], &spot);
    found = char_at(spot.y, spot.x) == '.';
  }
  // Fallback when the random picks all miss: the first free floor square, room by room.
  for (int32_t r = 0; r < kRoomCount && !found; ++r) {
    const RoomRec &room = rooms[r];
    if (room_is_absent(room)) continue;
    for (int32_t y = room.y + 1; y < room.y + room.height - 1 && !found; ++y)
      for (int32_t x = room.x + 1; x < room.x + room.width - 1 && !found; ++x) {
        spot = GridPos{x, y};
        found = char_at(y, x) == '.';
      }
  }
  if (!found) return;
  // The letter and the light must go while pos still names the old square.
  lift_monster_letter(monster);
  const bool shines = has_flag(*monster, CF_SHINES);
  if (shines) remove_from_lights(monster, find_room_at(&monster->pos), seen);
  monster->pos = spot;
  mvwaddch(monster_window, spot.y, spot.x, static_cast<chtype>(monster->letter));
  // The letter went only to the monster window, so the view still gives what lies beneath.
  monster->under_char = static_cast<char>(view_char(spot.y, spot.x));
  if (shines) {
    RoomRec *room = find_room_at(&spot);
    if (room != nullptr) {
      add_room_light(room, monster);
      // A list of one means the room had no other shining monster, so its look has just changed.
      if (is_spot_visible(spot.y, spot.x) && room->lights->next == nullptr)
        reveal_room_at(hero.pos);
    }
  }
  if (seen) show_message("%s seems to have disappeared!", name_of(monster, true));
}

void spring_on_hero(TrapRec *trap) {
  switch (trap->kind) {
    case '$':
      show_message("A strange white mist envelops you.");
      // The ring of alertness leaves only the message.
      if (!hero_wears_ring(kRingAlertness)) {
        show_message("You fall asleep.");
        hero.delay = static_cast<int16_t>(hero.delay + 7 * movement(&hero));
        hero.action = kActionHelpless;
      }
      break;
    case '}':
      // A roll of 0 to 24 under dexterity avoids the trap: 15 escapes 15 times in 25. The stealth
      // ring always does.
      if (next_random() % 25 < hero.stats.dex || hero_wears_ring(kRingStealth)) {
        show_message("You pass a bear trap.");
      } else {
        hero.delay = static_cast<int16_t>(hero.delay + 17 * movement(&hero));
        hero.action = kActionHelpless;
        show_message("You are caught in a bear trap.");
      }
      break;
    case '~':
      teleport_hero();
      break;
    case '"': {
      const int32_t r = next_random() % 100;
      // A pool nothing has been dipped in leaves the hero alone.
      if ((trap->flags & TRAP_USED) == 0) break;
      if (r < 30) {
        teleport_hero();
        // Below 30 the hero is teleported, 30 to 44 take him up, 45 to 69 down, 70 to 95 do
        // nothing and 96 to 99 drown him. Above depth 3 there is no way up, so 30 to 69 all lead
        // down.
        trap_moved_hero = true;
      } else if (r < 45 && depth >= 3) {
        // Goes up one or two levels; from depth 3 or more this cannot reach 0.
        depth -= 1 + next_random() % 2;
        stocked_depth = depth;
        build_level(LEVEL_NORMAL);
        trap_moved_hero = true;
        show_message("You here a faint groan from below.");
      } else if (r < 70) {
        depth += 1 + next_random() % 4;
        build_level(LEVEL_NORMAL);
        trap_moved_hero = true;
        show_message("You find yourself in strange surroundings.");
      } else if (r >= 96) {
        show_message("Oh no!!! You drown in the pool!!! --More--");
        await_key_press(' ');
        show_death_screen(kDeathDrowning);
      }
      break;
    }
    default:
      spring_common_trap_on_hero(trap);
      break;
  }
}

// Hit points a monster loses to a trap; at 0 or below it dies there.
bool monster_survives(ListNode *node, CreatureRec *monster, int32_t damage, bool seen,
                      const char *killed) {
  // After false the monster has been killed, so the caller must not touch it or its node again.
  // The text in killed is used as a format and needs one %s for the name.
  monster->stats.hp -= damage;
  if (monster->stats.hp > 0) return true;
  if (seen) show_message(killed, name_of(monster, false));
  kill_monster(node, false, false, true);
  return false;
}

void spring_on_monster(TrapRec *trap, ListNode *node, CreatureRec *monster, bool seen) {
  switch (trap->kind) {
    case '>':
      if (seen) show_message("%s fell into a trap!", name_of(monster, true));
      // Unique monsters take no damage from the fall and always reach the next level.
      if (!has_flag(*monster, CF_UNIQUE)) {
        monster->stats.hp -= roll_dice(1, 10);
        if (monster->stats.hp <= 0) {
          kill_monster(node, false, false, false);
          // Leaves the switch before the fall, which would otherwise move a node already killed.
          break;
        }
      }
      fall_to_next_level(node);
      break;
    case '\'':
      if (seen) show_message("%s fell into a trap!", name_of(monster, true));
      // The maze carries only unique monsters to the next level; others are removed from play.
      if (has_flag(*monster, CF_UNIQUE))
        fall_to_next_level(node);
      else
        kill_monster(node, false, false, false);
      break;
    case '$':
      if (seen) show_message("A strange white mist envelops %s.", name_of(monster, false));
      if (has_flag(*monster, CF_UNDEAD)) {
        if (seen) show_message("The mist doesn't seem to affect %s.", name_of(monster, false));
      } else {
        monster->delay = static_cast<int16_t>(monster->delay + 7 * movement(monster));
        monster->action = kActionHelpless;
      }
      break;
    case '{':
      // The shot is rolled with the monster's own class and one level less; the dart below uses
      // one level more.
      if (roll_to_hit(monster->class_index, monster->stats.level - 1, monster->stats.ac, 1)) {
        if (seen) show_message("An arrow shot %s.", name_of(monster, false));
        monster_survives(node, monster, roll_dice(1, 6), seen, "The arrow killed %s.");
      } else {
        if (seen) show_message("An arrow shoots by %s.", name_of(monster, false));
        // Only a miss leaves an arrow behind.
        drop_spent_arrow(trap->pos);
      }
      break;
    case '`':
      if (roll_to_hit(monster->class_index, monster->stats.level + 1, monster->stats.ac, 1)) {
        if (seen)
          show_message("A small dart just hit %s in the shoulder.", name_of(monster, false));
        // The poison save is rolled only if the dart itself did not kill.
        if (monster_survives(node, monster, roll_dice(1, 4), seen, "The dart killed %s.") &&
            !roll_saving_throw(0, monster, 0)) {
          // Halving rounds down: 5 points become 2, but 1 becomes 0. The zero-damage call that
          // follows is there to catch that death.
          monster->stats.hp /= 2;
          monster_survives(node, monster, 0, seen, "The dart killed %s.");
        }
      } else if (seen) {
        show_message("A small dart whizzes by %s's ear and vanishes.", name_of(monster, false));
      }
      break;
    case '}':
      if (next_random() % 25 < monster->stats.dex) {
        if (seen) show_message("%s passes a bear trap.", name_of(monster, true));
      } else {
        monster->delay = static_cast<int16_t>(monster->delay + 17 * movement(&hero));
        monster->action = kActionHelpless;
        if (seen) show_message("%s is caught in a bear trap.", name_of(monster, true));
      }
      break;
    case '~':
      teleport_monster(monster, seen);
      break;
    case '"': {
      const int32_t r = next_random() % 100;
      // Below 30 the monster drowns and from 30 to 59 it disappears; both end in its removal and
      // differ only in the message. From 60 up nothing happens.
      if (r < 60) {
        if (seen)
          show_message(r < 30 ? "%s drowned in the pool!" : "%s disappeared!",
                       name_of(monster, true));
        kill_monster(node, false, false, true);
      }
      break;
    }
    default:
      break;
  }
}

// Reads a key of the trap menu; control-C and 0 ask to quit and are escape.
int read_menu_key() {
  int key = read_command_key(view_window);
  if (key >= 'A' && key <= 'Z') key += 'a' - 'A';
  return key;
}

void show_trap_list(int32_t n) {
  werase(overlay_window);
  for (int32_t i = 0; i < n; ++i)
    mvwprintw(overlay_window, i + 2, 0, "[%d] %s", i + 1, kTrapChoices[i].name);
  // Written last so the cursor comes to rest after the question.
  mvwaddstr(overlay_window, 0, 0, "Which kind of trap do you wish to set? ");
  if (opt_overlay)
    show_overlay_window(wizard ? 12 : 9, 41, 0, 39, 0);
  else
    wrefresh(overlay_window);
}

void close_trap_list(bool listed) {
  if (listed) {
    // Touching the window forces a full redraw, since curses would otherwise see no change beneath
    // the list.
    touchwin(view_window);
    wrefresh(view_window);
  }
  show_message("");
}

// The first phase of "^": the choice of trap; its key, or 0 for none.
int choose_trap_kind() {
  const int32_t n = wizard ? 9 : kPlayerChoices;
  show_message("Which kind of trap do you wish to set? (* for a list): ");
  bool listed = false;
  for (;;) {
    const int key = read_menu_key();
    if (key == kEscape) {
      close_trap_list(listed);
      // Giving up the choice costs no turn.
      took_time = false;
      return 0;
    }
    if (key == '*') {
      // A second '*' does not draw the list again.
      if (!listed) show_trap_list(n);
      listed = true;
      continue;
    }
    // With six choices '7' is refused; with nine every digit from '1' to '9' passes.
    if (key >= '1' && key < '1' + n) {
      close_trap_list(listed);
      return key;
    }
    char text[64];
    snprintf(text, sizeof text, "Please enter a selection between 1 and %d:  ", n);
    if (listed) {
      mvwaddstr(overlay_window, 0, 0, text);
      if (opt_overlay)
        show_overlay_window(wizard ? 12 : 9, 45, 0, 43, 0);
      else
        wrefresh(overlay_window);
    } else {
      // Lets the new prompt take the place of the old one on the message line.
      msg_col = 0;
      show_message("%s", text);
    }
  }
}

// Blank, passage and floor only, so a trap cannot cover an item, a door or another visible trap.
bool can_hold_trap(int ch) { return ch == ' ' || ch == '#' || ch == '.'; }

}  // namespace

const char *name_trap_kind(int ch) {
  for (const TrapName &name : kTrapNames)
    if (name.kind == ch) return opt_terse ? name.terse : name.full;
  return "";
}

int spring_trap(CreatureRec *creature, GridPos position) {
  const bool is_hero = creature == &hero;
  // Worked out once and passed on, because the test may roll dice and the messages of one event
  // must agree.
  const bool seen = is_hero || hero_sees_monster_on(creature, position);
  TrapRec *trap = find_trap_at(position.y, position.x);
  if (trap == nullptr) return 0;
  // The boots ward off everything but pools, and only for the hero; flying spares any creature
  // from every kind. The trap then stays unmarked and the result is 0.
  if ((is_hero && trap->kind != '"' && wears_misc(kBootsSlot, kBootsOfElvenkind)) ||
      has_flag(*creature, CF_FLYING))
    return 0;
  trap->flags |= TRAP_FOUND;
  // Kept aside because a pool may build a new level, after which the trap record should not be
  // read.
  const char kind = trap->kind;
  if (is_hero) {
    // Stops a run or a repeated command, so the hero does not carry on by himself after the trap.
    running = false;
    repeat_count = 0;
    // Drawn before the effect, which may take the hero off this square or level.
    mvwaddch(view_window, position.y, position.x, static_cast<chtype>(kind));
    spring_on_hero(trap);
  } else {
    ListNode *node = nullptr;
    // The effects need the list node to unlink or kill the monster, so it is looked up by its
    // square.
    for (ListNode *n = monster_list; n != nullptr && node == nullptr; n = n->next)
      if (static_cast<CreatureRec *>(n->data)->pos == creature->pos) node = n;
    if (node != nullptr)
      spring_on_monster(trap, node, static_cast<CreatureRec *>(node->data), seen);
  }
  // Read afresh, since the hero may now stand somewhere else.
  wmove(view_window, hero.pos.y, hero.pos.x);
  // Drops keys typed ahead, which were meant for the situation before the trap.
  flushinp();
  return kind;
}

void plant_trap(CreatureRec *creature, int32_t y, int32_t x) {
  if (creature->class_index != kThief && creature->class_index != kAssassin) {
    show_message("Only thieves and assassins can set traps.");
    return;
  }
  // Read on both calls, so the square is tested again once the delay is over.
  const int here = map_char(y, x);
  if (!can_hold_trap(here)) {
    show_message("The trap failed!");
    return;
  }
  // First call: choose the kind and start the delay. Nothing is placed yet.
  if (creature->action != kActionSetTrap) {
    const int key = choose_trap_kind();
    if (key == 0) return;
    if (key == '1' && depth >= bottom_level) {
      show_message("There is no level below this one.");
      return;
    }
    // Carries the menu key over the delay to the second call.
    creature->spell_index = key;
    creature->action = kActionSetTrap;
    creature->item_in_use = nullptr;
    creature->delay = static_cast<int16_t>(kTrapChoices[key - '1'].ticks * movement(creature));
    return;
  }
  const int key = creature->spell_index;
  // The stored state is cleared before any test below, so success and failure both end the task.
  creature->action = kActionNone;
  creature->spell_index = 0;
  creature->item_in_use = nullptr;
  const int32_t bonus = creature->class_index == kThief ? 30 : 20;
  const ItemRec *gauntlets = worn_misc[kGauntletsSlot];
  int32_t skill = creature->stats.dex;
  // The gauntlets replace the creature's dexterity outright: 18, or 3 when cursed.
  if (wears_misc(kGauntletsSlot, kGauntletsOfDexterity))
    skill = (gauntlets->item_flags & IF_CURSED) != 0 ? 3 : 18;
  // The key is checked before it serves as an index into the choices.
  bool failed = trap_count >= kMaxTraps || key < '1' || key > '9';
  if (!failed) {
    failed = traps_planted >= kTrapsPerLevel || level_type == LEVEL_TRADING_POST;
    // Counts attempts, including those the roll below spoils.
    ++traps_planted;
  }
  // A thief of level 6 with dexterity 16 has 16 + 3 + 30 = 49, so rolls of 0 to 48 out of 80
  // succeed.
  if (!failed) failed = next_random() % 80 >= skill + creature->stats.level / 2 + bonus;
  if (failed) {
    show_message("The trap failed!");
    return;
  }
  const char kind = kTrapChoices[key - '1'].kind;
  mvaddch(y, x, static_cast<chtype>(kind));
  TrapRec &trap = traps[trap_count++];
  trap.kind = kind;
  // Keeps the character the trap now covers.
  trap.shown = static_cast<char>(here);
  trap.pos = GridPos{x, y};
  // Pools and trading posts are in plain sight from the start; other planted traps still have to
  // be found.
  trap.flags = TRAP_PLANTED | (kind == '"' || kind == '^' ? TRAP_FOUND : 0);
}

namespace {

bool is_worn(const ItemRec *item) {
  // Armour, miscellaneous items and rings count as worn. A weapon in hand does not, so it can be
  // dipped.
  if (item == worn_armour) return true;
  for (const ItemRec *slot : worn_misc)
    if (slot == item) return true;
  for (const ItemRec *slot : worn_rings)
    if (slot == item) return true;
  return false;
}

void mark_kind_known(ItemRec *item) {
  // The flag covers the whole kind, not this one item; a class without such a flag gives null and
  // is passed over.
  if (bool *known = kind_known_flag(item); known != nullptr) *known = true;
}

// The ring rule on a bonus: raised, lowered or left alone by the roll.
// Returns 0 for raised, 1 for lowered, 2 for unchanged.
int dip_bonus(ItemRec *item, int32_t r, int32_t raise_below, int32_t lower_below) {
  const bool cursed = (item->item_flags & IF_CURSED) != 0;
  if (r < raise_below) {
    // A cursed item starts afresh at +1 or +2, whatever it had: -3 becomes 1 or 2. An uncursed one
    // gains 1 or 2.
    item->value = cursed ? 1 + next_random() % 2 : item->value + 1 + next_random() % 2;
    item->item_flags &= ~IF_CURSED;
    return 0;
  }
  if (r < lower_below) {
    // The reverse: a cursed item sinks 1 or 2 further, while an uncursed +3 is not reduced but set
    // to -1 or -2.
    item->value = cursed ? item->value - 1 - next_random() % 2 : -1 - next_random() % 2;
    item->item_flags |= IF_CURSED;
    return 1;
  }
  return 2;
}

void dip_item(ItemRec *item) {
  // One roll decides between better, worse and unchanged for the whole dip; the amounts are rolled
  // separately.
  const int32_t r = next_random() % 100;
  const bool cursed = (item->item_flags & IF_CURSED) != 0;
  const int32_t k = item->kind_index;
  switch (item->class_char) {
    case POTION:
      mark_kind_known(item);
      show_message("The %s potion bubbles for a moment.", potion_colours[k]);
      break;
    case SCROLL:
      mark_kind_known(item);
      show_message("The '%s' scroll unfurls.", scroll_titles[k]);
      break;
    case WEAPON:
      // Half the rolls improve a weapon, 50 to 69 spoil it and the rest do nothing. Lifting a
      // curse resets both bonuses to 0 or 1 instead of adding to the bad ones.
      if (r < 50) {
        if (cursed) {
          item->hit_bonus = next_random() % 2;
          item->damage_bonus = next_random() % 2;
        } else {
          ++item->hit_bonus;
          ++item->damage_bonus;
        }
        item->item_flags &= ~IF_CURSED;
        show_message("The %s glows blue for a moment.", weapon_kind_table[k].name);
      } else if (r < 70) {
        if (cursed) {
          --item->hit_bonus;
          --item->damage_bonus;
        } else {
          item->hit_bonus = -1 - next_random() % 2;
          item->damage_bonus = -1 - next_random() % 2;
        }
        item->item_flags |= IF_CURSED;
        show_message("The %s glows red for a moment.", weapon_kind_table[k].name);
      } else {
        show_message("Nothing seems to happen.");
      }
      break;
    case ARMOUR:
      if (r < 50) {
        // Lower is better for armour: a cursed suit returns to its base or up to 2 below it,
        // others drop by 1 or 2.
        item->value = cursed ? armour_kind_base_ac(k) - next_random() % 3
                             : item->value - 1 - next_random() % 2;
        item->item_flags &= ~IF_CURSED;
        show_message("The %s glows blue for a moment", armour_kind_table[k].name);
      } else if (r < 75) {
        // Worse means higher: a suit not yet cursed goes to its base plus 0 to 2 and so loses any
        // earlier enchantment.
        item->value = cursed ? item->value + 1 + next_random() % 2
                             : armour_kind_base_ac(k) + next_random() % 3;
        item->item_flags |= IF_CURSED;
        show_message("The %s glows red for a moment.", armour_kind_table[k].name);
      } else {
        show_message("Nothing seems to happen.");
      }
      break;
    case STICK: {
      const int32_t charge = next_random() % 8;
      if (r < 50) {
        // Adds 1 to 8 charges.
        item->value += charge + 1;
        mark_kind_known(item);
        item->item_flags &= ~IF_CURSED;
        show_message("The %s %s glows blue for a moment.", stick_materials[k], stick_types[k]);
      } else if (r < 65) {
        // The roll itself, 50 to 64, is the number of charges lost. A stick with 20 is emptied;
        // the floor of 0 keeps the count from going negative.
        item->value = std::max(item->value - r, 0);
        mark_kind_known(item);
        // A blessing is used up first; only a stick without one becomes cursed.
        if ((item->item_flags & IF_BLESSED) != 0)
          item->item_flags &= ~IF_BLESSED;
        else
          item->item_flags |= IF_CURSED;
        show_message("The %s %s glows red for a moment.", stick_materials[k], stick_types[k]);
      } else {
        show_message("Nothing seems to happen.");
      }
      break;
    }
    case RING:
      // Rolls below 50 raise the bonus, 50 to 79 lower it, and 80 up leave it alone.
      dip_bonus(item, r, 50, 80);
      mark_kind_known(item);
      show_message("The %s ring vibrates for a moment.", ring_stones[k]);
      break;
    case MISC_MAGIC:
      mark_kind_known(item);
      // Of these items only the bracers and this cloak have a bonus to change, and the two dusts
      // are emptied. The other kinds just become known.
      if (k == kBracersOfDefense || k == kCloakOfProtection) {
        dip_bonus(item, r, 50, 80);
        show_message("The item vibrates for a moment.");
      } else if (k == kDustOfDisappearance || k == kDustOfChoking) {
        item->value = 0;
        show_message("The dust dissolves in the pool!");
      }
      break;
    default:
      show_message("The pool bubbles for a moment.");
      break;
  }
}

}  // namespace

void dip_in_pool() {
  TrapRec *pool = find_trap_at(hero.pos.y, hero.pos.x);
  if (pool == nullptr || pool->kind != '"') {
    show_message("I see no shimmering pool here");
    return;
  }
  // Tested on both calls, so a pool gives a single dip.
  if ((pool->flags & TRAP_USED) != 0) {
    show_message("This shimmering pool appears to have been used once already.");
    return;
  }
  if (hero.action != kActionDip) {
    ListNode *node = choose_pack_item(hero.pack, "dip", kAnyKind, false, false);
    if (node == nullptr) {
      show_message("");
      // Backing out of the choice costs no turn.
      took_time = false;
      return;
    }
    if (is_worn(static_cast<ItemRec *>(node->data))) {
      msg_col = 0;
      show_message("You'll have to take it off first.");
      return;
    }
    // The node is held over the delay and used on the second call.
    hero.item_in_use = node;
    hero.action = kActionDip;
    hero.delay = static_cast<int16_t>(3 * movement(&hero));
    return;
  }
  ListNode *node = hero.item_in_use;
  hero.item_in_use = nullptr;
  hero.action = kActionNone;
  // The pool is spent even if there is no item to dip. From now on it also acts on a hero who
  // steps in.
  pool->flags |= TRAP_USED;
  if (node == nullptr) return;
  ItemRec *item = static_cast<ItemRec *>(node->data);
  // Set before the dip, so the changed bonus shows on the item whatever the roll.
  item->item_flags |= IF_BONUS_KNOWN;
  dip_item(item);
  // Refreshes the hero's load once the dip is done.
  update_encumbrance(false, &hero);
}
