// Plays a game in a 24x80 pseudo-terminal and reports what it costs: the
// instructions to the first screen, per move and per search (under callgrind,
// which dumps its counters each time the game enters read(), so the dumps
// between two keys hold exactly one key's work), the bytes a move and a search
// write to the terminal, and the game's own peak memory (VmHWM).
//
//   perf_drive GAME DUMP_FOLDER [VALGRIND]
//
// Prints one line of name=value pairs; the figures per key are means over
// ten keys (the moves go five times each way, which cost curses differently).
// With PERF_DRIVE_SMAPS=FILE (and no valgrind) the game's /proc/PID/smaps is
// copied to FILE after the last key, to see which mappings the peak is made of.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/terminal.h"

namespace {

constexpr int kWarmUpMoves = 4;  // the first steps light rooms and settle messages
constexpr int kMeasuredKeys = 10;
constexpr int kQuietMs = 250;          // a plain game is done with a key by then
constexpr int kCallgrindQuietMs = 700;  // callgrind runs some fifty times slower
constexpr int kSettleTimeoutMs = 120000;

// Prompts on the way to the first screen of play, with the key that answers.
constexpr std::pair<const char *, const char *> kAnswers[] = {
    {"What character class", "1"},
    {"Please enter a character type", "1"},
    {"Is this character okay?", "y"},
    {"Would you like to re-roll the character?", "n"},
    {"Minimum:", "\x1b"},
    {"--More--", " "},
};

struct Figures {
  long long startup = 0;
  std::vector<long long> moves;
  std::vector<long long> searches;
};

long long mean(const std::vector<long long> &values) {
  if (values.empty()) return -1;
  long long sum = 0;
  for (long long v : values) sum += v;
  return sum / static_cast<long long>(values.size());
}

// The callgrind dumps in `folder`, as (part number, instructions).
std::vector<std::pair<int, long long>> read_dumps(const std::string &folder) {
  std::vector<std::pair<int, long long>> dumps;
  DIR *dir = opendir(folder.c_str());
  if (dir == nullptr) return dumps;
  while (dirent *entry = readdir(dir)) {
    const char *dot = strrchr(entry->d_name, '.');
    if (strncmp(entry->d_name, "cg.out.", 7) != 0 || dot == nullptr) continue;
    std::ifstream in(folder + "/" + entry->d_name);
    std::string line;
    long long total = -1;
    while (std::getline(in, line)) {
      if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0)
        total = atoll(line.c_str() + line.find(':') + 1);
    }
    if (total >= 0) dumps.emplace_back(atoi(dot + 1), total);
  }
  closedir(dir);
  std::sort(dumps.begin(), dumps.end());
  return dumps;
}

class Session {
 public:
  Session(const std::string &game, const std::string &folder, const std::string &valgrind)
      : folder_(folder), callgrind_(!valgrind.empty()), term_(program(game, valgrind), options(game, folder, valgrind)) {}

  // Waits until the game sits in its key read with the screen drawn; returns
  // the instructions spent since the last call (0 without callgrind).
  long long settle() {
    if (!callgrind_) {
      term_.wait_quiet(kQuietMs, kSettleTimeoutMs);
      return 0;
    }
    for (int waited = 0; waited < kSettleTimeoutMs; waited += kCallgrindQuietMs) {
      size_t before = read_dumps(folder_).size();
      term_.wait_quiet(kCallgrindQuietMs, kSettleTimeoutMs);
      auto dumps = read_dumps(folder_);
      if (dumps.size() > counted_ && dumps.size() == before && !term_.output().empty()) {
        long long sum = 0;
        for (size_t i = counted_; i < dumps.size(); i++) sum += dumps[i].second;
        counted_ = dumps.size();
        return sum;
      }
    }
    fprintf(stderr, "perf_drive: the game never waited for a key\n");
    exit(1);
  }

  // Sends one key and returns (instructions, bytes written) for it.
  std::pair<long long, long long> key(const std::string &k) {
    size_t bytes = term_.output().size();
    term_.send(k);
    long long instructions = settle();
    return {instructions, static_cast<long long>(term_.output().size() - bytes)};
  }

  // Answers the prompts before play; false when no hero shows up.
  bool reach_play() {
    for (int round = 0; round < 60; round++) {
      std::string screen = term_.screen();
      bool answered = false;
      for (auto &[text, answer] : kAnswers) {
        if (screen.find(text) != std::string::npos) {
          key(answer);
          answered = true;
          break;
        }
      }
      if (!answered) return hero().first >= 0;
    }
    return false;
  }

