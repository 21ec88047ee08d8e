// Long random play of the real program: a fixed pseudo-random key sequence on
// a few fixed seeds must neither crash nor hang, and the game it leaves must
// restore to a sane screen and save again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"
#include "support/terminal.h"

namespace {

using testsupport::TempFolder;
using testsupport::Terminal;
using testsupport::TerminalOptions;

// Keys as a hard-playing player types them: mostly moves and runs, counts,
// item commands with their prompts answered, free commands, escapes, control
// keys and bytes above 127. Never the shell, never a yes to the quit prompt,
// and the save prompt and the option screen are always left with escape.
std::string random_keys(unsigned key_seed, size_t length) {
  std::minstd_rand rng(key_seed);
  auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto one_of = [&below](const char *set) { return std::string(1, set[below(strlen(set))]); };
  std::string keys;
  while (keys.size() < length) {
    int roll = below(100);
    if (roll < 12)
      keys += " ";
    else if (roll < 45)
      keys += one_of("hjklyubn");
    else if (roll < 53)
      keys += one_of("HJKLYUBN");
    else if (roll < 56)
      keys += static_cast<char>(one_of("HJKLYUBN")[0] - 64);
    else if (roll < 60)
      keys += std::to_string(1 + below(40)) + one_of("hjklsz.");
    else if (roll < 72)
      keys += one_of("qrewWTPRdI") + one_of("abcdefghijk*\x1b\x1b\x1b");
    else if (roll < 76)
      keys += one_of("tzfFm^") + one_of("hjklyubn\x1b") + one_of("abcdefghijk\x1b\x1b");
    else if (roll < 80)
      keys += one_of("s.,><");
    else if (roll < 85)
      keys += one_of("iD?/)]=@vac\x10\x12\r");
    else if (roll < 87)
      keys += "\x1b";
    else if (roll < 89)
      keys += one_of("\x01\x02\x04\x05\x06\x07\x0e\x0f\x11\x13\x14\x16\x17\x18\x1a\x1c");
    else if (roll < 91) {
      // The game reads the low seven bits: 0xa1 is "!", 0x83 the interrupt key.
      char c = static_cast<char>(128 + below(128));
      if (strchr("!QSoyY\x03", c & 0x7f) == nullptr) keys += c;
    } else if (roll < 92)
      keys += one_of("SQo") + "\x1b ";
    else if (roll < 93)
      keys += "\x1b[" + one_of("ABCD");
    else {
      char c = static_cast<char>(' ' + below(95));
      if (strchr("!QSoyY", c) == nullptr) keys += c;
    }
  }
  return keys;
}

struct PipedRun {
  int status = -1;  // exit status, 128 + signal, or -1 for a hang
  std::string output;
};

// Runs the program in `folder` (also its HOME) with `keys` on a pipe as its
// whole input and its output in a file. At the end of the input the key
// reader counts the terminal as lost and the game saves itself.
PipedRun run_on_pipe(const TempFolder &folder, const std::string &seed, const std::string &keys,
                     int rows, int cols) {
  PipedRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
  std::string out_path = folder.file("screen.out");
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[1]);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || chdir(folder.path().c_str()) != 0) _exit(126);
    dup2(fds[0], STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    std::string lines = std::to_string(rows), columns = std::to_string(cols);
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "TERM=xterm",     "HOME=" + folder.path(),
                                    "SEED=" + seed,       "LINES=" + lines, "COLUMNS=" + columns,
                                    "LOGNAME=soak"};
    for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
      if (const char *value = getenv(name)) env.push_back(std::string(name) + "=" + value);
    std::vector<char *> envp;
    for (std::string &e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char *argv[] = {const_cast<char *>(GAME_PROGRAM), nullptr};
    execve(GAME_PROGRAM, argv, envp.data());
    _exit(127);
  }
  close(fds[0]);
  // The game reads while we write; a full pipe waits for it. A game that ended
  // early closes the pipe: the write fails instead of raising a signal here.
  struct sigaction ignore = {};
  struct sigaction old_action = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &old_action);
  size_t sent = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (sent < keys.size() && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fds[1], POLLOUT, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    if (p.revents & (POLLERR | POLLHUP)) break;
    ssize_t n = write(fds[1], keys.data() + sent, keys.size() - sent);
    if (n < 0 && errno != EINTR && errno != EAGAIN) break;
    if (n > 0) sent += static_cast<size_t>(n);
  }
  close(fds[1]);
  sigaction(SIGPIPE, &old_action, nullptr);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      run.output = folder.read("screen.out");
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.output = folder.read("screen.out");
  return run;
}

struct SoakCase {
  const char *seed;
  unsigned key_seed;
  int rows, cols;
};

TEST(Soak, RandomPlaySurvivesRestoresAndSavesAgain) {
  // Seeds whose hero outlives his key sequence, so each game is still running
  // when the keys run out.
  const SoakCase cases[] = {{"1", 1, 24, 80}, {"4", 2, 24, 80}, {"6", 4, 30, 100}};
  const std::regex status_line(
      R"(Level: \d+ +Gold: \d+ +Hp: +-?\d+\( *\d+\) +Str: +\d+\(\d+\) +Arm: -?\d+ +Exp: \d+/\d+.*)");
  for (const SoakCase &c : cases) {
    SCOPED_TRACE(std::string("seed ") + c.seed);
    TempFolder folder;
    PipedRun run = run_on_pipe(folder, c.seed, random_keys(c.key_seed, 20000), c.rows, c.cols);
    ASSERT_EQ(run.status, 0) << run.output.substr(
        run.output.size() > 2000 ? run.output.size() - 2000 : 0);
    // Still playing when the keys ran out: the game saved itself.
    ASSERT_NE(run.output.find("See you soon, soak!"), std::string::npos);
    ASSERT_TRUE(folder.exists("quarn5.save"));

    TerminalOptions opts;
    opts.args = {"-r"};
    opts.env = {{"SEED", c.seed}, {"LOGNAME", "soak"}};
    opts.rows = c.rows;
    opts.cols = c.cols;
    opts.folder = folder.path();
    Terminal t(GAME_PROGRAM, opts);
    ASSERT_TRUE(t.wait_for("Level: ", 10000));
    t.wait_quiet();
    std::string status = t.line(23);  // the status line stays there on a taller screen
    EXPECT_TRUE(std::regex_match(status, status_line)) << t.screen();
    EXPECT_NE(t.screen().find('@'), std::string::npos) << t.screen();
    EXPECT_FALSE(folder.exists("quarn5.save"));  // a restored game takes its file
    t.send(" ");  // past any "--More--"; a space alone is a free command
    t.wait_quiet();
    t.send("S");
    ASSERT_TRUE(t.wait_for("Save file ("));
    t.send("y");
    EXPECT_EQ(t.wait_exit(10000), 0);
    EXPECT_TRUE(folder.exists("quarn5.save"));
  }
}

}  // namespace
