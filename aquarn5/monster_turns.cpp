// Monster turns and chasing.
#include <chance.h>
#include <combat.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <equipment.h>
#include <game_state.h>
#include <item_creation.h>
#include <lists.h>
#include <map_helpers.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monster_turns.h>
#include <monsters.h>
#include <movement.h>
#include <quartermaster.h>
#include <rooms.h>
#include <saving_throws.h>
#include <squares.h>
#include <sticks.h>
#include <surroundings.h>
#include <throwing.h>
#include <timers.h>
#include <traps.h>
#include <turn_state.h>
#include <windows.h>
#include <world_state.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

// Gives every monster on the level its turn and supplies the chasing, shooting and blinking behind
// it. run_monster_turns calls plan_monster_move, which may swap the goal for a room exit, then
// asks choose_chase_step for a square and either attacks the hero or moves the monster there.
// choose_chase_step leaves its answer in the shared chase_step_pos and tries ranged attacks before
// it weighs steps. Distances are squared throughout, so 1 and 2 mean adjacent squares. A move may
// end in a trap or some other removal, so the turn loop looks at the monster's flags after each
// one.
constexpr int32_t kHoldBreakLevel = 11;  // rand() % level must pass it to break a hold
constexpr int32_t kStaffOfTosk = 3;
constexpr int32_t kRodOfAsmodeus = 5;
constexpr int32_t kMandolinOfOswik = 7;
constexpr int32_t kHornOfGeryon = 8;
constexpr int32_t kMagicMissileStick = 6;
constexpr int32_t kSonicSaveHit = 75;
constexpr int32_t kSonicFailHit = 150;

static int32_t squared_distance(GridPos a, GridPos b) {
  const int32_t dx = a.x - b.x;
  const int32_t dy = a.y - b.y;
  return dx * dx + dy * dy;
}

static bool is_doorway(int ch) { return ch == '#' || ch == '+'; }

// The missiles that fly for monsters: the spell-caster's, the staff's and the
// sonic blast, which is only drawn.
static ItemRec make_missile(const char *dice) {
  ItemRec item{};
  item.class_char = '*';
  item.kind_index = kMagicMissileStick;
  item.hit_bonus = 100;
  item.damage_bonus = 1;
  snprintf(item.thrown_dice, sizeof item.thrown_dice, "%s", dice);
  return item;
}
// The dice given here are a starting value, because shoot_missile rewrites them from the shooter's
// level before every flight. The records are reused from shot to shot and belong to no item list
// in this code.
static ItemRec spell_missile = make_missile("1d4");
static ItemRec staff_missile = make_missile("1d4");
static ItemRec sonic_blast = make_missile("0d0");

// Flies the missile from the monster and strikes where it stopped.
static void shoot_missile(ItemRec *missile, CreatureRec *monster, GridPos step) {
  // A level 7 monster shoots for "7d4". The flight leaves the stopping square in missile->pos,
  // which the strike then reads, so the two calls must stay in this order.
  snprintf(missile->thrown_dice, sizeof missile->thrown_dice, "%dd4", monster->stats.level);
  fly_thrown_object(missile, step.y, step.x, monster);
  strike_with_missile(missile->pos.y, missile->pos.x, missile, monster);
}

static bool gone_from_play(const CreatureRec &monster) {
  return has_flag(monster, CF_KILLED) || has_flag(monster, CF_LEFT_LEVEL);
}

// Starts from the head of the list each time, so no node pointer is kept across a move. Null means
// every monster still listed has had its turn.
static ListNode *next_to_move() {
  for (ListNode *node = monster_list; node != nullptr; node = node->next)
    if (has_flag(*static_cast<CreatureRec *>(node->data), CF_TO_MOVE)) return node;
  return nullptr;
}

