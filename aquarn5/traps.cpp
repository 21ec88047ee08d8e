// Traps and shimmering pools: what a trap does to the hero or a monster that
// steps on it, dipping items into a pool, the hero setting traps, and what
// finding a trap says.
#include <chance.h>
#include <combat.h>
#include <curses.h>
#include <death.h>
#include <equipment.h>
#include <fight_reports.h>
#include <files.h>
#include <game_state.h>
#include <hero_condition.h>
#include <hero_stats.h>
#include <item_kinds.h>
#include <kinds_setup.h>
#include <levels.h>
#include <lists.h>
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
#include <traps.h>
#include <turn_state.h>
#include <windows.h>
#include <wizard.h>

#include <cstdlib>

namespace {

// Ring and miscellaneous kinds that change what a trap does.
constexpr int32_t kRingAlertness = 5;
constexpr int32_t kRingStealth = 12;
constexpr int32_t kBootsOfElvenkind = 3;
constexpr int32_t kBracersOfDefense = 4;
constexpr int32_t kCloakOfProtection = 8;
constexpr int32_t kDustOfDisappearance = 10;
constexpr int32_t kDustOfChoking = 11;

// Causes of death by trap.
constexpr int16_t kDeathDrowning = -9;

constexpr int16_t kThiefClass = 3;
// Added to dexterity in plant_trap's roll out of 80, so it is worth 30 more winning numbers to
// that class.
constexpr int32_t kThiefTrapSkill = 30;
constexpr int32_t kPlantingsPerLevel = 8;
constexpr int kTeleportPicks = 5000;

// The traps of "^" by key "1" to "9"; the last three are for the wizard.
constexpr char kPlantedKinds[9] = {'>', '}', '$', '{', '~', '`', '"', '\'', '^'};
// Keys from "1" up to this count are accepted, so a player reaches only the first six entries of
// kPlantedKinds and a wizard all nine.
constexpr int kPlayerChoices = 6;
constexpr int kWizardChoices = 9;
constexpr const char *kTrapPrompt = "Which kind of trap do you wish to set? (* for a list): ";

// Tests the range only, not whether the kind has been identified; it guards the indexing of the
// kind tables below.
bool is_item_known_kind(int32_t kind, int32_t count) { return kind >= 0 && kind < count; }

// Whether the hero sees a monster where it stands.
bool hero_sees_monster(const CreatureRec *monster) {
  return is_spot_visible(monster->pos.y, monster->pos.x) && can_see_monster(*monster);
}

// Takes a monster's letter off the view and the monster window.
void lift_monster_letter(const CreatureRec *monster) {
  const GridPos p = monster->pos;
  // The view is restored only if a monster letter is showing there, so other contents of the
  // square stay. The monster window is cleared in either case.
  if (is_monster_letter(view_char(p.y, p.x)))
    mvwaddch(view_window, p.y, p.x, static_cast<chtype>(monster->under_char));
  mvwaddch(monster_window, p.y, p.x, ' ');
}

// Drops one monster from the room's list of light sources. Only the list node is freed, as the
// monster lives on, and the room keeps its lit flag while another source remains. A null room, for
// a monster outside any room, is accepted.
void remove_room_light(RoomRec *room, const CreatureRec *monster, bool seen) {
  if (room == nullptr) return;
  for (ListNode *n = room->lights; n != nullptr; n = n->next)
    if (n->data == monster) {
      unlink_node(room->lights, n);
      free_bare_node(n);
      break;
    }
  if (room->lights == nullptr) {
    room->flags &= ~ROOM_LIT_BY_MONSTER;
    if (seen) reveal_room_at(hero.pos);
  }
}

// Free floor for a teleported monster: no monster there, and not the hero's
// square (the hero is drawn on the view alone, so the map shows floor there).
bool is_free_floor(GridPos p) { return char_at(p.y, p.x) == '.' && !(p == hero.pos); }

// A free floor square of the level: random picks, then the first one a scan
// of the rooms finds; false when the level has none.
bool pick_teleport_square(GridPos *spot) {
  // The number of random picks is bounded so that a crowded level cannot hold the game here; the
  // ordered scan then settles whether any square is left.
  for (int tries = 0; tries < kTeleportPicks; ++tries) {
    pick_room_square(&rooms[pick_random_room()], spot);
    if (is_free_floor(*spot)) return true;
  }
  for (const RoomRec &room : rooms) {
    if (room_is_absent(room)) continue;
    for (int32_t y = room.y + 1; y < room.y + room.height - 1; ++y)
      for (int32_t x = room.x + 1; x < room.x + room.width - 1; ++x)
        if (is_free_floor(GridPos{x, y})) {
          *spot = GridPos{x, y};
          return true;
        }
  }
  return false;
}

// Moves a monster to a random floor square; with no floor it stays.
void teleport_monster(CreatureRec *monster, bool seen) {
  GridPos spot{};
  if (!pick_teleport_square(&spot)) return;
  // The letter and the light must go while pos still names the old square, since both are looked
  // up through it.
  lift_monster_letter(monster);
  const bool shines = has_flag(*monster, CF_SHINES);
  if (shines) remove_room_light(find_room_at(&monster->pos), monster, seen);
  monster->pos = spot;
  mvwaddch(monster_window, spot.y, spot.x, static_cast<chtype>(monster->letter));
  // Remembers what the view shows at the new square, for lift_monster_letter to put back when the
  // monster leaves it.
  monster->under_char = static_cast<char>(view_char(spot.y, spot.x));
  if (shines) {
    RoomRec *room = find_room_at(&spot);
    if (room != nullptr) {
      add_room_light(room, monster);
      // A list of one node means this monster is the room's only light source, so its arrival has
      // just lit the room and the view needs redrawing.
      if (is_spot_visible(spot.y, spot.x) && room->lights->next == nullptr)
        reveal_room_at(hero.pos);
    }
  }
  if (seen)
    show_message("The %s seems to have disappeared!", monster_kind_name(monster->kind_index));
}

// Applies the kinds handled specially for the hero and leaves the others to
// spring_common_trap_on_hero. Wherever a pool moves the hero, trap_moved_hero is set.
void spring_on_hero(TrapRec *trap) {
  switch (trap->kind) {
    case '}':
      // Dexterity 18 passes on 18 of the 25 results, and 25 or more passes every time. The ring is
      // looked at only when the roll fails.
      if (next_random() % 25 < hero.stats.dex || hero_wears_ring(kRingStealth)) {
        show_message("You pass a bear trap.");
      } else {
        hero.stuck_turns = static_cast<int16_t>(hero.stuck_turns + 3);
        show_message("You are caught in a bear trap.");
      }
      break;
    case '$':
      show_message("A strange white mist envelops you.");
      if (!hero_wears_ring(kRingAlertness)) {
        show_message("You fall asleep.");
        no_command += 4;
      }
      break;
    case '~':
      teleport_hero();
      break;
    case '"': {
      const int32_t r = next_random() % 100;
      // A pool stays harmless to the hero until something has been dipped in it, since
      // dip_item_in_pool sets this flag. The random number is drawn before the test, so it is used
      // up either way.
      if ((trap->flags & TRAP_USED) == 0) break;
      // Of 100 results, 0 to 29 teleport, 30 to 44 lead up, 45 to 69 lead down, 70 to 95 do
      // nothing and 96 to 99 drown. At depth 1 or 2 the results 30 to 44 lead down as well.
      if (r < 30) {
        teleport_hero();
        trap_moved_hero = true;
      } else if (r < 45 && depth > 2) {
        // Climbs one or two levels; as depth is at least 3 here, the result is never less than 1.
        depth -= 1 + next_random() % 2;
        stocked_depth = depth;
        build_level(kLevelRooms);
        trap_moved_hero = true;
        show_message("You here a faint groan from below.");
      } else if (r < 70) {
        // Goes down one to four levels, so from depth 5 the hero arrives at 6 to 9.
        depth += 1 + next_random() % 4;
        build_level(kLevelRooms);
        trap_moved_hero = true;
        show_message("You find yourself in strange surroundings.");
      } else if (r > 95) {
        show_message("Oh no!!! You drown in the pool!!! --More--");
        await_key_press(view_window, ' ');
        show_death_screen(kDeathDrowning);
      }
      break;
    }
    default:
      spring_common_trap_on_hero(trap);
      break;
  }
}

// Hit points a monster loses to a trap; at 0 or less it dies there, with
// `killed` shown when it is seen.
bool monster_survives(ListNode *node, int32_t damage, bool seen, const char *killed) {
  // After a false result the node has gone to kill_monster, so callers must not use the monster
  // again.
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  monster->stats.hp -= damage;
  if (monster->stats.hp > 0) return true;
  if (seen) show_message(killed, monster_kind_name(monster->kind_index));
  kill_monster(node, false, false);
  return false;
}

// A monster falls through the floor and arrives on the next level.
void fall_to_next_level(ListNode *node) {
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  // Effects and screen letter are cleared while the monster still belongs to this level and its
  // position still counts.
  release_monster_effects(monster);
  lift_monster_letter(monster);
  set_flag(*monster, CF_LEFT_LEVEL);
  // The same node serves both lists, so it has to leave monster_list before it is linked into
  // followers.
  unlink_node(monster_list, node);
  link_node_front(followers, node);
}

// The name is fetched at the start because several branches kill the monster. Messages appear only
// when seen is true, but the effects apply either way.
void spring_on_monster(TrapRec *trap, ListNode *node, bool seen) {
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  const char *name = monster_kind_name(monster->kind_index);
  switch (trap->kind) {
    case '>':
      if (seen) show_message("The %s fell into a trap!", name);
      // The fall costs 1 to 10 hit points first; only a survivor travels on, so a monster with 3
      // left dies on a roll of 3 or more.
      monster->stats.hp -= roll_dice(1, 10);
      if (monster->stats.hp <= 0)
        kill_monster(node, false, false);
      else
        fall_to_next_level(node);
      break;
    case '}':
      if (next_random() % 25 < monster->stats.dex) {
        if (seen) show_message("The %s passes a bear trap.", name);
      } else {
        monster->stuck_turns = static_cast<int16_t>(monster->stuck_turns + 3);
        if (seen) show_message("The %s is caught in a bear trap.", name);
      }
      break;
    case '$':
      if (seen) show_message("A strange white mist envelops the %s.", name);
      if (has_flag(*monster, CF_UNDEAD)) {
        if (seen) show_message("The mist doesn't seem to affect the %s.", name);
      } else {
        // Sleep is expressed as four more stuck turns, added to those the monster already has.
        monster->stuck_turns = static_cast<int16_t>(monster->stuck_turns + 4);
      }
      break;
    case '{':
      // The arrow rolls with the monster's level less one, the dart below with one more. Only an
      // arrow that misses is left lying on the trap's square.
      if (roll_to_hit(monster->class_index, monster->stats.level - 1, monster->stats.ac, true)) {
        if (seen) show_message("An arrow shot the %s.", name);
        monster_survives(node, roll_dice(1, 6), seen, "The arrow killed the %s.");
      } else {
        if (seen) show_message("An arrow shoots by the %s.", name);
        drop_spent_arrow(trap->pos);
      }
      break;
    case '~':
      teleport_monster(monster, seen);
      break;
    case '`':
      if (roll_to_hit(monster->class_index, monster->stats.level + 1, monster->stats.ac, true)) {
        if (seen) show_message("A small dart just hit the %s in the shoulder.", name);
        // The order of the tests matters: a monster killed by the first hit makes no saving throw.
        // A failed throw costs half its remaining hit points, rounded up: 7 loses 4 and keeps 3,
        // while 1 loses 1 and dies.
        if (monster_survives(node, roll_dice(1, 4), seen, "The dart killed the %s.") &&
            !roll_saving_throw(0, monster, 0))
          monster_survives(node, monster->stats.hp - monster->stats.hp / 2, seen,
                           "The dart killed the %s.");
      } else if (seen) {
        show_message("A small dart whizzes by the %s's ear and vanishes.", name);
      }
      break;
    case '"': {
      const int32_t r = next_random() % 100;
      // Results 60 to 99 leave the monster alone. Below that it is removed by kill_monster in both
      // cases, 0 to 29 reading as drowned and 30 to 59 as disappeared.
      if (r >= 60) break;
      if (seen) show_message(r < 30 ? "The %s drowned in the pool!" : "The %s disappeared!", name);
      kill_monster(node, false, false);
      break;
    }
    case '\'':
      if (seen) show_message("The %s fell into a trap!", name);
      kill_monster(node, false, false);
      break;
    default:
      break;
  }
}

// The value rule of dipped rings, bracers and cloaks: better, worse or as it was.
void dip_value(ItemRec *item, int32_t a) {
  const bool cursed = (item->item_flags & IF_CURSED) != 0;
  // A good result turns a cursed -2 into 1 or 2, and raises an uncursed 1 to 2 or 3. A bad one
  // lowers a cursed -2 to -3 or -4, and replaces an uncursed 3 with -1 or -2. From 80 up neither
  // the value nor the flag changes.
  if (a < 50) {
    if (cursed)
      item->value = 1 + next_random() % 2;
    else
      item->value += 1 + next_random() % 2;
    item->item_flags &= ~IF_CURSED;
  } else if (a < 80) {
    if (cursed)
      item->value -= 1 + next_random() % 2;
    else
      item->value = -(1 + next_random() % 2);
    item->item_flags |= IF_CURSED;
  }
}

void mark_known(bool *known, int32_t count, int32_t kind) {
  if (is_item_known_kind(kind, count)) known[kind] = true;
}

// Gives an empty string for a kind out of range or without a look, so the result can always go to
// a %s.
const char *appearance(const char *const *looks, int32_t count, int32_t kind) {
  if (!is_item_known_kind(kind, count) || looks[kind] == nullptr) return "";
  return looks[kind];
}

// The rule of dipped weapons and armour; false when nothing happened.
bool dip_weapon(ItemRec *item, int32_t a) {
  const bool cursed = (item->item_flags & IF_CURSED) != 0;
  const char *name = weapon_kind_name(item->kind_index);
  // Half of the results bless the weapon's numbers: a cursed one starts afresh with bonuses of 0
  // or 1 each, another gains one on both. The curse is lifted in both cases.
  if (a < 50) {
    if (cursed) {
      item->hit_bonus = next_random() % 2;
      item->damage_bonus = next_random() % 2;
    } else {
      item->hit_bonus += 1;
      item->damage_bonus += 1;
    }
    item->item_flags &= ~IF_CURSED;
    show_message("The %s glows blue for a moment.", name);
    return true;
  }
  if (a < 70) {
    if (cursed) {
      item->hit_bonus -= 1;
      item->damage_bonus -= 1;
    } else {
      // An uncursed weapon loses its old bonuses altogether: +3 becomes -1 or -2, drawn separately
      // for hit and damage.
      item->hit_bonus = -(1 + next_random() % 2);
      item->damage_bonus = -(1 + next_random() % 2);
    }
    item->item_flags |= IF_CURSED;
    show_message("The %s glows red for a moment.", name);
    return true;
  }
  return false;
}

// Armour class: lower is better.
bool dip_armour(ItemRec *item, int32_t a) {
  const bool cursed = (item->item_flags & IF_CURSED) != 0;
  const int32_t base = armour_kind_base_ac(item->kind_index);
  const char *name = armour_kind_name(item->kind_index);
  // With base 5, a good result sets cursed armour to 3, 4 or 5 and lowers other armour by 1 or 2.
  // A bad one, 50 to 74, raises cursed armour by 1 or 2 and sets other armour to 5, 6 or 7.
  if (a < 50) {
    if (cursed)
      item->value = base - next_random() % 3;
    else
      item->value -= 1 + next_random() % 2;
    item->item_flags &= ~IF_CURSED;
    show_message("The %s glows blue for a moment", name);
    return true;
  }
  if (a < 75) {
    if (cursed)
      item->value += 1 + next_random() % 2;
    else
      item->value = base + next_random() % 3;
    item->item_flags |= IF_CURSED;
    show_message("The %s glows red for a moment.", name);
    return true;
  }
  return false;
}

// Both outcomes that change the stick also identify its kind; a result of 65 or more changes
// nothing and returns false.
bool dip_stick(ItemRec *item, int32_t a) {
  const int32_t kind = item->kind_index;
  const char *material = appearance(stick_materials, kStickKinds, kind);
  const char *type = is_item_known_kind(kind, kStickKinds) && stick_types[kind] != nullptr
                         ? stick_types[kind]
                         : "";
  if (a < 50) {
    item->value += 1 + next_random() % 8;
    mark_known(stick_known, kStickKinds, kind);
    item->item_flags &= ~IF_CURSED;
    show_message("The %s %s glows blue for a moment.", material, type);
    return true;
  }
  if (a < 65) {
    // The roll itself is the loss, here 50 to 64 charges, with 0 as the floor: a stick with 10
    // charges ends empty, one with 70 on a roll of 60 keeps 10.
    item->value = item->value - a < 0 ? 0 : item->value - a;
    mark_known(stick_known, kStickKinds, kind);
    // A blessing absorbs the bad result: a blessed stick loses only the blessing, and an unblessed
    // one becomes cursed.
    if ((item->item_flags & IF_BLESSED) != 0)
      item->item_flags &= ~IF_BLESSED;
    else
      item->item_flags |= IF_CURSED;
    show_message("The %s %s glows red for a moment.", material, type);
    return true;
  }
  return false;
}

// Reads the trap kind for "^"; 0 when the player escapes.
int read_trap_choice() {
  const int choices = wizard ? kWizardChoices : kPlayerChoices;
  // Records whether the list covers the screen: it decides if the view must be redrawn on leaving
  // and where a wrong key is answered.
  bool listed = false;
  msg_col = 0;
  show_message("%s", kTrapPrompt);
  for (;;) {
    const int key = read_command_key(view_window);
    if (key == kEscape) {
      if (listed) {
        touchwin(view_window);
        wrefresh(view_window);
      }
      show_message("");
      return 0;
    }
    if (key >= '1' && key < '1' + choices) {
      if (listed) {
        // The overlay was drawn over the view, which curses still takes for unchanged, so touchwin
        // is needed to make wrefresh send all of it again.
        touchwin(view_window);
        wrefresh(view_window);
      }
      show_message("");
      return key;
    }
    if (key == '*') {
      werase(overlay_window);
      mvwaddstr(overlay_window, 0, 0, "Which kind of trap do you wish to set? ");
      wmove(overlay_window, 1, 0);
      waddstr(overlay_window, "[1] Trap Door\n[2] Bear Trap\n");
      waddstr(overlay_window, "[3] Sleep Trap\n[4] Arrow Trap\n");
      waddstr(overlay_window, "[5] Teleport Trap\n[6] Dart Trap\n");
      if (wizard) {
        waddstr(overlay_window, "[7] Magic pool\n[8] Maze Trap\n");
        waddstr(overlay_window, "[9] Trading Post\n");
      }
      wrefresh(overlay_window);
      listed = true;
      continue;
    }
    if (listed) {
      mvwaddstr(overlay_window, 0, 0, "Please enter a selection between 1 and 6:  ");
      wclrtoeol(overlay_window);
      wrefresh(overlay_window);
    } else {
      msg_col = 0;
      show_message("Please enter a selection between 1 and 6:  ");
    }
  }
}

}  // namespace

