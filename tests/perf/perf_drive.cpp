// Plays a game in a 24x80 pseudo-terminal (TERM=xterm) and reports what it
// costs, as one line of name=value pairs:
//
//   perf_drive startup GAME RUNS
//       start-up, the medians of RUNS starts: CPU time (user plus system) and
//       wall time from the fork to the first key read with the first screen
//       drawn, and there private memory (Private_Clean + Private_Dirty of
//       smaps_rollup; the anonymous part beside it, and the clean pages of
//       shared libraries that no other process had mapped) and VmHWM.
//   perf_drive first GAME
//       one start, ended once the first screen is drawn: a unit for timing
//       the whole process from outside.
//   perf_drive play GAME RUNS
//       each key's wall latency, from the key written to the game back in its
//       key read, and the bytes it writes: moves, searches, the inventory
//       opened and closed, and a level change; each figure the median of RUNS
//       plays.
//   perf_drive count GAME DUMP_FOLDER VALGRIND
//       instructions under callgrind, which dumps its counters each time the
//       game enters read(), so the dumps between two keys hold exactly one
//       key's work: start-up, moves, searches, the inventory's open and close.
//
// Without valgrind the game is ready for the next key when it sleeps in a
// read of descriptor 0 (/proc/PID/syscall) and has run since the key was sent
// (the run count of /proc/PID/schedstat). Times per key are medians with the
// worst beside them, instructions and bytes of a move or a search means (the
// moves go as often each way, which cost curses differently). The classic
// games play SEED=7. With PERF_DRIVE_CLOCK naming the clock shim of
// scripts/same.sh (scripts/same_clock.c, built), the advanced games play
// with their clock and process number fixed the same way, so they too play
// the same game at every run (start-up is measured without it: the shim is
// a library more to load). The level change takes the first start (SEED or
// clock 1, 2, ...) that shows the stairs within the hero's reach.
#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <queue>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpMoves = 4;  // the first steps light rooms and settle messages
constexpr int kMeasuredKeys = 10;
constexpr int kInventoryRounds = 5;
constexpr int kPackItems = 3;  // bought for a game that starts with an empty pack
constexpr int kLevelTries = 60;
constexpr int kSeed = 7;
// The fixed clock (kRolledAt + seed) and process number of an advanced game.
constexpr long kRolledAt = 1700000100;
constexpr int kRolledPid = 4242;
constexpr int kCallgrindQuietMs = 700;  // callgrind runs some fifty times slower
constexpr int kSettleTimeoutMs = 120000;
constexpr int kReadyTimeoutMs = 20000;
// The terminal passes on what the game wrote a little after the write: the
// screen is read once nothing more has come for this long.
constexpr int kArrivalMs = 5;
constexpr std::chrono::microseconds kPollInterval{20};

// Prompts on the way to the first screen of play, with the key that answers.
constexpr std::pair<const char *, const char *> kAnswers[] = {
    {"What character class", "1"},
    {"Please enter a character type", "1"},
    {"Is this character okay?", "y"},
    {"Would you like to re-roll the character?", "n"},
    {"Minimum:", "\x1b"},
    {"--More--", " "},
    {"-- More --", " "},
};

bool has_more(const std::string &screen) {
  return screen.find("--More--") != std::string::npos ||
         screen.find("-- More --") != std::string::npos;
}

bool is_classic(const std::string &game) { return game.rfind("quarn", 0) == 0; }

// A small /proc file, read in one call.
std::string read_proc(const std::string &path) {
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return {};
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(fd);
  return text;
}

// The kB figure of `field` ("VmHWM:", "Private_Clean:") in a /proc file.
long long kb_field(const std::string &text, const char *field) {
  size_t at = text.find(field);
  return at == std::string::npos ? -1 : atoll(text.c_str() + at + strlen(field));
}

// The clean pages of the system's shared libraries that the process alone
// maps (Private_Clean of each library's mappings in smaps): the libraries'
// code and constants, which count as private only while no other process on
// the machine has them mapped (a shell maps the terminal library, any other
// curses program the curses library).
long long library_clean_kb(const std::string &smaps) {
  long long total = 0;
  bool library = false;
  size_t at = 0;
  while (at < smaps.size()) {
    size_t end = smaps.find('\n', at);
    if (end == std::string::npos) end = smaps.size();
    std::string line = smaps.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && isxdigit(static_cast<unsigned char>(line[0])) &&
        line.find('-') != std::string::npos && line.find(':') > line.find(' ')) {
      // A mapping's first line: addresses, modes, offset, device, inode, path.
      size_t slash = line.find('/');
      std::string path = slash == std::string::npos ? "" : line.substr(slash);
      library = path.find(".so") != std::string::npos;
    } else if (library && line.rfind("Private_Clean:", 0) == 0) {
      total += atoll(line.c_str() + strlen("Private_Clean:"));
    }
  }
  return total;
}

