/*
 * Turns an error reported by a page into one log line built from text of expected shapes. Kind and
 * name must be short plain words, the message must match one of a few known phrasings, and the
 * stack is reduced to script names with line and column. A part that fails its check becomes
 * "other" or is left out. The logging entry point cuts message and stack to length first, then
 * hands them to the report builder.
 */
#include "orvane/commands/page_error.hpp"

#include <array>
#include <vector>

#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"

namespace orvane::commands {

namespace {

bool ascii_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool acceptable_word(std::string_view s) {
    if (s.empty() || s.size() > 40) return false;
    for (char c : s)
        if (!ascii_alnum(c) && c != '-' && c != '_') return false;
    return true;
}

bool property_name(std::string_view s) {
    if (s.empty() || s.size() > 60) return false;
    for (char c : s)
        if (!ascii_alnum(c) && c != '$' && c != '.' && c != '_') return false;
    return true;
}

bool known_message_shape(std::string_view m) {
    static constexpr std::array<std::string_view, 4> wrapped = {
        "Cannot read properties of undefined (reading '", "Cannot read properties of null (reading '",
        "Cannot set properties of undefined (setting '", "Cannot set properties of null (setting '"};
    for (auto prefix : wrapped) {
        // The prefix ends in a quote, so a message made of the prefix and a lone ")" also ends in
        // "')". The size test refuses that overlap and keeps the length below from wrapping under
        // zero.
        if (m.starts_with(prefix) && m.ends_with("')") && m.size() >= prefix.size() + 2)
            return property_name(m.substr(prefix.size(), m.size() - prefix.size() - 2));
    }
    static constexpr std::array<std::string_view, 3> trailing = {" is not a function", " is not iterable",
                                                                 " is not defined"};
    for (auto suffix : trailing) {
        // "x.map is not a function" leaves "x.map", which passes, while "(intermediate value) is
        // not a function" fails on its brackets and spaces.
        if (m.ends_with(suffix)) return property_name(m.substr(0, m.size() - suffix.size()));
    }
    return false;
}

bool digits(std::string_view s) {
    if (s.empty() || s.size() > 7) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Cuts "x/assets/app.js:10:25" down to "app.js:10:25". Exactly two colons must remain after the
// last slash, and the file part must end in ".js", so a name followed by a query is refused.
std::optional<std::string> frame_of(std::string_view piece) {
    if (auto slash = piece.rfind('/'); slash != std::string_view::npos) piece = piece.substr(slash + 1);
    auto first = piece.find(':');
    if (first == std::string_view::npos) return std::nullopt;
    auto second = piece.find(':', first + 1);
    if (second == std::string_view::npos || piece.find(':', second + 1) != std::string_view::npos) return std::nullopt;
    auto file = piece.substr(0, first);
    auto line = piece.substr(first + 1, second - first - 1);
    auto column = piece.substr(second + 1);
    if (file.size() < 3 || file.size() > 40 || !file.ends_with(".js")) return std::nullopt;
    for (char c : file)
        if (!ascii_alnum(c) && c != '-' && c != '.' && c != '_') return std::nullopt;
    if (!digits(line) || !digits(column)) return std::nullopt;
    return std::string(piece);
}

// The first `limit` scalars of `text`.
std::string_view cut_chars(std::string_view text, std::size_t limit) {
    std::size_t count = 0;
    // Cuts at the byte where the next scalar starts, so a multi-byte character is never split.
    for (auto ch : base::Utf8View(text)) {
        if (count == limit) return text.substr(0, ch.byte);
        ++count;
    }
    return text;
}

}  // namespace

std::string page_error_report(std::string_view kind, std::string_view name, std::string_view message,
                              std::string_view stack) {
    std::string out = "kind=";
    out += acceptable_word(kind) ? kind : "other";
    out += " error=";
    out += acceptable_word(name) ? name : "other";
    if (known_message_shape(message)) {
        out += " message=\"";
        out += message;
        out += '"';
    }
    std::vector<std::string> frames;
    std::size_t start = 0;
    auto flush_piece = [&](std::size_t end) {
        if (end > start && frames.size() < 8) {
            if (auto f = frame_of(stack.substr(start, end - start))) frames.push_back(std::move(*f));
        }
    };
    for (auto ch : base::Utf8View(stack)) {
        if (frames.size() == 8) break;
        char32_t c = ch.scalar;
        if (c == U'(' || c == U')' || c == U'@' || base::is_white_space(c)) {
            flush_piece(ch.byte);
            // White space can take several bytes, so the next piece starts after the separator's
            // full length.
            start = ch.byte + ch.length;
        }
    }
    // The last piece has no separator behind it. With eight frames already kept this call adds
    // nothing.
    flush_piece(stack.size());
    if (!frames.empty()) {
        out += " at=";
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (i) out += ',';
            out += frames[i];
        }
    }
    return out;
}

void log_page_error(const base::Logger& log, std::string_view kind, std::string_view name, std::string_view message,
                    std::string_view stack) {
    // A message longer than this could not pass the shape check anyway, as names in it are held to
    // 60 characters.
    auto report = page_error_report(kind, name, cut_chars(message, 4000), cut_chars(stack, 4000));
    log.with_target("orvane_page").warn("page error " + report);
}

}  // namespace orvane::commands
