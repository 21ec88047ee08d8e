// The records every module of the game shares: positions, stat blocks, the
// one record for creatures and items, rooms and passages, timer slots, and
// their flag words. Widths are those the save file writes.
#pragma once

#include <cstdint>

constexpr int kMapWidth = 80;
constexpr int kMapHeight = 32;
constexpr int kMapSquares = kMapWidth * kMapHeight;
constexpr int kRoomCount = 9;      // the 3 by 3 grid in reading order
constexpr int kPassageCount = 13;  // passage number n names passages[n]
constexpr int kMaxPassageNumber = 12;
constexpr int kMaxExits = 12;
constexpr int kTimerSlots = 20;

// A map position: column then line.
struct GridPos {
  int8_t x;
  int8_t y;
};

inline bool same_pos(const GridPos &a, const GridPos &b) { return a.x == b.x && a.y == b.y; }

struct StatBlock {
  int32_t strength;
  int32_t experience;
  int8_t level;
  int8_t armour_class;
  int16_t hit_points;
  char damage[16];  // dice such as "1d4", attacks separated by "/"
  int8_t max_hit_points;
};

struct RoomRec;
struct EntityRec;

// The creature view: the hero and the monsters.
struct CreatureView {
  GridPos pos;
  uint8_t turn_toggle;  // flips each turn of a slowed monster
  uint8_t letter;       // "@" for the hero
  uint8_t shown_char;   // what is drawn for it
  uint8_t char_under;   // the map character it stands on
  GridPos *goal;        // where it heads, or none
  uint16_t flags;       // creature flags, below
  StatBlock stats;
  RoomRec *room;       // the room or passage holding it
  EntityRec *pack;     // the items it carries
  int32_t goal_index;  // only while a saved state is read back; -1 for none
};

// The object view: items on the floor and in packs.
struct ObjectView {
  uint8_t item_class;  // ! ? = / ) ] : * ,
  GridPos pos;
  uint8_t launcher;  // weapon kind that fires it
  char damage[8];
  char thrown_damage[8];
  uint8_t count;
  uint8_t kind;
  int8_t hit_bonus;
  int8_t damage_bonus;
  int16_t armour_value;  // armour class, charges, ring bonus or gold amount
  uint16_t flags;        // object flags, below
  uint8_t group;         // stack group of items that stack by group
};

// One record for creatures and items, the list links first; a record is a
// creature (`c`) or an object (`o`), never both.
struct EntityRec {
  EntityRec *next;
  EntityRec *previous;
  union {
    CreatureView c;
    ObjectView o;
  };
};

// Creature flags.
constexpr uint16_t CF_HANDS_GLOW = 0x0001;
constexpr uint16_t CF_SEES_INVISIBLE = 0x0002;
constexpr uint16_t CF_BLIND = 0x0004;
constexpr uint16_t CF_CANCELLED = 0x0008;
constexpr uint16_t CF_FOUND = 0x0010;  // a gaze has been tried on it
constexpr uint16_t CF_GREEDY = 0x0020;
constexpr uint16_t CF_HASTED = 0x0040;
constexpr uint16_t CF_HELD = 0x0100;
constexpr uint16_t CF_CONFUSED = 0x0200;
constexpr uint16_t CF_INVISIBLE = 0x0400;
constexpr uint16_t CF_MEAN = 0x0800;
constexpr uint16_t CF_REGENERATES = 0x1000;
constexpr uint16_t CF_RUNNING = 0x2000;
constexpr uint16_t CF_DETECTS_MONSTERS = 0x4000;
constexpr uint16_t CF_SLOWED = 0x8000;
// Flags only monsters carry: the hero holding one means a tampered state.
constexpr uint16_t CF_MONSTER_ONLY = CF_CANCELLED | CF_FOUND | CF_GREEDY | CF_INVISIBLE | CF_MEAN |
                                     CF_REGENERATES | CF_RUNNING | CF_SLOWED;

// Object flags.
constexpr uint16_t OF_CURSED = 0x0001;
constexpr uint16_t OF_KNOWN = 0x0002;
constexpr uint16_t OF_MISSILE = 0x0004;
constexpr uint16_t OF_MANY = 0x0008;
constexpr uint16_t OF_PICKED_UP = 0x0010;

inline bool has_flag(uint16_t word, uint16_t flag) { return (word & flag) != 0; }
inline void set_flag(uint16_t &word, uint16_t flag) { word = static_cast<uint16_t>(word | flag); }
inline void clear_flag(uint16_t &word, uint16_t flag) {
  word = static_cast<uint16_t>(word & ~flag);
}

// Square flags of the level map.
constexpr uint8_t SQ_TRAP_KIND = 0x07;       // trap kind on a trap square
constexpr uint8_t SQ_PASSAGE_NUMBER = 0x0F;  // passage number on a passage or door
constexpr uint8_t SQ_REAL = 0x10;            // the square is what it shows
constexpr uint8_t SQ_DROPPED = 0x20;
constexpr uint8_t SQ_SEEN = 0x40;     // a passage square where a run turned
constexpr uint8_t SQ_PASSAGE = 0x80;  // part of a passage

// A room cell or a passage.
struct RoomRec {
  GridPos pos;   // top-left corner, walls included
  GridPos size;  // width and height, walls included
  GridPos gold_spot;
  int32_t gold;
  uint16_t flags;  // room flags, below
  uint8_t exit_count;
  GridPos exits[kMaxExits];
};

constexpr uint16_t ROOM_DARK = 0x0001;
constexpr uint16_t ROOM_GONE = 0x0002;

// A fuse or daemon slot.
using TimedRoutine = void (*)(int);
struct TimerSlot {
  int32_t phase;  // PHASE_FREE, PHASE_BEFORE or PHASE_AFTER
  TimedRoutine routine;
  int32_t argument;
  int32_t turns_left;  // -1 for a daemon
};

constexpr int32_t PHASE_FREE = 0;
constexpr int32_t PHASE_BEFORE = 1;
constexpr int32_t PHASE_AFTER = 2;
constexpr int32_t kDaemonTurns = -1;

// A row of the help table; key 0 ends it.
struct HelpRow {
  uint8_t key;
  const char *text;  // a tab first, or "<dir>" and a tab
};

constexpr int ctrl_key(int letter) { return letter & 0x1f; }
constexpr int kEscape = 27;
constexpr int kInterruptKey = 3;
