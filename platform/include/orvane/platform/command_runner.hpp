// Runs a program with arguments and a time limit and collects what it wrote.
// No shell is involved: the arguments reach the program as they are. Any
// thread; each run blocks its caller until the program ends or the limit.
#pragma once

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::platform {

struct CommandOutput {
    bool succeeded = false;  // ended by itself with status 0
    std::string standard_output;
    std::string standard_error;
};

class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    // A program that could not be started, or that outran `limit` (it is
    // then killed), is an error text.
    virtual std::expected<CommandOutput, std::string> run(const std::filesystem::path& program,
                                                          const std::vector<std::string>& arguments,
                                                          std::chrono::milliseconds limit) = 0;
};

// What a started program gets besides the caller's environment.
struct SpawnSettings {
    // Variables set on top of the caller's (replacing a value it has).
    std::vector<std::pair<std::string, std::string>> environment;
    // Where the program starts; none: the caller's working folder.
    std::optional<std::filesystem::path> working_folder;
};

// posix_spawn with the two output streams read through pipes; each stream
// keeps at most `max_bytes` (the rest is read and dropped).
class SpawnCommandRunner final : public CommandRunner {
public:
    explicit SpawnCommandRunner(std::size_t max_bytes = 64 * 1024, SpawnSettings settings = {})
        : max_bytes_(max_bytes), settings_(std::move(settings)) {}
    std::expected<CommandOutput, std::string> run(const std::filesystem::path& program,
                                                  const std::vector<std::string>& arguments,
                                                  std::chrono::milliseconds limit) override;

private:
    std::size_t max_bytes_;
    SpawnSettings settings_;
};

}  // namespace orvane::platform
