// The standing daemons and fuses: regeneration, hunger and wandering monsters.
#pragma once

void regenerate_hp(int);
void start_wanderer_daemon(int);
void digest_food(int);
