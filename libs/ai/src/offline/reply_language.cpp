/*
 * Builds the wording that tells a language model which language to answer in, and turns its raw
 * reply back into JSON or into lines backed by the user's own words. A JSON reply goes through
 * extract_json_text, which cuts out and tidies the document, before parse_reply_json hands it to
 * the parser. A reply made of lines goes to validate_reply_lines, which splits both texts with
 * reply_tokens and compares them word by word. The functions share constant tables and keep no
 * state between calls.
 */
#include "orvane/ai/offline/reply_language.hpp"

#include <algorithm>
#include <array>

#include "orvane/base/json/value.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/nlp/fuzzy_match.hpp"
#include "orvane/nlp/word_fold.hpp"

namespace orvane::ai::offline {

namespace {

std::string normalize_tag(std::string_view tag) {
    std::string t(base::trim_white_space(tag));
    for (auto& c : t) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '_') c = '-';
    }
    return t;
}

std::string_view first_subtag(std::string_view t) { return t.substr(0, t.find('-')); }

constexpr std::array<std::pair<std::string_view, std::string_view>, 23> language_names{{
    {"en", "English"}, {"es", "Spanish"}, {"fr", "French"},   {"de", "German"},   {"it", "Italian"},
    {"nl", "Dutch"},   {"pl", "Polish"},  {"sv", "Swedish"},  {"da", "Danish"},   {"nb", "Norwegian"},
    {"no", "Norwegian"}, {"fi", "Finnish"}, {"tr", "Turkish"}, {"ru", "Russian"}, {"uk", "Ukrainian"},
    {"cs", "Czech"},   {"el", "Greek"},   {"ar", "Arabic"},   {"he", "Hebrew"},   {"hi", "Hindi"},
    {"ja", "Japanese"}, {"ko", "Korean"}, {"zh", "Chinese"},
}};

// reply_tokens drops these from the user's text and the reply alike, so a shared "the" is no
// evidence of a match. Entries must be lower case, as the lookup is exact.
constexpr std::array<std::string_view, 40> stopwords{
    "a",    "an",    "the",  "and",  "or",   "to",    "of",     "for",  "in",   "on",
    "at",   "by",    "with", "my",   "me",   "i",     "it",     "is",   "be",   "do",
    "up",   "about", "from", "this", "that", "some",  "every",  "each", "need", "needs",
    "should", "must", "have", "has", "get",  "go",    "also",   "then", "so",   "just"};

// Verbs a line may add without the user having written them: "Buy milk" is judged by "milk" alone.
constexpr std::array<std::string_view, 37> generic_actions{
    "call",   "email",  "text",    "message", "buy",     "pick",    "book",   "schedule", "pay",    "send",
    "finish", "write",  "check",   "clean",   "fix",     "plan",    "prepare", "review",  "reply",  "take",
    "order",  "renew",  "update",  "set",     "start",   "contact", "visit",  "file",     "submit", "make",
    "organize", "sort", "find",    "ask",     "remember", "complete", "work"};

template <std::size_t N>
bool in(const std::array<std::string_view, N>& list, std::string_view w) {
    return std::find(list.begin(), list.end(), w) != list.end();
}

}  // namespace

// An empty tag gives English. "pt_PT" normalizes to "pt-pt" and gives European Portuguese; other
// "pt" tags give Brazilian. A code outside the table, or one not two letters long, is quoted as
// the caller wrote it, merely trimmed.
std::string language_name_for_tag(std::string_view tag) {
    const auto t = normalize_tag(tag);
    const auto first = first_subtag(t);
    if (first.empty()) return "English";
    if (first.size() == 2) {
        if (first == "pt") return t == "pt-pt" ? "European Portuguese" : "Brazilian Portuguese";
        for (const auto& [code, name] : language_names)
            if (code == first) return std::string(name);
    }
    return "the language with the BCP 47 tag \"" + std::string(base::trim_white_space(tag)) + "\"";
}

std::string language_instruction(std::string_view what, std::string_view tag) {
    return "LANGUAGE: Write " + std::string(what) +
           " in the language the user wrote in. If you can't tell which language that is, use " +
           language_name_for_tag(tag) +
           ". When you address the user, use \"t\u00fa\" in Spanish, \"vous\" in French, \"du\" in German and "
           "\"voc\u00ea\" in Portuguese. Tone: warm, plain and never scolding. Keep every JSON key and enum value "
           "exactly as given, in English.";
}

