// The game's key reader: its key bindings for the platform's decoder, and
// its reads, which act on recorded signals while they wait.
#include <emergency_save.h>
#include <keys.h>
#include <platform/key_decoder.h>
#include <platform/signals.h>
#include <quit_prompt.h>
#include <records.h>
#include <signals.h>

int pending_keys[kPendingKeys];
int pending_top = -1;

namespace {

const platform::KeyQueue kQueue{pending_keys, kPendingKeys, &pending_top};

// Consecutive failed reads after which the terminal counts as lost.
constexpr int kLostTerminalReads = 12;

using platform::KeyCode;
using platform::NamedKeyCode;

// Curses key codes and the game keys they stand for.
constexpr KeyCode kKeypadKeys[] = {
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
constexpr NamedKeyCode kNamedKeys[] = {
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
constexpr KeyCode kAfterEscapeKeys[] = {
    {KEY_DOWN, ctrl_key('J')},  {KEY_UP, ctrl_key('K')},   {KEY_LEFT, ctrl_key('H')},
    {KEY_RIGHT, ctrl_key('L')}, {KEY_HOME, ctrl_key('Y')}, {KEY_PPAGE, ctrl_key('U')},
    {KEY_NPAGE, ctrl_key('N')}, {KEY_END, ctrl_key('B')},
};

// The key after escape and "[", "O" or "F".
constexpr KeyCode kAfterBracketKeys[] = {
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
constexpr KeyCode kNumberKeys[] = {{'1', 'y'}, {'4', 'b'}, {'5', 'U'}, {'6', 'N'}, {'7', 'Y'}};

// Run keys are control codes; a curses code without a row comes back as it
// is; an escape sequence longer than the queue gives escape.
constexpr platform::KeyBindings kBindings{
    .keypad = kKeypadKeys,
    .named = kNamedKeys,
    .after_escape = kAfterEscapeKeys,
    .after_prefix = kAfterBracketKeys,
    .digits = kNumberKeys,
    .run_form = platform::RunForm::control,
    .skips_unknown_codes = false,
    .full_queue_gives_escape = true,
    .queues_digits = false,
};

// One key from curses while `waiting` (blocking reads), or the next key ready
// (ERR when none). A blocking read that fails is repeated; recorded signals
// are acted on first (during an ending a termination gives the space key),
// and a terminal that keeps failing is lost.
int next_key(WINDOW *win, bool waiting) {
  int failures = 0;
  for (;;) {
    if (waiting) {
      if (platform::termination_at_ending()) return ' ';
      act_on_pending_termination();
      if (platform::take_pending_interrupt()) return platform::kReadInterrupted;
    }
    int key = wgetch(win);
    if (key == KEY_RESIZE) continue;
    if (key != ERR) return key;
    act_on_pending_termination();
    if (platform::take_pending_interrupt()) return platform::kReadInterrupted;
    if (!waiting) return ERR;
    if (++failures >= kLostTerminalReads) save_on_fatal_signal(0);
  }
}

}  // namespace

bool push_back_key(int key) { return platform::queue_key(kQueue, key); }

int read_game_key(WINDOW *win) {
  return platform::decode_key(win, kBindings, kQueue, next_key).key & 0x7f;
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
