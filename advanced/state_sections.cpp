// Sections of the saved state shared in the same form by the advanced games:
// the trap table, the knowledge of the item kinds and a creature's
// destination, over each game's own tables and sizes.
#include <advanced/state_fields.h>
#include <advanced/state_sections.h>
#include <item_kinds.h>
#include <kinds_setup.h>
#include <levels.h>
#include <lists.h>
#include <records.h>

#include <cstdlib>
#include <cstring>

namespace {

// Writes and reads parts of a saved game: the trap table, what is known of the item kinds, the
// monster-kind columns and a creature's destination. The store and load functions of a section
// handle the same fields in the same order, so they must change together. Kind knowledge is loaded
// into a separate KindKnowledge, which kind_knowledge_sound can check before take_kind_knowledge
// moves it into the game's globals or free_kind_knowledge drops it. Destinations are pointers, so
// they travel as a kind and a list position, and those that name a monster wait in load_index
// until resolve_creature_target runs.
constexpr int32_t kStaffType = 0;
constexpr int32_t kWandType = 1;
constexpr int32_t kHeadsForHero = 0;
constexpr int32_t kHeadsForMonster = 1;
constexpr int32_t kHeadsForItem = 2;
constexpr int32_t kHeroDestination = 1;

// Looks are saved as positions in their name table, not as text. The result is the shared
// write_error, so a failure of an earlier write shows here too.
int store_guessed_rows(int fd, const char *const *names, const char *const *table, int table_size,
                       const bool *known, char *const *guesses, int rows) {
  for (int i = 0; i < rows; i++) {
    store_table_index(fd, names[i], table, table_size);
    store_flag_byte(fd, known[i]);
    store_string_field(fd, guesses[i]);
  }
  return write_error;
}

// Stops at the first failed read and leaves the later rows as the caller passed them.
int load_guessed_rows(int fd, const char **names, const char *const *table, int table_size,
                      bool *known, char **guesses, int rows, size_t most) {
  for (int i = 0; i < rows && !state_read_failed(); i++) {
    load_table_index(fd, table, table_size, &names[i]);
    load_flag_byte(fd, &known[i]);
    load_string_field(fd, &guesses[i], most);
  }
  return state_read_failed();
}

// Moves rather than copies: the source is left with null pointers or false, so the two arrays
// never both own a text.
template <typename T, size_t N>
void take_array(T (&to)[N], T (&from)[N]) {
  for (size_t i = 0; i < N; i++) {
    to[i] = from[i];
    from[i] = T{};
  }
}

}  // namespace

int store_kind_knowledge(int fd) {
  for (int i = 0; i < kScrollKinds; i++) {
    store_string_field(fd, scroll_titles[i]);
    store_flag_byte(fd, scroll_known[i]);
    store_string_field(fd, scroll_guess[i]);
  }
  store_guessed_rows(fd, potion_colours, colour_names, kColourNames, potion_known, potion_guess,
                     kPotionKinds);
  store_guessed_rows(fd, ring_stones, stone_names, kStoneNames, ring_known, ring_guess, kRingKinds);
  store_int_field(fd, static_cast<int32_t>(SAVE_STICKS));
  for (int i = 0; i < kStickKinds; i++) {
    // A stick type that is still null must not reach strcmp; it is stored as a wand.
    const bool staff = stick_types[i] != nullptr && strcmp(stick_types[i], "staff") == 0;
    // The type goes before the material because the loader needs it to choose between the wood and
    // the metal table.
    store_int_field(fd, staff ? kStaffType : kWandType);
    if (staff)
      store_table_index(fd, stick_materials[i], wood_names, kWoodNames);
    else
      store_table_index(fd, stick_materials[i], metal_names, kMetalNames);
    store_flag_byte(fd, stick_known[i]);
    store_string_field(fd, stick_guess[i]);
  }
  return write_error;
}

