#include "ops/export_ops.hpp"

#include "ops/delete_task.hpp"
#include "ops/refusals.hpp"
#include "ops/waiting_request.hpp"
#include "orvane/bridge/tools/agent_catalogue.hpp"
#include "orvane/bridge/tools/catalogue.hpp"
#include "orvane/bridge/tools/payloads.hpp"
#include "orvane/bridge/tools/tool_arguments.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

constexpr std::string_view kWaits =
    "A plain-text export waits for the user to approve it in Orvane, because it isn't encrypted. Nothing has been "
    "exported yet. Once approved, get_confirmation hands the export over, once.";

}  // namespace

OpResult export_encrypted(OpContext& ctx, const json& arguments) {
    if (auto op = tools::find_tool("export_encrypted"))
        if (auto problems = tools::tool_argument_problems(*op, arguments)) return tools::validation_error(*problems);
    ctx.log.warn("agent bridge: an encrypted export arrived without the vault's identity");
    auto e = new_agent_error(BridgeErrorCode::internal);
    e.message = "Encrypted exports aren't available on this connection.";
    return e;
}

OpResult export_plain(OpContext& ctx, const tools::ExportPlainArgs& args) {
    if (!args.confirm_unencrypted)
        return field_error("confirm_unencrypted",
                           "This export is not encrypted: anyone who sees it can read the tasks. Set "
                           "confirm_unencrypted to true to have it anyway, or use export_encrypted.");
    const auto payload = tools::export_plain_payload_to_json({args.format}).dump();
    std::optional<OpResult> answer;
    std::optional<db::AgentConfirmation> queued;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        auto q = queue_for_user(ctx, w, "export_plain", payload);
        if (auto* refused = std::get_if<BridgeError>(&q)) {
            answer = std::move(*refused);
            return false;
        }
        queued = std::move(std::get<db::AgentConfirmation>(q));
        return true;
    });
    if (!done) return bridge_write_error(done.error());
    if (queued) return pending_confirmation_answer(ctx, *queued, kWaits);
    return std::move(*answer);
}

}  // namespace orvane::bridge::ops
