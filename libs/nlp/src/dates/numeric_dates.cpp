#include "dates/numeric_dates.hpp"

#include <algorithm>
#include <cstdlib>

#include "dates/times_of_day.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

bool is_cut_char(char32_t c) {
    switch (c) {
        case '[': case '(': case ')': case ']': case '{': case '}': case '"': case U'\u201C': case U'\u201D':
        case '\'': case U'\u201E': case U'\u00AB': case U'\u00BB': case U'\u2018': case U'\u2019': case ',':
        case ':': case ';': case '!': case '?': case '.': case U'\u2013': case U'\u2014': case U'\u2026': case '*':
            return true;
        default: return false;
    }
}

bool all_digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The text without the cut set at both ends, and the byte offset it ends at.
std::pair<std::string_view, std::size_t> cut_ends(std::string_view s) {
    std::string_view kept = text::trim_view(s, [](char32_t c) { return !is_cut_char(c); });
    if (kept.empty()) return {{}, 0};
    return {kept, static_cast<std::size_t>(kept.data() - s.data()) + kept.size()};
}

bool is_dot_after(TokenView tokens, std::size_t i) {
    const CaptureToken* t = tokens.get(i);
    const CaptureToken* n = tokens.get(i + 1);
    return t && n && !n->consumed && n->text == "." && n->start == t->end;
}

bool is_all_digits_token(const CaptureToken* t) { return t && !t->consumed && all_digits(t->text); }

std::optional<NumericDateSplit> split_spread(TokenView tokens) {
    struct Group {
        std::string digits;
        bool dotted;
        std::size_t end;  // tokens used through this group and its dot
        std::size_t idx;  // the group's own token
    };
    std::vector<Group> gs;
    std::size_t i = 0;
    while (gs.size() < 3) {
        const CaptureToken* t = tokens.get(i);
        if (!t || t->consumed || t->punctuation) break;
        std::string_view s = t->text;
        bool own_dot = !s.empty() && s.back() == '.';
        std::string_view d = own_dot ? s.substr(0, s.size() - 1) : s;
        if (d.empty() || d.size() > 4 || !all_digits(d)) break;
        if (own_dot) {
            gs.push_back({std::string(d), true, i + 1, i});
            i += 1;
        } else if (is_dot_after(tokens, i)) {
            gs.push_back({std::string(d), true, i + 2, i});
            i += 2;
        } else {
            gs.push_back({std::string(d), false, i + 1, i});
            i += 1;
        }
    }
    if (gs.size() < 2) return std::nullopt;
    auto small = [](const Group& g) { return g.digits.size() <= 2; };
    auto two = [&]() -> std::optional<NumericDateSplit> {
        return NumericDateSplit{{gs[0].digits, gs[1].digits}, gs[1].end, '.', true, true};
    };
    if (gs.size() == 2) {
        if (gs[0].dotted && gs[1].dotted && small(gs[0]) && small(gs[1])) return two();
        return std::nullopt;
    }
    bool dmy = small(gs[0]) && small(gs[1]) && gs[2].digits.size() == 4;
    bool ymd = gs[0].digits.size() == 4 && small(gs[1]) && small(gs[2]);
    if (dmy || ymd) {
        if (gs[0].dotted && gs[1].dotted)
            return NumericDateSplit{{gs[0].digits, gs[1].digits, gs[2].digits}, gs[2].end, '.', gs[2].dotted, true};
        if (!gs[0].dotted && !gs[1].dotted && !is_all_digits_token(tokens.get(gs[2].end))) {
            // A dot token after the third group stays outside a spaced date.
            return NumericDateSplit{{gs[0].digits, gs[1].digits, gs[2].digits}, gs[2].idx + 1, ' ', false, true};
        }
    }
    if (small(gs[0]) && small(gs[1]) && gs[0].dotted && gs[1].dotted && !(small(gs[2]) && gs[2].dotted)) return two();
    return std::nullopt;
}

std::size_t len(const std::string& s) { return s.size(); }

}  // namespace

