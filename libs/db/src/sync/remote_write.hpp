// Putting a winning remote value into its row: plain columns, a task's tag
// set and list, and tag renames that merge tags whose names clash.
#pragma once

#include "sync/apply_context.hpp"

namespace orvane::db::sync {

// Makes the column writes held for a task snapshot; nothing when none are held.
DbResult<void> write_held(ApplyContext& ctx);
// False only for a tag rename whose tag was merged away. The row's own
// clock becomes `row_clock` when one is given (with the value when it can).
// A plain column of the task whose writes are held is written with them.
DbResult<bool> write_remote_field(ApplyContext& ctx, Entity e, std::string_view id, std::string_view field,
                                  const nlohmann::json& value, std::string_view clock,
                                  const std::optional<std::string>& row_clock = std::nullopt);
SqlValue json_to_sql_value(const nlohmann::json& value);
DbResult<void> touch_row(ApplyContext& ctx, Entity e, std::string_view id);
// The tag for that name, made (under its name-derived id) when none clashes.
DbResult<std::string> resolve_tag_by_name(ApplyContext& ctx, std::string_view name, std::string_view clock);
DbResult<std::vector<std::string>> find_tags_named(ApplyContext& ctx, std::string_view name,
                                                   std::string_view excluded);
std::string surviving_tag_id(const std::string& first, const std::string& second);
DbResult<void> merge_tag_into(ApplyContext& ctx, const std::string& from, const std::string& to, std::string_view clock);

}  // namespace orvane::db::sync
