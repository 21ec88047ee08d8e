// Miscellaneous magic and relics: the use command, the Cloak of Yavel's menu,
// writing scrolls with the Quill, panic, a monster's relic, the change of the
// hero's class and the name text of known miscellaneous items.
#pragma once

#include <records.h>

#include <cstdint>

// Control-U in two phases (pending action 21); the quaff and read commands
// hand it the alchemy jug and the book of skills.
void activate_misc_magic();
// The Cloak of Yavel's menu: fly, stop flying, turn invisible or visible.
void use_magic_cloak();
// The Quill of Tilvex writes a scroll of the player's choice for its power.
void write_scroll(ItemRec *quill);
// The monsters within two squares of the hero panic: with kind 0 every one
// that fails to resist, else only those of that kind.
void scare_nearby_monsters(int32_t kind);
// A monster uses the relic in its hand on the hero.
void invoke_monster_relic(CreatureRec *monster);
// The hero takes up the class of the integer argument (an integer fuse).
void change_hero_class(void *new_class);
// The name of a miscellaneous item of a known kind, with its bonus, curse
// and contents once its bonus is known; in a static buffer overwritten by
// the next call.
const char *describe_misc_item(const ItemRec *item);
