// The one UTF-8 decoder of the program, and a view that walks a text by
// scalars with their byte offsets. Every library reads UTF-8 through these,
// so that byte offsets agree wherever they are computed. Pure; any thread.
//
// An ill-formed sequence reads as one U+FFFD per maximal subpart (the
// practice of the Unicode standard): "\xE1\x80A" is U+FFFD then 'A', and
// "\x80\x80" is two U+FFFD.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace orvane::base {

struct Utf8Decoded {
    char32_t scalar;     // U+FFFD for an ill-formed sequence
    std::size_t length;  // bytes consumed (the maximal subpart when ill-formed)
    bool valid;
};

// Decodes the sequence that starts at `pos` (< text.size()).
constexpr Utf8Decoded decode_utf8_at(std::string_view text, std::size_t pos) noexcept {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) return {b0, 1, true};

    std::size_t need = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        return {U'\uFFFD', 1, false};
    }

    std::size_t i = 1;
    for (; i <= need; ++i) {
        if (pos + i >= text.size()) return {U'\uFFFD', i, false};
        const unsigned char b = byte(pos + i);
        const unsigned char min = i == 1 ? lo : 0x80;
        const unsigned char max = i == 1 ? hi : 0xBF;
        if (b < min || b > max) return {U'\uFFFD', i, false};
        cp = (cp << 6) | (b & 0x3F);
    }
    return {cp, need + 1, true};
}

// One scalar of a text, where it stands.
struct Utf8Char {
    char32_t scalar;     // U+FFFD for an ill-formed sequence
    std::size_t byte;    // offset of its first byte
    std::size_t length;  // bytes
    bool valid;
};

// Walks a text scalar by scalar: `for (Utf8Char c : Utf8View(text))`.
// The view does not own the text.
class Utf8View {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Utf8Char;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Utf8Char;

        constexpr iterator() noexcept = default;
        constexpr iterator(std::string_view text, std::size_t pos) noexcept : text_(text), pos_(pos) {}

        constexpr Utf8Char operator*() const noexcept {
            const Utf8Decoded d = decode_utf8_at(text_, pos_);
            return {d.scalar, pos_, d.length, d.valid};
        }
        constexpr iterator& operator++() noexcept {
            pos_ += decode_utf8_at(text_, pos_).length;
            return *this;
        }
        constexpr iterator operator++(int) noexcept {
            iterator old = *this;
            ++*this;
            return old;
        }
        constexpr bool operator==(const iterator& other) const noexcept { return pos_ == other.pos_; }

    private:
        std::string_view text_;
        std::size_t pos_ = 0;
    };

    constexpr explicit Utf8View(std::string_view text) noexcept : text_(text) {}
    constexpr iterator begin() const noexcept { return {text_, 0}; }
    constexpr iterator end() const noexcept { return {text_, text_.size()}; }
    constexpr std::string_view text() const noexcept { return text_; }

private:
    std::string_view text_;
};

}  // namespace orvane::base
