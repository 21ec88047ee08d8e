// The timed routines: regeneration, hunger, wandering monsters and the ends
// of timed states.
#include <chance.h>
#include <chase.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <items.h>
#include <messages.h>
#include <monsters.h>
#include <options.h>
#include <potions.h>
#include <rings.h>
#include <rooms.h>
#include <surroundings.h>
#include <timers.h>
#include <turn_state.h>
#include <world.h>

#include <algorithm>

// Holds the routines that the timers call by pointer; the int each one receives is ignored. Some
// do steady work, such as healing, digestion and the search for wandering monsters, while the
// others end a timed state by clearing the hero's flag and, where needed, repairing the screen. A
// table gives the routines numbers, so that a saved game can name them. They reach the turn loop
// through shared globals such as no_command, running, to_death and count.
constexpr int kRingRegeneration = 9;
constexpr int kWeakFood = 150;    // below this the hero is weak
constexpr int kHungryFood = 300;  // below this he is hungry
// Food goes on falling below zero as a measure of starvation. The test sees the value before the
// decrement, so death comes on the call that finds -851.
constexpr int kStarveFood = -850;

// Routines a saved game can name, by their number (index + 1). The last three
// have numbers of their own so that a restored hallucination or levitation
// still ends.
static const TimedRoutine kCodedRoutines[] = {
    try_spawn_wanderer,    regenerate_hp,         digest_food,
    run_monster_turns,     start_wanderer_daemon, end_haste,
    end_confusion,         end_see_invisible,     end_blindness,
    end_monster_detection, end_hallucination,     redraw_hallucinations,
    end_levitation,
};
constexpr int kCodedCount = static_cast<int>(sizeof kCodedRoutines / sizeof kCodedRoutines[0]);

// The number is the table position plus one: digest_food, third in the table, is 3. Reordering the
// table would change what the numbers in saved games mean. Null gives 0 and a routine outside the
// table gives -1.
int timer_routine_code(TimedRoutine routine) {
  if (routine == nullptr) return 0;
  for (int i = 0; i < kCodedCount; i++)
    if (kCodedRoutines[i] == routine) return i + 1;
  return -1;
}

TimedRoutine timer_routine_for_code(int code) {
  // Both special codes, 0 and -1, come back as null, as does a number past the end of the table.
  if (code < 1 || code > kCodedCount) return nullptr;
  return kCodedRoutines[code - 1];
}

static bool hallucinating() { return has_flag(hero.c.flags, CF_HALLUCINATING); }
static const char *pick_text(const char *tripping, const char *plain) {
  return hallucinating() ? tripping : plain;
}

void regenerate_hp(int) {
  int level = hero.c.stats.level;
  int gain = 0;
  quiet++;
  // `quiet` counts calls since the last healing. Below level 8 one point comes when quiet + 2 *
  // level passes 20: after 19 calls at level 1, after 7 at level 7. From level 8 on, every third
  // call heals 1 to level - 7 points, so 1 to 3 at level 10.
  if (level < 8) {
    if (quiet + 2 * level > 20) gain = 1;
  } else if (quiet >= 3) {
    gain = random_below(level - 7) + 1;
  }
  // Each regeneration ring adds a point on every call. That also resets `quiet` every time, so the
  // slower natural healing does not come due while one is worn.
  for (EntityRec *ring : cur_ring)
    if (ring != nullptr && ring->o.kind == kRingRegeneration) gain++;
  if (gain != 0) {
    quiet = 0;
    hero.c.stats.hp = std::min(hero.c.stats.hp + gain, hero.c.stats.max_hp);
  }
}

void digest_food(int) {
  int old_state = hunger_state;
  if (food_left <= 0) {
    if (food_left-- < kStarveFood) show_death_screen('s');
    // A hero who is already helpless does not faint again. Otherwise the chance is 1 in 5, and a
    // faint costs 4 to 11 actions.
    if (no_command == 0 && random_below(5) == 0) {
      no_command = random_below(8) + 4;
      hunger_state = 3;
      if (!terse)
        append_message("%s", pick_text("the munchies overpower your motor capabilities.  ",
                                       "you feel too weak from lack of food.  "));
      show_message("%s", pick_text("You freak out", "You faint"));
    }
  } else {
    int old_food = food_left;
    // The base cost is 1 plus what the rings on both hands use; the amulet takes that 1 away.
    food_left -= compute_ring_food_cost(0) + compute_ring_food_cost(1) + 1 - (amulet ? 1 : 0);
    // Compares the values on both sides of the step, so the message comes once, on the crossing:
    // 150 to 148 reports it, 148 to 146 does not. An equality test could be jumped over when rings
    // raise the cost. The lower limit is tested first, so a drop past both reports weakness.
    if (food_left < kWeakFood && old_food >= kWeakFood) {
      hunger_state = 2;
      show_message("%s", pick_text("the munchies are interfering with your motor capabilites",
                                   "you are starting to feel weak"));
    } else if (food_left < kHungryFood && old_food >= kHungryFood) {
      hunger_state = 1;
      if (terse)
        show_message("%s", pick_text("getting the munchies", "getting hungry"));
      else
        show_message("%s",
                     pick_text("you are getting the munchies", "you are starting to get hungry"));
    }
  }
  // A change of hunger state stops a run, a fight to the death and a count, so the player can
  // react.
  if (hunger_state != old_state) {
    running = false;
    to_death = false;
    count = 0;
  }
}

