/*
 * Tests that memory mappings are cut into short runs, so that touching one page of a file does not
 * map its neighbours too. The first test cuts a mapping of its own file, reads one page and looks
 * in /proc/self/pagemap to see which pages came in. The second cuts the running process's loaded
 * code and compares /proc/self/maps before and after. Both depend on Linux's /proc.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <platform/resident.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

constexpr size_t kFilePages = 64;
constexpr size_t kTouched = 21;  // the page read, away from both ends

size_t page_size() { return static_cast<size_t>(sysconf(_SC_PAGESIZE)); }

// Which of the `pages` pages from `base` this process has mapped.
std::vector<bool> mapped_pages(const char *base, size_t pages) {
  // Starts as all false and stays so if pagemap cannot be opened or read in full. The first test
  // then finds no neighbours mapped and is skipped.
  std::vector<bool> mapped(pages);
  int fd = open("/proc/self/pagemap", O_RDONLY);
  if (fd < 0) return mapped;
  std::vector<uint64_t> entries(pages);
  // The pagemap holds one 64-bit entry for each virtual page, so the offset is the page number
  // times 8. Bit 63 of an entry is set when the page is present.
  off_t at = static_cast<off_t>(reinterpret_cast<uintptr_t>(base) / page_size() * sizeof(uint64_t));
  if (pread(fd, entries.data(), pages * sizeof(uint64_t), at) == static_cast<ssize_t>(pages * sizeof(uint64_t)))
    for (size_t i = 0; i < pages; i++) mapped[i] = (entries[i] >> 63) != 0;
  close(fd);
  return mapped;
}

// A read-only private mapping of a file of kFilePages pages, all in the page
// cache, as a library's code is.
class FileMapping {
 public:
  FileMapping() {
    // Writing the file just before mapping it leaves its pages in the page cache, where the kernel
    // can map neighbours without reading the disk.
    folder_.write("pages", std::string(kFilePages * page_size(), 'x'));
    int fd = open(folder_.file("pages").c_str(), O_RDONLY);
    base_ = static_cast<char *>(mmap(nullptr, kFilePages * page_size(), PROT_READ, MAP_PRIVATE, fd, 0));
    // The mapping keeps the file open by itself, so the descriptor is no longer needed. If open
    // failed, mmap fails as well and ok() tells the test.
    close(fd);
  }
  ~FileMapping() {
    // Runs before folder_ is destroyed, so the file is unmapped before its folder goes.
    if (base_ != MAP_FAILED) munmap(base_, kFilePages * page_size());
  }
  bool ok() const { return base_ != MAP_FAILED; }
  char *base() const { return base_; }
  // Reads one byte of `page` and returns the pages mapped after it.
  std::vector<bool> read_page(size_t page) const {
    // The volatile read cannot be optimised away; it causes the page fault whose effect is then
    // measured.
    volatile char c = base_[page * page_size()];
    (void)c;
    return mapped_pages(base_, kFilePages);
  }

 private:
  testsupport::TempFolder folder_;
  char *base_ = static_cast<char *>(MAP_FAILED);
};

TEST(ResidentTest, ReadingAPageMapsNoPageOutsideItsRun) {
  {
    // An uncut mapping is the control. If the kernel maps neither neighbour of the page read, the
    // cut mappings would pass without proving anything, so the test is skipped.
    FileMapping whole;
    ASSERT_TRUE(whole.ok());
    std::vector<bool> mapped = whole.read_page(kTouched);
    if (!mapped[kTouched - 1] && !mapped[kTouched + 1])
      GTEST_SKIP() << "this kernel maps no neighbours of a faulting page";
  }
  for (size_t run : {size_t{1}, size_t{2}, size_t{4}}) {
    SCOPED_TRACE("run of " + std::to_string(run) + " pages");
    FileMapping cut;
    ASSERT_TRUE(cut.ok());
    uintptr_t start = reinterpret_cast<uintptr_t>(cut.base());
    // The cut comes before the first read, because it is that read which brings pages in.
    platform::split_read_only_range(start, start + kFilePages * page_size(), run);
    std::vector<bool> mapped = cut.read_page(kTouched);
    EXPECT_TRUE(mapped[kTouched]);
    // The first page of the run that holds the touched page: for page 21 it is 21 with runs of 1,
    // and 20 with runs of 2 or 4.
    size_t first = kTouched / run * run;
    for (size_t page = 0; page < kFilePages; page++) {
      // Pages inside the run may be mapped or not; only those outside it are checked.
      if (page < first || page >= first + run) {
        EXPECT_FALSE(mapped[page]) << "page " << page;
      }
    }
    // The bytes read are the file's.
    EXPECT_EQ(cut.base()[(kFilePages - 1) * page_size()], 'x');
  }
}

struct Mapping {
  uintptr_t start, end;
  std::string perms, path;
};

std::vector<Mapping> own_mappings() {
  std::vector<Mapping> all;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    Mapping m;
    char perms[8] = "";
    char path[512] = "";
    unsigned long start = 0, end = 0;
    // Three fields are enough, since an anonymous mapping has no path and is kept with an empty
    // one. The widths 7 and 511 leave room for the terminators.
    if (sscanf(line.c_str(), "%lx-%lx %7s %*s %*s %*s %511s", &start, &end, perms, path) < 3) continue;
    all.push_back({start, end, perms, path});
  }
  return all;
}

// The result points into `all`, so the vector must outlive it. The end address is not part of a
// mapping.
const Mapping *mapping_at(const std::vector<Mapping> &all, uintptr_t address) {
  for (const Mapping &m : all)
    if (address >= m.start && address < m.end) return &m;
  return nullptr;
}

TEST(ResidentTest, CutsTheLoadedCodeAndLeavesWritableDataWhole) {
  // Several pages of initialised data, so that a cut would show.
  static char writable_data[kFilePages * 4096] = {7};
  // The address of a libc function is used to find the mapping that holds libc's code.
  const uintptr_t libc_code = reinterpret_cast<uintptr_t>(&madvise);
  // An address in the middle of the array, away from whatever shares its first and last pages.
  const uintptr_t own_data = reinterpret_cast<uintptr_t>(&writable_data[sizeof writable_data / 2]);
  std::vector<Mapping> before = own_mappings();
  const Mapping *data_before = mapping_at(before, own_data);
  ASSERT_NE(data_before, nullptr);
  ASSERT_NE(mapping_at(before, libc_code), nullptr);

  platform::map_only_pages_used();

  std::vector<Mapping> after = own_mappings();
  const Mapping *code = mapping_at(after, libc_code);
  ASSERT_NE(code, nullptr);
  size_t longest = 0;
  // Looks at all the mappings with the code's file and permissions, because one long piece left
  // anywhere would mean the cut was incomplete.
  for (const Mapping &m : after)
    if (m.path == code->path && m.perms == code->perms) longest = std::max<size_t>(longest, m.end - m.start);
  EXPECT_LE(longest, platform::kResidentRunPages * page_size()) << code->path;
  const Mapping *data_after = mapping_at(after, own_data);
  ASSERT_NE(data_after, nullptr);
  // The same start and end mean the data mapping was neither split nor moved.
  EXPECT_EQ(data_after->start, data_before->start);
  EXPECT_EQ(data_after->end, data_before->end);
  EXPECT_EQ(writable_data[0], 7);
}

}  // namespace
