// Row mapping steps of stores outside the task repositories (import
// rollback, list keys, share authors and members), and the grouping of lists
// whose names share a name key. Each reads one row of its query; the first
// failing column ends the caller's read. Pure; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/connection.hpp"
#include "orvane/db/share/share_records.hpp"
#include "orvane/domain/list.hpp"

namespace orvane::db {

struct ImportedTaskRow {
    std::string id;
    std::optional<std::string> list_id;
    std::string created_at;
    std::string updated_at;
    std::int64_t is_deleted = 0;
    friend bool operator==(const ImportedTaskRow&, const ImportedTaskRow&) = default;
};
DbResult<ImportedTaskRow> imported_task_from_row(const Statement& st);

struct StoredListKey {
    std::string list_id;
    std::uint32_t epoch = 0;
    Blob wrapped;
    friend bool operator==(const StoredListKey&, const StoredListKey&) = default;
};
// An epoch outside 0..4,294,967,295 is the out-of-range error of column 1.
DbResult<StoredListKey> list_key_from_row(const Statement& st);

struct ShareAuthorNames {
    std::string task_id;
    std::optional<std::string> changed_by;
    std::optional<std::string> completed_by;
    friend bool operator==(const ShareAuthorNames&, const ShareAuthorNames&) = default;
};

struct ShareMemberRow {
    std::string user_id;
    std::optional<std::string> display_name;
    ShareRole role = ShareRole::viewer;
    std::optional<std::string> access_until;
    std::optional<Blob> public_key;
    friend bool operator==(const ShareMemberRow&, const ShareMemberRow&) = default;
};
DbResult<ShareMemberRow> share_member_from_row(const Statement& st);

// Keys shared by two lists or more, in key order; each group's lists oldest
// first, then by id.
std::vector<std::pair<std::string, std::vector<domain::List>>> group_lists_by_name_key(
    const std::vector<domain::List>& lists);

}  // namespace orvane::db
