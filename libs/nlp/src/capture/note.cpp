/*
 * Builds coded notes, renders them as English, and uses them to form field suggestions and
 * questions about dates and times. A note is a kind plus positional arguments; the kind picks both
 * a table row, with its code and argument names, and a case in the renderer, so the two must agree
 * on argument order. Builders store the rendered text beside the code it came from. Dates and
 * times travel inside notes as data text and become display text only on rendering.
 */
#include "orvane/nlp/capture/note.hpp"

#include <date/tz.h>

#include <algorithm>

#include "capture/format.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::nlp {

namespace {

// One row per note kind: its code, and the names of its arguments in the order in which they are
// stored.
struct KindInfo {
    std::string_view code;
    std::vector<std::string_view> keys;
};

// Rows are found by the numeric value of NoteKind, so their order must follow that enum; a row out
// of place would give wrong codes without any error. learned_habit names five arguments though its
// args hold four, since its value is carried in the nested note.
const std::vector<KindInfo>& kinds() {
    static const std::vector<KindInfo> table = {
        {"text", {"text"}},
        {"weight", {"weight"}},
        {"minutes", {"minutes"}},
        {"horizon", {"horizon"}},
        {"tomorrow", {}},
        {"remind_at", {"time"}},
        {"spelled", {"typed", "fixed"}},
        {"learned_habit", {"accepted", "total", "feature", "field", "value"}},
        {"word_suggests_weight", {"word", "weight"}},
        {"mentions_list", {"list"}},
        {"list_matched", {"typed", "list"}},
        {"in_list", {"list"}},
        {"in_horizon", {"horizon"}},
        {"typical_for_weight", {"weight"}},
        {"reminds_at_time", {}},
        {"spelling_fixed", {"typed", "fixed"}},
        {"ask_which_date", {"raw"}},
        {"ask_today_or_next_week", {"weekday"}},
        {"ask_am_pm", {"time"}},
        {"ask_horizon", {"word"}},
        {"ask_which_do_date", {}},
        {"ask_which_deadline", {}},
        {"ask_passed_today", {"time"}},
        {"ask_when_remind", {}},
        {"date", {"date"}},
        {"today_on", {"date"}},
        {"next_weekday", {"weekday", "date"}},
        {"tomorrow_on", {"date"}},
        {"today_past", {}},
        {"time", {"time"}},
        {"in_an_hour", {}},
        {"this_evening", {"time"}},
        {"tomorrow_at", {"time"}},
        {"voice_cancelled", {"clause", "trigger"}},
        {"voice_cancel_marker", {"trigger"}},
        {"voice_replaced_time", {"phrase", "with", "trigger"}},
        {"voice_set_time", {"time", "trigger"}},
        {"voice_replaced", {"from", "to", "trigger"}},
        {"voice_applied", {"text", "trigger"}},
    };
    return table;
}

// The position of a value here is the number passed to weight_label, so both lists must keep the
// same order. The horizon values pair with horizon_label in the same way.
constexpr std::string_view kWeightValues[] = {"quick_win", "low_energy", "medium_energy", "high_energy",
                                              "heavy_admin"};
constexpr std::string_view kHorizonValues[] = {"inbox", "today", "upcoming", "later", "someday"};

// An index past the end gives empty text, so a note with too few arguments still renders. Numbers
// are written in decimal.
std::string arg_text(const CaptureNote& n, std::size_t i) {
    if (i >= n.args.size()) return {};
    if (auto* s = std::get_if<std::string>(&n.args[i])) return *s;
    return std::to_string(std::get<std::uint32_t>(n.args[i]));
}

// Gives 0 for a missing argument and also for one held as text, even if that text is digits.
std::uint32_t arg_number(const CaptureNote& n, std::size_t i) {
    if (i >= n.args.size()) return 0;
    if (auto* v = std::get_if<std::uint32_t>(&n.args[i])) return *v;
    return 0;
}

// Values outside the table are shown as they are.
std::string weight_arg_label(const std::string& value) {
    for (std::size_t i = 0; i < 5; ++i)
        if (kWeightValues[i] == value) return std::string(weight_label(static_cast<std::uint8_t>(i)));
    return value;
}

std::string horizon_arg_label(const std::string& value) {
    for (std::size_t i = 0; i < 5; ++i)
        if (kHorizonValues[i] == value) return std::string(horizon_label(static_cast<std::uint8_t>(i)));
    return value;
}

// Turns "17:30" into "5:30 PM", or "18:00" into "6 PM" when minutes are left out. Text that does
// not read as a time is passed through unchanged.
std::string time_arg(const std::string& s, bool with_minutes) {
    auto t = fmt::read_hhmm(s);
    return t ? fmt::time_12h(*t, with_minutes) : s;
}

std::string date_arg(const std::string& s, bool with_weekday) {
    auto d = fmt::read_ymd(s);
    return d ? fmt::date_short(*d, with_weekday) : s;
}

// 45 gives "45 min", 120 gives "2 h" and 90 gives "1 h 30 min".
std::string minutes_text(std::uint32_t m) {
    if (m < 60) return std::to_string(m) + " min";
    if (m % 60 == 0) return std::to_string(m / 60) + " h";
    return std::to_string(m / 60) + " h " + std::to_string(m % 60) + " min";
}

}  // namespace

