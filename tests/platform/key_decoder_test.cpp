/*
 * Tests decode_key, which turns raw curses codes and escape sequences into one game key. A
 * scripted read function stands in for the keyboard: it hands out keys from a list and records how
 * each read was made. The tests check the decoded key, then look at the script to see how much was
 * read, which reads waited and how full the queue was. Two sets of bindings share the same tables
 * and differ only in their flags, so one key list can be run under both sets of rules. The script
 * and the queue are globals shared by all the tests.
 */
#include <gtest/gtest.h>
#include <platform/key_decoder.h>

#include <string>
#include <vector>

#include "support/null_curses.h"

namespace {

using platform::KeyCode;
using platform::NamedKeyCode;

constexpr int kEsc = 27;
constexpr int kNothing = -100;  // in a script: a read that does not wait finds nothing
// Keeps the low five bits, so both cases of a letter give the same code: 'U' (0x55) and 'u' (0x75)
// both give 0x15.
constexpr int ctrl(int c) { return c & 0x1f; }

// The keys the game's read gives, in order; a waiting read past the end
// fails the test. Each read notes whether it was asked to wait and how many
// keys the queue held.
struct Script {
  std::vector<int> keys;
  // Index of the next key to hand out; after a decode it tells how many entries were consumed.
  size_t next = 0;
  std::string waits;  // "w" for a waiting read, "n" for one that does not wait
  std::vector<int> queued;
};
Script script;

int queue_keys[5];
// Index of the newest queued key, so -1 means empty and 4 means full. The decoder changes it
// through the pointer in kQueue.
int queue_newest = -1;
const platform::KeyQueue kQueue{queue_keys, 5, &queue_newest};

// Uses up one script entry per key. A kNothing entry ends a read that does not wait with ERR,
// while a waiting read steps over it to the next key, as a real one would block until a key came.
int scripted_read(WINDOW *, bool waiting) {
  script.waits += waiting ? 'w' : 'n';
  // Taken before the key is handed over, so it counts only what the decoder had queued by then.
  script.queued.push_back(queue_newest + 1);
  for (;;) {
    if (script.next >= script.keys.size()) {
      if (!waiting) return ERR;
      ADD_FAILURE() << "a waiting read past the script";
      // Any ordinary key will do here: the failure is already noted, and returning a key lets the
      // decoder finish instead of asking for ever.
      return 'Z';
    }
    int key = script.keys[script.next++];
    if (key != kNothing) return key;
    if (!waiting) return ERR;
  }
}

// Two games' worth of bindings: run keys as control codes with unknown codes
// given as they are, and run keys as upper case with unknown codes skipped.
constexpr KeyCode kKeypad[] = {{KEY_UP, 'k'}, {KEY_SLEFT, 'H'}};
constexpr NamedKeyCode kNamed[] = {{"kUP5", 'K'}};
// KEY_LEFT is listed here and not in kKeypad, so a decoded 'H' can only come from the rule for a
// key right after an escape.
constexpr KeyCode kAfterEscape[] = {{KEY_LEFT, 'H'}};
constexpr KeyCode kAfterPrefix[] = {{'A', 'K'}, {'u', '.'}, {KEY_BACKSPACE, 'Y'}};
// One letter is upper case and one lower, so the cases show that the ending sets the form: '5'
// with '~' gives 'u' though the table says 'U', and '1' with '^' gives 'Y' though it says 'y'.
constexpr KeyCode kDigits[] = {{'5', 'U'}, {'1', 'y'}};

constexpr platform::KeyBindings kControlRuns{
    .keypad = kKeypad,
    .named = kNamed,
    .after_escape = kAfterEscape,
    .after_prefix = kAfterPrefix,
    .digits = kDigits,
    .run_form = platform::RunForm::control,
    .skips_unknown_codes = false,
    .full_queue_gives_escape = true,
    .queues_digits = false,
};
constexpr platform::KeyBindings kUpperRuns{
    .keypad = kKeypad,
    .named = kNamed,
    .after_escape = kAfterEscape,
    .after_prefix = kAfterPrefix,
    .digits = kDigits,
    .run_form = platform::RunForm::upper_case,
    .skips_unknown_codes = true,
    .full_queue_gives_escape = false,
    .queues_digits = true,
};

class KeyDecoder : public ::testing::Test {
 protected:
  // Starts from a new script and an empty queue, then checks what must hold after every decode: an
  // empty queue and a window set back to waiting reads. The script is left as it is, so a test can
  // inspect it until the next call.
  platform::DecodedKey decode(const platform::KeyBindings &bindings, std::vector<int> keys) {
    script = Script{};
    script.keys = std::move(keys);
    queue_newest = -1;
    platform::DecodedKey decoded = platform::decode_key(stdscr, bindings, kQueue, scripted_read);
    EXPECT_EQ(queue_newest, -1) << "the queue is left empty";
    EXPECT_FALSE(is_nodelay(stdscr)) << "the window is left on waiting reads";
    return decoded;
  }
  testsupport::NullCurses curses;
};

// The curses code the null terminal gives the named key.
int named_code(const char *capability) { return key_defined(tigetstr(capability)); }

TEST_F(KeyDecoder, DecodesSequencesThroughTheGamesTables) {
  int control_up = named_code("kUP5");
  ASSERT_GT(control_up, 0);
  // The cast keeps an erase character above 127 from turning negative in the comparison.
  int erase = static_cast<unsigned char>(erasechar());
  struct Case {
    const char *what;
    std::vector<int> keys;
    int control;  // the result with kControlRuns
    int upper;    // the result with kUpperRuns
  } cases[] = {
      {"a plain key", {'x'}, 'x', 'x'},
      {"a lone escape", {kEsc}, kEsc, kEsc},
      {"escape [ A", {kEsc, '[', 'A'}, 'K', 'K'},
      {"escape O u", {kEsc, 'O', 'u'}, '.', '.'},
      {"backspace after the prefix", {kEsc, 'F', KEY_BACKSPACE}, 'Y', 'Y'},
      {"backspace alone is the erase key", {KEY_BACKSPACE}, erase, erase},
      {"a numbered step", {kEsc, '[', '5', '~'}, 'u', 'u'},
      {"a numbered run", {kEsc, '[', '5', '^'}, ctrl('U'), 'U'},
      {"a numbered run of a lower-case letter", {kEsc, '[', '1', '^'}, ctrl('Y'), 'Y'},
      {"after a double escape a key runs", {kEsc, kEsc, '[', '5', 'x'}, ctrl('x'), 'X'},
      {"after a double escape a code", {kEsc, kEsc, '[', '5', KEY_DC}, ctrl(KEY_DC), kEsc},
      {"a number that ends otherwise gives escape", {kEsc, '[', '5', 'x'}, kEsc, kEsc},
      {"escape and another key give escape", {kEsc, 'x'}, kEsc, kEsc},
      {"a cursor key right after escape", {kEsc, KEY_LEFT}, 'H', 'H'},
      {"a keypad code", {KEY_UP}, 'k', 'k'},
      {"a code known by name", {control_up}, 'K', 'K'},
      {"an unknown code is given or skipped", {KEY_DC, 'q'}, KEY_DC, 'q'},
      {"after the prefix a key reads as normal", {kEsc, '[', 'q'}, 'q', 'q'},
      {"after the prefix an unknown code", {kEsc, '[', KEY_DC, kNothing, 'q'}, KEY_DC, 'q'},
      {"after the prefix an escape starts again", {kEsc, '[', kEsc, 'O', 'A'}, 'K', 'K'},
  };
  // The keys are run under both bindings. For example, escape [ 5 ^ looks up 'U' and gives 21 as a
  // control code with kControlRuns, but plain 'U' with kUpperRuns.
  for (const Case &c : cases) {
    EXPECT_EQ(decode(kControlRuns, c.keys).key, c.control) << c.what;
    EXPECT_EQ(decode(kUpperRuns, c.keys).key, c.upper) << c.what;
  }
}

TEST_F(KeyDecoder, ReadsWaitExceptInsideASequence) {
  // Only the first read of a sequence may wait. The later ones must not, or a lone escape would
  // hang until another key was typed.
  decode(kControlRuns, {'x'});
  EXPECT_EQ(script.waits, "w");
  decode(kControlRuns, {kEsc, '[', 'A'});
  EXPECT_EQ(script.waits, "wnn");
  decode(kControlRuns, {kEsc});
  EXPECT_EQ(script.waits, "wn") << "nothing ready after the escape ends the sequence";
  // A skipped code after the prefix: the sequence runs out, then a wait.
  decode(kUpperRuns, {kEsc, '[', KEY_DC, kNothing, 'q'});
  // Escape is waited for; the prefix, the skipped code and the empty read are not. With the
  // sequence over, the decoder waits again and gets 'q'.
  EXPECT_EQ(script.waits, "wnnnw");
}

TEST_F(KeyDecoder, AFullQueueGivesEscapeOrSwallowsTheRest) {
  // Seven escapes against a queue of five, with a 'q' behind them to show whether reading goes on
  // to the end of the script.
  std::vector<int> escapes(7, kEsc);
  escapes.push_back('q');
  EXPECT_EQ(decode(kControlRuns, escapes).key, kEsc);
  EXPECT_EQ(script.next, 6u) << "the sixth escape does not fit and ends the sequence";
  EXPECT_EQ(decode(kUpperRuns, escapes).key, kEsc);
  // All eight entries are consumed, the 'q' among them, and the result is still a single escape.
  EXPECT_EQ(script.next, escapes.size()) << "escapes past the queue are read and dropped";
}

TEST_F(KeyDecoder, TheDigitOfANumberIsQueuedWhereTheGameSaysSo) {
  decode(kUpperRuns, {kEsc, '[', '5', '~'});
  // The last read is the one that fetches '~', so its count shows whether the digit had been
  // queued by then.
  EXPECT_EQ(script.queued.back(), 3) << "escape, prefix and digit";
  decode(kControlRuns, {kEsc, '[', '5', '~'});
  EXPECT_EQ(script.queued.back(), 2) << "escape and prefix";
}

TEST_F(KeyDecoder, ARecordedInterruptEndsTheSequenceWithControlC) {
  EXPECT_EQ(decode(kControlRuns, {kEsc, '[', platform::kReadInterrupted, 'A'}).key, ctrl('C'));
  // Escape, prefix and the interrupt are consumed; the 'A' stays unread for a later call.
  EXPECT_EQ(script.next, 3u);
}

TEST_F(KeyDecoder, TellsTheLastKeyRead) {
  platform::DecodedKey typed = decode(kUpperRuns, {'H'});
  EXPECT_EQ(typed.key, 'H');
  EXPECT_EQ(typed.last_read, 'H');
  // The decoded key is 'H' just as when it is typed, so only last_read tells the two apart.
  platform::DecodedKey translated = decode(kUpperRuns, {KEY_SLEFT});
  EXPECT_EQ(translated.key, 'H');
  EXPECT_EQ(translated.last_read, KEY_SLEFT);
}

TEST_F(KeyDecoder, QueuedKeysComeFirstAndASixthIsDropped) {
  // This test does not use decode(), which would empty the queue first. It relies on the queue
  // being empty at the start, as every decode leaves it.
  for (int k = 'a'; k < 'a' + 5; k++) EXPECT_TRUE(platform::queue_key(kQueue, k));
  EXPECT_FALSE(platform::queue_key(kQueue, 'z'));
  EXPECT_EQ(queue_newest, 4);
  script = Script{};
  platform::DecodedKey decoded = platform::decode_key(stdscr, kControlRuns, kQueue, scripted_read);
  EXPECT_EQ(decoded.key, 'a');
  // The key came from the queue and not from a read, so there is no last key and -1 is given.
  EXPECT_EQ(decoded.last_read, -1);
  // Taking 'a' leaves the queue empty, so the four keys behind it are not kept for later calls.
  EXPECT_EQ(queue_newest, -1);
  EXPECT_EQ(script.waits, "") << "nothing read";
}

}  // namespace
