/*
 * Builds JSON replies and turns the raw query text of a request into decoded pairs. Parsing splits
 * on the separators first and decodes each key and value after, so an escaped ampersand or equals
 * sign stays data. One bad part fails the whole query with a message.
 */
#include "listener/http.hpp"

#include "orvane/base/unicode.hpp"

namespace orvane::server {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A plus sign stays a plus; only percent escapes are decoded.
std::expected<std::string, std::string> percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // An escape cut off by the end of the text counts as broken. For "%2F" the digits 2 and 15
        // give 47, a slash.
        int hi = i + 1 < text.size() ? hex_value(text[i + 1]) : -1;
        int lo = i + 2 < text.size() ? hex_value(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::unexpected("broken percent escape");
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

}  // namespace

Response json_reply(int status, const nlohmann::json& body) { return {status, body.dump()}; }

Response error_reply(int status, std::string_view code, std::string_view message) {
    return json_reply(status, {{"code", code}, {"message", message}, {"msg", message}});
}

std::expected<Query, std::string> parse_query(std::string_view text) {
    Query query;
    while (!text.empty()) {
        auto amp = text.find('&');
        std::string_view part = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
        if (part.empty()) continue;
        // Only the first equals sign splits: "a=b=c" gives the value "b=c", and a bare "a" an
        // empty value.
        auto eq = part.find('=');
        auto key = percent_decode(part.substr(0, eq));
        auto value = percent_decode(eq == std::string_view::npos ? std::string_view{} : part.substr(eq + 1));
        if (!key || !value) return std::unexpected("broken percent escape in the query");
        // Checked after decoding, since escapes can spell any byte.
        if (!base::is_valid_utf8(*key) || !base::is_valid_utf8(*value))
            return std::unexpected("the query is not UTF-8");
        // Values reach libpq as C strings, which a NUL would cut short.
        if (key->find('\0') != std::string::npos || value->find('\0') != std::string::npos)
            return std::unexpected("the query holds a NUL character");
        query.emplace_back(std::move(*key), std::move(*value));
    }
    return query;
}

// The first of several equal keys wins. The pointer is into the query, so it lasts only while that
// lives unchanged.
const std::string* query_value(const Query& query, std::string_view key) {
    for (const auto& [k, v] : query)
        if (k == key) return &v;
    return nullptr;
}

}  // namespace orvane::server