CaptureNote CaptureNote::learned(std::uint32_t accepted, std::uint32_t total, std::string feature, std::string field,
                                 CaptureNote value) {
    CaptureNote n{NoteKind::learned_habit, {accepted, total, std::move(feature), std::move(field)}, {}};
    // The nested note is shared and const: copies of the outer note point to the same value, and
    // none can change it for the others.
    n.nested = std::make_shared<const CaptureNote>(std::move(value));
    return n;
}

bool operator==(const CaptureNote& a, const CaptureNote& b) {
    if (a.kind != b.kind || a.args != b.args) return false;
    // Nested notes are compared by content, not by pointer. Two missing ones are equal, and one
    // missing makes the notes differ.
    if (!a.nested || !b.nested) return !a.nested && !b.nested;
    return *a.nested == *b.nested;
}

std::string_view note_code(NoteKind kind) {
    auto i = static_cast<std::size_t>(kind);
    // A kind beyond the table reads as "text", while note_arg_keys gives it no argument names.
    return i < kinds().size() ? kinds()[i].code : "text";
}

std::vector<std::string_view> note_arg_keys(NoteKind kind) {
    auto i = static_cast<std::size_t>(kind);
    return i < kinds().size() ? kinds()[i].keys : std::vector<std::string_view>{};
}

std::string_view weight_label(std::uint8_t w) {
    constexpr std::string_view labels[] = {"Quick win", "Low energy", "Medium energy", "High energy", "Heavy"};
    return w < 5 ? labels[w] : "";
}

std::string_view horizon_label(std::uint8_t h) {
    constexpr std::string_view labels[] = {"Inbox", "Today", "Upcoming", "Later", "Someday"};
    return h < 5 ? labels[h] : "";
}

std::string_view weekday_name(std::uint8_t d) {
    constexpr std::string_view names[] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                          "Friday", "Saturday", "Sunday"};
    // Days run from 1 for Monday to 7 for Sunday. Values outside are pulled to the nearest end, so
    // 0 gives Monday and 9 gives Sunday, and the index stays within the array.
    if (d == 0) d = 1;
    if (d > 7) d = 7;
    return names[d - 1];
}

std::string_view note_source_text(NoteSource s) {
    constexpr std::string_view names[] = {"learned", "lexicon", "context", "default"};
    // The enum value is the index, with no fallback, so the names must stay in the order of
    // NoteSource.
    return names[static_cast<std::size_t>(s)];
}

