// A terminal that cannot address the cursor: every game refuses it before
// anything is drawn, and the score list, which needs no cursor, still shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/terminal.h"

namespace {

using testsupport::Terminal;
using testsupport::TerminalOptions;

struct Game {
  const char *name;
  const char *program;
};

const Game kGames[] = {
    {"aquarn7", AQUARN7_PROGRAM}, {"aquarn5", AQUARN5_PROGRAM}, {"quarn5", QUARN5_PROGRAM},
    {"quarn4", QUARN4_PROGRAM},   {"quarn3", QUARN3_PROGRAM},
};

TerminalOptions dumb(std::vector<std::string> args = {}) {
  TerminalOptions options;
  options.args = std::move(args);
  options.env = {{"TERM", "dumb"}, {"LOGNAME", "tester"}, {"USER", "tester"}};
  return options;
}

std::string refusal(const char *game) {
  return std::string(game) + ": this terminal cannot move the cursor (no cursor addressing)\r\n";
}

// What the program wrote before its refusal holds nothing but the greeting
// printed before the screen starts: no piece of a screen.
void expect_nothing_drawn_before(const std::string &output, size_t refusal_at) {
  std::string before = output.substr(0, refusal_at);
  if (before.rfind("Hello ", 0) == 0) before.erase(0, before.find("\r\n") + 2);
  EXPECT_EQ(before.find_first_not_of("\r\n"), std::string::npos) << output;
}

TEST(DumbTerminal, EveryGameRefusesItBeforeDrawing) {
  for (const Game &g : kGames) {
    SCOPED_TRACE(g.name);
    Terminal t(g.program, dumb());
    EXPECT_EQ(t.wait_exit(), 1);
    const std::string &out = t.output();
    const size_t at = out.find(refusal(g.name));
    if (at == std::string::npos) {
      ADD_FAILURE() << "no refusal in:\n" << out;
      continue;
    }
    EXPECT_EQ(at + refusal(g.name).size(), out.size()) << out;
    expect_nothing_drawn_before(out, at);
    testsupport::expect_modes_as_they_were(t);
  }
}

// A game saved on a capable terminal is refused on a dumb one before it is
// read, and its file stays for a better terminal.
TEST(DumbTerminal, ASavedGameIsRefusedAndKept) {
  const struct {
    const char *name;
    const char *program;
    const char *save;
  } cases[] = {
      {"quarn5", QUARN5_PROGRAM, "quarn5.save"},
      {"quarn4", QUARN4_PROGRAM, "quarn4.save"},
      {"quarn3", QUARN3_PROGRAM, "quarn3.save"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempFolder folder;
    {
      TerminalOptions options;
      options.env = {{"SEED", "7"}, {"LOGNAME", "tester"}, {"USER", "tester"}};
      options.folder = folder.path();
      Terminal t(c.program, options);
      ASSERT_TRUE(t.wait_for("Level: 1"));
      t.send("S");
      ASSERT_TRUE(t.wait_for("Save file ("));
      t.send("y");
      ASSERT_EQ(t.wait_exit(), 0);
    }
    const std::string saved = folder.read(c.save);
    ASSERT_FALSE(saved.empty());
    TerminalOptions options = dumb({"-r"});
    options.folder = folder.path();
    Terminal t(c.program, options);
    EXPECT_EQ(t.wait_exit(), 1);
    EXPECT_NE(t.output().find(refusal(c.name)), std::string::npos) << t.output();
    EXPECT_EQ(folder.read(c.save), saved);
  }
}

TEST(DumbTerminal, TheScoreListStillShows) {
  for (const Game &g : kGames) {
    SCOPED_TRACE(g.name);
    Terminal t(g.program, dumb({"-s"}));
    EXPECT_EQ(t.wait_exit(), 0);
    EXPECT_NE(t.output().find("Top "), std::string::npos) << t.output();
    EXPECT_EQ(t.output().find("cannot move the cursor"), std::string::npos) << t.output();
  }
}

}  // namespace