// Unlike language_name_for_tag, this maps "pt-PT" to "pt-BR" too. Empty and unlisted tags give
// "en". The views refer to literals, so they outlive the local t.
std::string_view content_language(std::string_view tag) {
    const auto t = normalize_tag(tag);
    const auto first = first_subtag(t);
    if (first == "es") return "es";
    if (first == "fr") return "fr";
    if (first == "de") return "de";
    if (first == "pt") return "pt-BR";
    return "en";
}

namespace {

// From an opening bracket, the document through its matching close, or npos.
std::size_t matching_close(std::string_view t, std::size_t open) {
    const char o = t[open];
    const char c = o == '{' ? '}' : ']';
    // Counts just the bracket kind found at open: in {"a":[1]} the square brackets leave depth
    // alone and the final brace brings it to 0.
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = open; i < t.size(); ++i) {
        const char ch = t[i];
        if (in_string) {
            if (ch == '\\') ++i;
            else if (ch == '"') in_string = false;
            continue;
        }
        if (ch == '"') in_string = true;
        else if (ch == o) ++depth;
        else if (ch == c && --depth == 0) return i;
    }
    return std::string_view::npos;
}

}  // namespace

std::string extract_json_text(std::string_view reply) {
    std::string_view t = base::trim_white_space(reply);
    if (auto fence = t.find("```"); fence != std::string_view::npos) {
        std::string_view r = t.substr(fence + 3);
        if (auto nl = r.find('\n'); nl != std::string_view::npos) r.remove_prefix(nl + 1);
        // The last fence is taken as the end, so backticks inside a JSON string do not cut the
        // document short. Without a closing fence, t stays whole and the bracket search below does
        // the work.
        if (auto close = r.rfind("```"); close != std::string_view::npos)
            t = base::trim_white_space(r.substr(0, close));
    }
    std::string_view doc = t;
    // Cuts away prose around the document. If the brackets never balance, as in a reply broken off
    // midway, doc stays the full text and is left to the parser.
    if (auto open = t.find_first_of("{["); open != std::string_view::npos) {
        if (auto close = matching_close(t, open); close != std::string_view::npos)
            doc = t.substr(open, close - open + 1);
    }
    std::string out;
    out.reserve(doc.size());
    bool in_string = false;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const char ch = doc[i];
        if (in_string) {
            out.push_back(ch);
            // Copies an escape and its character together, so an escaped quote does not end the
            // string; the bound covers text ending in a lone backslash.
            if (ch == '\\' && i + 1 < doc.size()) out.push_back(doc[++i]);
            else if (ch == '"') in_string = false;
            continue;
        }
        if (ch == '"') in_string = true;
        if (ch == ',') {
            // Removes a trailing comma, which strict JSON forbids, but keeps the space after it:
            // [1, 2, ] becomes [1, 2 ].
            std::size_t j = i + 1;
            while (j < doc.size() && base::is_ascii_space(doc[j])) ++j;
            if (j < doc.size() && (doc[j] == '}' || doc[j] == ']')) continue;
        }
        out.push_back(ch);
    }
    return out;
}

std::expected<nlohmann::json, std::string> parse_reply_json(std::string_view reply) {
    auto value = base::json::parse_value(extract_json_text(reply));
    if (!value) return std::unexpected("Invalid JSON output from LLM: " + value.error().text());
    return std::move(*value);
}

// Splits at whatever is not alphanumeric, so "Call the dentist!" gives "call" and "dentist", and
// "don't" gives "don" and "t". Order and duplicates are kept.
std::vector<std::string> reply_tokens(std::string_view text) {
    std::vector<std::string> out;
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        auto lower = base::to_lower(current);
        if (!in(stopwords, lower)) out.push_back(std::move(lower));
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const auto d = base::decode_utf8_at(text, i);
        if (d.valid && base::is_alphanumeric(d.scalar)) current.append(text.substr(i, d.length));
        else flush();
        i += d.length;
    }
    flush();
    return out;
}

