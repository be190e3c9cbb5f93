// The queue of deletes that could not be done at once (pending-delete.json):
// files left behind by a move that another program held, deleted at the next
// start only while unchanged. Blocking file work; the boot-attempt thread.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "orvane/base/clock.hpp"
#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/boot/data_folder.hpp"
#include "orvane/boot/file_safety.hpp"

namespace orvane::boot {

struct CheckedDelete {
    fs::path path;
    FileStamp stamp;
    friend bool operator==(const CheckedDelete&, const CheckedDelete&) = default;
};
// The older bare-path form: never deleted, for want of a record of the file.
struct PathOnlyDelete {
    fs::path path;
    friend bool operator==(const PathOnlyDelete&, const PathOnlyDelete&) = default;
};
using PendingDeletePolicy = std::variant<CheckedDelete, PathOnlyDelete>;

// A missing or unreadable file is an empty queue.
std::vector<PendingDeletePolicy> load_pending_deletes(const fs::path& data_folder);
// An empty list removes the file. Written through pending-delete.tmp.
Result<void, base::Error> save_pending_deletes(const fs::path& data_folder,
                                               const std::vector<PendingDeletePolicy>& entries);
Result<void, base::Error> queue_pending_delete(const DataFolder& folder, const fs::path& file,
                                               const FileStamp& stamp);
// Deletes the queued files that are unchanged and returns how many entries
// stay queued. Only the database's own files (orvane.db, orvane_todo.db and
// their -wal, -shm, -journal companions) directly inside the data folder or
// the Roaming folder are ever deleted; any other entry is dropped unread.
std::uint64_t run_pending_deletes(const DataFolder& folder, const base::Logger& log = {});
std::uint64_t pending_delete_count(const fs::path& data_folder);
// Every entry's path, either form, in file order; empty when unreadable.
std::vector<std::string> pending_delete_paths(std::string_view text);

}  // namespace orvane::boot
