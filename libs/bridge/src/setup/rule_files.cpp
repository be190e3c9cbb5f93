/*
 * Puts a standing rule into AI tools' rule files, replaces it and takes it out again. A target
 * says where the rule goes and whether it is a marked block in a shared file or a whole file. The
 * block functions work on text in memory: one finds the byte ranges, and the put and remove
 * functions edit by them. apply_agent_rule does the disk work around them: it reads the file,
 * decides whether it may be touched, backs up a shared file before changing it and writes the
 * result atomically.
 */
#include "setup/rule_files.hpp"

#include <fstream>
#include <iterator>

#include "orvane/bridge/guide_pages.hpp"
#include "setup/settings_files.hpp"

namespace orvane::bridge::setup {

namespace fs = std::filesystem;

namespace {

// Blocks already on disk are found by this exact text, byte for byte. If it changes, blocks
// written with the old wording are no longer recognised, and an install adds a second one.
constexpr std::string_view kStart = "<!-- orvane-todo:start (added by Orvane; edits inside are replaced on reconnect) -->";
constexpr std::string_view kEnd = "<!-- orvane-todo:end -->";
constexpr std::string_view kHeading = "## Orvane - To Do";
constexpr std::string_view kLead = "When the orvane-todo tools are available:";

// One CRLF anywhere makes the whole file count as CRLF; empty text gets a plain line feed.
std::string line_end_of(std::string_view text) { return text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n"; }

// Ends at the end marker with no line break, just as the ranges from find_rule_blocks do, so a
// block can be swapped without adding or losing a line.
std::string block_text(const std::string& nl) {
    return std::string(kStart) + nl + std::string(kHeading) + nl + std::string(kLead) + " " + std::string(kDefaultRule) +
           nl + nl + std::string(kEnd);
}

std::string own_file_text(bool front_matter) {
    const std::string header =
        front_matter ? "---\ntrigger: always_on\ndescription: Orvane - To Do is the user's to-do list\n---\n" : "";
    // The front matter has to be the first thing in the file, so the marker comes after it.
    // apply_agent_rule looks for that marker to tell an own file from a user's.
    return header + std::string(kSkillMarker) + "\n# Orvane - To Do\n\n" + std::string(kLead) + " " + std::string(kDefaultRule) +
           "\n";
}

// The line after the break at `at`, and where its content ends.
std::optional<std::pair<std::string_view, std::size_t>> line_after(std::string_view text, std::size_t at) {
    std::size_t from;
    if (text.substr(at).starts_with("\r\n"))
        from = at + 2;
    else if (text.substr(at).starts_with("\n"))
        from = at + 1;
    else
        return std::nullopt;
    auto end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    auto line = text.substr(from, end - from);
    std::size_t stop = end;
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
        --stop;
    }
    return std::pair{line, stop};
}

std::string cut_block(std::string_view text, std::pair<std::size_t, std::size_t> r, const std::string& nl) {
    std::string before(text.substr(0, r.first));
    std::string_view after = text.substr(r.second);
    // Undoes the spacing put_rule_block adds: "A\n" became "A\n\n<block>\n", and dropping one
    // break on each side of the cut gives "A\n" again.
    if (before.ends_with(nl + nl)) before.resize(before.size() - nl.size());
    if (after.starts_with(nl)) after.remove_prefix(nl.size());
    return before + std::string(after);
}

bool is_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the sequence length, and 0 marks a byte that can't start
        // one. 0xC3 shifted right by 5 is 6, so one continuation byte must follow; 0xFF, which
        // opens a UTF-16 byte order mark, gives 0.
        const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) return false;
        for (int k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += static_cast<std::size_t>(len);
    }
    return true;
}

}  // namespace

std::optional<RuleTarget> cli_rule_target(const AiTool& tool, const fs::path& home) {
    if (tool.id == "claude-code") return RuleTarget{false, home / ".claude" / "rules" / "orvane-todo.md"};
    if (tool.id == "codex") return RuleTarget{true, home / ".codex" / "AGENTS.md"};
    if (tool.id == "grok") return RuleTarget{false, home / ".grok" / "rules" / "orvane-todo.md"};
    return std::nullopt;
}

std::optional<RuleTarget> desktop_rule_target(std::string_view app, const fs::path& home) {
    std::error_code ec;
    if (app != "antigravity" || !fs::is_directory(home / ".gemini" / "config", ec)) return std::nullopt;
    return RuleTarget{false, home / ".gemini" / "config" / "rules" / "orvane-todo.md", true};
}

