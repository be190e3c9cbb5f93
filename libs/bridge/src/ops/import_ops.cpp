/*
 * Answers a preview with counts, and turns an import request into a confirmation that waits for
 * the user. Both decode the payload first and then resolve targets inside a database call, so that
 * slow reading of the file stays outside it. The preview stops at the parsed file, while the
 * import builds a batch, works out what sharing it would change, and queues the payload. Inside
 * the database calls, refusals are handed out through `answer`, which leaves the call's own error
 * for database failures.
 */
#include "ops/import_ops.hpp"

#include <sodium.h>

#include "ops/delete_task.hpp"
#include "ops/list_writes.hpp"
#include "ops/refusals.hpp"
#include "ops/waiting_request.hpp"
#include "ops/sharing_snapshot.hpp"
#include "orvane/archive/import/import_preview.hpp"
#include "orvane/archive/import_error.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/name_key.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

constexpr std::string_view kWaits =
    "Importing waits for the user to confirm it in Orvane. Nothing has been imported yet. Once approved, undo_import "
    "with the batch_id takes it back within 24 hours.";
constexpr std::size_t kPayloadLists = 20;

// The two are kept together because the payload needs both: the text and locked count from the
// input, the tasks and lists from the batch.
struct Prepared {
    DecodedImport input;
    archive::ImportBatch batch;
};

std::variant<Prepared, BridgeError> prepare(OpContext& ctx, const tools::ImportArgs& args) {
    auto input = decode_import_payload(ctx, args);
    if (auto* e = std::get_if<BridgeError>(&input)) return std::move(*e);
    auto& decoded = std::get<DecodedImport>(input);
    const bool keep = args.sanitize_mode == tools::SanitizeMode::as_is;
    auto batch = build_agent_import_batch(ctx, decoded, keep);
    if (auto* e = std::get_if<BridgeError>(&batch)) return std::move(*e);
    return Prepared{std::move(decoded), std::get<archive::ImportBatch>(std::move(batch))};
}

// Folds A to Z and nothing else, so Work equals WORK, while accented letters must match byte for
// byte.
bool ascii_same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The names are for showing, so blanks are dropped, repeats that differ just in ASCII case are
// kept once in their first spelling, and names past the twentieth are left out.
void add_list_name(std::vector<std::string>& names, std::string_view raw) {
    const auto name = base::trim_white_space(raw);
    if (name.empty() || names.size() >= kPayloadLists) return;
    for (const auto& n : names)
        if (ascii_same(n, name)) return;
    names.emplace_back(name);
}

// The picture after the import, worked out on a copy: its visible tasks in
// the lists they land in, and its new lists in groups that already exist.
std::variant<SharingEffects, BridgeError> import_effects(OpContext& ctx, db::AgentWork& w,
                                                         const archive::ImportBatch& batch,
                                                         const ImportTargets& targets, bool skip_duplicates) {
    auto before = load_sharing_snapshot(w);
    if (!before) return bridge_write_error(ctx.log, before.error());
    db::SharingSnapshot after = *before;
    for (std::size_t i = 0; i < batch.tasks.size(); ++i) {
        const auto& t = batch.tasks[i].task;
        // Locked and private tasks don't count as visible. A task bound for a list still to be
        // made has no list id to be recorded under, so it is passed over too.
        if (t.is_locked || t.is_private || !targets.targets[i]) continue;
        // The search relies on the duplicates being in ascending order, as the resolver leaves
        // them.
        if (skip_duplicates && std::ranges::binary_search(targets.duplicates, i)) continue;
        after.tasks_seen[t.id.to_string()] = targets.targets[i]->to_string();
    }
    auto groups = db::AgentListWork(w).groups();
    if (!groups) return bridge_write_error(ctx.log, groups.error());
    for (const auto& l : batch.lists) {
        // From here on only new lists in a group matter, since a group already shared would show
        // them to its members. A list whose name is already taken here isn't new, so it is passed
        // over below.
        if (!l.group_id) continue;
        auto existing = w.lists_named(l.name);
        if (!existing) return bridge_write_error(ctx.log, existing.error());
        if (!existing->empty()) continue;
        for (const auto& g : batch.list_groups) {
            // The list's group is found in the batch by id, then matched to a live group by name,
            // because the ids in the file need not be the ones used here.
            if (g.id != *l.group_id || g.is_deleted) continue;
            for (const auto& live : *groups)
                if (domain::names_equal(live.name, g.name)) {
                    // The prefix keeps a list that doesn't exist yet apart from the real ids in
                    // the snapshot, and it is how the loop after the comparison knows which ids to
                    // clear.
                    const auto id = "new:" + l.id.to_string();
                    after.lists[id] = l.name;
                    if (after.shared_groups.contains(live.id.to_string()))
                        after.seen_through_group[id] = live.id.to_string();
                }
        }
    }
    auto effects = sharing_changes(*before, after);
    // A list the import makes has no id here yet.
    for (auto& e : effects)
        if (e.list_id && e.list_id->starts_with("new:")) e.list_id.reset();
    return effects;
}

}  // namespace

