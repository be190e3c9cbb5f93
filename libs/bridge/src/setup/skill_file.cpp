/*
 * Installs or refreshes a skill file in a tool's skills folder, but only where no file stands yet
 * or the one there carries Orvane's marker. Every path ends in a JSON answer with a status and the
 * file's path, so failures are returned and not thrown by this code's own checks.
 */
#include "setup/skill_file.hpp"

#include <fstream>
#include <iterator>

#include "orvane/bridge/guide_pages.hpp"
#include "orvane/base/io_kind.hpp"
#include "setup/settings_files.hpp"

namespace orvane::bridge::setup {

namespace fs = std::filesystem;

namespace {

// Checks sequence lengths and continuation bytes: 0xE2 shifted right by 4 is 14, so two bytes of
// the form 10xxxxxx must follow. Empty text passes.
bool is_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) return false;
        for (int k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += static_cast<std::size_t>(len);
    }
    return true;
}

}  // namespace

fs::path client_skills_folder(const AiTool& tool, const fs::path& home) {
    if (tool.id == "claude-code") return home / ".claude" / "skills";
    if (tool.id == "grok") return home / ".grok" / "skills";
    // Every other tool id, known or not, gets this common folder.
    return home / ".agents" / "skills";
}

nlohmann::ordered_json write_skill_file(const fs::path& skills_folder, const std::string& text,
                                        const base::Logger& log) {
    const auto folder = skills_folder / "orvane-todo";
    const auto path = folder / "SKILL.md";
    auto answer = [&](std::string_view status) { return nlohmann::ordered_json{{"status", status}, {"path", path.string()}}; };
    std::error_code ec;
    std::string_view outcome = "installed";
    // Looks at the entry itself, so a dangling link counts as present. Opening it then fails, and
    // it is left as the user's.
    if (fs::exists(fs::symlink_status(path, ec))) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return answer("kept_yours");
        const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) return answer("kept_yours");
        // Without the marker the file is the user's own.
        if (!is_utf8(old) || old.find(kSkillMarker) == std::string::npos) return answer("kept_yours");
        // A marked file is rewritten even if its text is already the same, and no backup is made.
        outcome = "updated";
    }
    fs::create_directories(folder, ec);
    if (ec) {
        log.warn("agent skill not written", {{"error", std::string(base::io_kind_name(ec))}});
        return answer("failed");
    }
    // The empty prefix makes the temporary name "SKILL.md.orvane-tmp", without a leading dot.
    if (auto written = write_settings_atomically(path, text, ""); !written) {
        log.warn("agent skill not written", {{"error", written.error()}});
        return answer("failed");
    }
    return answer(outcome);
}

}  // namespace orvane::bridge::setup