// Returns nonzero on failure, and k may then be partly filled, so its texts still have to be
// released with free_kind_knowledge.
int load_kind_knowledge(int fd, KindKnowledge *k, size_t most) {
  for (int i = 0; i < kScrollKinds && !state_read_failed(); i++) {
    load_string_field(fd, &k->scroll_titles[i], most);
    load_flag_byte(fd, &k->scroll_known[i]);
    load_string_field(fd, &k->scroll_guess[i], most);
  }
  load_guessed_rows(fd, k->potion_colours, colour_names, kColourNames, k->potion_known,
                    k->potion_guess, kPotionKinds, most);
  load_guessed_rows(fd, k->ring_stones, stone_names, kStoneNames, k->ring_known, k->ring_guess,
                    kRingKinds, most);
  if (expect_section_tag(fd, SAVE_STICKS)) return 1;
  for (int i = 0; i < kStickKinds && !state_read_failed(); i++) {
    int32_t type = 0;
    if (load_int_field(fd, &type)) return 1;
    // Cleared first, so a look that is never filled in stays null and kind_knowledge_sound rejects
    // it.
    k->stick_materials[i] = nullptr;
    if (type == kStaffType) {
      // The type points at a literal and is not freed; any stored value other than kStaffType
      // reads as a wand.
      k->stick_types[i] = "staff";
      load_table_index(fd, wood_names, kWoodNames, &k->stick_materials[i]);
    } else {
      k->stick_types[i] = "wand";
      load_table_index(fd, metal_names, kMetalNames, &k->stick_materials[i]);
    }
    load_flag_byte(fd, &k->stick_known[i]);
    load_string_field(fd, &k->stick_guess[i], most);
  }
  return state_read_failed();
}

// A missing guess is allowed, since texts_printable accepts null, but a missing title, colour,
// stone or material is not.
bool kind_knowledge_sound(const KindKnowledge &k) {
  // Later code reads the titles and the looks through their pointers.
  for (int i = 0; i < kScrollKinds; i++)
    if (k.scroll_titles[i] == nullptr || !texts_printable(k.scroll_titles[i]) ||
        !texts_printable(k.scroll_guess[i]))
      return false;
  for (int i = 0; i < kPotionKinds; i++)
    if (k.potion_colours[i] == nullptr || !texts_printable(k.potion_guess[i])) return false;
  for (int i = 0; i < kRingKinds; i++)
    if (k.ring_stones[i] == nullptr || !texts_printable(k.ring_guess[i])) return false;
  for (int i = 0; i < kStickKinds; i++)
    if (k.stick_materials[i] == nullptr || !texts_printable(k.stick_guess[i])) return false;
  return true;
}

// Nulling each entry makes a second call on the same array harmless.
void free_texts(char **texts, int count) {
  for (int i = 0; i < count; i++) {
    free(texts[i]);
    texts[i] = nullptr;
  }
}

// Colours, stones and materials point into the shared name tables, so only titles and guesses are
// freed.
void free_kind_knowledge(KindKnowledge *k) {
  free_texts(k->scroll_titles, kScrollKinds);
  free_texts(k->scroll_guess, kScrollKinds);
  free_texts(k->potion_guess, kPotionKinds);
  free_texts(k->ring_guess, kRingKinds);
  free_texts(k->stick_guess, kStickKinds);
}

// The old texts are freed before their pointers are overwritten, or they would leak. Afterwards k
// owns nothing, and freeing it does no harm.
void take_kind_knowledge(KindKnowledge *k) {
  free_texts(scroll_titles, kScrollKinds);
  free_texts(scroll_guess, kScrollKinds);
  free_texts(potion_guess, kPotionKinds);
  free_texts(ring_guess, kRingKinds);
  free_texts(stick_guess, kStickKinds);
  take_array(scroll_titles, k->scroll_titles);
  take_array(scroll_known, k->scroll_known);
  take_array(scroll_guess, k->scroll_guess);
  take_array(potion_colours, k->potion_colours);
  take_array(potion_known, k->potion_known);
  take_array(potion_guess, k->potion_guess);
  take_array(ring_stones, k->ring_stones);
  take_array(ring_known, k->ring_known);
  take_array(ring_guess, k->ring_guess);
  take_array(stick_types, k->stick_types);
  take_array(stick_materials, k->stick_materials);
  take_array(stick_known, k->stick_known);
  take_array(stick_guess, k->stick_guess);
}

int store_trap_table(int fd) {
  store_int_field(fd, static_cast<int32_t>(SAVE_TRAPS));
  store_int_field(fd, kMaxTraps);
  for (const TrapRec &trap : traps) {
    store_char_field(fd, trap.kind);
    store_char_field(fd, trap.shown);
    store_coord_field(fd, trap.pos);
    store_int_field(fd, static_cast<int32_t>(trap.flags));
  }
  return write_error;
}

