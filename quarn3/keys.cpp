// Reading keys: the push-back queue, the escape-sequence decoder and the
// translation of curses key codes.
#include <keys.h>
#include <lost_input.h>
#include <platform/signals.h>
#include <quit_prompt.h>
#include <signals.h>
#include <term.h>

#include <cctype>
#include <csignal>

int push_back_keys[kPushBackSlots];
int push_back_top = -1;

// Failed reads in a row after which the terminal counts as lost.
constexpr int kLostTerminalReads = 12;
constexpr int kSevenBits = 0x7f;

void push_back_key(int key) {
  if (push_back_top >= kPushBackSlots - 1) return;
  push_back_keys[++push_back_top] = key;
}

namespace {

struct KeyRow {
  int code;
  int result;
};

// Curses codes in the normal state.
const KeyRow kKeypadRows[] = {
    {KEY_DOWN, 'j'},
    {KEY_UP, 'k'},
    {KEY_LEFT, 'h'},
    {KEY_RIGHT, 'l'},
    {KEY_HOME, 'y'},
    {KEY_PPAGE, 'u'},
    {KEY_NPAGE, 'n'},
    {KEY_END, 'b'},
    {KEY_LL, 'b'},
    {KEY_B2, '.'},
    {KEY_BEG, '.'},
    {KEY_A1, 'y'},
    {KEY_A3, 'u'},
    {KEY_C1, 'b'},
    {KEY_C3, 'n'},
    {KEY_SLEFT, ctrl_key('H')},
    {KEY_SRIGHT, ctrl_key('L')},
    {KEY_SHOME, ctrl_key('Y')},
    {KEY_SEND, ctrl_key('B')},
    {KEY_SPREVIOUS, ctrl_key('U')},
    {KEY_SNEXT, ctrl_key('N')},
    {KEY_SR, ctrl_key('K')},
    {KEY_SF, ctrl_key('J')},
};

// Keys ncurses knows only by the terminal's capability names: keypad keys
// without a code of their own and the control (5) and alt (3) cursor keys.
struct NamedRow {
  const char *capability;
  int result;
};
const NamedRow kNamedRows[] = {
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
const KeyRow kAfterEscapeRows[] = {
    {KEY_DOWN, ctrl_key('J')},  {KEY_UP, ctrl_key('K')},   {KEY_LEFT, ctrl_key('H')},
    {KEY_RIGHT, ctrl_key('L')}, {KEY_HOME, ctrl_key('Y')}, {KEY_NPAGE, ctrl_key('N')},
    {KEY_PPAGE, ctrl_key('U')}, {KEY_END, ctrl_key('B')},
};

// The key after escape and "[", "O" or "F".
const KeyRow kSequenceRows[] = {
    {'A', ctrl_key('K')}, {1, ctrl_key('K')},
    {'B', ctrl_key('J')}, {2, ctrl_key('J')},
    {'C', ctrl_key('L')}, {'$', ctrl_key('L')},
    {3, ctrl_key('L')},   {'D', ctrl_key('H')},
    {'^', ctrl_key('H')}, {4, ctrl_key('H')},
    {19, ctrl_key('U')},  {20, ctrl_key('N')},
    {21, ctrl_key('B')},  {KEY_BACKSPACE, ctrl_key('Y')},
    {'E', '.'},           {'G', '.'},
    {'u', '.'},           {'H', 'y'},
    {'w', 'y'},           {'q', 'b'},
    {'r', 'j'},           {'s', 'n'},
    {'t', 'h'},           {'v', 'l'},
    {'x', 'k'},           {'y', 'u'},
};

// Digits of a numbered sequence and the letter each stands for.
const KeyRow kNumberRows[] = {{'1', 'y'}, {'4', 'b'}, {'5', 'U'}, {'6', 'N'}, {'7', 'Y'}};

// The run commands that the control codes of the cursor keys stand for.
const int kRunCodes[] = {'B', 'H', 'J', 'K', 'L', 'N', 'U', 'Y'};

template <size_t N>
bool find_row(const KeyRow (&table)[N], int code, int *result) {
  for (const KeyRow &row : table) {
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

// The game key of a curses code in the normal state; false when it has none.
bool translate_code(int code, int *result) {
  if (code == KEY_BACKSPACE) {
    *result = static_cast<unsigned char>(erasechar());
    return true;
  }
  if (find_row(kKeypadRows, code, result)) return true;
  for (const NamedRow &row : kNamedRows) {
    if (named_key_code(row.capability) == code) {
      *result = row.result;
      return true;
    }
  }
  return false;
}

enum class State { normal, escape, sequence, modifier };

class Decoder {
 public:
  explicit Decoder(WINDOW *win) : win_(win) {}

  // The key read: its way out leaves the queue empty and blocking reads on.
  int run() {
    int key = decode();
    push_back_top = -1;
    if (no_delay_) nodelay(win_, FALSE);
    return key;
  }

  int last_read() const { return last_read_; }

 private:
  int decode() {
    for (;;) {
      if (state_ == State::normal && push_back_top >= 0) return push_back_keys[0];
      int key = next_key();
      if (key == ERR) {
        // Nothing follows the escape: the sequence ends.
        end_sequence();
        continue;
      }
      last_read_ = key;
      int result = 0;
      switch (state_) {
        case State::normal:
          if (normal_key(key, &result)) return result;
          continue;
        case State::escape:
          if (key == kEscape) {
            double_escape_ = true;
            push_back_key(key);
            continue;
          }
          if (key == '[' || key == 'O' || key == 'F') {
            push_back_key(key);
            state_ = State::sequence;
            continue;
          }
          if (find_row(kAfterEscapeRows, key, &result)) return result;
          push_back_key(key);
          state_ = State::normal;
          continue;
        case State::sequence:
          if (find_row(kSequenceRows, key, &result)) return result;
          if (find_row(kNumberRows, key, &letter_)) {
            state_ = State::modifier;
            continue;
          }
          push_back_top = -1;
          state_ = State::normal;
          if (normal_key(key, &result)) return result;
          continue;
        case State::modifier:
          if (key == '^') return ctrl_key(toupper(letter_));
          if (key == '~') return tolower(letter_);
          if (double_escape_) return ctrl_key(key);
          push_back_key(key);
          state_ = State::normal;
          continue;
      }
    }
  }

  // A key in the normal state; false when it gives nothing (an escape starts
  // a sequence, a curses code without a meaning is skipped).
  bool normal_key(int key, int *result) {
    if (key == kEscape) {
      if (!no_delay_) nodelay(win_, TRUE);
      no_delay_ = true;
      push_back_key(key);
      state_ = State::escape;
      return false;
    }
    if (key >= KEY_MIN) return translate_code(key, result);
    *result = key;
    return true;
  }

  void end_sequence() {
    if (no_delay_) nodelay(win_, FALSE);
    no_delay_ = false;
    state_ = State::normal;
  }

  // The next key from curses; ERR only when an escape sequence has nothing
  // more. Recorded signals are acted on here (during an ending they answer
  // the prompt as the return key), and a terminal that keeps failing is lost.
  int next_key() {
    int failures = 0;
    for (;;) {
      if (ending_signal_recorded()) return '\r';
      if (int sig = platform::recorded_termination(); sig != 0) end_on_lost_input(sig);
      if (platform::take_pending_interrupt()) confirm_quit(SIGINT);
      int key = wgetch(win_);
      if (key == KEY_RESIZE) continue;
      if (key != ERR) return key;
      if (platform::signal_recorded()) continue;
      if (no_delay_) return ERR;
      if (++failures >= kLostTerminalReads) end_on_lost_input(0);
    }
  }

  WINDOW *win_;
  State state_ = State::normal;
  bool no_delay_ = false;
  bool double_escape_ = false;
  int letter_ = 0;
  int last_read_ = -1;
};

}  // namespace

int read_game_key(WINDOW *win) {
  Decoder decoder(win);
  int key = decoder.run();
  if (key != decoder.last_read()) {
    for (int letter : kRunCodes)
      if (key == ctrl_key(letter)) return letter;
  }
  return key & kSevenBits;
}

int read_key_or_quit(WINDOW *win) {
  int key = read_game_key(win);
  if (key == kInterruptKey || key == 0) {
    confirm_quit(0);
    return kEscape;
  }
  return key;
}
