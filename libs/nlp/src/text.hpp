// Character helpers of the capture parser: ASCII fast paths over the base
// UTF-8 decoder and Unicode classes, so byte offsets agree with the rest of
// the program (an ill-formed sequence is one U+FFFD per maximal subpart).
// Thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/utf8.hpp"

namespace orvane::nlp::text {

struct Char {
    char32_t cp;
    std::size_t byte;  // offset of the first byte
    std::size_t len;   // bytes
};

std::vector<Char> decode(std::string_view s);

// Decodes the character at `i`, advancing `i`.
inline char32_t next(std::string_view s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    base::Utf8Decoded d = base::decode_utf8_at(s, i);
    i += d.length;
    return d.scalar;
}

// The characters of `s` one after another, as decode gives them, read as
// the loop goes instead of into a table. `s` must outlive the loop.
class Chars {
public:
    explicit Chars(std::string_view s) : s_(s) {}
    class iterator {
    public:
        using value_type = Char;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(std::string_view s, std::size_t at) : s_(s), at_(at) { read(); }
        Char operator*() const { return c_; }
        iterator& operator++() {
            at_ = next_;
            read();
            return *this;
        }
        iterator operator++(int) {
            iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const iterator& o) const { return at_ == o.at_; }

    private:
        void read() {
            if (at_ >= s_.size()) return;
            std::size_t i = at_;
            const char32_t cp = next(s_, i);
            c_ = {cp, at_, i - at_};
            next_ = i;
        }
        std::string_view s_;
        std::size_t at_ = 0;
        std::size_t next_ = 0;
        Char c_{};
    };
    iterator begin() const { return {s_, 0}; }
    iterator end() const { return {s_, s_.size()}; }

private:
    std::string_view s_;
};
inline Chars chars(std::string_view s) { return Chars(s); }

// `s` without the characters `keep` refuses at either end, read in one
// pass without a table.
template <class Keep>
std::string_view trim_view(std::string_view s, Keep keep) {
    std::size_t from = s.size(), to = 0;
    for (const Char c : chars(s)) {
        if (!keep(c.cp)) continue;
        if (from == s.size()) from = c.byte;
        to = c.byte + c.len;
    }
    return from < to ? s.substr(from, to - from) : std::string_view{};
}

void append(std::string& out, char32_t cp);

bool is_alphabetic(char32_t c);
bool is_numeric(char32_t c);  // Nd, Nl, No
bool is_alphanumeric(char32_t c);
bool is_white_space_beyond_ascii(char32_t c);
// Called for every character the tokenizer reads: ASCII answers here.
inline bool is_white_space(char32_t c) {
    if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
    return is_white_space_beyond_ascii(c);
}
bool is_upper(char32_t c);
// Eight bytes at a time: lines and words are tested often.
inline bool is_ascii(std::string_view s) {
    const char* p = s.data();
    std::size_t n = s.size();
    std::uint64_t bits = 0;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        bits |= w;
    }
    if (n >= 4) {
        // The last four to seven bytes as two overlapping words.
        std::uint32_t x, y;
        std::memcpy(&x, p, 4);
        std::memcpy(&y, p + n - 4, 4);
        bits |= x | y;
    } else {
        for (; n; ++p, --n) bits |= static_cast<unsigned char>(*p);
    }
    return (bits & 0x8080808080808080ull) == 0;
}

std::string lower(std::string_view s);  // full lower-case mapping per character
std::string upper(std::string_view s);
std::string nfd(std::string_view s);
std::size_t count_chars(std::string_view s);

}  // namespace orvane::nlp::text
