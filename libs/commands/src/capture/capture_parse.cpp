/*
 * Reads capture requests from JSON or command arguments and parses the line into a preview, both
 * for showing it and for the code that stores tasks. The central path is parse_capture_for_page:
 * it converts the page's spans, loads the settings and then takes either a plain parse while the
 * window is locked or a full one with lists, speller and learned signals. Callers choose the
 * reference time first and pass it in, so several parses can share the same moment.
 */
#include "orvane/commands/capture/capture_parse.hpp"

#include <algorithm>

#include "orvane/base/json/record.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/i18n/date_order.hpp"
#include "orvane/nlp/capture/language_tag.hpp"
#include "orvane/nlp/capture/parse.hpp"
#include "orvane/nlp/capture/text_spans.hpp"
#include "../tasks/task_text.hpp"

namespace orvane::commands::capture {

namespace json = base::json;

namespace {

constexpr std::string_view kInboxId = "00000000-0000-4000-8000-000000000001";
// 600,000,000,000 nanoseconds is 600 seconds, so a reference time from the page may lie at most
// ten minutes back.
constexpr std::int64_t kReferenceWindowNanos = 600'000'000'000;

// All three members may be null. The element count in array_expected matches the number of members
// listed, here and in the other records, so a new member means changing that text too.
json::ReadResult<CaptureView> read_view(json::Reader& r) {
    static const auto fields = json::record<CaptureView>(
        {.expected = "struct CaptureViewDto", .array_expected = "struct CaptureViewDto with 3 elements"},
        json::nullable("list_id", &CaptureView::list_id, json::read_string),
        json::nullable("list_name", &CaptureView::list_name, json::read_string),
        json::nullable("horizon", &CaptureView::horizon, json::read_string));
    return json::read_record(r, fields);
}

json::ReadResult<nlp::CaptureFieldValue> read_field_value(json::Reader& r) {
    static const auto fields = json::record<nlp::CaptureFieldValue>(
        {.expected = "struct FieldValue", .array_expected = "struct FieldValue with 2 elements"},
        json::required("field", &nlp::CaptureFieldValue::field, json::read_string),
        json::required("value", &nlp::CaptureFieldValue::value, json::read_string));
    return json::read_record(r, fields);
}

json::ReadResult<std::vector<nlp::CaptureFieldValue>> read_field_values(json::Reader& r) {
    return json::read_list(r, read_field_value);
}

// Either list may be left out and then keeps its default, so a request can send only "set" or only
// "dismissed".
json::ReadResult<nlp::CaptureOverrides> read_overrides(json::Reader& r) {
    static const auto fields = json::record<nlp::CaptureOverrides>(
        {.expected = "struct CaptureOverrides", .array_expected = "struct CaptureOverrides with 2 elements"},
        json::defaulted("set", &nlp::CaptureOverrides::set, read_field_values),
        json::defaulted("dismissed", &nlp::CaptureOverrides::dismissed, read_field_values));
    return json::read_record(r, fields);
}

// Reads exactly two numbers, start then end. The loop fills the pair through pointers, and the
// slot it has reached tells how many elements came before: [4] fails with a reported length of 1,
// [] with 0.
json::ReadResult<std::pair<std::uint64_t, std::uint64_t>> read_span(json::Reader& r) {
    if (auto b = r.begin_array("a tuple of size 2"); !b) return std::unexpected(std::move(b).error());
    std::pair<std::uint64_t, std::uint64_t> out;
    for (auto* slot : {&out.first, &out.second}) {
        auto more = r.next_element();
        if (!more) return std::unexpected(std::move(more).error());
        if (!*more) return std::unexpected(json::JsonError::invalid_length(slot == &out.first ? 0 : 1, "a tuple of size 2"));
        auto v = r.read_integer<std::uint64_t>();
        if (!v) return std::unexpected(std::move(v).error());
        *slot = *v;
    }
    if (auto e = r.end_array(); !e) return std::unexpected(std::move(e).error());
    return out;
}

json::ReadResult<std::vector<std::pair<std::uint64_t, std::uint64_t>>> read_spans(json::Reader& r) {
    return json::read_list(r, read_span);
}

// Null reads as no spans, as an absent member does.
json::ReadResult<std::vector<std::pair<std::uint64_t, std::uint64_t>>> read_spans_or_none(json::Reader& r) {
    auto spans = json::read_optional(r, read_spans);
    if (!spans) return std::unexpected(std::move(spans).error());
    return spans->value_or(std::vector<std::pair<std::uint64_t, std::uint64_t>>{});
}

// The page counts in UTF-16 units, the parser in characters; a unit inside
// a surrogate pair stands for its whole character.
std::vector<nlp::IgnoredSpan> char_spans(std::string_view text,
                                         const std::vector<std::pair<std::uint64_t, std::uint64_t>>& spans) {
    // For example, in a text of one emoji outside the basic plane, a space and "a", the emoji
    // takes units 0 and 1, so the unit span 3 to 4 around "a" becomes the character span 2 to 3.
    std::vector<nlp::TextSpan> units;
    units.reserve(spans.size());
    for (const auto& [start, end] : spans) units.push_back({start, end});
    std::vector<nlp::IgnoredSpan> out;
    for (const auto& s : nlp::char_offset_table(text, units)) out.push_back({s.start, s.end});
    return out;
}

// Returns the word's position in the list, so "later" gives 3, and the order of the words is
// therefore part of the contract with the parser. No word and an unknown word both give 255; the
// match is case-sensitive, so "Today" is unknown.
std::uint8_t view_horizon(const std::optional<std::string>& word) {
    static constexpr std::string_view words[] = {"inbox", "today", "upcoming", "later", "someday"};
    if (!word) return 255;
    for (std::uint8_t i = 0; i < std::size(words); ++i)
        if (*word == words[i]) return i;
    return 255;
}

// Folds A to Z only; other bytes must match exactly, so "É" and "é" differ. The size test has to
// come first, because std::equal would otherwise read past the end of a shorter second string.
bool ascii_equal_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// Settings that fail to load give the defaults, so a capture still parses instead of failing.
db::AppSettings settings_or_defaults(const db::Database& db) {
    auto s = db.load_settings();
    return s ? std::move(*s) : db::AppSettings{};
}

std::string ui_locale_of(tasks::TaskContext& ctx) {
    auto locale = ctx.localisation().current_locale();
    return locale ? locale->ui_locale : std::string("en");
}

}  // namespace

json::ReadResult<CaptureView> read_capture_view(json::Reader& r) { return read_view(r); }
json::ReadResult<nlp::CaptureOverrides> read_capture_overrides(json::Reader& r) { return read_overrides(r); }

// Only rawText is required. This reads the capture as one nested object, as the keep-spelling
// command sends it, while read_capture_args takes the same members from the top level of a
// command; a new member has to go into both.
json::ReadResult<CaptureArgs> read_capture_record(json::Reader& r) {
    static const auto fields = json::record<CaptureArgs>(
        {.expected = "struct CaptureRequest", .array_expected = "struct CaptureRequest with 5 elements"},
        json::required("rawText", &CaptureArgs::raw_text, json::read_string),
        json::defaulted("ignoredSpans", &CaptureArgs::ignored_spans, read_spans_or_none),
        json::optional("view", &CaptureArgs::view, read_view),
        json::optional("overrides", &CaptureArgs::overrides, read_overrides),
        json::optional("referenceNow", &CaptureArgs::reference_now, json::read_string));
    return json::read_record(r, fields);
}

ipc::Outcome<CaptureArgs> read_capture_args(const ipc::CommandArgs& a) {
    CaptureArgs out;
    auto text = a.text("rawText");
    if (!text) return std::unexpected(std::move(text).error());
    out.raw_text = std::move(*text);
    // Two levels to unwrap: the outer one holds a read error, the inner one is empty when the
    // argument was not given, and then the spans stay an empty list.
    auto spans = a.optional("ignoredSpans", read_spans);
    if (!spans) return std::unexpected(std::move(spans).error());
    if (*spans) out.ignored_spans = std::move(**spans);
    auto view = a.optional("view", read_view);
    if (!view) return std::unexpected(std::move(view).error());
    out.view = std::move(*view);
    auto overrides = a.optional("overrides", read_overrides);
    if (!overrides) return std::unexpected(std::move(overrides).error());
    out.overrides = std::move(*overrides);
    auto reference = a.optional_text("referenceNow");
    if (!reference) return std::unexpected(std::move(reference).error());
    out.reference_now = std::move(*reference);
    return out;
}

// Uses the page's time only when it parses and lies between now and ten minutes ago; otherwise the
// current time stands. At 10:05:00, a given 09:58:00 is 420 seconds behind and is taken, while
// 09:50:00 (900 seconds) and 10:06:00 (in the future) are not.
nlp::ReferenceTime choose_reference_time(const base::Clock& clock, const base::TimeZoneProvider& zones,
                                         const std::optional<std::string>& reference_now) {
    const auto now = domain::local_now(clock, zones);
    auto chosen = now;
    if (reference_now) {
        const auto text = base::trim_white_space(*reference_now);
        if (auto given = domain::parse_datetime_with_pattern(text, "%Y-%m-%dT%H:%M:%S")) {
            auto a = domain::timestamp_from_civil(now);
            auto b = domain::timestamp_from_civil(*given);
            if (a && b) {
                const auto behind = domain::nanos_between(*b, *a);
                if (behind >= 0 && behind <= kReferenceWindowNanos) chosen = *given;
            }
        }
    }
    // The zone name comes from the provider even when the time came from the page, whose text
    // carries no zone.
    return nlp::ReferenceTime{zones.effective_zone_name(), chosen.date, chosen.time};
}

// Settings that hold nothing of the user's lists or habits, which is why the locked path can use
// them too. build_capture_context copies the same values into the full context.
nlp::PlainSettings capture_parse_options(const db::AppSettings& settings, std::string_view ui_locale) {
    nlp::PlainSettings out;
    // The user's date-order setting is applied on top of the order the interface locale suggests.
    const auto order = i18n::apply_capture_date_order(i18n::capture_date_order_from_setting(settings.capture_date_order),
                                                      i18n::locale_date_order(ui_locale));
    out.day_first = order.month_first ? 0 : 1;
    out.language_date_flag = order.year_first;
    out.region_date_flag = order.dotted_order;
    // The interface language comes first and English second, unless both normalise to the same
    // tag. A locale that does not normalise leaves English alone.
    if (auto language = nlp::normalize_for_match(ui_locale)) {
        out.languages.push_back(*language);
        if (auto english = nlp::normalize_for_match("en"); english && *english != *language)
            out.languages.push_back(*english);
    } else if (auto english = nlp::normalize_for_match("en")) {
        out.languages.push_back(*english);
    }
    out.remind_at_time = settings.capture_remind_at_time ? 1 : 0;
    return out;
}

// Gathers what the full parse may draw on: options, speller, active lists and the view the page
// was showing. Learned signals are not loaded here; parse_capture_for_page adds them once it has
// the keys.
nlp::CaptureContext build_capture_context(tasks::TaskContext& ctx, const db::Database& db,
                                          const db::AppSettings& settings, const std::optional<CaptureView>& view,
                                          const nlp::ReferenceTime& reference) {
    nlp::CaptureContext c;
    const auto options = capture_parse_options(settings, ui_locale_of(ctx));
    c.languages = options.languages;
    c.remind_at_time = options.remind_at_time;
    c.day_first = options.day_first;
    c.language_date_flag = options.language_date_flag;
    c.region_date_flag = options.region_date_flag;
    c.reference = reference;
    // Without a spell service the speller stays unset.
    if (auto speller = ctx.spell_service()) c.speller = nlp::CaptureSpeller{{}, std::move(speller)};
    const std::string inbox_alias(base::trim_white_space(ctx.localisation().t_plain("list-inbox-name")));
    // If the lists cannot be read the context has none; a view's list id then matches nothing and
    // its name is the fallback.
    if (auto lists = db.active_lists()) {
        for (const auto& l : *lists) {
            nlp::CaptureListEntry e{l.id.to_string(), l.name, {}};
            // The translated inbox name becomes an alias only while the list still bears its stock
            // name "Inbox", so a renamed inbox does not answer to it. An alias that is just
            // "inbox" in other capitals would add nothing.
            if (e.id == kInboxId && l.name == "Inbox" && !inbox_alias.empty() &&
                !ascii_equal_ignoring_case(inbox_alias, "inbox"))
                e.aliases.push_back(inbox_alias);
            c.lists.push_back(std::move(e));
        }
    }
    const CaptureView v = view.value_or(CaptureView{});
    // An id counts as live when it is among the active lists collected above, so this must run
    // after that loop.
    const auto live = [&](const std::string& id) {
        return std::any_of(c.lists.begin(), c.lists.end(), [&](const auto& l) { return l.id == id; });
    };
    // A stale id gives way to the name; "personal" names no list of the user's.
    if (v.list_id && live(*v.list_id)) {
        c.view_list_id = v.list_id;
    } else if (v.list_name) {
        // The name is trimmed and compared without ASCII case, and the first match wins: " work "
        // finds a list called "Work".
        const std::string name(base::trim_white_space(*v.list_name));
        if (!name.empty() && !ascii_equal_ignoring_case(name, "personal")) {
            for (const auto& l : c.lists)
                if (ascii_equal_ignoring_case(l.name, name)) {
                    c.view_list_id = l.id;
                    break;
                }
            // A name that matches no list is passed on as a new list; nothing is created at this
            // point.
            if (!c.view_list_id) c.view_new_list = name;
        }
    }
    c.view_horizon = view_horizon(v.horizon);
    return c;
}

// Does the whole parse for one capture and also tells the caller whether it may learn from the
// result. The locked path always answers false, the full path answers with the user's setting.
PageParse parse_capture_for_page(tasks::TaskContext& ctx, const db::Database& db, bool window_locked,
                                 const CaptureArgs& args, const nlp::ReferenceTime& reference) {
    // Converted before either branch, since both parsers count in characters.
    const auto spans = char_spans(args.raw_text, args.ignored_spans);
    const auto settings = settings_or_defaults(db);
    const auto overrides = args.overrides.value_or(nlp::CaptureOverrides{});
    if (window_locked) {
        // Nothing of the user's lists or habits may show behind the lock.
        return {nlp::parse_capture_plain(args.raw_text, spans, reference,
                                         capture_parse_options(settings, ui_locale_of(ctx)), overrides),
                false};
    }
    auto context = build_capture_context(ctx, db, settings, args.view, reference);
    auto parsed = nlp::extract_capture(args.raw_text, spans, context);
    // With learning on, the spell check runs on the extracted capture first because it supplies
    // the keys for the lookup. The signals must be in the context before the rendering call below,
    // which takes that context; a failed lookup just leaves them out.
    if (settings.capture_learning) {
        auto keys = nlp::spell_check_capture(parsed, context);
        if (auto learned = db.capture_learning(keys))
            for (auto& s : *learned) context.signals.push_back({s.feature, s.field, s.value, s.accepted, s.rejected});
    }
    // The extracted capture is moved in here, so it must not be used afterwards.
    return {nlp::parse_and_render_capture(args.raw_text, std::move(parsed), context, overrides),
            settings.capture_learning};
}

// Returns the preview as JSON and stores nothing. It chooses the reference time and parses just as
// the creating command does, so the same request leads to the same reading.
tasks::Answer<std::string> parse_capture_body(tasks::TaskContext& ctx, const CaptureArgs& args) {
    auto db = ctx.database();
    if (!db) return std::unexpected(tasks::locked_text());
    const auto reference = choose_reference_time(ctx.clock(), ctx.zones(), args.reference_now);
    return nlp::capture_preview_json(parse_capture_for_page(ctx, *db, ctx.ui_locked(), args, reference).preview);
}

}  // namespace orvane::commands::capture
