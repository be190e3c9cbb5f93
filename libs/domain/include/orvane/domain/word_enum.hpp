// Word tables of the task model's small enums: each value has exactly one
// text, compared byte for byte (no folding). Pure; any thread.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::domain {

// Specialised per enum with `static constexpr std::array<std::string_view, N> words`,
// listed in declaration order (also the order of expected names in messages).
template <class E>
struct EnumWords;

template <class E>
constexpr std::string_view enum_text(E value) {
    return EnumWords<E>::words[static_cast<std::size_t>(value)];
}

template <class E>
constexpr std::optional<E> enum_from_text(std::string_view text) {
    const auto& words = EnumWords<E>::words;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words[i] == text) return static_cast<E>(i);
    return std::nullopt;
}

// "`a`, `b`, `c`" style list for messages: two names "`a` or `b`", three or
// more "one of `a`, `b`, `c`".
std::string expected_words_text(const std::string_view* words, std::size_t count);

template <class E>
std::string expected_words_text() {
    return expected_words_text(EnumWords<E>::words.data(), EnumWords<E>::words.size());
}

}  // namespace orvane::domain
