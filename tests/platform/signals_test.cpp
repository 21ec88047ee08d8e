/*
 * Tests how signals are recorded and routed. A recorded signal is kept until taken: the interrupt
 * has a place of its own, and terminations share another that holds only the latest. The first
 * test calls record_signal directly and stays in this process. The others change real handlers, so
 * each runs inside EXPECT_EXIT in a child. Where a child checks several things, it reports the
 * outcome as exit code 7 for success and 8 for a mismatch.
 */
#include <gtest/gtest.h>
#include <platform/signals.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace {

// Takes whatever an earlier test left recorded.
void clear_records() {
  // The records belong to the whole process, and taking one clears it, so both are taken and the
  // results ignored.
  platform::take_pending_interrupt();
  platform::take_pending_termination();
}

TEST(SignalRecord, KeepsTheInterruptApartFromTheTermination) {
  clear_records();
  EXPECT_FALSE(platform::signal_recorded());
  platform::record_signal(SIGINT);
  EXPECT_TRUE(platform::signal_recorded());
  // An interrupt must not look like a termination; 0 means that none is recorded.
  EXPECT_EQ(platform::recorded_termination(), 0);
  EXPECT_TRUE(platform::take_pending_interrupt());
  EXPECT_FALSE(platform::take_pending_interrupt()) << "an interrupt is taken once";
  EXPECT_FALSE(platform::signal_recorded());

  platform::record_signal(SIGTERM);
  // Both signals use the same record, so the earlier SIGTERM is lost.
  platform::record_signal(SIGHUP);  // the last termination wins
  EXPECT_FALSE(platform::take_pending_interrupt());
  EXPECT_EQ(platform::recorded_termination(), SIGHUP);
  EXPECT_EQ(platform::recorded_termination(), SIGHUP) << "asking does not clear it";
  EXPECT_EQ(platform::take_pending_termination(), SIGHUP);
  EXPECT_EQ(platform::take_pending_termination(), 0);
  EXPECT_FALSE(platform::signal_recorded());
}

// Each case routes the process's own signals, so it runs in a child.
TEST(SignalRoutes, StopSignalsAreRecordedInTheirOwnPlaces) {
  // Each signal is taken before the next is raised, since SIGHUP and SIGTERM would overwrite each
  // other. The interrupt is taken last, and signal_recorded() then shows that nothing remains.
  EXPECT_EXIT(
      {
        clear_records();
        platform::record_stop_signals();
        raise(SIGHUP);
        int hang_up = platform::take_pending_termination();
        raise(SIGTERM);
        int termination = platform::take_pending_termination();
        raise(SIGINT);
        bool interrupt = platform::take_pending_interrupt() && !platform::signal_recorded();
        exit(hang_up == SIGHUP && termination == SIGTERM && interrupt ? 7 : 8);
      },
      ::testing::ExitedWithCode(7), "");
}

// A termination answers an ending's prompts only once the ending's routes
// are set; an interrupt never does.
TEST(SignalRoutes, ATerminationCountsAtTheEndingOnlyAfterItsRoutes) {
  // The first SIGTERM is recorded but does not count, as the ending's routes are not yet set. It
  // is cleared before they are set, or it could be taken for the answer to the SIGINT raised next.
  // Only the SIGHUP at the end may count.
  EXPECT_EXIT(
      {
        clear_records();
        platform::record_stop_signals();
        raise(SIGTERM);
        bool before = platform::termination_at_ending();
        clear_records();
        platform::record_ending_signals();
        raise(SIGINT);
        bool interrupt = platform::termination_at_ending();
        raise(SIGHUP);
        bool hang_up = platform::termination_at_ending();
        exit(!before && !interrupt && hang_up ? 7 : 8);
      },
      ::testing::ExitedWithCode(7), "");
}

// Without SA_RESTART a recorded signal ends a blocking read, which is how the
// key readers come to act on it. A byte comes two seconds later, so a read
// that restarted returns it instead of hanging.
TEST(SignalRoutes, ARecordedSignalEndsABlockingRead) {
  // The timer fires after 50 milliseconds, while read waits on an empty pipe. An interrupted read
  // gives -1 with EINTR; one that restarted would get the byte later, return 1 and lead to exit
  // code 8. errno is saved around kill, which may change it. SIGALRM appears in
  // recorded_termination(), so that record is not limited to the usual stop signals.
  EXPECT_EXIT(
      {
        int pipe_ends[2];
        if (pipe(pipe_ends) != 0) exit(9);
        pid_t writer = fork();
        if (writer == 0) {
          // Much longer than the 50 millisecond timer, so the byte cannot arrive before the
          // signal.
          sleep(2);
          // _exit leaves without running the exit handlers or flushing the buffers copied from the
          // parent.
          if (write(pipe_ends[1], "x", 1) != 1) _exit(1);
          _exit(0);
        }
        platform::route_signal(SIGALRM, platform::record_signal);
        itimerval soon{};
        soon.it_value.tv_usec = 50000;
        setitimer(ITIMER_REAL, &soon, nullptr);
        char byte;
        ssize_t got = read(pipe_ends[0], &byte, 1);
        int read_error = errno;
        kill(writer, SIGKILL);
        errno = read_error;
        exit(got < 0 && errno == EINTR && platform::recorded_termination() == SIGALRM ? 7 : 8);
      },
      ::testing::ExitedWithCode(7), "");
}

TEST(SignalRoutes, EndWithSignalStatusEndsWithTheSignalNumber) {
  for (int sig : {SIGTERM, SIGHUP, SIGSEGV}) {
    // ExitedWithCode accepts only a normal exit, so the handler has to exit with the number
    // itself, for example 15 for SIGTERM. Being killed by the signal would fail, and so would
    // reaching exit(0).
    EXPECT_EXIT(
        {
          platform::route_signals({SIGTERM, SIGHUP, SIGSEGV}, platform::end_with_signal_status);
          raise(sig);
          exit(0);
        },
        ::testing::ExitedWithCode(sig), "")
        << sig;
  }
}

TEST(SignalRoutes, FlagsAreKeptAndNoOtherSignalIsBlocked) {
  // Reads the installed action back from the system. The handler and both flags must be as given,
  // SA_RESTART must not have been added, and the mask must be empty. sigismember is compared with
  // 1 because it returns -1 for a number it rejects.
  EXPECT_EXIT(
      {
        platform::route_signal(SIGFPE, platform::end_with_signal_status,
                               SA_RESETHAND | SA_NODEFER);
        struct sigaction now {};
        sigaction(SIGFPE, nullptr, &now);
        bool blocks_none = true;
        for (int sig = 1; sig < NSIG; sig++)
          if (sigismember(&now.sa_mask, sig) == 1) blocks_none = false;
        bool reset = (now.sa_flags & SA_RESETHAND) != 0 && (now.sa_flags & SA_NODEFER) != 0;
        bool restarts = (now.sa_flags & SA_RESTART) != 0;
        exit(now.sa_handler == platform::end_with_signal_status && blocks_none && reset && !restarts
                 ? 7
                 : 8);
      },
      ::testing::ExitedWithCode(7), "");
}

}  // namespace
