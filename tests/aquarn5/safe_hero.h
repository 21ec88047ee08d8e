// A hero kept out of harm's way for tests that build levels with monsters on
// them: a monster that notices him as his room is drawn may gaze at him, and
// a gaze that ages a hero of no constitution, or petrifies him, ends the game
// and with it the test.
#pragma once

#include <game_state.h>
#include <hero_condition.h>

#include <cstdint>

// A fighter of this level passes every saving throw, so no gaze takes hold.
inline constexpr int32_t kUntouchableLevel = 40;
// Constitution enough for every ageing sight of a level.
inline constexpr int16_t kSturdyConstitution = 16;

inline void keep_hero_from_harm() {
  hero.class_index = static_cast<int16_t>(kFighter);
  hero.stats.level = hero.max_stats.level = kUntouchableLevel;
  hero.stats.con = hero.max_stats.con = kSturdyConstitution;
}
