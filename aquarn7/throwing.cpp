// Throwing: the flight square by square, the strike at the first creature in
// the way, where what did not hit lands, the returning axe, and a new
// weapon's table values.
#include <chance.h>
#include <combat.h>
#include <curses.h>
#include <dropping.h>
#include <encumbrance.h>
#include <hero_stats.h>
#include <item_kinds.h>
#include <item_names.h>
#include <lists.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <rooms.h>
#include <signals.h>
#include <squares.h>
#include <surroundings.h>
#include "windows.h"
#include <throwing.h>
#include "turn_state.h"

#include <cstdio>
#include <cstring>

int32_t next_group = 1;

namespace {

ItemRec *record(const ListNode *node) { return static_cast<ItemRec *>(node->data); }

// Asks before a thing that is no missile is thrown; false when the player
// declines (escape, or an interrupt after the quit prompt).
bool confirm_throw(const ItemRec *item) {
  for (;;) {
    if (opt_terse)
      show_message("Really throw? (y or n): ");
    else
      show_message("Do you really want to throw %s? (y or n): ", describe_item(item, true));
    const int key = read_command_key(message_window);
    // The question is answered: the next message takes the line afresh.
    msg_col = 0;
    if (key == 'y') return true;
    if (key == 'n' || key == kEscape) return false;
  }
}

// Takes one unit of the entry out of the thrower's pack: a copy split off a
// stack, else the entry itself.
ListNode *take_one(ListNode *node, CreatureRec *thrower) {
  ItemRec *item = record(node);
  if (item->count >= 2) {
    ListNode *single = new_list_node(sizeof(ItemRec));
    *record(single) = *item;
    record(single)->count = 1;
    record(single)->contents = nullptr;
    item->count--;
    return single;
  }
  unlink_node(thrower->pack, node);
  if (thrower == &hero) pack_count--;
  return node;
}

// The item's name as a sentence starts, without the closing full stop.
const char *name_without_stop(const ItemRec *item) {
  static char text[kMessageBufferSize];
  snprintf(text, sizeof text, "%s", describe_item(item, false));
  const size_t length = strlen(text);
  if (length > 0 && text[length - 1] == '.') text[length - 1] = '\0';
  return text;
}

}  // namespace

void throw_command(int32_t dy, int32_t dx, ListNode *node, CreatureRec *thrower) {
  if (node == nullptr) return;
  ItemRec *item = record(node);
  if (item->class_char == RELIC && item->kind_index == kRelicAxe) {
    throw_returning_axe(dy, dx, node, thrower);
    return;
  }
  // Only the hero's own things are held back, and only he is asked.
  if (thrower == &hero) {
    if (!release_item_check(item)) return;
    if ((item->item_flags & IF_MISSILE) == 0 && !confirm_throw(item)) {
      took_time = false;
      return;
    }
  }
  node = take_one(node, thrower);
  item = record(node);
  update_encumbrance(false, thrower);
  fly_thrown_object(item, dy, dx, thrower);
  if (strike_with_missile(item->pos.y, item->pos.x, item, thrower))
    free_item_node(node);  // a hit uses the missile up
  else
    drop_object_near(node, true);
  mvwaddch(view_window, hero.pos.y, hero.pos.x, static_cast<chtype>(hero_glyph));
}

void fly_thrown_object(ItemRec *item, int32_t dy, int32_t dx, CreatureRec *thrower) {
  item->pos = thrower->pos;
  bool on_creature = false;
  for (;;) {
    GridPos &at = item->pos;
    if (!(at == thrower->pos) && is_spot_visible(at.y, at.x) && view_char(at.y, at.x) != ' ')
      mvwaddch(view_window, at.y, at.x, static_cast<chtype>(show(at.y, at.x)));
    at.x += dx;
    at.y += dy;
    // Off the map stops it as rock does.
    if (!on_map(at.y, at.x)) break;
    const int ch = char_at(at.y, at.x);
    if (is_monster_letter(ch) || at == hero.pos) {
      on_creature = true;
      break;
    }
    if (!lets_missile_pass(ch) || ch == '+') break;
    if (is_spot_visible(at.y, at.x) && view_char(at.y, at.x) != ' ') {
      mvwaddch(view_window, at.y, at.x, static_cast<chtype>(item->class_char));
      wrefresh(view_window);
    }
  }
  // It rests in front of the wall or door that stopped it.
  if (!on_creature) {
    item->pos.x -= dx;
    item->pos.y -= dy;
  }
}

bool strike_with_missile(int32_t y, int32_t x, ItemRec *item, CreatureRec *thrower) {
  const GridPos square{x, y};
  if (thrower == &hero) {
    if (!is_monster_letter(monster_char(y, x))) return false;
    return attack_monster_at(square, item, true);
  }
  if (square == hero.pos) return attack_hero(thrower, item, true);
  return attack_other_monster(thrower, square, item, true);
}

ListNode *drop_object_near(ListNode *node, bool announce) {
  ItemRec *item = record(node);
  const GridPos *spot = nullptr;
  for (int32_t radius = 1; radius <= 3 && spot == nullptr; radius++)
    spot = find_free_spot(&item->pos, radius);
  if (spot == nullptr) {
    if (announce) {
      if (item->class_char == WEAPON && item->kind_index >= 0 && item->kind_index < kWeaponKinds)
        show_message("The %s vanishes as it hits the ground.",
                     weapon_kind_table[item->kind_index].name);
      else
        show_message("%s vanishes as it hits the ground.", name_without_stop(item));
    }
    free_item_node(node);
    return nullptr;
  }
  if (item->group != 0) {
    for (ListNode *p = level_items; p != nullptr; p = p->next) {
      ItemRec *lying = record(p);
      if (lying->group == item->group && lying->pos == *spot) {
        lying->count += item->count;
        free_item_node(node);
        return p;
      }
    }
  }
  mvaddch(spot->y, spot->x, static_cast<chtype>(item->class_char));
  item->pos = *spot;
  link_node_front(level_items, node);
  // Drawn on the map first, so the redraw of a lit room shows where it fell.
  const RoomRec *room = find_room_at(&hero.pos);
  if (room != nullptr && is_room_lit(room)) reveal_around_hero();
  return node;
}

void throw_returning_axe(int32_t dy, int32_t dx, ListNode *node, CreatureRec *thrower) {
  ItemRec *axe = record(node);
  const GridPos kept = axe->pos;
  fly_thrown_object(axe, dy, dx, thrower);
  strike_with_missile(axe->pos.y, axe->pos.x, axe, thrower);
  // It flies back from where it struck, the way it came.
  CreatureRec from = *thrower;
  from.pos = axe->pos;
  fly_thrown_object(axe, -dy, -dx, &from);
  axe->pos = kept;
}

void set_weapon_stats(ItemRec *item, int32_t kind) {
  if (kind < 0 || kind >= kWeaponKinds) kind = 0;
  const WeaponKind &row = weapon_kind_table[kind];
  snprintf(item->hit_dice, sizeof item->hit_dice, "%s", row.hit_dice);
  snprintf(item->thrown_dice, sizeof item->thrown_dice, "%s", row.thrown_dice);
  item->launcher = static_cast<char>(row.launcher);
  item->item_flags |= row.flags;
  item->weight = row.weight;
  if ((row.flags & IF_STACKS) != 0) {
    item->count = next_random() % 8 + 8;
    item->group = ++next_group;
  } else {
    item->count = 1;
  }
}
