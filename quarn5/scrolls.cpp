// Scrolls: the read command, identifying a pack item, and teleporting the hero.
#include <chance.h>
#include <curses.h>
#include <item_kinds.h>
#include <items.h>
#include <kinds.h>
#include <lists.h>
#include <look_around.h>
#include <messages.h>
#include <monsters.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <rooms.h>
#include <scrolls.h>
#include <squares.h>
#include <status.h>
#include <turn_state.h>
#include <weapons.h>
#include <windows.h>
#include <world.h>

#include <cstdlib>

namespace {

constexpr int kScrollMonsterConfusion = 0;
constexpr int kScrollMagicMapping = 1;
constexpr int kScrollHoldMonster = 2;
constexpr int kScrollSleep = 3;
constexpr int kScrollEnchantArmor = 4;
// Kinds 5 to 9 must stay consecutive: apply_scroll_effect subtracts this value from the kind to
// index kIdentifyFilters, so kind 7 gives entry 2, ')', and kind 9 gives the last entry,
// kFilterRingOrStick.
constexpr int kScrollIdentifyPotion = 5;
constexpr int kScrollIdentifyRingOrStick = 9;
constexpr int kScrollFoodDetection = 11;
constexpr int kScrollTeleportation = 12;
constexpr int kScrollEnchantWeapon = 13;
constexpr int kScrollCreateMonster = 14;
constexpr int kScrollRemoveCurse = 15;
constexpr int kScrollAggravateMonsters = 16;
constexpr int kScrollProtectArmor = 17;

// The class each identify scroll asks for, from identify potion on.
constexpr int kIdentifyFilters[] = {'!', '?', ')', ']', kFilterRingOrStick};

void strange_loss() { show_message("you feel a strange sense of loss"); }

// Shows what magic mapping reveals at one cell; 0 when it shows nothing.
int map_cell(MapCellRec &cell) {
  switch (cell.glyph) {
    case '+':
    case '%':
      return cell.glyph;
    case '-':
    case '|':
      // A wall cell without CELL_REAL hides a secret door, so it becomes '+' for good; plain walls
      // are returned as they are and get drawn too.
      if (!has_flag(cell.flags, CELL_REAL)) {
        cell.glyph = '+';
        set_flag(cell.flags, CELL_REAL);
      }
      return cell.glyph;
    case ' ':
      // Blank rock that is already real drops to the passage test below; blank rock that is not
      // yet real is a hidden passage square and is dug out here.
      if (has_flag(cell.flags, CELL_REAL)) break;
      cell.glyph = '#';
      set_flag(cell.flags, CELL_REAL | CELL_SEEN);
      return '#';
    case '#':
      set_flag(cell.flags, CELL_REAL | CELL_SEEN);
      return '#';
    case '.':
      // A floor cell without CELL_REAL is a hidden trap. Real floor returns 0, so map_level leaves
      // the screen untouched there.
      if (has_flag(cell.flags, CELL_REAL)) return 0;
      cell.glyph = '^';
      set_flag(cell.flags, CELL_REAL | CELL_SEEN);
      return '^';
    default:
      break;
  }
  // Glyphs not handled above, such as an item, count only when they lie in a passage. The cell
  // keeps its glyph, but '#' is what gets shown.
  if (!has_flag(cell.flags, CELL_PASSAGE)) return 0;
  set_flag(cell.flags, CELL_REAL | CELL_SEEN);
  return '#';
}

// Walks the dungeon lines only and lets map_cell both change the level and pick the glyph to draw.
// The level stays changed after the scroll is gone.
void map_level() {
  show_message("oh, now this scroll has a map on it");
  for (int y = kTopMapRow; y <= kBottomMapRow; y++) {
    for (int x = 0; x < kMapWidth; x++) {
      MapCellRec &cell = level_map[x][y];
      int shown = map_cell(cell);
      if (shown == 0) continue;
      EntityRec *monster = cell.monster;
      // The glyph kept under a monster is replaced as well, or the old one would come back when
      // the monster moves off. A hero who senses monsters keeps seeing the monster's letter, so
      // nothing is drawn over it.
      if (monster != nullptr) monster->c.glyph_under = shown;
      if (monster == nullptr || !hero_has(CF_SENSE_MONSTERS))
        mvaddch(y, x, static_cast<chtype>(shown));
    }
  }
}

// Freezes running monsters in the five by five block around the hero by swapping CF_RUNNING for
// CF_HELD. The kind becomes known only if at least one was held.
void hold_monsters(ItemKind &kind) {
  int held = 0;
  for (int y = hero.c.pos.y - 2; y <= hero.c.pos.y + 2; y++) {
    for (int x = hero.c.pos.x - 2; x <= hero.c.pos.x + 2; x++) {
      // The block can reach past the map: with the hero at column 1 it starts at column -1, which
      // must not index level_map.
      if (x < 0 || x >= kMapWidth || y < 0 || y > kBottomMapRow + 1) continue;
      EntityRec *monster = level_map[x][y].monster;
      if (monster == nullptr || !has_flag(monster->c.flags, CF_RUNNING)) continue;
      clear_flag(monster->c.flags, CF_RUNNING);
      set_flag(monster->c.flags, CF_HELD);
      held++;
    }
  }
  if (held == 0) {
    strange_loss();
    return;
  }
  kind.known = 1;
  // The sentence is built in pieces: one monster gives "the monster freezes", three give "the
  // monsters around you freeze". Nothing counts as finished until flush_message.
  append_message("the monster");
  if (held > 1) append_message("s around you");
  append_message(" freeze");
  if (held == 1) append_message("s");
  flush_message();
}

// Draws the food of the level in the help window, each ':' at its map position. Without food the
// window is filled with nothing and never held up for the player, and the kind stays unknown.
void detect_food(ItemKind &kind) {
  bool found = false;
  open_help_window();
  werase(help_window);
  for (EntityRec *obj = level_objects; obj != nullptr; obj = obj->next) {
    if (obj->o.item_class != ':') continue;
    mvwaddch(help_window, obj->o.pos.y, obj->o.pos.x, ':');
    found = true;
  }
  if (!found) {
    show_message("your nose tingles");
    return;
  }
  kind.known = 1;
  hold_window_until_space("Your nose tingles and you smell food.--More--");
}

// Lifts the curse and raises either the hit or the damage bonus by one, never both. The wielded
// item need not be a weapon, so its class is tested first.
void enchant_weapon() {
  if (cur_weapon == nullptr || cur_weapon->o.item_class != ')') {
    strange_loss();
    return;
  }
  ObjectView &o = cur_weapon->o;
  clear_flag(o.flags, OF_CURSED);
  if (random_below(2) == 0)
    o.hit_bonus++;
  else
    o.damage_bonus++;
  // The kind indexes weapon_kinds, so it is range-checked before use, and a missing name falls
  // back to "weapon".
  const char *name = o.kind >= 0 && o.kind < kWeaponKinds && weapon_kinds[o.kind].name != nullptr
                         ? weapon_kinds[o.kind].name
                         : "weapon";
  show_message("your %s glows %s for a moment", name, select_colour_word("blue"));
}

// Looks for free neighbouring squares on the dungeon lines, skipping monsters, solid glyphs and
// scare monster scrolls, then puts one monster on a square picked from them.
void create_monster() {
  GridPos chosen{};
  int found = 0;
  for (int y = hero.c.pos.y - 1; y <= hero.c.pos.y + 1; y++) {
    for (int x = hero.c.pos.x - 1; x <= hero.c.pos.x + 1; x++) {
      GridPos at{x, y};
      if (same_pos(at, hero.c.pos) || !on_map(at) || y < kTopMapRow || y > kBottomMapRow) continue;
      const MapCellRec &cell = cell_at(at);
      if (cell.monster != nullptr || !can_step_onto(cell.glyph) || scare_scroll_at(at)) continue;
      // Picks evenly in one pass without a list: the first candidate is taken for certain, the
      // second replaces it with chance 1/2, the third with 1/3, so each of three ends at 1/3.
      if (random_below(++found) == 0) chosen = at;
    }
  }
  if (found == 0) {
    show_message("you hear a faint cry of anguish in the distance");
    return;
  }
  EntityRec *monster = alloc_counted();
  if (monster != nullptr) fill_monster_record(monster, choose_monster_kind(0), &chosen);
}

// Covers the armor, the weapon and both rings; a slot may be empty. Cursed items lying unused in
// the pack are not touched.
void remove_curses() {
  EntityRec *worn[] = {cur_armor, cur_weapon, cur_ring[0], cur_ring[1]};
  for (EntityRec *item : worn)
    if (item != nullptr) clear_flag(item->o.flags, OF_CURSED);
  show_message("%s", hero_has(CF_HALLUCINATING) ? "you feel in touch with the Universal Onenes"
                                                : "you feel as if somebody is watching over you");
}

}  // namespace

