// Staffs and wands: a new stick's charges, the zap command and the effects of
// the 20 stick kinds, the drain-life spread, and the flight of a bolt, which
// breathing monsters launch as well.
#pragma once

#include <records.h>

#include <cstdint>

// The most squares a bolt flies, and the most bounces before it stops.
constexpr int32_t kBoltReach = 10;
constexpr int32_t kBoltBounces = 10;

// Whether the stick kind is a staff (else a wand).
bool is_staff_kind(int32_t kind);
// The most charges a stick of the kind holds: 100 for a staff, 50 for a wand.
int32_t stick_charge_limit(int32_t kind);
// Gives a new (or recharged striking) stick its dice, weight and charges.
void prepare_new_stick(ItemRec *item);
// With kind 0 the "z" command; otherwise the kind's effect with the curse
// (0x1) and blessing (0x20) bits of `flags`. False when nothing was zapped.
bool zap_command(int32_t kind, int32_t flags);
// Spreads half the hero's hit points over the monsters in the rectangle.
void zap_drain_life(int32_t top, int32_t bottom, int32_t left, int32_t right);
// Flies the named bolt from the square after the start in the direction;
// true when it killed a monster.
bool launch_bolt(CreatureRec *shooter, GridPos start, GridPos direction, bool credit, int16_t cause,
                 const char *name, int32_t damage);
