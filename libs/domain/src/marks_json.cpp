/*
 * Converts SeriesMark and DayMark, with the PutOff nested in a SeriesMark, between structs and
 * JSON. The readers apply field tables through json::read_record, while the writers name their
 * keys by hand, once for streamed text and once for an nlohmann::json tree. The functions that
 * take or return strings are thin wrappers around the stream readers and writers. A changed key
 * has to be changed in the table and in both output forms.
 */
#include <nlohmann/json.hpp>

#include "orvane/base/json/record.hpp"
#include "orvane/domain/marks.hpp"
#include "record_codec.hpp"

namespace orvane::domain {
namespace {

namespace json = base::json;

const auto kPutOff = json::record<PutOff>(
    {.expected = "struct PutOff", .array_expected = "struct PutOff with 2 elements"},
    json::required("on", &PutOff::on, codec::read_civil_date),
    json::required("until", &PutOff::until, codec::read_civil_date));

}  // namespace

json::ReadResult<PutOff> read_put_off(json::Reader& r) { return json::read_record(r, kPutOff); }

namespace {

// put_off uses read_put_off as its value reader, so the nested object is read by its own table,
// kPutOff.
const auto kSeriesMark = json::record<SeriesMark>(
    {.expected = "struct SeriesMark", .array_expected = "struct SeriesMark with 4 elements"},
    json::required("on", &SeriesMark::on, codec::read_civil_date),
    json::optional("due", &SeriesMark::due, codec::read_local_datetime),
    json::required("due_from", &SeriesMark::due_from, codec::read_civil_date),
    json::optional("put_off", &SeriesMark::put_off, read_put_off));

const auto kDayMark = json::record<DayMark>(
    {.expected = "struct DayMark", .array_expected = "struct DayMark with 4 elements"},
    json::required("day", &DayMark::day, codec::read_civil_date),
    json::required("on", &DayMark::on, codec::read_civil_date),
    json::optional("reminder", &DayMark::reminder, codec::read_local_datetime),
    json::required("reminder_from", &DayMark::reminder_from, codec::read_civil_date));

// Writes a value only, so the caller must have written the key. Both branches produce exactly one
// value, which keeps the key from being left without one.
void write_optional_local(json::Writer& w, const std::optional<CivilDateTime>& dt) {
    if (dt) codec::write_local_datetime(w, *dt);
    else w.null();
}

// Runs a stream writer into a fresh string. An absent mark gives an absent string, not the JSON
// text null.
template <class M, class F>
std::optional<std::string> to_text(const std::optional<M>& mark, F write) {
    if (!mark) return std::nullopt;
    std::string out;
    json::Writer w(out);
    write(w, *mark);
    return out;
}

}  // namespace

void write_series_mark(json::Writer& w, const SeriesMark& mark) {
    w.begin_object();
    w.key("on");
    codec::write_civil_date(w, mark.on);
    w.key("due");
    write_optional_local(w, mark.due);
    w.key("due_from");
    codec::write_civil_date(w, mark.due_from);
    // An absent put_off leaves its key out altogether, whereas an absent due is written as null
    // above. series_mark_to_json_value makes the same distinction.
    if (mark.put_off) {
        w.key("put_off").begin_object();
        w.key("on");
        codec::write_civil_date(w, mark.put_off->on);
        w.key("until");
        codec::write_civil_date(w, mark.put_off->until);
        w.end_object();
    }
    w.end_object();
}

// All four keys are written every time; a mark without a reminder carries null there.
void write_day_mark(json::Writer& w, const DayMark& mark) {
    w.begin_object();
    w.key("day");
    codec::write_civil_date(w, mark.day);
    w.key("on");
    codec::write_civil_date(w, mark.on);
    w.key("reminder");
    write_optional_local(w, mark.reminder);
    w.key("reminder_from");
    codec::write_civil_date(w, mark.reminder_from);
    w.end_object();
}

nlohmann::json series_mark_to_json_value(const SeriesMark& mark) {
    nlohmann::json out = nlohmann::json::object();
    out["on"] = codec::civil_date_value(mark.on);
    out["due"] = codec::optional_value(mark.due, codec::local_datetime_value);
    out["due_from"] = codec::civil_date_value(mark.due_from);
    // Each inner pair begins with a string, so nlohmann::json builds an object from the braces and
    // not an array of arrays.
    if (mark.put_off)
        out["put_off"] = {{"on", codec::civil_date_value(mark.put_off->on)},
                          {"until", codec::civil_date_value(mark.put_off->until)}};
    return out;
}

nlohmann::json day_mark_to_json_value(const DayMark& mark) {
    nlohmann::json out = nlohmann::json::object();
    out["day"] = codec::civil_date_value(mark.day);
    out["on"] = codec::civil_date_value(mark.on);
    out["reminder"] = codec::optional_value(mark.reminder, codec::local_datetime_value);
    out["reminder_from"] = codec::civil_date_value(mark.reminder_from);
    return out;
}

std::optional<std::string> series_mark_to_json(const std::optional<SeriesMark>& mark) {
    return to_text(mark, write_series_mark);
}

std::optional<std::string> day_mark_to_json(const std::optional<DayMark>& mark) { return to_text(mark, write_day_mark); }

json::ReadResult<SeriesMark> read_series_mark(json::Reader& r) { return json::read_record(r, kSeriesMark); }
json::ReadResult<DayMark> read_day_mark(json::Reader& r) { return json::read_record(r, kDayMark); }

// json::read_text applies a reader to a whole JSON text, unlike codec::read_text, which reads one
// string value from a Reader.
json::ReadResult<SeriesMark> series_mark_from_json(std::string_view text) {
    return json::read_text(text, read_series_mark);
}

json::ReadResult<DayMark> day_mark_from_json(std::string_view text) { return json::read_text(text, read_day_mark); }

}  // namespace orvane::domain
