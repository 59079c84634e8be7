/*
 * Reads small kernel files whole, within a byte cap, and parses their text. ReadSystemFile yields
 * "" unless it is sure it has the whole file. A caller then finds a keyed line with FindLine,
 * which walks the lines through ForEachLine, and parses the rest of that line with ReadNumber.
 */
#include "core/SystemFiles.h"

#include <algorithm>
#include <charconv>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string ReadSystemFile(const std::string& path, std::size_t most)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text;
    struct stat st {};
    bool whole = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // The files of /proc tell no size: read in steps, one past the most.
        std::size_t have = 0;
        while (have <= most) {
            // The buffer doubles from 4096 but never grows past most + 1, because one byte beyond
            // the cap is enough to show the file is too long. With most 65536 the sizes run 4096,
            // 8192 … 65536, 65537.
            text.resize(std::min(std::max<std::size_t>(2 * have, 4096), most + 1));
            const ssize_t got = ::read(fd, text.data() + have, text.size() - have);
            if (got <= 0) {
                // Only end of file (a read of 0) counts as complete; a read error leaves whole
                // false.
                whole = got == 0;
                break;
            }
            have += static_cast<std::size_t>(got);
        }
        text.resize(std::min(have, text.size()));
        // The loop exits with have = most + 1 when the file overran the cap.
        whole = whole && have <= most;
    }
    ::close(fd);
    return whole ? text : std::string();
}

bool ReadNumber(std::string_view text, std::uint64_t& value)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    std::uint64_t v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return false;
    value = v;
    return true;
}

bool FindLine(std::string_view text, std::string_view key, std::string_view& rest)
{
    bool found = false;
    ForEachLine(text, [&](std::string_view line) {
        if (!found && line.starts_with(key)) {
            rest = line.substr(key.size());
            found = true;
        }
    });
    return found;
}
