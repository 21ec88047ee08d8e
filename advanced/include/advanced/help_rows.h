// The help rows both advanced games list alike, and the joining of a game's
// own rows around them into its help table. Data only.
#pragma once

#include <array>
#include <cstddef>

// One row of the help listing: a command key and what it does (a tab after
// the key).
struct HelpRow {
  int key;
  const char *text;
};

// Columns: key, text. The moves, the runs and the commands on items, from
// "h" to "P" in the games' order.
inline constexpr std::array<HelpRow, 33> kCommonHelpRows = {{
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
    {'z', "<dir>\tzap a wand or staff"},
    {'>', "\tgo down a staircase"},
    {'<', "\tgo up a staircase"},
    {'s', "\tsearch for trap/secret door"},
    {'.', "\trest for a while"},
    {'i', "\tinventory"},
    {'I', "\tinventory single item"},
    {'q', "\tquaff potion"},
    {'r', "\tread paper"},
    {'e', "\teat food"},
    {'w', "\twield a weapon"},
    {'W', "\twear something"},
    {'T', "\ttake off something"},
    {'d', "\tdrop object"},
    {'P', "\tpick up object(s)"},
}};

// The rows of `first`, then those of `middle`, then those of `last`.
template <size_t A, size_t B, size_t C>
constexpr std::array<HelpRow, A + B + C> join_help_rows(const std::array<HelpRow, A> &first,
                                                        const std::array<HelpRow, B> &middle,
                                                        const std::array<HelpRow, C> &last) {
  std::array<HelpRow, A + B + C> rows{};
  size_t n = 0;
  for (const HelpRow &row : first) rows[n++] = row;
  for (const HelpRow &row : middle) rows[n++] = row;
  for (const HelpRow &row : last) rows[n++] = row;
  return rows;
}
