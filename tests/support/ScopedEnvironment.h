/*
 * Each name's earlier value is saved before setenv overwrites it, and a name that was unset is
 * saved as nullopt. The destructor walks the saved entries in reverse, so a name listed twice ends
 * with the value it had before the first entry. Copying is deleted so the restore runs once.
 */
#pragma once
// Environment variables set for the life of the object, then as they were.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using Variables = std::vector<std::pair<std::string, std::string>>;

class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const Variables& set)
    {
        for (const auto& [name, value] : set) {
            // getenv's pointer is copied into a string at once, because the setenv that follows
            // may invalidate it.
            const char* old = std::getenv(name.c_str());
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~ScopedEnvironment()
    {
        for (auto s = saved_.rbegin(); s != saved_.rend(); ++s)
            s->second ? setenv(s->first.c_str(), s->second->c_str(), 1) : unsetenv(s->first.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
