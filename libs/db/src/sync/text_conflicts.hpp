// Keeping both texts when a pulled title or notes value meets a concurrent
// local edit. The clocks still choose the value; the conflict row keeps the
// other text for the user to settle.
#pragma once

#include "orvane/domain/hlc.hpp"
#include "sync/apply_context.hpp"

namespace orvane::db::sync {

// `field` is "title" or "description".
DbResult<void> record_text_conflict(ApplyContext& ctx, const RemoteOp& op, std::string_view task_id,
                                    std::string_view field, const nlohmann::json& value,
                                    const std::optional<domain::Hlc>& local_clock,
                                    const std::optional<std::string>& local_base, const domain::Hlc& remote_clock);

}  // namespace orvane::db::sync
