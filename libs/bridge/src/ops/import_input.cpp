/*
 * Takes an agent's base64 text to readable text, then to a parsed import, and on to a target list
 * for each task. An .orvane file takes its own road: it is opened with the vault's identities and
 * rewritten without the tasks deleted or locked here, while other formats go on as plain text
 * under a source word. Landings can come from a finished batch or from the caller, and both end in
 * the same resolver. Refusals travel as a BridgeError inside the variant, so a caller must look
 * for one before taking the value.
 */
#include "ops/import_input.hpp"

#include <unordered_map>
#include <unordered_set>

#include "ops/import_base64.hpp"
#include "orvane/archive/export_file.hpp"
#include "orvane/archive/import/text_decoding.hpp"
#include "orvane/archive/lossless_archive.hpp"
#include "orvane/archive/import_error.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/name_key.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

constexpr std::string_view kTooBig = "That file is over 20 MB, too big to be a task export. Nothing was imported.";
constexpr std::string_view kUnreadableOwn = "Orvane couldn't read the tasks in that .orvane file. Nothing was imported.";

// Indexed by the value of tools::ImportSource, so the order must follow that enum and stay in step
// with kImportFormatWords. The first two formats share one source word and are parsed alike.
constexpr std::array<std::string_view, 10> kSources = {
    "orvane", "orvane", "csv", "todoist", "ticktick", "things3", "apple_reminders", "google_tasks", "markdown", "json"};

BridgeError data_problem(std::string_view message) { return field_error("data", message); }

// By ipc::OpenError, in its order.
constexpr std::array<std::string_view, 8> kOpenTexts = {
    "This file opens with a passphrase. Type it to continue.",
    "That passphrase doesn\u2019t open this file. Check it (capitals and spaces count) and try again.",
    "This file opens with a different Recovery Kit. Open it in the Orvane that made it (or one restored with that "
    "Orvane\u2019s Recovery Kit), or ask for a copy saved with a passphrase.",
    "That isn\u2019t a Orvane export (.orvane) file, so Orvane can\u2019t open it.",
    "This file is damaged or was changed after it was saved, so Orvane won\u2019t open it. Nothing was imported.",
    "This file asks for more passphrase work than Orvane allows on this PC, so it won\u2019t open it.",
    "That file is over 200 MB, too big to be a Orvane export.",
    "This file was made by a newer Orvane. Update Orvane, then open it again.",
};

// The error's number picks its text. A value past the table's end, such as 8 with eight entries,
// gets the text for a file that is no export instead of reading outside the array.
BridgeError open_problem(ipc::OpenError e) {
    const auto kind = static_cast<std::size_t>(e);
    return data_problem(kind < kOpenTexts.size() ? kOpenTexts[kind] : kOpenTexts[3]);
}

base::SecretString archive_text(const archive::LosslessArchive& a) {
    return base::SecretString::take(archive::write_lossless_archive(a));
}

