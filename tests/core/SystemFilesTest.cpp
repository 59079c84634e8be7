#include "core/SystemFiles.h"

#include "core/FakeSystem.h"
#include "support/ChildProcess.h"
#include "support/NonRegularFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// A file is read whole, however the kernel hands it out (a /proc file tells
// no size); what is no regular file, or longer than allowed, reads as "",
// and a pipe no one writes never blocks the read (in a child, bounded).
TEST(SystemFiles, ReadWholeOrNotAtAll)
{
    FakeSystem system;
    ASSERT_FALSE(system.Root().empty());
    const std::string& root = system.Root();
    const std::string lines(10000, 'x');
    system.Write("/long", lines);
    system.Write("/dir/x", "");
    ASSERT_TRUE(nonregular::MakePipe(root + "/pipe"));

    EXPECT_EQ(ReadSystemFile(root + "/long", 10000), lines);
    EXPECT_EQ(ReadSystemFile(root + "/long", 9999), "");
    EXPECT_EQ(ReadSystemFile(root + "/dir"), "");
    EXPECT_EQ(ReadSystemFile(root + "/missing"), "");
    EXPECT_EQ(RunInChild([&] { return ReadSystemFile(root + "/pipe").empty() ? 0 : 1; }, 10), "exit 0");
    EXPECT_NE(ReadSystemFile("/proc/self/status").find("VmSize:"), std::string::npos);
}

// A figure is digits alone, blanks around them; anything else leaves the
// value as it was.
TEST(SystemFiles, NumbersAsTheKernelWritesThem)
{
    struct Case {
        const char* text;
        bool read;
        std::uint64_t value;
    };
    const Case cases[] = {{"123\n", true, 123},     {" \t42 ", true, 42},  {"max\n", false, 7},
                          {"-1\n", false, 7},       {"12abc", false, 7},   {"", false, 7},
                          {"1 2", false, 7},        {"18446744073709551615", true, 18446744073709551615ull},
                          {"18446744073709551616", false, 7}};
    for (const Case& c : cases) {
        std::uint64_t v = 7;
        EXPECT_EQ(ReadNumber(c.text, v), c.read) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}
