/*
 * Turns a SchedulePattern into JSON and back, as an object whose "cadence" member names the
 * variant alternative and whose other members are that alternative's fields. Both writers take the
 * tag from kScheduleCadences by the variant's index, while the reader gets an index from the tag
 * and picks the matching record for the remaining content. That index ties together the order of
 * the variant's alternatives, the order of kScheduleCadences and the case numbers in
 * read_schedule_pattern. A change to one has to be made in all three.
 */
#include <nlohmann/json.hpp>

#include "orvane/base/json/record.hpp"
#include "orvane/domain/schedule_pattern.hpp"

namespace orvane::domain {
namespace {

namespace json = base::json;
using P = SchedulePattern;

// Fixing the element type here gives a list reader the shape of the other field readers, a
// callable that takes only the Reader.
auto u8_list = [](json::Reader& r) { return json::read_list(r, json::read_int<std::uint8_t>); };
auto i8_list = [](json::Reader& r) { return json::read_list(r, json::read_int<std::int8_t>); };

const auto kDaily = json::record<P::Daily>(
    {.expected = "struct variant SchedulePattern::Daily",
     .array_expected = "struct variant SchedulePattern::Daily with 1 element"},
    json::required("interval", &P::Daily::interval, json::read_int<std::uint32_t>));

const auto kWeekly = json::record<P::Weekly>(
    {.expected = "struct variant SchedulePattern::Weekly",
     .array_expected = "struct variant SchedulePattern::Weekly with 2 elements"},
    json::required("interval", &P::Weekly::interval, json::read_int<std::uint32_t>),
    json::required("days_of_week", &P::Weekly::days_of_week, u8_list));

const auto kMonthly = json::record<P::Monthly>(
    {.expected = "struct variant SchedulePattern::Monthly",
     .array_expected = "struct variant SchedulePattern::Monthly with 2 elements"},
    json::required("interval", &P::Monthly::interval, json::read_int<std::uint32_t>),
    json::required("day_of_month", &P::Monthly::day_of_month, json::read_int<std::uint8_t>));

// The nth values are signed, so a negative such as -1 can be held, while weekday is unsigned.
// also_nth has to stay defaulted: both writers leave it out when it is empty, and as a required
// member it would make their own output unreadable.
const auto kMonthlyNth = json::record<P::MonthlyNth>(
    {.expected = "struct variant SchedulePattern::MonthlyNth",
     .array_expected = "struct variant SchedulePattern::MonthlyNth with 4 elements"},
    json::required("interval", &P::MonthlyNth::interval, json::read_int<std::uint32_t>),
    json::required("nth", &P::MonthlyNth::nth, json::read_int<std::int8_t>),
    json::required("weekday", &P::MonthlyNth::weekday, json::read_int<std::uint8_t>),
    json::defaulted("also_nth", &P::MonthlyNth::also_nth, i8_list));

const auto kMonthlyDays = json::record<P::MonthlyDays>(
    {.expected = "struct variant SchedulePattern::MonthlyDays",
     .array_expected = "struct variant SchedulePattern::MonthlyDays with 2 elements"},
    json::required("interval", &P::MonthlyDays::interval, json::read_int<std::uint32_t>),
    json::required("days", &P::MonthlyDays::days, i8_list));

const auto kMonthlyWorkday = json::record<P::MonthlyWorkday>(
    {.expected = "struct variant SchedulePattern::MonthlyWorkday",
     .array_expected = "struct variant SchedulePattern::MonthlyWorkday with 2 elements"},
    json::required("interval", &P::MonthlyWorkday::interval, json::read_int<std::uint32_t>),
    json::required("nth", &P::MonthlyWorkday::nth, json::read_int<std::int8_t>));

const auto kYearly = json::record<P::Yearly>(
    {.expected = "struct variant SchedulePattern::Yearly",
     .array_expected = "struct variant SchedulePattern::Yearly with 3 elements"},
    json::required("interval", &P::Yearly::interval, json::read_int<std::uint32_t>),
    json::required("month", &P::Yearly::month, json::read_int<std::uint8_t>),
    json::required("day", &P::Yearly::day, json::read_int<std::uint8_t>));

// Reads one alternative and lifts it into SchedulePattern, so that each case in
// read_schedule_pattern returns the same type whichever record it used.
template <class Rec>
json::ReadResult<SchedulePattern> read_variant(json::Reader& r, const Rec& rec) {
    auto v = json::read_record(r, rec);
    if (!v) return std::unexpected(std::move(v).error());
    return SchedulePattern{std::move(*v)};
}

template <class List>
void write_list(json::Writer& w, const List& list) {
    w.begin_array();
    for (auto v : list) w.integer(v);
    w.end_array();
}

template <class List>
nlohmann::json list_value(const List& list) {
    // Starting from array() makes an empty list come out as [], where a default-built value would
    // stay null.
    nlohmann::json out = nlohmann::json::array();
    for (auto v : list) out.push_back(static_cast<int>(v));
    return out;
}

}  // namespace

void write_schedule_pattern(json::Writer& w, const SchedulePattern& pattern) {
    w.begin_object();
    w.member("cadence", kScheduleCadences[pattern.value.index()]);
    // interval is written for each alternative, then the branch for its type adds the rest; Daily
    // has no branch since interval is all its record holds. The tests must be if constexpr,
    // because a member such as days is missing from other alternatives and a plain if would not
    // compile. An alternative without a branch still compiles and gets only cadence and interval.
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            w.member("interval", v.interval);
            if constexpr (std::is_same_v<T, P::Weekly>) {
                w.key("days_of_week");
                write_list(w, v.days_of_week);
            } else if constexpr (std::is_same_v<T, P::Monthly>) {
                w.member("day_of_month", v.day_of_month);
            } else if constexpr (std::is_same_v<T, P::MonthlyNth>) {
                w.member("nth", v.nth);
                w.member("weekday", v.weekday);
                if (!v.also_nth.empty()) {
                    w.key("also_nth");
                    write_list(w, v.also_nth);
                }
            } else if constexpr (std::is_same_v<T, P::MonthlyDays>) {
                w.key("days");
                write_list(w, v.days);
            } else if constexpr (std::is_same_v<T, P::MonthlyWorkday>) {
                w.member("nth", v.nth);
            } else if constexpr (std::is_same_v<T, P::Yearly>) {
                w.member("month", v.month);
                w.member("day", v.day);
            }
        },
        pattern.value);
    w.end_object();
}

