// Feeds any bytes to the classic games' key decoder as typed input, through a
// pipe behind one curses screen, under each of its rule sets (the first byte
// picks one), and checks every decode leaves the queue empty and the window
// on waiting reads.
#include <platform/key_decoder.h>

#include <cstdint>
#include <cstdlib>

#include "typed_input.h"

namespace {

using platform::KeyCode;
using platform::NamedKeyCode;

// Tables in the form every classic game gives them.
constexpr KeyCode kKeypad[] = {{KEY_UP, 'k'}, {KEY_DOWN, 'j'}, {KEY_SLEFT, 'H'}, {KEY_B2, '.'}};
constexpr NamedKeyCode kNamed[] = {{"kUP5", 'K'}, {"kDN3", 'J'}, {"ka2", 'k'}};
constexpr KeyCode kAfterEscape[] = {{KEY_LEFT, 'H'}, {KEY_HOME, 'Y'}};
constexpr KeyCode kAfterPrefix[] = {{'A', 'K'}, {1, 'K'}, {'u', '.'}, {KEY_BACKSPACE, 'Y'}};
constexpr KeyCode kDigits[] = {{'1', 'y'}, {'5', 'U'}, {'7', 'Y'}};

constexpr platform::KeyBindings rules(platform::RunForm form, bool skips, bool full_escape,
                                      bool digits) {
  return {kKeypad, kNamed, kAfterEscape, kAfterPrefix, kDigits, form, skips, full_escape, digits};
}
// quarn5's, quarn4's and quarn3's rules.
constexpr platform::KeyBindings kRules[] = {
    rules(platform::RunForm::control, false, true, false),
    rules(platform::RunForm::upper_case, true, false, true),
    rules(platform::RunForm::control, true, false, false),
};

int queue_keys[5];
int queue_newest = -1;
const platform::KeyQueue kQueue{queue_keys, 5, &queue_newest};
bool input_ended = false;

// A waiting read at the end of the input ends the decode as an interrupt.
int read_input(WINDOW *win, bool waiting) {
  for (;;) {
    int key = wgetch(win);
    if (key == KEY_RESIZE) continue;
    if (key != ERR || !waiting) return key;
    input_ended = true;
    return platform::kReadInterrupted;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzzinput::start_screen();
  if (size < 1 || size > fuzzinput::kMaxInput) return 0;
  const platform::KeyBindings &bindings = kRules[data[0] % 3];
  fuzzinput::type_input(data + 1, size - 1);
  input_ended = false;
  queue_newest = -1;
  // Every key takes at least one byte, so the input's end comes in time.
  for (size_t keys = 0; keys <= size; keys++) {
    platform::decode_key(stdscr, bindings, kQueue, read_input);
    if (queue_newest != -1 || is_nodelay(stdscr)) abort();
    if (input_ended) return 0;
  }
  abort();  // a key out of no input
}
