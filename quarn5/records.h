// The records every module of the game shares: positions, stat blocks, the
// one record type for creatures and items, map cells, rooms and timer slots,
// with their flag words.
#pragma once

#include <cstdint>

constexpr int kMapWidth = 80;
constexpr int kMapHeight = 32;
constexpr int kRoomCount = 9;      // rooms on a 3 x 3 grid, index row * 3 + column
constexpr int kPassageCount = 13;  // passage records, index = passage number
constexpr int kMaxExits = 12;
constexpr int kTimerSlots = 20;

// A map position: x column, y line.
struct GridPos {
  int32_t x;
  int32_t y;
};

inline bool same_pos(const GridPos &a, const GridPos &b) { return a.x == b.x && a.y == b.y; }

struct StatBlock {
  int32_t str;
  int32_t exp;    // experience points; for a monster, what killing it is worth
  int32_t level;  // experience level
  int32_t ac;     // armour class, lower is better
  int32_t hp;
  char damage[13];  // attack dice such as "1x8/1x8/2x6"
  int32_t max_hp;
};

struct RoomRec;
struct EntityRec;

// The creature view of an entity: the hero and the monsters.
struct CreatureView {
  GridPos pos;
  int32_t turn;         // 1 when a slowed creature may move this turn
  int32_t type;         // monster letter "A".."Z", "@" for the hero
  int32_t disguise;     // the character shown for it
  int32_t glyph_under;  // the map character under it
  GridPos *goal;        // the position it runs to, or null
  uint32_t flags;       // creature flags, below
  StatBlock stats;
  RoomRec *room;       // room or passage it is in
  EntityRec *pack;     // first item it carries
  int32_t goal_index;  // only while a saved game is read back: -1 for none
};

// The object view of an entity: everything that lies on the floor or is carried.
struct ObjectView {
  int32_t item_class;  // the class character: ! ? = / ) ] : * ,
  GridPos pos;
  int32_t launcher;     // weapon kind needed to shoot it, -1 for none
  int32_t pack_letter;  // "a".. while in the pack
  char damage[8];       // wielded damage, such as "1x8"
  char thrown_damage[8];
  int32_t count;  // items in the stack
  int32_t kind;   // index within its class table
  int32_t hit_bonus;
  int32_t damage_bonus;
  int32_t armour;  // armour class, stick charges, gold amount, ring bonus; 11 for the amulet
  uint32_t flags;  // object flags, below
  int32_t group;   // stacking group of missiles made together, 0 for none
  char *label;     // the player's own name for this item, or null
};

// One record for creatures and items; the list links come first. A record is
// either a creature (use `c`) or an object (use `o`), never both.
struct EntityRec {
  EntityRec *next;
  EntityRec *prev;
  union {
    CreatureView c;
    ObjectView o;
  };
};

// Creature flags. Some bits mean one thing for the hero and another for monsters.
constexpr uint32_t CF_CAN_CONFUSE = 0x1;        // hero: the next hit confuses the monster
constexpr uint32_t CF_SEE_INVISIBLE = 0x2;      // hero
constexpr uint32_t CF_BLIND = 0x4;              // hero
constexpr uint32_t CF_LEVITATING = 0x8;         // hero
constexpr uint32_t CF_CANCELLED = 0x8;          // monster
constexpr uint32_t CF_GAZED = 0x10;             // monster: its confusing gaze is spent
constexpr uint32_t CF_GREEDY = 0x20;            // monster: goes for gold
constexpr uint32_t CF_HASTED = 0x40;            // both
constexpr uint32_t CF_TARGET = 0x80;            // monster: target of the "f" command
constexpr uint32_t CF_HELD = 0x100;             // both
constexpr uint32_t CF_CONFUSED = 0x200;         // both
constexpr uint32_t CF_INVISIBLE = 0x400;        // monster
constexpr uint32_t CF_HALLUCINATING = 0x800;    // hero
constexpr uint32_t CF_MEAN = 0x800;             // monster: chases the hero once it notices him
constexpr uint32_t CF_REGENERATES = 0x1000;     // monster
constexpr uint32_t CF_RUNNING = 0x2000;         // monster: awake and chasing its goal
constexpr uint32_t CF_SENSE_MONSTERS = 0x4000;  // hero: monster detection
constexpr uint32_t CF_FLIES = 0x4000;           // monster
constexpr uint32_t CF_SLOWED = 0x8000;          // monster
// Bits that only ever mean something for a monster; the hero never holds them.
constexpr uint32_t CF_MONSTER_ONLY =
    CF_GAZED | CF_GREEDY | CF_TARGET | CF_INVISIBLE | CF_REGENERATES | CF_RUNNING | CF_SLOWED;

