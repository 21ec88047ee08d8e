// Monster turns: the scheduler, the action dispatcher, the choice of special
// actions and item use, and the breaking off of spells and the hero's timed
// actions.
#include <chance.h>
#include <chase.h>
#include <combat.h>
#include <daemons.h>
#include <encumbrance.h>
#include <hero_stats.h>
#include <item_creation.h>
#include <levels.h>
#include <lists.h>
#include <map_helpers.h>
#include <messages.h>
#include <misc_magic.h>
#include <monster_kinds.h>
#include <monster_turns.h>
#include <movement.h>
#include <pack.h>
#include <potions.h>
#include <powers.h>
#include <ranged_attacks.h>
#include <rooms.h>
#include <squares.h>
#include <surroundings.h>
#include <sticks.h>
#include <throwing.h>
#include <timers.h>
#include <trading_post.h>
#include <wizard.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

// Relic kinds a monster may use.
constexpr int32_t kCloakRelic = 1, kStaffRelic = 3, kRodRelic = 5, kMandolinRelic = 7,
                  kHornRelic = 8, kAxeRelic = 12;
// Stick kinds a monster zaps at the hero: bolts only up close, the rest at any range.
constexpr int32_t kCloseSticks[] = {2, 3, 4};
constexpr int32_t kRangedSticks[] = {6, 7, 12, 15, 16, 19};

bool is_one_of(int32_t kind, const int32_t *kinds, size_t count) {
  return std::find(kinds, kinds + count, kind) != kinds + count;
}

// Keeps a delay in the range 1 to INT16_MAX. A positive result matters because run_monster_turns
// repeats a monster's actions while its delay is zero or less. A product of 0 becomes 1 and 40000
// becomes 32767, where a plain cast could wrap negative.
int16_t ticks(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, 1, INT16_MAX));
}

// The capitalised name of a monster in a message.
const char *monster_name(const CreatureRec *monster) {
  return format_creature_name(describe_monster_state(monster), true);
}

// Whether the monster, fleeing or not, turns to flee now that it is hurt.
void consider_fleeing(CreatureRec *monster) {
  // The threshold is a sixth of full hit points but at least 10. With a maximum of 90 the monster
  // must be below 15; with a maximum of 30 a sixth is 5, so 10 applies; with a maximum of 8 any
  // wound will do.
  const int32_t hp = monster->stats.hp;
  const int32_t max_hp = monster->max_stats.hp;
  const bool aimed_at_hero = monster->destination == &hero.pos;
  if (has_flag(*monster, CF_FLEEING) || hp >= max_hp || hp >= std::max(max_hp / 6, 10)) return;
  // A charmed monster heading for the hero does not run from him, however badly hurt.
  if (has_flag(*monster, CF_CHARMED) && aimed_at_hero) return;
  // Intelligence sets the odds: 10 gives 10 chances in 25, and 25 or more flees at once. A monster
  // that fails rolls again the next time it plans.
  if (next_random() % 25 < monster->stats.intel) {
    set_flag(*monster, CF_FLEEING);
    monster->prev_pos = monster->pos;
  }
}

// Chooses what an idle monster does next. The check for fleeing comes first because it may set the
// flag that is passed on to plan_monster_move.
void plan(CreatureRec *monster) {
  consider_fleeing(monster);
  // A monster that cannot pass walls plans as if fleeing while the hero it hunts is inside one.
  // CF_FLEEING itself stays unset, so this lasts only as long as the condition holds. The pointer
  // comparison means the hero himself is the goal, not merely a goal on his square.
  const bool cornered = monster->destination == &hero.pos && has_flag(hero, CF_IN_WALL) &&
                        !has_flag(*monster, CF_PASSES_WALLS);
  plan_monster_move(monster, has_flag(*monster, CF_FLEEING) || cornered);
}

// Whether the hero sees the monster well enough to see it grunt.
bool hero_notices_trader(const CreatureRec *monster) {
  if (has_flag(hero, CF_BLIND) || !is_spot_visible(monster->pos.y, monster->pos.x)) return false;
  if ((has_flag(*monster, CF_INVISIBLE) || has_flag(*monster, CF_SHADOWY)) &&
      !has_flag(hero, CF_SEES_INVISIBLE))
    return false;
  return !has_flag(*monster, CF_LURKING) || hero_wears_ring(kRingAlertness);
}

