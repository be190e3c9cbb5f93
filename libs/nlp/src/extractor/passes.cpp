/*
 * Finds reminder requests, marker words and time estimates in a token list and turns them into
 * PassSpan records. extractor_pass_lexicon stores at most one reminder, while extractor_pass_spans
 * walks the whole list and can store many spans. Both go through record, which also puts the token
 * indexes into the shared claimed set. The reminder pass writes that set without reading it and
 * the span pass skips what is in it, so the reminder pass has to come first. The read_ functions
 * turn text into numbers or minutes and return nullopt for text they refuse, which lets a caller
 * try its next reading.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "extractor/trailer.hpp"
#include "extractor/passes.hpp"
#include "dates/times_of_day.hpp"
#include "lexicon/word_keys.hpp"
#include "lexicon/word_lookup.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

// Upper limit in minutes for an estimate, equal to 7 * 24 * 60. The limit is inclusive: 168 hours
// passes and 169 hours does not.
constexpr std::uint32_t kMaxEstimate = 10080;

// A null or consumed token gives an empty text, so callers can look a word up without testing the
// token first.
detail::MemoText word(Lexicons lexicons, const CaptureToken* t) { return t && !t->consumed ? detail::alphanumeric_of(lexicons, t->text) : detail::MemoText(); }

using detail::has;

// An empty text is refused explicitly, because all_of is true for an empty range.
bool all_digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::uint32_t> whole(std::string_view s) { return parse_digits(s); }

// Spans are half open: first is claimed, end is not. The indexes are claimed before the span is
// moved into the list.
void record(std::vector<PassSpan>& spans, ClaimedTokens& claimed, PassSpan span) {
    for (std::size_t i = span.first; i < span.end; ++i) claimed.insert(i);
    spans.push_back(std::move(span));
}

// An index past the end counts as not free, so callers may ask about i + 1 or i + 3 without a
// bounds check of their own.
bool free_token(const CaptureTokens& tokens, const ClaimedTokens& claimed, std::size_t i) {
    return i < tokens.size() && !tokens[i].consumed && !claimed.contains(i);
}

// Returns a view into the caller's text, which must outlive it. Several marks in a row are cut, so
// "30min.," becomes "30min".
std::string_view without_trailing_marks(std::string_view s) {
    while (!s.empty() && (s.back() == ',' || s.back() == '.' || s.back() == ';')) s.remove_suffix(1);
    return s;
}

std::string cut_trailing(std::string_view s) { return std::string(without_trailing_marks(s)); }

// A number with its unit in up to three tokens ("30 minutes", "the day",
// "2 days"), followed by an early word; the lead in minutes and the tokens.
std::optional<std::pair<std::uint32_t, std::size_t>> number_unit_lead(const CaptureTokens& tokens, std::size_t p,
                                                                      Lexicons lexicons) {
    // Tokens are split into pieces because number and unit may share a token: "30min" gives "30"
    // and "min", both pointing at the same token.
    struct Piece {
        std::string text;
        std::size_t token;
        bool last_of_token;
    };
    std::vector<Piece> pieces;
    // Stops after three tokens or once three pieces exist, enough for an article, a number and a
    // unit. One token can still push the count above three.
    for (std::size_t k = p; k < tokens.size() && k < p + 3 && pieces.size() < 3; ++k) {
        if (tokens[k].consumed) break;
        const detail::MemoText t = detail::alphanumeric_of(lexicons, tokens[k].text);
        std::vector<std::string> parts;
        std::size_t from = 0;
        while (from <= t.size()) {
            auto sp = t.find(' ', from);
            std::string seg = t.substr(from, sp == std::string::npos ? std::string::npos : sp - from);
            if (!seg.empty()) {
                std::size_t d = 0;
                while (d < seg.size() && seg[d] >= '0' && seg[d] <= '9') ++d;
                // Digits followed by other characters are split at the border. A segment that is
                // all digits or has no leading digit stays whole.
                if (d > 0 && d < seg.size()) {
                    parts.push_back(seg.substr(0, d));
                    parts.push_back(seg.substr(d));
                } else {
                    parts.push_back(seg);
                }
            }
            if (sp == std::string::npos) break;
            from = sp + 1;
        }
        for (std::size_t i = 0; i < parts.size(); ++i) pieces.push_back({parts[i], k, i + 1 == parts.size()});
    }
    if (pieces.size() < 2) return std::nullopt;
    std::optional<std::uint32_t> number;
    // Set in each branch below that does not return, so it is always assigned before it is read.
    std::size_t unit_at;
    auto as_number = [&](const std::string& s) -> std::optional<std::uint32_t> {
        if (auto v = number_word_value(lexicons, s)) return v;
        return whole(s);
    };
    // After an article the number is optional: "the 2 days" reads 2 with the unit third, while
    // "the day" means 1 with the unit second.
    if (has(lexicons, pieces[0].text, LexTag::Article) || has(lexicons, pieces[0].text, LexTag::On) ||
        has(lexicons, pieces[0].text, LexTag::DayArticle)) {
        number = as_number(pieces[1].text);
        if (number) {
            if (pieces.size() < 3) return std::nullopt;
            unit_at = 2;
        } else {
            number = 1;
            unit_at = 1;
        }
    } else {
        number = as_number(pieces[0].text);
        unit_at = 1;
    }
    // The unit must be the last piece of its token. Otherwise the early word looked for in the
    // next token would not directly follow the unit.
    if (!number || unit_at >= pieces.size() || !pieces[unit_at].last_of_token) return std::nullopt;
    std::size_t after = pieces[unit_at].token + 1;
    if (after >= tokens.size() || tokens[after].consumed || !has(lexicons, word(lexicons, &tokens[after]), LexTag::Early))
        return std::nullopt;
    // Single-letter units are accepted here for days and weeks. Minutes and hours go on to
    // read_unit_duration, which ignores the letter form.
    const UnitForm any[] = {UnitForm::singular, UnitForm::plural, UnitForm::abbreviation, UnitForm::letter};
    std::uint8_t unit = unit_of_word(lexicons, pieces[unit_at].text, any);
    std::optional<std::uint32_t> minutes;
    // Days and weeks are worked out here because read_unit_duration knows only minutes and hours
    // and stops at 10080. The result may be far larger; the caller compares it with its own lead
    // bound.
    if (unit == static_cast<std::uint8_t>(UnitCode::day)) {
        if (*number >= 1 && *number <= 366) minutes = *number * 1440;
    } else if (unit == static_cast<std::uint8_t>(UnitCode::week)) {
        // The product is tested in 64 bits so that a huge number cannot wrap round and pass. The
        // largest count accepted is 52 weeks, since 52 * 7 = 364 and 53 * 7 = 371.
        if (*number >= 1 && static_cast<std::uint64_t>(*number) * 7 <= 366) minutes = *number * 10080;
    } else if (unit != 255) {
        minutes = read_unit_duration(static_cast<float>(*number), pieces[unit_at].text, lexicons);
    }
    if (!minutes) return std::nullopt;
    // The second value counts tokens from p up to and including the early word. For "30 minutes
    // before" the unit is at p + 1 and the early word at p + 2, so the result is 30 minutes and 3
    // tokens.
    return std::make_pair(*minutes, after + 1 - p);
}

// Extra minutes after an hour unit ("1 hora 30", "2 Stunden 15 Minuten").
std::pair<std::uint32_t, std::size_t> trailing_minutes(const CaptureTokens& tokens, std::size_t unit_index,
                                                       Lexicons lexicons) {
    // A number after the hours is read as minutes only when some active lexicon uses a decimal
    // comma. Otherwise nothing is added. unit_index must be a valid index, as it is used without a
    // bounds check.
    bool bare = std::any_of(lexicons.begin(), lexicons.end(), [](const Lexicon* l) { return l->data().decimal_comma; });
    if (!bare) return {0, 0};
    const UnitForm forms[] = {UnitForm::singular, UnitForm::plural, UnitForm::abbreviation};
    if (unit_of_word(lexicons, detail::letters_of(lexicons, tokens[unit_index].text), forms) != static_cast<std::uint8_t>(UnitCode::hour))
        return {0, 0};
    std::size_t n = unit_index + 1;
    if (n >= tokens.size() || tokens[n].consumed) return {0, 0};
    auto m = whole(tokens[n].text);
    // Only 1 to 59 can be the minutes part of an hour, so in "2 Stunden 90" the 90 is left alone.
    if (!m || *m < 1 || *m > 59) return {0, 0};
    bool minute_word = n + 1 < tokens.size() && is_minute_unit(lexicons, detail::letters_of(lexicons, tokens[n + 1].text));
    // The second value is how many tokens the caller must add to its span: 2 for "15 Minuten", 1
    // for a bare "30".
    return {*m, minute_word ? 2u : 1u};
}

// A token that reads as a time of day is no estimate ("8h" is eight
// o'clock), except a small hour that reads as well as a duration ("2h").
// Token `i` read on its own, as a view that ends after it.
bool looks_like_time(const CaptureTokens& tokens, std::size_t i, Lexicons lexicons) {
    const CaptureToken& t = tokens[i];
    // With no token after it, only a token that begins with a digit reads as
    // a time: the word forms ("halb", "quarter to") need the hour after them.
    if (t.text.empty() || t.text[0] < '0' || t.text[0] > '9') return false;
    // The view ends right after token i, so the clock reader cannot use later tokens to complete a
    // time.
    ClockReading r = read_time_at(TokenView(tokens, i, i + 1), lexicons);
    if (!r || r.hour > 23 || r.minute >= 60) return false;
    const detail::MemoText s = detail::alphanumeric_of(lexicons, t.text);
    bool leading_zero = s.size() >= 2 && s[0] == '0';
    // Hours 1 to 6 without a leading zero stay open to the duration reading. Hour 0, hours from 7
    // up and forms such as "02h" count as times.
    return r.hour < 1 || r.hour > 6 || leading_zero;
}

}  // namespace

std::optional<std::uint32_t> read_unit_duration(float number, std::string_view unit, Lexicons lexicons) {
    // Rejects NaN, infinity, zero and negatives before the arithmetic, so the rounding and the
    // cast below work on a finite positive value.
    if (!std::isfinite(number) || number <= 0 || number > 10000) return std::nullopt;
    const detail::MemoText w = detail::letters_of(lexicons, unit);
    std::optional<UnitCode> code;
    // The first lexicon that lists the word as a unit, other than in letter form, decides; later
    // lexicons are not asked. The unit may turn out to be neither minutes nor hours, and then the
    // result is nullopt.
    for (const Lexicon* lex : lexicons_for_word(lexicons, w)) {
        for (const LexKind& k : lexicon_lookup(*lex, w))
            if (k.tag == LexTag::Unit && k.form != static_cast<std::uint8_t>(UnitForm::letter)) {
                code = static_cast<UnitCode>(k.value);
                break;
            }
        if (code) break;
    }
    float minutes;
    if (code == UnitCode::minute) minutes = number;
    else if (code == UnitCode::hour) minutes = number * 60;
    else return std::nullopt;
    // The limits apply after rounding: 0.5 hours gives 30, while 0.4 minutes rounds to 0 and is
    // refused.
    float r = std::round(minutes);
    if (r > kMaxEstimate || r < 1) return std::nullopt;
    return static_cast<std::uint32_t>(r);
}

// Zero is a valid result here, so callers that need a positive duration have to reject it
// themselves, as read_unit_duration and read_compact_duration do.
std::optional<float> read_decimal(std::string_view text, Lexicons lexicons) {
    // Only digits and decimal marks make a number; a word is over here.
    if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.' || text[0] == ',')) return std::nullopt;
    // Each character is checked before from_chars, which by itself would accept an exponent or
    // stop quietly at the first character it cannot use.
    auto parse = [](std::string s) -> std::optional<float> {
        if (s.empty()) return std::nullopt;
        std::size_t dots = 0;
        for (char c : s) {
            if (c == '.') ++dots;
            else if (c < '0' || c > '9') return std::nullopt;
        }
        if (dots > 1 || s == ".") return std::nullopt;
        // from_chars, not strtof: the process locale must not decide the decimal point.
        float v = 0;
        if (std::from_chars(s.data(), s.data() + s.size(), v).ec != std::errc{}) return std::nullopt;
        if (!std::isfinite(v) || v > 10000) return std::nullopt;
        return v;
    };
    std::string s(text);
    // The text is tried unchanged first and commas are replaced only if that fails. With a decimal
    // comma lexicon "1,5" gives 1.5, while "1.234,5" ends up with two dots and is refused.
    if (auto v = parse(s)) return v;
    bool comma = std::any_of(lexicons.begin(), lexicons.end(), [](const Lexicon* l) { return l->data().decimal_comma; });
    if (comma && s.find(',') != std::string::npos) {
        std::replace(s.begin(), s.end(), ',', '.');
        return parse(s);
    }
    return std::nullopt;
}

// Tries three shapes in order: hours and minutes around an hour marker, a count with a minute
// suffix, then a count with an hour suffix. Leading tildes and trailing marks are dropped first.
std::optional<std::uint32_t> read_compact_duration(std::string_view text, Lexicons lexicons) {
    while (!text.empty() && text.front() == '~') text.remove_prefix(1);
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    // A view of the token's own text, when nothing is cut, is found by its place.
    const detail::MemoText s = detail::lower_of(lexicons, without_trailing_marks(text));
    if (s.empty() || s[0] < '0' || s[0] > '9') return std::nullopt;
    // The suffix is cut only when something is left in front of it, so "30min" becomes "30" but a
    // lone "min" stays and fails the digit test later.
    auto strip_minutes = [&](std::string r) {
        for (const Lexicon* l : lexicons)
            for (std::string_view m : l->data().minute_suffixes)
                if (r.size() > m.size() && r.ends_with(m)) return r.substr(0, r.size() - m.size());
        return r;
    };
    // A text that ends with an hour marker ("2hrs") is a whole or decimal
    // count of hours, not hours and minutes around a shorter marker.
    bool ends_with_hours = false;
    for (const Lexicon* l : lexicons)
        for (std::string_view h : l->data().hour_suffixes) ends_with_hours = ends_with_hours || s.ends_with(h);
    // Splits at an hour marker inside the text: "1h30" has hours "1" and rest "30", giving 1 * 60
    // + 30 = 90. Once a marker is found with text after it, a bad part ends the whole reading
    // instead of trying another marker.
    for (const Lexicon* l : lexicons)
        for (std::string_view h : l->data().hour_suffixes) {
            if (ends_with_hours) break;
            auto at = s.find(h);
            if (at == std::string::npos || at + h.size() >= s.size()) continue;
            auto hours = whole(s.substr(0, at));
            std::string rest = strip_minutes(s.substr(at + h.size()));
            if (!hours || rest.empty() || !all_digits(rest)) return std::nullopt;
            auto mins = whole(rest);
            if (!mins || *mins > 59) return std::nullopt;
            // Summed in 64 bits, because a long run of hour digits times 60 could overflow 32 bits
            // and slip under the limit.
            std::uint64_t total = static_cast<std::uint64_t>(*hours) * 60 + *mins;
            if (total > kMaxEstimate) return std::nullopt;
            return static_cast<std::uint32_t>(total);
        }
    // Minutes are read with whole and hours with read_decimal, so a fraction is meant for hours:
    // "1.5h" gives 1.5 * 60 = 90.
    for (const Lexicon* l : lexicons)
        for (std::string_view m : l->data().minute_suffixes)
            if (s.size() > m.size() && s.ends_with(m)) {
                auto v = whole(s.substr(0, s.size() - m.size()));
                if (!v || *v < 1 || *v > kMaxEstimate) return std::nullopt;
                return v;
            }
    for (const Lexicon* l : lexicons)
        for (std::string_view h : l->data().hour_suffixes)
            if (s.size() > h.size() && s.ends_with(h)) {
                auto v = read_decimal(s.substr(0, s.size() - h.size()), lexicons);
                if (!v || *v <= 0) return std::nullopt;
                float r = std::round(*v * 60);
                if (r > kMaxEstimate || r < 1) return std::nullopt;
                return static_cast<std::uint32_t>(r);
            }
    return std::nullopt;
}

// Records the first usable reminder phrase and returns, so later ones stay unclaimed. The lead is
// optional: with no readable lead the phrase alone still becomes a reminder.
void extractor_pass_lexicon(const CaptureTokens& tokens, std::vector<PassSpan>& spans, ClaimedTokens& claimed,
                            std::uint32_t lead_bound, Lexicons lexicons) {
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        auto n = match_phrase_at(lexicons, LexTag::RemindMe, tokens, k);
        if (!n) continue;
        // A phrase that touches a consumed token is skipped, and the search goes on from the next
        // index.
        bool literal = false;
        for (std::size_t j = k; j < k + *n && j < tokens.size(); ++j) literal = literal || tokens[j].consumed;
        if (literal) continue;
        std::size_t p = k + *n;
        std::optional<std::uint32_t> lead;
        std::size_t used = 0;
        auto early_after = [&](std::size_t i) {
            return i < tokens.size() && !tokens[i].consumed && has(lexicons, word(lexicons, &tokens[i]), LexTag::Early);
        };
        // The day-before phrase carries its own direction and needs no early word. The other forms
        // below count as a lead only if an early word follows them.
        if (auto d = match_phrase_at(lexicons, LexTag::DayBefore, tokens, p)) {
            lead = 1440;
            used = *d;
        } else if (p < tokens.size() && !tokens[p].consumed) {
            std::optional<std::uint32_t> m;
            std::size_t len = 0;
            if (auto c = read_compact_duration(tokens[p].text, lexicons)) {
                m = c;
                len = 1;
            } else if (auto h = match_phrase_at(lexicons, LexTag::HalfHour, tokens, p)) {
                m = 30;
                len = *h;
            } else if (auto o = match_phrase_at(lexicons, LexTag::OneHour, tokens, p)) {
                m = 60;
                len = *o;
            }
            // If a compact or fixed phrase was read but no early word follows, number_unit_lead
            // still gets its chance from the same token.
            if (m && early_after(p + len)) {
                lead = m;
                used = len + 1;
            } else if (auto nu = number_unit_lead(tokens, p, lexicons)) {
                lead = nu->first;
                used = nu->second;
            }
        }
        // A lead above the bound is dropped together with its tokens. The reminder is kept without
        // a lead, and the words stay free for other passes.
        if (lead && *lead > lead_bound) {
            lead.reset();
            used = 0;
        }
        // A connector word right after the request is taken into the span, so it does not stay
        // behind among the unclaimed words.
        std::size_t end = p + used;
        if (end < tokens.size() && !tokens[end].consumed && has(lexicons, detail::letters_of(lexicons, tokens[end].text), LexTag::RemindConnector))
            ++end;
        PassSpan s;
        s.kind = PassSpan::Kind::reminder;
        s.lead = lead;
        s.first = k;
        s.end = std::min(end, tokens.size());
        record(spans, claimed, std::move(s));
        return;
    }
}

// Tests run from the most explicit form to the least: marker words, one-token durations, a lead
// word with a duration, then number and unit. The index moves by one each time; tokens taken by a
// longer span are passed over because they are now claimed.
void extractor_pass_spans(const CaptureTokens& tokens, std::vector<PassSpan>& spans, ClaimedTokens& claimed,
                          Lexicons lexicons) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const CaptureToken& t = tokens[i];
        if (t.consumed || t.punctuation || claimed.contains(i)) continue;
        const std::string& s = t.text;
        auto add = [&](PassSpan span) { record(spans, claimed, std::move(span)); };
        // A lone "#" or "@" is not a marker. A name that is empty once quotes and trailing marks
        // are gone is not one either, and the token goes on to the later tests.
        if ((s[0] == '#' || s[0] == '@') && text::count_chars(s) > 1) {
            std::string_view rest = std::string_view(s).substr(1);
            while (rest.starts_with('"')) rest.remove_prefix(1);
            while (rest.ends_with('"')) rest.remove_suffix(1);
            std::string name = cut_trailing(rest);
            if (!name.empty()) {
                add({s[0] == '#' ? PassSpan::Kind::tag : PassSpan::Kind::list, name, 0, std::nullopt, i, i + 1});
                continue;
            }
        }
        if (!s.empty() && (s[0] == '~' || s[0] == '!')) {
            const detail::MemoText rest = detail::lower_of(lexicons, without_trailing_marks(std::string_view(s).substr(1)));
            if (s[0] == '!') {
                if (auto tag = first_payload(lexicons, rest, LexTag::TagKeyword)) {
                    PassSpan span{PassSpan::Kind::horizon, {}, 0, std::nullopt, i, i + 1};
                    // Payloads 0 and 1 change the kind of the span. The others keep the horizon
                    // kind and set its value, and the mapping is not in order: 2 gives 4, 3 gives
                    // 3 and 4 gives 1.
                    switch (*tag) {
                        case 0: span.kind = PassSpan::Kind::reminder; break;
                        case 1: span.kind = PassSpan::Kind::alarm; break;
                        case 2: span.value = 4; break;
                        case 3: span.value = 3; break;
                        case 4: span.value = 1; break;
                        default: span.value = 0; break;
                    }
                    add(span);
                    continue;
                }
            }
            // Reached by both "~" and "!", so an exclamation word that is no tag keyword can still
            // match an energy word.
            if (auto w = first_payload(lexicons, rest, LexTag::EnergyWord)) {
                add({PassSpan::Kind::energy, {}, *w, std::nullopt, i, i + 1});
                continue;
            }
        }
        // Asked only where a duration was read: most tokens never need it.
        std::optional<bool> after_time_word_known;
        // True when the previous token is a reminder lead word. The answer is kept for this token,
        // as up to three tests below may ask for it.
        auto after_time_word = [&] {
            if (!after_time_word_known)
                after_time_word_known =
                    i > 0 && has(lexicons, detail::alphanumeric_of(lexicons, tokens[i - 1].text), LexTag::ReminderLead);
            return *after_time_word_known;
        };
        auto estimate = [&](std::uint32_t minutes, std::size_t end) {
            add({PassSpan::Kind::estimate, {}, minutes, std::nullopt, i, end});
        };
        // The tilde itself marks an estimate, so "~45m" needs no check of what follows. A split
        // form such as "~2 hours" is not compact and is picked up by the last test of the loop.
        if (s[0] == '~') {
            if (auto m = read_compact_duration(s, lexicons)) {
                estimate(*m, i + 1);
                continue;
            }
        } else if (looks_like_time(tokens, i, lexicons)) {
            continue;
        } else if (auto m = s[0] >= '0' && s[0] <= '9' ? read_compact_duration(s, lexicons) : std::nullopt) {
            // Only a text that begins with a digit is a duration: the test
            // here spares nearly every word the call.
            if (!after_time_word() && trailer_follows(tokens, i + 1, tokens.size(), lexicons)) {
                estimate(*m, i + 1);
                continue;
            }
        }
        const detail::MemoText w = detail::alphanumeric_of(lexicons, s);
        // The space test limits this to one token that reads as several words. A phrase spread
        // over separate tokens is not matched here.
        if (w.find(' ') != std::string::npos && (has(lexicons, w, LexTag::OneHour) || has(lexicons, w, LexTag::HalfHour))) {
            if (!after_time_word() && trailer_follows(tokens, i + 1, tokens.size(), lexicons)) {
                estimate(has(lexicons, w, LexTag::OneHour) ? 60 : 30, i + 1);
                continue;
            }
        }
        // A lead word is enough evidence, so none of the forms below asks for a trailer. The span
        // starts at the lead word itself.
        if (has(lexicons, w, LexTag::EstimateLead) && free_token(tokens, claimed, i + 1)) {
            const CaptureToken& n1 = tokens[i + 1];
            const detail::MemoText w1 = detail::alphanumeric_of(lexicons, n1.text);
            if (auto m = read_compact_duration(n1.text, lexicons)) {
                estimate(*m, i + 2);
                continue;
            }
            if (w1.find(' ') != std::string::npos && (has(lexicons, w1, LexTag::OneHour) || has(lexicons, w1, LexTag::HalfHour))) {
                estimate(has(lexicons, w1, LexTag::OneHour) ? 60 : 30, i + 2);
                continue;
            }
            // Four tokens, as in "for half an hour": 0.5 * 60 = 30 minutes, and the span ends at i
            // + 4.
            if (has(lexicons, w1, LexTag::Half) && i + 3 < tokens.size() &&
                has(lexicons, detail::alphanumeric_of(lexicons, tokens[i + 2].text), LexTag::IndefiniteArticle) &&
                free_token(tokens, claimed, i + 3)) {
                if (auto m = read_unit_duration(0.5f, tokens[i + 3].text, lexicons)) {
                    estimate(*m, i + 4);
                    continue;
                }
            }
            // Digits are tried first, then number words. For "for 2 hours" the number is at i + 1
            // and the unit at i + 2, giving 120 minutes.
            std::optional<float> number = read_decimal(n1.text, lexicons);
            if (!number)
                if (auto v = parse_count(lexicons, w1)) number = static_cast<float>(*v);
            if (number && free_token(tokens, claimed, i + 2)) {
                if (auto m = read_unit_duration(*number, tokens[i + 2].text, lexicons)) {
                    auto [extra, extra_tokens] = trailing_minutes(tokens, i + 2, lexicons);
                    // Both parts can be valid and still exceed the limit together: 168 hours and
                    // 30 minutes make 10110, so no estimate is made here.
                    if (*m + extra <= kMaxEstimate) {
                        estimate(*m + extra, i + 3 + extra_tokens);
                        continue;
                    }
                }
            }
        }
        if (free_token(tokens, claimed, i + 1)) {
            std::string_view num = s;
            bool tilde = !num.empty() && num[0] == '~';
            while (!num.empty() && num.front() == '~') num.remove_prefix(1);
            std::optional<float> number;
            // The first character is checked before after_time_word, so the lookup of the previous
            // token is done only for number-like text. A reminder lead word rules out the number
            // even when it has a tilde.
            if (!num.empty() && ((num[0] >= '0' && num[0] <= '9') || num[0] == '.' || num[0] == ',') &&
                !after_time_word())
                number = read_decimal(num, lexicons);
            if (number) {
                if (auto m = read_unit_duration(*number, tokens[i + 1].text, lexicons)) {
                    auto [extra, extra_tokens] = trailing_minutes(tokens, i + 1, lexicons);
                    // The end includes any extra minutes, because trailer_follows has to look at
                    // what comes after the complete duration.
                    std::size_t end = i + 2 + extra_tokens;
                    if (*m + extra <= kMaxEstimate && (tilde || trailer_follows(tokens, end, tokens.size(), lexicons))) {
                        estimate(*m + extra, end);
                        continue;
                    }
                }
            }
        }
    }
}

}  // namespace orvane::nlp