// Tasks deleted on this computer don't come back through an agent; locked
// ones (in the file or here) are left out of what the agent's checks read,
// with the tags only they carry.
DecodedImport prepare_export_archive(std::string_view decrypted, archive::LosslessArchive a,
                                     const db::AgentWork::HeldBackTasks& held) {
    const std::unordered_set<base::Uuid> deleted(held.deleted.begin(), held.deleted.end());
    const std::unordered_set<base::Uuid> locked_here(held.locked.begin(), held.locked.end());
    // Removes the tasks the predicate picks and then the log entries that name them, so no history
    // is left of a task that is gone. The result counts distinct ids.
    auto drop_tasks = [&a](auto&& leaves) {
        std::unordered_set<base::Uuid> gone;
        std::erase_if(a.tasks, [&](const domain::Task& t) {
            if (!leaves(t)) return false;
            gone.insert(t.id);
            return true;
        });
        std::erase_if(a.completion_log, [&](const domain::CompletionLogEntry& e) { return gone.contains(e.task_id); });
        return gone.size();
    };
    const bool removed = drop_tasks([&](const domain::Task& t) { return deleted.contains(t.id); }) > 0;
    auto is_locked = [&](const domain::Task& t) { return t.is_locked || locked_here.contains(t.id); };
    // With nothing locked, one text serves both the agent's checks and the approval. If nothing
    // was deleted either, the decrypted text is copied as it came and not written out anew.
    if (std::ranges::none_of(a.tasks, is_locked))
        return DecodedImport{removed ? archive_text(a) : base::SecretString::copy_of(decrypted), "orvane", 0,
                             std::nullopt};
    // This must come after the deleted tasks are dropped and before the locked ones are. For five
    // tasks, one deleted here and two others locked, the approval text holds four, the agent's
    // text two, and the count is two.
    auto approval = archive_text(a);
    // Tags are sorted by who carries them while the locked tasks are still there to ask. A tag on
    // both kinds of task is put in both sets.
    std::unordered_set<base::Uuid> staying_tags, locked_tags;
    for (const auto& t : a.tasks)
        for (const auto& tag : t.tag_ids) (is_locked(t) ? locked_tags : staying_tags).insert(tag);
    const auto count = drop_tasks(is_locked);
    // A tag goes when a locked task carries it and no staying task does. A tag no task carries is
    // in neither set, so it stays.
    std::erase_if(a.tags, [&](const domain::Tag& t) { return locked_tags.contains(t.id) && !staying_tags.contains(t.id); });
    return DecodedImport{archive_text(a), "orvane", count, std::move(approval)};
}

std::variant<DecodedImport, BridgeError> open_own_file(OpContext& ctx, std::span<const std::uint8_t> bytes) {
    auto sniffed = archive::sniff_export_file(bytes);
    if (!sniffed) return open_problem(sniffed.error());
    if (archive::is_passphrase_file(*sniffed))
        return data_problem("This file opens with a passphrase, and passphrases never pass through agent connections. "
                            "Import it in Orvane itself (Settings, Import).");
    std::vector<base::SecretBuffer> identities;
    if (ctx.keys) identities = ctx.keys->identities();
    if (identities.empty()) {
        ctx.log.warn("agent bridge: a .orvane import arrived without the vault's identities");
        auto e = new_agent_error(BridgeErrorCode::internal);
        e.message = "Opening .orvane files isn't available on this connection.";
        return e;
    }
    auto opened = archive::decrypt_export_file(bytes, identities, nullptr);
    if (!opened) return open_problem(opened.error());
    std::optional<db::AgentWork::HeldBackTasks> held;
    // The ids leave the read through `held`, which is still empty if TRY returns early, so the
    // error check below has to come before it is dereferenced.
    auto read = ctx.database.agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        held = TRY(w.locked_and_deleted_tasks());
        return {};
    });
    if (!read) return bridge_read_failed(ctx.log, read.error());
    auto parsed = archive::parse_lossless_archive(opened->archive.view());
    if (!parsed) return data_problem(kUnreadableOwn);
    return prepare_export_archive(opened->archive.view(), std::move(*parsed), *held);
}

}  // namespace