// Takes one scroll out of the pack, applies its effect, then refreshes the view and the status
// line. A kind is marked known only where the effect gives it away.
void apply_scroll_effect() {
  EntityRec *item = choose_item_of_class(
      "read", '?', terse ? "nothing to read" : "there is nothing on it to read");
  if (item == nullptr) return;
  if (item == cur_weapon) cur_weapon = nullptr;
  // The count is read before take_from_pack can change it. It decides at the end whether the item
  // record is discarded.
  bool lone = item->o.count <= 1;
  take_from_pack(item, 0, 0);
  ItemKind *kind = find_item_kind(item);
  // Without a kind record the value is -1, which matches no case and fails the identify range
  // test, so the null kind is never dereferenced below.
  int which = kind != nullptr ? item->o.kind : -1;

  switch (which) {
    case kScrollMonsterConfusion:
      set_flag(hero.c.flags, CF_CAN_CONFUSE);
      show_message("your hands begin to glow %s", select_colour_word("red"));
      break;
    case kScrollMagicMapping:
      kind->known = 1;
      map_level();
      break;
    case kScrollHoldMonster:
      hold_monsters(*kind);
      break;
    case kScrollSleep:
      kind->known = 1;
      // Adds 4 to 8 turns to any helplessness already running instead of replacing it.
      no_command += 4 + random_below(5);
      show_message("you fall asleep");
      break;
    case kScrollEnchantArmor:
      if (cur_armor != nullptr) {
        cur_armor->o.armour--;
        clear_flag(cur_armor->o.flags, OF_CURSED);
        show_message("your armor glows %s for a moment", select_colour_word("silver"));
      }
      break;
    case kScrollScareMonster:
      show_message("you hear maniacal laughter in the distance");
      break;
    case kScrollFoodDetection:
      detect_food(*kind);
      break;
    case kScrollTeleportation: {
      RoomRec *before = hero.c.room;
      teleport_hero();
      // Landing in the same room does not give the scroll away, so the room is remembered before
      // the jump.
      if (hero.c.room != before) kind->known = 1;
      break;
    }
    case kScrollEnchantWeapon:
      enchant_weapon();
      break;
    case kScrollCreateMonster:
      create_monster();
      break;
    case kScrollRemoveCurse:
      remove_curses();
      break;
    case kScrollAggravateMonsters:
      rouse_all_monsters();
      show_message("you hear a high pitched humming noise");
      break;
    case kScrollProtectArmor:
      if (cur_armor != nullptr) {
        set_flag(cur_armor->o.flags, OF_PROTECTED);
        show_message("your armor is covered by a shimmering %s shield", select_colour_word("gold"));
      } else {
        strange_loss();
      }
      break;
    default:
      if (which >= kScrollIdentifyPotion && which <= kScrollIdentifyRingOrStick) {
        kind->known = 1;
        show_message("this scroll is an %s scroll", kind->name);
        identify_pack_item(kIdentifyFilters[which - kScrollIdentifyPotion]);
        // The scroll is read whatever the prompt did on the way.
        after = true;
      }
      break;
  }
  look_around(1);
  draw_status_line();
  if (kind != nullptr) offer_kind_name(kind);
  // Comes last because the record must stay valid through the effect and the naming.
  if (lone) discard_used_item(item);
}

