// Stored text forms of the task store's columns: readers and writers shared by
// the repositories. Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/db/db_env.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::db {

inline std::optional<domain::CivilDate> parse_stored_date(std::string_view text) {
    auto d = domain::parse_date_with_pattern(text, "%Y-%m-%d");
    if (!d) return std::nullopt;
    return *d;
}
inline std::optional<domain::Timestamp> parse_stored_instant(std::string_view text) {
    auto t = domain::parse_rfc3339_timestamp(text);
    if (!t) return std::nullopt;
    return *t;
}
inline std::optional<domain::CivilDateTime> parse_stored_local(std::string_view text) {
    auto t = domain::parse_datetime_with_pattern(text, "%Y-%m-%dT%H:%M:%S");
    if (!t) return std::nullopt;
    return *t;
}

inline std::string instant_text(domain::Timestamp t) { return domain::format_timestamp_rfc3339(t); }
inline std::optional<std::string> instant_text(const std::optional<domain::Timestamp>& t) {
    if (!t) return std::nullopt;
    return instant_text(*t);
}
inline std::optional<std::string> date_text(const std::optional<domain::CivilDate>& d) {
    if (!d) return std::nullopt;
    return domain::format_civil_date(*d);
}
inline std::optional<std::string> local_text(const std::optional<domain::CivilDateTime>& d) {
    if (!d) return std::nullopt;
    return domain::format_local_datetime(*d);
}

// The field readers of task rows: empty plus a field warning when unreadable.
std::optional<domain::CivilDate> read_optional_date(const std::optional<std::string>& text, const DbEnv& env,
                                                    const std::string& task_id, std::string_view column);
std::optional<domain::Timestamp> read_optional_instant(const std::optional<std::string>& text, const DbEnv& env,
                                                       const std::string& task_id, std::string_view column);

}  // namespace orvane::db
