// Wands and staffs.
#pragma once

#include <records.h>

// Zaps a stick; with `direction_given` the direction asked before is used,
// else one is drawn at random.
void zap_command(bool direction_given);
// The damage texts, bonuses and charges of a new stick of the item's kind.
void prepare_new_stick(ItemRec *item);
// Drains the monsters in the rectangle (both ends included) by the hero's
// hit points shared among them; the hero keeps half his.
void zap_drain_life(int y1, int y2, int x1, int x2);