// The food the hero was eating when struck is gone.
void use_up_eaten_food() {
  // Does nothing when no food is in hand. Encumbrance is worked out again after the item has left
  // the pack. The pointer in hero.item_in_use is not reset here; interrupt_hero_action clears it
  // right afterwards.
  if (hero.item_in_use == nullptr) return;
  discard_pack_item(hero.item_in_use);
  update_encumbrance(false, &hero);
}

// Scatters the hero's gold around him, a handful at a time.
void scatter_purse() {
  if (purse <= 0) return;
  show_message("Your gold goes flying everywhere!");
  do {
    ListNode *node = make_item_of_kind(GOLD, 0, 0, 0);
    ItemRec *gold = static_cast<ItemRec *>(node->data);
    // A handful is 1 to 10 pieces, capped by what is left so that the purse cannot go below zero:
    // with 7 left, a roll of 10 drops 7. After each handful there is one chance in ten that the
    // scattering stops and the hero keeps the rest.
    const int32_t amount = std::min<int32_t>(next_random() % 10 + 1, purse);
    gold->count = amount;
    gold->pos = hero.pos;
    purse -= amount;
    drop_object_near(node, false);
  } while (purse > 0 && next_random() % 10 != 1);
}

}  // namespace

// Takes the ticks passed since the last call and returns how long the caller may wait before a
// monster is due, at least 1 and at most kLongestMonsterWait. With 3 ticks elapsed, delays of 5
// and 3 become 2 and 0; the second monster acts, and if its new delay is 6 the result is 2.
int16_t run_monster_turns(int16_t elapsed) {
  for (ListNode *node = monster_list; node != nullptr; node = node->next)
    set_flag(*static_cast<CreatureRec *>(node->data), CF_NOT_YET_MOVED);
  int32_t result = kLongestMonsterWait;
  // The monsters move in list order, each once. A turn can add monsters at
  // the front (not to move in this pass) or take some out, but puts none that
  // still has to move before the one that moved: the search for the next goes
  // on from there, or from the head when that one left the list.
  ListNode *from = monster_list;
  for (;;) {
    ListNode *node = from;
    while (node != nullptr && !has_flag(*static_cast<CreatureRec *>(node->data), CF_NOT_YET_MOVED))
      node = node->next;
    if (node == nullptr) return static_cast<int16_t>(std::max<int32_t>(result, 1));
    from = node;
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    // Cleared before any action and before each early continue, so a search that restarts at the
    // head of the list cannot pick this monster again in the same pass.
    clear_flag(*monster, CF_NOT_YET_MOVED);
    // A sleeping monster is skipped without its delay running down, unless it is held: a held one
    // must still get its chance to break free.
    if (!has_flag(*monster, CF_AWAKE) && !has_flag(*monster, CF_HELD)) continue;
    monster->delay = static_cast<int16_t>(monster->delay - elapsed);
    if (monster->delay > 0) {
      result = std::min<int32_t>(result, monster->delay);
      continue;
    }
    // Helplessness lasts exactly as long as the delay that came with it, so it ends here, before
    // the monster can plan again.
    if (monster->action == kActionHelpless) monster->action = kActionNone;
    if (has_flag(*monster, CF_HELD)) {
      monster->action = kActionNone;
      monster->item_in_use = nullptr;
      const int32_t level = monster->stats.level;
      // The roll must reach 12, so level 12 and below cannot break free, while level 15 succeeds
      // on 12, 13 and 14, or one time in five. Testing for level 0 first avoids a division by
      // zero. One that breaks free keeps its expired delay, so if awake it acts in this same turn.
      if (level <= 0 || next_random() % level < 12) {
        monster->delay = static_cast<int16_t>(movement(monster));
      } else {
        clear_flag(*monster, CF_HELD);
        set_monster_goal(monster, &hero.pos);
        if (is_spot_visible(monster->pos.y, monster->pos.x))
          show_message("%s breaks free from the hold spell", monster_name(monster));
      }
    }
    // Healing happens only between actions; a monster that is about to finish a prepared action
    // gets none this turn.
    if (monster->action == kActionNone) regenerate_hp(monster);
    // Carrying out an action leaves the monster idle with its delay still expired, so the next
    // round plans a new one, and the loop normally ends when that plan sets a positive delay. The
    // flags are read again after each action, so the record must stay valid even if the monster
    // died or left the level.
    while (!has_flag(*monster, CF_DEAD) && !has_flag(*monster, CF_LEFT_LEVEL) &&
           monster->delay <= 0 && !has_flag(*monster, CF_HELD) && has_flag(*monster, CF_AWAKE))
      perform_monster_action(monster);
    // The node may no longer be in the list, so its next pointer must not be followed. Starting
    // again from the head is harmless because monsters already handled have lost CF_NOT_YET_MOVED.
    if (has_flag(*monster, CF_DEAD) || has_flag(*monster, CF_LEFT_LEVEL)) {
      from = monster_list;
      continue;
    }
    result = std::min<int32_t>(result, monster->delay);
    if (monster->heal_count < 0) monster->heal_count = 0;
  }
}

