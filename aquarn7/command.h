// The command turn loop: ticks, the hero's actions, the key table, and the
// daemons, fuses and monsters run from it.
#pragma once

#include <game_state.h>
#include <item_kinds.h>  // kRelicKinds
#include <turn_state.h>

#include <cstdint>


// The loop's own state, which starts afresh each time the loop is entered.
struct TurnLoopState {
  int repeat_command = 1;    // the command a typed count repeats
  int last_forward_key = 1;  // the command of the last "f"
  int32_t monster_countdown = 1;
  int16_t monster_wait = 1;
  int32_t tick = 1;      // 1 to 10; tick 10 is the turn tick
  int last_command = 0;  // the command dispatched last, 0 before any
  // When set, told of each command just before it runs.
  void (*on_dispatch)(int c) = nullptr;
};

// One pass of the loop: one tick.
void run_turn_pass(TurnLoopState &state);
// Takes the passes in which nobody acts (the hero's action pending, the
// monsters not due or none on the level, before the turn tick) in one step,
// leaving the loop as those passes would; returns how many it took.
int32_t skip_quiet_ticks(TurnLoopState &state);
// The loop itself; returns only if `playing` is cleared.
void run_command_turn();
// Runs the handler of one command.
void dispatch_command(int c);
// Frees the creatures taken out of play during the pass.
void free_discard_list();