void run_monster_turns(void *) {
  for (ListNode *node = monster_list; node != nullptr; node = node->next)
    set_flag(*static_cast<CreatureRec *>(node->data), CF_TO_MOVE);
  // The list is searched again after every monster: a move can remove monsters.
  for (ListNode *node = next_to_move(); node != nullptr; node = next_to_move()) {
    CreatureRec *monster = static_cast<CreatureRec *>(node->data);
    // Cleared before anything else happens, since every path below, including the early continues,
    // must leave the monster unmarked or the outer loop would pick it again forever.
    clear_flag(*monster, CF_TO_MOVE);
    const int32_t level = monster->stats.level;
    // The level test guards the remainder against division by zero. The roll must exceed 11, so
    // level 12 can never break free, while level 13 does so on a roll of 12, one time in 13.
    if (has_flag(*monster, CF_HELD) && level > 0 && next_random() % level > kHoldBreakLevel) {
      send_at_hero(monster);
      clear_flag(*monster, CF_HELD);
      if (monster->stats.hp < monster->max_stats.hp) set_flag(*monster, CF_FLEEING);
      if (is_spot_visible(monster->pos.y, monster->pos.x))
        show_message("The %s breaks free from the hold spell",
                     monster_kind_table[monster->kind_index].name);
    }
    if (has_flag(*monster, CF_HELD) || !has_flag(*monster, CF_AWAKE)) continue;
    // Worked out once and used for both moves of a hasted monster. Besides its own fear, a monster
    // flees when its destination is the hero, he is inside rock and it cannot pass walls itself.
    const bool flee = has_flag(*monster, CF_FLEEING) ||
                      (monster->destination == &hero.pos && has_flag(hero, CF_INSIDE_ROCK) &&
                       !has_flag(*monster, CF_PASSES_WALLS));
    // A slowed monster moves here only while its toggle is set, which is every other turn. If it
    // is hasted as well, the block below still grants its move on the turns it misses here.
    if (!has_flag(*monster, CF_SLOWED) || monster->turn_toggle != 0) {
      regenerate_hp(monster);
      plan_monster_move(monster, flee);
    }
    // The flags are read from the record after the move, so whatever removes a monster during its
    // move must leave the record readable until this test.
    if (gone_from_play(*monster)) continue;
    if (has_flag(*monster, CF_HASTED)) {
      regenerate_hp(monster);
      plan_monster_move(monster, flee);
      if (gone_from_play(*monster)) continue;
    }
    monster->turn_toggle = monster->turn_toggle == 0 ? 1 : 0;
    // Cleared after the last move of the turn, so that both moves of a hasted monster can take the
    // shot into account in choose_chase_step.
    monster->was_shot = false;
  }
}

// Routes a monster that must leave its room through one of the room's exits;
// the target and mode change when an exit was chosen.
static void route_through_exit(CreatureRec *monster, RoomRec *room, GridPos goal, GridPos &target,
                               bool &flee) {
  // An exit chosen earlier is kept while it is still a doorway, which stops the monster from
  // wavering between two exits. It is dropped when the monster flees and the hero stands on it.
  if (monster->exit_target != nullptr &&
      is_doorway(map_char(monster->exit_target->y, monster->exit_target->x)) &&
      !(flee && *monster->exit_target == hero.pos)) {
    target = *monster->exit_target;
    // From here on the exit is something to approach, so the step must be chosen as a chase even
    // for a fleeing monster.
    flee = false;
    return;
  }
  GridPos *winner = nullptr;
  GridPos *remembered = nullptr;
  int32_t best = 0;
  for (ListNode *node = room->exits; node != nullptr; node = node->next) {
    GridPos *exit = static_cast<GridPos *>(node->data);
    if (!is_doorway(map_char(exit->y, exit->x)) || (flee && *exit == hero.pos)) continue;
    // The exit the monster has just come from is set aside and used only when no other will do;
    // otherwise it could shuttle back and forth through the same door.
    if (*exit == monster->prev_pos) {
      remembered = exit;
      continue;
    }
    // A chaser wants the exit nearest its goal. A fleeing monster wants one far from the goal but
    // near itself: an exit at squared distance 50 from the goal and 10 from the monster scores 40
    // and beats one at 60 and 30, which scores 30.
    const int32_t score =
        flee ? squared_distance(*exit, goal) - squared_distance(*exit, monster->pos)
             : squared_distance(*exit, goal);
    if (winner == nullptr || (flee ? score > best : score < best)) {
      winner = exit;
      best = score;
    }
  }
  if (winner != nullptr) {
    monster->exit_target = winner;
    target = *winner;
    flee = false;
  } else if (remembered != nullptr) {
    monster->exit_target = remembered;
    target = monster->prev_pos;
    flee = false;
  } else {
    // With no usable exit the target and the flee mode stay as they were, and the monster moves by
    // plain distance.
    monster->exit_target = nullptr;
  }
}

