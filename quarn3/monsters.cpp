// Stand-ins until monsters are made: every monster is a kobold that is kept
// on the level's list (so it is freed with the level) but never drawn, no
// wanderer comes, and waking finds the monster without rousing it.
#include <lists.h>
#include <monsters.h>
#include <squares.h>

constexpr int kStandInLetter = 'K';

int choose_monster_kind(bool) { return kStandInLetter; }

void fill_monster_record(ListNode *node, int letter, GridPos pos) {
  auto *monster = static_cast<CreatureRec *>(node->data);
  monster->pos = pos;
  monster->letter = letter;
  link_at_head(&level_monsters, node);
}

void wanderer() {}

ListNode *wake(int y, int x) { return find_monster_at(GridPos{x, y}); }
