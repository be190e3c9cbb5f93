/*
 * Shared helpers for reading captured text: zone words, comparison keys, the check for whether a
 * phrase ends where it should, language tags, offset conversion and the current zoned time. Most
 * work on single words and depend on the lexicons passed in for language-specific meaning. The
 * word trimmer underlies both the zone lookup and the clock test, and the clock test in turn
 * serves trailer_follows. Lookups that find nothing return an empty optional or leave the input
 * unchanged.
 */
#include "orvane/nlp/capture_utils.hpp"

#include <date/tz.h>

#include <algorithm>

#include "orvane/nlp/time_readers.hpp"
#include "orvane/nlp/word_keys.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

template <class Keep>
std::string_view trim_view(std::string_view s, Keep keep) {
    // Decoding first lets the ends be tested as whole characters. The result is a view into the
    // input, cut at character boundaries, so it lives no longer than the input does.
    auto chars = text::decode(s);
    std::size_t a = 0, b = chars.size();
    while (a < b && !keep(chars[a].cp)) ++a;
    while (b > a && !keep(chars[b - 1].cp)) --b;
    if (a == b) return {};
    return s.substr(chars[a].byte, chars[b - 1].byte + chars[b - 1].len - chars[a].byte);
}

struct ZoneRow {
    std::string_view key;
    std::string_view zone;
};

// Keys are upper case because zone_of_word compares them with an upper-cased word. Standard and
// daylight codes share one zone, so PST and PDT both give America/Los_Angeles, and the offset then
// follows from the instant and not from the code written.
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

// A sign needs something after it to be a marker; a lone "#" or "@" is not one. The length test
// also protects the read of the first byte.
bool is_marker(const std::string& t) {
    return text::count_chars(t) >= 2 && (t[0] == '!' || t[0] == '#' || t[0] == '@' || t[0] == '~');
}

// A clock time in the text of the token after an "at" word.
bool reads_as_clock(std::string_view raw, Lexicons lexicons) {
    std::string t(trim_view(raw, [](char32_t c) { return c == ':' || text::is_alphanumeric(c); }));
    t = to_lower(t);
    if (read_meridiem_time(t, lexicons) || read_hour_letter_time(t, lexicons)) return true;
    // Only these two day-part payloads count as a clock time. Other day parts go on to the digit
    // test, which rejects their letters.
    if (auto p = first_payload(lexicons, t, LexTag::DayPart); p && (*p == 5 || *p == 8)) return true;
    if (t.empty()) return false;
    // The run counts digits since the last colon. "17" and "9:30" pass, "930" fails on its third
    // digit, ":30" fails at the colon, and "9:" fails at the end because no digit follows.
    std::size_t run = 0;
    for (char c : t) {
        if (c == ':') {
            if (run == 0) return false;
            run = 0;
        } else if (c >= '0' && c <= '9') {
            if (++run > 2) return false;
        } else {
            return false;
        }
    }
    return run > 0;
}

}  // namespace

bool is_short_zone_code(std::string_view word) {
    // Letter case is ignored here; zone_of_word adds its own case rule on top.
    std::string w = to_upper(trim_view(word, text::is_alphanumeric));
    return w == "Z" || w == "PT" || w == "MT" || w == "CT" || w == "ET";
}

std::optional<std::string> zone_of_word(std::string_view word) {
    std::string_view w = trim_view(word, [](char32_t c) { return c == '_' || c == '/' || text::is_alphanumeric(c); });
    if (w.empty()) return std::nullopt;
    std::string W = to_upper(w);
    // The shortest codes double as ordinary words or abbreviations, so they count only in
    // capitals: "ET" is a zone and "et" is not. Longer codes such as "pst" match in either case.
    if (is_short_zone_code(W) && w != W) return std::nullopt;
    for (const ZoneRow& r : kZones)
        if (r.key == W) return std::string(r.zone);
    // A word outside the table must contain a slash to reach the time zone database, so a bare
    // city name is not taken for a zone.
    if (w.find('/') == std::string_view::npos) return std::nullopt;
    const date::time_zone* tz = base::find_time_zone(w);
    if (!tz) return std::nullopt;
    return std::string(tz->name());
}

std::string first_letter_key(std::string_view t) {
    if (t.empty()) return {};
    // Decoding one character moves the index past all its bytes, so a multi-byte first letter is
    // not split.
    std::size_t i = 0;
    text::next(t, i);
    return to_lower(fold_for_lexicon(t.substr(0, i)));
}

std::string alphanumeric_key(std::string_view t) {
    std::string kept;
    std::size_t i = 0;
    while (i < t.size()) {
        std::size_t at = i;
        char32_t c = text::next(t, i);
        // No character between ASCII and U+00AA is alphabetic, and none between ASCII and U+00B2
        // is numeric, so those bounds skip needless table lookups. Dropped characters leave no
        // gap: "e-mail" becomes "email".
        bool keep = (c < 0x80 && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) ||
                    (c >= 0xAA && text::is_alphabetic(c)) || (c >= 0xB2 && text::is_numeric(c));
        if (keep) kept.append(t.substr(at, i - at));
    }
    return to_lower(kept);
}