// Takes the items lying on the square into the pack, merging a bunch into
// the same bunch already carried.
static void eat_items_at(CreatureRec *monster, GridPos square, const RoomRec *room) {
  for (ListNode *node = level_items; node != nullptr;) {
    // Fetched before the node is unlinked, because the node may be freed or relinked into the
    // pack, and its next pointer would then no longer lead along the level's items.
    ListNode *next = node->next;
    ItemRec *item = static_cast<ItemRec *>(node->data);
    if (item->pos == square) {
      unlink_node(level_items, node);
      // Monsters may be heading for this item through a pointer to its position. They must be
      // turned away before the node is freed or carried off.
      forget_goals_on(&item->pos);
      ItemRec *same = nullptr;
      // Group 0 marks an item that belongs to no bunch, so such items are never merged and each
      // keeps its own node.
      for (ListNode *own = monster->pack; own != nullptr && item->group != 0; own = own->next) {
        ItemRec *carried = static_cast<ItemRec *>(own->data);
        if (carried->group == item->group) {
          same = carried;
          break;
        }
      }
      if (same != nullptr) {
        same->count += item->count;
        free_item_node(node);
      } else {
        link_node_front(monster->pack, node);
      }
      const chtype floor = room != nullptr ? '.' : '#';
      mvaddch(square.y, square.x, floor);
      if (is_spot_visible(square.y, square.x)) mvwaddch(view_window, square.y, square.x, floor);
    }
    node = next;
  }
}

// Digs rock into passage and walls into doorways; the new character.
static int tunnel_into(GridPos square, int shown, RoomRec *room) {
  const int ch = map_char(square.y, square.x);
  int dug = ch;
  if (ch == ' ')
    dug = '#';
  else if (ch == '&' || ch == '-' || ch == '|')
    dug = level_type == kLevelMaze ? '.' : '+';
  // Nothing to dig: the map, the exits and the character to show all stay as they are.
  if (dug == ch) return shown;
  mvaddch(square.y, square.x, static_cast<chtype>(dug));
  // A hole through the room's wall becomes one of its exits, so route_through_exit can send
  // monsters through it later. The list node holds its own copy of the position.
  if ((ch == '-' || ch == '|') && room != nullptr) {
    ListNode *node = new_list_node(sizeof(GridPos));
    *static_cast<GridPos *>(node->data) = square;
    link_node_front(room->exits, node);
  }
  // The map has changed either way, but the dug character is handed back only when the hero can
  // see the square; otherwise the view keeps what it showed before.
  return is_spot_visible(square.y, square.x) ? dug : shown;
}

// Whether the hero plainly sees the monster: shadowy and invisible ones only
// when he sees invisible, ambushers only with a ring of alertness.
static bool hero_plainly_sees(const CreatureRec &monster) {
  if ((has_flag(monster, CF_SHADOWY) || has_flag(monster, CF_INVISIBLE)) &&
      !has_flag(hero, CF_SEES_INVISIBLE))
    return false;
  return !has_flag(monster, CF_AMBUSHER) || hero_wears_ring(kRingOfAlertness);
}

// Moves a light carrier's entry from the room it left to the room it entered.
static void carry_light(CreatureRec *monster, RoomRec *from, RoomRec *to, GridPos old_square,
                        GridPos square) {
  if (to != nullptr) {
    add_room_light(to, monster);
    // A single entry after the addition means this carrier brought the room its first light. With
    // another light already there, nothing new needs revealing.
    if (is_spot_visible(square.y, square.x) && to->lights->next == nullptr)
      reveal_room_at(hero.pos);
  }
  if (from != nullptr && remove_light_carrier(from, monster) &&
      is_spot_visible(old_square.y, old_square.x))
    reveal_room_at(old_square);
}

