// Making the hero of a new game: the class menu, then the rolled abilities.
#pragma once

// Asks for the class unless the option string chose it, then makes the hero.
void create_character();
// The ask itself: the class chosen, 0 fighter to 3 thief.
int ask_hero_class();
