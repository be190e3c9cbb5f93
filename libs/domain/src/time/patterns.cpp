#include "orvane/domain/time/patterns.hpp"

namespace orvane::domain {

std::vector<PatternItem> cut_pattern(std::string_view) { return {UnsupportedItem{}}; }
std::optional<std::string> format_with_pattern(const DateTimeFields&, std::optional<std::int32_t>, std::string_view) {
    return std::nullopt;
}
std::string format_timestamp_utc(Timestamp, std::string_view) { return {}; }
std::string format_time_of_day(CivilTime, std::string_view) { return {}; }
std::string format_date(CivilDate, std::string_view) { return {}; }
TimeResult<ParsedFields> parse_with_pattern(std::string_view, std::string_view) {
    return std::unexpected(TimeParseError::bad_format());
}
TimeResult<CivilDate> parse_date_with_pattern(std::string_view, std::string_view) {
    return std::unexpected(TimeParseError::bad_format());
}
TimeResult<CivilDateTime> parse_datetime_with_pattern(std::string_view, std::string_view) {
    return std::unexpected(TimeParseError::bad_format());
}
TimeResult<CivilTime> parse_time_with_pattern(std::string_view, std::string_view) {
    return std::unexpected(TimeParseError::bad_format());
}

}  // namespace orvane::domain
