// Orvane's standing instruction in an AI tool's rule file: a marked block
// inside a file the user shares with Orvane (Codex's AGENTS.md), or a file
// of Orvane's own in a rules folder. Text outside the markers is never
// changed; a file that isn't Orvane's is left alone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/log.hpp"
#include "setup/ai_tools.hpp"

namespace orvane::bridge::setup {

struct RuleTarget {
    bool block = false;  // a marked block in a shared file; else an own file
    std::filesystem::path path;
    bool front_matter = false;  // an own file that starts with the rules header
};

std::optional<RuleTarget> cli_rule_target(const AiTool& tool, const std::filesystem::path& home);
// Antigravity's rules folder, when its config folder is there.
std::optional<RuleTarget> desktop_rule_target(std::string_view app, const std::filesystem::path& home);

// Byte ranges of Orvane's blocks, in text order; a block whose end marker
// was lost ends after the lines Orvane writes, as far as they are there.
std::vector<std::pair<std::size_t, std::size_t>> find_rule_blocks(std::string_view text);
// One block, in the place of the first, or added after one empty line.
std::string put_rule_block(const std::optional<std::string>& text);
// None when the text holds no block.
std::optional<std::string> remove_rule_blocks(std::string_view text);

// {"owner", "status", "path"}: installed, updated, kept_yours, removed or
// failed; none when there was nothing to remove.
std::optional<nlohmann::ordered_json> apply_agent_rule(const RuleTarget& target, bool install, std::string_view owner,
                                                       const std::filesystem::path& backups, const base::Logger& log);

}  // namespace orvane::bridge::setup