std::optional<NumericDateSplit> split_numeric_date(TokenView tokens) {
    const CaptureToken* t0 = tokens.get(0);
    if (!t0 || t0->consumed || t0->punctuation) return std::nullopt;
    auto [cut, cut_end] = cut_ends(t0->text);
    auto sep_at = cut.find_first_of("-./");
    // Every split begins with a digit group; most words are over here.
    auto digit_led = [](std::string_view t) { return !t.empty() && t[0] >= '0' && t[0] <= '9'; };
    if (!digit_led(sep_at != std::string_view::npos ? cut : std::string_view(t0->text))) return std::nullopt;
    if (sep_at != std::string_view::npos) {
        char sep = cut[sep_at];
        NumericDateSplit s;
        s.separator = sep;
        std::size_t from = 0;
        while (true) {
            auto at = cut.find(sep, from);
            s.groups.emplace_back(cut.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
            if (at == std::string_view::npos) break;
            from = at + 1;
        }
        if (s.groups.size() < 2 || s.groups.size() > 3) return std::nullopt;
        for (const auto& g : s.groups)
            if (g.size() > 4 || !all_digits(g)) return std::nullopt;
        s.consumed = 1;
        if (sep == '.') {
            if (cut_end < t0->text.size() && t0->text[cut_end] == '.') {
                s.ends_with_dot = true;
            } else if (is_dot_after(tokens, 0)) {
                s.ends_with_dot = true;
                s.consumed = 2;
            }
        }
        return s;
    }
    return split_spread(tokens);
}

std::optional<std::uint32_t> digit_group_value(const NumericDateSplit& split, std::size_t k) {
    if (k >= split.groups.size()) return std::nullopt;
    return parse_digits(split.groups[k]);
}

std::optional<CivilDate> two_digit_year_first(const NumericDateSplit& split) {
    auto a = digit_group_value(split, 0), b = digit_group_value(split, 1);
    if (!a || !b) return std::nullopt;
    std::uint32_t c = digit_group_value(split, 2).value_or(0);
    return domain::new_civil_date(2000 + static_cast<std::int32_t>(*a), static_cast<std::int32_t>(*b),
                                  static_cast<std::int32_t>(c));
}

CaptureAmbiguity date_question(std::string raw, CivilDate chosen, CivilDate other, bool deadline) {
    CaptureAmbiguity q;
    q.kind = "date";
    q.prompt_code = CaptureNote::make(NoteKind::ask_which_date, {raw});
    q.prompt = render_capture_note(q.prompt_code);
    q.raw_text = std::move(raw);
    q.confidence = 0.6f;
    for (CivilDate d : {chosen, other})
        q.options.push_back(make_option(CaptureNote::make(NoteKind::date, {ymd_text(d)}),
                                        deadline ? "due_date" : "do_date", ymd_text(d)));
    return q;
}

std::optional<DateMatch> read_numeric_date(TokenView tokens, CivilDate today, bool deadline, bool word_precedes,
                                           const DateOrderContext& ctx, Lexicons lexicons) {
    auto split = split_numeric_date(tokens);
    if (!split) return std::nullopt;
    const auto& g = split->groups;
    const std::size_t n = g.size();
    const char S = split->separator;
    const CaptureToken* next = tokens.get(split->consumed);
    const TokenView after = tokens.drop(split->consumed);
    DottedOrder dotted = ctx.dotted_order;
    if (dotted == DottedOrder::none &&
        std::any_of(lexicons.begin(), lexicons.end(), [](const Lexicon* l) { return l->data().ordinal_dot; }))
        dotted = DottedOrder::day_first;
    const bool boundary = word_precedes || is_date_boundary(lexicons, next);
    auto val = [&](std::size_t k) { return digit_group_value(*split, k); };
    auto make = [&](std::optional<CivilDate> d) -> std::optional<DateMatch> {
        if (!d) return std::nullopt;
        return DateMatch{split->consumed, *d, std::nullopt};
    };

    // Year first.
    if (len(g[0]) == 4) {
        if (n != 3 || len(g[1]) > 2 || len(g[2]) > 2) return std::nullopt;
        if (S == ' ' && !word_precedes) return std::nullopt;
        if (S == '.' && !(word_precedes || (len(g[1]) == 2 && len(g[2]) == 2) || split->spread ||
                          (ctx.year_first && dotted != DottedOrder::none)))
            return std::nullopt;
        auto y = val(0), m = val(1), d = val(2);
        if (!y || !m || !d || *y < 1900 || *y > 2100) return std::nullopt;
        return make(domain::new_civil_date(static_cast<std::int32_t>(*y), static_cast<std::int32_t>(*m),
                                           static_cast<std::int32_t>(*d)));
    }
    if (len(g[0]) > 2 || len(g[1]) > 2) return std::nullopt;
    auto a = val(0), b = val(1);
    if (!a || !b) return std::nullopt;

    const CaptureToken* nt = next;
    bool twenty_four_seven = S == '/' && *a == 24 && *b == 7 && n == 2 && !word_precedes;
    bool quantity = is_quantity_token(lexicons, nt) ||
                    (twenty_four_seven && !(nt && (nt->text == "@" || is_at_word(lexicons, *nt))));
    // Gate.
    bool ok = false;
    if (n == 3) {
        std::size_t lc = len(g[2]);
        if (lc == 1 || lc == 3) return std::nullopt;
        switch (S) {
            case ' ': ok = (lc == 2 || lc == 4) && word_precedes; break;
            case '-': ok = lc == 4 || (lc == 2 && boundary); break;
            case '/': ok = lc == 2 || lc == 4; break;
            case '.':
                ok = lc == 4 || (lc == 2 && boundary &&
                                 (dotted != DottedOrder::none || (ctx.day_first && len(g[1]) == 2)));
                break;
        }
    } else if (S == ' ' || S == '-') {
        ok = false;
    } else if (S == '/') {
        ok = boundary && !quantity;
    } else if (split->spread) {
        ok = dotted != DottedOrder::none || (word_precedes && ctx.day_first);
    } else if (split->ends_with_dot) {
        ok = dotted != DottedOrder::none || boundary || ctx.day_first;
    } else {
        bool time_follows = (nt && is_at_word(lexicons, *nt)) || static_cast<bool>(read_time_at(after, lexicons));
        bool range = len(g[0]) == 1 && nt && is_remind_connector(lexicons, *nt);
        bool accept;
        if (len(g[1]) == 2) {
            if (dotted == DottedOrder::month_first) accept = word_precedes || g[0][0] == '0' || time_follows;
            else if (dotted == DottedOrder::day_first) accept = true;
            else accept = ctx.day_first && (word_precedes || len(g[0]) == 2);
        } else {
            accept = dotted != DottedOrder::none && (word_precedes || time_follows);
        }
        ok = accept && boundary && !range && !quantity;
    }
    if (!ok) return std::nullopt;

    std::optional<std::int32_t> year;
    if (n == 3) {
        auto c = val(2);
        if (!c) return std::nullopt;
        year = len(g[2]) == 2 ? 2000 + static_cast<std::int32_t>(*c) : static_cast<std::int32_t>(*c);
    }
    auto window_start = domain::add_days(today, -366);
    auto in_window = [&](CivilDate d) { return !window_start || d >= *window_start; };

    std::optional<CivilDate> r;
    if (ctx.year_first && n == 3 && len(g[0]) == 2 && len(g[2]) == 2 && !(ctx.dotted_order == DottedOrder::none && S == '.')) {
        r = two_digit_year_first(*split);
        if (r && !in_window(*r)) r.reset();
    }
    auto reading = [&](bool day_first_order) -> std::optional<CivilDate> {
        std::uint32_t day = day_first_order ? *a : *b, month = day_first_order ? *b : *a;
        if (year) return domain::new_civil_date(*year, static_cast<std::int32_t>(month), static_cast<std::int32_t>(day));
        if (month < 1 || month > 12) return std::nullopt;
        return next_month_day(month, day, today);
    };
    bool order_day_first;
    std::optional<CivilDate> d1;
    if (S == '.') {
        order_day_first = !(dotted == DottedOrder::month_first && !year);
        d1 = reading(order_day_first);
        if (!d1 && (!order_day_first || (n == 3 && len(g[2]) == 4))) {
            order_day_first = !order_day_first;
            d1 = reading(order_day_first);
        }
    } else {
        order_day_first = ctx.day_first;
        d1 = reading(order_day_first);
        if (!d1) {
            order_day_first = !order_day_first;
            d1 = reading(order_day_first);
        }
    }
    std::optional<CivilDate> chosen, other;
    if (d1 && r) {
        auto x = domain::days_between(today, *d1), y = domain::days_between(today, *r);
        bool pick_d1;
        if (x >= -90 && y < -90) pick_d1 = true;
        else if (x < -90 && y >= -90) pick_d1 = false;
        else pick_d1 = std::llabs(x) < std::llabs(y);
        chosen = pick_d1 ? d1 : r;
        other = pick_d1 ? r : d1;
        if (*chosen == *other || (!pick_d1 && !in_window(*d1))) other.reset();
    } else {
        chosen = d1 ? d1 : r;
    }
    if (!chosen) return std::nullopt;
    if (year && len(g[2]) == 2 && S != '/') {
        if (!in_window(*chosen)) return std::nullopt;
        if (domain::days_between(today, *chosen) > 7320) return std::nullopt;
    }
    DateMatch m{split->consumed, *chosen, std::nullopt};
    const std::string raw = tokens_text(*tokens.all(), tokens.offset(), tokens.offset() + split->consumed);
    if (other) {
        m.ambiguity = date_question(raw, *chosen, *other, deadline);
    } else if (S != '.' && *a <= 12 && *b <= 12 && *a != *b) {
        auto alt = reading(!order_day_first);
        if (alt && *alt != *chosen) m.ambiguity = date_question(raw, *chosen, *alt, deadline);
    }
    return m;
}

}  // namespace orvane::nlp