struct Sched {
  long long cpu_ns = -1;  // time on a processor, user and system
  long long runs = -1;    // times switched in
};

Sched sched_of(pid_t pid) {
  Sched s;
  std::string text = read_proc("/proc/" + std::to_string(pid) + "/schedstat");
  long long waited = 0;
  if (sscanf(text.c_str(), "%lld %lld %lld", &s.cpu_ns, &waited, &s.runs) != 3) return Sched{};
  return s;
}

// Whether the process sleeps in a read of descriptor 0: where a game waits for a key.
bool in_key_read(pid_t pid) {
  static const std::string reading = std::to_string(SYS_read) + " 0x0 ";
  return read_proc("/proc/" + std::to_string(pid) + "/syscall").rfind(reading, 0) == 0;
}

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

template <typename T>
T median(std::vector<T> values) {
  if (values.empty()) return T(-1);
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <typename T>
T worst(const std::vector<T> &values) {
  return values.empty() ? T(-1) : *std::max_element(values.begin(), values.end());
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

// What one key cost: instructions under callgrind, else wall time.
struct KeyCost {
  long long instructions = 0;
  double micros = 0;
  long long bytes = 0;
};

class Session {
 public:
  // `valgrind` empty plays the program itself. `seed` is a classic game's
  // SEED, and picks an advanced game's clock where one is fixed.
  Session(const std::string &game, int seed, const std::string &folder = "",
          const std::string &valgrind = "")
      : folder_(folder),
        callgrind_(!valgrind.empty()),
        term_(program(game, valgrind), options(game, seed, folder, valgrind)) {}

  // Waits for the first key read; returns its instructions under callgrind.
  long long start() {
    if (callgrind_) return settle_counted();
    if (!wait_ready(0)) fail("the game never waited for its first key");
    return 0;
  }

  // From the fork to the first key read.
  double startup_micros() const { return micros(ready_at_ - term_.started()); }
  Sched sched() const { return sched_of(term_.pid()); }
  std::string proc(const char *file) const {
    return read_proc("/proc/" + std::to_string(term_.pid()) + "/" + file);
  }

  KeyCost key(const std::string &k) {
    KeyCost cost;
    size_t bytes = term_.output().size();
    if (callgrind_) {
      term_.send(k);
      cost.instructions = settle_counted();
    } else {
      long long runs = sched().runs;
      term_.send(k);
      Clock::time_point sent = Clock::now();
      if (!wait_ready(runs)) fail("the game did not come back to its key read");
      cost.micros = micros(ready_at_ - sent);
    }
    cost.bytes = static_cast<long long>(term_.output().size() - bytes);
    return cost;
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
    for (int i = 0; i < 5 && has_more(term_.screen()); i++) key(" ");
  }

  // A step and its way back, onto a square of floor beside the hero.
  std::pair<std::string, std::string> steps() {
    auto [x, y] = hero();
    for (const Step &s : kSteps) {
      std::string line = term_.line(y + s.dy);
      int at = x + s.dx;
      if (at >= 0 && at < static_cast<int>(line.size()) && (line[at] == '.' || line[at] == '#'))
        return {s.there, s.back};
    }
    return {"l", "h"};
  }

  // The steps from the hero to the nearest square showing one of `goals`
  // over the squares in `ground`; empty when there is no way.
  std::vector<std::string> way_to(const char *goals, const char *ground) {
    auto is_goal = [goals](char c) { return c != '\0' && strchr(goals, c) != nullptr; };
    auto [hx, hy] = hero();
    if (hx < 0) return {};
    std::vector<std::string> lines(kMapBottom + 1);
    for (int y = 1; y <= kMapBottom; y++) lines[y] = term_.line(y);
    auto at = [&](int x, int y) {
      return y >= 1 && y <= kMapBottom && x >= 0 && x < static_cast<int>(lines[y].size())
                 ? lines[y][x]
                 : ' ';
    };
    std::vector<int> from(kCols * (kMapBottom + 1), -1);
    std::queue<std::pair<int, int>> open;
    open.push({hx, hy});
    from[hy * kCols + hx] = hy * kCols + hx;
    while (!open.empty()) {
      auto [x, y] = open.front();
      open.pop();
      if (is_goal(at(x, y))) {
        std::vector<std::string> way;
        for (int here = y * kCols + x; here != hy * kCols + hx; here = from[here]) {
          int back = from[here];
          for (const Step &s : kSteps)
            if (back % kCols + s.dx == here % kCols && back / kCols + s.dy == here / kCols)
              way.push_back(s.there);
        }
        std::reverse(way.begin(), way.end());
        return way;
      }
      for (const Step &s : kSteps) {
        int nx = x + s.dx, ny = y + s.dy;
        char c = at(nx, ny);
        if (nx < 0 || nx >= kCols || ny < 1 || ny > kMapBottom || from[ny * kCols + nx] >= 0)
          continue;
        if (!is_goal(c) && (c == '\0' || strchr(ground, c) == nullptr)) continue;
        from[ny * kCols + nx] = y * kCols + x;
        open.push({nx, ny});
      }
    }
    return {};
  }

  // Walks the steps, clearing messages on the way; false when the hero did
  // not get where the steps lead.
  bool walk(const std::vector<std::string> &way) {
    for (const std::string &step : way) {
      auto before = hero();
      key(step);
      clear_more();
      if (hero() == before) return false;
    }
    return true;
  }

  std::pair<int, int> hero() {
    for (int y = 1; y <= kMapBottom; y++) {
      size_t x = term_.line(y).find('@');
      if (x != std::string::npos) return {static_cast<int>(x), y};
    }
    return {-1, -1};
  }

  std::string screen() { return term_.screen(); }
  std::string top_line() { return term_.line(0); }

  [[noreturn]] void fail(const char *why) {
    fprintf(stderr, "perf_drive: %s; the screen:\n%s\n", why, term_.screen().c_str());
    exit(1);
  }

 private:
  struct Step {
    int dx, dy;
    const char *there, *back;
  };
  static constexpr Step kSteps[] = {
      {1, 0, "l", "h"}, {-1, 0, "h", "l"}, {0, 1, "j", "k"}, {0, -1, "k", "j"}};
  static constexpr int kCols = 80;
  static constexpr int kMapBottom = 21;

  static std::string program(const std::string &game, const std::string &valgrind) {
    return valgrind.empty() ? game : valgrind;
  }
  static testsupport::TerminalOptions options(const std::string &game, int seed,
                                              const std::string &folder,
                                              const std::string &valgrind) {
    testsupport::TerminalOptions opts;
    if (!valgrind.empty())
      opts.args = {"--tool=callgrind",
                   "--dump-before=read",
                   "--dump-instr=no",
                   "--compress-strings=no",
                   "--compress-pos=no",
                   "--callgrind-out-file=" + folder + "/cg.out",
                   game};
    opts.env = {{"LOGNAME", "tester"}};
    if (is_classic(game.substr(game.rfind('/') + 1))) {
      opts.env.emplace_back("SEED", std::to_string(seed));
    } else if (const char *clock = getenv("PERF_DRIVE_CLOCK")) {
      // The advanced games roll their dungeon from the clock and the process
      // number: fixed, they play the same game at every run.
      opts.env.emplace_back("LD_PRELOAD", clock);
      opts.env.emplace_back("SAME_TIME", std::to_string(kRolledAt + seed));
      opts.env.emplace_back("SAME_PID", std::to_string(kRolledPid));
    }
    return opts;
  }

  // Waits until the game sits in its key read having run since it had been
  // switched in `runs` times.
  bool wait_ready(long long runs) {
    Clock::time_point give_up = Clock::now() + std::chrono::milliseconds(kReadyTimeoutMs);
    while (Clock::now() < give_up) {
      term_.pump(0);
      // The run count first: a read seen after it is one the game went back to.
      Sched s = sched();
      if (s.runs > runs && in_key_read(term_.pid())) {
        ready_at_ = Clock::now();
        term_.wait_quiet(kArrivalMs, kReadyTimeoutMs);
        return true;
      }
      if (s.runs < 0 && !term_.running()) return false;
      // A short sleep, not a spin: on a busy machine the game may share the
      // driver's processor, and a spin would take half of it from the game.
      std::this_thread::sleep_for(kPollInterval);
    }
    return false;
  }

  // Under callgrind: waits until the game sits in its key read with the
  // screen drawn; returns the instructions spent since the last call.
  long long settle_counted() {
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
    fail("the game never waited for a key");
  }

  std::string folder_;
  bool callgrind_;
  size_t counted_ = 0;
  Clock::time_point ready_at_;
  testsupport::Terminal term_;
};

// The keys measured in every game, in the order played.
struct Played {
  std::vector<KeyCost> moves, searches, inventory_open, inventory_close;
};

// Fills an empty pack, for a game that starts with none (bought where the
// hero stands among wares): the inventory then opens as a list.
void stock_pack(Session &game) {
  for (int bought = 0; bought < kPackItems; bought++) {
    std::vector<std::string> way = game.way_to(")]=!/?:", ".");
    if (way.empty() || !game.walk(way)) return;
    game.key("#");
    for (int i = 0; i < 5; i++) {
      std::string top = game.top_line();
      if (top.find("buy it?") != std::string::npos)
        game.key("y");
      else if (has_more(top))
        game.key(" ");
      else
        break;
    }
  }
}

Played play(Session &game) {
  Played played;
  auto [there, back] = game.steps();
  for (int i = 0; i < kWarmUpMoves; i++) {
    game.key(i % 2 == 0 ? there : back);
    game.clear_more();
  }
  for (int i = 0; i < kMeasuredKeys; i++) {
    played.moves.push_back(game.key(i % 2 == 0 ? there : back));
    game.clear_more();
  }
  for (int i = 0; i < kMeasuredKeys; i++) {
    played.searches.push_back(game.key("s"));
    game.clear_more();
  }
  game.key("i");
  bool empty = game.top_line().find("empty handed") != std::string::npos;
  game.clear_more();
  if (empty)
    stock_pack(game);
  else if (game.screen().find("continue") != std::string::npos)
    game.key(" ");
  for (int i = 0; i < kInventoryRounds; i++) {
    played.inventory_open.push_back(game.key("i"));
    if (game.screen().find("continue") == std::string::npos) break;  // shown on the message line
    played.inventory_close.push_back(game.key(" "));
    game.clear_more();
  }
  return played;
}

// Starts games until one shows the stairs within reach of the hero, walks
// there and goes down; the key's cost, or a negative time when no start of
// kLevelTries showed a way.
KeyCost level_change(const std::string &program) {
  for (int attempt = 1; attempt <= kLevelTries; attempt++) {
    Session game(program, attempt);
    game.start();
    if (!game.reach_play()) continue;
    std::vector<std::string> way = game.way_to("%", ".#+");
    if (way.empty()) way = game.way_to("%", ".#+)]=!/?:*,");
    if (way.empty() || !game.walk(way)) continue;
    std::string before = game.screen();
    KeyCost cost = game.key(">");
    if (game.screen() != before) return cost;
  }
  KeyCost none;
  none.micros = -1;
  return none;
}

std::vector<double> micros_of(const std::vector<KeyCost> &keys) {
  std::vector<double> out;
  for (const KeyCost &k : keys) out.push_back(k.micros);
  return out;
}

long long mean(const std::vector<long long> &values) {
  if (values.empty()) return -1;
  long long sum = 0;
  for (long long v : values) sum += v;
  return sum / static_cast<long long>(values.size());
}

std::vector<long long> instructions_of(const std::vector<KeyCost> &keys) {
  std::vector<long long> out;
  for (const KeyCost &k : keys) out.push_back(k.instructions);
  return out;
}

long long mean_bytes(const std::vector<KeyCost> &keys) {
  std::vector<long long> bytes;
  for (const KeyCost &k : keys) bytes.push_back(k.bytes);
  return mean(bytes);
}

int run_startup(const std::string &program, int runs) {
  std::vector<double> wall, cpu;
  std::vector<long long> private_kb, anonymous_kb, library_kb, hwm_kb;
  for (int i = 0; i < runs; i++) {
    Session game(program, kSeed);
    game.start();
    wall.push_back(game.startup_micros());
    cpu.push_back(static_cast<double>(game.sched().cpu_ns) / 1000.0);
    std::string rollup = game.proc("smaps_rollup");
    private_kb.push_back(kb_field(rollup, "Private_Clean:") + kb_field(rollup, "Private_Dirty:"));
    anonymous_kb.push_back(kb_field(rollup, "Anonymous:"));
    library_kb.push_back(library_clean_kb(game.proc("smaps")));
    hwm_kb.push_back(kb_field(game.proc("status"), "VmHWM:"));
  }
  printf(
      "startup_wall_us=%.0f startup_wall_min_us=%.0f startup_wall_max_us=%.0f startup_cpu_us=%.0f "
      "private_kb=%lld anonymous_kb=%lld library_clean_kb=%lld hwm_kb=%lld\n",
      median(wall), *std::min_element(wall.begin(), wall.end()), worst(wall), median(cpu),
      median(private_kb), median(anonymous_kb), median(library_kb), median(hwm_kb));
  return 0;
}

// The figures of one play and one level change, by name.
std::vector<std::pair<const char *, double>> play_figures(const std::string &program) {
  Played played;
  {
    Session game(program, kSeed);
    game.start();
    if (!game.reach_play()) game.fail("no hero on the screen");
    played = play(game);
  }
  KeyCost level = level_change(program);
  std::vector<double> all;
  for (const auto *keys :
       {&played.moves, &played.searches, &played.inventory_open, &played.inventory_close})
    for (double us : micros_of(*keys)) all.push_back(us);
  if (level.micros >= 0) all.push_back(level.micros);
  auto bytes = [](long long b) { return static_cast<double>(b); };
  return {{"key_us", median(all)},
          {"key_worst_us", worst(all)},
          {"move_us", median(micros_of(played.moves))},
          {"move_worst_us", worst(micros_of(played.moves))},
          {"search_us", median(micros_of(played.searches))},
          {"search_worst_us", worst(micros_of(played.searches))},
          {"inventory_open_us", median(micros_of(played.inventory_open))},
          {"inventory_close_us", median(micros_of(played.inventory_close))},
          {"level_us", level.micros},
          {"move_bytes", bytes(mean_bytes(played.moves))},
          {"search_bytes", bytes(mean_bytes(played.searches))},
          {"inventory_open_bytes", bytes(mean_bytes(played.inventory_open))},
          {"inventory_close_bytes", bytes(mean_bytes(played.inventory_close))},
          {"level_bytes", level.micros >= 0 ? bytes(level.bytes) : -1}};
}

// Each figure is the median of `runs` plays: on a shared machine one play
// may meet a busy moment, or a game rolled with a fight at the start.
int run_play(const std::string &program, int runs) {
  std::vector<std::pair<const char *, std::vector<double>>> figures;
  for (int run = 0; run < runs; run++) {
    auto one = play_figures(program);
    if (figures.empty())
      for (auto &[name, value] : one) figures.push_back({name, {}});
    for (size_t i = 0; i < one.size(); i++) figures[i].second.push_back(one[i].second);
  }
  const char *gap = "";
  for (auto &[name, values] : figures) {
    printf("%s%s=%.0f", gap, name, median(values));
    gap = " ";
  }
  printf("\n");
  return 0;
}

// An empty folder for callgrind's dumps.
void empty_dump_folder(const std::string &folder) {
  mkdir(folder.c_str(), 0700);
  for (auto &[part, total] : read_dumps(folder))
    unlink((folder + "/cg.out." + std::to_string(part)).c_str());
}

int run_count(const std::string &program, const std::string &folder, const std::string &valgrind) {
  empty_dump_folder(folder);
  Session game(program, kSeed, folder, valgrind);
  long long startup = game.start();
  const char *clock = getenv("PERF_DRIVE_CLOCK");
  if (clock != nullptr && !is_classic(program.substr(program.rfind('/') + 1))) {
    // Start-up is counted in a start of its own without the clock shim, which
    // is a library more to load.
    std::string shim = clock;
    unsetenv("PERF_DRIVE_CLOCK");
    std::string own = folder + "/start-up";
    empty_dump_folder(own);
    startup = Session(program, kSeed, own, valgrind).start();
    setenv("PERF_DRIVE_CLOCK", shim.c_str(), 1);
  }
  if (!game.reach_play()) game.fail("no hero on the screen");
  Played played = play(game);
  printf(
      "startup=%lld move=%lld search=%lld move_max=%lld search_max=%lld inventory_open=%lld "
      "inventory_close=%lld\n",
      startup, mean(instructions_of(played.moves)), mean(instructions_of(played.searches)),
      worst(instructions_of(played.moves)), worst(instructions_of(played.searches)),
      median(instructions_of(played.inventory_open)),
      median(instructions_of(played.inventory_close)));
  return 0;
}

int usage() {
  fprintf(
      stderr,
      "usage: perf_drive startup GAME RUNS | first GAME | play GAME RUNS | count GAME DUMP_FOLDER "
      "VALGRIND\n");
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) return usage();
  prctl(PR_SET_TIMERSLACK, 1000UL);  // the polls' sleeps end within a microsecond
  std::string mode = argv[1];
  std::string program = argv[2];
  if (mode == "startup" && argc == 4) return run_startup(program, std::max(1, atoi(argv[3])));
  if (mode == "first" && argc == 3) {
    Session game(program, kSeed);
    game.start();
    return 0;
  }
  if (mode == "play" && argc == 4) return run_play(program, std::max(1, atoi(argv[3])));
  if (mode == "count" && argc == 5) return run_count(program, argv[3], argv[4]);
  return usage();
}