OpResult preview_import(OpContext& ctx, const tools::ImportArgs& args) {
    auto input = decode_import_payload(ctx, args);
    if (auto* e = std::get_if<BridgeError>(&input)) return std::move(*e);
    auto& decoded = std::get<DecodedImport>(input);
    // The file is read once; the preview counts what was read as it is,
    // and the batch is then made from it.
    auto parsed = parse_agent_import(ctx, decoded);
    if (auto* e = std::get_if<BridgeError>(&parsed)) return std::move(*e);
    const std::uint64_t locked = decoded.locked_count;
    // Parsing was the last use of the text, so it is wiped before the preview and the database
    // read and not at the end of the function.
    decoded.text.wipe();
    const auto& read = std::get<archive::ParsedImport>(parsed);
    std::optional<archive::ImportPreview> preview;
    {
        ImportTexts t;
        preview = archive::preview_parsed_import(t.texts, read, ctx.today, ctx.now, import_zone(ctx));
    }
    // Only counts and checks follow, so the batch itself is never made.
    const auto landings =
        archive::import_landings(read, args.sanitize_mode == tools::SanitizeMode::as_is, import_zone(ctx));
    // Filled on both ways out of the read, by a refusal or by the counts. Once the check on `r`
    // has passed it holds a value and can be dereferenced.
    std::optional<OpResult> answer;
    auto r = ctx.database.agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        auto targets = resolve_import_targets(ctx, w, landings, read.is_lossless);
        if (auto* e = std::get_if<BridgeError>(&targets)) {
            answer = std::move(*e);
            return {};
        }
        const auto& t = std::get<ImportTargets>(targets);
        const auto& v = *preview;
        json shown = {{"detected_provider", v.detected_provider},
                      {"total_tasks", v.total_tasks},
                      {"active_tasks", v.active_tasks},
                      {"completed_tasks", v.completed_tasks},
                      {"let_go_tasks", v.let_go_tasks},
                      {"overdue_count", v.overdue_count},
                      {"collapsed_recurring_duplicates", v.collapsed_recurring_duplicates},
                      {"lists_detected", v.lists_detected},
                      {"tags_detected", v.tags_detected},
                      {"sample_titles", v.sample_titles},
                      {"warnings", v.warnings},
                      {"skipped_rows", v.skipped_rows},
                      {"skipped_row_reasons", v.skipped_row_reasons}};
        // Each position is listed as a duplicate at most once, so the subtraction below can't go
        // under zero: 12 tasks with 3 matches leave 9.
        const auto count = landings.size();
        answer = json{{"format", kImportFormatWords[static_cast<std::size_t>(args.format)]},
                      {"preview", std::move(shown)},
                      {"task_count", count},
                      {"matching_active", t.duplicates.size()},
                      {"task_count_skipping_duplicates", count - t.duplicates.size()},
                      {"restores_lists", read.is_lossless},
                      {"locked_in_file", locked}};
        return {};
    });
    if (!r) return bridge_read_failed(ctx.log, r.error());
    return std::move(*answer);
}

