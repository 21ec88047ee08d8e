// The real program in a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "play_helpers.h"
#include "support/terminal.h"

namespace {

using testsupport::Terminal;
using testsupport::TerminalOptions;

// Runs the built game as a child process on a terminal of its own and checks what a player would
// meet: start-up text, layout at several sizes, messages, quit prompts, signals and the exit
// status. The tests that play start it through these options and call wait_for_play first, since a
// key sent earlier could reach the class menu instead. Then they alternate send with wait_for or
// wait_quiet, so that a check reads a settled screen. The closed-input test forks the program
// itself, because it needs a different standard input.
TerminalOptions sized(int rows, int cols, std::vector<std::string> args = {}) {
  TerminalOptions options;
  options.args = std::move(args);
  options.rows = rows;
  options.cols = cols;
  return options;
}

// Waits for the end before searching: that a text is absent proves something only once the program
// can print no more.
TEST(Program, ScoresOptionShowsTheListWithoutAGame) {
  Terminal t(GAME_PROGRAM, sized(24, 80, {"-s"}));
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_NE(t.output().find("Top 10 Adventurers:"), std::string::npos);
  EXPECT_EQ(t.output().find("Hello"), std::string::npos);
  EXPECT_EQ(t.output().find("quested"), std::string::npos);
}

TEST(Program, ANamedGameGreetsThePlayerByThatName) {
  Terminal t(GAME_PROGRAM, sized(24, 80, {"-n", "Tester"}));
  wait_for_play(t);
  EXPECT_NE(t.output().find("Hello Tester, just a moment while I dig the dungeon..."),
            std::string::npos);
}

struct PlaySize {
  int rows, cols;
  // Rows count from 0, so a 30-row terminal, of which the game uses 24, has this line at 23.
  int status_row;  // the second status line
};

TEST(Program, PlaysOnAtMost24By85) {
  const PlaySize cases[] = {{30, 100, 23}, {23, 75, 22}, {24, 80, 23}};
  for (const PlaySize &c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols));
    Terminal t(GAME_PROGRAM, sized(c.rows, c.cols));
    wait_for_play(t);
    t.wait_quiet();
    EXPECT_EQ(t.line(c.status_row).rfind("Lvl:", 0), 0u) << t.screen();
    EXPECT_EQ(t.line(c.status_row - 1).rfind("Int:", 0), 0u);
    // Only the 30-row case enters this loop, for rows 24 to 29, which the game must leave blank.
    for (int row = c.status_row + 1; row < c.rows; row++) EXPECT_EQ(t.line(row), "");
  }
}

TEST(Program, TooSmallATerminalEndsWithTheSizeMessage) {
  // Each case misses the smallest size, 23 by 75, in one direction only, so both limits are tested
  // separately.
  const std::pair<int, int> cases[] = {{22, 80}, {24, 74}};
  for (auto [rows, cols] : cases) {
    SCOPED_TRACE(std::to_string(rows) + "x" + std::to_string(cols));
    Terminal t(GAME_PROGRAM, sized(rows, cols));
    EXPECT_EQ(t.wait_exit(), 0);
    // Readable on the screen once curses has ended.
    EXPECT_TRUE(t.wait_for("ERROR: screen size too small for quarn", 1000));
  }
}

TEST(Program, VersionCommand) {
  Terminal t(GAME_PROGRAM, sized(24, 80));
  wait_for_play(t);
  t.send("v");
  EXPECT_TRUE(t.wait_for("Advanced Quarn Version 7.7.1."));
  EXPECT_EQ(t.line(0), "Advanced Quarn Version 7.7.1.");
}

TEST(Program, UnknownKeysAreNamedPrintably) {
  // A control key is named by a caret and its code with bit 0x40 flipped: 0x01 gives 'A' and 0x7f
  // gives '?'.
  const std::pair<const char *, const char *> cases[] = {{"x", "Illegal command 'x'."},
                                                         {"\x01", "Illegal command '^A'."},
                                                         {"\x7f", "Illegal command '^?'."}};
  Terminal t(GAME_PROGRAM, sized(24, 80));
  wait_for_play(t);
  for (auto [key, text] : cases) {
    t.send(key);
    EXPECT_TRUE(t.wait_for(text));
    t.send(" ");  // clears the line
    t.wait_quiet();
  }
}

TEST(Program, ControlRRepeatsTheLastMessage) {
  Terminal t(GAME_PROGRAM, sized(24, 80));
  wait_for_play(t);
  t.send("v");
  ASSERT_TRUE(t.wait_for("Advanced Quarn Version 7.7.1."));
  t.send(" ");
  t.wait_quiet();
  // The line must be blank before control-R goes out, or the last wait could match the first
  // showing of the message.
  ASSERT_EQ(t.line(0), "");
  t.send("\x12");
  EXPECT_TRUE(t.wait_for("Advanced Quarn Version 7.7.1."));
}

TEST(Program, AnyBytesAtAllKeepTheGameRunning) {
  Terminal t(GAME_PROGRAM, sized(24, 80));
  wait_for_play(t);
  // NUL and control-C ask to quit; bytes above 127, stray and unfinished
  // escape sequences come in as well.
  t.send(std::string("\0\x1b\x80\xff\xc3\xa9\x9b\x1b[5~\x1bO\x1b[1", 17));
  t.wait_quiet(300);
  t.send("   ");  // answers whatever the bytes left open
  t.wait_quiet(300);
  ASSERT_TRUE(t.running());
  t.send("\x03");
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.wait_quiet(150);
  if (t.line(0).find("-- More --") != std::string::npos) t.send(" ");  // a message was showing
  t.send("n\r");
  t.send("v");
  EXPECT_TRUE(t.wait_for("Advanced Quarn Version 7.7.1."));
  EXPECT_TRUE(t.running());
}

