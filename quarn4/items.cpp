// Items.
#include <items.h>
#include <world.h>

namespace {

constexpr int kScareMonsterKind = 6;

}  // namespace

EntityRec *find_object_at(const GridPos &pos) {
  for (EntityRec *item = level_items; item != nullptr; item = item->next)
    if (same_pos(item->o.pos, pos)) return item;
  return nullptr;
}

bool is_scare_monster(const EntityRec &item) {
  return item.o.item_class == '?' && item.o.kind == kScareMonsterKind;
}

bool scare_monster_lies_at(const GridPos &pos) {
  for (const EntityRec *item = level_items; item != nullptr; item = item->next)
    if (same_pos(item->o.pos, pos) && is_scare_monster(*item)) return true;
  return false;
}

// Placeholder until item creation: no object is made.
EntityRec *make_random_item() { return nullptr; }

// Placeholder until items: nothing is listed.
void list_discoveries() {}

// Placeholder until item names: every item reads the same.
const char *describe_item(const EntityRec &, bool lower) {
  return lower ? "something" : "Something";
}
