// Sections of the saved state the advanced games write alike over their own
// tables: the trap table, what the player knows of the item kinds, and the
// destination of a creature; with the text checks a restore makes.
#pragma once

#include <item_kinds.h>
#include <records.h>

#include <cstddef>
#include <cstdint>

// What the player knows of the scrolls, potions, rings, wands and staffs, as
// a restore reads it before it replaces the running game's.
struct KindKnowledge {
  char *scroll_titles[kScrollKinds];
  bool scroll_known[kScrollKinds];
  char *scroll_guess[kScrollKinds];
  const char *potion_colours[kPotionKinds];
  bool potion_known[kPotionKinds];
  char *potion_guess[kPotionKinds];
  const char *ring_stones[kRingKinds];
  bool ring_known[kRingKinds];
  char *ring_guess[kRingKinds];
  const char *stick_types[kStickKinds];
  const char *stick_materials[kStickKinds];
  bool stick_known[kStickKinds];
  char *stick_guess[kStickKinds];
};

// The scroll, potion and ring rows, then the marked wand and staff rows, of
// the running game; and read back into `into`, texts of at most `most`
// characters.
int store_kind_knowledge(int fd);
int load_kind_knowledge(int fd, KindKnowledge *into, size_t most);
// Every title and look there, every text printable.
bool kind_knowledge_sound(const KindKnowledge &knowledge);
// Makes `from` the running game's knowledge (the old texts freed); `from`
// is left empty.
void take_kind_knowledge(KindKnowledge *from);
// Frees the texts of `knowledge`.
void free_kind_knowledge(KindKnowledge *knowledge);
// Frees `count` texts and empties their pointers.
void free_texts(char **texts, int count);

// The trap table: every slot, used or not.
int store_trap_table(int fd);
int load_trap_table(int fd, TrapRec *slots);

// The changing columns of the `kinds` monster kinds: whether each may be made
// at random, whether it may wander in, and its helpers per call.
int store_monster_kind_columns(int fd, const uint8_t *made, const uint8_t *wanders,
                               const int16_t *summons, int kinds);
int load_monster_kind_columns(int fd, uint8_t *made, uint8_t *wanders, int16_t *summons, int kinds);

// The saved form of a creature's destination: 0 and 1 for the hero (0 and 0
// for none), 1 and a position in the monster list, 2 and a position in the
// level's items; anything else is taken as the hero.
int32_t destination_code(const GridPos *destination, int32_t *position);
// The destination a saved code names, an item's taken from `items`; a
// monster's position waits in the creature's load_index, -1 otherwise, until
// the monster list is read and resolve_creature_target points it there.
void set_destination_from_code(CreatureRec *c, int32_t kind, int32_t position, ListNode *items);
void resolve_creature_target(CreatureRec *c, ListNode *monsters);

// Whether a text holds only printable characters; whether a character is
// printable or none.
bool texts_printable(const char *text);
bool printable_or_none(char c);
