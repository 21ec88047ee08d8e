// Items: making random ones, their names and the list of discoveries.
#pragma once

#include <item_kinds.h>
#include <records.h>

// While set, items in use get a note such as " (being worn)".
extern bool show_in_use_note;

// The item's display text; `lower` makes its first letter lower case.
char *describe_item(const EntityRec *item, bool lower);
// The "D" command.
void list_discoveries();

// A new random item, on no list; null when memory is exhausted.
EntityRec *make_random_item();
// A kind index by the running sums of `table`: the first row above rnd(100).
int pick_one(const ItemKind *table, int rows);
// The text of a potion, ring or stick: `type` word, unidentified look and
// the suffix text (a ring's bonus, a stick's charges; may be empty).
char *format_kind_name(const EntityRec *item, const char *type, const char *appearance,
                       const ItemKind *kind, const char *suffix);
// "n" when `word` starts with a vowel, else ""; for writing "A" or "An".
const char *pick_vowel_suffix(const char *word);
// The class word of a class character, "ring, wand or staff" for -2; null
// for any other class.
const char *name_item_class(int item_class);
// Lists the known or named kinds of a class in random order.
void print_kind_discoveries(int item_class);
// The line shown when nothing of the class is known.
const char *format_no_discoveries(int item_class);
// Fills `order` with 0..n-1 in random order.
void shuffle_order(int *order, int n);
// A random item character, for disguises and hallucination.
int pick_random_object_glyph();
