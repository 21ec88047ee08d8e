/*
 * A child program runs on a pseudo-terminal while the test holds the master side. Its output goes
 * through pump, which keeps the raw bytes, and feed, which hands them to the emulator; line,
 * screen and cursor then read the emulator's state. Keys go the other way through write_all, as do
 * the emulator's own replies. There is no background thread, so output moves only while a method
 * pumps, and the waiting methods are loops around pump. The master descriptor turns to -1 once the
 * program's side has closed, which ends those loops.
 */
#include "support/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace testsupport {
namespace {

using Clock = std::chrono::steady_clock;

int ms_since(Clock::time_point start) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Encodes one code point in one to four bytes, by size. U+2502, for example, takes the three-byte
// branch and becomes E2 94 82.
void append_utf8(std::string &out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

VTermKey vterm_key(Key k) {
  switch (k) {
    case Key::Up:
      return VTERM_KEY_UP;
    case Key::Down:
      return VTERM_KEY_DOWN;
    case Key::Left:
      return VTERM_KEY_LEFT;
    case Key::Right:
      return VTERM_KEY_RIGHT;
    case Key::Home:
      return VTERM_KEY_HOME;
    case Key::End:
      return VTERM_KEY_END;
    case Key::PageUp:
      return VTERM_KEY_PAGEUP;
    case Key::PageDown:
      return VTERM_KEY_PAGEDOWN;
    case Key::Insert:
      return VTERM_KEY_INS;
    case Key::Delete:
      return VTERM_KEY_DEL;
    case Key::Backspace:
      return VTERM_KEY_BACKSPACE;
    case Key::Enter:
      return VTERM_KEY_ENTER;
    case Key::Tab:
      return VTERM_KEY_TAB;
    case Key::Escape:
      return VTERM_KEY_ESCAPE;
    case Key::KpEnter:
      return VTERM_KEY_KP_ENTER;
    default:
      break;
  }
  // The arithmetic needs F1 to F12 and Kp0 to Kp9 to stay in unbroken order in Key. F5 gives
  // function number 5, and Kp7 gives VTERM_KEY_KP_0 + 7. KpEnter must be handled in the switch,
  // before this point.
  if (k >= Key::F1 && k <= Key::F12)
    return static_cast<VTermKey>(
        VTERM_KEY_FUNCTION(1 + static_cast<int>(k) - static_cast<int>(Key::F1)));
  return static_cast<VTermKey>(VTERM_KEY_KP_0 + static_cast<int>(k) - static_cast<int>(Key::Kp0));
}

}  // namespace

Terminal::Terminal(const std::string &program, TerminalOptions opts)
    : rows_(opts.rows), cols_(opts.cols) {
  if (opts.folder.empty()) {
    temp_ = std::make_unique<TempFolder>();
    folder_ = temp_->path();
  } else {
    // Made even when the caller names a folder, because temp() dereferences this pointer.
    temp_ = std::make_unique<TempFolder>();
    folder_ = opts.folder;
  }

  vt_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vt_, 1);
  // Bytes the emulator produces, for key presses and for answers to the program's queries, reach
  // the program through this callback.
  vterm_output_set_callback(vt_, &Terminal::on_output, this);
  vscreen_ = vterm_obtain_screen(vt_);
  vterm_screen_reset(vscreen_, 1);

