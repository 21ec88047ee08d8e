// The key reader: a small state machine over escape sequences, and the
// translation of curses key codes by their ncurses names.
#include <emergency_save.h>
#include <keys.h>
#include <platform/signals.h>
#include <quit_prompt.h>
#include <records.h>
#include <term.h>

#include <cctype>
#include <csignal>

int pending_keys[kPendingKeys];
int pending_last = -1;

// Failed reads in a row after which the terminal counts as lost.
constexpr int kLostTerminalReads = 12;
constexpr int kSevenBits = 0x7f;

bool push_back_key(int key) {
  if (pending_last >= kPendingKeys - 1) return false;
  pending_keys[++pending_last] = key;
  return true;
}

namespace {

struct KeyMap {
  int code;
  int result;
};

// Curses codes in the normal state (column: code, game key).
const KeyMap kNormalKeys[] = {
    {KEY_DOWN, 'j'},      {KEY_UP, 'k'},     {KEY_LEFT, 'h'}, {KEY_RIGHT, 'l'}, {KEY_HOME, 'y'},
    {KEY_NPAGE, 'n'},     {KEY_PPAGE, 'u'},  {KEY_END, 'b'},  {KEY_LL, 'b'},    {KEY_BEG, '.'},
    {KEY_A1, 'y'},        {KEY_A3, 'u'},     {KEY_B2, '.'},   {KEY_C1, 'b'},    {KEY_C3, 'n'},
    {KEY_SLEFT, 'H'},     {KEY_SRIGHT, 'L'}, {KEY_SR, 'K'},   {KEY_SF, 'J'},    {KEY_SHOME, 'Y'},
    {KEY_SPREVIOUS, 'U'}, {KEY_SNEXT, 'N'},  {KEY_SEND, 'B'},
};

// Keys ncurses knows only by the terminal's extended capability names: the
// keypad keys without a code of their own, shifted up and down, and the
// control (5) and alt (3) forms of the cursor keys.
struct NamedKey {
  const char *capability;
  int result;
};
const NamedKey kNamedKeys[] = {
    {"ka2", 'k'},   {"kb1", 'h'},   {"kb3", 'l'},   {"kc2", 'j'},   {"kUP", 'K'},   {"kDN", 'J'},
    {"kLFT5", 'H'}, {"kRIT5", 'L'}, {"kUP5", 'K'},  {"kDN5", 'J'},  {"kHOM5", 'Y'}, {"kPRV5", 'U'},
    {"kNXT5", 'N'}, {"kEND5", 'B'}, {"kLFT3", 'H'}, {"kRIT3", 'L'}, {"kUP3", 'K'},  {"kDN3", 'J'},
    {"kHOM3", 'Y'}, {"kPRV3", 'U'}, {"kNXT3", 'N'}, {"kEND3", 'B'},
};

// A cursor key right after escape: the run letter of its direction.
const KeyMap kAfterEscapeKeys[] = {
    {KEY_DOWN, 'J'}, {KEY_UP, 'K'},  {KEY_LEFT, 'H'},  {KEY_RIGHT, 'L'},
    {KEY_HOME, 'Y'}, {KEY_END, 'B'}, {KEY_NPAGE, 'N'}, {KEY_PPAGE, 'U'},
};

// The key after escape and "O", "[" or "F".
const KeyMap kAfterPrefixKeys[] = {
    {'A', 'K'}, {1, 'K'},
    {'B', 'J'}, {2, 'J'},
    {'C', 'L'}, {'$', 'L'},
    {3, 'L'},   {'D', 'H'},
    {'^', 'H'}, {4, 'H'},
    {19, 'U'},  {20, 'N'},
    {21, 'B'},  {'E', '.'},
    {'G', '.'}, {'u', '.'},
    {'H', 'y'}, {'w', 'y'},
    {'q', 'b'}, {'r', 'j'},
    {'s', 'n'}, {'t', 'h'},
    {'v', 'l'}, {'x', 'k'},
    {'y', 'u'}, {KEY_BACKSPACE, 'Y'},
};

// Digits of a numbered key sequence and the letter each remembers.
const KeyMap kDigitKeys[] = {{'1', 'y'}, {'4', 'b'}, {'5', 'u'}, {'6', 'n'}, {'7', 'y'}};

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

// Marks a curses code that stands for no game key.
constexpr int kNoKey = -1;

int translate_normal(int code) {
  if (code == KEY_BACKSPACE) return static_cast<unsigned char>(erasechar());
  int result = code;
  if (find_key(kNormalKeys, code, &result)) return result;
  if (code < KEY_MIN) return code;
  for (const NamedKey &row : kNamedKeys)
    if (named_key_code(row.capability) == code) return row.result;
  return kNoKey;
}

enum class State { normal, after_escape, after_prefix, after_digit };

// What next_key gives for a recorded interrupt.
constexpr int kRecordedInterrupt = -2;

// One key from curses: a waiting read, or the next key ready (ERR when none).
// Recorded signals are acted on first; a waiting read that keeps failing
// means the terminal is lost.
int next_key(WINDOW *win, bool waiting) {
  int failures = 0;
  for (;;) {
    if (platform::take_pending_termination() != 0) save_on_fatal_signal(SIGTERM);
    if (platform::take_pending_interrupt()) return kRecordedInterrupt;
    int key = wgetch(win);
    if (key == KEY_RESIZE) continue;
    if (key != ERR) return key;
    if (!waiting) return ERR;
    if (++failures >= kLostTerminalReads) save_on_fatal_signal(SIGHUP);
  }
}

class Decoder {
 public:
  explicit Decoder(WINDOW *win) : win_(win) {}

