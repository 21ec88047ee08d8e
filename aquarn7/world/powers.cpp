// Class powers. Not built yet: no chants, spells or prayers.
#include <powers.h>
#include <turns.h>

// Not yet built: no power is used; takes no time.
void chant_command() { took_time = false; }
void cast_spell_command() { took_time = false; }
void pray_command() { took_time = false; }
// Not yet built: no power tables, so nothing is spent.
void waste_prepared_power(int32_t, int32_t) {}
// Not yet built: nothing is turned.
void repel_undead() {}
