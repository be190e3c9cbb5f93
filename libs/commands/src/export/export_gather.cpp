/*
 * Reads the parts of an export one after another and moves them into one archive. Each read can
 * fail on its own; the first failure ends the gathering and reaches the caller as a coded error,
 * so no half-filled archive is returned.
 */
#include "export_gather.hpp"

#include <limits>

#include "orvane/ipc/invoke_error.hpp"

namespace orvane::commands::exports {

namespace {

inline constexpr std::string_view export_not_read = "EXPORT_NOT_READ";

// The argument names a part, not a single read: "lists" stands for the list rows and for the list
// groups.
ipc::Failure not_read(std::string_view what) {
    return ipc::Failure::coded(ipc::InvokeError(export_not_read).with_arg("what", what));
}

}  // namespace

ipc::Outcome<archive::LosslessArchive> gather_export_archive(const db::Database& database, std::string app_version,
                                                             const base::Clock& clock) {
    auto tasks = database.live_tasks();
    if (!tasks) return std::unexpected(not_read("tasks"));
    auto lists = database.lists();
    if (!lists) return std::unexpected(not_read("lists"));
    auto tags = database.tags();
    if (!tags) return std::unexpected(not_read("tags"));
    // The largest 64-bit count as the limit means the log is not cut short.
    auto history = database.completion_log(std::numeric_limits<std::uint64_t>::max());
    if (!history) return std::unexpected(not_read("history"));
    // The ids are copied while the lists are still here; they are moved into the archive further
    // down.
    std::vector<base::Uuid> list_ids;
    list_ids.reserve(lists->size());
    for (const auto& l : *lists) list_ids.push_back(l.id);
    auto members = database.list_members(list_ids);
    if (!members) return std::unexpected(not_read("shared_lists"));
    auto groups = database.list_groups();
    if (!groups) return std::unexpected(not_read("lists"));
    auto out = archive::new_lossless_archive(std::move(*tasks), std::move(*lists), std::move(*tags),
                                             std::move(*history), std::move(app_version), clock);
    out.members.reserve(members->size());
    for (auto& [list_id, member] : *members) out.members.push_back(std::move(member));
    out.list_groups = std::move(*groups);
    return out;
}

}  // namespace orvane::commands::exports