std::variant<DecodedImport, BridgeError> decode_import_payload(OpContext& ctx, const tools::ImportArgs& args) {
    // The caps belong together: 20,971,520 bytes fill 6,990,507 groups of four characters, which
    // makes 27,962,028, and the spaced cap is twice that. Changing one means working out the
    // others.
    auto bytes = decode_base64_file(args.data, {kImportSpacedCap, kImportBase64Cap, kImportBytesCap});
    if (!bytes) switch (bytes.error()) {
            case Base64Problem::too_big: return data_problem(kTooBig);
            case Base64Problem::empty: return data_problem("The file is empty.");
            case Base64Problem::not_base64: return data_problem("That isn't base64 (the standard alphabet).");
        }
    if (args.format == tools::ImportSource::orvane) return open_own_file(ctx, bytes->span());
    const std::string_view source = kSources[static_cast<std::size_t>(args.format)];
    const std::string_view raw(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // Most files are UTF-8 already, and then the decoded bytes are the text.
    std::string storage;
    // The same start pointer means the text is still the decoded buffer, which can then be moved
    // on without a copy. `raw` looks into that buffer and must not be used after the move.
    if (archive::decoded_import_text(raw, storage).data() == raw.data())
        return DecodedImport{std::move(*bytes), source, 0, std::nullopt};
    bytes->wipe();
    return DecodedImport{base::SecretString::take(std::move(storage)), source, 0, std::nullopt};
}

// Without a zone in the context, UTC is used. Parsing, preview and batch all ask here, so a date
// in the file is read in the same zone by each.
const date::time_zone* import_zone(const OpContext& ctx) {
    const auto* zone = ctx.zones.zone();
    return zone ? zone : base::find_time_zone("UTC");
}

std::variant<archive::ParsedImport, BridgeError> parse_agent_import(OpContext& ctx, const DecodedImport& input) {
    ImportTexts t;
    auto parsed = archive::parse_import(t.texts, input.source, input.text.view(),
                                        archive::ImportOptions{import_zone(ctx), ctx.today, ctx.now});
    if (!parsed) return data_problem(input.source == "orvane" ? kUnreadableOwn : archive::fmt_import_error(parsed.error()));
    return std::move(*parsed);
}

archive::ImportBatch agent_batch_from_parsed(OpContext& ctx, archive::ParsedImport parsed, bool keep_dates) {
    ImportTexts t;
    return archive::batch_from_parsed(t.texts, std::move(parsed), keep_dates, ctx.today, ctx.now, import_zone(ctx));
}

std::variant<archive::ImportBatch, BridgeError> build_agent_import_batch(OpContext& ctx, const DecodedImport& input,
                                                                         bool keep_dates) {
    auto parsed = parse_agent_import(ctx, input);
    if (auto* e = std::get_if<BridgeError>(&parsed)) return std::move(*e);
    return agent_batch_from_parsed(ctx, std::get<archive::ParsedImport>(std::move(parsed)), keep_dates);
}

// Each landing points at its task inside the batch, so the batch must outlive the landings and its
// task vector must not change meanwhile. Landing i belongs to task i.
std::vector<archive::ImportLanding> batch_landings(const archive::ImportBatch& batch) {
    std::unordered_map<base::Uuid, std::string_view> own;
    for (const auto& l : batch.lists) own.emplace(l.id, l.name);
    std::vector<archive::ImportLanding> out;
    out.reserve(batch.tasks.size());
    for (const auto& t : batch.tasks) {
        archive::ImportLanding landing{&t, std::nullopt, std::nullopt};
        const auto& list_id = t.task.list_id;
        const auto named = t.list_name ? base::trim_white_space(*t.list_name) : std::string_view();
        // A list in the batch wins over a name on the task, and that wins over a bare id. A task
        // holding the id of the batch's list Work lands by the name Work; one with no id and the
        // name " Home " lands by Home; one with neither has nothing set and later goes to Inbox.
        if (const auto it = list_id ? own.find(*list_id) : own.end(); it != own.end()) landing.list_name = it->second;
        else if (!named.empty()) landing.list_name = named;
        else landing.list_id = list_id;
        out.push_back(landing);
    }
    return out;
}

std::variant<ImportTargets, BridgeError> resolve_import_targets(OpContext& ctx, db::AgentWork& w,
                                                                std::span<const archive::ImportLanding> landings,
                                                                bool restores) {
    if (ctx.client.list_allow_list && restores) {
        auto e = new_agent_error(BridgeErrorCode::forbidden_scope);
        e.message = "This connection sees only some lists, so it can't import a Orvane backup: a backup brings its "
                    "own lists.";
        return e;
    }
    const auto inbox = *base::Uuid::parse(kInboxId);
    // Remembers each name asked for, misses included, so a thousand tasks bound for one list name
    // cost one query.
    std::unordered_map<std::string, std::optional<base::Uuid>> by_name;
    auto named = [&](std::string_view name) -> db::DbResult<std::optional<base::Uuid>> {
        if (auto it = by_name.find(std::string(name)); it != by_name.end()) return it->second;
        auto found = TRY(w.lists_named(name));
        std::optional<base::Uuid> id;
        if (!found.empty()) id = found.front().id;
        by_name.emplace(name, id);
        return id;
    };
    ImportTargets out;
    out.targets.reserve(landings.size());
    std::vector<std::string_view> outside;
    auto lists = w.lists();
    if (!lists) return bridge_write_error(ctx.log, lists.error());
    for (const auto& l : landings) {
        db::DbResult<std::optional<base::Uuid>> found = std::optional<base::Uuid>{};
        if (l.list_name) {
            found = named(*l.list_name);
        } else {
            // An id counts if a list here has it, and otherwise the task falls back to Inbox. A
            // target without a value therefore comes from a name no list has yet.
            found = std::optional<base::Uuid>{inbox};
            if (l.list_id)
                for (const auto& list : *lists)
                    if (list.id == *l.list_id) found = std::optional<base::Uuid>{list.id};
        }
        if (!found) return bridge_write_error(ctx.log, found.error());
        const std::optional<base::Uuid> target = *found;
        // For a limited connection, a list still to be made is outside too. The loop runs on after
        // a refusal so that the answer can give all the names, each once.
        if (ctx.client.list_allow_list && !(target && client_may_use_list(ctx.client, *target))) {
            const std::string_view name = archive::import_list_name(*l.task).value_or("Inbox");
            if (std::ranges::find(outside, name) == outside.end()) outside.push_back(name);
        }
        out.targets.push_back(target);
    }
    if (!outside.empty()) {
        auto e = new_agent_error(BridgeErrorCode::not_found);
        e.message = "This connection can only import into the lists it was given, and this file names others (a task "
                    "with no list goes to Inbox). Nothing was imported.";
        e.fields["list"] = outside;
        return e;
    }
    std::unordered_map<base::Uuid, std::unordered_set<std::string>> open_keys;
    for (std::size_t i = 0; i < landings.size(); ++i) {
        const auto& target = out.targets[i];
        const auto& task = landings[i].task->task;
        // A list still to be made holds nothing to match, and tasks that are locked or not active
        // aren't compared.
        if (!target || task.status != domain::TaskStatus::active || task.is_locked) continue;
        auto it = open_keys.find(*target);
        if (it == open_keys.end()) {
            auto titles = w.open_task_titles(*target);
            if (!titles) return bridge_write_error(ctx.log, titles.error());
            std::unordered_set<std::string> keys;
            for (const auto& [_, title] : *titles) keys.insert(domain::name_key(title));
            it = open_keys.emplace(*target, std::move(keys)).first;
        }
        // The set isn't extended with the file's own titles, so tasks are compared with the list
        // and not with each other: two called Milk are both duplicates if Milk is open there, and
        // neither is if it isn't. Positions rise with i, which the binary search in import_effects
        // needs.
        if (it->second.contains(domain::name_key(task.title))) out.duplicates.push_back(i);
    }
    return out;
}

std::variant<ImportTargets, BridgeError> resolve_import_targets(OpContext& ctx, db::AgentWork& w,
                                                                const archive::ImportBatch& batch) {
    // The temporary landings last until the call returns, which is enough because the result keeps
    // ids and positions, not pointers into them.
    return resolve_import_targets(ctx, w, batch_landings(batch), batch.is_lossless);
}

}  // namespace orvane::bridge::ops
