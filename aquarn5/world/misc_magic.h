// Miscellaneous magic and relics.
// Placeholders until this part of the game is built.
#pragma once

// The control-U command.
void activate_misc_magic();
// The "G" command.
void sense_level_gold();
