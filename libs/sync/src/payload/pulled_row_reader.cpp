/*
 * Reads one pulled row from already parsed JSON into a PulledRow, through a record table that
 * pairs each key with its reader. Text that is no timestamp is turned into a JsonError too, so
 * callers have one kind of failure to handle.
 */
#include "orvane/sync/payload/pulled_row_reader.hpp"

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/record.hpp"
#include "orvane/domain/time/grammar.hpp"

namespace orvane::sync {
namespace {

namespace json = base::json;

json::ReadResult<std::int64_t> read_i64(json::Reader& r) { return r.read_integer<std::int64_t>(); }
json::ReadResult<std::string> read_text(json::Reader& r) { return r.read_string(); }

json::ReadResult<vault::Instant> read_instant(json::Reader& r) {
    auto text = r.read_string("a timestamp");
    if (!text) return std::unexpected(std::move(text).error());
    auto t = domain::parse_timestamp_text(*text);
    if (!t) return std::unexpected(json::JsonError::custom(std::string(t.error().message())));
    // Timestamp truncates toward zero; an Instant floors.
    std::int64_t s = t->unix_seconds();
    std::int32_t ns = t->subsec_nanos();
    // Both parts can be negative before 1970, while nanos is unsigned: -1.5 s arrives as -1 and
    // -500000000 and becomes -2 and 500000000. For whole seconds ns is 0 and s stays as it is.
    if (ns < 0) {
        s -= 1;
        ns += 1'000'000'000;
    }
    return vault::Instant{.seconds = s, .nanos = static_cast<std::uint32_t>(ns)};
}

// The count in array_expected goes with the number of entries below.
const auto kRow = json::record<PulledRow>(
    {.expected = "struct OpRow", .array_expected = "struct OpRow with 9 elements"},
    json::required("seq", &PulledRow::seq, read_i64), json::required("device_id", &PulledRow::device_id, read_text),
    json::required("op_id", &PulledRow::op_id, read_text), json::required("list_id", &PulledRow::list_id, read_text),
    json::required("epoch", &PulledRow::epoch, read_i64), json::required("hlc", &PulledRow::hlc, read_text),
    json::required("ciphertext", &PulledRow::ciphertext, read_text), json::required("sig", &PulledRow::sig, read_text),
    json::required("created_at", &PulledRow::created_at, read_instant));

}  // namespace

base::Result<PulledRow, json::JsonError> read_pulled_row(const nlohmann::json& row) {
    json::ValueReader r(row);
    return json::read_record(r, kRow);
}

}  // namespace orvane::sync