OpResult import_tasks(OpContext& ctx, const tools::ImportArgs& args) {
    auto prepared = prepare(ctx, args);
    if (auto* e = std::get_if<BridgeError>(&prepared)) return std::move(*e);
    auto& p = std::get<Prepared>(prepared);
    const bool skip = args.skip_duplicates.value_or(false);
    std::optional<OpResult> answer;
    std::optional<db::AgentConfirmation> queued;
    // The callback returns true on one path, when the request was queued. Wherever it returns
    // false, it has set `answer` first, and the last line of the function depends on that.
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        auto resolved = resolve_import_targets(ctx, w, p.batch);
        if (auto* e = std::get_if<BridgeError>(&resolved)) {
            answer = std::move(*e);
            return false;
        }
        const auto& targets = std::get<ImportTargets>(resolved);
        const std::size_t skipped = skip ? targets.duplicates.size() : 0;
        // Three tasks that are all skipped as duplicates leave nothing to ask the user about. One
        // locked task in the file is enough to go on, since the approval text still holds it
        // though the batch doesn't.
        if (p.input.locked_count == 0 && p.batch.tasks.size() == skipped) {
            answer = field_error("data", "There is nothing to import: the file holds no tasks Orvane can read, or every "
                                         "one is already here.");
            return false;
        }
        auto effects = import_effects(ctx, w, p.batch, targets, skip);
        if (auto* e = std::get_if<BridgeError>(&effects)) {
            answer = std::move(*e);
            return false;
        }
        const auto& found = std::get<SharingEffects>(effects);
        // An import that would change what others see needs the share permission as well. It is
        // checked before queueing, so the user isn't asked to approve what this client may not
        // request.
        if (!found.empty() && !ctx.client.permissions.contains(db::AgentScope::share)) {
            auto e = new_agent_error(BridgeErrorCode::forbidden_scope);
            e.message = std::string(kMayNotShare);
            answer = std::move(e);
            return false;
        }
        std::vector<std::string> names;
        // A backup names its own lists, even ones without tasks. For other files the names come
        // from the tasks, with Inbox standing for a missing or blank one.
        if (p.batch.is_lossless)
            for (const auto& l : p.batch.lists) add_list_name(names, l.name);
        else
            for (const auto& t : p.batch.tasks)
                add_list_name(names, t.list_name && !base::trim_white_space(*t.list_name).empty() ? *t.list_name : "Inbox");
        // The content is the approval text when there is one, so the user approves the locked
        // tasks too, while task_count leaves them out. With five tasks, two locked and one other
        // skipped as a duplicate, task_count is 2 and locked_count is 2.
        json payload = {{"source", p.input.source},
                        {"format", kImportFormatWords[static_cast<std::size_t>(args.format)]},
                        {"content", p.input.approval_text ? p.input.approval_text->view() : p.input.text.view()},
                        {"sanitize_mode", args.sanitize_mode == tools::SanitizeMode::as_is ? json("as_is") : json(nullptr)},
                        {"skip_duplicates", skip},
                        {"task_count", p.batch.tasks.size() - skipped},
                        {"locked_count", p.input.locked_count},
                        {"restores_lists", p.batch.is_lossless},
                        {"lists", names}};
        if (!found.empty()) payload["sharing"] = sharing_effects_json(found);
        std::string text = payload.dump();
        auto q = queue_for_user(ctx, w, "import_tasks", text);
        // The dumped text holds the whole file, so it is wiped before the result is looked at,
        // which covers a refusal as well. Capacity is used instead of size to reach bytes beyond
        // the text's end.
        sodium_memzero(text.data(), text.capacity());
        if (auto* refused = std::get_if<BridgeError>(&q)) {
            answer = std::move(*refused);
            return false;
        }
        queued = std::move(std::get<db::AgentConfirmation>(q));
        return true;
    });
    if (!done) return bridge_write_error(ctx.log, done.error());
    if (queued) {
        return pending_confirmation_answer(ctx, *queued, kWaits);
    }
    return std::move(*answer);
}

}  // namespace orvane::bridge::ops
