// undo_import: an agent takes back its own approved import within 24 hours,
// once, through the same batch undo as the user's import. Tasks changed
// since stay, and so do lists and tags that still hold something. An undo
// that would change who sees a shared list waits for the user instead.
#pragma once

#include <span>

#include "ops/sharing_snapshot.hpp"

namespace orvane::bridge::ops {

struct UndoImportDone {
    std::string batch_id;
    std::uint64_t removed_tasks = 0;
};
struct UndoNeedsApproval {
    SharingEffects effects;
};
using UndoImportResult = std::variant<UndoImportDone, UndoNeedsApproval, BridgeError>;

// On the caller's unit of work; never commits or rolls back.
UndoImportResult run_undo_import(OpContext& ctx, db::AgentWork& w, const base::Uuid& batch,
                                 std::span<const tools::ShareChange> approved);

nlohmann::json undo_import_answer(const UndoImportDone& done);

// The tool: reads its own arguments.
OpResult undo_import(OpContext& ctx, const nlohmann::json& arguments);

}  // namespace orvane::bridge::ops
