// The redraw of the hero's surroundings after every action.
#include <curses.h>
#include <levels.h>
#include <lists.h>
#include <map_helpers.h>
#include <movement.h>
#include <rooms.h>
#include <squares.h>
#include <surroundings.h>
#include "windows.h"
#include <traps.h>
#include "game_state.h"
#include "turn_state.h"
#include <waking.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kDaylightReach = 6;  // how far the hero sees outdoors by day

bool is_wall_like(int ch) { return ch == ' ' || ch == '&' || ch == '-' || ch == '|'; }

// Map characters the hero remembers once seen.
bool is_feature(int ch) { return ch != 0 && strchr(" \"#$%&'+->^`{|}~", ch) != nullptr; }

bool in_box(GridPos centre, int32_t reach, int32_t y, int32_t x) {
  return abs(y - centre.y) <= reach && abs(x - centre.x) <= reach;
}

bool room_counts_lit(const RoomRec *room) { return room != nullptr && is_room_lit(room); }

// Shows `glyph` at (y, x) of the view window unless the square already holds
// it (the view window's squares carry no attributes): an unchanged square stays
// untouched, so the next refresh does not compare its line again.
void show_in_view(int y, int x, int glyph) {
  const chtype shown = static_cast<chtype>(glyph);
  if (mvwinch(view_window, y, x) != shown) mvwaddch(view_window, y, x, shown);
}

// The glyphs that fade around the square the hero left, held back until the
// squares around him now are drawn: a square drawn again there is written
// once, with what he sees, instead of first forgotten and then seen.
class FadingSquares {
 public:
  FadingSquares(GridPos centre, int32_t reach) : centre_(centre), reach_(reach) {}
  void hold(int32_t y, int32_t x, int glyph) {
    if (!holding_) {
      for (int32_t dy = -reach_; dy <= reach_; ++dy)
        for (int32_t dx = -reach_; dx <= reach_; ++dx) at(centre_.y + dy, centre_.x + dx) = kNone;
      holding_ = true;
    }
    at(y, x) = glyph;
  }
  // A square the view is about to get its seen glyph on.
  void drop(int32_t y, int32_t x) {
    if (holding_ && in_box(centre_, reach_, y, x)) at(y, x) = kNone;
  }
  // Writes what is held; done before anything else may look at the view.
  void flush() {
    if (!holding_) return;
    for (int32_t dy = -reach_; dy <= reach_; ++dy)
      for (int32_t dx = -reach_; dx <= reach_; ++dx) {
        const int g = at(centre_.y + dy, centre_.x + dx);
        if (g != kNone) show_in_view(centre_.y + dy, centre_.x + dx, g);
      }
    holding_ = false;
  }

 private:
  static constexpr int kNone = -1;
  static constexpr int32_t kMostReach = kDaylightReach;
  static constexpr int32_t kSide = 2 * kMostReach + 1;
  int &at(int32_t y, int32_t x) {
    return glyph_[y - centre_.y + kMostReach][x - centre_.x + kMostReach];
  }
  GridPos centre_;
  int32_t reach_;
  bool holding_ = false;  // whether glyph_ holds the box, kNone where nothing fades
  int glyph_[kSide][kSide];
};

// The part of the box of `reach` around `centre` that lies on the map.
struct MapBox {
  int32_t left, right, top, bottom;
};

MapBox box_on_map(GridPos centre, int32_t reach) {
  return {std::max<int32_t>(centre.x - reach, 0), std::min(centre.x + reach, screen_cols - 1),
          std::max<int32_t>(centre.y - reach, 1), std::min(centre.y + reach, screen_lines - 3)};
}

// Whether every square of the box lies in one room (so none of them fades
// when that room is lit).
bool box_in_room(const MapBox &box, const RoomRec *room) {
  return room != nullptr && box.left >= room->x && box.right <= room->x + room->width - 1 &&
         box.top >= room->y && box.bottom <= room->y + room->height - 1;
}

}  // namespace

