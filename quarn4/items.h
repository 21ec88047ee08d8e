// Items: creation, names and discoveries.
#pragma once

#include <item_kinds.h>
#include <records.h>

// Whether the item is a scroll of scare monster.
bool is_scare_monster(const EntityRec &item);
// The knowledge of an item's kind, or none for a class without disguises.
KindKnowledge *knowledge_of(const EntityRec &item);

// A kind index drawn against the running sums `odds` of `rows` rows.
int pick_one(const uint8_t *odds, int rows);
// A new object of a random class and kind; none when it could not be made.
EntityRec *make_random_item();
// "n" when `word` begins with a vowel, else "".
const char *pick_vowel_suffix(const char *word);
// "+1" or "-2"; for class ")" the second value follows: "+1,+0". Static.
const char *format_bonus_text(int first, int second, int item_class);
// An item's display text, valid until the next call; with `lower` its first
// letter in lower case, else in upper case.
const char *describe_item(const EntityRec &item, bool lower);

// After an item of a magic kind was used: a known kind drops its called
// name; an unknown one without a name may be named when askme is on.
void offer_kind_name(const KindKnowledge &knowledge, char *&called);
// The "D" command.
void list_discoveries();
// Lists the known or called kinds of one class into the list window.
void print_kind_discoveries(int item_class);
// The numbers 0 to count - 1 in a random order; static.
const int *shuffle_order(int count);
// The line for a class with nothing discovered.
const char *format_no_discoveries(int item_class);
