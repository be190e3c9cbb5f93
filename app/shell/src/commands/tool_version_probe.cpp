/*
 * Finds a tool's version by running it with --version, and remembers the answer for each program
 * path. A probe asks the cache first; on a miss it runs the program, takes the first line with
 * visible text and stores the result. A missing version is stored too, so a program that gave none
 * is not run again through the same cache.
 */
#include "orvane/shell/commands/tool_version_probe.hpp"

#include <chrono>

#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"

namespace orvane::shell {
namespace {

constexpr std::size_t kMaxVersionChars = 80;

// One key per path whichever separator it was written with.
std::string cache_key(const std::filesystem::path& program) {
    std::string key;
    bool last_was_separator = false;
    for (char c : program.string()) {
        const bool separator = c == '/' || c == '\\';
        // Repeated separators collapse into one, so tools\\bin//git and tools/bin/git share a key.
        if (separator && last_was_separator) continue;
        key += separator ? '/' : c;
        last_was_separator = separator;
    }
    // A trailing slash is dropped, but a path that is only a slash keeps it.
    if (key.size() > 1 && key.back() == '/') key.pop_back();
    return key;
}

bool is_control(char32_t c) { return c < 32 || (c >= 127 && c <= 159); }

// Tidies one line: leading and trailing white space goes, inner runs become one space, and at most
// 80 characters are kept. A line with nothing left gives no value.
std::optional<std::string> usable(std::string_view line) {
    std::string kept;
    bool pending_space = false;
    std::size_t chars = 0;
    for (const auto ch : base::Utf8View(line)) {
        // This test comes before the one for white space, so a tab is removed without leaving a
        // space.
        if (is_control(ch.scalar)) continue;
        if (base::is_white_space(ch.scalar)) {
            // A space is only noted here and written when another character follows; before the
            // first character it is not noted at all.
            pending_space = !kept.empty();
            continue;
        }
        if (pending_space) {
            if (chars == kMaxVersionChars) break;
            kept += ' ';
            ++chars;
            pending_space = false;
        }
        if (chars == kMaxVersionChars) break;
        // Malformed input becomes the replacement character and counts as one character towards
        // the limit.
        kept.append(ch.valid ? line.substr(ch.byte, ch.length) : std::string_view("\xEF\xBF\xBD"));
        ++chars;
    }
    if (kept.empty()) return std::nullopt;
    return kept;
}

}  // namespace

std::optional<std::optional<std::string>> ToolVersionCache::find(const std::filesystem::path& program) const {
    std::lock_guard lock(mutex_);
    auto it = versions_.find(cache_key(program));
    // An empty outer value means the program was never probed; an empty inner one means it was
    // probed and gave no version.
    if (it == versions_.end()) return std::nullopt;
    return it->second;
}

void ToolVersionCache::store(const std::filesystem::path& program, std::optional<std::string> version) {
    std::lock_guard lock(mutex_);
    versions_[cache_key(program)] = std::move(version);
}

std::optional<std::string> first_usable_line(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further line break the end is the end of the text. A CR LF pair yields an
        // empty line in between, which usable() rejects, so it needs no special case.
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (auto line = usable(text.substr(start, end - start))) return line;
        if (end == text.size()) break;
        start = end + 1;
    }
    return std::nullopt;
}

ToolEntry probe_tool_version(const ToolProbeRequest& request, ToolVersionCache& cache,
                             platform::CommandRunner& runner) {
    ToolEntry entry;
    entry.tool = request.tool;
    entry.value = request.value;
    if (!request.program) return entry;
    // Having a program path is what counts as found, even if running it fails below.
    entry.found = true;
    if (auto cached = cache.find(*request.program)) {
        entry.version = *cached;
        return entry;
    }
    // The cache is not held while the program runs: two probes of one
    // program may both run it, and the later answer stays.
    std::optional<std::string> version;
    auto ran = runner.run(*request.program, {"--version"}, std::chrono::seconds(5));
    if (ran && ran->succeeded) {
        version = first_usable_line(ran->standard_output);
        // Standard error is read only when standard output had no usable line. A failed run skips
        // both and leaves the version empty.
        if (!version) version = first_usable_line(ran->standard_error);
    }
    cache.store(*request.program, version);
    entry.version = std::move(version);
    return entry;
}

}  // namespace orvane::shell
