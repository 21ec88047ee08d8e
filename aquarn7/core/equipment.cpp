// What the hero has in use, and wielding, wearing and taking off. The slots
// are whole; the commands are not built yet.
#include <equipment.h>
#include <turns.h>

ItemRec *worn_armour = nullptr;
ItemRec *worn_misc[kMiscSlots];
ItemRec *worn_rings[kRingSlots];
ItemRec *wielded_weapon = nullptr;

// Not yet built: nothing is wielded, worn or taken off; takes no time.
void wield_command() { took_time = false; }
void wear_command() { took_time = false; }
void remove_worn_command() { took_time = false; }