TEST(Program, QuitEndsWithStatusZero) {
  Terminal t(GAME_PROGRAM, sized(24, 80));
  wait_for_play(t);
  t.send("Q");
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("yes\r");
  answer_score_list(t);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Program, AnInterruptSignalAsksToQuitAndWaitsForTheAnswer) {
  Terminal t(GAME_PROGRAM, sized(24, 80));
  wait_for_play(t);
  pid_t pid = program_pid();
  // kill with a pid of 0 or -1 signals a whole group of processes, the test runner included, so a
  // failed lookup has to stop the test here.
  ASSERT_GT(pid, 0);
  // Refused, the game goes on; the prompt stays up until its key comes.
  ASSERT_EQ(kill(pid, SIGINT), 0);
  t.wait_quiet(300);
  ASSERT_EQ(t.line(0), "Really quit? <yes or no>") << t.screen();
  t.send("n\r");
  t.send("v");
  ASSERT_TRUE(t.wait_for("Advanced Quarn Version 7.7.1."));
  ASSERT_TRUE(t.running());
  // Accepted, the game ends.
  ASSERT_EQ(kill(pid, SIGINT), 0);
  t.wait_quiet(300);
  // The same prompt again shows that the signal is still caught after one refusal.
  ASSERT_EQ(t.line(0), "Really quit? <yes or no>") << t.screen();
  t.send("yes\r");
  answer_score_list(t);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Program, AnInterruptAtTheClassMenuBringsTheMenuBack) {
  Terminal t(GAME_PROGRAM, sized(24, 80));
  ASSERT_TRUE(t.wait_for("What character class do you desire?"));
  // Lets the menu finish drawing, because the copy taken next is later compared with the whole
  // screen.
  t.wait_quiet();
  const std::string menu = t.screen();
  pid_t pid = program_pid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGINT), 0);
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("n\r");
  t.wait_quiet(300);
  EXPECT_EQ(t.screen(), menu);
  // The menu still takes its answer.
  t.send("1");
  EXPECT_TRUE(t.wait_for("Minimum:"));
}

// Gives the program's terminal a new size from outside, as a window would.
void resize_terminal(pid_t pid, int rows, int cols) {
  // On Linux this link leads to the terminal the program reads from, so opening it reaches the
  // same device.
  const std::string path = "/proc/" + std::to_string(pid) + "/fd/0";
  // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0) << path;
  struct winsize size {};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  // A changed size makes the kernel send SIGWINCH to the terminal's foreground processes, as a
  // real window does.
  EXPECT_EQ(ioctl(fd, TIOCSWINSZ, &size), 0);
  close(fd);
}

TEST(Program, ATerminalShrunkAndGrownAgainKeepsTheMap) {
  Terminal t(GAME_PROGRAM, sized(24, 80));
  wait_for_play(t);
  t.wait_quiet();
  std::vector<std::string> before;
  for (int row = 0; row < 24; row++) before.push_back(t.line(row));
  pid_t pid = program_pid();
  ASSERT_GT(pid, 0);
  resize_terminal(pid, 10, 20);
  t.send(" ");  // a key read while small
  t.wait_quiet(300);
  resize_terminal(pid, 24, 80);
  t.wait_quiet(300);
  // All but the message line, which the key cleared, is back as it was.
  for (int row = 1; row < 24; row++) EXPECT_EQ(t.line(row), before[row]) << "row " << row;
  t.send("\x0c");
  t.wait_quiet(300);
  for (int row = 1; row < 24; row++) EXPECT_EQ(t.line(row), before[row]) << "row " << row;
  EXPECT_TRUE(t.running());
}

// Runs the program with its input closed and its output on a terminal of its
// own; returns its exit status, or -1 when it did not end within the time.
int run_with_closed_input(int timeout_ms) {
  int master = -1;
  struct winsize size {};
  size.ws_row = 24;
  size.ws_col = 80;
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    int null_input = open("/dev/null", O_RDONLY);
    // Replaces only the input, where each read now reports end of file at once; output still goes
    // to the new terminal.
    dup2(null_input, 0);
    setenv("TERM", "xterm", 1);
    execl(GAME_PROGRAM, GAME_PROGRAM, static_cast<char *>(nullptr));
    // Reached only when execl fails. _exit skips the exit handlers and stdio buffers copied from
    // the test process, and 127 cannot pass for the expected 1.
    _exit(127);
  }
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  char buffer[4096];
  // Without this the read below would block once the output pauses, and the deadline would never
  // be looked at.
  fcntl(master, F_SETFL, O_NONBLOCK);
  while (std::chrono::steady_clock::now() < deadline) {
    // The output is thrown away but has to be drained, or a full terminal buffer would block the
    // program in its writes.
    while (read(master, buffer, sizeof buffer) > 0) {
    }
    if (waitpid(pid, &status, WNOHANG) == pid) {
      close(master);
      // Death by a signal is told apart from an exit as shells do it: SIGSEGV, 11, gives 139.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The second waitpid reaps the killed child, so that no zombie stays behind.
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  close(master);
  return -1;
}

TEST(Program, AClosedInputEndsTheGameAsTerminationWould) {
  EXPECT_EQ(run_with_closed_input(10000), 1);
}

}  // namespace
