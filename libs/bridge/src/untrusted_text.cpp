#include "orvane/bridge/untrusted_text.hpp"

#include "orvane/bridge/agent_json.hpp"

#include <unicode/uniset.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <cstdlib>

#include "orvane/base/fatal.hpp"

namespace orvane::bridge {

namespace {

const icu::UnicodeSet& escape_set() {
    static const icu::UnicodeSet set = [] {
        UErrorCode status = U_ZERO_ERROR;
        // The intersection takes ASCII out, so the quotes, braces, spaces and line breaks of the
        // JSON itself stay raw; <, > and DEL are then added by hand.
        icu::UnicodeSet s(icu::UnicodeString::fromUTF8(
                              "[[\\p{Ps}\\p{Pe}\\p{Pi}\\p{Pf}\\p{Sm}\\p{Cc}\\p{Cf}\\p{Zs}\\p{Zl}\\p{Zp}\\p{Co}\\p{Cn}"
                              "\\p{Default_Ignorable_Code_Point}\\u02C2-\\u02C5\\u1433\\u1438\\u2800]"
                              "&[^\\u0000-\\u007F]]"),
                          status);
        if (U_FAILURE(status)) {
            base::fatal_fault("the untrusted escape set needs a valid pattern");
        }
        s.add(U'<');
        s.add(U'>');
        // DEL is a control character too, and the JSON writer passes it raw.
        s.add(U'\x7F');
        s.freeze();
        return s;
    }();
    return set;
}

// One UTF-16 unit as \uXXXX: callers pass units, never more than 16 bits.
void append_unit(std::string& out, std::uint16_t unit) {
    static constexpr char hex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(unit >> shift) & 0xF];
}

}  // namespace

bool needs_untrusted_escape(char32_t c) { return escape_set().contains(static_cast<UChar32>(c)); }

std::string escape_untrusted(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto n = static_cast<std::int32_t>(text.size());
    std::int32_t i = 0;
    while (i < n) {
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(s, i, n, c);
        // U8_NEXT gives a negative c for bytes that aren't valid UTF-8; they are copied unchanged.
        if (c < 0 || !needs_untrusted_escape(static_cast<char32_t>(c))) {
            out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
        } else if (c > 0xFFFF) {
            append_unit(out, static_cast<std::uint16_t>(U16_LEAD(c)));
            append_unit(out, static_cast<std::uint16_t>(U16_TRAIL(c)));
        } else {
            append_unit(out, static_cast<std::uint16_t>(c));
        }
    }
    return out;
}

std::string wrap_untrusted_answer(const nlohmann::json& answer) {
    std::string body;
    try {
        body = agent_json_text(answer, 2);
    } catch (const nlohmann::json::exception&) {
        // An answer that can't be written as JSON still gives a whole text, with null between the
        // markers.
        body = "null";
    }
    std::string out(kUntrustedOpen);
    out += '\n';
    out += escape_untrusted(body);
    out += '\n';
    out += kUntrustedClose;
    return out;
}

}  // namespace orvane::bridge
