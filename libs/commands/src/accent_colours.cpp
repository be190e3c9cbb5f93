/*
 * Turns raw accent colour bytes into "#rrggbb" text. A stored value first becomes one 32-bit word
 * in word_of, then byte_at picks its red, green and blue for colour_text; a palette skips the word
 * and is read straight from its bytes. Input of the wrong size or kind gives nullopt, not a
 * guessed colour.
 */
#include "orvane/commands/accent_colours.hpp"

namespace orvane::commands {

namespace {

std::optional<std::uint32_t> word_of(const std::optional<StoredWord>& v) {
    if (!v || v->bytes.size() != 4) return std::nullopt;
    const auto& b = v->bytes;
    // Kind 4 has its lowest byte first and kind 5 its highest: 01 02 03 04 reads as 0x04030201 or
    // 0x01020304.
    if (v->kind == 4) return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
    if (v->kind == 5) return std::uint32_t(b[3]) | std::uint32_t(b[2]) << 8 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[0]) << 24;
    return std::nullopt;
}

std::uint8_t byte_at(std::uint32_t word, int shift) { return static_cast<std::uint8_t>(word >> shift); }

}  // namespace

std::string colour_text(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out = "#";
    for (auto b : {red, green, blue}) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::optional<std::array<std::string, 7>> accent_palette_from_bytes(std::span<const std::uint8_t> bytes) {
    // Seven entries of four bytes need 28; the fourth byte of an entry is skipped and bytes past
    // 28 are ignored.
    if (bytes.size() < 28) return std::nullopt;
    std::array<std::string, 7> out;
    for (std::size_t i = 0; i < 7; ++i) out[i] = colour_text(bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2]);
    return out;
}

std::optional<std::string> accent_colour_from_values(std::optional<StoredWord> accent,
                                                     std::optional<StoredWord> colourisation) {
    // The two words hold red and blue at opposite ends: 0x00112233 gives #332211 here, but #112233
    // as the colourisation below.
    if (auto w = word_of(accent)) return colour_text(byte_at(*w, 0), byte_at(*w, 8), byte_at(*w, 16));
    if (auto w = word_of(colourisation)) return colour_text(byte_at(*w, 16), byte_at(*w, 8), byte_at(*w, 0));
    return std::nullopt;
}

std::optional<std::array<std::string, 7>> read_accent_palette() { return std::nullopt; }
std::optional<std::string> read_accent_color() { return std::nullopt; }

}  // namespace orvane::commands
