// Monsters: kinds by letter, wanderers, waking.
// Placeholders until this part of the game is built.
#include <monsters.h>

int32_t find_monster_by_char(int /*ch*/) { return 0; }
const char *monster_kind_name(int32_t /*row*/) { return "unknown monster"; }
void allow_monster_kind_again(int32_t /*row*/) {}
void wanderer() {}
ListNode *wake(int32_t /*y*/, int32_t /*x*/) { return nullptr; }
