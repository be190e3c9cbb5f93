/*
 * Turns the embedded JSON list of languages into entries, adds two pseudo locales on runs that ask
 * for them, and produces the pseudo texts. The JSON is scanned for repeated keys and then parsed
 * again into entries. A list that breaks a rule is dropped whole, yet parse_language_list still
 * returns an entry for en. One environment variable gates both the offer of pseudo locales and,
 * through message_locale, their use for messages.
 */
#include "orvane/i18n/languages.hpp"

#include <nlohmann/json.hpp>

#include <set>

#include "embedded_data.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/i18n/tags.hpp"

namespace orvane::i18n {
namespace {

// Refuses documents that repeat a key inside one object.
bool has_duplicate_keys(std::string_view json) {
    // Works as a stack with one key set per open object, so {"a":{"a":1}} passes while
    // {"a":1,"a":2} sets the flag. The finished document could not show this, since its objects
    // hold one value per key.
    std::vector<std::set<std::string>> seen;
    bool duplicate = false;
    auto cb = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        if (event == E::object_start) seen.emplace_back();
        else if (event == E::object_end && !seen.empty()) seen.pop_back();
        else if (event == E::key && !seen.empty() && !seen.back().insert(parsed.get<std::string>()).second)
            duplicate = true;
        return true;
    };
    auto doc = nlohmann::json::parse(json.begin(), json.end(), cb, false);
    // Text that fails to parse also gives true, so read_entries stops in both cases.
    return doc.is_discarded() || duplicate;
}

std::optional<LanguageStatus> status_from(const std::string& s) {
    if (s == "reviewed") return LanguageStatus::reviewed;
    if (s == "draft") return LanguageStatus::draft;
    if (s == "pseudo") return LanguageStatus::pseudo;
    return std::nullopt;
}

// All or nothing: one entry with a missing tag, a non-string status or an unknown status name
// empties the whole result. native_name may be absent or null and then keeps its default.
std::vector<LanguageEntry> read_entries(std::string_view json) {
    if (has_duplicate_keys(json)) return {};
    auto doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (!doc.is_object() || !doc.contains("languages") || !doc["languages"].is_array()) return {};
    std::vector<LanguageEntry> out;
    for (const auto& item : doc["languages"]) {
        if (!item.is_object()) return {};
        auto tag = item.find("tag");
        auto status = item.find("status");
        if (tag == item.end() || !tag->is_string() || status == item.end() || !status->is_string()) return {};
        LanguageEntry entry;
        entry.tag = tag->get<std::string>();
        auto parsed_status = status_from(status->get<std::string>());
        if (!parsed_status) return {};
        entry.status = *parsed_status;
        if (auto name = item.find("native_name"); name != item.end() && !name->is_null()) {
            if (!name->is_string()) return {};
            entry.native_name = name->get<std::string>();
        }
        out.push_back(std::move(entry));
    }
    return out;
}

// Replacement letters of en-XA, a to z then A to Z.
constexpr std::u32string_view kAccentLower = U"åƀçðéƒĝĥîĵķļɱñöþǫŕšţûṽŵẋýž";
constexpr std::u32string_view kAccentUpper = U"ÅƁÇÐÉƑĜĤÎĴĶĻṀÑÖÞǪŔŠŢÛṼŴẊÝŽ";

bool is_vowel(char c) {
    switch (c) {
        case 'a': case 'e': case 'i': case 'o': case 'u':
        case 'A': case 'E': case 'I': case 'O': case 'U': return true;
        default: return false;
    }
}

}  // namespace

std::string_view language_status_name(LanguageStatus status) {
    switch (status) {
        case LanguageStatus::reviewed: return "reviewed";
        case LanguageStatus::draft: return "draft";
        case LanguageStatus::pseudo: return "pseudo";
    }
    return "draft";
}