// Ranges are half open, ascending and never overlap, because each search starts where the last
// block stopped. The callers rely on this when they cut from the back.
std::vector<std::pair<std::size_t, std::size_t>> find_rule_blocks(std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    std::size_t at = 0;
    for (;;) {
        const auto start = text.find(kStart, at);
        if (start == std::string_view::npos) return out;
        const auto next = text.find(kStart, start + kStart.size());
        const auto limit = next == std::string_view::npos ? text.size() : next;
        // The end marker is sought only up to the next start marker. Otherwise a block that lost
        // its end would run on to the end of a later block and take the user's text in between
        // with it.
        const auto end = text.substr(0, limit).find(kEnd, start + kStart.size());
        // With neither an end marker nor the known heading below, the range covers the start
        // marker alone and the lines after it stay.
        std::size_t stop = start + kStart.size();
        if (end != std::string_view::npos) {
            stop = end + kEnd.size();
        } else if (auto h = line_after(text, stop); h && h->first == kHeading) {
            // Orvane writes the rule right under the heading, with the empty
            // line after it; a rule after one empty line counts too.
            stop = h->second;
            auto is_lead = [](std::string_view l) { return l.size() > 40 && l.starts_with(kLead); };
            auto next_line = line_after(text, stop);
            bool blank_before = false;
            if (next_line && next_line->first.empty()) {
                if (auto after_blank = line_after(text, next_line->second); after_blank && is_lead(after_blank->first)) {
                    blank_before = true;
                    next_line = after_blank;
                }
            }
            if (next_line && is_lead(next_line->first)) {
                stop = next_line->second;
                if (!blank_before)
                    if (auto blank = line_after(text, stop); blank && blank->first.empty()) stop = blank->second;
            }
        }
        out.emplace_back(start, stop);
        at = stop;
    }
}

std::string put_rule_block(const std::optional<std::string>& text) {
    const std::string t = text.value_or("");
    const std::string nl = line_end_of(t);
    auto blocks = find_rule_blocks(t);
    if (!blocks.empty()) {
        std::string out = t;
        // Later blocks go first, from the back, so the offsets of those before them still hold.
        // With three blocks, 2 and then 1 are cut, and block 0 is replaced in place.
        for (std::size_t i = blocks.size(); i-- > 1;) out = cut_block(out, blocks[i], nl);
        const auto first = blocks.front();
        return out.substr(0, first.first) + block_text(nl) + out.substr(first.second);
    }
    if (t.find_first_not_of(" \t\r\n") == std::string::npos) return block_text(nl) + nl;
    // Fills up to exactly one empty line before the block: "A" gets two breaks, "A\n" one and
    // "A\n\n" none.
    std::string sep = t.ends_with(nl + nl) ? "" : t.ends_with(nl) ? nl : nl + nl;
    return t + sep + block_text(nl) + nl;
}

std::optional<std::string> remove_rule_blocks(std::string_view text) {
    const std::string nl = line_end_of(text);
    const auto blocks = find_rule_blocks(text);
    if (blocks.empty()) return std::nullopt;
    std::string out(text);
    for (std::size_t i = blocks.size(); i-- > 0;) out = cut_block(out, blocks[i], nl);
    return out;
}

// With install false, a file that is missing, unreadable, not UTF-8 or without Orvane's marker
// gives no answer at all. With install true each of these cases does get a status.
std::optional<nlohmann::ordered_json> apply_agent_rule(const RuleTarget& target, bool install, std::string_view owner,
                                                       const fs::path& backups, const base::Logger& log) {
    using Answer = std::optional<nlohmann::ordered_json>;
    auto answer = [&](std::string_view status) -> Answer {
        return nlohmann::ordered_json{{"owner", owner}, {"status", status}, {"path", target.path.string()}};
    };
    auto failed = [&](const std::string& error) -> Answer {
        log.warn("Orvane's rule couldn't be written", {{"owner", owner}, {"error", error}});
        return answer("failed");
    };
    auto write = [&](const std::string& bytes) -> std::expected<void, std::string> {
        std::error_code ec;
        fs::create_directories(target.path.parent_path(), ec);
        if (ec) return std::unexpected(ec.message());
        // Through a link, the target is written beside itself and renamed.
        return write_settings_atomically(target.path, bytes);
    };
    std::error_code ec;
    if (!fs::exists(target.path, ec)) {
        if (!install) return std::nullopt;
        // exists() follows links, so a link whose target is gone looks missing here. It is
        // reported as a failure instead of being treated as a new file.
        if (fs::is_symlink(fs::symlink_status(target.path, ec))) return failed("the file is gone");
        auto w = write(target.block ? put_rule_block(std::nullopt) : own_file_text(target.front_matter));
        return w ? answer("installed") : failed(w.error());
    }
    std::ifstream in(target.path, std::ios::binary);
    if (!in) return install ? failed("can't read the file") : std::nullopt;
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!is_utf8(old)) return install ? answer("kept_yours") : std::nullopt;
    if (!target.block) {
        if (old.find(kSkillMarker) == std::string::npos) return install ? answer("kept_yours") : std::nullopt;
        if (!install) {
            // Deletes the directory entry itself: if the path is a link, the link goes and its
            // target stays.
            fs::remove(target.path, ec);
            return ec ? failed(ec.message()) : answer("removed");
        }
        auto w = write(own_file_text(target.front_matter));
        return w ? answer("updated") : failed(w.error());
    }
    std::string updated;
    std::string_view status;
    if (install) {
        updated = put_rule_block(old);
        // The status comes from the old text, since after put_rule_block there is always a block
        // to find.
        status = find_rule_blocks(old).empty() ? "installed" : "updated";
    } else {
        auto cut = remove_rule_blocks(old);
        if (!cut) return std::nullopt;
        updated = std::move(*cut);
        status = "removed";
    }
    // When the block is already current, the file is neither backed up nor rewritten, yet the
    // status is still reported.
    if (updated == old) return answer(status);
    // The backup must succeed before the shared file is touched; if it fails, the file stays as it
    // was.
    if (auto kept = backup_settings_file(backups, owner, target.path, old); !kept) return failed(kept.error());
    auto w = write(updated);
    return w ? answer(status) : failed(w.error());
}

}  // namespace orvane::bridge::setup
