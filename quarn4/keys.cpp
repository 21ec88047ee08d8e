// The key reader: the game's key bindings for the platform's decoder, and
// its reads, which act on recorded signals.
#include <emergency_save.h>
#include <keys.h>
#include <platform/key_decoder.h>
#include <platform/signals.h>
#include <quit_prompt.h>
#include <records.h>

#include <csignal>

int pending_keys[kPendingKeys];
int pending_last = -1;

namespace {

const platform::KeyQueue kQueue{pending_keys, kPendingKeys, &pending_last};

// Failed reads in a row after which the terminal counts as lost.
constexpr int kLostTerminalReads = 12;
constexpr int kSevenBits = 0x7f;

using platform::KeyCode;
using platform::NamedKeyCode;

// Curses codes in the normal state (column: code, game key).
constexpr KeyCode kNormalKeys[] = {
    {KEY_DOWN, 'j'},      {KEY_UP, 'k'},     {KEY_LEFT, 'h'}, {KEY_RIGHT, 'l'}, {KEY_HOME, 'y'},
    {KEY_NPAGE, 'n'},     {KEY_PPAGE, 'u'},  {KEY_END, 'b'},  {KEY_LL, 'b'},    {KEY_BEG, '.'},
    {KEY_A1, 'y'},        {KEY_A3, 'u'},     {KEY_B2, '.'},   {KEY_C1, 'b'},    {KEY_C3, 'n'},
    {KEY_SLEFT, 'H'},     {KEY_SRIGHT, 'L'}, {KEY_SR, 'K'},   {KEY_SF, 'J'},    {KEY_SHOME, 'Y'},
    {KEY_SPREVIOUS, 'U'}, {KEY_SNEXT, 'N'},  {KEY_SEND, 'B'},
};

// Keys ncurses knows only by the terminal's extended capability names: the
// keypad keys without a code of their own, shifted up and down, and the
// control (5) and alt (3) forms of the cursor keys.
constexpr NamedKeyCode kNamedKeys[] = {
    {"ka2", 'k'},   {"kb1", 'h'},   {"kb3", 'l'},   {"kc2", 'j'},   {"kUP", 'K'},   {"kDN", 'J'},
    {"kLFT5", 'H'}, {"kRIT5", 'L'}, {"kUP5", 'K'},  {"kDN5", 'J'},  {"kHOM5", 'Y'}, {"kPRV5", 'U'},
    {"kNXT5", 'N'}, {"kEND5", 'B'}, {"kLFT3", 'H'}, {"kRIT3", 'L'}, {"kUP3", 'K'},  {"kDN3", 'J'},
    {"kHOM3", 'Y'}, {"kPRV3", 'U'}, {"kNXT3", 'N'}, {"kEND3", 'B'},
};

// A cursor key right after escape: the run letter of its direction.
constexpr KeyCode kAfterEscapeKeys[] = {
    {KEY_DOWN, 'J'}, {KEY_UP, 'K'},  {KEY_LEFT, 'H'},  {KEY_RIGHT, 'L'},
    {KEY_HOME, 'Y'}, {KEY_END, 'B'}, {KEY_NPAGE, 'N'}, {KEY_PPAGE, 'U'},
};

// The key after escape and "O", "[" or "F".
constexpr KeyCode kAfterPrefixKeys[] = {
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
constexpr KeyCode kDigitKeys[] = {{'1', 'y'}, {'4', 'b'}, {'5', 'u'}, {'6', 'n'}, {'7', 'y'}};

// Run keys are upper-case letters; a curses code without a row is read past;
// the digit of a numbered key is queued with the escape and its prefix.
constexpr platform::KeyBindings kBindings{
    .keypad = kNormalKeys,
    .named = kNamedKeys,
    .after_escape = kAfterEscapeKeys,
    .after_prefix = kAfterPrefixKeys,
    .digits = kDigitKeys,
    .run_form = platform::RunForm::upper_case,
    .skips_unknown_codes = true,
    .full_queue_gives_escape = false,
    .queues_digits = true,
};

// One key from curses: a waiting read, or the next key ready (ERR when none).
// Recorded signals are acted on first (during an ending a termination gives
// the space key); a waiting read that keeps failing means the terminal is
// lost.
int next_key(WINDOW *win, bool waiting) {
  int failures = 0;
  for (;;) {
    if (platform::termination_at_ending()) return ' ';
    if (platform::take_pending_termination() != 0) save_on_fatal_signal(SIGTERM);
    if (platform::take_pending_interrupt()) return platform::kReadInterrupted;
    int key = wgetch(win);
    if (key == KEY_RESIZE) continue;
    if (key != ERR) return key;
    if (!waiting) return ERR;
    if (++failures >= kLostTerminalReads) save_on_fatal_signal(SIGHUP);
  }
}

}  // namespace

bool push_back_key(int key) { return platform::queue_key(kQueue, key); }

int read_game_key(WINDOW *win) {
  return platform::decode_key(win, kBindings, kQueue, next_key).key & kSevenBits;
}

int read_key_or_quit(WINDOW *win) {
  int key = read_game_key(win);
  if (key == kInterruptKey || key == 0) {
    confirm_quit(SIGINT);
    return kEscape;
  }
  return key;
}
