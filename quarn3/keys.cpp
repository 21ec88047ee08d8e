// Reading keys: the push-back queue, the game's key bindings for the
// platform's decoder, and its reads, which act on recorded signals.
#include <keys.h>
#include <lost_input.h>
#include <platform/key_decoder.h>
#include <platform/signals.h>
#include <quit_prompt.h>
#include <signals.h>

#include <csignal>

int push_back_keys[kPushBackSlots];
int push_back_top = -1;

namespace {

const platform::KeyQueue kQueue{push_back_keys, kPushBackSlots, &push_back_top};

// Failed reads in a row after which the terminal counts as lost.
constexpr int kLostTerminalReads = 12;
constexpr int kSevenBits = 0x7f;

using platform::KeyCode;
using platform::NamedKeyCode;

// Curses codes in the normal state.
constexpr KeyCode kKeypadRows[] = {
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
constexpr NamedKeyCode kNamedRows[] = {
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
constexpr KeyCode kAfterEscapeRows[] = {
    {KEY_DOWN, ctrl_key('J')},  {KEY_UP, ctrl_key('K')},   {KEY_LEFT, ctrl_key('H')},
    {KEY_RIGHT, ctrl_key('L')}, {KEY_HOME, ctrl_key('Y')}, {KEY_NPAGE, ctrl_key('N')},
    {KEY_PPAGE, ctrl_key('U')}, {KEY_END, ctrl_key('B')},
};

// The key after escape and "[", "O" or "F".
constexpr KeyCode kSequenceRows[] = {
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
constexpr KeyCode kNumberRows[] = {{'1', 'y'}, {'4', 'b'}, {'5', 'U'}, {'6', 'N'}, {'7', 'Y'}};

// The run commands that the control codes of the cursor keys stand for.
constexpr int kRunCodes[] = {'B', 'H', 'J', 'K', 'L', 'N', 'U', 'Y'};

// Run keys are control codes, made letters again below; a curses code
// without a row is read past.
constexpr platform::KeyBindings kBindings{
    .keypad = kKeypadRows,
    .named = kNamedRows,
    .after_escape = kAfterEscapeRows,
    .after_prefix = kSequenceRows,
    .digits = kNumberRows,
    .run_form = platform::RunForm::control,
    .skips_unknown_codes = true,
    .full_queue_gives_escape = false,
    .queues_digits = false,
};

// The next key from curses, ERR only when an escape sequence has nothing
// more (`waiting` is false inside one). Recorded signals are acted on here
// (during an ending they answer the prompt as the return key, and from the
// victory on a termination answers as the space key), and a terminal that
// keeps failing is lost.
int next_key(WINDOW *win, bool waiting) {
  int failures = 0;
  for (;;) {
    if (ending_signal_recorded()) return '\r';
    if (platform::termination_at_ending()) return ' ';
    if (int sig = platform::recorded_termination(); sig != 0) end_on_lost_input(sig);
    if (platform::take_pending_interrupt()) {
      // What came during the quit prompt is looked at before the next read.
      confirm_quit(SIGINT);
      continue;
    }
    int key = wgetch(win);
    if (key == KEY_RESIZE) continue;
    if (key != ERR) return key;
    if (platform::signal_recorded()) continue;
    if (!waiting) return ERR;
    if (++failures >= kLostTerminalReads) end_on_lost_input(0);
  }
}

}  // namespace

void push_back_key(int key) { platform::queue_key(kQueue, key); }

int read_game_key(WINDOW *win) {
  platform::DecodedKey decoded = platform::decode_key(win, kBindings, kQueue, next_key);
  int key = decoded.key;
  if (key != decoded.last_read) {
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
