#include "orvane/archive/import/white_space.hpp"

#include <array>
#include <cstddef>

#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"

namespace orvane::archive {
namespace {

// The base answers for the ASCII range, asked once.
const std::array<bool, 0x80>& ascii_white_space() noexcept {
    static const std::array<bool, 0x80> table = [] {
        std::array<bool, 0x80> t{};
        for (char32_t c = 0; c < 0x80; ++c) t[c] = base::is_white_space(c);
        return t;
    }();
    return table;
}

bool is_continuation(unsigned char b) noexcept { return b >= 0x80 && b <= 0xBF; }

}  // namespace

bool is_text_white_space(char32_t c) noexcept { return c < 0x80 ? ascii_white_space()[c] : base::is_white_space(c); }

std::string_view trim_text_start(std::string_view text) noexcept {
    const auto& ascii = ascii_white_space();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto b = static_cast<unsigned char>(text[pos]);
        if (b < 0x80) {
            if (!ascii[b]) break;
            ++pos;
            continue;
        }
        const auto d = base::decode_utf8_at(text, pos);
        if (!d.valid || !base::is_white_space(d.scalar)) break;
        pos += d.length;
    }
    return text.substr(pos);
}

std::string_view trim_text_end(std::string_view text) noexcept {
    const auto& ascii = ascii_white_space();
    std::size_t end = text.size();
    while (end > 0) {
        const auto b = static_cast<unsigned char>(text[end - 1]);
        if (b < 0x80) {
            // An ASCII byte is always a scalar of its own, whatever precedes it.
            if (!ascii[b]) break;
            --end;
            continue;
        }
        // A lead byte starts a scalar in every reading, so a well-formed
        // sequence from one up to the end is the last scalar.
        std::size_t start = end - 1;
        while (start > 0 && end - start < 4 && is_continuation(static_cast<unsigned char>(text[start]))) --start;
        const auto d = base::decode_utf8_at(text, start);
        if (!d.valid || start + d.length != end || is_continuation(static_cast<unsigned char>(text[start])))
            return base::trim_white_space_end(text.substr(0, end));
        if (!base::is_white_space(d.scalar)) break;
        end = start;
    }
    return text.substr(0, end);
}

std::string_view trim_text(std::string_view text) noexcept { return trim_text_end(trim_text_start(text)); }

}  // namespace orvane::archive
