// Signal recording for the classic games: handlers that only record, and
// asking what they recorded. Each game routes the signals its rules name and
// acts on a recorded one at a safe point (its key reader, its last prompts).
#pragma once

#include <initializer_list>

namespace platform {

// Sets `handler` for `sig` through sigaction, with no other signal blocked
// while it runs and `flags` as given. Without SA_RESTART a signal that comes
// during a key read ends the read, so the reader acts on it at once.
void route_signal(int sig, void (*handler)(int), int flags = 0);
// The same for each signal of `signals`, in their order.
void route_signals(std::initializer_list<int> signals, void (*handler)(int), int flags = 0);

// The handler that records: the interrupt as a pending interrupt, any other
// signal as the pending termination (the last one wins).
void record_signal(int sig);
// Routes the termination, hang-up and interrupt signals, in that order, to
// record_signal.
void record_stop_signals();
// The same routes, once the game is over and nothing is left to save: from
// then on a recorded termination or hang-up answers the ending's prompts.
void record_ending_signals();
// A handler that ends the process at once with the signal number as status.
void end_with_signal_status(int sig);

// True when an interrupt, termination or hang-up has been recorded.
bool signal_recorded();
// The recorded termination or hang-up signal, or 0; it stays recorded.
int recorded_termination();
// True once a termination or hang-up is recorded after record_ending_signals.
bool termination_at_ending();
// True once per recorded interrupt: the record is cleared.
bool take_pending_interrupt();
// The recorded termination or hang-up signal, or 0; the record is cleared.
int take_pending_termination();

}  // namespace platform