  // Everything the child needs is built before the fork.
  std::vector<std::pair<std::string, std::string>> env;
  const char *path = getenv("PATH");
  env.emplace_back("PATH", path != nullptr ? path : "/usr/bin:/bin");
  env.emplace_back("TERM", "xterm");
  env.emplace_back("HOME", folder_);
  // Sanitizer settings of the test run reach the program under test.
  for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    const char *value = getenv(name);
    if (value != nullptr) env.emplace_back(name, value);
  }
  for (const auto &[name, value] : opts.env) {
    bool replaced = false;
    for (auto &entry : env) {
      if (entry.first == name) {
        entry.second = value;
        replaced = true;
      }
    }
    if (!replaced) env.emplace_back(name, value);
  }
  std::vector<std::string> env_text;
  // Removal comes after the additions, so a name in both env and unset_env ends up unset.
  for (const auto &[name, value] : env) {
    bool removed = false;
    for (const auto &gone : opts.unset_env) removed = removed || gone == name;
    if (!removed) env_text.push_back(name + "=" + value);
  }
  // The pointers refer into env_text, so they are gathered only once it has stopped growing;
  // growth could move the strings. The same holds for arg_text and argv below.
  std::vector<char *> envp;
  for (auto &text : env_text) envp.push_back(text.data());
  envp.push_back(nullptr);
  std::vector<std::string> arg_text{program};
  arg_text.insert(arg_text.end(), opts.args.begin(), opts.args.end());
  std::vector<char *> argv;
  for (auto &text : arg_text) argv.push_back(text.data());
  argv.push_back(nullptr);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(cols_);
  started_ = Clock::now();
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) {
    ADD_FAILURE() << "forkpty failed: " << strerror(errno);
    return;
  }
  // The child leaves by _exit, so the test's own exit handlers do not run in it. wait_exit then
  // returns 126 for a folder that cannot be entered and 127 for a program that cannot be started.
  if (pid_ == 0) {
    if (chdir(folder_.c_str()) != 0) _exit(126);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // Without O_NONBLOCK, the read loop in pump would hang after the last waiting byte instead of
  // stopping at EAGAIN.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

Terminal::~Terminal() {
  // A process already reaped by running() must not be signalled, since its number may belong to
  // another process by then.
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (vt_ != nullptr) vterm_free(vt_);
}

void Terminal::on_output(const char *s, size_t len, void *user) {
  static_cast<Terminal *>(user)->write_all(s, len);
}

void Terminal::write_all(const char *bytes, size_t len) {
  while (len > 0 && master_ >= 0) {
    ssize_t n = write(master_, bytes, len);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        // The program's input queue is full. Taking in its output lets a program that is itself
        // stuck writing go on and read its keys. If pump finds the terminal closed, the loop ends
        // and the remaining bytes are dropped.
        pump(10);
        continue;
      }
      return;
    }
    bytes += n;
    len -= static_cast<size_t>(n);
  }
}

void Terminal::send(std::string_view bytes) { write_all(bytes.data(), bytes.size()); }

void Terminal::key(Key k, int modifiers) {
  // Going through the emulator makes the bytes fit the modes the program has set, such as
  // application cursor keys.
  vterm_keyboard_key(vt_, vterm_key(k), static_cast<VTermModifier>(modifiers));
}

// The emulator gets what the program wrote, but a repeat of the character
// before it (REP, CSI Ps b) as that many characters: libvterm takes a repeat
// that stops one short of the right margin as if it had written the last
// column, so the next character wraps, where a terminal writes it in the last
// column. The other escape sequences go on whole.
void Terminal::feed(const char *bytes, size_t len) {
  std::string out;
  out.reserve(len);
  for (size_t i = 0; i < len; i++) {
    const char c = bytes[i];
    // escape_ outlives the call, so a sequence split between two reads is still put together.
    if (escape_.empty() && c != '\x1b') {
      out += c;
      last_graphic_ = c >= 0x20 && c < 0x7f ? c : 0;
      continue;
    }
    escape_ += c;
    if (escape_.size() == 1) continue;
    if (escape_[1] != '[') {
      // Not a control sequence: ESC and the character after it.
      out += escape_;
      escape_.clear();
      last_graphic_ = 0;
      continue;
    }
    // A byte from 0x40 to 0x7e ends the sequence. The opening bracket lies in that range too,
    // hence the test for size 2.
    if (escape_.size() == 2 || c < 0x40 || c > 0x7e) continue;  // parameters
    const std::string params = escape_.substr(2, escape_.size() - 3);
    if (c == 'b' && last_graphic_ != 0 &&
        params.find_first_not_of("0123456789") == std::string::npos) {
      // An A followed by ESC [ 3 b comes out as AAAA. A missing or zero count means one, and the
      // cap of 65536 bounds the memory used. last_graphic_ is kept, so a second repeat works as
      // well.
      const long count = params.empty() ? 1 : std::min(std::atol(params.c_str()), 1L << 16);
      out.append(static_cast<size_t>(count > 0 ? count : 1), last_graphic_);
    } else {
      out += escape_;
      last_graphic_ = 0;
    }
    escape_.clear();
  }
  vterm_input_write(vt_, out.data(), out.size());
}

