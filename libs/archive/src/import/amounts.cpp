/*
 * Reads the free-text amounts of an import: time estimates as minutes, and effort or priority
 * words as an emotional weight. An estimate is tried as a plain number, then as hours with
 * optional minutes, then as a number with a minute unit, and the first reading that fits wins.
 * Weights are matched against fixed word lists, first in lower case and then in folded form for
 * other languages. Text that fits nothing gives no value, not a default.
 */
#include "orvane/archive/import/amounts.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "orvane/archive/import/labels.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::archive {
namespace {

constexpr std::uint32_t kMaxMinutes = std::numeric_limits<std::uint32_t>::max();

// The number has to fill the whole text, so "1.5x" is refused. from_chars ignores the locale and
// expects a point; it also accepts "inf" and "nan", which the isfinite test turns away.
std::optional<double> decimal(std::string_view s) {
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Digits with at most one leading plus, so "+15" is 15. A number too large for 32 bits gives none
// and is not clamped.
std::optional<std::uint32_t> whole(std::string_view s) {
    if (s.starts_with('+')) s.remove_prefix(1);
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::uint32_t clamp_minutes(double v) {
    // Written as a negation so that NaN, for which every comparison is false, also ends as 0.
    if (!(v > 0)) return 0;
    // Converting a double beyond the target's range is undefined, so the limit is tested before
    // the cast.
    return v >= static_cast<double>(kMaxMinutes) ? kMaxMinutes : static_cast<std::uint32_t>(v);
}

void drop_suffix(std::string_view& s, std::string_view suffix) {
    if (s.ends_with(suffix)) s.remove_suffix(suffix.size());
}

// Everything before the first h is the hours and what follows may be minutes: "1h30m" gives 60 +
// 30 = 90, and "1.5 hrs" gives 90.
std::optional<std::uint32_t> hours_and_minutes(std::string_view text) {
    auto h = text.find('h');
    if (h == std::string_view::npos) return std::nullopt;
    auto hours = decimal(trim_text(text.substr(0, h)));
    if (!hours) return std::nullopt;
    // Single precision, as the estimate has always been computed.
    std::uint64_t total = clamp_minutes(std::round(static_cast<float>(*hours) * 60.0f));
    std::string_view rest = text.substr(h + 1);
    // Takes off what is left of "hrs" or "hr" once the h is cut away.
    if (rest.starts_with("rs")) rest.remove_prefix(2);
    while (rest.starts_with('r')) rest.remove_prefix(1);
    rest = trim_text(rest);
    drop_suffix(rest, "mins");
    drop_suffix(rest, "min");
    while (rest.ends_with('m')) rest.remove_suffix(1);
    // A rest that is not a number is ignored, so "2 hours" leaves "ours" and stays at 120. The sum
    // is made in 64 bits and cannot wrap before it is capped.
    if (auto minutes = whole(trim_text(rest))) total = std::min<std::uint64_t>(total + *minutes, kMaxMinutes);
    // Zero hours without minutes, such as "0h", counts as no estimate.
    if (total == 0) return std::nullopt;
    return static_cast<std::uint32_t>(total);
}

bool one_of(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

std::optional<std::uint32_t> parse_estimate_minutes(std::string_view text, const ImportLocaleHints& hints) {
    std::string_view trimmed = trim_text(text);
    while (trimmed.starts_with('~')) trimmed.remove_prefix(1);
    std::string s = base::to_lower(trim_text(trimmed));
    // With a decimal comma, "1,5" becomes 1.5 and rounds to 2 minutes. The replacement stays in s,
    // so "1,5h" fails this test but reaches hours_and_minutes as "1.5h" and gives 90.
    if (hints.decimal_comma) {
        std::replace(s.begin(), s.end(), ',', '.');
        if (auto v = decimal(s); v && *v < static_cast<double>(kMaxMinutes)) return clamp_minutes(std::round(*v));
    }
    if (s.empty()) return std::nullopt;
    if (auto v = whole(s)) return v;
    if (auto v = hours_and_minutes(s)) return v;
    std::string_view view = s;
    // The part before the unit must be a whole number: "15 min" gives 15 and "1.5 min" gives none.
    for (std::string_view unit : {"minutes", "minute", "mins", "min", "m"}) {
        if (!view.ends_with(unit)) continue;
        if (auto v = whole(trim_text(view.substr(0, view.size() - unit.size())))) return v;
    }
    return std::nullopt;
}

std::optional<domain::EmotionalWeight> parse_import_weight(std::string_view text) {
    using W = domain::EmotionalWeight;
    std::string word = base::to_lower(trim_text(text));
    // Plain digits rise with the weight while p-numbers fall: "1" and "p4" are both low energy,
    // "4" and "p1" both heavy. A new word should go into one list only, as the first match wins.
    if (one_of(word, {"0", "quick", "quickwin", "quick_win", "quick win"})) return W::quick_win;
    if (one_of(word, {"1", "p4", "low", "lowenergy", "low_energy", "low energy"})) return W::low_energy;
    if (one_of(word, {"2", "p3", "med", "medium", "normal", "mediumenergy", "medium_energy", "medium energy"}))
        return W::medium_energy;
    if (one_of(word, {"3", "p2", "high", "highenergy", "high_energy", "high energy"})) return W::high_energy;
    if (one_of(word, {"4", "5", "p1", "heavy", "urgent", "heavyadmin", "heavy_admin", "heavy admin"}))
        return W::heavy_admin;
    // The words below are in folded form, without accents, as in "elevee"; an entry has to be
    // spelled the way fold_label returns it, or it will never match.
    std::string folded = fold_label(text);
    if (one_of(folded, {"baja", "basse", "baixa", "niedrig"})) return W::low_energy;
    if (one_of(folded, {"media", "mittel", "moyenne"})) return W::medium_energy;
    if (one_of(folded, {"alta", "hoch", "haute", "elevee"})) return W::high_energy;
    if (one_of(folded, {"urgente", "dringend"})) return W::heavy_admin;
    return std::nullopt;
}

}  // namespace orvane::archive
