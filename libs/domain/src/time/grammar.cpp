#include "orvane/domain/time/grammar.hpp"

namespace orvane::domain {

std::string_view TimeParseError::message() const {
    switch (kind) {
        case Kind::OutOfRange: return "input is out of range";
        case Kind::Impossible: return "no possible date and time matching input";
        case Kind::NotEnough: return "input is not enough for unique date and time";
        case Kind::Invalid: return "input contains invalid characters";
        case Kind::TooShort: return "premature end of input";
        case Kind::TooLong: return "trailing input";
        case Kind::BadFormat: return "bad or unsupported format string";
    }
    return "input contains invalid characters";
}

TimeResult<void> ParsedFields::set(std::optional<std::int32_t>& slot, std::int32_t value) {
    if (slot && *slot != value) return std::unexpected(TimeParseError::impossible());
    slot = value;
    return {};
}

TimeResult<ParsedDateTime> parse_rfc3339(std::string_view) { return std::unexpected(TimeParseError::bad_format()); }
TimeResult<Timestamp> parse_rfc3339_timestamp(std::string_view) { return std::unexpected(TimeParseError::bad_format()); }
TimeResult<ParsedDateTime> parse_datetime_text(std::string_view) { return std::unexpected(TimeParseError::bad_format()); }
TimeResult<Timestamp> parse_timestamp_text(std::string_view) { return std::unexpected(TimeParseError::bad_format()); }
TimeResult<Timestamp> parsed_to_timestamp(const ParsedDateTime&) { return std::unexpected(TimeParseError::bad_format()); }
TimeResult<CivilDateTime> parse_local_datetime(std::string_view) { return std::unexpected(TimeParseError::bad_format()); }
TimeResult<CivilDate> parse_civil_date(std::string_view) { return std::unexpected(TimeParseError::bad_format()); }
TimeResult<std::string_view> parse_items(std::string_view, std::span<const PatternItem>, ParsedFields&) {
    return std::unexpected(TimeParseError::bad_format());
}
TimeResult<ParsedDateTime> datetime_from_parsed_fields(const ParsedFields&) {
    return std::unexpected(TimeParseError::bad_format());
}

}  // namespace orvane::domain
