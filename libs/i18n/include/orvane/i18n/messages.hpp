// Back-end texts by message id: which catalogue a tag gets, the cache of
// parsed bundles, the fallback to English and the pseudo-locale transforms.
// `MessageFormatter` may be used from any thread at once.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvane/i18n/fluent.hpp"

namespace orvane::i18n {

using MessageArgs = fluent::Arguments;

// The catalogue languages, in the order their resources were written.
inline constexpr std::string_view kCatalogueLanguages[] = {"en", "fr", "es", "de", "pt-BR"};
// Resources of each catalogue, in the order they are added to a bundle.
inline constexpr std::string_view kCatalogueResources[] = {"native", "errors", "files"};

// The embedded Fluent source of one resource of one catalogue language.
std::optional<std::string_view> catalogue_source(std::string_view language, std::string_view resource);

// Builds the bundle a tag formats from (see `MessageFormatter`); null for a
// tag with no catalogue.
std::shared_ptr<const fluent::Bundle> build_bundle(std::string_view tag, bool isolate);

class MessageFormatter {
public:
    // Formats `id` in `tag`, then in English; the id itself when neither
    // has it. Never fails.
    std::string format_message(std::string_view tag, std::string_view id, const MessageArgs& args,
                               bool isolate) const;

private:
    friend struct MessageFormatterProbe;
    std::shared_ptr<const fluent::Bundle> bundle_for(std::string_view tag, bool isolate) const;

    mutable std::mutex mutex_;
    mutable std::map<std::pair<std::string, bool>, std::shared_ptr<const fluent::Bundle>, std::less<>> cache_;
};

}  // namespace orvane::i18n
