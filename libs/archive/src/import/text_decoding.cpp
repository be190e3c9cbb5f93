#include "orvane/archive/import/text_decoding.hpp"

#include <array>
#include <cstdint>
#include <optional>

#include "orvane/base/unicode.hpp"

namespace orvane::archive {
namespace {

// windows-1252 bytes 0x80..0x9F; the five unassigned bytes stand for the C1
// controls of the same value, as the WHATWG index has them (ICU differs).
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool is_lead(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool is_trail(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

std::string decode_utf16(std::string_view bytes, bool little_endian) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    std::optional<char16_t> lead;
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        auto b0 = static_cast<unsigned char>(bytes[i]), b1 = static_cast<unsigned char>(bytes[i + 1]);
        auto unit = static_cast<char16_t>(little_endian ? (b1 << 8) | b0 : (b0 << 8) | b1);
        if (lead) {
            char16_t high = *lead;
            lead.reset();
            if (is_trail(unit)) {
                base::append_utf8(out, 0x10000 + ((char32_t(high) - 0xD800) << 10) + (unit - 0xDC00));
                continue;
            }
            // The unit after a lone lead is read again on its own.
            base::append_utf8(out, base::replacement_character);
        }
        if (is_lead(unit)) lead = unit;
        else if (is_trail(unit)) base::append_utf8(out, base::replacement_character);
        else base::append_utf8(out, unit);
    }
    // A pending lead or an odd last byte is one error at the end.
    if (lead || i < bytes.size()) base::append_utf8(out, base::replacement_character);
    return out;
}

}  // namespace

std::string decode_utf8_bytes(std::string_view bytes) {
    // The base repair replaces each maximal ill-formed subpart by one
    // U+FFFD, which is exactly the WHATWG UTF-8 decoder's rule.
    return base::is_valid_utf8(bytes) ? std::string(bytes) : base::to_valid_utf8(bytes);
}

std::string decode_utf16le_bytes(std::string_view bytes) { return decode_utf16(bytes, true); }
std::string decode_utf16be_bytes(std::string_view bytes) { return decode_utf16(bytes, false); }

std::string decode_windows_1252_bytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) out.push_back(ch);
        else if (b < 0xA0) base::append_utf8(out, kHighControls[b - 0x80]);
        else base::append_utf8(out, b);
    }
    return out;
}

std::string decode_import_bytes(std::string_view bytes) {
    auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    if (starts("\xEF\xBB\xBF")) return decode_utf8_bytes(bytes.substr(3));
    if (starts("\xFF\xFE")) return decode_utf16le_bytes(bytes.substr(2));
    if (starts("\xFE\xFF")) return decode_utf16be_bytes(bytes.substr(2));
    if (base::is_valid_utf8(bytes)) return std::string(bytes);
    return decode_windows_1252_bytes(bytes);
}

std::string_view decoded_import_text(std::string_view bytes, std::string& storage) {
    const bool marked =
        bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    if (!marked && base::is_valid_utf8(bytes)) return bytes;
    storage = decode_import_bytes(bytes);
    return storage;
}

}  // namespace orvane::archive