void plan_monster_move(CreatureRec *monster, bool flee) {
  if (monster->stuck_turns > 0) {
    monster->stuck_turns--;
    return;
  }
  // Without a destination the hero is the goal. The position is copied, so the rest of the move
  // works with one fixed goal even if the pointer changes.
  const GridPos goal = monster->destination != nullptr ? *monster->destination : hero.pos;
  // A monster in a doorway or passage counts as being in no room, so it steps straight toward its
  // goal instead of being routed to an exit.
  RoomRec *own_room =
      is_doorway(map_char(monster->pos.y, monster->pos.x)) ? nullptr : find_room_at(&monster->pos);
  const RoomRec *goal_room = find_room_at(&goal);
  GridPos target = goal;
  // A fleeing monster has to leave the room it shares with its goal; a chasing one has to leave
  // when the goal lies elsewhere.
  const bool must_leave = flee ? goal_room == own_room : goal_room != own_room;
  if (level_type != kLevelMaze && own_room != nullptr && !has_flag(*monster, CF_PASSES_WALLS) &&
      must_leave)
    route_through_exit(monster, own_room, goal, target, flee);
  else
    monster->exit_target = nullptr;

  bool stop = false;
  // A false result alone does not mean an attack: a chaser already standing on its target also
  // gets false, with its own square as the step. Only the hero's square leads to a fight or an
  // offer of goods.
  if (!choose_chase_step(monster, target, flee, &stop) && chase_step_pos == hero.pos) {
    if (has_flag(*monster, CF_QUARTERMASTER))
      offer_quartermaster_goods(monster);
    else
      attack_hero(monster, nullptr, false);
    return;
  }
  if (stop || has_flag(*monster, CF_STATIONARY)) return;

  const GridPos square = chase_step_pos;
  const GridPos old_square = monster->pos;
  RoomRec *room = find_room_at(&square);
  if (has_flag(*monster, CF_EATS_ITEMS)) eat_items_at(monster, square, room);
  // Puts back what the monster covered before the new square is read, which matters when it stays
  // where it is. The cast through unsigned char keeps a character with its high bit set from
  // spilling into the attribute bits of chtype.
  mvwaddch(view_window, old_square.y, old_square.x,
           static_cast<chtype>(static_cast<unsigned char>(monster->under_char)));
  int shown = view_char(square.y, square.x);
  if (has_flag(*monster, CF_TUNNELS)) shown = tunnel_into(square, shown, room);
  // Read after the tunnelling, so a digger that has just opened a wall stands in a doorway and not
  // inside rock.
  const int ground = map_char(square.y, square.x);
  if (ground == ' ' || ground == '-' || ground == '|')
    set_flag(*monster, CF_INSIDE_ROCK);
  else
    clear_flag(*monster, CF_INSIDE_ROCK);
  RoomRec *old_room = find_room_at(&old_square);
  const bool visible = is_spot_visible(square.y, square.x);
  if (room != old_room) {
    if (has_flag(*monster, CF_SHINES)) carry_light(monster, old_room, room, old_square, square);
    if (room != nullptr && room == goal_room && visible && hero_plainly_sees(*monster))
      running = false;
  }
  monster->under_char = static_cast<char>(shown);
  if (visible && !has_flag(*monster, CF_INSIDE_ROCK) && can_see_monster(*monster))
    mvwaddch(view_window, square.y, square.x, static_cast<chtype>(monster->letter));
  mvwaddch(monster_window, old_square.y, old_square.x, ' ');
  mvwaddch(monster_window, square.y, square.x, static_cast<chtype>(monster->letter));
  // A monster that stays put keeps its earlier square. Otherwise prev_pos would equal its position
  // and choose_chase_step would forget which way it came.
  if (!(square == old_square)) monster->prev_pos = old_square;
  monster->pos = square;
  const int trap = map_char(square.y, square.x);
  if (is_trap_char(trap)) {
    if (visible) monster->under_char = static_cast<char>(trap);
    // The position, both windows and under_char are settled by now, because the trap may take the
    // monster out of play. Nothing after this call touches the monster.
    spring_trap(monster, square);
  }
}

// A holding monster lets go and a suffocating one stops when it strays.
static void let_go(CreatureRec *monster) {
  // The ability flag is set again as the active one ends, so the monster can seize or suffocate
  // the hero anew once it is back beside him. The fuse must go too, or he would die of a grip that
  // has ended.
  if (has_flag(*monster, CF_HOLDING)) {
    release_hold(monster);
    set_flag(*monster, CF_CAN_HOLD);
  }
  if (has_flag(*monster, CF_SUFFOCATING)) {
    clear_flag(*monster, CF_SUFFOCATING);
    set_flag(*monster, CF_SUFFOCATES);
    cancel_fuse(die_of_suffocation);
  }
}

// Pairs a breath's flag with the name handed to launch_bolt and the resistance that goes with it.
struct Breath {
  uint32_t flag;
  const char *name;
  uint32_t resistance;  // gained when it came from "any"
};
// In the order a breather uses them; "any" is chosen among the ten after it.
static constexpr Breath kBreathOrder[] = {
    {CF_BREATHES_ACID, "acid", CF_RESISTS_ACID},
    {CF_BREATHES_FIRE, "flame", CF_RESISTS_FIRE},
    {CF_BREATHES_LIGHTNING, "lightning bolt", CF_RESISTS_LIGHTNING},
    {CF_BREATHES_CHLORINE, "chlorine gas", CF_RESISTS_CHLORINE},
    {CF_BREATHES_ICE, "ice", CF_RESISTS_COLD},
    {CF_BREATHES_NERVE_GAS, "nerve gas", CF_RESISTS_NERVE_GAS},
    {CF_BREATHES_SLEEP, "sleeping gas", CF_RESISTS_SLEEP},
    {CF_BREATHES_SLOW, "slow gas", CF_RESISTS_SLOW},
    {CF_BREATHES_CONFUSION, "confusion gas", CF_CONFUSION_PROOF},
    {CF_BREATHES_FEAR, "fear gas", CF_RESISTS_FEAR},
};

