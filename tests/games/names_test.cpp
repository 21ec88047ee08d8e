// A player's name with control characters in it, given on the command line or
// in the options, played through each game's greeting, option screen, quit,
// score list and log, and through the tombstone where a game can be made to
// die from outside: the name is shown and written only in the game's
// printable form, and its escape sequence never reaches the terminal.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "support/terminal.h"

namespace {

using testsupport::Key;
using testsupport::Terminal;
using testsupport::TerminalOptions;

// A terminal title change and a bell, then a letter.
const std::string kName = "\x1b]0;PWNED\aX";
// The two printable rules: control characters as a caret and a letter, or
// left out.
const std::string kCaretForm = "^[]0;PWNED^GX";
const std::string kDroppedForm = "]0;PWNEDX";

struct NameCase {
  const char *game;
  const char *program;
  bool on_command_line;      // "-n" and the name, else the "name" option
  const std::string &form;   // what the game shows and writes
  bool option_screen_names;  // the option screen shows the name
  bool quit_listed;          // a quit at once enters the score list
};

const NameCase kNameCases[] = {
    {"quarn5", QUARN5_PROGRAM, true, kDroppedForm, false, false},
    {"quarn5", QUARN5_PROGRAM, false, kDroppedForm, true, false},
    {"quarn4", QUARN4_PROGRAM, true, kDroppedForm, false, false},
    {"quarn4", QUARN4_PROGRAM, false, kDroppedForm, true, false},
    {"quarn3", QUARN3_PROGRAM, true, kCaretForm, false, false},
    {"quarn3", QUARN3_PROGRAM, false, kCaretForm, true, false},
    {"aquarn7", AQUARN7_PROGRAM, true, kCaretForm, true, true},
    {"aquarn7", AQUARN7_PROGRAM, false, kCaretForm, true, true},
    {"aquarn5", AQUARN5_PROGRAM, true, kCaretForm, true, false},
    {"aquarn5", AQUARN5_PROGRAM, false, kCaretForm, true, false},
};

TerminalOptions named(const NameCase &c) {
  TerminalOptions options;
  if (c.on_command_line)
    options.args = {"-n", kName};
  else
    options.env = {{"QUARNOPTS", "name=" + kName}};
  return options;
}

bool shows(Terminal &t, const std::string &text) {
  return t.screen().find(text) != std::string::npos;
}

// Whether the status line of play stands at the foot of the screen.
bool playing(Terminal &t) {
  for (int row = 21; row < 24; row++)
    if (t.line(row).find("Exp:") != std::string::npos) return true;
  return false;
}

// Answers the making of the hero (the first class, the points as offered)
// until play begins; false when it does not.
bool start_play(Terminal &t) {
  for (int round = 0; round < 50; round++) {
    t.wait_quiet();
    if (playing(t)) return true;
    if (shows(t, "What character class") || shows(t, "Please enter a character type"))
      t.send("1");
    else if (shows(t, "Would you like to re-roll"))
      t.send("n");
    else if (shows(t, "Is this character okay?"))
      t.send("y");
    else if (shows(t, "Minimum:"))
      t.key(Key::Escape);
    else if (shows(t, "More"))
      t.send(" ");
  }
  return false;
}

// Quits and answers every prompt of the ending; gives the screens seen on
// the way, joined.
std::string quit_through_ending(Terminal &t) {
  std::string seen;
  t.send("Q");
  t.wait_quiet();
  t.send(shows(t, "<yes or no>") ? "yes\r" : "y");
  for (int round = 0; round < 20 && t.running(); round++) {
    t.wait_quiet();
    seen += t.screen() + "\n";
    if (shows(t, "More") || shows(t, "Press space"))
      t.send(" ");
    else
      t.key(Key::Enter);
  }
  return seen;
}

// The game's log file, as bytes.
std::string read_log(Terminal &t, const std::string &game) { return t.temp().read(game + ".log"); }

bool holds_control_characters(const std::string &text) {
  for (unsigned char c : text)
    if ((c < 0x20 && c != '\n') || c == 0x7f) return true;
  return false;
}

// The name's own sequence, which nothing the games send holds otherwise.
bool sent_raw(const Terminal &t) {
  return t.output().find("\x1b]0;") != std::string::npos ||
         t.output().find("PWNED\a") != std::string::npos;
}

TEST(OutsideName, IsShownAndLoggedOnlyInTheGamesPrintableForm) {
  for (const NameCase &c : kNameCases) {
    SCOPED_TRACE(std::string(c.game) + (c.on_command_line ? " -n" : " name option"));
    Terminal t(c.program, named(c));
    ASSERT_TRUE(start_play(t)) << t.screen();
    EXPECT_NE(t.output().find("Hello " + c.form + ","), std::string::npos);
    t.send("o");
    t.wait_quiet();
    if (c.option_screen_names) {
      EXPECT_TRUE(shows(t, "): " + c.form) || shows(t, "Name: " + c.form)) << t.screen();
    }
    t.key(Key::Escape);
    t.wait_quiet();
    if (shows(t, "More") || shows(t, "Press space")) t.send(" ");
    const std::string ending = quit_through_ending(t);
    EXPECT_EQ(t.wait_exit(), 0);
    if (c.quit_listed) {
      EXPECT_NE(ending.find(c.form + " ("), std::string::npos) << ending;
    }
    const std::string log = read_log(t, c.game);
    EXPECT_NE(log.find(" " + c.form + " "), std::string::npos) << log;
    EXPECT_FALSE(holds_control_characters(log)) << log;
    EXPECT_FALSE(sent_raw(t));
  }
}

// The games a player can end in a death from outside: quarn5's "-d" test and
// aquarn5's illegal-instruction signal.
struct DeathCase {
  const char *game;
  const char *program;
  bool on_command_line;
  std::vector<std::string> args;
  bool by_signal;
  const std::string &form;
};

TEST(OutsideName, StandsOnTheTombstoneInThePrintableForm) {
  const DeathCase cases[] = {
      {"quarn5", QUARN5_PROGRAM, false, {"-d"}, false, kDroppedForm},
      {"aquarn5", AQUARN5_PROGRAM, true, {}, true, kCaretForm},
      {"aquarn5", AQUARN5_PROGRAM, false, {}, true, kCaretForm},
  };
  for (const DeathCase &c : cases) {
    SCOPED_TRACE(std::string(c.game) + (c.on_command_line ? " -n" : " name option"));
    TerminalOptions options;
    options.args = c.args;
    if (c.on_command_line)
      options.args.insert(options.args.end(), {"-n", kName});
    else
      options.env = {{"QUARNOPTS", "name=" + kName}};
    Terminal t(c.program, options);
    if (c.by_signal) {
      ASSERT_TRUE(start_play(t)) << t.screen();
      kill(t.pid(), SIGILL);
    }
    ASSERT_TRUE(t.wait_for("REST"));
    t.wait_quiet();
    EXPECT_NE(t.line(14).find(c.form), std::string::npos) << t.screen();
    EXPECT_FALSE(sent_raw(t));
  }
}

}  // namespace
