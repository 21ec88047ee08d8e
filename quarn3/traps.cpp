// The texts of the trap kinds.
#include <options.h>
#include <traps.h>

namespace {

struct TrapText {
  int kind;
  const char *terse_text;
  const char *full_text;
};

// trap character, terse text, full text
constexpr TrapText kTrapTexts[] = {
    {'$', "A sleeping gas trap.", "You found a sleeping gas trap."},
    {'>', "A trapdoor.", "You found a trapdoor."},
    {'`', "A dart trap.", "You found a poison dart trap."},
    {'{', "An arrow trap.", "You found an arrow trap."},
    {'}', "A beartrap.", "You found a beartrap."},
    {'~', "A teleport trap.", "You found a teleport trap."},
};

}  // namespace

const char *name_trap_kind(int kind) {
  for (const TrapText &row : kTrapTexts)
    if (row.kind == kind) return terse ? row.terse_text : row.full_text;
  return "";
}