// The second half of a two-step turn: choose_monster_action stores the action, square and delay,
// and once the delay has run out this carries the action out. Finished actions fall through to the
// reset at the end; the planning cases return early, or the action just chosen would be wiped.
void perform_monster_action(CreatureRec *monster) {
  const GridPos target = monster->next_step;
  switch (monster->action) {
    case kActionThrow:
      throw_command(target.y, target.x, monster->item_in_use, monster);
      break;
    case kActionMove:
      execute_monster_move(monster);
      // A positive delay after the move means there is more to wait for, so the action and item
      // are kept.
      if (monster->delay > 0) return;
      break;
    case kActionAttack: {
      ItemRec *weapon = monster->item_in_use != nullptr
                            ? static_cast<ItemRec *>(monster->item_in_use->data)
                            : nullptr;
      // The blow goes to the square chosen earlier. If the hero has stepped away, it hits another
      // monster standing there, if that square can be attacked, or is simply lost.
      if (target == hero.pos)
        attack_hero(monster, weapon, false);
      else if (has_monster_char(target.y, target.x) &&
               can_step_onto(target.y, target.x, 3, monster))
        attack_other_monster(monster, target, weapon, false);
      break;
    }
    case kActionTrade:
      if (target == hero.pos)
        offer_quartermaster_goods(monster);
      else if (hero_notices_trader(monster))
        show_message("%s grunts with frustration", monster_name(monster));
      break;
    case kActionBreath:
      fire_monster_breath(monster);
      break;
    case kActionMissile:
      cast_monster_missile(monster);
      break;
    case kActionSonicBlast:
      fire_sonic_blast(monster);
      break;
    case kActionSummon:
      call_monster_helpers(monster);
      break;
    case kActionRelic:
      invoke_monster_relic(monster);
      break;
    case kActionZap:
      zap_stick_at_hero(monster);
      break;
    case kActionSlowSpell:
      slow_down_hero();
      // choose_monster_action tests this flag, so clearing it uses up the spell after one casting.
      clear_flag(*monster, CF_CASTS_SLOW);
      break;
    case kActionNone:
      plan(monster);
      return;
    default:
      show_message("Unknown monster action (%d)", monster->action);
      plan(monster);
      return;
  }
  monster->item_in_use = nullptr;
  monster->action = kActionNone;
}

