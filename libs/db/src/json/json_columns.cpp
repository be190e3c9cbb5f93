/*
 * Converts between the library's records and the JSON text kept in its columns. Writing goes
 * straight through a streaming writer into a string, so the order of calls is the order of the
 * keys. Reading goes through a strict reader, with a field table for each record type and
 * hand-written code for the positional triples inside a snapshot. Most readers hand the parse
 * error back to the caller, while the actor reader turns failure into an empty result. The writer
 * and reader of a record have to change together, because text written earlier must still read.
 */
#include "json/json_columns.hpp"

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/record.hpp"
#include "orvane/base/json/value.hpp"
#include "orvane/base/json/writer.hpp"
#include "json/json_value_readers.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::db {

namespace json = base::json;

JsonResult<nlohmann::json> parse_json_column(std::string_view text) { return json::parse_value(text); }

std::string string_list_to_json(const std::vector<std::string>& texts) {
    std::string out;
    json::Writer w(out);
    w.begin_array();
    for (const auto& t : texts) w.string(t);
    w.end_array();
    return out;
}

std::string string_set_to_json(const std::set<std::string>& texts) {
    // The set is already sorted and free of duplicates, so copying it in iteration order is
    // enough.
    return string_list_to_json(std::vector<std::string>(texts.begin(), texts.end()));
}

std::string string_map_to_json(const std::map<std::string, std::optional<std::string>>& map) {
    std::string out;
    json::Writer w(out);
    w.begin_object();
    for (const auto& [k, v] : map) w.member(k, v);
    w.end_object();
    return out;
}

JsonResult<std::vector<base::Uuid>> id_list_from_json(std::string_view text) {
    return json::read_text(text, [](json::Reader& r) { return read_uuid_list_value(r); });
}


// ---- FreshStartSnapshot ----------------------------------------------------

namespace {

// The position of the word in the list becomes the enum value, so the word list must follow the
// enumerators' numeric order: a match at index 2 gives the horizon with value 2. A word that is
// not listed is an error that names the allowed ones.
json::ReadResult<domain::Horizon> read_horizon_name(json::Reader& r) {
    auto text = r.read_string("a horizon name");
    if (!text) return std::unexpected(std::move(text).error());
    const auto& words = domain::EnumWords<domain::Horizon>::words;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words[i] == *text) return static_cast<domain::Horizon>(i);
    return std::unexpected(json::JsonError::unknown_variant(*text, words));
}

constexpr std::string_view kTriple = "a [task id, horizon, do date] triple";

// Reads the positional form that fresh_start_snapshot_to_json writes, where the place in the array
// alone says what a value is. All three places must be present, even when there is no do date.
json::ReadResult<PreviousState> read_previous_state(json::Reader& r) {
    if (auto b = r.begin_array(kTriple); !b) return std::unexpected(std::move(b).error());
    PreviousState out;
    for (std::size_t i = 0; i < 3; ++i) {
        auto more = r.next_element();
        if (!more) return std::unexpected(std::move(more).error());
        // The index equals the number of elements read so far: an array holding just an id and a
        // horizon fails here at i = 2 with length 2.
        if (!*more) return std::unexpected(r.locate(json::JsonError::invalid_length(i, "a tuple of size 3")));
        if (i == 0) {
            auto id = read_uuid_value(r);
            if (!id) return std::unexpected(std::move(id).error());
            out.task_id = *id;
        } else if (i == 1) {
            auto h = read_horizon_name(r);
            // The unknown-word error is made without the reader, so it goes through locate here;
            // the id and date errors are passed on as they come.
            if (!h) return std::unexpected(r.locate(std::move(h).error()));
            out.horizon = *h;
        } else {
            auto d = read_optional_civil_date_value(r);
            if (!d) return std::unexpected(std::move(d).error());
            out.do_date = *d;
        }
    }
    if (auto e = r.end_array(); !e) return std::unexpected(std::move(e).error());
    return out;
}

}  // namespace

