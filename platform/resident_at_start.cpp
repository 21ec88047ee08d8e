// Linked into every game program: before main, the code and constants of the
// program and its libraries are cut so that only the pages used get mapped.
#include <platform/resident.h>

namespace {

// The first of the program's constructors, so that the others run on cut mappings.
__attribute__((constructor(101))) void map_only_pages_used_from_start() { platform::map_only_pages_used(); }

}  // namespace