// Returns true once an action has been stored, and false with the monster's action unchanged so
// that the caller can do something else. The order of the tests is the priority: summoning,
// slowing, relics and sticks, sonic blast, breath, missile, thrown weapon.
bool choose_monster_action(CreatureRec *monster, bool flee, const RoomRec *own_room,
                           const RoomRec *goal_room) {
  // A fleeing monster stops to act only if clever enough: intelligence 5 passes one time in five,
  // 25 or more every time.
  if (flee && next_random() % 25 >= monster->stats.intel) return false;
  GridPos *goal = monster->destination;
  if (goal == nullptr) return false;
  const CreatureRec *target = *goal == hero.pos ? &hero : find_monster_at(goal->y, goal->x);
  if (target == nullptr) return false;
  const bool at_hero = target == &hero;
  if ((has_flag(*monster, CF_CHARMED) && at_hero) || has_flag(*target, CF_IN_WALL)) return false;
  const GridPos *direction = find_shot_line(monster->pos, *goal);
  // Without a straight line of fire, both must share a known room. Even then only summoning,
  // slowing and items that need no direction remain possible, since the later check for a
  // direction ends the rest.
  if (direction == nullptr && (own_room == nullptr || own_room != goal_room)) return false;
  if (has_flag(*target, CF_INVISIBLE) && !has_flag(*monster, CF_SEES_INVISIBLE)) return false;
  const GridPos aim = direction != nullptr ? *direction : monster->next_step;
  const int32_t d2 = squared_distance_between(monster->pos, *goal);
  const int32_t move = movement(monster);
  auto use = [&](int16_t action, int32_t delay) {
    monster->action = action;
    monster->next_step = aim;
    monster->delay = ticks(delay);
    return true;
  };

  if (has_flag(*monster, CF_SUMMONS) && at_hero && d2 < 144) {
    // Distances here are squared, so 144 means less than 12 squares. The summon chance is a
    // divisor, so a larger one makes calls rarer: level 8 against 40 succeeds one time in five,
    // against 80 one in ten. Zero or less gives a roll of 0, which any positive level beats.
    const int32_t roll = monster->summon_chance > 0 ? next_random() % monster->summon_chance : 0;
    if (roll < monster->stats.level && monster_summon_count[monster->kind_index] > 0 &&
        find_free_spot(&hero.pos, 2) != nullptr)
      return use(kActionSummon, move);
  }
  if (has_flag(*monster, CF_CASTS_SLOW) && at_hero && d2 < 225) {
    // A squared distance of 3 or less means an adjacent square, diagonals included, where the
    // chance of casting is halved.
    const int32_t chance = d2 <= 3 ? monster->spell_chance / 2 : monster->spell_chance;
    if (next_random() % 100 < chance) {
      if (wizard) show_message("casting slow spell!");
      return use(kActionSlowSpell, 3 * move);
    }
  }
  const bool trader = has_flag(*monster, CF_QUARTERMASTER);
  if ((has_flag(*monster, CF_UNIQUE) || has_flag(*monster, CF_CARRIES_STICKS)) && !trader &&
      at_hero && choose_monster_item_use(monster, goal, d2, direction))
    return true;
  if (direction == nullptr) return false;
  if (has_flag(*monster, CF_SONIC_BLAST) && at_hero && d2 < 20 &&
      next_random() % 100 < monster->breath_chance)
    return use(kActionSonicBlast, 2 * move);
  // Tests the whole flag word, so any flag sharing it with CF_BREATHES_RANDOM lets the monster
  // breathe. Unlike the sonic blast, breath may also be aimed at another monster.
  if (monster->flags[flag_word(CF_BREATHES_RANDOM)] != 0 && d2 < 100 &&
      next_random() % 100 < monster->breath_chance)
    return use(kActionBreath, move);
  if (has_flag(*monster, CF_CASTS_MISSILE)) {
    const int32_t chance = d2 <= 3 ? monster->spell_chance / 2 : monster->spell_chance;
    if (next_random() % 100 < chance) return use(kActionMissile, 3 * move);
  }
  const bool throws = has_flag(*monster, CF_ARMED) || has_flag(*monster, CF_CARRIES_WEAPONS) ||
                      has_flag(*monster, CF_CARRIES_DAGGERS) ||
                      has_flag(*monster, CF_CARRIES_RELIC_12);
  if (throws && d2 > 3 && !trader) {
    ListNode *missile = pick_monster_missile(monster);
    if (missile != nullptr) {
      monster->item_in_use = missile;
      return use(kActionThrow, 2 * move);
    }
  }
  return false;
}

// Scans the pack for a usable relic and a usable stick, then rolls for each. The distance is
// squared. A later usable item replaces an earlier one of its class, and cursed items are passed
// over.
bool choose_monster_item_use(CreatureRec *monster, const GridPos *goal, int32_t distance,
                             const GridPos *direction) {
  ListNode *relic = nullptr;
  ListNode *stick = nullptr;
  int32_t multiplier = 1;
  const bool at_hero = goal == &hero.pos || *goal == hero.pos;
  const bool has_direction = direction != nullptr;
  for (ListNode *node = monster->pack; node != nullptr; node = node->next) {
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    if ((item->item_flags & IF_CURSED) != 0) continue;
    if (item->class_char == RELIC) {
      int32_t m = 0;
      switch (item->kind_index) {
        case kCloakRelic:
          m = item->value != 0 && has_direction ? 2 : 0;
          break;
        case kStaffRelic:
          m = has_direction ? 2 : 0;
          break;
        case kRodRelic:
          m = has_direction && distance < 100 ? 2 : 0;
          break;
        case kMandolinRelic:
          // Needs no line of fire, only a hero within 5 squares who is not already helpless.
          m = at_hero && distance < 25 && hero.action != kActionHelpless ? 4 : 0;
          break;
        case kHornRelic: {
          // The horn is left alone while the hero is already fleeing from this very monster.
          const bool afraid_of_it = has_flag(hero, CF_FLEEING) && hero.destination == &monster->pos;
          m = at_hero && distance < 25 && !afraid_of_it ? 3 : 0;
          break;
        }
        default:
          break;
      }
      if (m != 0) {
        relic = node;
        multiplier = m;
      }
    } else if (item->class_char == STICK && item->value > 0 && has_direction) {
      const int32_t kind = item->kind_index;
      if ((is_one_of(kind, kCloseSticks, std::size(kCloseSticks)) && distance < 100) ||
          is_one_of(kind, kRangedSticks, std::size(kRangedSticks))) {
        stick = node;
        multiplier = 3;
      }
    }
  }
  if (wizard && relic != nullptr) show_message("chance to use relic = %d%%", monster->relic_chance);
  if (wizard && stick != nullptr) show_message("chance to use stick = %d%%", monster->stick_chance);
  int16_t action = kActionNone;
  ListNode *chosen = nullptr;
  // The relic is tried first, and the stick gets its own roll only if that fails. With chances of
  // 30 and 50 per cent, the relic is used 30 times in a hundred and the stick 35.
  if (relic != nullptr && next_random() % 100 < monster->relic_chance) {
    action = kActionRelic;
    chosen = relic;
  } else if (stick != nullptr && next_random() % 100 < monster->stick_chance) {
    action = kActionZap;
    chosen = stick;
  } else {
    return false;
  }
  monster->action = action;
  monster->item_in_use = chosen;
  monster->delay = ticks(multiplier * movement(monster));
  if (direction != nullptr) monster->next_step = *direction;
  return true;
}

