/*
 * Runs undo for chosen ids or for a whole batch and builds the answer for the page. Both ways hand
 * each entry to undo_one_activity, which checks, marks, reverses and logs it in one unit of work
 * and returns an item with a status. summarize_undo then counts the items, calls the notifier and
 * writes the message. Entries run one after another, so a later one sees what an earlier one put
 * back.
 */
#include "undo/undo_requests.hpp"

#include <algorithm>

#include "undo/activity_list.hpp"
#include "undo/undo_change.hpp"

namespace orvane::bridge::undo {

using nlohmann::json;
using Item = nlohmann::ordered_json;

namespace {

constexpr std::string_view kFailed = "Orvane couldn\u2019t undo this. Nothing was changed; try again.";

// Starts out as failed, so a path that sets no status can't report success.
struct UndoItem {
    std::int64_t activity_id = 0;
    std::string action;
    std::optional<std::string> entity, title;
    bool locked = false;
    std::string status = "failed";
    std::vector<std::string> restored;
    std::vector<KeptChange> kept;
    std::string message = std::string(kFailed);
};

void fill_undo_item(UndoItem& item, const UndoOutcome& o) {
    item.restored = o.restored;
    item.kept = o.kept;
    std::string lines;
    for (const auto& k : o.kept) lines += (lines.empty() ? "" : " ") + k.what + ": " + k.why;
    // Looked at first: with a reason both lists are empty, and the next branch would call it kept.
    if (o.nothing_reason) {
        item.status = "nothing";
        item.message = *o.nothing_reason;
    } else if (o.restored.empty()) {
        item.status = "kept";
        item.message = "Nothing was undone. " + lines;
    } else if (!o.kept.empty()) {
        // With the title back and the due date kept, the message ends in "due date: It was changed
        // after this, so the newer value stays."
        item.status = "partly";
        item.message = "Undone, except what was changed after this. " + lines;
    } else {
        item.status = "undone";
        item.message = "Undone.";
    }
}

json copied_id(const json& record, std::string_view key) {
    auto it = record.find(key);
    return it == record.end() ? json(nullptr) : *it;
}

UndoItem undo_one_activity(const db::Database& database, std::int64_t id, domain::Timestamp now,
                           const std::optional<std::string>& undo_batch, const base::Logger& log) {
    UndoItem item;
    item.activity_id = id;
    std::optional<UndoOutcome> outcome;
    std::optional<db::ApiActivity> undone;
    // outcome and undone are filled only at the end of the work, and outlive it for the log and
    // the item. The refusals return false and leave the status they set in item.
    auto work = database.undoing_agent_action().agent_work(std::nullopt, [&](db::AgentWork& w) -> db::DbResult<bool> {
        const std::int64_t ids[] = {id};
        auto rows = TRY(w.activity_rows(ids));
        if (rows.empty()) {
            item.status = "too_old";
            item.message = std::string(kTooOld);
            return false;
        }
        const auto& row = rows.front();
        item.action = row.action;
        item.entity = row.entity;
        // Read before the change, since undoing a creation deletes the task that the title may
        // come from. Refused entries get their title this way too.
        const auto title = TRY(activity_title(w, row));
        item.title = title.title;
        item.locked = title.locked;
        if (const auto refusal = undo_refusal(row, now)) {
            item.message = std::string(*refusal);
            // The refusal's text picks the status, so those two constants must be the very texts
            // undo_refusal returns.
            item.status = *refusal == kAlreadyUndone ? "already_undone" : *refusal == kTooOld ? "too_old" : "cannot_undo";
            return false;
        }
        // Marked before the change and in the same unit of work, so a second undo of this entry
        // stops here, and a later failure takes the mark back too.
        if (!TRY(w.mark_activity_undone(id, now))) {
            item.status = "already_undone";
            item.message = std::string(kAlreadyUndone);
            return false;
        }
        const auto record = json::parse(*row.undo_json, nullptr, false);
        auto o = TRY(undo_agent_change(w, row, record, now));
        json kept_labels = json::array();
        for (const auto& k : o.kept) kept_labels.push_back(k.what);
        const json rec = record.is_object() ? record : json::object();
        json undo_row = {{"v", 1},
                         {"op", "undo"},
                         {"undoes", row.id},
                         {"of", row.action},
                         {"task_id", copied_id(rec, "task_id")},
                         {"step_id", copied_id(rec, "step_id")},
                         {"list_id", copied_id(rec, "list_id")},
                         {"tag_id", copied_id(rec, "tag_id")},
                         {"restored", o.restored},
                         {"kept", std::move(kept_labels)}};
        db::NewApiActivity entry;
        entry.client_id = std::string(kUserClientId);
        // Groups the user's undo entries of one request; it isn't the agent's batch id, and a
        // single chosen entry has none.
        entry.batch_id = undo_batch;
        entry.action = "undo";
        entry.entity = row.entity;
        entry.entity_id = row.entity_id;
        entry.result_code = "OK";
        entry.undo_json = undo_row.dump();
        entry.at = now;
        TRY(w.record_activity(entry));
        outcome = std::move(o);
        undone = row;
        return true;
    });
    // Action, entity and title read before the failure stay in the item, so the answer can still
    // name the entry.
    if (!work) {
        log.warn("agent bridge: an undo failed", {{"error", db::db_error_kind_label(work.error().kind)}});
        item.status = "failed";
        item.message = std::string(kFailed);
        item.restored.clear();
        item.kept.clear();
        return item;
    }
    if (outcome && *work) {
        log.info("agent change undone by the user",
                 {{"op", undone->action}, {"client", undone->client_id}, {"result", "UNDONE"}});
        fill_undo_item(item, *outcome);
    }
    return item;
}

Item item_json(const UndoItem& i) {
    Item kept = Item::array();
    for (const auto& k : i.kept) kept.push_back(Item{{"field", k.what}, {"reason", k.why}});
    return Item{{"activity_id", i.activity_id},
                {"action", i.action},
                {"entity", i.entity ? Item(*i.entity) : Item(nullptr)},
                {"title", i.title ? Item(*i.title) : Item(nullptr)},
                {"locked", i.locked},
                {"status", i.status},
                {"restored", i.restored},
                {"kept", std::move(kept)},
                {"message", i.message}};
}

Item summarize_undo(const std::vector<UndoItem>& items, const ChangeNotifier& notify) {
    std::int64_t undone = 0, kept = 0;
    for (const auto& i : items) {
        // A partly undone item counts on both sides: one undone, one partly and one kept give
        // undone 2 and kept 2.
        if (i.status == "undone" || i.status == "partly") ++undone;
        if (i.status == "kept" || i.status == "partly") ++kept;
    }
    // Once per request, however many entries went back, and not at all if none did.
    if (undone > 0 && notify) notify();
    std::string message;
    if (items.empty())
        message = "Nothing was changed.";
    else if (items.size() == 1)
        message = items.front().message;
    else if (undone > 0)
        message = kept > 0 ? "Undone where it was safe. What was changed after this stays as it is." : "Undone.";
    else
        message = kept > 0 ? "Nothing was undone: all of it was changed after this, so the newer values stay."
                           : "Nothing was changed.";
    Item list = Item::array();
    for (const auto& i : items) list.push_back(item_json(i));
    return Item{{"items", std::move(list)}, {"undone", undone}, {"kept", kept}, {"message", message}};
}

// Without an id the undo still runs; its log entries just aren't grouped.
std::optional<std::string> new_batch_id() {
    auto id = base::Uuid::new_v4();
    if (!id) return std::nullopt;
    return id->to_string();
}

ipc::Failure page_text(std::string text) { return ipc::Failure::text(std::move(text)); }

}  // namespace

ipc::Outcome<Item> undo_activities(const db::Database& database, const json& ids, domain::Timestamp now,
                                   const ChangeNotifier& notify, const base::Logger& log) {
    if (!ids.is_array() || ids.empty()) return std::unexpected(page_text("Choose something to undo."));
    // Counted before duplicates are dropped, so 201 copies of one id are refused.
    if (ids.size() > kUndoMaxIds)
        return std::unexpected(page_text("Undo takes at most " + std::to_string(kUndoMaxIds) + " changes at once."));
    // All ids are checked before the first undo, so a bad one changes nothing. The order given is
    // kept and repeats are dropped: [7, 9, 7] becomes 7, 9.
    std::vector<std::int64_t> order;
    for (const auto& v : ids) {
        if (!v.is_number_integer()) return std::unexpected(page_text("Choose something to undo."));
        const auto id = v.get<std::int64_t>();
        if (std::ranges::find(order, id) == order.end()) order.push_back(id);
    }
    const auto batch = order.size() > 1 ? new_batch_id() : std::nullopt;
    std::vector<UndoItem> items;
    for (const auto id : order) items.push_back(undo_one_activity(database, id, now, batch, log));
    return summarize_undo(items, notify);
}

ipc::Outcome<Item> undo_activity_batch(const db::Database& database, std::string_view batch_id, domain::Timestamp now,
                                       const ChangeNotifier& notify, const base::Logger& log) {
    std::vector<db::ApiActivity> rows;
    auto read = database.agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        rows = TRY(w.batch_activity(batch_id));
        return {};
    });
    if (!read) return std::unexpected(activity_store_failure(log, read.error()));
    std::vector<UndoItem> items;
    // A batch without rows is answered with one too_old item, whose activity_id stays 0.
    if (rows.empty()) {
        UndoItem gone;
        gone.status = "too_old";
        gone.message = std::string(kTooOld);
        items.push_back(std::move(gone));
        return summarize_undo(items, notify);
    }
    const auto batch = new_batch_id();
    // Later changes go back before earlier ones.
    std::ranges::sort(rows, std::ranges::greater{}, &db::ApiActivity::id);
    // If no row is OK, items stays empty and the message is "Nothing was changed."
    for (const auto& r : rows)
        if (r.result_code == "OK") items.push_back(undo_one_activity(database, r.id, now, batch, log));
    return summarize_undo(items, notify);
}

}  // namespace orvane::bridge::undo
