/*
 * Masks the home folder and account names in one line of log text. scrub_log_line first replaces
 * the home folder, in three spellings, with '~', then walks the result once and turns the path
 * segment after a users or home marker into '*'. The first pass needs the folder that
 * log_home_folder picks from the environment; the second works without it, so folders of other
 * accounts are masked as well.
 */
#include "orvane/shell/log/log_scrub.hpp"

#include <array>

#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"

namespace orvane::shell {

namespace {

char fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The subtraction is unsigned, so at must not exceed text.size().
bool equal_folded(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (fold(text[at + i]) != fold(word[i])) return false;
    return true;
}

// form must not be empty: an empty match would never move i forward.
std::string replace_all_folded(std::string_view text, std::string_view form) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (equal_folded(text, i, form)) {
            out += '~';
            i += form.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string replaced(std::string_view s, char from, char to) {
    std::string out(s);
    for (char& c : out)
        if (c == from) c = to;
    return out;
}

bool ends_name(char c) {
    return c == ' ' || c == '"' || c == '\'' || c == ')' || c == '/' || c == '\\' || c == '\n';
}

// Longest first: the doubled backslash of escaped text before the single one.
constexpr std::array<std::string_view, 4> kMarkers = {"users\\\\", "users\\", "users/", "home/"};

}  // namespace

// HOME is read when USERPROFILE is unset, empty or not valid UTF-8, not just when it is missing.
std::optional<std::string> log_home_folder(const i18n::Environment& env) {
    auto usable = [](const std::optional<std::string>& v) { return v && !v->empty() && base::is_valid_utf8(*v); };
    auto value = env.get("USERPROFILE");
    if (!usable(value)) value = env.get("HOME");
    if (!usable(value)) return std::nullopt;
    std::string home = *value;
    while (!home.empty() && (home.back() == '/' || home.back() == '\\')) home.pop_back();
    // "C:\" has become "C:" and "/" has become empty by now; replacing something that short would
    // hit unrelated text.
    if (home.size() <= 3) return std::nullopt;
    return home;
}

std::string scrub_log_line(std::string_view line, const std::optional<std::string>& home) {
    std::string text(line);
    if (home) {
        std::string backslashed = replaced(*home, '/', '\\');
        std::string escaped;
        for (char c : backslashed) {
            escaped += c;
            if (c == '\\') escaped += '\\';
        }
        text = replace_all_folded(text, escaped);
        text = replace_all_folded(text, backslashed);
        text = replace_all_folded(text, replaced(*home, '\\', '/'));
    }

    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // A marker counts only at the start of a path segment, so "myhome/x" is left as it is.
        const bool at_boundary = i == 0 || text[i - 1] == '\\' || text[i - 1] == '/';
        std::string_view marker;
        if (at_boundary)
            for (auto m : kMarkers)
                if (equal_folded(text, i, m)) {
                    marker = m;
                    break;
                }
        if (marker.empty()) {
            std::size_t step = base::decode_utf8_at(text, i).length;
            // A step of zero would keep the loop at the same byte forever.
            if (step == 0) step = 1;
            out.append(text, i, step);
            i += step;
            continue;
        }
        const std::size_t start = i + marker.size();
        std::size_t end = start;
        while (end < text.size() && !ends_name(text[end])) ++end;
        std::string_view name = std::string_view(text).substr(start, end - start);
        out.append(text, i, marker.size());
        const bool kept = name.empty() || name == "*" || name == "~" ||
                          (name.size() == 6 && equal_folded(name, 0, "public"));
        if (kept) out.append(name);
        else out += '*';
        // The character that ended the name is copied by the next round, where a slash also opens
        // a new segment.
        i = end;
    }
    return out;
}

}  // namespace orvane::shell
