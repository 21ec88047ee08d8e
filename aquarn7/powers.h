// Class powers: spells, chants and prayers from three fixed tables, the
// chooser they share, and turning the undead.
#pragma once

#include <cstdint>

// One power: the item effect it borrows and what it costs.
struct SpellRow {
  int16_t kind;      // kind within the category's kind table
  int16_t cost;      // power points
  int32_t category;  // kPowerPotion, kPowerScroll or kPowerStick
  uint32_t flags;    // handed to the effect as the item's flags
};

constexpr int32_t kPowerPotion = 0;
constexpr int32_t kPowerScroll = 1;
constexpr int32_t kPowerStick = 6;

constexpr int kSpellRows = 20;
constexpr int kPrayerRows = 18;
constexpr int kChantRows = 16;
extern const SpellRow spell_table[kSpellRows];
extern const SpellRow prayer_table[kPrayerRows];
extern const SpellRow chant_table[kChantRows];

// The power and the number of rows offered, computed afresh at each use.
int32_t spell_power();
int32_t spell_count();
int32_t chant_power();
int32_t chant_count();
int32_t prayer_power();
int32_t prayer_count();

void chant_command();
void cast_spell_command();
void pray_command();
// Asks which of the first `count` rows to use: a letter at once, else the
// rows one by one ("step" option) or as a list under `heading`, showing the
// power left. The row chosen, or -1 after an escape.
int32_t choose_power_row(const SpellRow *rows, int32_t power, int32_t count, int32_t used,
                         const char *verb, const char *noun, const char *heading);
// Asks which of the first `count` rows to use; on a choice sets the hero's
// spell_index, item_in_use and delay and returns true.
bool choose_power_entry(const SpellRow *rows, int32_t power, int32_t count, int32_t used,
                        const char *verb, const char *noun);
void repel_undead();
// A spell, chant or prayer broken off costs its points without effect.
void waste_prepared_power(int32_t action, int32_t index);
