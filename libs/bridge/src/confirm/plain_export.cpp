/*
 * Gives an approved plain-text export to the agent in two steps. plain_export_summary runs at the
 * approval and returns counts with `collected` false, but no text. hand_over_plain_export runs
 * when the agent comes back: it reads the content afresh, renders it, swaps the stored summary for
 * one marked collected, and returns the text only if that swap succeeded. The order matters:
 * whatever can fail comes before the swap, and after it nothing may stop the text from going out.
 */
#include "confirm/plain_export.hpp"

#include "ops/export_ops.hpp"
#include "ops/import_input.hpp"
#include "orvane/archive/export_format.hpp"
#include "orvane/commands/export/agent_render.hpp"
#include "orvane/bridge/tools/other_args.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::bridge::confirm {

using nlohmann::json;

namespace {

// Counted from the moment of the decision. kTooLate states the same span in words, so the two must
// change together.
constexpr std::int64_t kCollectWindowSeconds = 86400;
constexpr std::string_view kHandedOver =
    "The user approved this. The export is in result.text: save it now, because it is handed over only once and "
    "Orvane doesn't keep it.";
constexpr std::string_view kAlreadyCollected =
    "The user approved this, and the export was already handed over. Orvane doesn't keep it: call export_plain "
    "again for a new one (the user is asked again).";
constexpr std::string_view kTooLate =
    "The user approved this, but it wasn't collected within 24 hours, so it isn't handed over any more. Call "
    "export_plain again for a new one (the user is asked again).";

// The general answer for trouble the agent can't mend by changing its input: a stored format that
// is missing or no text, or a rendering that failed.
BridgeError could_not_check() {
    auto e = ops::new_agent_error(BridgeErrorCode::internal);
    e.message = "Orvane couldn't check this request. Try again.";
    return e;
}

// The stored format word as the archive's format; a refusal names `format`.
std::variant<archive::ExportFormat, BridgeError> format_of(const json& holder) {
    auto it = holder.find("format");
    // A missing or non-text format is an internal error, since the agent has no field to correct;
    // an unknown word is refused below as a field error.
    if (it == holder.end() || !it->is_string()) return could_not_check();
    auto format = archive::parse_export_format(it->get_ref<const std::string&>());
    if (!format) return ops::field_error("format", format.error());
    return *format;
}

// A connection with an allow list counts as partial even if its lists happen to hold everything.
// Without one, a single omitted locked task is enough.
bool partial(const db::ApiClient& client, const db::AgentWork::AgentExport& content) {
    return client.list_allow_list.has_value() || content.omitted_locked > 0;
}

std::optional<std::string> export_text(ops::OpContext& ctx, archive::ExportFormat format,
                                       const db::AgentWork::AgentExport& content) {
    ops::ImportTexts english;
    auto text = commands::exports::render_plain_export_for_agent(format, ops::agent_export_archive(ctx, content),
                                                                 english.texts, ops::import_zone(ctx), ctx.clock);
    if (!text) return std::nullopt;
    // Copied into a string of its own before `text` goes out of scope.
    return std::string(text->view());
}

std::string file_name(archive::ExportFormat format, domain::Timestamp now) {
    // The first ten characters of the timestamp are its day: 2024-03-09T23:30:00Z gives
    // orvane-export-2024-03-09 and then the format's extension.
    const auto day = domain::format_timestamp_seconds_z(now).substr(0, 10);
    return "orvane-export-" + day + "." + std::string(archive::export_extension(format));
}

}  // namespace

// Reads through the caller's unit of work `w` and renders nothing. The format is kept as the word
// it came in, because hand_over_plain_export parses it again from the stored summary.
ops::OpResult plain_export_summary(ops::OpContext& ctx, db::AgentWork& w, const json& payload) {
    auto format = format_of(payload);
    if (auto* e = std::get_if<BridgeError>(&format)) return std::move(*e);
    auto content = w.export_content(ops::client_lists(ctx.client));
    if (!content) return ops::bridge_write_error(ctx.log, content.error());
    return json{{"format", payload["format"]},
                {"encrypted", false},
                {"tasks", content->tasks.size()},
                {"lists", content->lists.size()},
                {"omitted_locked", content->omitted_locked},
                {"partial", partial(ctx.client, *content)},
                {"collected", false}};
}