// Arguments are fetched by position, and their order must match the rows in kinds(). Kinds that
// hold a time, date, weight or horizon as data pass it through the matching helper; the others
// insert the argument as it stands.
std::string render_capture_note(const CaptureNote& n) {
    auto a = [&](std::size_t i) { return arg_text(n, i); };
    switch (n.kind) {
        case NoteKind::text: return a(0);
        case NoteKind::weight: return weight_arg_label(a(0));
        case NoteKind::minutes: return minutes_text(arg_number(n, 0));
        case NoteKind::horizon: return horizon_arg_label(a(0));
        case NoteKind::tomorrow: return "Tomorrow";
        case NoteKind::remind_at: return "Remind at " + time_arg(a(0), true);
        case NoteKind::spelled: return a(0) + " \u2192 " + a(1);
        case NoteKind::learned_habit: {
            // The learned value is itself a note and is rendered by recursion, then worded by
            // field. With 3, 4, "dentist", "list" and a nested text "Health", the result ends in
            // "tasks the Health list"; a nested 30 minutes under estimate_minutes ends in "tasks
            // about 30 min".
            std::string part = n.nested ? render_capture_note(*n.nested) : std::string();
            if (a(3) == "estimate_minutes") part = "about " + part;
            else if (a(3) == "list") part = "the " + part + " list";
            return "You gave " + a(0) + " of " + a(1) + " \u201C" + a(2) + "\u201D tasks " + part;
        }
        case NoteKind::word_suggests_weight:
            return "\u201C" + a(0) + "\u201D tasks are often " + weight_arg_label(a(1));
        case NoteKind::mentions_list: return "Mentions your \u201C" + a(0) + "\u201D list";
        case NoteKind::list_matched: return "\u201C@" + a(0) + "\u201D matched your " + a(1) + " list";
        case NoteKind::in_list: return "You're in your " + a(0) + " list";
        case NoteKind::in_horizon: return "You're in " + horizon_arg_label(a(0));
        case NoteKind::typical_for_weight: return "Typical for " + weight_arg_label(a(0));
        case NoteKind::reminds_at_time: return "Reminds you at the time you set";
        case NoteKind::spelling_fixed: return "\u201C" + a(0) + "\u201D looked like a typo of \u201C" + a(1) + "\u201D";
        case NoteKind::ask_which_date: return "Which date is " + a(0) + "?";
        case NoteKind::ask_today_or_next_week:
            return "Today is " + a(0) + ". Did you mean today or next week?";
        case NoteKind::ask_am_pm: return "Did you mean " + a(0) + " AM or PM?";
        case NoteKind::ask_horizon: return "'" + a(0) + "' is open-ended \u2014 which horizon fits best?";
        case NoteKind::ask_which_do_date: return "This has more than one date. Which one?";
        case NoteKind::ask_which_deadline: return "This has more than one deadline. Which one?";
        case NoteKind::ask_passed_today: return time_arg(a(0), true) + " has passed today. Tomorrow?";
        case NoteKind::ask_when_remind: return "When should it remind you?";
        case NoteKind::date: return date_arg(a(0), true);
        case NoteKind::today_on: return "Today (" + date_arg(a(0), false) + ")";
        case NoteKind::next_weekday: return "Next " + a(0) + " (" + date_arg(a(1), false) + ")";
        case NoteKind::tomorrow_on: return "Tomorrow (" + date_arg(a(0), false) + ")";
        case NoteKind::today_past: return "Today (already past)";
        case NoteKind::time: return time_arg(a(0), true);
        case NoteKind::in_an_hour: return "In 1 hour";
        case NoteKind::this_evening: return "This evening, " + time_arg(a(0), false);
        case NoteKind::tomorrow_at: return "Tomorrow, " + time_arg(a(0), false);
        case NoteKind::voice_cancelled: return "Cancelled clause '" + a(0) + "' via '" + a(1) + "'";
        case NoteKind::voice_cancel_marker: return "Applied cancellation '" + a(0) + "'";
        case NoteKind::voice_replaced_time:
            return "Replaced time in '" + a(0) + "' with '" + a(1) + "' via '" + a(2) + "'";
        case NoteKind::voice_set_time: return "Set time to '" + a(0) + "' via '" + a(1) + "'";
        case NoteKind::voice_replaced: return "Replaced '" + a(0) + "' with '" + a(1) + "' via '" + a(2) + "'";
        case NoteKind::voice_applied: return "Applied '" + a(0) + "' via '" + a(1) + "'";
    }
    // Reached only by a kind value that no case handles.
    return a(0);
}

// Always two digits for hour and minute, the form read_hhmm needs; seconds are dropped.
std::string hhmm_text(domain::CivilTime t) { return fmt::two(t.hour()) + ":" + fmt::two(t.minute()); }

// Pads the year to four digits and puts the sign in front, so year -44 gives "-0044-" and read_ymd
// can take it back. Padding the signed number instead would put zeros before the minus.
std::string ymd_text(domain::CivilDate d) {
    int y = d.year();
    std::string ys = std::to_string(y < 0 ? -y : y);
    while (ys.size() < 4) ys.insert(ys.begin(), '0');
    return (y < 0 ? "-" : "") + ys + "-" + fmt::two(d.month()) + "-" + fmt::two(d.day());
}

FieldNote make_field_note(std::string field, std::string value, CaptureNote label_code, float confidence,
                          NoteSource source, CaptureNote reason_code) {
    FieldNote n;
    n.field = std::move(field);
    n.value = std::move(value);
    // Both texts are rendered before the codes are moved into the result; after the moves the
    // parameters could no longer be relied on.
    n.label = render_capture_note(label_code);
    n.reason = render_capture_note(reason_code);
    n.label_code = std::move(label_code);
    n.reason_code = std::move(reason_code);
    n.confidence = confidence;
    n.source = source;
    return n;
}

// Reminder notes share a fixed field, full confidence and the default source; only value, label
// and reason vary.
FieldNote make_reminder_note(std::string value, CaptureNote label_code, CaptureNote reason_code) {
    return make_field_note("reminder_at", std::move(value), std::move(label_code), 1.0f, NoteSource::default_,
                           std::move(reason_code));
}

AmbiguityOption make_option(CaptureNote label_code, std::string field, std::string value) {
    AmbiguityOption o;
    // Rendered first, because the next line moves the code away.
    o.label = render_capture_note(label_code);
    o.label_code = std::move(label_code);
    o.field = std::move(field);
    o.value = std::move(value);
    return o;
}