// Object flags.
constexpr uint32_t OF_CURSED = 0x1;
constexpr uint32_t OF_KNOWN = 0x2;  // bonuses known
constexpr uint32_t OF_MISSILE = 0x4;
constexpr uint32_t OF_MANY = 0x8;        // stacks by count
constexpr uint32_t OF_PICKED_UP = 0x10;  // has been picked up once
constexpr uint32_t OF_PROTECTED = 0x20;  // armour that does not corrode

inline bool has_flag(uint32_t word, uint32_t flag) { return (word & flag) != 0; }
inline void set_flag(uint32_t &word, uint32_t flag) { word |= flag; }
inline void clear_flag(uint32_t &word, uint32_t flag) { word &= ~flag; }

// One square of the level map.
struct MapCellRec {
  int32_t glyph;  // " " rock, "-" "|" walls, "." floor, "#" passage, "+" door, "%" stairs, "^" trap
  uint32_t flags;      // cell flags, below
  EntityRec *monster;  // the monster standing there, or null
};

// Cell flags.
constexpr uint32_t CELL_TRAP_MASK = 0x7;  // trap kind 0..7
constexpr uint32_t CELL_PASSAGE_NUMBER =
    0xF;                                 // passage squares and doors: index into passage_table
constexpr uint32_t CELL_REAL = 0x10;     // the cell is what its glyph shows
constexpr uint32_t CELL_DROPPED = 0x20;  // the hero dropped an item here
constexpr uint32_t CELL_SEEN = 0x40;     // a trap found here, a mapped square, a run's turn
constexpr uint32_t CELL_PASSAGE = 0x80;  // passage square

// A room cell or a passage.
struct RoomRec {
  GridPos pos;   // top-left corner (the wall)
  GridPos size;  // width and height including walls; (-80, -24) for a gone room
  GridPos gold_spot;
  int32_t gold_value;  // 0 for none
  uint32_t flags;      // room flags, below
  int32_t exit_count;
  GridPos exits[kMaxExits];  // its doors
};

constexpr uint32_t ROOM_DARK = 0x1;
constexpr uint32_t ROOM_GONE = 0x2;  // no room, only a passage junction
constexpr uint32_t ROOM_MAZE = 0x4;

// A fuse or daemon slot of the timer table.
using TimedRoutine = void (*)(int);
struct TimerSlot {
  int32_t phase;  // PHASE_FREE, PHASE_BEFORE or PHASE_AFTER
  TimedRoutine routine;
  int32_t argument;
  int32_t turns;  // -1 for a daemon, else turns left of a fuse
};

constexpr int32_t PHASE_FREE = 0;
constexpr int32_t PHASE_BEFORE = 1;
constexpr int32_t PHASE_AFTER = 2;

// A row of the help table.
struct HelpRow {
  int32_t key;           // 0 for the rows that explain prefixes
  const char *text;      // starts with a tab, or "<dir>" and a tab
  int32_t in_full_list;  // shown in the "*" listing
};

// Control key of a letter, as the terminal sends it in raw mode.
constexpr int ctrl_key(int letter) { return letter & 0x1f; }
constexpr int kEscape = 27;
constexpr int kInterruptKey = 3;