void look_around(bool wake_monsters, bool force_opening) {
  RoomRec *room = find_room_at(&hero.pos);
  const bool outdoor = level_type == LEVEL_OUTDOOR;
  const bool maze = level_type == LEVEL_MAZE;
  const bool blind = has_flag(hero, CF_BLIND);
  int32_t reach = 1;
  if (outdoor) reach = in_daylight ? kDaylightReach : (is_room_lit(&rooms[0]) ? 3 : 1);
  int cursor_y = 0;
  int cursor_x = 0;
  getyx(view_window, cursor_y, cursor_x);
  const GridPos before = hero.prev_pos;
  const bool moved = !(hero.pos == before);
  const bool fading =
      (outdoor && !in_daylight) || (hero_room != nullptr && !is_room_lit(hero_room) && !blind);
  bool opening = false;
  FadingSquares faded(before, reach);

  // A lit room's squares keep what they show: with the whole box around the
  // square left inside a room, there is nothing to fade.
  const bool sides_looked_at = maze && moved && !running && !blind;
  const bool nothing_fades =
      !fading && !sides_looked_at &&
      box_in_room(box_on_map(before, reach), moved ? find_room_at(&before) : room);
  for (int32_t x = before.x - reach; !nothing_fades && x <= before.x + reach; ++x) {
    for (int32_t y = before.y - reach; y <= before.y + reach; ++y) {
      if (!on_map(y, x)) continue;
      const GridPos square{x, y};
      const bool in_room = find_room_at(&square) != nullptr;
      const bool fades = (fading || !in_room) && !(square == hero.pos);
      const bool side = sides_looked_at && across_travel(before, y, x);
      // A lit room's square keeps what it shows, and only a maze's side
      // squares are looked at for openings: the others need nothing here.
      if (!fades && !side) continue;
      const int m = monster_char(y, x);
      const int f = remembered_char(y, x);
      if (fades) {
        CreatureRec *monster = nullptr;
        if (is_monster_letter(m) && !in_box(hero.pos, reach, y, x)) monster = find_monster_at(y, x);
        if (is_feature(f)) {
          if (is_monster_letter(m)) {
            faded.hold(y, x, f);
            if (monster != nullptr) monster->under_char = static_cast<char>(f);
          }
        } else {
          const char forgotten = in_room ? ' ' : '#';
          faded.hold(y, x, forgotten);
          if (monster != nullptr) monster->under_char = forgotten;
        }
      }
      if (side && !is_wall_like(f)) opening = true;
    }
  }
  if (opening && room_counts_lit(room)) {
    faded.flush();
    reveal_room_at(before);
  }

  if (maze) {
    const bool wall_before = is_wall_like(show(before.y, before.x));
    const bool wall_now = is_wall_like(show(hero.pos.y, hero.pos.x));
    if (wall_before != wall_now) {
      opening = !blind;
      if (!blind && is_room_lit(&rooms[0])) {
        faded.flush();
        reveal_room_at(before);
      }
    }
  }

  const bool careful = running && fight_mode && !run_mode;
  RunLook look;
  const MapBox box = box_on_map(hero.pos, reach);
  for (int32_t x = box.left; x <= box.right; ++x) {
    for (int32_t y = box.top; y <= box.bottom; ++y) {
      const bool own = y == hero.pos.y && x == hero.pos.x;
      const int m = monster_char(y, x);
      if (is_monster_letter(m)) {
        // Waking may show a gaze's work: the view is brought up to date first.
        if (wake_monsters) faded.flush();
        ListNode *node = wake_monsters ? wake(y, x) : nullptr;
        CreatureRec *monster =
            node != nullptr ? static_cast<CreatureRec *>(node->data) : find_monster_at(y, x);
        if (monster != nullptr) {
          int under = map_char(y, x);
          if (is_trap_char(under)) under = shown_trap_char(y, x, under);
          if (under == '.' && !room_counts_lit(room) && !blind) under = ' ';
          monster->under_char = static_cast<char>(under);
        }
      }
      int g = show(y, x);
      const chtype view = mvwinch(view_window, y, x);
      if (g == '&') g = choose_wall_char(y, x);
      const bool drawn = blind ? own : !own && !(room == nullptr && (g == '-' || g == '|'));
      if (!drawn) continue;
      if (maze && (force_opening || moved) && !is_wall_like(g) && across_travel(hero.pos, y, x))
        opening = !blind;
      faded.drop(y, x);
      if (view != static_cast<chtype>(g)) mvwaddch(view_window, y, x, static_cast<chtype>(g));
      if (careful) look_carefully(g, y, x, look);
    }
  }
  if (careful && run_look_stops(look)) running = false;

  faded.flush();
  if (opening && !running && room_counts_lit(room)) reveal_room_at(hero.pos);
  show_in_view(hero.pos.y, hero.pos.x, hero_glyph);
  wmove(view_window, cursor_y, cursor_x);
  if (moved) {
    hero.prev_pos = hero.pos;
    hero_room = room;
  }
}
