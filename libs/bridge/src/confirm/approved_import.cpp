/*
 * Carries out an import from its stored request, building the batch afresh from the stored text
 * instead of relying on an earlier result. The payload is read strictly, then the batch is built,
 * its targets are resolved and, if asked for, duplicates are dropped. The write sits between two
 * sharing snapshots, whose difference must be covered by the sharing changes stored with the
 * request. Only then are the summary made, its problem texts cleared of locked titles and tag
 * names, and the activity entry written. Any step that fails ends the run with an error in place
 * of the summary.
 */
#include "confirm/approved_import.hpp"

#include <algorithm>
#include <unordered_set>

#include "ops/activity.hpp"
#include "ops/import_input.hpp"
#include "ops/list_writes.hpp"
#include "ops/sharing_snapshot.hpp"
#include "orvane/bridge/tools/payloads.hpp"
#include "orvane/commands/import_run.hpp"

namespace orvane::bridge::confirm {

using nlohmann::json;

namespace {

BridgeError could_not_check() {
    auto e = ops::new_agent_error(BridgeErrorCode::internal);
    e.message = "Orvane couldn't check this request. Try again.";
    return e;
}

// What the stored request says, each member only with its own type.
struct StoredImport {
    // Points into kSources and never into the payload, so it stays valid however long the payload
    // lives.
    std::string_view source;  // static: the format table's name
    std::string format;
    base::SecretString content;
    bool keep_dates = false;
    bool skip_duplicates = false;
    std::vector<tools::ShareChange> sharing;
};

constexpr std::array<std::string_view, 9> kSources = {
    "orvane", "csv", "todoist", "ticktick", "things3", "apple_reminders", "google_tasks", "markdown", "json"};

// One member of the wrong type refuses the whole request. Source, format and content must be
// there; the other members may be missing and then keep their defaults.
std::optional<StoredImport> read_stored(const json& payload) {
    // Null for a missing key or a value that isn't a string; otherwise a pointer into the payload,
    // with no copy made of the content.
    auto text = [&](std::string_view key) -> const std::string* {
        auto it = payload.find(key);
        return it != payload.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
    };
    const auto* source = text("source");
    const auto* format = text("format");
    const auto* content = text("content");
    if (!source || !format || !content) return std::nullopt;
    StoredImport out;
    // Takes the table's own entry rather than the payload's equal string, which is what makes the
    // view static. An unknown source leaves it empty and is refused below.
    for (const auto s : kSources)
        if (s == *source) out.source = s;
    if (out.source.empty() || std::ranges::find(ops::kImportFormatWords, *format) == ops::kImportFormatWords.end())
        return std::nullopt;
    out.format = *format;
    out.content = base::SecretString::copy_of(*content);
    if (auto it = payload.find("sanitize_mode"); it != payload.end()) {
        // Only "as_is" keeps the dates. Null counts as not given, and any other word or type
        // refuses the request rather than falling back to a default.
        if (it->is_string() && it->get_ref<const std::string&>() == "as_is") out.keep_dates = true;
        else if (!it->is_null()) return std::nullopt;
    }
    if (auto it = payload.find("skip_duplicates"); it != payload.end()) {
        // Null is refused here, unlike for sanitize_mode.
        if (!it->is_boolean()) return std::nullopt;
        out.skip_duplicates = it->get<bool>();
    }
    if (auto it = payload.find("sharing"); it != payload.end()) {
        auto changes = tools::read_share_changes(*it);
        if (!changes) return std::nullopt;
        out.sharing = std::move(*changes);
    }
    return out;
}

// Duplicates leave with their history; positions are ascending.
std::size_t drop_duplicates(archive::ImportBatch& batch, const std::vector<std::size_t>& positions) {
    if (positions.empty()) return 0;
    std::unordered_set<base::Uuid> gone;
    std::vector<archive::ImportedTask> kept;
    // The subtraction is unsigned, so positions must be distinct and within the batch; more
    // positions than tasks would wrap to a huge size.
    kept.reserve(batch.tasks.size() - positions.size());
    for (std::size_t i = 0; i < batch.tasks.size(); ++i) {
        // The search needs ascending positions, and i stays an original index because nothing is
        // erased during the loop. With positions 1 and 3 of five tasks, 0, 2 and 4 are kept and
        // the result is 2.
        if (std::ranges::binary_search(positions, i)) gone.insert(batch.tasks[i].task.id);
        else kept.push_back(std::move(batch.tasks[i]));
    }
    batch.tasks = std::move(kept);
    // Log entries refer to tasks by id, so those of dropped tasks must go too or they would name
    // tasks the batch no longer holds.
    std::erase_if(batch.completion_log, [&](const domain::CompletionLogEntry& e) { return gone.contains(e.task_id); });
    return positions.size();
}

// The agent learns that a locked task or a tag only locked tasks carry was
// left out, never its title or name.
void shield_problems(std::vector<std::string>& problems, const archive::ImportBatch& batch) {
    std::vector<std::string> locked_rows;
    std::unordered_set<std::string> open_tags, locked_tags;
    for (std::size_t i = 0; i < batch.tasks.size(); ++i) {
        const auto& t = batch.tasks[i];
        // Rows count from 1, so index 0 gives "Row 1 (". The trailing bracket keeps row 1 from
        // also matching "Row 12 (".
        if (t.task.is_locked) locked_rows.push_back("Row " + std::to_string(i + 1) + " (");
        // A tag on both a locked and an open task lands in both sets, and its name may then still
        // be shown.
        for (const auto& tag : t.tag_names) (t.task.is_locked ? locked_tags : open_tags).insert(tag);
    }
    for (auto& p : problems) {
        bool done = false;
        for (std::size_t n = 0; n < locked_rows.size() && !done; ++n)
            if (p.starts_with(locked_rows[n])) {
                // Cuts the number out of the prefix: "Row 12 (" has 8 characters, so 2 are taken
                // from position 4, giving "12".
                const auto row = locked_rows[n].substr(4, locked_rows[n].size() - 6);
                p = "Row " + row + ": a locked task couldn't be imported.";
                done = true;
            }
        // Tags are tried only when no locked row matched, and each problem is replaced at most
        // once.
        for (auto it = locked_tags.begin(); it != locked_tags.end() && !done; ++it)
            if (!open_tags.contains(*it) && p.starts_with("Tag (" + *it + ")")) {
                p = "A tag couldn't be imported.";
                done = true;
            }
    }
}

}  // namespace

ops::OpResult import_again(ops::OpContext& ctx, db::AgentWork& w, const json& payload) {
    auto stored = read_stored(payload);
    if (!stored) return ops::unreadable_request();
    // The content is moved out of the stored request here, so from now on only input holds it; the
    // source and the options are still read from the stored request.
    ops::DecodedImport input{std::move(stored->content), stored->source, 0};
    auto built = ops::build_agent_import_batch(ctx, input, stored->keep_dates);
    // Wiped as soon as the batch is built and before the error check, so the text is cleared on
    // the failing path as well.
    input.text.wipe();
    if (auto* e = std::get_if<BridgeError>(&built)) return std::move(*e);
    auto& batch = std::get<archive::ImportBatch>(built);
    // The client's present permissions decide: a request that carries sharing changes is refused
    // before any write if the client has no share right now.
    if (!stored->sharing.empty() && !ctx.client.permissions.contains(db::AgentScope::share)) {
        auto e = ops::new_agent_error(BridgeErrorCode::forbidden_scope);
        e.message = std::string(ops::kMayNotShare);
        return e;
    }
    auto resolved = ops::resolve_import_targets(ctx, w, batch);
    if (auto* e = std::get_if<BridgeError>(&resolved)) return std::move(*e);
    const auto& targets = std::get<ops::ImportTargets>(resolved);
    // Duplicates are positions in the batch as it was resolved, so the batch mustn't be reordered
    // or shortened in between. Dropping them before the write also keeps them out of the summary.
    const std::size_t skipped = stored->skip_duplicates ? drop_duplicates(batch, targets.duplicates) : 0;

    // Must be taken before the write; a later snapshot would already contain the import's own
    // sharing changes and the comparison would miss them.
    auto before = ops::load_sharing_snapshot(w);
    if (!before) return ops::bridge_write_error(ctx.log, before.error());
    const auto write = commands::make_import_write(batch, stored->source, ctx.now);
    auto outcome = w.write_import_batch(write);
    if (!outcome) return ops::bridge_write_error(ctx.log, outcome.error());
    auto after = ops::load_sharing_snapshot(w);
    if (!after) return ops::bridge_write_error(ctx.log, after.error());
    // What the import really shares is known only once it's written, so this check comes after the
    // write. A change beyond the stored ones ends in an error instead of a summary.
    if (!ops::all_targets_covered(ops::sharing_changes(*before, *after), stored->sharing))
        return ops::sharing_changed_since_asked();

    ops::ImportTexts texts;
    auto reply = commands::import_summary_text(texts.texts, batch, *outcome, write.header.id, "en");
    // Needs the batch without its duplicates, the one the summary was made from, since locked rows
    // are found by their place in it. It must run before the problems go into the reply.
    shield_problems(reply.problems, batch);

    // The format the batch itself names wins; the requested source is used only when the batch
    // names none.
    const std::string provider = batch.format_key.empty() ? std::string(stored->source) : batch.format_key;
    ops::AgentChange change{"import_tasks",
                            "import",
                            write.header.id,
                            json(nullptr),
                            json{{"format", stored->format},
                                 {"imported_count", reply.imported_count},
                                 {"provider", provider},
                                 {"skipped_duplicates", skipped}},
                            json{{"import_batch_id", write.header.id}},
                            std::nullopt,
                            {},
                            {}};
    // The entry carries the import's batch id and counts but none of the problem texts.
    auto recorded = ops::write_activity_entry(ctx, w, change, write.header.id, std::nullopt);
    if (auto* e = std::get_if<BridgeError>(&recorded)) return std::move(*e);
    // Success is the int64 alternative; any other result that isn't an error is answered with the
    // general failure, so no summary goes out without a recorded entry.
    if (!std::holds_alternative<std::int64_t>(recorded)) return could_not_check();
    return json{{"batch_id", reply.batch_id},
                {"imported_count", reply.imported_count},
                {"skipped_count", reply.skipped_count},
                {"skipped_duplicates", skipped},
                {"message", reply.message},
                {"problems", reply.problems}};
}

}  // namespace orvane::bridge::confirm
