// Appenders for records of fixed shape written straight into a text buffer:
// keys go in as ready text with their comma, values without a writer's
// state or a text of their own. The start-up read writes 50,000 tasks this
// way. Bytes match what json::Writer gives for the same values.
#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "orvane/base/json/writer.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/domain/subtask.hpp"
#include "orvane/domain/task.hpp"
#include "time/time_append.hpp"
#include "uuid_text.hpp"

namespace orvane::domain::text {

// The writer's buffer once its comma (if any) is in: one whole value
// appended there takes the writer's next place.
inline std::string& placed(base::json::Writer& w) { return w.raw({}).buffer(); }

// A literal such as `,"title":`, without its terminating zero.
template <std::size_t N>
inline void put(std::string& out, const char (&literal)[N]) {
    out.append(literal, N - 1);
}

inline void null(std::string& out) { put(out, "null"); }

inline void boolean(std::string& out, bool v) {
    if (v) put(out, "true");
    else put(out, "false");
}

inline void string(std::string& out, std::string_view v) { base::json::append_string(out, v); }
inline void string(std::string& out, const std::string& v) { base::json::append_string(out, v); }

inline void string(std::string& out, const std::optional<std::string>& v) {
    if (v) string(out, *v);
    else null(out);
}

template <std::integral I>
inline void number(std::string& out, I v) {
    if constexpr (std::is_signed_v<I>) base::json::append_signed(out, v);
    else base::json::append_unsigned(out, v);
}

template <std::integral I>
inline void number(std::string& out, const std::optional<I>& v) {
    if (v) number(out, *v);
    else null(out);
}

inline void uuid(std::string& out, const base::Uuid& id) {
    QuotedUuid buf;
    out.append(quoted_uuid(id, buf));
}

inline void uuid(std::string& out, const std::optional<base::Uuid>& id) {
    if (id) uuid(out, *id);
    else null(out);
}

// Time texts hold digits and separators alone: nothing to escape.
inline void timestamp(std::string& out, Timestamp ts) {
    out.push_back('"');
    append_timestamp_z(ts, out);
    out.push_back('"');
}

inline void timestamp(std::string& out, const std::optional<Timestamp>& ts) {
    if (ts) timestamp(out, *ts);
    else null(out);
}

inline void date(std::string& out, const std::optional<CivilDate>& d) {
    if (!d) return null(out);
    out.push_back('"');
    append_civil_date(*d, out);
    out.push_back('"');
}

inline void local(std::string& out, const std::optional<CivilDateTime>& dt) {
    if (!dt) return null(out);
    out.push_back('"');
    append_local_datetime_json(*dt, out);
    out.push_back('"');
}

// The records written this way, each as one whole JSON object.
void subtask(std::string& out, const Subtask& step);
// A task's members from "id" to "is_deleted", without the braces.
void task_members(std::string& out, const Task& t);

}  // namespace orvane::domain::text
