// Data compiled into the library at build time: the language list and the
// Fluent catalogue resources. Immutable; safe from any thread.
#pragma once

#include <span>
#include <string_view>

namespace orvane::i18n::detail {

struct EmbeddedResource {
    std::string_view language;  // catalogue folder: "en", "fr", "es", "de", "pt-BR"
    std::string_view name;      // "native", "errors" or "files"
    std::string_view source;    // UTF-8 Fluent text
};

std::string_view embedded_language_list();
std::span<const EmbeddedResource> embedded_resources();

}  // namespace orvane::i18n::detail