// Picks the last mention of the wanted sort, deadline or do date, along with its clause, and adds
// a question when the mentions disagree. The choice is returned even then, so the caller has a
// date to use until the question is answered. With no such mention it returns none and leaves the
// ambiguities untouched.
std::optional<ChosenDate> which_date_question(const std::vector<DatedClause>& mentions, bool deadline,
                                              std::vector<CaptureAmbiguity>& ambiguities) {
    std::vector<const DatedClause*> picked;
    for (const auto& m : mentions)
        if (m.is_deadline == deadline) picked.push_back(&m);
    if (picked.empty()) return std::nullopt;
    ChosenDate chosen{picked.back()->date, {}};
    for (const DatedClause* m : picked)
        if (m->date == chosen.date) chosen.clause = m->clause;
    // Repeats are dropped and first-mention order is kept: 3 May, 5 May, 3 May offers 3 May and 5
    // May, while the chosen date is 3 May. A date said twice is thus no conflict.
    std::vector<domain::CivilDate> distinct;
    for (const DatedClause* m : picked)
        if (std::find(distinct.begin(), distinct.end(), m->date) == distinct.end()) distinct.push_back(m->date);
    if (distinct.size() >= 2) {
        CaptureAmbiguity q;
        q.kind = "conflict";
        q.prompt_code = CaptureNote::make(deadline ? NoteKind::ask_which_deadline : NoteKind::ask_which_do_date);
        q.prompt = render_capture_note(q.prompt_code);
        q.confidence = 0.55f;
        for (auto d : distinct)
            q.options.push_back(make_option(CaptureNote::make(NoteKind::date, {ymd_text(d)}),
                                            deadline ? "due_date" : "do_date", ymd_text(d)));
        ambiguities.push_back(std::move(q));
    }
    return chosen;
}

// Asks about one clock time and offers its morning and afternoon readings, each carrying the field
// that the answer would set.
CaptureAmbiguity am_pm_question(std::uint32_t hour, std::uint32_t minute, bool deadline, std::string clause) {
    CaptureAmbiguity q;
    q.kind = "time";
    q.raw_text = std::move(clause);
    // The hour is left unpadded here because the prompt shows this text as it stands, as in "Did
    // you mean 9:05 AM or PM?".
    q.prompt_code = CaptureNote::make(NoteKind::ask_am_pm, {std::to_string(hour) + ":" + fmt::two(minute)});
    q.prompt = render_capture_note(q.prompt_code);
    q.confidence = 0.72f;
    const char* field = deadline ? "due_time" : "scheduled_time";
    // The remainder lets 12 work as well as 1 to 11: 9 gives 9 and 21, and 12 gives 0 and 12.
    for (std::uint32_t h : {hour % 12, hour % 12 + 12}) {
        std::string v = fmt::two(h) + ":" + fmt::two(minute);
        q.options.push_back(make_option(CaptureNote::make(NoteKind::time, {v}), field, v));
    }
    return q;
}

// Chooses between morning and afternoon for an hour said without either. A time is returned in
// each case, and the question, when present, comes on top of that choice.
AmPmChoice resolve_am_pm(std::uint32_t hour, std::uint32_t minute, std::uint32_t mode, bool deadline,
                         domain::CivilDate mention_date, domain::CivilDate today, domain::CivilDateTime now,
                         std::string clause) {
    minute = std::min<std::uint32_t>(minute, 59);
    // Hours 0, 12 and above are read on the 24-hour clock and raise no question, so 12 is noon and
    // 0 is midnight. An hour past 23 becomes 12: 25:10 gives 12:10.
    if (hour == 12 || hour == 0 || hour > 12) {
        auto t = domain::new_civil_time(hour > 23 ? 12 : hour, minute, 0);
        return {t.value_or(domain::CivilTime{}), std::nullopt};
    }
    // The hour is 1 to 11 from here and the minute at most 59, so both readings exist and the
    // optionals can be dereferenced.
    auto morning = *domain::new_civil_time(hour, minute, 0);
    auto afternoon = *domain::new_civil_time(hour + 12, minute, 0);
    bool early = hour <= 6;
    bool pm = true;
    // Mode 0 forces the afternoon and 1 the morning; 2 takes the afternoon for hours up to 6.
    // Other modes add the clock: a morning time today that has come or gone moves to the
    // afternoon. At 10:15, "9:00" for today gives 21:00, but at 8:00 it gives 09:00.
    switch (mode) {
        case 0: pm = true; break;
        case 1: pm = false; break;
        case 2: pm = early; break;
        default: pm = early || (mention_date == today && now.time >= morning); break;
    }
    AmPmChoice out{pm ? afternoon : morning, std::nullopt};
    // Hours 7 to 11 are plausible in both halves of the day, so the question is attached whatever
    // the mode; 1 to 6 are settled without asking.
    if (!early) out.question = am_pm_question(hour, minute, deadline, std::move(clause));
    return out;
}

}  // namespace orvane::nlp
