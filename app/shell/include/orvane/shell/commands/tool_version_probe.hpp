// Asks one AI tool's program for its version ("--version", 5 s at most) for
// the tool detection, with a cache of answers shared by every probe of the
// process. Probes of different tools run on their own threads at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "orvane/platform/command_runner.hpp"

namespace orvane::shell {

// Program path → version (none when the program gave none; that is kept too).
// Paths that differ only in '\' and '/' are one entry.
class ToolVersionCache {
public:
    std::optional<std::optional<std::string>> find(const std::filesystem::path& program) const;
    void store(const std::filesystem::path& program, std::optional<std::string> version);

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::optional<std::string>> versions_;
};

struct ToolProbeRequest {
    std::optional<std::filesystem::path> program;  // none: the set-up did not find it
    std::uint8_t tool = 0;                         // copied into the answer
    std::uint16_t value = 0;                       // copied into the answer
};

struct ToolEntry {
    std::string detail;                  // always empty here
    std::optional<std::string> version;  // at most 80 characters
    bool found = false;
    bool second_flag = false;            // always false here
    std::uint8_t tool = 0;
    std::uint16_t value = 0;
    friend bool operator==(const ToolEntry&, const ToolEntry&) = default;
};

// The first line of `text` that is not empty once control characters are
// dropped and white space collapsed, cut to 80 characters.
std::optional<std::string> first_usable_line(std::string_view text);

ToolEntry probe_tool_version(const ToolProbeRequest& request, ToolVersionCache& cache,
                             platform::CommandRunner& runner);

}  // namespace orvane::shell
