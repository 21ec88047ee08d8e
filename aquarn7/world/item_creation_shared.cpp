// Item-creation routines shared in the same form by the advanced games.
// Compiled into each game against that game's own item_creation.h.
#include <item_creation.h>

const char *get_blessing_prefix(uint32_t item_flags) {
  if ((item_flags & IF_BONUS_KNOWN) == 0) return "";
  if ((item_flags & IF_CURSED) != 0) return "cursed ";
  if ((item_flags & IF_BLESSED) != 0) return "blessed ";
  return "normal ";
}
