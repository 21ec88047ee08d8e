/* Fixed clock and process number for scripts/same.sh: loaded with LD_PRELOAD
 * into a game, it answers time(), gettimeofday(), the realtime clocks of
 * clock_gettime() and getpid() with the values of SAME_TIME (seconds since
 * the epoch) and SAME_PID, so two builds started alike roll the same dungeon.
 * The monotonic clocks are left alone: curses times the rest of an escape
 * sequence with them. Unset variables leave the real answers. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

static int fixed(const char *name, long *value) {
  const char *text = getenv(name);
  if (text == NULL || *text == '\0') return 0;
  *value = strtol(text, NULL, 10);
  return 1;
}

time_t time(time_t *out) {
  long now;
  time_t result;
  if (fixed("SAME_TIME", &now)) {
    result = (time_t)now;
  } else {
    struct timespec real;
    syscall(SYS_clock_gettime, CLOCK_REALTIME, &real);
    result = real.tv_sec;
  }
  if (out != NULL) *out = result;
  return result;
}

#pragma GCC diagnostic ignored "-Wnonnull-compare"
int gettimeofday(struct timeval *restrict out, void *restrict zone) {
  long now;
  if (!fixed("SAME_TIME", &now)) return (int)syscall(SYS_gettimeofday, out, zone);
  if (out != NULL) {
    out->tv_sec = (time_t)now;
    out->tv_usec = 0;
  }
  return 0;
}

int clock_gettime(clockid_t clock, struct timespec *out) {
  long now;
  if ((clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE) && fixed("SAME_TIME", &now)) {
    out->tv_sec = (time_t)now;
    out->tv_nsec = 0;
    return 0;
  }
  static int (*real)(clockid_t, struct timespec *);
  if (real == NULL) real = (int (*)(clockid_t, struct timespec *))dlsym(RTLD_NEXT, "clock_gettime");
  return real(clock, out);
}

pid_t getpid(void) {
  long pid;
  if (fixed("SAME_PID", &pid)) return (pid_t)pid;
  return (pid_t)syscall(SYS_getpid);
}
