// The classic games' key decoder: one key from curses, with the cursor,
// keypad and escape-sequence forms of the movement keys turned into the
// game's keys. Each game gives its own key bindings, its own read (which acts
// on its recorded signals) and the rules in which the games' decoders differ.
#pragma once

#include <curses.h>
#include <platform/key_tables.h>

#include <span>

namespace platform {

// How a game writes the run key of a letter: its control form (for a
// remembered letter the same as its upper case's), or its upper case, which
// only a key in 0..127 has.
enum class RunForm { control, upper_case };

// A game's bindings and the rules its decoder keeps.
struct KeyBindings {
  std::span<const KeyCode> keypad;        // curses codes read in the normal state
  std::span<const NamedKeyCode> named;    // codes known by capability name only
  std::span<const KeyCode> after_escape;  // a key right after escape
  std::span<const KeyCode> after_prefix;  // the key after escape and "[", "O" or "F"
  std::span<const KeyCode> digits;        // digits of a numbered sequence: the letter remembered
  RunForm run_form;                       // "^", and any key after a double escape
  bool skips_unknown_codes;      // a curses code without a key is read past (else given as is)
  bool full_queue_gives_escape;  // an escape or prefix the queue cannot hold gives escape
  bool queues_digits;            // the digit of a numbered sequence is queued too
};

// The game's queue of keys read ahead inside an escape sequence: its array
// of `size` keys, oldest first, and the index of the newest (-1 when empty).
struct KeyQueue {
  int *keys;
  int size;
  int *newest;
};

// Adds `key` to the queue; false, and the key dropped, when it is full.
bool queue_key(const KeyQueue &queue, int key);

// What a game's read gives for a read cut by a recorded interrupt: the
// decoder ends at once with control-C.
constexpr int kReadInterrupted = -2;

// The game's read of one key from curses: a blocking read when `waiting`,
// else the next key ready or ERR when there is none. It may give
// kReadInterrupted.
using KeyRead = int (*)(WINDOW *win, bool waiting);

struct DecodedKey {
  int key;        // the game key, not yet cut to seven bits
  int last_read;  // the last key read for it (-1 when it came from the queue alone)
};

// Decodes one key from `win`. An escape switches the window to reads that do
// not wait and is queued with what follows it; a sequence that matches
// nothing gives the oldest queued key (the escape), and a read with nothing
// ready ends the sequence. Every return leaves the queue empty and the
// window on waiting reads.
DecodedKey decode_key(WINDOW *win, const KeyBindings &bindings, const KeyQueue &queue,
                      KeyRead read);

}  // namespace platform
