// Timed routines both advanced games run alike: the wanderer daemon's start,
// the thief's search, random teleports and the ends of see-invisible,
// disease and invisibility. Each game defines try_spawn_wanderer,
// search_surroundings, teleport_hero and reveal_room_at itself.
#include <advanced/daemons.h>
#include <chance.h>
#include <commands.h>
#include <game_state.h>  // the worn slots
#include <hero_stats.h>
#include <map_helpers.h>
#include <messages.h>
#include <movement.h>
#include <options.h>
#include <records.h>
#include <daemons.h>
#include <timers.h>

namespace {

constexpr int32_t kRingExtraSight = 4;

void end_invisibility_saying(const char *text) {
  clear_flag(hero, CF_INVISIBLE);
  hero_glyph = '@';
  show_message("%s", text);
  reveal_room_at(hero.pos);
}

}  // namespace

void start_wanderer_daemon(void *) { register_daemon(try_spawn_wanderer, nullptr, kPhaseBefore); }

void search_as_thief(void *) {
  if (random_below(100) < 5 * hero.stats.level + 2 * get_effective_dexterity())
    search_surroundings(true, 0);
}

void teleport_at_random(void *) {
  if (random_below(100) < 2) teleport_hero();
}

void end_see_invisible(void *) {
  for (const ItemRec *ring : worn_rings)
    if (ring != nullptr && ring->kind_index == kRingExtraSight) return;
  clear_flag(hero, CF_SEES_INVISIBLE);
  show_message("The tingling feeling leaves your eyes");
}

void end_disease(void *) {
  clear_flag(hero, CF_DISEASED);
  if (has_flag(hero, CF_INFESTED)) return;
  show_message("%s", opt_terse ? "You feel yourself improving"
                               : "You begin to feel yourself improving again");
}

void end_invisibility(void *) { end_invisibility_saying("You become visible again"); }

void end_invisibility_tingle(void *) {
  end_invisibility_saying("The tingling feeling leaves your body");
}
