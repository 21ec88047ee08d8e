// Miscellaneous magic and relics, and the change of the hero's class.
#pragma once

void activate_misc_magic();
void change_hero_class(void *new_class);  // integer fuse