// The checks run from the cheapest to the costliest, and a refusal before the swap leaves the
// stored summary as it was, so the agent can ask again while the window is open.
ops::OpResult hand_over_plain_export(ops::OpContext& ctx, const db::AgentConfirmation& request, const json& stored,
                                     json out) {
    auto answer = [&](std::string_view message, json result) {
        out["message"] = message;
        out["result"] = std::move(result);
        return out;
    };
    // Only an explicit `collected` false opens the way. A summary without the key reads as null,
    // which differs from false, and so counts as collected.
    if (!stored.is_object() || stored.value("collected", json()) != json(false))
        return answer(kAlreadyCollected, stored);
    // Approved at second 1000, the export can be collected up to second 87399; at 87400 it is too
    // late. A request without a decision time skips this check.
    if (request.decided_at && ctx.now.unix_seconds() >= request.decided_at->unix_seconds() + kCollectWindowSeconds)
        return answer(kTooLate, stored);
    // The permission is looked at again now, as it may have been taken away between the approval
    // and the collection.
    if (!ctx.client.permissions.contains(db::AgentScope::export_plain)) {
        auto e = ops::new_agent_error(BridgeErrorCode::forbidden_scope);
        e.message = "This connection no longer has the permission to export plain text, so nothing was handed over.";
        return e;
    }
    auto format = format_of(stored);
    if (auto* e = std::get_if<BridgeError>(&format)) return std::move(*e);
    const auto fmt = std::get<archive::ExportFormat>(format);

    // Read anew, so changes made since the approval are in the export and its counts can differ
    // from those of the summary.
    std::optional<db::AgentWork::AgentExport> content;
    auto read = ctx.database.agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        content = TRY(w.export_content(ops::client_lists(ctx.client)));
        return {};
    });
    if (!read) return ops::bridge_read_failed(ctx.log, read.error());
    auto text = export_text(ctx, fmt, *content);
    // Rendering comes before the swap: if it fails, the request is still uncollected and nothing
    // is lost.
    if (!text) return could_not_check();

    // Starts from the stored summary to keep fields such as the format, then replaces the counts
    // with those of the copy being handed over.
    json collected = stored;
    collected["collected"] = true;
    collected["tasks"] = content->tasks.size();
    collected["lists"] = content->lists.size();
    collected["omitted_locked"] = content->omitted_locked;
    collected["collected_at"] = domain::format_timestamp_seconds_z(ctx.now);
    bool swapped = false;
    auto swap = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        // `stored` goes along as the value this call started from. The swap's answer, not the
        // check at the top, decides which of two calls made at once gets the text.
        swapped = TRY(w.swap_confirmation_result(request.id, stored, collected.dump()));
        return swapped;
    });
    if (!swap) return ops::bridge_read_failed(ctx.log, swap.error());
    // The swap didn't take place, so the text just rendered is dropped and the agent hears that
    // the export is gone.
    if (!swapped) return answer(kAlreadyCollected, collected);

    // The export is collected now: an activity row that can't be written
    // must not cost the agent the only copy it will ever get.
    auto recorded = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        db::NewApiActivity row;
        row.client_id = ctx.client.id;
        row.action = "export_plain";
        row.entity = "export";
        row.result_code = "OK";
        row.at = ctx.now;
        TRY(w.record_activity(row));
        return true;
    });
    if (!recorded)
        ctx.log.warn("agent bridge: a collected plain export wasn't written to the activity",
                     {{"client", ctx.client.id}, {"error", db::db_error_kind_label(recorded.error().kind)}});
    const std::string word(archive::export_extension(fmt));
    // The log gets the connection and the format, not a word of the exported text.
    ctx.log.info("agent export (not encrypted, approved)", {{"client", ctx.client.id}, {"format", word}});
    const bool part = partial(ctx.client, *content);
    return answer(kHandedOver,
                  json{{"format", stored["format"]},
                       {"file_name", file_name(fmt, ctx.now)},
                       {"text", std::move(*text)},
                       {"encrypted", false},
                       {"tasks", content->tasks.size()},
                       {"lists", content->lists.size()},
                       {"tags", content->tags.size()},
                       {"omitted_locked", content->omitted_locked},
                       {"partial", part},
                       {"message", part ? "This isn't a full backup: locked tasks are never in an agent's export, and "
                                          "a connection limited to some lists exports only those."
                                        : "Everything this connection sees."}});
}

}  // namespace orvane::bridge::confirm