// Builds the same members as write_schedule_pattern, but as a value tree; a field added to one
// belongs in the other as well. nlohmann's default object keeps its keys sorted, so a dump follows
// key order and not the order of these assignments.
nlohmann::json schedule_pattern_to_value(const SchedulePattern& pattern) {
    nlohmann::json out = nlohmann::json::object();
    out["cadence"] = kScheduleCadences[pattern.value.index()];
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            out["interval"] = v.interval;
            if constexpr (std::is_same_v<T, P::Weekly>) {
                out["days_of_week"] = list_value(v.days_of_week);
            } else if constexpr (std::is_same_v<T, P::Monthly>) {
                out["day_of_month"] = v.day_of_month;
            } else if constexpr (std::is_same_v<T, P::MonthlyNth>) {
                out["nth"] = v.nth;
                out["weekday"] = v.weekday;
                if (!v.also_nth.empty()) out["also_nth"] = list_value(v.also_nth);
            } else if constexpr (std::is_same_v<T, P::MonthlyDays>) {
                out["days"] = list_value(v.days);
            } else if constexpr (std::is_same_v<T, P::MonthlyWorkday>) {
                out["nth"] = v.nth;
            } else if constexpr (std::is_same_v<T, P::Yearly>) {
                out["month"] = v.month;
                out["day"] = v.day;
            }
        },
        pattern.value);
    return out;
}

json::ReadResult<SchedulePattern> read_schedule_pattern(json::Reader& r) {
    auto tagged = json::read_internally_tagged(r, "cadence", kScheduleCadences,
                                               "internally tagged enum SchedulePattern");
    if (!tagged) return std::unexpected(std::move(tagged).error());
    json::ContentReader rest(tagged->rest);
    auto out = [&]() -> json::ReadResult<SchedulePattern> {
        // The numbers are positions in kScheduleCadences: a tag matching entry 3 is read with
        // kMonthlyNth, so alternative 3 must be MonthlyNth for the writers to agree. Yearly is
        // taken by default, so a new cadence needs its own case or it would be read as Yearly.
        switch (tagged->variant) {
            case 0: return read_variant(rest, kDaily);
            case 1: return read_variant(rest, kWeekly);
            case 2: return read_variant(rest, kMonthly);
            case 3: return read_variant(rest, kMonthlyNth);
            case 4: return read_variant(rest, kMonthlyDays);
            case 5: return read_variant(rest, kMonthlyWorkday);
            default: return read_variant(rest, kYearly);
        }
    }();
    // rest reads content already taken out of r, so its errors go through r.locate before they
    // leave.
    if (!out) return std::unexpected(r.locate(std::move(out).error()));
    return out;
}

}  // namespace orvane::domain
