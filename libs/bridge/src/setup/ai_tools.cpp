/*
 * Finds the program of a command-line AI tool, runs it under a time limit and boils its output
 * down to one readable line. find_program gives the path that run_program takes, and run_program
 * turns a failed run into a kind the caller can tell apart. output_detail decodes the bytes to
 * code points first, so that escape sequences, control characters and the length are handled per
 * character, then encodes the chosen line as UTF-8 again.
 */
#include "setup/ai_tools.hpp"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace orvane::bridge::setup {

namespace fs = std::filesystem;

namespace {

// A variable set to nothing counts as unset; an empty HOME would otherwise make the folders built
// from it relative to the working directory.
std::optional<fs::path> env_path(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return fs::path(v);
}

bool runnable_file(const fs::path& p) {
    std::error_code ec;
    // Directories pass the X_OK test too, so the check for a regular file is needed. The
    // error_code overload returns false instead of throwing.
    return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

// Code points of the text, the invalid bytes as U+FFFD.
std::u32string decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 110xxxxx is 2, 1110xxxx is 3, 11110xxx is 4, and 0 marks
        // a byte that can't start a character. For E2 82 AC the length is 3, and cp goes from 2 to
        // 0x82 to 0x20AC, the euro sign.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
        // Checked before the loop, so a sequence cut off at the end isn't read past the text.
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so what follows a broken lead byte is looked at afresh: C3
            // 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// The reverse of decode: U+20AC falls in the three-byte branch and becomes E2 82 AC.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Line feed is missing because output_detail has already split the text at it.
bool is_space(char32_t c) { return c == ' ' || c == '\t' || c == 0x0B || c == 0x0C || c == '\r' || c == 0xA0; }

}  // namespace

// The pointer goes into the constant table, so it stays valid; an unknown id gives null.
const AiTool* find_ai_tool(std::string_view id) {
    for (const auto& t : kAiTools)
        if (t.id == id) return &t;
    return nullptr;
}

std::optional<fs::path> find_program(std::string_view command) {
    std::vector<fs::path> folders;
    if (const char* path = std::getenv("PATH")) {
        std::stringstream entries{std::string(path)};
        std::string entry;
        // Relative and empty entries are skipped, so the result doesn't depend on the working
        // directory.
        while (std::getline(entries, entry, ':'))
            if (!entry.empty() && entry.front() == '/') folders.emplace_back(entry);
    }
    const auto home = env_path("HOME");
    // Added after PATH, so a program found there wins over one in these folders.
    if (home) folders.push_back(*home / ".local" / "bin");
    if (const auto npm = env_path("NPM_CONFIG_PREFIX")) folders.push_back(*npm / "bin");
    if (home) folders.push_back(*home / ".grok" / "bin");
    for (const auto& folder : folders) {
        const auto candidate = folder / std::string(command);
        if (runnable_file(candidate)) return candidate;
    }
    return std::nullopt;
}

RunOutcome run_program(platform::CommandRunner& runner, const fs::path& program,
                       const std::vector<std::string>& arguments, std::chrono::seconds limit) {
    std::error_code ec;
    // Asked before the run, so that a missing program isn't reported as a run that failed.
    if (!fs::exists(program, ec)) return RunError{RunFailure::not_found, {}};
    // The steady clock isn't moved by changes to the system time, which could otherwise make a
    // failure look like an overrun.
    const auto began = std::chrono::steady_clock::now();
    auto out = runner.run(program, arguments, limit);
    if (out) return std::move(*out);
    // The runner ends an overrun itself; only the clock tells the two apart.
    if (std::chrono::steady_clock::now() - began >= limit) return RunError{RunFailure::timed_out, out.error()};
    return RunError{RunFailure::failed, out.error()};
}

std::optional<std::string> output_detail(std::string_view bytes) {
    const auto text = decode(bytes);
    std::u32string clean;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != 0x1B) {
            clean.push_back(text[i]);
            continue;
        }
        // For ESC [ 3 1 m, j stops at "m" and the loop goes on after it. A sequence with no final
        // character swallows the rest of the text; an ESC without "[" is dropped alone.
        if (i + 1 < text.size() && text[i + 1] == '[') {
            std::size_t j = i + 2;
            while (j < text.size() && !(text[j] >= 0x40 && text[j] <= 0x7E)) ++j;
            i = j;  // the final character goes too
        }
    }
    std::size_t start = 0;
    // start may equal the size, for an empty last line; the step past end then finishes the loop.
    while (start <= clean.size()) {
        auto end = clean.find(U'\n', start);
        if (end == std::u32string::npos) end = clean.size();
        std::u32string line;
        for (std::size_t k = start; k < end; ++k) {
            const char32_t c = clean[k];
            if (c <= 31 && c != '\t') continue;
            if (c >= 127 && c <= 159) continue;
            line.push_back(c == '\t' ? U' ' : c);
        }
        std::string out;
        std::size_t chars = 0;
        bool pending_space = false;
        for (const char32_t c : line) {
            if (is_space(c)) {
                // A space is only remembered here and written before the next visible character,
                // so leading and trailing ones vanish and runs become one.
                pending_space = !out.empty();
                continue;
            }
            if (chars >= 300) break;
            if (pending_space) {
                if (++chars > 300) break;
                out += ' ';
                pending_space = false;
            }
            append_utf8(out, c);
            ++chars;
        }
        // Lines left empty, such as those with only colour codes, are passed over for the next
        // one.
        if (!out.empty()) return out;
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace orvane::bridge::setup
