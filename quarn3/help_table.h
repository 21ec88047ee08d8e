// The rows of the help command, in the order they are listed.
#pragma once

#include <keys.h>

// Each row pairs a command key with its description, and the same table serves both the search for
// one key and the paged list. A search stops at the row whose key is 0, while the pages go by the
// row count, so both must agree on where the table ends.
struct HelpRow {
  int key;
  const char *text;  // a tab, or "<dir>" and a tab, then the description
};

// The count leaves out the closing row, which the array's extra place holds. Too many rows won't
// compile, but too few would leave empty ones inside the counted range, with null texts that the
// paged list would be given.
constexpr int kHelpRows = 45;

// key, text
inline constexpr HelpRow help_table[kHelpRows + 1] = {
    {'?', "\tprints help"},
    {'/', "\tidentify object"},
    {'h', "\tleft"},
    {'j', "\tdown"},
    {'k', "\tup"},
    {'l', "\tright"},
    {'y', "\tup & left"},
    {'u', "\tup & right"},
    {'b', "\tdown & left"},
    {'n', "\tdown & right"},
    {'H', "\trun left"},
    {'J', "\trun down"},
    {'K', "\trun up"},
    {'L', "\trun right"},
    {'Y', "\trun up & left"},
    {'U', "\trun up & right"},
    {'B', "\trun down & left"},
    {'N', "\trun down & right"},
    {'t', "<dir>\tthrow something"},
    {'f', "<dir>\tforward until find something"},
    {'p', "<dir>\tzap a wand in a direction"},
    {'z', "\tzap a wand or staff"},
    {'>', "\tgo down a staircase"},
    {'s', "\tsearch for trap/secret door"},
    {'.', "\trest for a turn"},
    {'i', "\tinventory"},
    {'I', "\tinventory single item"},
    {'q', "\tquaff potion"},
    {'r', "\tread paper"},
    {'e', "\teat food"},
    {'w', "\twield a weapon"},
    {'W', "\twear armor"},
    {'T', "\ttake armor off"},
    {'P', "\tput on ring"},
    {'R', "\tremove ring"},
    {'d', "\tdrop object"},
    {'c', "\tcall object"},
    {'o', "\texamine/set options"},
    {ctrl_key('L'), "\tredraw screen"},
    {ctrl_key('R'), "\trepeat last message"},
    {kEscape, "\tcancel command"},
    {'v', "\tprint program version number"},
    {'!', "\tshell escape"},
    {'S', "\tsave game"},
    {'Q', "\tquit"},
    {0, nullptr},
};