  // Every return leaves the queue empty and the window on waiting reads.
  ~Decoder() {
    pending_last = -1;
    if (no_delay_) nodelay(win_, FALSE);
  }

  int run() {
    State state = State::normal;
    for (;;) {
      if (state == State::normal && pending_last >= 0) return pending_keys[0];
      int key = next_key(win_, !no_delay_);
      if (key == kRecordedInterrupt) return kInterruptKey;
      if (key == ERR) {
        // Nothing follows inside the sequence: back to waiting reads, and
        // the pending escape comes back.
        nodelay(win_, FALSE);
        no_delay_ = false;
        state = State::normal;
        continue;
      }
      int result = 0;
      switch (state) {
        case State::normal:
          if (key == kEscape) {
            start_sequence();
            state = State::after_escape;
            continue;
          }
          result = translate_normal(key);
          if (result == kNoKey) continue;
          return result;
        case State::after_escape:
          if (key == kEscape) {
            double_escape_ = true;
            push_back_key(key);
            continue;
          }
          if (key == 'O' || key == '[' || key == 'F') {
            push_back_key(key);
            state = State::after_prefix;
            continue;
          }
          if (find_key(kAfterEscapeKeys, key, &result)) return result;
          push_back_key(key);
          state = State::normal;
          continue;
        case State::after_prefix:
          if (find_key(kAfterPrefixKeys, key, &result)) return result;
          if (find_key(kDigitKeys, key, &letter_)) {
            push_back_key(key);
            state = State::after_digit;
            continue;
          }
          // Any other key is read as in the normal state.
          pending_last = -1;
          if (key == kEscape) {
            start_sequence();
            state = State::after_escape;
            continue;
          }
          result = translate_normal(key);
          if (result == kNoKey) {
            state = State::normal;
            continue;
          }
          return result;
        case State::after_digit:
          if (key == '~') return letter_;
          if (key == '^') return toupper(letter_);
          if (double_escape_ && key >= 0 && key <= kSevenBits) return toupper(key);
          push_back_key(key);
          state = State::normal;
          continue;
      }
    }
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
  return key & kSevenBits;
}

int read_key_or_quit(WINDOW *win) {
  int key = read_game_key(win);
  if (key == kInterruptKey || key == 0) {
    confirm_quit(SIGINT);
    return kEscape;
  }
  return key;
}
