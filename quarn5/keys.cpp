// The game's key reader: curses keys, keypad and escape sequences become the
// game's keys; recorded signals are acted on while it waits.
#include <emergency_save.h>
#include <keys.h>
#include <platform/signals.h>
#include <quit_prompt.h>
#include <records.h>
#include <signals.h>
#include <term.h>

#include <cctype>

int pending_keys[kPendingKeys];
int pending_top = -1;

// Consecutive failed reads after which the terminal counts as lost.
constexpr int kLostTerminalReads = 12;

bool push_back_key(int key) {
  if (pending_top >= kPendingKeys - 1) return false;
  pending_keys[++pending_top] = key;
  return true;
}

namespace {

struct KeyMap {
  int code;
  int result;
};

// Curses key codes and the game keys they stand for.
const KeyMap kKeypadKeys[] = {
    {KEY_DOWN, 'j'},
    {KEY_UP, 'k'},
    {KEY_LEFT, 'h'},
    {KEY_RIGHT, 'l'},
    {KEY_HOME, 'y'},
    {KEY_PPAGE, 'u'},
    {KEY_NPAGE, 'n'},
    {KEY_END, 'b'},
    {KEY_LL, 'b'},
    {KEY_BEG, '.'},
    {KEY_A1, 'y'},
    {KEY_A3, 'u'},
    {KEY_B2, '.'},
    {KEY_C1, 'b'},
    {KEY_C3, 'n'},
    {KEY_SLEFT, ctrl_key('H')},
    {KEY_SRIGHT, ctrl_key('L')},
    {KEY_SHOME, ctrl_key('Y')},
    {KEY_SEND, ctrl_key('B')},
    {KEY_SPREVIOUS, ctrl_key('U')},
    {KEY_SNEXT, ctrl_key('N')},
    {KEY_F(61), ctrl_key('J')},
    {KEY_F(62), ctrl_key('K')},
    {KEY_EOL, ctrl_key('B')},
    {KEY_SR, ctrl_key('K')},  // shifted up
    {KEY_SF, ctrl_key('J')},  // shifted down
};

// Keys that ncurses knows only by the terminal's extended capability names:
// the keypad keys without a code of their own, the shifted up and down
// arrows, and the control (5) and alt (3) forms of the cursor keys.
struct NamedKey {
  const char *capability;
  int result;
};
const NamedKey kNamedKeys[] = {
    {"ka2", 'k'},
    {"kb1", 'h'},
    {"kb3", 'l'},
    {"kc2", 'j'},
    {"kUP", ctrl_key('K')},
    {"kDN", ctrl_key('J')},
    {"kLFT5", ctrl_key('H')},
    {"kRIT5", ctrl_key('L')},
    {"kUP5", ctrl_key('K')},
    {"kDN5", ctrl_key('J')},
    {"kHOM5", ctrl_key('Y')},
    {"kEND5", ctrl_key('B')},
    {"kPRV5", ctrl_key('U')},
    {"kNXT5", ctrl_key('N')},
    {"kLFT3", ctrl_key('H')},
    {"kRIT3", ctrl_key('L')},
    {"kUP3", ctrl_key('K')},
    {"kDN3", ctrl_key('J')},
    {"kHOM3", ctrl_key('Y')},
    {"kEND3", ctrl_key('B')},
    {"kPRV3", ctrl_key('U')},
    {"kNXT3", ctrl_key('N')},
};

// A cursor key right after escape: the run key of its direction.
const KeyMap kAfterEscapeKeys[] = {
    {KEY_DOWN, ctrl_key('J')},  {KEY_UP, ctrl_key('K')},   {KEY_LEFT, ctrl_key('H')},
    {KEY_RIGHT, ctrl_key('L')}, {KEY_HOME, ctrl_key('Y')}, {KEY_PPAGE, ctrl_key('U')},
    {KEY_NPAGE, ctrl_key('N')}, {KEY_END, ctrl_key('B')},
};

// The key after escape and "[", "O" or "F".
const KeyMap kAfterBracketKeys[] = {
    {KEY_BACKSPACE, ctrl_key('Y')},
    {'A', ctrl_key('K')},
    {1, ctrl_key('K')},
    {'B', ctrl_key('J')},
    {2, ctrl_key('J')},
    {'C', ctrl_key('L')},
    {'$', ctrl_key('L')},
    {3, ctrl_key('L')},
    {'D', ctrl_key('H')},
    {'^', ctrl_key('H')},
    {4, ctrl_key('H')},
    {19, ctrl_key('U')},
    {20, ctrl_key('N')},
    {21, ctrl_key('B')},
    {'E', '.'},
    {'G', '.'},
    {'u', '.'},
    {'H', 'y'},
    {'w', 'y'},
    {'q', 'b'},
    {'r', 'j'},
    {'s', 'n'},
    {'t', 'h'},
    {'v', 'l'},
    {'x', 'k'},
    {'y', 'u'},
};

// Digits of a terminal's numbered key sequence and the letter each stands for.
const KeyMap kNumberKeys[] = {{'1', 'y'}, {'4', 'b'}, {'5', 'U'}, {'6', 'N'}, {'7', 'Y'}};

template <size_t N>
bool find_key(const KeyMap (&table)[N], int code, int *result) {
  for (const KeyMap &row : table) {
    if (row.code == code) {
      *result = row.result;
      return true;
    }
  }
  return false;
}

// The curses code the terminal gives the key named `capability`; 0 for none.
int named_key_code(const char *capability) {
  char *sequence = tigetstr(capability);
  if (sequence == nullptr || sequence == reinterpret_cast<char *>(-1)) return 0;
  int code = key_defined(sequence);
  return code > 0 ? code : 0;
}

int translate_keypad(int code) {
  int result = code;
  if (code == KEY_BACKSPACE) return static_cast<unsigned char>(erasechar());
  if (find_key(kKeypadKeys, code, &result)) return result;
  if (code >= KEY_MIN) {
    for (const NamedKey &row : kNamedKeys)
      if (named_key_code(row.capability) == code) return row.result;
  }
  return code;
}

enum class State { normal, after_escape, after_bracket, after_number };

// What next_key gives for a recorded interrupt signal.
constexpr int kRecordedInterrupt = -2;

// One key from curses while `waiting` (blocking reads), or the next key ready
// (ERR when none). A blocking read that fails is repeated; recorded signals
// are acted on first, and a terminal that keeps failing is lost.
int next_key(WINDOW *win, bool waiting) {
  int failures = 0;
  for (;;) {
    if (waiting) {
      act_on_pending_termination();
      if (platform::take_pending_interrupt()) return kRecordedInterrupt;
    }
    int key = wgetch(win);
    if (key == KEY_RESIZE) continue;
    if (key != ERR) return key;
    act_on_pending_termination();
    if (platform::take_pending_interrupt()) return kRecordedInterrupt;
    if (!waiting) return ERR;
    if (++failures >= kLostTerminalReads) save_on_fatal_signal(0);
  }
}

class Decoder {
 public:
  explicit Decoder(WINDOW *win) : win_(win) {}

