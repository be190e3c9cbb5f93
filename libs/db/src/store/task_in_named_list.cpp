// Finding or making the list, the tags and the task share one unit of work.
#include "store/task_commands.hpp"

#include <algorithm>

#include "orvane/base/unicode.hpp"
#include "repeat/reminders.hpp"
#include "store/list_repo.hpp"
#include "store/tag_repo.hpp"
#include "store/task_texts.hpp"
#include "store/task_writes.hpp"

namespace orvane::db {

DbResult<domain::Task> create_task_in_named_list(const DbHandle& db, std::string_view list_name, std::string_view list_color,
                                                           std::string_view tag_color, const Database::TaskInList& make) {
    const auto name = base::trim_white_space(list_name);
    if (name.empty()) return std::unexpected(DbError::validation("List name cannot be empty"));
    auto conn = TRY(db.connection());
    auto uow = TRY(begin_unit_of_work(conn.get(), db.uow));
    // Looked up under the write lock, so two captures naming one new list make one list.
    auto found = TRY(find_list_by_name(uow.connection(), name));
    const domain::List list = found.empty() ? TRY(create_named_list(uow, name, list_color)) : found.front();

    auto write = make(list);
    TRY(check_task_texts(write.task, write.tag_names));
    std::optional<std::vector<base::Uuid>> tag_ids;
    if (write.tag_names) {
        tag_ids.emplace();
        for (const auto& tag_name : *write.tag_names) {
            if (base::trim_white_space(tag_name).empty()) continue;
            const auto tag = TRY(ensure_tag(uow, tag_name, tag_color)).id;
            if (std::find(tag_ids->begin(), tag_ids->end(), tag) == tag_ids->end()) tag_ids->push_back(tag);
        }
    }
    domain::Task task = std::move(write.task);
    task.list_id = list.id;
    reminders::derive(task, StoreZoneResolver(computer_zone(db)), uow.env().log);
    auto saved = TRY(create_task(uow, task, tag_ids));
    // Any failure above drops the unit of work uncommitted, the list with it.
    TRY(commit_unit_of_work(std::move(uow)));
    return saved;
}

}  // namespace orvane::db
