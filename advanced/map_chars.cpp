// What each character of the map stands for, as the identify command names it.
#include <advanced/map_chars.h>

namespace {

// character, name; the entries whose name changes outdoors carry both.
struct MapCharName {
  int ch;
  const char *name;
  // Where this is null, describe_map_char falls back to name outdoors as well.
  const char *outdoor_name;  // null when the same
};

// Each character has one row, so the order of rows does not affect the result. A second row for
// the same character would never be reached, because the search stops at the first match.
constexpr MapCharName kMapCharNames[] = {
    {' ', "solid rock", nullptr},
    {'!', "potion", nullptr},
    {'"', "a shimmering pool", "lake"},
    {'#', "passage", nullptr},
    {'$', "sleeping gas trap", nullptr},
    {'%', "passage leading down", "entrance to a dungeon"},
    {'&', "secret door", nullptr},
    {'\'', "entrance to a maze", nullptr},
    {')', "weapon", nullptr},
    {'*', "gold", nullptr},
    {'+', "door", nullptr},
    {',', "artifact", nullptr},
    {'-', "wall of a room", "boundary of sector"},
    {'|', "wall of a room", "boundary of sector"},
    {'.', "room floor", "meadow"},
    {'/', "wand or staff", nullptr},
    {':', "food", nullptr},
    {';', "miscellaneous magic", nullptr},
    {'=', "ring", nullptr},
    {'>', "trapdoor", nullptr},
    {'?', "scroll", nullptr},
    {'@', "the hero of the game ---> you", nullptr},
    {'\\', "forest", nullptr},
    {']', "armor", nullptr},
    {'^', "trading post", nullptr},
    {'_', "you (but invisible)", nullptr},
    {'`', "dart trap", nullptr},
    {'{', "arrow trap", nullptr},
    {'}', "bear trap", nullptr},
    {'~', "teleport trap", nullptr},
};

}  // namespace

// The result points to a string literal: it stays valid for the whole run and must not be freed or
// written to.
const char *describe_map_char(int ch, bool outdoors) {
  for (const MapCharName &row : kMapCharNames) {
    if (row.ch != ch) continue;
    // Outdoors '.' gives "meadow" and indoors "room floor", while '+' gives "door" in both cases.
    if (row.outdoor_name != nullptr && outdoors) return row.outdoor_name;
    return row.name;
  }
  // Reached for characters without a row, such as letters.
  return "unknown character";
}
