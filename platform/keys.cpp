// The game-key reader: one key from curses, with cursor, keypad and escape
// sequence forms turned into the move letters.
#include <platform/key_tables.h>
#include <platform/platform.h>

#include <cctype>

namespace platform {
namespace {

using detail::find_key;
using detail::named_key_code;

// Keys ncurses reports with codes of its own (column: curses code, game key).
constexpr KeyCode kNormalKeys[] = {
    {KEY_DOWN, 'j'},  {KEY_UP, 'k'},        {KEY_LEFT, 'h'},   {KEY_RIGHT, 'l'}, {KEY_HOME, 'y'},
    {KEY_F(61), 'J'}, {KEY_F(62), 'K'},     {KEY_EOL, 'B'},    {KEY_NPAGE, 'n'}, {KEY_PPAGE, 'u'},
    {KEY_LL, 'b'},    {KEY_END, 'b'},       {KEY_SEND, 'B'},   {KEY_SHOME, 'Y'}, {KEY_SLEFT, 'H'},
    {KEY_SNEXT, 'N'}, {KEY_SPREVIOUS, 'U'}, {KEY_SRIGHT, 'L'}, {KEY_A1, 'y'},    {KEY_A3, 'u'},
    {KEY_B2, '.'},    {KEY_C1, 'b'},        {KEY_C3, 'n'},     {KEY_SR, 'K'},    {KEY_SF, 'J'},
    {KEY_BEG, '.'},
};

// Keys that ncurses knows only through the terminal's extended capability
// names: control (5) and alt (3) forms of the cursor keys, shifted up and
// down, and the keypad keys that have no code of their own.
constexpr NamedKeyCode kNamedKeys[] = {
    {"kLFT5", 'H'}, {"kRIT5", 'L'}, {"kPRV5", 'U'}, {"kNXT5", 'N'}, {"kHOM5", 'Y'}, {"kEND5", 'B'},
    {"kUP5", 'K'},  {"kDN5", 'J'},  {"kHOM3", 'Y'}, {"kPRV3", 'U'}, {"kNXT3", 'N'}, {"kEND3", 'B'},
    {"kUP3", 'K'},  {"kDN3", 'J'},  {"kRIT3", 'L'}, {"kLFT3", 'H'}, {"kUP", 'K'},   {"kDN", 'J'},
    {"ka2", 'k'},   {"kb1", 'h'},   {"kb3", 'l'},   {"kc2", 'j'},
};

// Escape followed by a cursor key: the alt form on terminals that send
// escape first.
constexpr KeyCode kAfterEscapeKeys[] = {
    {KEY_DOWN, 'J'}, {KEY_UP, 'K'},    {KEY_LEFT, 'H'},  {KEY_RIGHT, 'L'},
    {KEY_HOME, 'Y'}, {KEY_NPAGE, 'N'}, {KEY_PPAGE, 'U'}, {KEY_END, 'B'},
};

// The character after escape "F", "O" or "[".
constexpr KeyCode kAfterPrefixKeys[] = {
    {1, 'K'},   {'A', 'K'}, {2, 'J'},   {'B', 'J'}, {3, 'L'},   {'C', 'L'}, {'$', 'L'},
    {4, 'H'},   {'D', 'H'}, {'^', 'H'}, {19, 'U'},  {20, 'N'},  {21, 'B'},  {'E', '.'},
    {'G', '.'}, {'H', 'y'}, {'q', 'b'}, {'r', 'j'}, {'s', 'n'}, {'t', 'h'}, {'u', '.'},
    {'v', 'l'}, {'w', 'y'}, {'x', 'k'}, {'y', 'u'},
};

// Digits after the prefix and the letter each remembers.
constexpr KeyCode kDigitKeys[] = {{'1', 'y'}, {'4', 'b'}, {'5', 'U'}, {'6', 'N'}, {'7', 'Y'}};

int translate_normal(int code) {
  int result = code;
  if (code == KEY_BACKSPACE) return static_cast<unsigned char>(erasechar());
  if (find_key(kNormalKeys, code, &result)) return result;
  if (code >= KEY_MIN) {
    for (const NamedKeyCode &row : kNamedKeys) {
      if (named_key_code(row.capability) == code) return row.key;
    }
  }
  return code;
}

enum class State { normal, after_escape, after_prefix, after_digit };

bool last_read_failed = false;

int read_key(WINDOW *win) {
  for (;;) {
    int c = wgetch(win);
    if (c != KEY_RESIZE) return c;
  }
}

int decode(WINDOW *win) {
  State state = State::normal;
  bool alt = false;
  int remembered = 0;
  for (;;) {
    int c = read_key(win);
    if (c == ERR) {
      // In the normal state the read blocks, so a failure there is the
      // input's; after an escape it is the half-delay running out.
      last_read_failed = state == State::normal;
      return 27;
    }
    int result = 0;
    switch (state) {
      case State::after_escape:
        if (c == 27) {
          alt = true;
          continue;
        }
        if (c == 'F' || c == 'O' || c == '[') {
          state = State::after_prefix;
          continue;
        }
        if (find_key(kAfterEscapeKeys, c, &result)) return result;
        return c;
      case State::after_digit:
        if (c == '^')
          result = toupper(remembered);
        else if (c == '~')
          result = tolower(remembered);
        else
          result = c;
        if (alt && result >= 0 && result < 128) result = toupper(result);
        return result;
      case State::after_prefix:
        if (find_key(kAfterPrefixKeys, c, &result)) return result;
        if (find_key(kDigitKeys, c, &remembered)) {
          state = State::after_digit;
          continue;
        }
        if (c == KEY_BACKSPACE) c = 'Y';
        [[fallthrough]];
      case State::normal:
        if (c == 27) {
          // A tenth of a second for the rest of a sequence. A read timeout
          // keeps the terminal raw; half-delay mode would switch the signal
          // keys back on and let a control-\ typed now kill the game.
          wtimeout(win, 100);
          state = State::after_escape;
          continue;
        }
        return translate_normal(c);
    }
  }
}

}  // namespace

bool game_key_read_failed() { return last_read_failed; }

int read_game_key(WINDOW *win) {
  last_read_failed = false;
  // Sequences that arrive whole are decoded by curses at once; a lone escape
  // is settled by the half-delay below, a tenth of a second.
  set_escdelay(0);
  int key = decode(win);
  wtimeout(win, -1);
  nocbreak();
  raw();
  return key & 0x7f;
}

}  // namespace platform
