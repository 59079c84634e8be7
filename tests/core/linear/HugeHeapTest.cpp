#include "core/linear/HugeHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool HugePagesOnRequest()
{
    std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(f, modes);
    return modes.find("[always]") != std::string::npos || modes.find("[madvise]") != std::string::npos;
}

// Whether the mapping holding address a may take huge pages.
bool HugePagesMayBackIt(std::uintptr_t a)
{
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-' && line.find(':') > line.find(' '))
            inside = from <= a && a < to;
        else if (inside && line.rfind("THPeligible:", 0) == 0)
            return line.find('1') != std::string::npos;
    }
    return false;
}

// 0 when, after it, a table of a few MB is in memory that may take huge pages.
int TableFromHugePages()
{
    if (!heap::BackWithHugePages())
        return 2;
    const std::size_t bytes = std::size_t(6) << 20;
    void* table = std::malloc(bytes);
    if (table == nullptr)
        return 3;
    std::memset(table, 1, bytes);
    const bool huge = HugePagesMayBackIt(reinterpret_cast<std::uintptr_t>(table) + bytes / 2);
    std::free(table);
    return huge ? 0 : 1;
}

} // namespace

// After it, a table of a few MB comes from huge pages: from the heap, not a
// mapping of its own, in the part of it advised so. The program sets the
// heap first thing in main; the test does it in a process started afresh,
// as the free blocks the tests before it left in the heap would be reused
// before the part it advises.
TEST(HugeHeap, TablesOfTheCalculationComeFromHugePages)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' allocator is not the C library's";
#endif
    if (!HugePagesOnRequest())
        GTEST_SKIP() << "this kernel gives no huge pages on request";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(TableFromHugePages()), testing::ExitedWithCode(0), "");
}
