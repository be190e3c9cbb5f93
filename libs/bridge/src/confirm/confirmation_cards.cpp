/*
 * Builds the card the user decides on: first the members every request has, then one section
 * chosen by the operation. `still_possible` starts as false and is replaced only once a section
 * has given its verdict, so an unreadable payload or an unknown operation shows as not possible.
 * The card is ordered JSON, so its members appear in the order they are assigned here. A database
 * error from a section ends the whole card, except in share_section, which has no error to return.
 */
#include "confirm/confirmation_cards.hpp"

#include "confirm/card_sections.hpp"
#include "confirm/sharing_views.hpp"
#include "ops/share_ops.hpp"

#include "orvane/bridge/tools/payloads.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::bridge::confirm {

using nlohmann::json;

namespace {

// A missing payload gives null and broken text a discarded value. Neither is an object, so the
// single check in describe_confirmation covers both.
json payload_of(const db::AgentConfirmation& r) {
    if (!r.payload_json) return json(nullptr);
    return json::parse(*r.payload_json, nullptr, false);
}

// The task as the card may show it: a locked task's title never shows.
db::DbResult<bool> delete_task_section(db::AgentWork& w, const json& payload, Card& card) {
    const auto id = tools::parse_delete_task_payload(payload);
    if (!id) return false;
    auto task = TRY(w.live_task(*id));
    // Starts out as the card of a task that is gone: no title and not locked. A null title with
    // `locked` true is therefore a hidden one, not a missing one.
    Card section = {{"id", id->to_string()}, {"title", nullptr}, {"locked", false}};
    if (task) {
        section["locked"] = task->is_locked;
        if (!task->is_locked) section["title"] = task->title;
    }
    card["delete_task"] = std::move(section);
    return task.has_value();
}

// Read straight from the stored payload, each member only with its own type.
// The names are the file's; `inbox_at` says which of them lands in the
// Inbox, which is named there by its stored name.
db::DbResult<void> import_section(db::AgentWork& w, const json& payload, Card& card) {
    auto count = [&](std::string_view key) -> json {
        auto it = payload.find(key);
        // Only whole numbers from 0 up are taken. -1, 2.5 or "5" all give null.
        if (it != payload.end() && it->is_number_unsigned()) return *it;
        return nullptr;
    };
    Card section;
    section["task_count"] = count("task_count");
    auto format = payload.find("format");
    section["format"] = format != payload.end() && format->is_string() ? *format : json(nullptr);
    auto restores = payload.find("restores_lists");
    // The type is checked before the value is read, because get<bool> throws on anything else. A
    // missing or odd member counts as false.
    section["restores_lists"] = restores != payload.end() && restores->is_boolean() && restores->get<bool>();
    json lists = json::array();
    // At most 20 names are kept. Members that aren't strings are skipped and don't use up a place.
    if (auto it = payload.find("lists"); it != payload.end() && it->is_array())
        for (const auto& l : *it)
            if (l.is_string() && lists.size() < 20) lists.push_back(l);
    db::AgentListWork lw(w);
    const auto inbox = TRY(live_item_name(lw, "list", ops::kInboxId));
    // Must run before `lists` is moved into the section, since it searches that array. An Inbox
    // name beyond the 20 kept isn't found, and the position is then null.
    const auto at = inbox ? std::ranges::find(lists, json(*inbox)) : lists.end();
    // The position counts from 0: with the Inbox stored as "Inbox", the names "Work" and "Inbox"
    // give 1.
    const json inbox_at = at == lists.end() ? json(nullptr) : json(at - lists.begin());
    section["lists"] = std::move(lists);
    section["inbox_at"] = inbox_at;
    const auto locked = count("locked_count");
    // An unreadable locked count shows as 0, unlike `task_count`, which stays null.
    section["locked_count"] = locked.is_null() ? json(0) : locked;
    card["import"] = std::move(section);
    return {};
}

std::string seconds_z(domain::Timestamp t) { return domain::format_timestamp_seconds_z(t); }

}  // namespace

db::DbResult<Card> describe_confirmation(db::AgentWork& w, const db::AgentConfirmation& request,
                                         const std::optional<db::ApiClient>& client) {
    Card card;
    card["id"] = request.id;
    card["operation"] = request.operation;
    card["client_id"] = request.client_id;
    // When the connection's record isn't there, its id stands in for the name.
    card["client_name"] = client ? client->name : request.client_id;
    card["created_at"] = seconds_z(request.created_at);
    card["expires_at"] = seconds_z(request.expires_at);
    const std::string_view op = request.operation;
    // Decided by the operation alone and before the payload is looked at, so the warning also
    // shows on a card whose payload doesn't read.
    card["cannot_be_undone"] = op == "delete_list" || op == "stop_sharing" || op == "leave_share";
    card["still_possible"] = false;
    const json payload = payload_of(request);
    if (!payload.is_object()) return card;
    if (op == "delete_task") {
        card["still_possible"] = TRY(delete_task_section(w, payload, card));
    } else if (op == "import_tasks") {
        TRY(import_section(w, payload, card));
        // An import's verdict doesn't depend on what its section found. Its sharing effects are
        // added afterwards and don't change it.
        card["still_possible"] = true;
        TRY(import_sharing(w, payload, card));
    } else if (op == "delete_list") {
        card["still_possible"] = TRY(delete_list_section(w, payload, card));
    } else if (op == "export_plain") {
        card["still_possible"] = TRY(export_section(w, payload, client, card));
    } else if (op == "create_list" || op == "update_list" || op == "create_list_group" || op == "delete_list_group" ||
               op == "undo_import") {
        card["still_possible"] = TRY(list_change_section(w, op, payload, card));
    } else if (ops::share_operation(op)) {
        card["still_possible"] = share_section(w, op, payload, card);
    }
    return card;
}

}  // namespace orvane::bridge::confirm
