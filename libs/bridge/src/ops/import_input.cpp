#include "ops/import_input.hpp"

#include <sodium.h>

#include <unordered_map>
#include <unordered_set>

#include "orvane/archive/import/text_decoding.hpp"
#include "orvane/archive/import_error.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/name_key.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

constexpr std::string_view kTooBig = "That file is over 20 MB, too big to be a task export. Nothing was imported.";
constexpr std::string_view kUnreadableOwn = "Orvane couldn't read the tasks in that .orvane file. Nothing was imported.";

constexpr std::array<std::string_view, 10> kSources = {
    "orvane", "orvane", "csv", "todoist", "ticktick", "things3", "apple_reminders", "google_tasks", "markdown", "json"};

BridgeError data_problem(std::string_view message) { return field_error("data", message); }

bool is_space(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

// A std::string that is zeroed over its whole capacity when it goes.
struct WipedString {
    std::string s;
    ~WipedString() { sodium_memzero(s.data(), s.capacity()); }
};

}  // namespace

std::variant<DecodedImport, BridgeError> decode_import_payload(OpContext& ctx, const tools::ImportArgs& args) {
    std::string_view text = args.data;
    base::SecretString stripped;
    if (std::ranges::any_of(text, is_space)) {
        if (text.size() > kImportSpacedCap) return data_problem(kTooBig);
        std::size_t kept = 0;
        for (const char c : text) kept += is_space(c) ? 0 : 1;
        if (kept > kImportBase64Cap) return data_problem(kTooBig);
        std::string copy;
        copy.reserve(kept);
        for (const char c : text)
            if (!is_space(c)) copy.push_back(c);
        stripped = base::SecretString::take(std::move(copy));
        text = stripped.view();
    }
    if (text.size() > kImportBase64Cap) return data_problem(kTooBig);
    if (text.empty()) return data_problem("The file is empty.");
    base::SecretBuffer bytes(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return data_problem("That isn't base64 (the standard alphabet).");
    if (length > kImportBytesCap) return data_problem(kTooBig);
    const auto format = static_cast<std::size_t>(args.format);
    if (args.format == tools::ImportSource::orvane) {
        // The vault's export identities don't reach agent requests yet.
        ctx.log.warn("agent bridge: a .orvane import arrived without the vault's identities");
        auto e = new_agent_error(BridgeErrorCode::internal);
        e.message = "Opening .orvane files isn't available on this connection.";
        return e;
    }
    WipedString decoded{archive::decode_import_bytes(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), length))};
    return DecodedImport{base::SecretString::take(std::move(decoded.s)), kSources[format], 0};
}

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

std::variant<ImportTargets, BridgeError> resolve_import_targets(OpContext& ctx, db::AgentWork& w,
                                                                const archive::ImportBatch& batch) {
    const bool restores = batch.is_lossless;
    if (ctx.client.list_allow_list && restores) {
        auto e = new_agent_error(BridgeErrorCode::forbidden_scope);
        e.message = "This connection sees only some lists, so it can't import a Orvane backup: a backup brings its "
                    "own lists.";
        return e;
    }
    const auto inbox = *base::Uuid::parse(kInboxId);
    std::unordered_map<base::Uuid, std::string> own;
    for (const auto& l : batch.lists) own.emplace(l.id, l.name);
    std::unordered_map<std::string, std::optional<base::Uuid>> by_name;
    auto named = [&](const std::string& name) -> db::DbResult<std::optional<base::Uuid>> {
        if (auto it = by_name.find(name); it != by_name.end()) return it->second;
        auto found = TRY(w.lists_named(name));
        std::optional<base::Uuid> id;
        if (!found.empty()) id = found.front().id;
        by_name.emplace(name, id);
        return id;
    };
    ImportTargets out;
    std::vector<std::string> outside;
    auto lists = w.lists();
    if (!lists) return bridge_write_error(lists.error());
    for (const auto& t : batch.tasks) {
        std::optional<base::Uuid> target;
        const auto& list_id = t.task.list_id;
        const std::string file_name = t.list_name ? std::string(base::trim_white_space(*t.list_name)) : "";
        db::DbResult<std::optional<base::Uuid>> found = std::optional<base::Uuid>{};
        if (const auto it = list_id ? own.find(*list_id) : own.end(); it != own.end()) {
            found = named(it->second);
        } else if (!file_name.empty()) {
            found = named(file_name);
        } else {
            found = std::optional<base::Uuid>{inbox};
            if (list_id)
                for (const auto& l : *lists)
                    if (l.id == *list_id) found = std::optional<base::Uuid>{l.id};
        }
        if (!found) return bridge_write_error(found.error());
        target = *found;
        if (ctx.client.list_allow_list && !(target && client_may_use_list(ctx.client, *target))) {
            const std::string name = file_name.empty() ? "Inbox" : file_name;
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
    for (std::size_t i = 0; i < batch.tasks.size(); ++i) {
        const auto& target = out.targets[i];
        const auto& task = batch.tasks[i].task;
        if (!target || task.status != domain::TaskStatus::active || task.is_locked) continue;
        auto it = open_keys.find(*target);
        if (it == open_keys.end()) {
            auto titles = w.open_task_titles(*target);
            if (!titles) return bridge_write_error(titles.error());
            std::unordered_set<std::string> keys;
            for (const auto& [_, title] : *titles) keys.insert(domain::name_key(title));
            it = open_keys.emplace(*target, std::move(keys)).first;
        }
        if (it->second.contains(domain::name_key(task.title))) out.duplicates.push_back(i);
    }
    return out;
}

}  // namespace orvane::bridge::ops