// Clears the breath the monster uses now and returns its name.
static const char *take_breath(CreatureRec *monster) {
  // The flag goes before the breath is flown, so it serves once. The remainder of 10 must match
  // the length of kBreathOrder, or entries would be missed or read past the end.
  if (has_flag(*monster, CF_BREATHES_ANY)) {
    clear_flag(*monster, CF_BREATHES_ANY);
    const Breath &breath = kBreathOrder[next_random() % 10];
    set_flag(*monster, breath.resistance);
    return breath.name;
  }
  for (const Breath &breath : kBreathOrder) {
    if (has_flag(*monster, breath.flag)) {
      clear_flag(*monster, breath.flag);
      return breath.name;
    }
  }
  return kBreathOrder[0].name;
}

// A ranged attack instead of a step; true when one was used.
static bool use_ranged_attack(CreatureRec *monster, GridPos target, int32_t d, bool *stop) {
  const char *name = monster_kind_table[monster->kind_index].name;
  const bool hero_exposed = !has_flag(hero, CF_INSIDE_ROCK);
  const GridPos *line = nullptr;
  // Tried in a fixed order: breath, magic missile, sonic blast, relic, then a thrown weapon. The
  // distance is squared, so 9 squares in a straight line give 81 and are in range, while 10 give
  // 100 and are not. The chance is rolled only once a line exists.
  if (has_flag(*monster, CF_ANY_BREATH) && d < 100 &&
      (line = find_shot_line(monster->pos, target)) != nullptr && hero_exposed &&
      next_random() % 100 < 75) {
    // Copied because find_shot_line returns a pointer to its static direction, which a later call
    // may overwrite.
    const GridPos step = *line;
    const char *breath = take_breath(monster);
    *stop = launch_bolt(monster, monster->pos, step, false, monster->kind_index, breath,
                        monster->stats.hp);
    running = false;
    return true;
  }
  if (has_flag(*monster, CF_MAGIC_MISSILE) &&
      (line = find_shot_line(monster->pos, target)) != nullptr && hero_exposed &&
      next_random() % 100 < 75) {
    shoot_missile(&spell_missile, monster, *line);
    clear_flag(*monster, CF_MAGIC_MISSILE);
    running = false;
    return true;
  }
  if (has_flag(*monster, CF_SONIC_BLAST) && d < 20 &&
      (line = find_shot_line(monster->pos, target)) != nullptr && hero_exposed &&
      next_random() % 100 < 50) {
    clear_flag(*monster, CF_SONIC_BLAST);
    fly_thrown_object(&sonic_blast, line->y, line->x, monster);
    // The flown record is for show, so the harm is taken from the hero here: 75 if he saves, 150
    // if not. The message comes before the death test so that he learns what hit him.
    hero.stats.hp -= roll_saving_throw(3, &hero, -3) ? kSonicSaveHit : kSonicFailHit;
    show_message("The %s's sonic blast hits you", name);
    if (hero.stats.hp <= 0) show_death_screen(monster->kind_index);
    running = false;
    return true;
  }
  if (has_flag(*monster, CF_UNIQUE) && invoke_monster_relic(monster, monster->pos, target)) {
    running = false;
    return true;
  }
  ListNode *missile = nullptr;
  // Beside the hero, at squared distance 1 or 2, an armed monster throws only on a roll of 81 to
  // 99, 19 times in 100, and otherwise goes on to the ordinary step. Farther off it throws
  // whenever it has a line and a matching missile.
  if (has_flag(*monster, CF_ARMED) && (line = find_shot_line(monster->pos, target)) != nullptr &&
      hero_exposed && (d > 3 || next_random() % 100 > 80) &&
      (missile = pick_monster_missile(monster)) != nullptr) {
    throw_command(line->y, line->x, missile, monster);
    return true;
  }
  return false;
}

