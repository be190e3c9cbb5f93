// The four command-line AI tools Orvane can set itself up in, how their
// programs are found on this computer, how a run of one is told apart
// (not there, overran, failed), and the one-line detail the page shows of
// what a program said. Blocking; any thread.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "orvane/platform/command_runner.hpp"

namespace orvane::bridge::setup {

struct AiTool {
    std::string_view id, display_name, command;
};

inline constexpr std::array<AiTool, 4> kAiTools = {{
    {"claude-code", "Claude Code", "claude"},
    {"codex", "Codex CLI", "codex"},
    {"gemini-cli", "Gemini CLI", "gemini"},
    {"grok", "Grok Build", "grok"},
}};

const AiTool* find_ai_tool(std::string_view id);

// The absolute PATH entries in order, then ~/.local/bin, npm's global bin
// ($NPM_CONFIG_PREFIX/bin) and ~/.grok/bin: the first executable file.
std::optional<std::filesystem::path> find_program(std::string_view command);

enum class RunFailure { not_found, timed_out, failed };
struct RunError {
    RunFailure kind = RunFailure::failed;
    std::string text;
};
using RunOutcome = std::variant<platform::CommandOutput, RunError>;

RunOutcome run_program(platform::CommandRunner& runner, const std::filesystem::path& program,
                       const std::vector<std::string>& arguments, std::chrono::seconds limit);

// The first line left once escape sequences and control characters are
// gone, white space collapsed, at most 300 characters.
std::optional<std::string> output_detail(std::string_view bytes);

}  // namespace orvane::bridge::setup
