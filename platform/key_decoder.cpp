// The classic games' key decoder: a small state machine over escape
// sequences, and the translation of curses codes through the game's tables.
#include <platform/key_decoder.h>
#include <platform/key_tables.h>

#include <cctype>

namespace platform {

// Reads one key for a game, folding a cursor, keypad or escape sequence into a single game key.
// decode_key makes a fresh Decoder for each call; its run wraps decode, which loops over reads and
// moves between the states, using translate outside a sequence and run_key inside a numbered one.
// The queue belongs to the caller and its index is changed in place, so run resets it, and the
// window's mode, after decode returns by whatever path.
bool queue_key(const KeyQueue &queue, int key) {
  if (*queue.newest >= queue.size - 1) return false;
  queue.keys[++*queue.newest] = key;
  return true;
}

namespace {

using detail::find_key;
using detail::named_key_code;

constexpr int kEscapeKey = 27;
constexpr int kInterruptKey = 3;  // control-C

// The run key of `key` in the game's form; false when it has none.
bool run_key(RunForm form, int key, int *result) {
  // The mask drops the case bit, so 'y' (0x79) and 'Y' (0x59) both give 25; no key is refused in
  // this form.
  if (form == RunForm::control) {
    *result = key & 0x1f;
    return true;
  }
  // toupper is defined only for unsigned char values and EOF, so curses codes must be turned away
  // first.
  if (key < 0 || key > 0x7f) return false;
  *result = toupper(key);
  return true;
}

enum class State { normal, after_escape, after_prefix, after_digit };

class Decoder {
 public:
  Decoder(WINDOW *win, const KeyBindings &bindings, const KeyQueue &queue, KeyRead read)
      : win_(win), bindings_(bindings), queue_(queue), read_(read) {}

  DecodedKey run() {
    int key = decode();
    *queue_.newest = -1;
    if (no_delay_) nodelay(win_, FALSE);
    return {key, last_read_};
  }

 private:
  int decode() {
    State state = State::normal;
    for (;;) {
      // An unmatched sequence ends here: escape, then an 'x' missing from the table, leaves 27 and
      // 'x' queued; 27 is returned and run drops the 'x'.
      if (state == State::normal && *queue_.newest >= 0) return queue_.keys[0];
      int key = read_(win_, !no_delay_);
      if (key == kReadInterrupted) return kInterruptKey;
      if (key == ERR) {
        // Nothing follows inside the sequence: back to waiting reads, and
        // the queued escape comes back.
        if (no_delay_) nodelay(win_, FALSE);
        no_delay_ = false;
        state = State::normal;
        continue;
      }
      last_read_ = key;
      int result = 0;
      switch (state) {
        case State::normal:
          if (key == kEscapeKey) {
            start_sequence();
            state = State::after_escape;
            continue;
          }
          if (translate(key, &result)) return result;
          continue;
        case State::after_escape:
          if (key == kEscapeKey) {
            double_escape_ = true;
            if (!queue_key(queue_, key) && bindings_.full_queue_gives_escape) return kEscapeKey;
            continue;
          }
          if (key == '[' || key == 'O' || key == 'F') {
            if (!queue_key(queue_, key) && bindings_.full_queue_gives_escape) return kEscapeKey;
            state = State::after_prefix;
            continue;
          }
          if (find_key(bindings_.after_escape, key, &result)) return result;
          queue_key(queue_, key);
          state = State::normal;
          continue;
        case State::after_prefix:
          if (find_key(bindings_.after_prefix, key, &result)) return result;
          if (find_key(bindings_.digits, key, &letter_)) {
            if (bindings_.queues_digits) queue_key(queue_, key);
            state = State::after_digit;
            continue;
          }
          // Any other key is read as in the normal state.
          *queue_.newest = -1;
          if (key == kEscapeKey) {
            start_sequence();
            state = State::after_escape;
            continue;
          }
          if (translate(key, &result)) return result;
          // After a skipped code the window may still be on reads that do not wait; the next one
          // finds a key or gives ERR, which restores waiting.
          state = State::normal;
          continue;
        case State::after_digit:
          // With 'y' remembered, "^" gives 25 or 'Y' by the run form, and "~" gives 'y'.
          if (key == '^' && run_key(bindings_.run_form, letter_, &result)) return result;
          if (key == '~') return tolower(letter_);
          // This converts the key just read, not the remembered letter: 'k' gives 11 in control
          // form. In upper-case form a curses code is refused and goes to the queue.
          if (double_escape_ && run_key(bindings_.run_form, key, &result)) return result;
          queue_key(queue_, key);
          state = State::normal;
          continue;
      }
    }
  }

  // The game key of a key read in the normal state; false for a curses code
  // the game skips.
  bool translate(int code, int *key) {
    if (code == KEY_BACKSPACE) {
      *key = static_cast<unsigned char>(erasechar());
      return true;
    }
    if (find_key(bindings_.keypad, code, key)) return true;
    *key = code;
    if (code < KEY_MIN) return true;
    for (const NamedKeyCode &row : bindings_.named) {
      // A capability the terminal lacks gives 0, which cannot match, since code is at least
      // KEY_MIN here.
      if (named_key_code(row.capability) == code) {
        *key = row.key;
        return true;
      }
    }
    return !bindings_.skips_unknown_codes;
  }

  void start_sequence() {
    if (!no_delay_) nodelay(win_, TRUE);
    no_delay_ = true;
    // Both callers come with the queue empty, so the escape becomes its oldest key.
    queue_key(queue_, kEscapeKey);
  }

  WINDOW *win_;
  const KeyBindings &bindings_;
  const KeyQueue &queue_;
  KeyRead read_;
  bool no_delay_ = false;
  bool double_escape_ = false;
  int letter_ = 0;
  int last_read_ = -1;
};

}  // namespace

DecodedKey decode_key(WINDOW *win, const KeyBindings &bindings, const KeyQueue &queue,
                      KeyRead read) {
  return Decoder(win, bindings, queue, read).run();
}

}  // namespace platform
