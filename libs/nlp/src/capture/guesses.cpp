/*
 * Matches typed list names to the user's lists and guesses a list, an emotional weight or a
 * learned field value from a title's features. The lexicon guesses give fixed confidences. The
 * learned guess takes such a guess as its optional prior, weighs it against stored votes, and
 * falls back to it when the votes are few. No state is kept between calls, and a list match points
 * into the caller's vector, so that vector must outlive the result.
 */
#include "orvane/nlp/capture/guesses.hpp"

#include <charconv>
#include <cmath>
#include <unordered_map>

#include "orvane/base/unicode.hpp"
#include "orvane/nlp/fuzzy_match.hpp"
#include "orvane/nlp/repeat_render.hpp"
#include "orvane/nlp/capture/title_keywords.hpp"
#include "lexicon/word_keys.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

std::vector<std::string> split_ws(std::string_view s) {
    std::vector<std::string> out;
    std::string cur;
    for (const auto& c : text::chars(s)) {
        if (text::is_white_space(c.cp)) {
            if (!cur.empty()) out.push_back(std::move(cur));
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // is collected.
            cur.clear();
        } else {
            cur.append(s.substr(c.byte, c.len));
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

// Strips first and folds second, the same order that resolve_list_name uses for its input, so the
// two keys can be compared directly.
std::string folded_key(std::string_view s) { return fold_for_lexicon(alphanumeric_only(s)); }

}  // namespace

std::string alphanumeric_only(std::string_view t) {
    std::string kept;
    for (const auto& c : text::chars(t)) {
        // The ASCII test comes first so that isalnum gets only values in its range. U+00AA and
        // U+00B2 are the first letter and the first numeric character past ASCII, so smaller code
        // points need no Unicode query.
        bool keep = (c.cp < 0x80 && std::isalnum(static_cast<int>(c.cp))) || (c.cp >= 0xAA && text::is_alphabetic(c.cp)) ||
                    (c.cp >= 0xB2 && text::is_numeric(c.cp));
        if (keep) kept.append(t.substr(c.byte, c.len));
    }
    return kept;
}

// Tries looser comparisons in turn and stops at the first that settles the name. Each pass covers
// all lists before the next begins, so a close match on an early list can't beat an exact one on a
// later list. Within the first three passes the earlier list wins.
ListMatch resolve_list_name(std::string_view input, const std::vector<CaptureListEntry>& lists) {
    const std::string a = alphanumeric_only(input);
    const std::string f = fold_for_lexicon(a);
    // Input with no letter or digit stops here; its empty key would otherwise equal that of a list
    // named only with punctuation.
    if (a.empty()) return {};
    const std::string_view trimmed = base::trim_white_space(input);
    for (const auto& e : lists) {
        if (base::ascii_iequals(trimmed, e.name)) return {ListMatch::Kind::exact, &e};
        for (const auto& al : e.aliases)
            if (base::ascii_iequals(trimmed, al)) return {ListMatch::Kind::exact, &e};
    }
    // Second pass: spacing and punctuation no longer count, but case does, so "SideProjects" finds
    // "Side Projects".
    for (const auto& e : lists) {
        if (alphanumeric_only(e.name) == a) return {ListMatch::Kind::exact, &e};
        for (const auto& al : e.aliases)
            if (alphanumeric_only(al) == a) return {ListMatch::Kind::exact, &e};
    }
    for (const auto& e : lists)
        for (const auto& al : e.aliases)
            if (folded_key(al) == f) return {ListMatch::Kind::exact, &e};
    // Fourth pass: the input may be one whole word of a longer alias. Words of three characters or
    // fewer are ignored, and the pass counts only when a single list is hit.
    std::vector<const CaptureListEntry*> collected;
    for (const auto& e : lists) {
        bool hit = false;
        for (const auto& al : e.aliases)
            for (const auto& w : split_ws(al)) {
                std::string k = folded_key(w);
                if (text::count_chars(k) > 3 && k == f) hit = true;
            }
        if (hit) collected.push_back(&e);
    }
    if (collected.size() == 1) {
        // The word also loses if a different list bears it as its name, since accents and
        // case-kept keys may agree there only after folding.
        bool clash = false;
        for (const auto& e : lists)
            if (folded_key(e.name) == f && e.id != collected[0]->id) clash = true;
        if (!clash) return {ListMatch::Kind::exact, collected[0]};
    }
    // Last pass: one edit of difference is allowed, but not for names under four characters, where
    // one edit changes too much. Two near lists give no match, as nothing here could choose
    // between them.
    if (text::count_chars(a) >= 4) {
        std::vector<const CaptureListEntry*> near;
        for (const auto& e : lists) {
            bool hit = edit_distance(alphanumeric_only(e.name), a) <= 1;
            for (const auto& al : e.aliases) hit = hit || edit_distance(alphanumeric_only(al), a) <= 1;
            if (hit) near.push_back(&e);
        }
        if (near.size() == 1) return {ListMatch::Kind::fuzzy, near[0]};
    }
    return {};
}

std::optional<CaptureSuggestion> guess_capture_list(const std::vector<std::string>& features,
                                                    const std::vector<CaptureListEntry>& lists) {
    if (features.empty()) return std::nullopt;
    // Features are compared with the lower-cased, singular form of the whole name, so they must
    // already be in that form to be found.
    auto is_feature = [&](std::string_view name) {
        std::string key = singularize_word(to_lower(name));
        return std::find(features.begin(), features.end(), key) != features.end();
    };
    std::vector<const CaptureListEntry*> hits;
    for (const auto& e : lists) {
        if (e.id == kInboxListId) continue;
        bool q = is_feature(e.name);
        for (const auto& al : e.aliases) q = q || is_feature(al);
        if (q) hits.push_back(&e);
    }
    if (hits.empty()) return std::nullopt;
    // With several hits the first in list order is offered, and the lower confidence of 0.6 shows
    // the doubt.
    const auto& e = *hits.front();
    return make_field_note("list", e.id, CaptureEdit::make(NoteKind::text, {e.name}), hits.size() == 1 ? 0.85f : 0.6f,
                           NoteSource::lexicon, CaptureEdit::make(NoteKind::mentions_list, {e.name}));
}

std::vector<std::string> extract_features(std::string_view text_in, Lexicons lexicons) {
    return title_keywords(text_in, lexicons);
}

// Order decides between weights: heavy_admin from any feature, then quick_win from the first
// feature alone, then high_energy, then low_energy. A title with both a heavy_admin and a
// quick_win word is therefore heavy_admin, at 0.65 instead of 0.6.
std::optional<CaptureSuggestion> guess_emotional_weight(const std::vector<std::string>& features, Lexicons lexicons) {
    auto has = [&](std::string_view f, Weight w) {
        return lexicon_contains(lexicons, f, LexKind::energy_topic(w));
    };
    std::optional<std::pair<Weight, std::string>> hit;
    float confidence = 0.6f;
    for (const auto& f : features)
        if (has(f, Weight::heavy_admin)) {
            hit = {Weight::heavy_admin, f};
            confidence = 0.65f;
            break;
        }
    if (!hit && !features.empty() && has(features[0], Weight::quick_win)) hit = {Weight::quick_win, features[0]};
    for (Weight w : {Weight::high_energy, Weight::low_energy}) {
        if (hit) break;
        for (const auto& f : features)
            if (has(f, w)) {
                hit = {w, f};
                break;
            }
    }
    if (!hit) return std::nullopt;
    const std::string name(energy_name(static_cast<std::uint8_t>(hit->first)));
    return make_field_note("emotional_weight", name, CaptureEdit::make(NoteKind::weight, {name}), confidence,
                           NoteSource::lexicon, CaptureEdit::make(NoteKind::word_suggests_weight, {hit->second, name}));
}

// Accepts one leading plus and then digits alone. "+15" gives 15, while "+", "+-5", "15m" and
// 4294967296, which overflows, give none.
std::optional<std::uint32_t> read_u32_text(std::string_view t) {
    if (t.starts_with('+')) t.remove_prefix(1);
    if (t.empty() || t.front() == '-' || t.front() == '+') return std::nullopt;
    std::uint32_t v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return v;
}

// Lower end of the Wilson score interval with z = 1, which holds back a perfect record built on
// few votes: 2 of 2 gives about 0.67 and 20 of 20 about 0.95. The clamp keeps the square root's
// argument from going negative when k exceeds n.
float wilson_lower_bound(float k, float n) {
    if (n <= 0.0f) return 0.0f;
    float p = std::clamp(k / n, 0.0f, 1.0f);
    float centre = p + 1.0f / (2.0f * n);
    float spread = std::sqrt(p * (1.0f - p) / n + 1.0f / (4.0f * n * n));
    return (centre - spread) / (1.0f + 1.0f / n);
}

std::optional<CaptureSuggestion> guess_from_learning(std::string_view field, const std::vector<std::string>& features,
                                                     const std::vector<CaptureSignal>& signals,
                                                     const std::vector<CaptureListEntry>& lists,
                                                     const std::optional<CaptureSuggestion>& prior) {
    std::vector<const CaptureSignal*> rows;
    for (const auto& s : signals)
        if (s.field == field && std::find(features.begin(), features.end(), s.feature) != features.end())
            rows.push_back(&s);
    // A feature with a space in it is a word pair. Once pairs hold two accepted votes they alone
    // are counted, otherwise single words alone, so one title's votes are not counted in both
    // forms.
    float pair_votes = 0.0f;
    for (const auto* r : rows)
        if (r->feature.find(' ') != std::string::npos) pair_votes += r->accepted;
    const bool use_pairs = pair_votes >= 2.0f;

    struct Tally {
        float accepted = 0, rejected = 0;
        std::string best_feature;
        float best_accepted = 0;
        bool seen = false;
    };
    std::unordered_map<std::string, Tally> tallies;
    for (const auto* r : rows) {
        if ((r->feature.find(' ') != std::string::npos) != use_pairs) continue;
        Tally& t = tallies[r->value];
        t.accepted += r->accepted;
        t.rejected += r->rejected;
        // The strict comparison keeps the earlier signal on a tie.
        if (!t.seen || r->accepted > t.best_accepted) {
            if (!t.seen || r->accepted > t.best_accepted) t.best_feature = r->feature;
            t.best_accepted = std::max(t.best_accepted, r->accepted);
        }
        t.seen = true;
    }
    float total = 0.0f;
    for (const auto& [v, t] : tallies) total += t.accepted;
    // Under two accepted votes over all values the history is too thin, so the prior is returned
    // with its confidence held between 0.5 and 0.65.
    if (total < 2.0f) {
        if (!prior) return std::nullopt;
        CaptureSuggestion p = *prior;
        p.confidence = std::clamp(p.confidence, 0.5f, 0.65f);
        return p;
    }
    const float extra = prior ? 1.0f : 0.0f;
    const std::string* winner = nullptr;
    float best = -1.0f;
    for (const auto& [value, t] : tallies) {
        // Votes for other values count against this one, and the prior acts as one more vote. With
        // 3 accepted, 1 rejected, 1 accepted elsewhere and an agreeing prior, k is 4 and n is 1 +
        // 4 + 1 = 6, which scores about 0.46.
        float n = t.rejected + total + extra;
        float k = prior && prior->value == value ? t.accepted + 1.0f : t.accepted;
        float score = wilson_lower_bound(k, n);
        // The map has no fixed order, so equal scores go to the smaller value to keep the result
        // repeatable.
        if (!winner || score > best || (score == best && value < *winner)) {
            winner = &value;
            best = score;
        }
    }
    if (!winner) return std::nullopt;
    const Tally& w = tallies[*winner];
    CaptureEdit label;
    if (field == "list") {
        auto it = std::find_if(lists.begin(), lists.end(), [&](const CaptureListEntry& e) { return e.id == *winner; });
        // A stored value may name a list that is not among the lists given; no guess is made then.
        if (it == lists.end()) return std::nullopt;
        label = CaptureEdit::make(NoteKind::text, {it->name});
    } else if (field == "emotional_weight") {
        if (parse_energy(*winner) == kNoValue) return std::nullopt;
        label = CaptureEdit::make(NoteKind::weight, {std::string(energy_name(parse_energy(*winner)))});
    } else if (field == "estimate_minutes") {
        auto minutes = read_u32_text(*winner);
        if (!minutes) return std::nullopt;
        label = CaptureEdit::make(NoteKind::minutes, {*minutes});
    } else {
        return std::nullopt;
    }
    auto count = [](float v) -> std::uint32_t {
        float r = std::round(v);
        // Written as a negation so that NaN also gives 0.
        if (!(r > 0.0f)) return 0;
        if (r >= 4294967295.0f) return 4294967295u;
        return static_cast<std::uint32_t>(r);
    };
    // The first count belongs to the winner's strongest feature, not to the sum over its features.
    CaptureEdit reason = CaptureEdit::learned(count(w.best_accepted), count(total), w.best_feature, std::string(field), label);
    return make_field_note(std::string(field), *winner, label, std::min(best, 0.95f), NoteSource::learned, reason);
}

}  // namespace orvane::nlp
