/*
 * Builds the activity page and decides for a row whether it can be undone. The listing reads the
 * client names first, then opens one agent_read in which it fetches the rows and works out a
 * title, a refusal and the JSON fields for each. Titles come from the stored record and from what
 * the task, list or tag is called now, with a locked task giving a flag in place of a title. A
 * database error on any of these reads drops the whole page and comes back as one fixed text.
 */
#include "undo/activity_list.hpp"

#include <algorithm>
#include <map>

#include "orvane/bridge/agent_token.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "undo/undo_change.hpp"

namespace orvane::bridge::undo {

using nlohmann::json;
using Entry = nlohmann::ordered_json;

namespace {

// kTooOld spells out the same 30 days in its text, so the two have to change together.
constexpr std::int64_t kUndoDays = 30;

bool locked_side(const json& record, std::string_view key) {
    auto it = record.find(key);
    return it != record.end() && it->is_object() && it->value("is_locked", false) == true;
}

std::optional<std::string> string_member(const json& record, std::string_view key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<std::string> name_of(db::AgentWork& w, db::AgentWork::Named what, const base::Uuid& id,
                                   db::DbResult<std::vector<std::pair<base::Uuid, std::string>>>& found) {
    // The result is left in the caller's variable so that it can tell a failed read, which it
    // passes on, from an id without a name, where it falls back to the record.
    found = w.names_of(what, std::span(&id, 1));
    if (!found || found->empty()) return std::nullopt;
    return found->front().second;
}

std::string seconds_z_of(std::string_view stored) {
    auto t = domain::parse_rfc3339_timestamp(stored);
    return t ? domain::format_timestamp_seconds_z(*t) : std::string(stored);
}

}  // namespace

// The first matching reason wins, so the order matters: a row already undone says so before its
// result or age is looked at, and delete_list gets its own explanation ahead of the general answer
// for actions that can't be undone.
std::optional<std::string_view> undo_refusal(const db::ApiActivity& row, domain::Timestamp now) {
    if (row.action == "read" || row.action == "connect") return "Nothing was changed, so there is nothing to undo.";
    if (row.undone_at) return kAlreadyUndone;
    if (row.action == "undo") return "An Undo can't itself be undone.";
    if (row.result_code != "OK" || !row.undo_json) return "This didn't change anything, so there is nothing to undo.";
    if (row.action == "delete_list")
        return "A deleted list can't be brought back: its id is never reused, which is why it needed your OK.";
    if (!ops::can_undo_action(row.action)) return "This can't be undone here.";
    const auto at = domain::parse_rfc3339_timestamp(row.at);
    // 30 days are 2,592,000 seconds. The comparison below is strict, so a row exactly that old is
    // refused while one a second younger passes, and a time that can't be parsed counts as too
    // old.
    const auto oldest = domain::Timestamp::from_unix(now.unix_seconds() - kUndoDays * 24 * 60 * 60,
                                                     static_cast<std::uint32_t>(now.subsec_nanos()));
    if (!at || !oldest || !(*oldest < *at)) return kTooOld;
    return std::nullopt;
}

std::string shorten_title(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto from = text.find_first_not_of(blanks);
    if (from == std::string_view::npos) return {};
    text = text.substr(from, text.find_last_not_of(blanks) - from + 1);
    std::size_t chars = 0, cut = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts characters instead
        // of bytes, and cut lands on a first byte, so no character is split.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // With 79 characters counted, i is where the 80th starts. A text of 81 keeps 79 and gains
        // the ellipsis, 80 in all; a text of exactly 80 also sets cut but is returned whole.
        if (chars == 79) cut = i;
        ++chars;
    }
    if (chars <= 80) return std::string(text);
    return std::string(text.substr(0, cut)) + "\u2026";
}

db::DbResult<ActivityTitle> activity_title(db::AgentWork& w, const db::ApiActivity& row) {
    if (!row.undo_json) return ActivityTitle{};
    const auto record = json::parse(*row.undo_json, nullptr, false);
    if (!record.is_object()) return ActivityTitle{};
    const bool was_locked = locked_side(record, "after") || locked_side(record, "before");
    // A token hidden before the cut, so no part of one shows.
    auto shortened = [](std::optional<std::string> t) {
        ActivityTitle out;
        if (t) out.title = shorten_title(hide_token_words(*t));
        return out;
    };
    if (const auto task_id = record_id(record, "task_id")) {
        if (was_locked) return ActivityTitle{std::nullopt, true};
        const auto task = TRY(w.stored_task(*task_id));
        if (task && task->is_locked) return ActivityTitle{std::nullopt, true};
        if (const auto step_id = record_id(record, "step_id")) {
            // A step still on the task shows its present title; when the step or the task is gone,
            // the title in the record is used.
            if (task)
                for (const auto& s : task->subtasks)
                    if (s.id == *step_id) return shortened(s.title);
            return shortened(string_member(record, "title"));
        }
        if (task) return shortened(task->title);
        return shortened(string_member(record, "title"));
    }
    db::DbResult<std::vector<std::pair<base::Uuid, std::string>>> found;
    if (const auto list_id = record_id(record, "list_id")) {
        auto name = name_of(w, db::AgentWork::Named::lists, *list_id, found);
        if (!found) return std::unexpected(found.error());
        return shortened(name ? name : string_member(record, "name"));
    }
    if (record_id(record, "list_group_id")) return shortened(string_member(record, "name"));
    if (const auto tag_id = record_id(record, "tag_id")) {
        auto name = name_of(w, db::AgentWork::Named::tags, *tag_id, found);
        if (!found) return std::unexpected(found.error());
        return shortened(name ? name : string_member(record, "name"));
    }
    return ActivityTitle{};
}

ipc::Failure activity_store_failure(const base::Logger& log, const db::DbError& e) {
    log.warn("agent bridge: activity couldn't be read or undone", {{"error", db::db_error_kind_label(e.kind)}});
    return ipc::Failure::text(std::string("Orvane couldn\u2019t do that. Try again."));
}

ipc::Outcome<Entry> list_agent_activity(const db::Database& database, const std::optional<std::string>& client_id,
                                        std::optional<std::int64_t> before, std::optional<std::uint64_t> limit,
                                        domain::Timestamp now, const base::Logger& log) {
    // No limit gives 50, 0 becomes 1 and 5000 becomes 200. Clamping before the cast keeps a huge
    // unsigned value from turning negative.
    const std::int64_t n = static_cast<std::int64_t>(std::clamp<std::uint64_t>(limit.value_or(50), 1, 200));
    auto clients = database.list_api_clients();
    if (!clients) return std::unexpected(activity_store_failure(log, clients.error()));
    std::map<std::string, std::string, std::less<>> names;
    for (const auto& c : *clients) names[c.id] = c.name;
    Entry page = {{"entries", Entry::array()}};
    auto read = database.agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        // One row more than asked is read to learn whether another page exists: for 50, a 51st row
        // sets more and is then dropped.
        auto rows = TRY(w.activity_page(client_id, before, n + 1));
        const bool more = static_cast<std::int64_t>(rows.size()) > n;
        if (more) rows.resize(static_cast<std::size_t>(n));
        for (const auto& r : rows) {
            const auto title = TRY(activity_title(w, r));
            const auto refusal = undo_refusal(r, now);
            const bool by_user = r.client_id == kUserClientId;
            auto name = names.find(r.client_id);
            Entry e;
            e["id"] = r.id;
            e["at"] = seconds_z_of(r.at);
            e["client_id"] = r.client_id;
            // An id that matches no listed client is shown as the id itself.
            e["client_name"] = by_user ? std::string("You") : name != names.end() ? name->second : r.client_id;
            e["by_user"] = by_user;
            e["action"] = r.action;
            e["entity"] = r.entity ? Entry(*r.entity) : Entry(nullptr);
            e["title"] = title.title ? Entry(*title.title) : Entry(nullptr);
            e["locked"] = title.locked;
            e["batch_id"] = r.batch_id ? Entry(*r.batch_id) : Entry(nullptr);
            e["ok"] = r.result_code == "OK";
            e["result_code"] = r.result_code;
            e["undone_at"] = r.undone_at ? Entry(seconds_z_of(*r.undone_at)) : Entry(nullptr);
            e["can_undo"] = !refusal;
            const bool counted = r.action == "read" || r.action == "connect";
            if (refusal && !counted) e["cannot_undo_reason"] = std::string(*refusal);
            // For these two actions undo_json holds figures for the page, not something to take
            // back.
            if (counted && r.undo_json) {
                const auto rec = json::parse(*r.undo_json, nullptr, false);
                if (rec.is_object()) {
                    if (auto c = rec.find("count"); c != rec.end() && c->is_number_unsigned()) e["count"] = *c;
                    if (r.action == "connect")
                        if (auto p = rec.find("program"); p != rec.end() && p->is_string()) e["program"] = *p;
                }
            }
            page["entries"].push_back(std::move(e));
        }
        // The id of the last row shown marks where the next page goes on. n is at least 1, so rows
        // isn't empty here.
        if (more) page["next_before"] = rows.back().id;
        return {};
    });
    if (!read) return std::unexpected(activity_store_failure(log, read.error()));
    return page;
}

}  // namespace orvane::bridge::undo
