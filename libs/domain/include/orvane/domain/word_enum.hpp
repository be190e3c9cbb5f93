// Word tables of the task model's small enums: each value has exactly one
// text, compared byte for byte (no folding). Pure; any thread.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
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

}  // namespace orvane::domain
