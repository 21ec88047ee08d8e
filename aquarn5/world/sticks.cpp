// Zapping sticks.
// Placeholders until this part of the game is built.
#include <sticks.h>

bool zap_command(int32_t /*kind*/, int32_t /*flags*/) { return false; }
bool launch_bolt(CreatureRec* /*shooter*/, GridPos /*start*/, GridPos /*direction*/,
                 bool /*credit*/, int16_t /*cause*/, const char* /*name*/, int32_t /*damage*/) {
  return false;
}
// Placeholder: a new stick gets nothing yet.
void prepare_new_stick(ItemRec * /*item*/) {}