// Returns false when the step is the hero's square or when a chaser is already on its target; the
// square itself is left in chase_step_pos. A ranged attack leaves the monster's own square there,
// and stop tells the caller to end the move.
bool choose_chase_step(CreatureRec *monster, GridPos target, bool flee, bool *stop) {
  *stop = false;
  chase_step_pos = monster->pos;
  const int32_t d = squared_distance(monster->pos, target);
  if ((has_flag(*monster, CF_CONFUSED) && next_random() % 10 < 8) ||
      (has_flag(hero, CF_INVISIBLE) && !has_flag(*monster, CF_SEES_INVISIBLE))) {
    chase_step_pos = *pick_random_step(monster);
    // Squared distance 2 is a diagonal neighbour, so anything larger means the stumbling monster
    // has lost touch with its target.
    if (squared_distance(chase_step_pos, target) > 2) let_go(monster);
    return !(chase_step_pos == hero.pos);
  }
  if (use_ranged_attack(monster, target, d, stop)) return *stop || !(chase_step_pos == hero.pos);

  if (!flee && monster->pos == target) return false;
  // A fleeing monster looks for the largest score and a chaser for the smallest. The extreme
  // values of back and near mean that no such square was found.
  int32_t best = flee ? 0 : INT_MAX;
  int32_t back = INT_MIN;
  int32_t near = INT_MAX;
  bool chosen = false;
  bool beside_hero = false;
  const bool at_hero = target == hero.pos;
  const RoomRec *own_room = find_room_at(&monster->pos);
  const bool shares_room = own_room != nullptr && own_room == find_room_at(&target);
  for (int32_t y = monster->pos.y - 1; y <= monster->pos.y + 1; ++y) {
    for (int32_t x = monster->pos.x - 1; x <= monster->pos.x + 1; ++x) {
      if (!is_on_map_in_cols(y, x)) continue;
      const GridPos square{x, y};
      const bool hero_square = square == hero.pos;
      // The hero's square is a candidate only for a monster chasing him. Others merely note that
      // he is within reach, for the cornered case after the loop.
      if (hero_square && !(at_hero && !flee)) {
        beside_hero = true;
        continue;
      }
      const int seen = view_char(square.y, square.x);
      if (!(square == monster->pos) && !(square == monster->prev_pos) &&
          is_monster_letter(monster_char(y, x))) {
        // The diagonal rule reads the map, so the other monster's letter
        // does not stand in the way of the test.
        const int32_t s = squared_distance(square, target);
        if (s < 26 && s < near && check_diagonal_step(monster->pos, square, monster)) near = s;
      }
      if (!check_diagonal_step(monster->pos, square, monster) || !can_step_onto(y, x, 2, monster) ||
          (flee && seen == hero_glyph))
        continue;
      // A roll below its intelligence makes the monster avoid a trap it could step on: with 3 it
      // does so 3 times in 10, with 10 or more every time. Flyers ignore traps, and one under the
      // hero never holds back an attack.
      if (is_trap_char(seen) && !(next_random() % 10 >= monster->stats.intel ||
                                  has_flag(*monster, CF_FLYING) || hero_square))
        continue;
      int32_t s = squared_distance(square, target);
      // A clever monster that was shot avoids squares in line with the hero. For a chaser, an
      // aligned square 3 away scores 9 + 2 = 11 and loses to one at offset 3 and 1, which scores
      // 10. The hero's own square is never penalised, since the trace fails for equal points.
      if (monster->was_shot && monster->stats.intel > 5 && at_hero) {
        if (!trace_straight_line(y, x, hero.pos.y, hero.pos.x, nullptr)) {
          if (shares_room && seen == '+') s += 1;
        } else {
          s += flee ? -2 : 2;
        }
      }
      // The way back is only remembered, so that a monster does not undo its last step while
      // another is open.
      if (square == monster->prev_pos && !(hero_square && !flee)) {
        back = s;
        continue;
      }
      if (flee ? s > best : s < best) {
        chase_step_pos = square;
        best = s;
        chosen = true;
      }
    }
  }
  const int32_t own = squared_distance(monster->pos, target);
  // Turns on the hero when he is in reach and the monster is cornered in flight, or when no step
  // would bring it closer to its other goal. A terrified monster never does this.
  if (beside_hero && !has_flag(*monster, CF_TERRIFIED) && (flee ? !chosen : own < best) &&
      monster->destination != nullptr &&
      can_step_onto(monster->destination->y, monster->destination->x, 2, monster)) {
    chase_step_pos = hero.pos;
    return false;
  }
  // A monster queueing behind another waits. In a corridor two squares from the hero, with a
  // comrade between and only the way back open, its own distance 4 is below the untouched best, so
  // it stays. This must be tested before the way back is taken.
  if (!flee && at_hero && near < INT_MAX && squared_distance(monster->pos, hero.pos) < best)
    chase_step_pos = monster->pos;
  else if (back != INT_MIN && !chosen && (!flee || (best == 0 && back > own)))
    chase_step_pos = monster->prev_pos;
  return !(chase_step_pos == hero.pos);
}

