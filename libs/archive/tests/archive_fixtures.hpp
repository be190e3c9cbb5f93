// Small archive texts for the reader tests: one valid task whose members can
// be changed, dropped or added, wrapped as an archive or as a bare array.
#pragma once

#include <regex>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvane/archive/lossless_archive.hpp"

namespace orvane::archive::fixtures {

inline constexpr std::string_view kTaskId = "0b9a7c1e-6f57-4f0c-9a57-3c2a8d1e5f00";
inline constexpr std::string_view kStepId = "5d1f0e3a-2b4c-4d6e-8f70-91a2b3c4d5e6";
inline constexpr std::string_view kListId = "00000000-0000-4000-8000-000000000001";

using Members = std::vector<std::pair<std::string, std::string>>;

// The fifteen members a task object needs, in field order.
inline Members required_task_members() {
    return {
        {"id", "\"" + std::string(kTaskId) + "\""},
        {"title", R"("Pay rent")"},
        {"status", R"("active")"},
        {"horizon", R"("today")"},
        {"deferred_count", "0"},
        {"recurrence_metadata", R"({"roll_forward_count":0})"},
        {"tag_ids", "[]"},
        {"order_key", R"("a0")"},
        {"subtasks", "[]"},
        {"created_at", R"("2024-05-01T09:30:00Z")"},
        {"updated_at", R"("2024-05-01T09:30:00Z")"},
        {"hlc_timestamp", R"("1714555800000-0000-dev")"},
        {"device_id", R"("dev")"},
        {"version", "1"},
        {"is_deleted", "false"},
    };
}

// The task with `key` set to `value` (replaced where it stands, else added
// at the end); an empty value drops the key.
inline Members task_with(std::string_view key, std::string_view value, Members members = required_task_members()) {
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (it->first != key) continue;
        if (value.empty()) members.erase(it);
        else it->second = value;
        return members;
    }
    if (!value.empty()) members.emplace_back(std::string(key), std::string(value));
    return members;
}

inline std::string object_text(const Members& members, std::string_view separator = ",") {
    std::string out = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i > 0) out += separator;
        out += "\"" + members[i].first + "\":" + members[i].second;
    }
    return out + "}";
}

inline std::string task_text(std::string_view key = {}, std::string_view value = {}) {
    return object_text(key.empty() ? required_task_members() : task_with(key, value));
}

// An archive holding `members_text` ("\"tasks\":[...]" and the like) after
// its three scalar keys.
inline std::string archive_text(std::string_view members_text) {
    return R"({"schema_version":"1.0","exported_at":"2024-05-01T10:00:00Z","app_version":"0.9.0")" +
           (members_text.empty() ? std::string() : "," + std::string(members_text)) + "}";
}

inline std::string archive_with_task(std::string_view task) {
    return archive_text("\"tasks\":[" + std::string(task) + "]");
}

// "ok", or the error's own message (with position when it has one).
inline std::string outcome(const base::Result<LosslessArchive, ImportError>& r) {
    if (r) return "ok";
    if (const auto* j = std::get_if<ImportError::Json>(&r.error().value)) return j->error.text();
    return fmt_import_error(r.error());
}
inline std::string outcome(const base::Result<std::vector<domain::Task>, ImportError>& r) {
    if (r) return "ok";
    if (const auto* j = std::get_if<ImportError::Json>(&r.error().value)) return j->error.text();
    return fmt_import_error(r.error());
}

// A record's own message, read inside an archive: what the archive adds
// (" in `FIELD` at line L column C", the field and where its bad value
// begins) is left off; the archive's own tests read it whole.
inline std::string record_outcome(const base::Result<LosslessArchive, ImportError>& r) {
    std::string text = outcome(r);
    static const std::regex added(R"( in `[a-z_]+` at line \d+ column \d+$)");
    return std::regex_replace(text, added, "");
}

// The task read on each route: inside an archive and from a bare array.
inline std::string document_outcome(std::string_view task) {
    return record_outcome(parse_lossless_archive(archive_with_task(task)));
}
inline std::string text_outcome(std::string_view task) {
    return outcome(read_archive_json("[" + std::string(task) + "]"));
}

}  // namespace orvane::archive::fixtures
