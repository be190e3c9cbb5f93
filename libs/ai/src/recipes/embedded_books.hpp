// The recipe books compiled into the library at build time. Immutable; any
// thread.
#pragma once

#include <span>
#include <string_view>

namespace orvane::ai::recipes::detail {

struct EmbeddedBook {
    std::string_view tag;   // "en", "es", "fr", "de", "pt-BR", in that order
    std::string_view text;  // the book's UTF-8 JSON
};

std::span<const EmbeddedBook> embedded_books();

}  // namespace orvane::ai::recipes::detail
