// Orvane's skill in an AI tool's skills folder: "orvane-todo/SKILL.md",
// replaced only when it carries Orvane's marker line, so a user's own file
// of that name stays. Written like the settings files: flushed, then
// renamed into place.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "orvane/base/log.hpp"
#include "setup/ai_tools.hpp"

namespace orvane::bridge::setup {

// installed, updated, kept_yours or failed, and the file's path.
nlohmann::ordered_json write_skill_file(const std::filesystem::path& skills_folder, const std::string& text,
                                        const base::Logger& log);

std::filesystem::path client_skills_folder(const AiTool& tool, const std::filesystem::path& home);

}  // namespace orvane::bridge::setup
