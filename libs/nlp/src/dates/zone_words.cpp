/*
 * Turns a word of a line into an IANA zone name, first through a fixed table of letter codes and
 * then, for words holding a slash, through the time-zone database. The table lookup relies on the
 * short-code test to demand capitals for the shortest codes.
 */
#include "dates/zone_words.hpp"

#include <date/tz.h>

#include "orvane/base/clock_zone.hpp"
#include "lexicon/word_keys.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

using text::trim_view;

struct ZoneRow {
    std::string_view key;
    std::string_view zone;
};

// Standard and daylight codes share one region: PST and PDT both give America/Los_Angeles, so the
// letters typed do not fix an offset. Keys must be in capitals, because the lookup compares them
// with an upper-cased word.
constexpr ZoneRow kZones[] = {
    {"Z", "Etc/UTC"}, {"UTC", "Etc/UTC"}, {"GMT", "Etc/UTC"},
    {"PT", "America/Los_Angeles"}, {"PST", "America/Los_Angeles"}, {"PDT", "America/Los_Angeles"},
    {"MT", "America/Denver"}, {"MST", "America/Denver"}, {"MDT", "America/Denver"},
    {"CT", "America/Chicago"}, {"CST", "America/Chicago"}, {"CDT", "America/Chicago"},
    {"ET", "America/New_York"}, {"EST", "America/New_York"}, {"EDT", "America/New_York"},
    {"HST", "Pacific/Honolulu"}, {"AKST", "America/Anchorage"}, {"AKDT", "America/Anchorage"},
    {"BST", "Europe/London"}, {"WET", "Europe/Lisbon"}, {"WEST", "Europe/Lisbon"},
    {"CET", "Europe/Paris"}, {"CEST", "Europe/Paris"}, {"EET", "Europe/Athens"}, {"EEST", "Europe/Athens"},
    {"IST", "Asia/Kolkata"}, {"SGT", "Asia/Singapore"}, {"HKT", "Asia/Hong_Kong"}, {"JST", "Asia/Tokyo"},
    {"KST", "Asia/Seoul"}, {"AEST", "Australia/Sydney"}, {"AEDT", "Australia/Sydney"},
    {"AWST", "Australia/Perth"}, {"NZST", "Pacific/Auckland"}, {"NZDT", "Pacific/Auckland"},
};

}  // namespace

bool is_short_zone_code(std::string_view word) {
    std::string w = to_upper(trim_view(word, text::is_alphanumeric));
    return w == "Z" || w == "PT" || w == "MT" || w == "CT" || w == "ET";
}

std::optional<std::string> zone_of_word(std::string_view word) {
    std::string_view w = trim_view(word, [](char32_t c) { return c == '_' || c == '/' || text::is_alphanumeric(c); });
    if (w.empty()) return std::nullopt;
    // An ASCII word keeps its length in capitals, and no code is longer
    // than four letters: only a zone path can then still be a zone.
    if (w.size() > 4 && w.find('/') == std::string_view::npos && text::is_ascii(w)) return std::nullopt;
    std::string W = to_upper(w);
    // "et" stops here although its capitals are in the table, while "est" passes and matches EST.
    if (is_short_zone_code(W) && w != W) return std::nullopt;
    for (const ZoneRow& r : kZones)
        if (r.key == W) return std::string(r.zone);
    if (w.find('/') == std::string_view::npos) return std::nullopt;
    // The path is looked up as typed, not in capitals, since IANA names such as Europe/Berlin are
    // in mixed case.
    const date::time_zone* tz = base::find_time_zone(w);
    if (!tz) return std::nullopt;
    return std::string(tz->name());
}

}  // namespace orvane::nlp
