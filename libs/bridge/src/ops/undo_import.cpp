/*
 * Takes back an import by trying it first and looking at the result. run_undo_import does the
 * whole undo on the caller's unit of work, compares sharing before and after, and reports whether
 * it is done, refused or in need of approval. undo_import keeps that unit only when the undo is
 * done; if approval is needed it drops the work and files a waiting request in a second unit. So
 * an outcome other than UndoImportDone must never be committed by a caller.
 */
#include "ops/undo_import.hpp"

#include "ops/activity.hpp"
#include "ops/delete_task.hpp"
#include "ops/list_writes.hpp"
#include "ops/waiting_request.hpp"
#include "orvane/bridge/tools/agent_catalogue.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

constexpr std::string_view kUndone =
    "Undone. Tasks changed since the import stay, and so do lists and tags that still hold something.";
constexpr std::string_view kTooLate =
    "This import can't be undone any more: it was already undone, or it is more than 24 hours old.";
constexpr std::string_view kWaitsForSharing =
    "This changes who can see a list the user shares with people (everyone in a shared group sees the lists in it), "
    "so it waits for the user to confirm it in Orvane. Nothing has changed yet.";

BridgeError with_message(BridgeErrorCode code, std::string_view message) {
    auto e = new_agent_error(code);
    e.message = std::string(message);
    return e;
}

}  // namespace

UndoImportResult run_undo_import(OpContext& ctx, db::AgentWork& w, const base::Uuid& batch,
                                 std::span<const tools::ShareChange> approved) {
    const std::string id = batch.to_string();
    // Has to be read before the roll back, as it is the baseline the later snapshot is compared
    // with.
    auto before = load_sharing_snapshot(w);
    if (!before) return bridge_write_error(ctx.log, before.error());
    auto rows = w.batch_activity(id);
    if (!rows) return bridge_write_error(ctx.log, rows.error());
    const db::ApiActivity* import = nullptr;
    // The row must be this client's own, successful import, so a batch_id from another connection
    // is answered as not found. `import` points into `rows`, which therefore has to stay alive
    // while it is used.
    for (const auto& r : *rows)
        if (r.client_id == ctx.client.id && r.action == "import_tasks" && r.result_code == "OK") {
            import = &r;
            break;
        }
    if (!import) return with_message(BridgeErrorCode::not_found, "No import by this connection has that batch_id.");
    // Marking comes before removal, so a repeated undo stops here with kTooLate and does not touch
    // the tasks.
    auto marked = w.mark_activity_undone(import->id, ctx.now);
    if (!marked) return bridge_write_error(ctx.log, marked.error());
    if (!*marked) return field_error("batch_id", kTooLate);
    auto removed = w.roll_back_import_batch(id);
    if (!removed) {
        using K = db::DbError::Kind;
        if (removed.error().kind == K::not_found)
            return with_message(BridgeErrorCode::not_found, "That isn't there, or this client can't see it.");
        if (removed.error().kind == K::invalid_state) return field_error("batch_id", kTooLate);
        return bridge_write_error(ctx.log, removed.error());
    }
    AgentChange change{"undo_import", "import", id, json(nullptr), json(nullptr),
                       json{{"removed_tasks", *removed}}, std::nullopt, {}, {}};
    if (auto e = record_bridge_activity(ctx, w, change)) return std::move(*e);
    // Read on the same unit of work, so it sees the roll back that has not been committed yet.
    auto after = load_sharing_snapshot(w);
    if (!after) return bridge_write_error(ctx.log, after.error());
    auto effects = sharing_changes(*before, *after);
    // By now the import is marked, rolled back and recorded on `w`. Returning UndoNeedsApproval
    // does not reverse that; the caller does, by giving up the unit.
    if (!all_targets_covered(effects, approved)) return UndoNeedsApproval{std::move(effects)};
    return UndoImportDone{id, *removed};
}

json undo_import_answer(const UndoImportDone& done) {
    return json{{"batch_id", done.batch_id}, {"removed_tasks", done.removed_tasks}, {"message", kUndone}};
}

OpResult undo_import(OpContext& ctx, const json& arguments) {
    auto args = tools::parse_undo_import_args(arguments);
    if (!args) return tools::validation_error(args.error());
    std::optional<OpResult> answer;
    std::optional<SharingEffects> asks;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        // No changes are approved here, so an undo that would alter sharing comes back with the
        // effects to ask about.
        auto r = run_undo_import(ctx, w, args->batch_id, {});
        if (auto* d = std::get_if<UndoImportDone>(&r)) {
            answer = undo_import_answer(*d);
            return true;
        }
        if (auto* e = std::get_if<BridgeError>(&r)) answer = std::move(*e);
        else asks = std::move(std::get<UndoNeedsApproval>(r).effects);
        // Refusals return false as well, because a roll back can fail after the import was marked;
        // keeping that mark would make a later try look too late.
        return false;
    });
    // Looked at before `answer`, which may already hold a success the database then failed to
    // keep.
    if (!done) return bridge_write_error(ctx.log, done.error());
    if (answer) {
        // The window hears only of a kept change; after a refusal ctx.written is emptied, since
        // those writes are gone.
        if (std::holds_alternative<json>(*answer)) notify_window(ctx);
        else ctx.written.clear();
        return std::move(*answer);
    }
    // Nothing of the first try stayed; the request waits in a unit of its own.
    ctx.written.clear();
    if (!ctx.client.permissions.contains(db::AgentScope::share))
        return with_message(BridgeErrorCode::forbidden_scope, kMayNotShare);
    // Stores the arguments as they were sent, along with the sharing effects the first try found.
    json payload = {{"args", arguments}, {"sharing", sharing_effects_json(*asks)}};
    const std::string text = payload.dump();
    std::optional<db::AgentConfirmation> queued;
    auto filed = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        auto q = queue_for_user(ctx, w, "undo_import", text);
        if (auto* refused = std::get_if<BridgeError>(&q)) {
            answer = std::move(*refused);
            return false;
        }
        queued = std::move(std::get<db::AgentConfirmation>(q));
        return true;
    });
    if (!filed) return bridge_write_error(ctx.log, filed.error());
    // No queued request means queue_for_user refused, and that path has filled `answer`.
    if (!queued) return std::move(*answer);
    return pending_confirmation_answer(ctx, *queued, kWaitsForSharing);
}

}  // namespace orvane::bridge::ops