static int32_t sign_of(int32_t value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

// Points must share a row, a column or a diagonal: offsets 3 and 3 pass, 2 and 3 do not. This
// guarantees that the walk lands exactly on the end. Neither end square is examined, and equal
// points give false.
bool trace_straight_line(int32_t y1, int32_t x1, int32_t y2, int32_t x2, GridPos *direction) {
  const int32_t dy = y2 - y1;
  const int32_t dx = x2 - x1;
  if ((dy == 0 && dx == 0) || !(dy == 0 || dx == 0 || abs(dy) == abs(dx))) return false;
  const GridPos step{sign_of(dx), sign_of(dy)};
  for (GridPos square{x1 + step.x, y1 + step.y};; square.x += step.x, square.y += step.y) {
    if (square.x == x2 && square.y == y2) {
      if (direction != nullptr) *direction = step;
      return true;
    }
    const int ch = char_at(square.y, square.x);
    switch (ch) {
      case ' ':
      case '&':
      case '+':
      case '-':
      case '\\':
      case '|':
        return false;
      default:
        // Creatures block the line only when a direction is asked for, as for a shot. The scoring
        // in choose_chase_step passes null and so looks past them.
        if (direction != nullptr && is_monster_letter(ch)) return false;
    }
  }
}

// The result points to a static that the next successful call overwrites, so it must be used or
// copied at once. Unless the target is the hero or adjacent, both ends must give the same room;
// two squares in no room also pass as equal.
const GridPos *find_shot_line(GridPos from, GridPos to) {
  static GridPos direction;
  const bool allowed =
      to == hero.pos || find_room_at(&from) == find_room_at(&to) || squared_distance(from, to) <= 2;
  if (!allowed || !trace_straight_line(from.y, from.x, to.y, to.x, &direction)) return nullptr;
  return &direction;
}

// A missile counts only if its launcher is in the pack as well: bolts without a crossbow are
// ignored. The node returned is still linked in the pack, and of several bunches of one kind the
// last is taken.
ListNode *pick_monster_missile(const CreatureRec *monster) {
  bool bow = false;
  bool sling = false;
  bool crossbow = false;
  ListNode *arrows = nullptr;
  ListNode *rocks = nullptr;
  ListNode *bolts = nullptr;
  for (ListNode *node = monster->pack; node != nullptr; node = node->next) {
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    if (item->class_char != kWeaponClass) continue;
    switch (item->kind_index) {
      case kShortBow:
        bow = true;
        break;
      case kSling:
        sling = true;
        break;
      case kCrossbow:
        crossbow = true;
        break;
      case kArrows:
        arrows = node;
        break;
      case kRocks:
        rocks = node;
        break;
      case kCrossbowBolts:
        bolts = node;
        break;
      default:
        break;
    }
  }
  if (crossbow && bolts != nullptr) return bolts;
  if (bow && arrows != nullptr) return arrows;
  if (sling && rocks != nullptr) return rocks;
  return nullptr;
}

// One relic of the pack used on the target, when its conditions hold.
static bool use_relic(CreatureRec *monster, const ItemRec &relic, GridPos from, GridPos target) {
  // A true result means the relic was used, even if the hero resisted it, and ends the search for
  // an attack. A false one lets the next relic in the pack be tried.
  const int32_t d = squared_distance(from, target);
  const bool at_hero = target == hero.pos;
  const GridPos *line = nullptr;
  switch (relic.kind_index) {
    case kStaffOfTosk:
      if ((line = find_shot_line(from, target)) == nullptr) return false;
      shoot_missile(&staff_missile, monster, *line);
      return true;
    case kRodOfAsmodeus: {
      if ((line = find_shot_line(from, target)) == nullptr || d >= 100) return false;
      static constexpr const char *kBolts[] = {"lightning bolt", "flame", "ice"};
      const GridPos step = *line;
      const char *name = kBolts[next_random() % 3];
      launch_bolt(monster, from, step, false, monster->kind_index, name,
                  roll_dice(monster->stats.level, 6));
      return true;
    }
    case kMandolinOfOswik:
      // Needs no line, only the hero within squared distance 8, two squares diagonally. While he
      // still has commands to miss, the music is not played, so its 6 turns do not pile up on an
      // earlier loss.
      if (!at_hero || d >= 9 || no_command != 0 || next_random() % 100 >= 33) return false;
      if (!roll_saving_throw(4, &hero, -4) && !hero_wears_ring(kRingOfAlertness)) {
        show_message("Some beautiful music enthralls you.");
        no_command += 6;
      } else {
        show_message("You wince at a sour note.");
      }
      return true;
    case kHornOfGeryon:
      if (!at_hero || d >= 9 || (has_flag(hero, CF_FLEEING) && hero.destination == &monster->pos) ||
          next_random() % 100 >= 33)
        return false;
      if (hero_wears_ring(kRingOfHeroism) || roll_saving_throw(4, &hero, -4)) {
        show_message("A shrill blast sends chills up your spine.");
      } else {
        set_flag(hero, CF_FLEEING);
        // The hero flees from a pointer into this monster's record, so that pointer must be
        // dropped before the record is freed. The test above compares the same pointer to avoid
        // scaring him twice.
        hero.destination = &monster->pos;
        show_message("A shrill blast terrifies you.");
      }
      return true;
    default:
      return false;
  }
}

bool invoke_monster_relic(CreatureRec *monster, GridPos from, GridPos target) {
  for (ListNode *node = monster->pack; node != nullptr; node = node->next) {
    const ItemRec *item = static_cast<const ItemRec *>(node->data);
    if (item->class_char == kRelicClass && use_relic(monster, *item, from, target)) return true;
  }
  return false;
}

// Fails at once on half the rolls, and also on the turn a slowed monster would sit out. True says
// that it blinked, not that it survived, since a trap on arrival may remove it.
bool blink_next_to_hero(CreatureRec *monster) {
  if (!has_flag(*monster, CF_BLINKS) || has_flag(*monster, CF_HELD) ||
      has_flag(*monster, CF_FLEEING) ||
      (has_flag(*monster, CF_SLOWED) && !has_flag(*monster, CF_HASTED) &&
       monster->turn_toggle == 0) ||
      monster->stuck_turns != 0 || next_random() % 12 < 6)
    return false;
  bool candidate[9] = {};
  bool any = false;
  for (int k = 0; k < 9; ++k) {
    // The nine numbers run row by row around the hero: 5 gives x + 1 and y + 0, the square to his
    // right, and 4 is his own square, which is skipped.
    const GridPos square{hero.pos.x + k % 3 - 1, hero.pos.y + k / 3 - 1};
    if (k == 4 || square.x < 0 || square.x >= COLS ||
        !can_step_onto(square.y, square.x, 2, monster))
      continue;
    if (is_trap_char(view_char(square.y, square.x)) &&
        !(next_random() % 10 >= monster->stats.intel || has_flag(*monster, CF_FLYING)))
      continue;
    // Measured from the new square to the hero, so the monster does not land where a corner keeps
    // it from reaching him.
    if (!check_diagonal_step(square, hero.pos, monster)) continue;
    candidate[k] = true;
    any = true;
  }
  if (!any) return false;
  // Drawing again until a marked square comes up gives each candidate the same chance. The loop
  // ends because at least one is marked.
  int k = next_random() % 9;
  while (!candidate[k]) k = next_random() % 9;
  const GridPos old_square = monster->pos;
  const GridPos square{hero.pos.x + k % 3 - 1, hero.pos.y + k / 3 - 1};
  mvwaddch(view_window, old_square.y, old_square.x,
           static_cast<chtype>(static_cast<unsigned char>(monster->under_char)));
  monster->under_char = static_cast<char>(view_char(square.y, square.x));
  const bool visible = is_spot_visible(square.y, square.x);
  if (visible && !has_flag(*monster, CF_INSIDE_ROCK) && can_see_monster(*monster))
    mvwaddch(view_window, square.y, square.x, static_cast<chtype>(monster->letter));
  mvwaddch(monster_window, old_square.y, old_square.x, ' ');
  mvwaddch(monster_window, square.y, square.x, static_cast<chtype>(monster->letter));
  monster->pos = square;
  const int trap = map_char(square.y, square.x);
  if (is_trap_char(trap)) {
    if (visible) monster->under_char = static_cast<char>(trap);
    spring_trap(monster, square);
  }
  return true;
}