  void clear_more() {
    for (int i = 0; i < 5 && term_.screen().find("--More--") != std::string::npos; i++) key(" ");
  }

  // A step and its way back, onto a square of floor beside the hero.
  std::pair<std::string, std::string> steps() {
    auto [x, y] = hero();
    struct Step {
      int dx, dy;
      const char *there, *back;
    };
    constexpr Step kSteps[] = {{1, 0, "l", "h"}, {-1, 0, "h", "l"}, {0, 1, "j", "k"}, {0, -1, "k", "j"}};
    for (const Step &s : kSteps) {
      std::string line = term_.line(y + s.dy);
      int at = x + s.dx;
      if (at >= 0 && at < static_cast<int>(line.size()) && (line[at] == '.' || line[at] == '#'))
        return {s.there, s.back};
    }
    return {"l", "h"};
  }

  std::pair<int, int> hero() {
    for (int y = 1; y <= 22; y++) {
      size_t x = term_.line(y).find('@');
      if (x != std::string::npos) return {static_cast<int>(x), y};
    }
    return {-1, -1};
  }

  long long peak_kb() {
    std::ifstream in("/proc/" + std::to_string(term_.pid()) + "/status");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("VmHWM:", 0) == 0) return atoll(line.c_str() + 6);
    return -1;
  }

  void copy_smaps(const char *to) {
    std::ifstream in("/proc/" + std::to_string(term_.pid()) + "/smaps");
    std::ofstream out(to);
    out << in.rdbuf();
  }

  std::string screen() { return term_.screen(); }

 private:
  static std::string program(const std::string &game, const std::string &valgrind) {
    return valgrind.empty() ? game : valgrind;
  }
  static testsupport::TerminalOptions options(const std::string &game, const std::string &folder,
                                              const std::string &valgrind) {
    testsupport::TerminalOptions opts;
    if (!valgrind.empty())
      opts.args = {"--tool=callgrind", "--dump-before=read", "--dump-instr=no",
                   "--compress-strings=no", "--compress-pos=no",
                   "--callgrind-out-file=" + folder + "/cg.out", game};
    opts.env = {{"SEED", "7"}, {"LOGNAME", "tester"}};
    return opts;
  }

  std::string folder_;
  bool callgrind_;
  size_t counted_ = 0;
  testsupport::Terminal term_;
};

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: perf_drive GAME DUMP_FOLDER [VALGRIND]\n");
    return 2;
  }
  std::string valgrind = argc > 3 ? argv[3] : "";
  mkdir(argv[2], 0700);
  for (auto &[part, total] : read_dumps(argv[2]))  // a folder used before starts empty
    unlink((std::string(argv[2]) + "/cg.out." + std::to_string(part)).c_str());
  Session game(argv[1], argv[2], valgrind);
  long long startup = game.settle();
  if (!game.reach_play()) {
    fprintf(stderr, "perf_drive: no hero on the screen:\n%s\n", game.screen().c_str());
    return 1;
  }
  auto [there, back] = game.steps();
  for (int i = 0; i < kWarmUpMoves; i++) {
    game.key(i % 2 == 0 ? there : back);
    game.clear_more();
  }
  std::vector<long long> move_cost, move_bytes, search_cost, search_bytes;
  for (int i = 0; i < kMeasuredKeys; i++) {
    auto [cost, bytes] = game.key(i % 2 == 0 ? there : back);
    move_cost.push_back(cost);
    move_bytes.push_back(bytes);
    game.clear_more();
  }
  for (int i = 0; i < kMeasuredKeys; i++) {
    auto [cost, bytes] = game.key("s");
    search_cost.push_back(cost);
    search_bytes.push_back(bytes);
    game.clear_more();
  }
  if (valgrind.empty()) {
    printf("move_bytes=%lld search_bytes=%lld peak_kb=%lld\n", mean(move_bytes), mean(search_bytes),
           game.peak_kb());
    if (const char *smaps = getenv("PERF_DRIVE_SMAPS")) game.copy_smaps(smaps);
  } else {
    printf("startup=%lld move=%lld search=%lld move_max=%lld search_max=%lld\n", startup,
           mean(move_cost), mean(search_cost),
           *std::max_element(move_cost.begin(), move_cost.end()),
           *std::max_element(search_cost.begin(), search_cost.end()));
  }
  return 0;
}
