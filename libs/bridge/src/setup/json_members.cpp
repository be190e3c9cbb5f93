/*
 * Splits a JSON object into its top-level members without reformatting a value, and joins such
 * members into text again. A cursor finds where each key and value begins and ends by following
 * strings and nesting alone; nlohmann::json then judges the slice, so the loose scan never decides
 * what is valid JSON. Reading stops at the first error, described from where the cursor stands at
 * that moment. Writing takes its indent unit from the caller, and the detector can derive one from
 * existing text.
 */
#include "setup/json_members.hpp"

#include <nlohmann/json.hpp>

namespace orvane::bridge::setup {

namespace {

class Reader {
public:
    explicit Reader(std::string_view t) : t_(t) {}

    // Turns the cursor's byte offset into a place for people by walking the text again from its
    // start. UTF-8 continuation bytes (10xxxxxx) add no column, so a two-byte letter such as "é"
    // counts as one.
    std::string error() const {
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < pos_ && i < t_.size(); ++i) {
            if (t_[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(t_[i]) & 0xC0) != 0x80) {
                ++column;
            }
        }
        return "not plain JSON (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
    }
    void blanks() {
        while (pos_ < t_.size() && (t_[pos_] == ' ' || t_[pos_] == '\t' || t_[pos_] == '\n' || t_[pos_] == '\r')) ++pos_;
    }
    bool take(char c) {
        if (pos_ < t_.size() && t_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool at(char c) const { return pos_ < t_.size() && t_[pos_] == c; }
    bool done() const { return pos_ >= t_.size(); }

    // One string token, escapes and all; false when it doesn't close.
    bool string_token() {
        if (!take('"')) return false;
        while (pos_ < t_.size()) {
            const char c = t_[pos_++];
            if (c == '\\') {
                // The byte after a backslash is skipped unseen, so an escaped quote doesn't close
                // the string. Whether the escape itself is valid is left to the parser.
                if (pos_ >= t_.size()) return false;
                ++pos_;
            } else if (c == '"') {
                return true;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                // Steps back onto the raw control character, so that error() points at it and not
                // past it.
                --pos_;
                return false;
            }
        }
        return false;
    }
    // One value's extent: strings and nesting followed, checked afterwards.
    bool value_token() {
        if (at('"')) return string_token();
        if (at('{') || at('[')) {
            int depth = 0;
            while (pos_ < t_.size()) {
                if (at('"')) {
                    if (!string_token()) return false;
                    continue;
                }
                const char c = t_[pos_++];
                // Both kinds of bracket share one depth count, so "[1}" gets through here and is
                // refused by the accept() call in read_json_members.
                if (c == '{' || c == '[') ++depth;
                if (c == '}' || c == ']') {
                    if (--depth == 0) return true;
                }
            }
            return false;
        }
        const auto start = pos_;
        while (pos_ < t_.size() && t_[pos_] != ',' && t_[pos_] != '}' && t_[pos_] != ' ' && t_[pos_] != '\t' &&
               t_[pos_] != '\n' && t_[pos_] != '\r')
            ++pos_;
        // An empty extent is a failure: in {"a":} the scan stops at once on the brace.
        return pos_ > start;
    }
    std::size_t pos() const { return pos_; }
    void seek(std::size_t p) { pos_ = p; }
    std::string_view slice(std::size_t from) const { return t_.substr(from, pos_ - from); }

private:
    std::string_view t_;
    std::size_t pos_ = 0;
};

}  // namespace

// Members come out in text order, and a repeated key gives one entry for each time it occurs. An
// empty object gives an empty list.
std::expected<std::vector<JsonMember>, std::string> read_json_members(std::string_view text) {
    Reader r(text);
    std::vector<JsonMember> out;
    r.blanks();
    if (!r.take('{')) return std::unexpected(r.error());
    r.blanks();
    if (!r.take('}')) {
        for (;;) {
            r.blanks();
            const auto key_from = r.pos();
            if (!r.string_token()) return std::unexpected(r.error());
            const auto key = nlohmann::json::parse(r.slice(key_from), nullptr, false);
            if (!key.is_string()) {
                // The scan has already passed the key, so the cursor goes back for the error to
                // name the key's start.
                r.seek(key_from);
                return std::unexpected(r.error());
            }
            r.blanks();
            if (!r.take(':')) return std::unexpected(r.error());
            r.blanks();
            const auto value_from = r.pos();
            if (!r.value_token() || !nlohmann::json::accept(r.slice(value_from))) {
                r.seek(value_from);
                return std::unexpected(r.error());
            }
            out.push_back({key.get<std::string>(), std::string(r.slice(value_from)), true});
            r.blanks();
            // After a comma the loop demands another key, so {"a":1,} fails at the closing brace.
            if (r.take(',')) continue;
            if (r.take('}')) break;
            return std::unexpected(r.error());
        }
    }
    r.blanks();
    if (!r.done()) return std::unexpected(r.error());
    return out;
}

std::string detect_json_indent(std::string_view text) {
    const auto from = text.find_first_not_of(" \t\r\n");
    if (from == std::string_view::npos || text[from] != '{') return "  ";
    auto rest = text.substr(from + 1);
    if (rest.starts_with("\r\n"))
        rest.remove_prefix(2);
    else if (rest.starts_with("\n"))
        rest.remove_prefix(1);
    else
        return "  ";
    const auto run = rest.find_first_not_of(" \t");
    // With "{\n    \"a\": 1}" the unit is four spaces. A blank line right after the brace gives an
    // empty run, hence the two-space default.
    const auto unit = rest.substr(0, run == std::string_view::npos ? rest.size() : run);
    return unit.empty() ? "  " : std::string(unit);
}

std::string write_json_members(const std::vector<JsonMember>& members, std::string_view unit, unsigned depth) {
    if (members.empty()) return "{}";
    std::string pad;
    // Members sit one level deeper than their object: with a two-space unit and depth 1 they get
    // four spaces and the closing brace two. The opening brace gets none, since the caller has
    // already placed it.
    for (unsigned i = 0; i <= depth; ++i) pad += unit;
    std::string out = "{\n";
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto& m = members[i];
        out += pad + nlohmann::json(m.key).dump() + ": ";
        if (m.raw) {
            out += m.text;
        } else {
            for (const char c : m.text) {
                out += c;
                // Text that isn't raw is laid out as if it began at column one, so its later lines
                // are moved in to the member's level. Raw text already carries its own indent.
                if (c == '\n') out += pad;
            }
        }
        out += i + 1 < members.size() ? ",\n" : "\n";
    }
    for (unsigned i = 0; i < depth; ++i) out += unit;
    return out + "}";
}

}  // namespace orvane::bridge::setup
