/*
 * Decides whether a step title is filler. The title is first brought to lower case, straight
 * apostrophes and single blanks, because the phrase lists are written that way and compared byte
 * for byte. Phrases of the content language are searched anywhere in it; the leads that follow
 * apply to English alone. A device lead is only a hint: it counts when a device word stands among
 * the first eight words and no piece of the title holds an action of its own.
 */
#include "orvane/ai/offline/filler_filter.hpp"

#include <algorithm>
#include <vector>

#include "offline/filler_phrases.hpp"
#include "orvane/ai/offline/reply_language.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"

namespace orvane::ai::offline {

namespace {

bool is_device_word(std::string_view w) {
    const auto words = device_words();
    return std::find(words.begin(), words.end(), w) != words.end();
}

// The pieces are views into the text of `s`, and there is at least one, the whole text, when `sep`
// does not occur.
std::vector<std::string_view> split_at(std::string_view s, std::string_view sep) {
    std::vector<std::string_view> out;
    while (true) {
        const auto at = s.find(sep);
        out.push_back(s.substr(0, at));
        if (at == std::string_view::npos) break;
        s.remove_prefix(at + sep.size());
    }
    return out;
}

}  // namespace

std::string normalize_step_title(std::string_view title) {
    std::string lower = base::to_lower(base::trim_white_space(title));
    std::string quoted;
    for (std::size_t i = 0; i < lower.size();) {
        const auto d = base::decode_utf8_at(lower, i);
        if (d.scalar == U'\u2018' || d.scalar == U'\u2019') quoted += '\'';
        else quoted.append(lower, i, d.length);
        i += d.length;
    }
    std::string out;
    for (auto w : base::split_white_space(quoted)) {
        if (!out.empty()) out += ' ';
        out.append(w);
    }
    return out;
}

std::span<const std::string_view> filler_phrases_for(std::string_view language_tag) {
    return filler_phrases(content_language(language_tag));
}

bool has_real_action_piece(std::string_view normalized_title) {
    for (auto part : split_at(normalized_title, " and "))
        for (auto piece : split_at(part, ", then ")) {
            const auto words = base::split_white_space(piece);
            // "open the app and call mom" is kept: "open the app" has a device word, but "call
            // mom" is two words without one.
            if (words.size() >= 2 && std::none_of(words.begin(), words.end(), is_device_word)) return true;
        }
    return false;
}

bool is_filler_step(std::string_view title, std::string_view language_tag) {
    const auto t = normalize_step_title(title);
    for (auto phrase : filler_phrases_for(language_tag))
        if (t.find(phrase) != std::string::npos) return true;
    if (content_language(language_tag) != "en") return false;
    const auto starts = [&](std::span<const std::string_view> leads) {
        return std::any_of(leads.begin(), leads.end(), [&](std::string_view l) { return t.starts_with(l); });
    };
    if (starts(waiting_leads())) return true;
    if (!starts(device_leads())) return false;
    const auto words = base::split_white_space(t);
    // Capped at the word count, so a short title does not move the iterator past the end.
    const auto first_eight = words.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(8, words.size()));
    if (std::none_of(words.begin(), first_eight, is_device_word)) return false;
    return !has_real_action_piece(t);
}

}  // namespace orvane::ai::offline
