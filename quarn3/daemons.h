// The standing timed routines: regeneration, the food clock, the wanderer clock.
#pragma once

void regenerate_hp(int);
void digest_food(int);
void start_wanderer_daemon(int);