// Returns the kind of trap that was triggered, or 0 when there is none or the creature escapes it.
// The trap is marked found before its effect runs, whoever stepped on it.
int spring_trap(CreatureRec *creature, GridPos position) {
  const bool is_hero = creature == &hero;
  TrapRec *trap = find_trap_at(position.y, position.x);
  if (trap == nullptr) return 0;
  // The boots guard the hero against every kind but a pool, while flying avoids pools too. Neither
  // case marks the trap as found.
  if ((is_hero && hero_wears_misc(kBootsSlot, kBootsOfElvenkind) && trap->kind != '"') ||
      has_flag(*creature, CF_FLYING))
    return 0;
  trap->flags |= TRAP_FOUND;
  // Saved before the effect runs, because a pool may build another level and the trap entry need
  // not hold the same trap afterwards.
  const int kind = trap->kind;
  if (is_hero) {
    mvwaddch(view_window, trap->pos.y, trap->pos.x, static_cast<chtype>(trap->kind));
    running = false;
    repeat_count = 0;
    spring_on_hero(trap);
  } else {
    // The monster's list node is needed because killing it or sending it below works on the list;
    // without a node the trap has no effect.
    ListNode *node = find_monster_node_at(creature->pos.y, creature->pos.x);
    if (node != nullptr) spring_on_monster(trap, node, hero_sees_monster(creature));
  }
  wmove(view_window, hero.pos.y, hero.pos.x);
  // Typed-ahead keys are thrown away, so commands entered before the trap went off are not carried
  // out after it.
  flushinp();
  return kind;
}