void start_wanderer_daemon(int) { register_daemon(try_spawn_wanderer, 0, PHASE_BEFORE); }

void try_spawn_wanderer(int) {
  // Only every fourth call rolls, with a chance of 1 in 6. After a monster has come, this routine
  // removes itself and leaves a fuse of 67 to 73, which registers it again through
  // start_wanderer_daemon.
  if (++wander_between < 4) return;
  if (random_below(6) == 3) {
    wanderer();
    cancel_fuse(try_spawn_wanderer);
    register_fuse(start_wanderer_daemon, 0, 67 + random_below(7), PHASE_BEFORE);
  }
  wander_between = 0;
}

void end_haste(int) {
  clear_flag(hero.c.flags, CF_HASTED);
  show_message("you feel yourself slowing down");
}

void end_confusion(int) {
  clear_flag(hero.c.flags, CF_CONFUSED);
  show_message("you feel less %s now", pick_text("trippy", "confused"));
}

void end_see_invisible(int) {
  // The sweep must come before the flag is cleared: it looks for invisible monsters the hero can
  // still see and draws the square beneath over each of them.
  for (EntityRec *monster = monster_list; monster != nullptr; monster = monster->next) {
    if (has_flag(monster->c.flags, CF_INVISIBLE) && is_monster_visible(monster))
      mvaddch(monster->c.pos.y, monster->c.pos.x, static_cast<chtype>(monster->c.glyph_under));
  }
  clear_flag(hero.c.flags, CF_SEE_INVISIBLE);
}

void end_blindness(int) {
  if (!has_flag(hero.c.flags, CF_BLIND)) return;
  // The call may come before the fuse has burnt down; cancelling it keeps an old fuse from ending
  // a later blindness too early.
  cancel_fuse(end_blindness);
  clear_flag(hero.c.flags, CF_BLIND);
  if (hero.c.room != nullptr && !has_flag(hero.c.room->flags, ROOM_GONE))
    light_entered_room(hero.c.pos);
  show_message("%s",
               pick_text("far out!  Everything is all cosmic again", "the veil of darkness lifts"));
}

void end_hallucination(int) {
  if (!hallucinating()) return;
  // redraw_hallucinations does not check the hero's flag, so it must be cancelled or it would
  // scramble the screen again.
  cancel_fuse(redraw_hallucinations);
  clear_flag(hero.c.flags, CF_HALLUCINATING);
  // A blind hero loses the state silently: nothing is redrawn and no message comes.
  if (has_flag(hero.c.flags, CF_BLIND)) return;
  for (EntityRec *obj = level_objects; obj != nullptr; obj = obj->next) {
    if (is_spot_visible(obj->o.pos.y, obj->o.pos.x))
      mvaddch(obj->o.pos.y, obj->o.pos.x, static_cast<chtype>(obj->o.item_class));
  }
  bool senses = has_flag(hero.c.flags, CF_SENSE_MONSTERS);
  for (EntityRec *monster = monster_list; monster != nullptr; monster = monster->next) {
    const GridPos &at = monster->c.pos;
    // A monster in view is drawn by its disguise, or as the bare map square if it is invisible to
    // the hero. One that is only sensed shows its true type, highlighted.
    if (is_spot_visible(at.y, at.x)) {
      if (!has_flag(monster->c.flags, CF_INVISIBLE) || has_flag(hero.c.flags, CF_SEE_INVISIBLE))
        mvaddch(at.y, at.x, static_cast<chtype>(monster->c.disguise));
      else
        mvaddch(at.y, at.x, static_cast<chtype>(level_map[at.x][at.y].glyph));
    } else if (senses) {
      mvaddch(at.y, at.x, static_cast<chtype>(monster->c.type) | A_STANDOUT);
    }
  }
  show_message("Everything looks SO boring now.");
}

void redraw_hallucinations(int) {
  // Skips free actions, so that looking at the pack does not change the screen, and runs whose
  // steps are not shown.
  if (!after || (running && jump)) return;
  for (EntityRec *obj = level_objects; obj != nullptr; obj = obj->next) {
    if (is_spot_visible(obj->o.pos.y, obj->o.pos.x))
      mvaddch(obj->o.pos.y, obj->o.pos.x, static_cast<chtype>(pick_random_object_glyph()));
  }
  if (!seen_stairs && is_spot_visible(stairs.y, stairs.x))
    mvaddch(stairs.y, stairs.x, static_cast<chtype>(pick_random_object_glyph()));
  bool senses = has_flag(hero.c.flags, CF_SENSE_MONSTERS);
  for (EntityRec *monster = monster_list; monster != nullptr; monster = monster->next) {
    const GridPos &at = monster->c.pos;
    if (is_monster_visible(monster)) {
      // An 'X' in disguise passes for an object, so it gets a random object glyph; a monster
      // letter would give it away.
      int shown = monster->c.type == 'X' && monster->c.disguise != 'X' ? pick_random_object_glyph()
                                                                       : random_monster_letter();
      mvaddch(at.y, at.x, static_cast<chtype>(shown));
    } else if (senses) {
      mvaddch(at.y, at.x, static_cast<chtype>(random_monster_letter()) | A_STANDOUT);
    }
  }
}

void end_levitation(int) {
  clear_flag(hero.c.flags, CF_LEVITATING);
  show_message("%s", pick_text("bummer!  You've hit the ground", "you float gently to the ground"));
}
