// Feeds any bytes to the aquarn7 restore as a save file, from memory: the
// header check, then the state loader on what follows.
#include <save.h>
#include <state.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static int fd = memfd_create("save", 0);
  if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size) ||
      lseek(fd, 0, SEEK_SET) != 0)
    abort();
  int lines = 0, cols = 0;
  if (read_save_header(fd, &lines, &cols) == SaveHeader::good) load_game_state(fd);
  return 0;
}
