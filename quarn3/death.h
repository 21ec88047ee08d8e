// The death screen, for the rules that can kill the hero (fights, traps,
// hunger); defined with the endings.
#pragma once

// The tombstone for a death by `killer`; never returns.
[[noreturn]] void show_death_screen(int killer);