std::string fresh_start_snapshot_to_json(const FreshStartSnapshot& s) {
    std::string out;
    json::Writer w(out);
    w.begin_object();
    w.member("sweep_id", s.sweep_id.to_string());
    w.member("swept_at", domain::format_timestamp_z(s.swept_at));
    w.key("swept_task_ids").begin_array();
    for (const auto& id : s.swept_task_ids) w.string(id.to_string());
    w.end_array();
    w.key("previous_states").begin_array();
    for (const auto& p : s.previous_states) {
        w.begin_array().string(p.task_id.to_string()).string(domain::enum_text(p.horizon));
        // A missing do date is written as null and not left out, because read_previous_state
        // refuses a triple with two elements.
        if (p.do_date) w.string(domain::format_civil_date(*p.do_date));
        else w.null();
        w.end_array();
    }
    w.end_array();
    w.member("is_reverted", s.is_reverted);
    w.end_object();
    return out;
}

JsonResult<FreshStartSnapshot> fresh_start_snapshot_from_json(std::string_view text) {
    using F = FreshStartSnapshot;
    // Built on the first call and reused by later ones. All five keys are required, so a snapshot
    // lacking one fails to read; a key added later would have to be optional for stored snapshots
    // to stay readable.
    static const auto fields = json::record<F>(
        {.expected = "struct FreshStartSnapshot", .array_expected = "struct FreshStartSnapshot with 5 elements"},
        json::required("sweep_id", &F::sweep_id, [](json::Reader& r) { return read_uuid_value(r); }),
        json::required("swept_at", &F::swept_at, [](json::Reader& r) { return read_instant_value(r); }),
        json::required("swept_task_ids", &F::swept_task_ids, [](json::Reader& r) { return read_uuid_list_value(r); }),
        json::required("previous_states", &F::previous_states,
                       [](json::Reader& r) { return json::read_list(r, read_previous_state); }),
        json::required("is_reverted", &F::is_reverted, [](json::Reader& r) { return read_bool_value(r); }));
    return json::read_text(text, [&](json::Reader& r) { return json::read_record(r, fields); });
}

std::string changes_to_json(const std::vector<Change>& changes) {
    std::string out;
    json::Writer w(out);
    w.begin_array();
    for (const auto& c : changes) {
        w.begin_object().member("e", c.e).member("id", c.id).member("f", c.f);
        w.key("was");
        // The before and after values can be any JSON value, null included, so they are written as
        // JSON and not as strings.
        json::write_value(w, c.was);
        w.key("is");
        json::write_value(w, c.is);
        w.end_object();
    }
    w.end_array();
    return out;
}

std::string actor_to_json(const Actor& a) {
    std::string out;
    json::Writer w(out);
    w.begin_object().member("k", a.k);
    // Leaving the key out matches actor_from_json, where "n" is optional and "k" is required. An
    // actor with k "x" and no name becomes {"k":"x"}.
    if (a.n) w.member("n", *a.n);
    w.end_object();
    return out;
}

std::optional<Actor> actor_from_json(std::string_view text) {
    static const auto fields = json::record<Actor>(
        {.expected = "struct Actor", .array_expected = "struct Actor with 2 elements"},
        json::required("k", &Actor::k, [](json::Reader& r) { return read_text_value(r); }),
        json::optional("n", &Actor::n, [](json::Reader& r) { return read_text_value(r); }));
    auto read = json::read_text(text, [&](json::Reader& r) { return json::read_record(r, fields); });
    // The parse error is dropped here, so callers cannot tell malformed text from text without a
    // "k".
    if (!read) return std::nullopt;
    return std::move(*read);
}

// The column number goes both into the message and into the error's own field. For column 3 the
// message starts "Conversion error from type Text at index: 3, " and ends with the parser's
// reason.
base::Result<domain::Timestamp, DbError> read_timestamp_column(int column, std::string_view text) {
    auto ts = domain::parse_rfc3339_timestamp(text);
    if (!ts)
        return std::unexpected(DbError::sql_layer(
            SqlDetail::conversion,
            "Conversion error from type Text at index: " + std::to_string(column) + ", " + std::string(ts.error().message()),
            column));
    return *ts;
}

void warn_unreadable_task_field(const base::Logger& log, std::string_view task_id, std::string_view column) {
    const auto target = log.with_target("orvane_db::repositories::task_repo");
    // Returns before the field list is built when warnings are off for this target.
    if (!target.enabled(base::LogLevel::warn)) return;
    target.warn("unreadable task field, left empty", {{"task_id", task_id}, {"column", column}});
}

}  // namespace orvane::db