void identify_pack_item(int filter) {
  if (hero.c.pack == nullptr) {
    show_message("you don't have anything in your pack to identify");
    return;
  }
  // The prompt always asks the player, even inside a repeated command, so it
  // can never spin on a remembered choice.
  int was_again = again;
  again = false;
  EntityRec *item;
  for (;;) {
    item = choose_pack_item("identify", filter);
    // Tested before the null choice: with nothing to list, no answer could satisfy the loop, and
    // it would ask forever. The saved `again` is put back on this way out too.
    if (listed_count == 0) {
      again = was_again;
      return;
    }
    if (item == nullptr) {
      show_message("you must identify something");
      continue;
    }
    if (!item_fits_filter(item, filter)) {
      show_message("you must identify a %s", name_item_class(filter));
      continue;
    }
    break;
  }
  again = was_again;
  switch (item->o.item_class) {
    case '!':
    case '?':
    case '=':
    case '/': {
      // For these four classes the knowledge belongs to the whole kind, so the player's own name
      // for it is freed and nulled, leaving no stale pointer. Weapons and armor below are only
      // marked on the single item.
      ItemKind *kind = find_item_kind(item);
      if (kind != nullptr) {
        kind->known = 1;
        free(kind->called);
        kind->called = nullptr;
      }
      set_flag(item->o.flags, OF_KNOWN);
      break;
    }
    case ')':
    case ']':
      set_flag(item->o.flags, OF_KNOWN);
      break;
    default:
      break;
  }
  // The description goes through "%s" so that a percent sign in it is not read as a format. It is
  // made after the flags are set.
  show_message("%s", describe_item(item, 0));
}

void teleport_hero() {
  // Puts back what lies under the hero while hero.c.pos still names the old square.
  mvaddch(hero.c.pos.y, hero.c.pos.x, static_cast<chtype>(read_glyph_here()));
  GridPos spot = hero.c.pos;
  find_free_floor_spot(nullptr, &spot, 0, 1);
  if (find_room_at(&spot) == hero.c.room) {
    hero.c.pos = spot;
    look_around(1);
  } else {
    // The order matters: the old room is darkened while the hero's position is still the old one,
    // and the new room is lit once the position has changed.
    darken_left_room(spot);
    hero.c.pos = spot;
    light_entered_room(spot);
  }
  mvaddch(spot.y, spot.x, '@');
  // A held hero has now left the holder, so the hold, its hit count and the damage text of every
  // 'F' monster are reset together.
  if (hero_has(CF_HELD)) {
    clear_flag(hero.c.flags, CF_HELD);
    flytrap_hits = 0;
    for (EntityRec *monster = monster_list; monster != nullptr; monster = monster->next)
      if (monster->c.type == 'F')
        snprintf(monster->c.stats.damage, sizeof monster->c.stats.damage, "0x0");
  }
  // Ends a counted command or a run, and drops keys typed ahead for the old position.
  no_move = count = running = false;
  flushinp();
}
