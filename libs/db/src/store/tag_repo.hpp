// The tag repository: tag rows and names (unique by name key), live tags,
// find-or-create, rename, delete and restore with change capture, and the
// import writer's name cache. Reads take a connection; recorded writes take
// the caller's unit of work. One thread at a time per connection.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "core/uow.hpp"
#include "orvane/domain/task_records.hpp"

namespace orvane::db {

inline constexpr std::string_view kDefaultTagColor = "#94A3B8";

// "Tag with id {id} not found".
DbError tag_not_found(const base::Uuid& id);

// Columns id, name, color_hex, is_system, created_at.
DbResult<domain::Tag> tag_from_row(const Statement& st);

DbResult<void> insert_tag(Connection& conn, const domain::Tag& tag);
DbResult<void> write_tag_row(Connection& conn, const domain::Tag& tag);
DbResult<std::optional<domain::Tag>> get_tag(Connection& conn, const base::Uuid& id);

struct TagWithTasks {
    domain::Tag tag;
    std::string hlc_timestamp;
    std::vector<base::Uuid> task_ids;  // by id text
};
DbResult<std::optional<TagWithTasks>> get_tag_with_tasks(Connection& conn, const base::Uuid& id);
// Tombstoned tags included, oldest first.
DbResult<std::vector<domain::Tag>> tags_with_name(Connection& conn, std::string_view name);
DbResult<std::optional<domain::Tag>> find_tag_by_name(Connection& conn, std::string_view name);
DbResult<void> ensure_tag_name_free(Connection& conn, std::string_view name,
                                    const std::optional<base::Uuid>& except = std::nullopt);
// Tags no live task uses, or used by a live unlocked task in the given lists.
DbResult<std::vector<std::pair<domain::Tag, std::string>>> list_live_tags(
    Connection& conn, const std::optional<std::vector<base::Uuid>>& list_ids, const DbEnv& env = {});
// The task ids of the tag's links as a JSON array text.
DbResult<std::string> tag_task_ids_json(Connection& conn, const base::Uuid& tag_id);

DbResult<domain::Tag> ensure_tag(UnitOfWork& uow, std::string_view name, std::string_view color);
DbResult<void> update_tag(UnitOfWork& uow, const domain::Tag& tag);
DbResult<void> remove_tag(UnitOfWork& uow, const base::Uuid& tag_id);
// Gives the number of tasks linked again (live ones only).
DbResult<std::uint32_t> restore_tag(UnitOfWork& uow, const domain::Tag& tag, std::span<const base::Uuid> task_ids);

DbResult<std::map<std::string, base::Uuid>> load_tag_name_index(Connection& conn);

// Kept by one import run; not shared.
struct ImportNameCache {
    std::optional<std::map<std::string, base::Uuid>> lists;
    std::optional<std::map<std::string, base::Uuid>> tags;
};
DbResult<std::optional<base::Uuid>> cached_tag_id_by_name(ImportNameCache& cache, Connection& conn,
                                                          std::string_view name);
void remember_tag_name(ImportNameCache& cache, std::string_view name, const base::Uuid& id);
void remember_list_name(ImportNameCache& cache, std::string_view name, const base::Uuid& id);

}  // namespace orvane::db
