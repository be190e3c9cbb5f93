/*
 * Answers the two export tools in different ways. The encrypted one reads what the client may see,
 * builds an archive, seals it to an identity from the vault, records the activity and returns the
 * file as base64 in the same call. The plain one only queues a request for the user and returns a
 * pending answer. In both, results leave the database callbacks through optionals declared
 * outside, so the outcome of the callback has to be checked before they are read.
 */
#include "ops/export_ops.hpp"

#include <sodium.h>

#include "ops/activity.hpp"
#include "ops/delete_task.hpp"
#include "orvane/archive/export_file.hpp"
#include "orvane/archive/export_format.hpp"
#include "orvane/archive/lossless_archive.hpp"
#include "ops/refusals.hpp"
#include "ops/waiting_request.hpp"
#include "orvane/bridge/mcp_service.hpp"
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

// new_lossless_archive isn't given the members and list groups, so they are set afterwards;
// without those two lines the export would go out lacking them.
archive::LosslessArchive agent_export_archive(const OpContext& ctx, const db::AgentWork::AgentExport& content) {
    auto out = archive::new_lossless_archive(content.tasks, content.lists, content.tags, content.completion_log,
                                             std::string(kServerVersion), ctx.clock);
    out.members = content.members;
    out.list_groups = content.list_groups;
    return out;
}

OpResult export_encrypted(OpContext& ctx, const json& arguments) {
    if (auto op = tools::find_tool("export_encrypted"))
        if (auto problems = tools::tool_argument_problems(*op, arguments)) return tools::validation_error(*problems);
    // The list stays empty both when the context has no keys and when the keys hold no identity.
    // Both cases are refused here, before any task is read.
    std::vector<base::SecretBuffer> identities;
    if (ctx.keys) identities = ctx.keys->identities();
    if (identities.empty()) {
        ctx.log.warn("agent bridge: an encrypted export arrived without the vault's identity");
        auto e = new_agent_error(BridgeErrorCode::internal);
        e.message = "Encrypted exports aren't available on this connection.";
        return e;
    }
    // Filled inside the read. TRY leaves the callback early on an error, so content may be
    // dereferenced only once read has been checked.
    std::optional<db::AgentWork::AgentExport> content;
    auto read = ctx.database.agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        content = TRY(w.export_content(client_lists(ctx.client)));
        return {};
    });
    if (!read) {
        ctx.log.warn("agent bridge: an export couldn't be read");
        auto e = new_agent_error(BridgeErrorCode::internal);
        e.message = "Orvane couldn\u2019t read your tasks for the export. Nothing was exported.";
        return e;
    }
    const auto archive = agent_export_archive(ctx, *content);
    // The file is sealed to the first identity alone. It is moved out of the local vector, so
    // identities.front() must not be used after this.
    const archive::ExportRecipient to{archive::IdentityProtection{std::move(identities.front())}};
    auto sealed = archive::seal_export(archive, ctx.now, to, ctx.log);
    if (!sealed) return new_agent_error(BridgeErrorCode::internal);
    // The encoded length counts a closing null byte, which sodium_bin2base64 also writes. Three
    // sealed bytes give a length of 5, and pop_back leaves the 4 characters that belong in the
    // answer.
    std::string data(sodium_base64_encoded_len(sealed->size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(data.data(), data.size(), sealed->data(), sealed->size(), sodium_base64_VARIANT_ORIGINAL);
    data.pop_back();  // the terminator

    // The activity is recorded before the data is handed over: if this write fails, the caller
    // gets the error and the sealed file is dropped.
    auto recorded = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        db::NewApiActivity row;
        row.client_id = ctx.client.id;
        row.action = "export_encrypted";
        row.entity = "export";
        row.result_code = "OK";
        row.at = ctx.now;
        TRY(w.record_activity(row));
        return true;
    });
    if (!recorded) return bridge_write_error(ctx.log, recorded.error());
    ctx.log.info("agent export (encrypted)", {{"client", ctx.client.id}});
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02u-%02u", ctx.today.year(), ctx.today.month(), ctx.today.day());
    // Either reason is enough. A client with an allow list gets true even with no locked tasks
    // left out, and an unrestricted client gets true as soon as omitted_locked is 1.
    const bool partial = ctx.client.list_allow_list.has_value() || content->omitted_locked > 0;
    return json{{"format", "orvane"},
                {"file_name", "orvane-export-" + std::string(day) + "." +
                                  std::string(archive::export_extension(archive::ExportFormat::own))},
                {"data", std::move(data)},
                {"encrypted", true},
                {"tasks", content->tasks.size()},
                {"lists", content->lists.size()},
                {"tags", content->tags.size()},
                {"omitted_locked", content->omitted_locked},
                {"partial", partial},
                {"message", partial ? "This isn't a full backup: locked tasks are never in an agent's export, and a "
                                      "connection limited to some lists exports only those."
                                    : "Everything this connection sees."}};
}

// Without confirm_unencrypted nothing is queued and the user isn't asked; the agent gets a field
// error that names the encrypted tool instead.
OpResult export_plain(OpContext& ctx, const tools::ExportPlainArgs& args) {
    if (!args.confirm_unencrypted)
        return field_error("confirm_unencrypted",
                           "This export is not encrypted: anyone who sees it can read the tasks. Set "
                           "confirm_unencrypted to true to have it anyway, or use export_encrypted.");
    // The request carries only the chosen format. No task is read here, so the payload holds none
    // of the user's content.
    const auto payload = tools::export_plain_payload_to_json({args.format}).dump();
    std::optional<OpResult> answer;
    std::optional<db::AgentConfirmation> queued;
    // Sets exactly one of answer and queued when it succeeds: a refusal returns false with answer
    // set, a queued request returns true. That is why answer can be dereferenced at the end once
    // queued has been ruled out.
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        auto q = queue_for_user(ctx, w, "export_plain", payload);
        if (auto* refused = std::get_if<BridgeError>(&q)) {
            answer = std::move(*refused);
            return false;
        }
        queued = std::move(std::get<db::AgentConfirmation>(q));
        return true;
    });
    if (!done) return bridge_write_error(ctx.log, done.error());
    if (queued) return pending_confirmation_answer(ctx, *queued, kWaits);
    return std::move(*answer);
}

}  // namespace orvane::bridge::ops
