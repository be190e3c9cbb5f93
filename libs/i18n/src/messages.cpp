/*
 * Finds a message by id in the embedded catalogues and formats it, falling back to English and
 * then to the id itself. A tag is mapped to a catalogue folder and a text transform, from which a
 * bundle is built and cached. Pseudo locales reuse the English sources and differ in the
 * transform.
 */
#include "orvane/i18n/messages.hpp"

#include "embedded_data.hpp"
#include "orvane/i18n/languages.hpp"
#include "orvane/i18n/tags.hpp"

namespace orvane::i18n {
namespace {

struct CatalogueChoice {
    std::string_view language;  // catalogue folder
    fluent::Transform transform;
    bool bracket = false;
};

// Apart from case the tag must equal a listed language; no region is stripped here.
std::optional<CatalogueChoice> catalogue_for(std::string_view tag) {
    for (auto lang : kCatalogueLanguages)
        if (ascii_iequals(tag, lang)) return CatalogueChoice{lang, {}, false};
    if (ascii_iequals(tag, "en-XA")) return CatalogueChoice{"en", [](std::string_view s) { return pseudo_accent(s); }, true};
    if (ascii_iequals(tag, "en-XB")) return CatalogueChoice{"en", [](std::string_view s) { return pseudo_rtl(s); }, false};
    return std::nullopt;
}

}  // namespace

std::optional<std::string_view> catalogue_source(std::string_view language, std::string_view resource) {
    for (const auto& r : detail::embedded_resources())
        if (r.language == language && r.name == resource) return r.source;
    return std::nullopt;
}

std::shared_ptr<const fluent::Bundle> build_bundle(std::string_view tag, bool isolate) {
    auto choice = catalogue_for(tag);
    if (!choice) return nullptr;
    // The bundle carries the requested tag, while its sources come from choice->language: en-XA is
    // built from en.
    auto bundle = std::make_shared<fluent::Bundle>(tag, isolate, choice->transform);
    for (auto res : kCatalogueResources)
        if (auto src = catalogue_source(choice->language, res)) bundle->add_resource(fluent::parse_resource(*src));
    return bundle;
}

std::shared_ptr<const fluent::Bundle> MessageFormatter::bundle_for(std::string_view tag, bool isolate) const {
    {
        std::lock_guard lock(mutex_);
        // The tag is used as spelled, so EN and en get separate entries.
        auto it = cache_.find(std::pair{std::string(tag), isolate});
        if (it != cache_.end()) return it->second;
    }
    // Parsing happens outside the lock; a racing thread may build the same
    // bundle, and the later store simply wins.
    auto bundle = build_bundle(tag, isolate);
    // Unknown tags are not cached.
    if (!bundle) return nullptr;
    std::lock_guard lock(mutex_);
    cache_[std::pair{std::string(tag), isolate}] = bundle;
    return bundle;
}

std::string MessageFormatter::format_message(std::string_view tag, std::string_view id, const MessageArgs& args,
                                             bool isolate) const {
    // A message absent from the first catalogue, or present without a value, is looked up again in
    // en.
    for (std::string_view candidate : {tag, std::string_view("en")}) {
        if (!catalogue_for(candidate)) continue;
        auto bundle = bundle_for(candidate, isolate);
        if (!bundle) continue;
        const fluent::Entry* msg = bundle->message(id);
        if (!msg || !msg->value) continue;
        std::string text = bundle->format_pattern(*msg->value, args);
        // Added once around the finished message, so a cut-off end shows as a missing bracket.
        if (ascii_iequals(candidate, "en-XA")) text = "[" + text + "]";
        return text;
    }
    return std::string(id);
}

}  // namespace orvane::i18n