// Uses up the pool whatever the item is. One roll of 0 to 99 decides the outcome for weapons,
// armour, sticks, rings, bracers and cloaks; potions and scrolls just become known. The helpers
// for weapons, sticks and armour report whether anything changed, which selects the closing
// message.
void dip_item_in_pool(TrapRec *pool, ItemRec *item) {
  pool->flags |= TRAP_USED;
  item->item_flags |= IF_BONUS_KNOWN;
  const int32_t a = next_random() % 100;
  const int32_t kind = item->kind_index;
  bool happened = true;
  switch (item->class_char) {
    case '!':
      mark_known(potion_known, kPotionKinds, kind);
      show_message("The %s potion bubbles for a moment.",
                   appearance(potion_colours, kPotionKinds, kind));
      break;
    case ')':
      happened = dip_weapon(item, a);
      break;
    case '/':
      happened = dip_stick(item, a);
      break;
    case ';':
      mark_known(misc_known, kMiscMagicKinds, kind);
      if (kind == kBracersOfDefense || kind == kCloakOfProtection) {
        dip_value(item, a);
        show_message("The item vibrates for a moment.");
      } else if (kind == kDustOfDisappearance || kind == kDustOfChoking) {
        item->value = 0;
        show_message("The dust dissolves in the pool!");
      }
      break;
    case '=':
      dip_value(item, a);
      mark_known(ring_known, kRingKinds, kind);
      show_message("The %s ring vibrates for a moment.", appearance(ring_stones, kRingKinds, kind));
      break;
    case '?':
      mark_known(scroll_known, kScrollKinds, kind);
      show_message("The '%s' scroll unfurls.", appearance(scroll_titles, kScrollKinds, kind));
      break;
    case ']':
      happened = dip_armour(item, a);
      break;
    default:
      show_message("The pool bubbles for a moment.");
      break;
  }
  if (!happened) show_message("Nothing seems to happen.");
  // Runs after every dip, since the item's fields may have changed.
  update_encumbrance(false);
}