// Tells whether what comes after a phrase looks like the end of the line's content: nothing at
// all, only punctuation and markers, a date cue, or an "at" word with a clock time.
bool trailer_follows(const CaptureTokens& tokens, std::size_t a, std::size_t u, Lexicons lexicons) {
    // The earlier of the two positions is used, clamped to the token count so that a position past
    // the end reads as nothing following.
    std::size_t s = std::min({a, u, tokens.size()});
    if (s == tokens.size()) return true;
    bool all_trailer = true;
    for (std::size_t i = s; i < tokens.size(); ++i)
        if (!tokens[i].punctuation && !is_marker(tokens[i].text)) all_trailer = false;
    if (all_trailer) return true;
    std::size_t f = s;
    while (f < tokens.size() && tokens[f].punctuation) ++f;
    // A token that is not punctuation must exist by now, since a rest made of punctuation alone
    // has already returned, so the index is in range.
    const CaptureToken& F = tokens[f];
    std::string alnum = trim_to_alphanumeric(F.text);
    if (word_has_tag(lexicons, alnum, LexTag::DateCue)) return true;
    if ((F.text == "@" || word_has_tag(lexicons, alnum, LexTag::At)) && f + 1 < tokens.size()) {
        std::size_t g = f + 1;
        while (g < tokens.size() && tokens[g].punctuation) ++g;
        if (g < tokens.size() && reads_as_clock(tokens[g].text, lexicons)) return true;
    }
    return false;
}

// The text is compared as given, so the caller supplies it in the lexicon's spelling. Something
// must follow the apostrophe: with "l'" listed, "l'eau" matches and "l'" alone does not. The
// returned view belongs to the lexicon's word, not to the text.
std::optional<std::string_view> find_elided_prefix(Lexicons lexicons, const LexKind& kind, std::string_view t) {
    for (const Lexicon* lex : lexicons)
        for (const LexiconEntry& e : lex->data().entries) {
            if (e.kind != kind) continue;
            for (std::string_view w : e.words)
                if (!w.empty() && w.back() == '\'' && w.size() < t.size() && t.starts_with(w)) return w;
        }
    return std::nullopt;
}

std::optional<CaptureLanguage> normalize_for_match(std::string_view tag) {
    auto chars = text::decode(tag);
    std::size_t a = 0, b = chars.size();
    while (a < b && text::is_white_space(chars[a].cp)) ++a;
    while (b > a && text::is_white_space(chars[b - 1].cp)) --b;
    if (a == b) return std::nullopt;
    std::string s(tag.substr(chars[a].byte, chars[b - 1].byte + chars[b - 1].len - chars[a].byte));
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c == '_') c = '-';
    }
    // Only the primary subtag decides, so "pt_BR" becomes "pt-br" and then "pt". Without a hyphen
    // the whole string is kept.
    s = s.substr(0, s.find('-'));
    // The position in this list is cast to the enum, so its order must match that of
    // CaptureLanguage.
    constexpr std::string_view ids[] = {"en", "es", "fr", "de", "pt"};
    for (std::size_t i = 0; i < 5; ++i)
        if (s == ids[i]) return static_cast<CaptureLanguage>(i);
    return std::nullopt;
}

// The table has one entry per UTF-16 unit. For "a", an emoji above U+FFFF and "b" it holds 0, 1,
// 1, 2, so a span from 1 to 3 becomes 1 to 2, and offset 4, the end, maps to 3.
std::vector<TextSpan> char_offset_table(std::string_view text, const std::vector<TextSpan>& spans) {
    std::vector<std::uint64_t> unit_to_char;
    std::uint64_t chars = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t c = text::next(text, i);
        unit_to_char.push_back(chars);
        if (c >= 0x10000) unit_to_char.push_back(chars);
        ++chars;
    }
    auto map = [&](std::uint64_t u) { return u < unit_to_char.size() ? unit_to_char[u] : chars; };
    std::vector<TextSpan> out;
    out.reserve(spans.size());
    for (const TextSpan& s : spans) out.push_back({map(s.start), map(s.end)});
    return out;
}

ZonedDateTime zoned_in(const ZonedDateTime& at, std::optional<std::string_view> zone) {
    if (!zone) return at;
    const date::time_zone* tz = base::find_time_zone(*zone);
    if (!tz) return at;
    try {
        auto info = tz->get_info(date::sys_seconds{std::chrono::seconds(at.instant.unix_seconds())});
        ZonedDateTime out = at;
        // The label keeps the caller's spelling of the zone, while the offset comes from the
        // database entry it resolved to.
        out.zone = std::string(*zone);
        out.local = domain::civil_at_offset(at.instant, static_cast<std::int32_t>(info.offset.count()));
        return out;
    } catch (const std::exception&) {
        return at;
    }
}

ZonedDateTime now_text(const base::Clock& clock, const base::TimeZoneProvider& zones) {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(clock.now().time_since_epoch()).count();
    auto secs = ns / 1'000'000'000;
    auto rem = ns % 1'000'000'000;
    // Integer division rounds toward zero, but the nanosecond part must not be negative. Half a
    // second before the epoch gives 0 seconds and -500000000, corrected here to -1 second and
    // 500000000.
    if (rem < 0) {
        rem += 1'000'000'000;
        --secs;
    }
    auto ts = domain::Timestamp::from_unix(secs, static_cast<std::uint32_t>(rem)).value_or(domain::Timestamp{});
    ZonedDateTime utc{ts, "UTC", domain::civil_utc(ts)};
    // If the reported zone is missing or unknown, the UTC value passes through unchanged.
    ZonedDateTime local = zoned_in(utc, zones.effective_zone_name());
    return local;
}

}  // namespace orvane::nlp
