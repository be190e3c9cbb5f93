// What another computer pushed, as the sync engine hands it over once it is
// verified and opened, and what merging one page of it answers. Plain values.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "orvane/db/db_error.hpp"

namespace orvane::db {

struct RemoteOp {
    std::uint16_t v = 1;               // payload version
    std::string e;                     // "task", "list", "subtask", "tag", "list_group"
    std::string id;
    std::optional<std::string> f;      // none: a snapshot, `val` an object of field to value
    nlohmann::json val;
    std::string hlc;
    std::optional<std::map<std::string, std::string>> fc;  // a snapshot's clock per field
    std::optional<std::string> b;      // the sender's base clock of the field
    nlohmann::json a;                  // actor, passed through
    std::string device_id;
    std::string op_id;
    std::optional<std::string> list_id;  // the server row's list, in clear
    std::int64_t seq = 0;
};

// Another member's operation on a shared task: they changed it last, and
// completed it when `completed`. `status_hlc` is the clock of the status it
// wrote, as the apply stores it; none when it wrote no status.
struct PulledAuthor {
    std::string task_id;
    std::string user_id;
    bool completed = false;
    std::optional<std::string> status_hlc;
    friend bool operator==(const PulledAuthor&, const PulledAuthor&) = default;
};

struct ApplyReport {
    std::uint64_t applied = 0;
    std::uint64_t unknown_field = 0;
    std::uint64_t bad_clock = 0;
    std::uint64_t not_created = 0;
    std::uint64_t tombstoned = 0;
    std::uint64_t clamped_again = 0;
    std::uint64_t refused = 0;       // also kept in sync_refused_ops to retry
    std::uint64_t conflicts = 0;
    bool changed = false;

    friend bool operator==(const ApplyReport&, const ApplyReport&) = default;
};

// The highest payload version this build reads.
inline constexpr std::uint16_t kHighestOpVersion = 1;

// A page holding an operation newer than this build reads; nothing was touched.
struct OpTooNew {
    std::uint16_t version = 0;
    std::uint16_t highest = kHighestOpVersion;
};

using PullFailure = std::variant<DbError, OpTooNew>;
using PullResult = base::Result<ApplyReport, PullFailure>;

}  // namespace orvane::db