int load_trap_table(int fd, TrapRec *slots) {
  int32_t count = 0;
  if (expect_section_tag(fd, SAVE_TRAPS) || load_int_field(fd, &count)) return 1;
  // A table of another size would shift the fields that follow, so it is refused before a slot is
  // filled; slots must have room for kMaxTraps records.
  if (count != kMaxTraps) return refuse_state();
  for (int i = 0; i < kMaxTraps && !state_read_failed(); i++) {
    load_char_field(fd, &slots[i].kind);
    load_char_field(fd, &slots[i].shown);
    load_coord_field(fd, &slots[i].pos);
    load_long_field(fd, &slots[i].flags);
  }
  return state_read_failed();
}

int store_monster_kind_columns(int fd, const uint8_t *made, const uint8_t *wanders,
                               const int16_t *summons, int kinds) {
  store_int_field(fd, static_cast<int32_t>(SAVE_MONSTER_KINDS));
  store_int_field(fd, kinds);
  for (int i = 0; i < kinds; i++) {
    // Any nonzero mark is saved as a plain flag, so it comes back as exactly 1.
    store_flag_byte(fd, made[i] != 0);
    store_flag_byte(fd, wanders[i] != 0);
    store_short_field(fd, summons[i]);
  }
  return write_error;
}

int load_monster_kind_columns(int fd, uint8_t *made, uint8_t *wanders, int16_t *summons,
                              int kinds) {
  int32_t count = 0;
  if (expect_section_tag(fd, SAVE_MONSTER_KINDS) || load_int_field(fd, &count)) return 1;
  if (count != kinds) return refuse_state();
  for (int i = 0; i < kinds && !state_read_failed(); i++) {
    bool may_be_made = false, may_wander = false;
    load_flag_byte(fd, &may_be_made);
    load_flag_byte(fd, &may_wander);
    load_short_field(fd, &summons[i]);
    made[i] = may_be_made ? 1 : 0;
    wanders[i] = may_wander ? 1 : 0;
  }
  return state_read_failed();
}

// Kind hero with position 0 means no destination and with position 1 the hero; for monsters and
// items the position counts from 0 at the list head, so the third monster gives 2.
int32_t destination_code(const GridPos *destination, int32_t *position) {
  *position = 0;
  if (destination == nullptr) return kHeadsForHero;
  *position = kHeroDestination;
  if (destination == &hero.pos) return kHeadsForHero;
  int32_t i = 0;
  // Addresses are compared, not coordinates, because a monster and an item can share a square.
  for (const ListNode *node = monster_list; node != nullptr; node = node->next, i++)
    if (destination == &static_cast<const CreatureRec *>(node->data)->pos) {
      *position = i;
      return kHeadsForMonster;
    }
  i = 0;
  for (const ListNode *node = level_items; node != nullptr; node = node->next, i++)
    if (destination == &static_cast<const ItemRec *>(node->data)->pos) {
      *position = i;
      return kHeadsForItem;
    }
  *position = kHeroDestination;  // anything else: the hero
  return kHeadsForHero;
}

void set_destination_from_code(CreatureRec *c, int32_t kind, int32_t position, ListNode *items) {
  c->load_index = -1;
  c->destination = nullptr;
  if (kind == kHeadsForHero && position == kHeroDestination) {
    c->destination = &hero.pos;
  } else if (kind == kHeadsForItem) {
    ListNode *node = list_node_at(items, position);
    if (node != nullptr) c->destination = &static_cast<ItemRec *>(node->data)->pos;
  } else if (kind == kHeadsForMonster) {
    // The monster list may not be complete yet, so only the index is kept; a negative one becomes
    // -1, which means nothing is pending.
    c->load_index = position < 0 ? -1 : position;
  }
}

// Second step for destinations that name a monster; call it once the monsters are all in the list.
// An index without a node leaves the destination null.
void resolve_creature_target(CreatureRec *c, ListNode *monsters) {
  if (c->load_index < 0) return;
  ListNode *node = list_node_at(monsters, c->load_index);
  if (node != nullptr) c->destination = &static_cast<CreatureRec *>(node->data)->pos;
}

// Null and empty texts pass; bytes outside the range from space to tilde fail whether char is
// signed or not.
bool texts_printable(const char *text) {
  for (const char *c = text; c != nullptr && *c != '\0'; c++)
    if (*c < ' ' || *c > '~') return false;
  return true;
}

bool printable_or_none(char c) { return c == '\0' || (c >= ' ' && c <= '~'); }