void Terminal::pump(int timeout_ms) {
  if (master_ < 0) {
    // Sleeping keeps callers that poll in a loop from spinning once the terminal is closed.
    usleep(static_cast<useconds_t>(timeout_ms > 0 ? timeout_ms : 1) * 1000);
    return;
  }
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, timeout_ms) <= 0) return;
  char buf[4096];
  for (;;) {
    ssize_t n = read(master_, buf, sizeof buf);
    if (n > 0) {
      raw_.append(buf, static_cast<size_t>(n));
      feed(buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Linux reports EIO on the master when the last holder of the other side has closed it, so an
    // error other than EAGAIN counts as the end.
    if (n == 0 || (n < 0 && errno != EAGAIN)) {
      // The program's side of the terminal is closed: it has ended. Its
      // modes stay readable until this side closes too.
      tcgetattr(master_, &last_modes_);
      close(master_);
      master_ = -1;
    }
    break;
  }
  vterm_screen_flush_damage(vscreen_);
}

bool Terminal::running() {
  if (exited_) return false;
  int status = 0;
  pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == pid_) {
    exited_ = true;
    // A death by signal is told apart by adding 128: SIGABRT, number 6, gives 134.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Collects what the program wrote just before it ended.
    pump(0);
  }
  return !exited_;
}

bool Terminal::wait_for(std::string_view text, int timeout_ms) {
  auto start = Clock::now();
  for (;;) {
    if (screen().find(text) != std::string::npos) return true;
    int left = timeout_ms - ms_since(start);
    if (left <= 0) break;
    if (master_ < 0 && !running()) {
      // Nothing more can arrive.
      if (screen().find(text) != std::string::npos) return true;
      break;
    }
    // Short steps of at most 20 ms let the text be looked for again soon after output arrives,
    // without passing the deadline.
    pump(left < 20 ? left : 20);
  }
  ADD_FAILURE() << "text \"" << text << "\" did not appear; screen:\n" << screen();
  return false;
}

void Terminal::wait_quiet(int quiet_ms, int timeout_ms) {
  auto start = Clock::now();
  // Quiet is judged by the growth of the raw output, so bytes that leave the screen unchanged also
  // restart the wait. Running out of time returns without failing the test.
  size_t seen = raw_.size();
  auto last_change = Clock::now();
  while (ms_since(start) < timeout_ms && master_ >= 0) {
    pump(10);
    if (raw_.size() != seen) {
      seen = raw_.size();
      last_change = Clock::now();
    } else if (ms_since(last_change) >= quiet_ms) {
      return;
    }
  }
}

int Terminal::wait_exit(int timeout_ms) {
  auto start = Clock::now();
  while (running()) {
    if (ms_since(start) > timeout_ms) {
      ADD_FAILURE() << "program did not exit; screen:\n" << screen();
      return -1;
    }
    pump(10);
  }
  while (master_ >= 0) pump(10);
  return status_;
}

std::string Terminal::line(int row) {
  std::string text;
  for (int col = 0; col < cols_; col++) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(vscreen_, VTermPos{row, col}, &cell);
    if (cell.width == 0) continue;
    // A cell never written holds no character and counts as a blank, which keeps later text in its
    // column.
    if (cell.chars[0] == 0) {
      text += ' ';
    } else {
      // One cell can hold a base character and the combining marks on it.
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; i++)
        append_utf8(text, cell.chars[i]);
    }
  }
  size_t end = text.find_last_not_of(' ');
  // For a row of blanks only, find_last_not_of gives npos and the whole text is erased.
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

std::string Terminal::screen() {
  std::string text;
  for (int row = 0; row < rows_; row++) {
    if (row > 0) text += '\n';
    text += line(row);
  }
  return text;
}

termios Terminal::modes() {
  // After the end there is no descriptor to ask, so the copy pump took just before closing is
  // returned.
  if (master_ >= 0) tcgetattr(master_, &last_modes_);
  return last_modes_;
}

termios Terminal::fresh_modes() {
  int master = -1, slave = -1;
  termios fresh{};
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
    ADD_FAILURE() << "openpty failed: " << strerror(errno);
    return fresh;
  }
  // No program has touched this terminal, so its modes are the system's defaults.
  tcgetattr(slave, &fresh);
  close(slave);
  close(master);
  return fresh;
}

void expect_modes_as_they_were(Terminal &t) {
  const termios fresh = Terminal::fresh_modes();
  const termios left = t.modes();
  // These two checks name the commonest leftovers in words; the comparisons after them cover every
  // flag in the three mode words.
  EXPECT_TRUE(left.c_lflag & ICANON) << "line editing off";
  EXPECT_TRUE(left.c_lflag & ECHO) << "echo off";
  EXPECT_EQ(left.c_lflag, fresh.c_lflag);
  EXPECT_EQ(left.c_iflag, fresh.c_iflag);
  EXPECT_EQ(left.c_oflag, fresh.c_oflag);
}

std::pair<int, int> Terminal::cursor() {
  VTermPos pos{};
  // The position is the emulator's own, counted from zero, and reflects only output already
  // pumped.
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return {pos.row, pos.col};
}

}  // namespace testsupport
