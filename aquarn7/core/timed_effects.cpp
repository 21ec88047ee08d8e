// The timed effect routines. Those marked not yet built stand as stubs that
// do the least.
#include <endings.h>
#include <hero_stats.h>
#include <messages.h>
#include <movement.h>
#include <records.h>
#include <timed_effects.h>
#include <timers.h>
#include <turns.h>

namespace {
constexpr int32_t kRingExtraSight = 4;
constexpr int32_t kRingFireResistance = 21;
constexpr int32_t kRingWarmth = 22;
}  // namespace

int32_t hunger_state = 1;
int32_t load_level = 1;
int32_t lost_strength = 0;
int32_t food_left = 1399;
int32_t chant_points_used = 0;
int32_t prayer_points_used = 0;
int32_t spell_points_used = 0;

// Not yet built: the timed routines do nothing.
void regenerate_hp(void *) {}
void start_wanderer_daemon(void *) {}
void regain_spell_points(void *) {}
void regain_chant_points(void *) {}
void regain_prayer_points(void *) {}
void digest_food(void *) {}
void search_as_thief(void *) {}
void regain_lost_strength(void *) {}
void search_every_turn(void *) {}
void teleport_at_random(void *) {}
void loosen_weapon_grip(void *) {}
void tighten_necklace(void *) {}
void demand_relic_gold(void *) {}
void restore_one_charge(void *) {}
void recharge_relic(void *) {}

// Not yet built: the confusion ends without a word.
void end_confusion(void *) { clear_flag(hero, CF_CONFUSED); }

// Not yet built: each ends its condition without a word or a redraw.
void end_disease(void *) { clear_flag(hero, CF_DISEASED); }
void clear_timed_flag(void *) { clear_flag(hero, CF_SICKENED); }
void end_dancing(void *) { clear_flag(hero, CF_DANCING); }

// Not yet built: the suffocation fuse does nothing.
void die_of_suffocation(void *) {}

void end_haste(void *) {
  clear_flag(hero, CF_HASTED);
  show_message("You feel yourself slowing down.");
}

void end_slowness(void *) {
  clear_flag(hero, CF_SLOWED);
  show_message("You feel yourself speeding up.");
}

void end_blue_aura(void *) {
  clear_flag(hero, CF_CONFUSION_PROOF);
  show_message("The blue aura about your head fades away.");
}

// Passing walls ends; a hero left inside rock is turned to stone.
void end_dizziness(void *) {
  constexpr int16_t kCausePetrification = -1;
  clear_flag(hero, CF_PASSES_WALLS);
  show_message("Your dizzy feeling leaves you.");
  if (!can_step_onto(hero.pos.y, hero.pos.x, 2, &hero)) show_death_screen(kCausePetrification);
}

void end_levitation(void *) {
  clear_flag(hero, CF_FLYING);
  show_message("You regain your normal weight");
  running = false;
}

void end_invisibility_tingle(void *) {
  clear_flag(hero, CF_INVISIBLE);
  hero_glyph = '@';
  show_message("The tingling feeling leaves your body");
  reveal_room_at(hero.pos);
}

void end_skill_boost(void *) {
  if (hero.stats.level_boost == 0) return;
  hero.stats.level -= hero.stats.level_boost;
  hero.stats.level_boost = 0;
  show_message("You feel your normal skill level return.");
  draw_status_line(true);
}

void end_bluish_skin(void *) {
  clear_flag(hero, CF_LIGHTNING_RESISTANT);
  show_message("Your skin looses its bluish tint");
}

// Also the cure of blindness: a hero who is not blind is left alone.
void end_blindness(void *) {
  if (!has_flag(hero, CF_BLIND)) return;
  cancel_fuse(end_blindness);
  clear_flag(hero, CF_BLIND);
  reveal_room_at(hero.pos);
  show_message("The veil of darkness lifts");
}

// A worn ring keeps what the potion gave.
void end_see_invisible(void *) {
  if (hero_wears_ring(kRingExtraSight)) return;
  clear_flag(hero, CF_SEES_INVISIBLE);
  show_message("The tingling feeling leaves your eyes");
}

void end_fire_resistance(void *) {
  if (hero_wears_ring(kRingFireResistance)) return;
  clear_flag(hero, CF_FIRE_RESISTANT);
  show_message("Your feeling of fire resistance leaves you");
}

void end_cold_resistance(void *) {
  if (hero_wears_ring(kRingWarmth)) return;
  clear_flag(hero, CF_COLD_RESISTANT);
  show_message("Your feeling of warmth leaves you");
}