// Dipping needs an unused pool under the hero and an item that is not worn. Leaving the item
// choice costs no turn, because took_time is cleared there.
void dip_in_pool() {
  TrapRec *pool = find_trap_at(hero.pos.y, hero.pos.x);
  if (pool == nullptr || pool->kind != '"') {
    show_message("I see no shimmering pool here");
    return;
  }
  if ((pool->flags & TRAP_USED) != 0) {
    show_message("This shimmering pool appears to have used once already");
    return;
  }
  ListNode *node = choose_pack_item(hero.pack, "dip", -1);
  if (node == nullptr) {
    show_message("");
    took_time = false;
    return;
  }
  msg_col = 0;
  ItemRec *item = static_cast<ItemRec *>(node->data);
  // All three kinds of worn slot are searched by pointer, so an identical item that lies unused in
  // the pack may still be dipped.
  bool worn = item == worn_armour;
  for (const ItemRec *each : worn_misc) worn = worn || each == item;
  for (const ItemRec *each : worn_rings) worn = worn || each == item;
  if (worn) {
    show_message("You'll have to take it off first.");
    return;
  }
  dip_item_in_pool(pool, item);
}

// Tries to set a trap at row y, column x. The skill roll comes before the question about the kind,
// so a failed attempt never shows the list.
void plant_trap(CreatureRec *creature, int32_t y, int32_t x) {
  const int under = map_char(y, x);
  if (under != ' ' && under != '#' && under != '.') {
    show_message("The trap failed!");
    return;
  }
  int32_t skill = get_effective_dexterity();
  if (creature->class_index == kThiefClass) skill += kThiefTrapSkill;
  // Counted before the tests, so failed attempts use up the allowance too: with 7 already counted
  // this one becomes the eighth and fails. Only an escape from the choice gives it back.
  ++traps_planted;
  // With skill 15 and level 6 the sum is 18, so results 0 to 17 of 80 succeed; a thief with the
  // same figures has 48.
  if (trap_count >= kMaxTraps || traps_planted >= kPlantingsPerLevel ||
      level_type == kLevelTradingPost || next_random() % 80 >= skill + creature->stats.level / 2) {
    show_message("The trap failed!");
    return;
  }
  const int key = read_trap_choice();
  if (key == 0) {
    --traps_planted;
    took_time = false;
    return;
  }
  if (key == '1' && depth >= bottom_level) {
    show_message("There is no level below this one.");
    return;
  }
  // The key is turned into an index: "1" gives entry 0, the trap door, and "3" gives entry 2, the
  // sleeping gas.
  const char kind = kPlantedKinds[key - '1'];
  mvaddch(y, x, static_cast<chtype>(kind));
  TrapRec &trap = traps[trap_count++];
  trap.kind = kind;
  // Keeps the character that stood here before the trap replaced it on the map.
  trap.shown = static_cast<char>(under);
  trap.pos = GridPos{x, y};
  trap.flags = TRAP_PLANTED;
  // Pools and trading posts count as found from the start; the other kinds wait until something
  // finds them, such as spring_trap.
  if (kind == '"' || kind == '^') trap.flags |= TRAP_FOUND;
}

// Looks a trap character up and gives the short or long text as opt_terse says. A character
// without a row, "^" among them, gives null, so callers must test the result.
const char *name_trap_kind(int ch) {
  struct TrapText {
    char kind;
    const char *terse;
    const char *full;
  };
  static constexpr TrapText kTexts[] = {
      {'"', "A shimmering pool.", "You found a shimmering pool"},
      {'$', "A sleeping gas trap.", "You found a sleeping gas trap."},
      {'\'', "A maze entrance.", "You found a maze entrance"},
      {'>', "A trapdoor.", "You found a trapdoor."},
      {'`', "A dart trap.", "You found a poison dart trap."},
      {'{', "An arrow trap.", "You found an arrow trap."},
      {'}', "A beartrap.", "You found a beartrap."},
      {'~', "A teleport trap.", "You found a teleport trap."},
  };
  for (const TrapText &t : kTexts)
    if (t.kind == ch) return opt_terse ? t.terse : t.full;
  return nullptr;
}
