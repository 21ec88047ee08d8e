// Stops the kernel from mapping the never-read neighbours of each page of
// code and constants a game reads (it maps up to 64 kB around every fault).
#include <platform/resident.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/param.h>

namespace platform {
namespace {

// The largest page the kernel uses for programs: a range rounded to it is
// whole pages whatever the page size.
constexpr uintptr_t kPage = EXEC_PAGESIZE;

// These routines run once, before the code is cut: marked cold, the linker
// puts them at the front of the program's code beside its start-up routines,
// on pages the start has mapped already, instead of mapping pages of their own.

// A loaded object's file mappings: the program (no name) and the libraries
// (a path); not the kernel's own page of system calls.
bool is_mapped_file(const char *name) { return name == nullptr || name[0] == '\0' || name[0] == '/'; }

[[gnu::cold]] int split_object(dl_phdr_info *info, size_t, void *) {
  if (!is_mapped_file(info->dlpi_name)) return 0;
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; i++) {
    const ElfW(Phdr) &segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) continue;
    uintptr_t start = info->dlpi_addr + segment.p_vaddr;
    split_read_only_range(start, start + segment.p_filesz, kResidentRunPages);
  }
  return 0;
}

}  // namespace

[[gnu::cold]] void split_read_only_range(uintptr_t start, uintptr_t end, size_t run_pages) {
  start = (start + kPage - 1) & ~(kPage - 1);
  end &= ~(kPage - 1);
  const uintptr_t run = run_pages * kPage;
  if (run == 0) return;
  for (uintptr_t at = start + run; at < end; at += 2 * run)
    madvise(reinterpret_cast<void *>(at), end - at < run ? end - at : run, MADV_DONTDUMP);
}

[[gnu::cold]] void map_only_pages_used() { dl_iterate_phdr(split_object, nullptr); }

}  // namespace platform
