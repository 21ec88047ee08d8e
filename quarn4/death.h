// The death screen, reached from the rules that kill the hero.
#pragma once

// The ending of a hero killed by `cause` (a monster letter or a cause
// letter); never returns.
[[noreturn]] void show_death_screen(int cause);
