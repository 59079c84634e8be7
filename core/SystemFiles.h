#pragma once
// The small files of /proc and /sys the program reads its limits from. They
// are outside input: a file that cannot be read, is no regular file (a pipe
// would block the read), or is longer than such a file ever is, reads as "",
// and a figure not as the kernel writes it as none.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The whole file, at most `most` bytes of it ("" beyond).
std::string ReadSystemFile(const std::string& path, std::size_t most = 64 << 10);

// Digits, blanks around them and nothing else: false otherwise (the value
// then unchanged).
bool ReadNumber(std::string_view text, std::uint64_t& value);

// The rest of the first line starting with key ("MemAvailable:" of
// /proc/meminfo, "inactive_file " of memory.stat); false when none does.
bool FindLine(std::string_view text, std::string_view key, std::string_view& rest);

// Calls each(line) for the lines of a text, without their ends.
template <class Each>
void ForEachLine(std::string_view text, const Each& each)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        each(text.substr(at, end - at));
        at = end + 1;
    }
}