std::vector<LanguageEntry> parse_language_list(std::string_view json) {
    std::vector<LanguageEntry> out;
    try {
        out = read_entries(json);
    } catch (const std::exception&) {
        out.clear();
    }
    bool has_en = false;
    for (const auto& e : out) has_en = has_en || e.tag == "en";
    // resolve_locale and format_message fall back to en, so it goes in front when the list lacks
    // it, which also covers an empty or rejected list. The comparison is exact: EN does not count.
    if (!has_en) out.insert(out.begin(), LanguageEntry{"en", "English", LanguageStatus::reviewed});
    return out;
}

const std::vector<LanguageEntry>& embedded_languages() {
    // Parsed on the first call; a function-local static is initialised once even when several
    // threads arrive together.
    static const std::vector<LanguageEntry> list = parse_language_list(detail::embedded_language_list());
    return list;
}

bool is_pseudo_locale_run(const Environment& env) {
    auto v = env.get("ORVANE_DEV_SANDBOX");
    return v && *v == "1";
}

std::vector<LanguageEntry> available_languages(const Environment& env) {
    // A copy, so that the pseudo entries do not end up in the shared embedded list.
    std::vector<LanguageEntry> out = embedded_languages();
    if (is_pseudo_locale_run(env)) {
        out.push_back({"en-XA", "[Ƥšéûðö Åççéñţéð]", LanguageStatus::pseudo});
        out.push_back({"en-XB", "\u202EPseudo RTL\u202C", LanguageStatus::pseudo});
    }
    return out;
}

bool is_pseudo_locale(std::string_view tag) { return ascii_iequals(tag, "en-XA") || ascii_iequals(tag, "en-XB"); }

std::string message_locale(std::string_view tag, const Environment& env) {
    if (is_pseudo_locale(tag) && !is_pseudo_locale_run(env)) return "en";
    return std::string(tag);
}

std::string pseudo_accent(std::string_view text) {
    // Blank text comes back unchanged; the padding below needs a non-space character to attach to.
    if (base::trim_white_space(text).empty()) return std::string(text);
    std::string out;
    size_t produced = 0;
    for (const base::Utf8Char ch : base::Utf8View(text)) {
        const char32_t c = ch.scalar;
        if (c >= U'a' && c <= U'z') {
            // Vowels are written twice to lengthen the text: Save becomes Šååṽéé, six scalars from
            // four.
            for (int i = 0; i < (is_vowel(char(c)) ? 2 : 1); ++i) base::append_utf8(out, kAccentLower[c - U'a']);
            produced += is_vowel(char(c)) ? 2 : 1;
        } else if (c >= U'A' && c <= U'Z') {
            for (int i = 0; i < (is_vowel(char(c)) ? 2 : 1); ++i) base::append_utf8(out, kAccentUpper[c - U'A']);
            produced += is_vowel(char(c)) ? 2 : 1;
        } else {
            out += text.substr(ch.byte, ch.length);
            ++produced;
        }
    }
    const size_t n = base::count_scalars(text);
    // 1.4 times the scalar count, rounded up in integers. Next has n = 4, so 56 / 10 gives 5 and
    // the remainder adds 1; its letters produced 5, so one tilde follows: Ñééẋţ~.
    const size_t target = (14 * n) / 10 + ((14 * n) % 10 != 0 ? 1 : 0);
    if (produced < target) {
        std::string_view kept = out;
        std::string_view core = base::trim_white_space(kept);
        // Leading white space never holds the last non-space character.
        size_t core_end = static_cast<size_t>(core.data() - kept.data()) + core.size();
        // Inserting before trailing white space keeps that white space at the end of the text.
        out.insert(core_end, std::string(target - produced, '~'));
    }
    return out;
}

std::string pseudo_rtl(std::string_view text) {
    if (base::trim_white_space(text).empty()) return std::string(text);
    // U+202E forces right-to-left order and U+202C ends it, so the override does not spill into
    // text that follows.
    return "\u202E" + std::string(text) + "\u202C";
}

}  // namespace orvane::i18n