// Breaks off a spell in preparation, or with force any action at all, and makes the monster wait
// one full move. Only a disrupted spell is reported and costs it later chances.
void cancel_monster_spell(CreatureRec *monster, bool force, bool report) {
  const int16_t action = monster->action;
  const bool spell =
      action == kActionMissile || action == kActionSummon || action == kActionSlowSpell;
  if (!spell && !force) return;
  monster->action = kActionNone;
  monster->delay = static_cast<int16_t>(movement(monster));
  monster->item_in_use = nullptr;
  if (!spell) return;
  if (report) show_message("%s's spell has been disrupted.", monster_name(monster));
  // Doubling saturates: a chance that wrapped negative would read as 0 and
  // always summon.
  monster->summon_chance =
      static_cast<int16_t>(std::min<int32_t>(2 * monster->summon_chance, INT16_MAX));
  // Halving rounds down, so a chance of 25 becomes 12, and 1 becomes 0, which ends slow and
  // missile spells for good unless something raises it.
  monster->spell_chance = static_cast<int16_t>(monster->spell_chance / 2);
}

// Forces the cancellation so that even a prepared blow or throw is dropped, and frees the hero
// from its grip. The disruption is reported only if the monster's square is visible.
void frighten_monster(CreatureRec *monster) {
  set_flag(*monster, CF_FLEEING);
  set_flag(*monster, CF_TERRIFIED);
  cancel_monster_spell(monster, true, is_spot_visible(monster->pos.y, monster->pos.x));
  let_go_of_hero(monster);
  monster->prev_pos = monster->pos;
}

void let_go_of_hero(CreatureRec *monster) {
  if (has_flag(*monster, CF_SUFFOCATING)) {
    clear_flag(*monster, CF_SUFFOCATING);
    cancel_fuse(die_of_suffocation);
  }
  if (has_flag(*monster, CF_HOLDING)) {
    // Several monsters can hold the hero at once, and he is freed only when the last lets go: with
    // two holders the count falls to 1 and he stays held, then to 0.
    if (--hold_count <= 0) {
      hold_count = 0;
      clear_flag(hero, CF_HELD);
    }
    clear_flag(*monster, CF_HOLDING);
  }
}

// Ends a timed action of the hero when he is disturbed. Actions not listed are left running with
// their delay untouched.
void interrupt_hero_action() {
  switch (hero.action) {
    case '*':
      scatter_purse();
      break;
    case 'C':
    case 'c':
    case 'p':
      show_message("Your %s was disrupted!", hero.action == 'C' ? "spell" : "prayer");
      // Must come before the reset below, which clears the action and spell index passed here.
      waste_prepared_power(hero.action, hero.spell_index);
      break;
    case '^':
      show_message("Oww....You can't get a trap set.");
      break;
    case 'e':
      show_message("You gag on your food for a moment.");
      use_up_eaten_food();
      break;
    case 's':
      show_message("Oww....You decide to stop searching.");
      break;
    case kActionPickUp:
      show_message("You drop what you are picking up!");
      break;
    default:
      return;
  }
  // The interruption costs the hero one move's time in place of whatever was left of the action.
  hero.delay = static_cast<int16_t>(movement(&hero));
  hero.action = kActionNone;
  hero.spell_index = 0;
  hero.item_in_use = nullptr;
}
