// Keeps a game's resident set to the pages it uses.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Pages per run that resident.cpp cuts read-only mappings into.
constexpr size_t kResidentRunPages = 2;

// Cuts the read-only range [start, end) of a file mapping, rounded inwards to
// whole pages, into runs of `run_pages` pages, every second one excluded from
// core dumps, so that no two neighbouring runs can merge again. The kernel
// fills in the neighbours of a faulting page only within its own run, so a
// page that is never read is never mapped. Nothing in the range changes.
void split_read_only_range(uintptr_t start, uintptr_t end, size_t run_pages);

// Cuts every read-only segment (code, constants, symbol tables) of the
// program and of each library it has loaded so far the same way, in runs of
// kResidentRunPages. Writable segments and the kernel's own pages are left
// alone. Pages already mapped stay mapped.
void map_only_pages_used();

}  // namespace platform
