/*
 * Checks the spelling of a keyboard shortcut such as "Ctrl+Shift+F5", ignoring case. The text is
 * split at each plus sign; every word but the last must be a modifier and the last must be a key.
 * Nothing is registered here.
 */
#include "orvane/platform/global_shortcut.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace orvane::platform {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool is_modifier(std::string_view word) {
    static constexpr std::array<std::string_view, 12> names = {
        "commandorcontrol", "cmdorctrl", "control", "ctrl", "shift", "alt",
        "option", "altgr", "super", "meta", "command", "cmd"};
    auto w = lower(word);
    return std::ranges::find(names, w) != names.end();
}

bool is_key(std::string_view word) {
    auto w = lower(word);
    if (w.size() == 1) return std::isalnum(static_cast<unsigned char>(w[0])) || std::string_view("`-=[]\\;',./").find(w[0]) != std::string_view::npos;
    // "f12" builds 1, then 12, and passes; "f25" is out of range. A lone "f" was already taken as
    // a letter above.
    if (w.size() >= 2 && w.size() <= 3 && w[0] == 'f') {
        int n = 0;
        for (char c : w.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            n = n * 10 + (c - '0');
        }
        return n >= 1 && n <= 24;
    }
    static constexpr std::array<std::string_view, 24> names = {
        "space", "enter", "return", "tab", "backspace", "delete", "insert", "escape", "esc",
        "home", "end", "pageup", "pagedown", "up", "down", "left", "right", "arrowup",
        "arrowdown", "arrowleft", "arrowright", "plus", "printscreen", "capslock"};
    return std::ranges::find(names, w) != names.end();
}

}  // namespace

// A key alone is valid, a modifier alone is not.
bool is_valid_shortcut(std::string_view text) {
    if (text.empty()) return false;
    std::size_t start = 0;
    bool key_seen = false;
    // The bound includes text.size() so that "ctrl+" yields an empty last word and is refused.
    // "ctrl++" fails likewise; that key is written "plus".
    while (start <= text.size()) {
        auto end = text.find('+', start);
        auto word = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        bool last = end == std::string_view::npos;
        if (word.empty()) return false;
        if (last) key_seen = is_key(word);
        else if (!is_modifier(word)) return false;
        if (last) break;
        start = end + 1;
    }
    return key_seen;
}

}  // namespace orvane::platform