namespace {

std::u32string scalars(std::string_view s) { return base::decode_utf8(s); }

std::string first_letter_folded(std::string_view s) {
    if (s.empty()) return {};
    const auto d = base::decode_utf8_at(s, 0);
    return base::to_lower(nlp::fold_for_lexicon(s.substr(0, d.length)));
}

bool one_matches(std::string_view w, std::string_view u) {
    if (w == u) return true;
    const auto ws = scalars(w), us = scalars(u);
    const std::size_t n = std::min(ws.size(), us.size());
    // The shorter word sets the tolerance: one edit at five letters, two from six up. Shorter
    // words get none, which keeps "cat" and "car" apart.
    if (n >= 5 && first_letter_folded(w) == first_letter_folded(u)) {
        const auto d = nlp::edit_distance(w, u);
        if ((n == 5 && d <= 1) || (n >= 6 && d <= 2)) return true;
    }
    const bool w_shorter = w.size() <= u.size();
    const auto& s = w_shorter ? ws : us;
    const auto& l = w_shorter ? us : ws;
    std::size_t k = 0;
    while (k < s.size() && k < l.size() && s[k] == l[k]) ++k;
    // Five shared leading letters are enough, as in "grocery" and "groceries". So is a word of
    // four or more letters that begins the other, as "plan" does "planning".
    return k >= 5 || (s.size() >= 4 && k == s.size());
}

}  // namespace

bool word_matches_user(std::string_view word, const std::vector<std::string>& user_tokens) {
    return std::any_of(user_tokens.begin(), user_tokens.end(), [&](const std::string& u) { return one_matches(word, u); });
}

std::expected<std::vector<std::string>, std::string> validate_reply_lines(std::vector<std::string> lines,
                                                                          std::string_view user_text) {
    const auto user = reply_tokens(user_text);
    // Allows at most one line per user token and 40 in total. With no user tokens nothing can
    // match, so the call ends in the error below.
    const std::size_t cap = std::min<std::size_t>(std::max<std::size_t>(user.size(), 1), 40);
    std::vector<std::string> kept;
    for (auto& line : lines) {
        if (kept.size() >= cap) break;
        const auto tokens = reply_tokens(line);
        // Also keeps the all_of below from accepting a line that has no words.
        if (tokens.empty()) continue;
        std::vector<std::string_view> content;
        for (const auto& t : tokens)
            if (!in(generic_actions, t)) content.push_back(t);
        bool accepted;
        if (!content.empty()) {
            const auto m = static_cast<std::size_t>(
                std::count_if(content.begin(), content.end(), [&](std::string_view w) { return word_matches_user(w, user); }));
            // At least half must match: one of two is enough, but three need two.
            accepted = m >= 1 && 2 * m >= content.size();
        } else {
            // Nothing but generic verbs is left, so all of them must come from the user.
            accepted = std::all_of(tokens.begin(), tokens.end(), [&](const std::string& t) { return word_matches_user(t, user); });
        }
        if (!accepted) continue;
        // The first of several lines that differ just in ASCII case wins.
        if (std::any_of(kept.begin(), kept.end(), [&](const std::string& k) { return base::ascii_iequals(k, line); })) continue;
        kept.push_back(std::move(line));
    }
    if (kept.empty()) return std::unexpected("none of the reply's lines match what you wrote");
    return kept;
}

std::string shorten_text(std::string_view text, std::size_t limit) {
    const auto t = base::trim_white_space(text);
    if (base::count_scalars(t) <= limit) return std::string(t);
    std::string_view prefix = base::truncate_scalars(t, limit);
    std::size_t last_space = std::string_view::npos;
    for (std::size_t i = 0; i < prefix.size();) {
        const auto d = base::decode_utf8_at(prefix, i);
        if (base::is_white_space(d.scalar)) last_space = i;
        i += d.length;
    }
    // Ends at a word unless that would lose too much: with a limit of 20, a space at byte 15 is
    // used, while one at byte 8 is ignored and the word is cut.
    if (last_space != std::string_view::npos && last_space > limit / 2) prefix = prefix.substr(0, last_space);
    while (!prefix.empty()) {
        // Walk back one scalar.
        std::size_t start = prefix.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(prefix[start]) & 0xC0) == 0x80) --start;
        const auto d = base::decode_utf8_at(prefix, start);
        if (!(base::is_white_space(d.scalar) || d.scalar == ',' || d.scalar == ';')) break;
        prefix = prefix.substr(0, start);
    }
    return std::string(prefix);
}

}  // namespace orvane::ai::offline
