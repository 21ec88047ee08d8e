// The classic games' last prompt, which a signal ends as the return key does.
#include <platform/platform.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace platform {
namespace {

volatile sig_atomic_t signal_at_prompt = 0;

void record_signal_at_prompt(int) { signal_at_prompt = 1; }

}  // namespace

void press_return_to_exit(bool (*recorded_before)()) {
  printf("[Press return to exit]\n");
  fflush(nullptr);
  sigset_t ending, before;
  sigemptyset(&ending);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, sig);
  // Held back everywhere but inside ppoll, which lets them in and waits in
  // one step: none is lost between the checks and the wait.
  sigprocmask(SIG_BLOCK, &ending, &before);
  struct sigaction action {};
  action.sa_handler = record_signal_at_prompt;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
  bool by_signal = recorded_before();
  while (!by_signal) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    int ready = ppoll(&input, 1, nullptr, &before);
    if (ready < 0 && errno == EINTR) {
      by_signal = signal_at_prompt != 0;
      continue;
    }
    if (ready > 0 && (input.revents & POLLIN) != 0) {
      // The line is there, so the read does not wait.
      char c;
      ssize_t got = read(STDIN_FILENO, &c, 1);
      (void)got;
    }
    break;
  }
  if (by_signal) putchar('\n');
  exit(0);
}

}  // namespace platform