  int run() {
    State state = State::normal;
    for (;;) {
      if (state == State::normal && pending_top >= 0) return pending_keys[0];
      int key = next_key(win_, !no_delay_);
      if (key == kRecordedInterrupt) return kInterruptKey;
      if (key == ERR) return pending_keys[0];  // nothing follows the escape
      switch (state) {
        case State::normal:
          if (key == kEscape) {
            start_sequence();
            state = State::after_escape;
            continue;
          }
          return translate_keypad(key);
        case State::after_escape: {
          int result = 0;
          if (key == kEscape) {
            double_escape_ = true;
            if (!push_back_key(key)) return kEscape;
            continue;
          }
          if (key == '[' || key == 'O' || key == 'F') {
            if (!push_back_key(key)) return kEscape;
            state = State::after_bracket;
            continue;
          }
          if (find_key(kAfterEscapeKeys, key, &result)) return result;
          push_back_key(key);
          state = State::normal;
          continue;
        }
        case State::after_bracket: {
          int result = 0;
          if (find_key(kAfterBracketKeys, key, &result)) return result;
          if (find_key(kNumberKeys, key, &letter_)) {
            state = State::after_number;
            continue;
          }
          pending_top = -1;
          if (key == kEscape) {
            start_sequence();
            state = State::after_escape;
            continue;
          }
          return translate_keypad(key);
        }
        case State::after_number:
          if (key == '^') return ctrl_key(letter_);
          if (key == '~') return tolower(letter_);
          if (double_escape_) return ctrl_key(key);
          push_back_key(key);
          state = State::normal;
          continue;
      }
    }
  }

  // Every return leaves the queue empty and blocking reads on.
  ~Decoder() {
    pending_top = -1;
    if (no_delay_) nodelay(win_, FALSE);
  }

 private:
  void start_sequence() {
    if (!no_delay_) nodelay(win_, TRUE);
    no_delay_ = true;
    push_back_key(kEscape);
  }

  WINDOW *win_;
  bool no_delay_ = false;
  bool double_escape_ = false;
  int letter_ = 0;
};

}  // namespace

int read_game_key(WINDOW *win) {
  int key;
  {
    Decoder decoder(win);
    key = decoder.run();
  }
  return key & 0x7f;
}

int read_key_or_quit() {
  int key = read_game_key(stdscr);
  if (key == kInterruptKey) {
    confirm_quit(0);
    return kEscape;
  }
  return key;
}

void wait_for_space(WINDOW *win) {
  for (;;) {
    int key = read_game_key(win);
    if (key == kInterruptKey) {
      confirm_quit(0);
      continue;
    }
    if (key == ' ') return;
  }
}
