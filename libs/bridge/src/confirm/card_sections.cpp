/*
 * Turns a stored payload into one named section of the card, with ids replaced by the names the
 * data holds now, and reports whether the request is still possible. A name that isn't found shows
 * as null and the section is still written, so the user sees what was asked even when it can't be
 * done. share_section swallows failed reads, while the other sections pass a database error up and
 * so end the card. put_sharing adds the separate `sharing` part for list changes, list deletions
 * and imports.
 */
#include "confirm/card_sections.hpp"

#include "confirm/sharing_views.hpp"
#include "orvane/bridge/tools/payloads.hpp"

namespace orvane::bridge::confirm {

using nlohmann::json;

namespace {

json or_null(const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); }

// A single value of the agent's arguments: a string, trimmed at both ends.
std::optional<std::string> arg_text(const json& args, std::string_view key) {
    // On a value that isn't an object, find gives end, so arguments of the wrong shape count as a
    // missing key.
    auto it = args.find(key);
    if (it == args.end() || !it->is_string()) return std::nullopt;
    const auto& text = it->get_ref<const std::string&>();
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    // Text made only of blanks gives an empty string, not nothing, so a blank name stays distinct
    // from an absent one.
    if (first == std::string::npos) return std::string();
    // For "  Work " the first kept character is at 2 and the last at 5, so 5 - 2 + 1 = 4
    // characters are taken: "Work".
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

db::DbResult<void> put_sharing(db::AgentWork& w, std::span<const tools::ShareChange> effects, Card& card) {
    auto views = TRY(sharing_effect_views(w, effects));
    // The key is left out when there is nothing to show, so a card without `sharing` is one whose
    // effects gave no views.
    if (!views.empty()) card["sharing"] = std::move(views);
    return {};
}

// Reads that never fail the card: a failure counts as nothing found.
template <class T>
std::optional<T> quietly(db::DbResult<std::optional<T>> r) {
    return r ? std::move(*r) : std::nullopt;
}

}  // namespace

bool share_section(db::AgentWork& w, std::string_view operation, const json& payload, Card& card) {
    auto stored = tools::parse_share_payload(payload);
    if (!stored) return false;
    db::AgentListWork lw(w);
    const auto name = quietly(item_name(lw, stored->kind, stored->local_id));
    std::optional<std::string> person;
    // With no user id, a failed lookup or no matching row, the person stays empty and shows as
    // null.
    if (stored->user_id)
        if (auto found = lw.query_texts("SELECT display_name FROM share_members WHERE user_id = ?1 LIMIT 1",
                                        *stored->user_id);
            found && !found->empty())
            person = found->front();
    json lists = json::array();
    // The stored ids only filter the lists the group has now. An id that has since left the group
    // drops out without a word, and the names come in the order the lookup gives them.
    if (stored->lists)
        if (auto following = lw.group_share_lists(stored->local_id))
            for (const auto& [id, list_name] : *following)
                if (std::ranges::find(*stored->lists, id) != stored->lists->end()) lists.push_back(list_name);
    card["share"] = Card{{"kind", stored->kind},       {"name", or_null(name)},   {"email", or_null(stored->email)},
                         {"role", or_null(stored->role)}, {"person", or_null(person)}, {"lists", std::move(lists)}};
    // Withdrawing an invite stays possible when the item's name can't be found. The other share
    // operations need the name, so for them a failed name lookup also counts as not possible.
    return name.has_value() || operation == "withdraw_invite";
}

// undo_import matches none of the branches below, so its section names no list and `possible`
// stays true. What the user learns about it comes mostly from the sharing effects.
db::DbResult<bool> list_change_section(db::AgentWork& w, std::string_view operation, const json& payload, Card& card) {
    auto stored = tools::parse_list_change_payload(payload);
    if (!stored) return false;
    db::AgentListWork lw(w);
    const json& args = stored->args;
    Card section = {{"list", nullptr}, {"new_name", nullptr}, {"group", nullptr}, {"lists", json::array()}};
    bool group_missing = false;
    if (auto group_id = arg_text(args, "group_id")) {
        auto group = TRY(live_item_name(lw, "group", *group_id));
        // Set only when the arguments give a group id as a string and no live group has it. An
        // absent or null `group_id` blocks nothing.
        group_missing = !group;
        section["group"] = or_null(group);
    }
    bool possible = true;
    if (operation == "create_list") {
        section["list"] = or_null(arg_text(args, "name"));
        possible = !group_missing;
    } else if (operation == "update_list") {
        std::optional<std::string> current;
        if (auto id = arg_text(args, "id")) current = TRY(live_item_name(lw, "list", *id));
        section["list"] = or_null(current);
        const auto renamed = arg_text(args, "name");
        // A name counts as new only if it differs once trimmed: " Work " for a list called "Work"
        // leaves `new_name` null. For a list that is gone the asked name is still shown.
        if (renamed && renamed != current) section["new_name"] = *renamed;
        possible = current.has_value() && !group_missing;
    } else if (operation == "create_list_group") {
        section["group"] = or_null(arg_text(args, "name"));
        if (auto ids = args.find("list_ids"); ids != args.end() && ids->is_array()) {
            for (const auto& id : *ids) {
                std::optional<std::string> name;
                if (id.is_string()) name = TRY(live_item_name(lw, "list", id.get_ref<const std::string&>()));
                // One id that isn't a string or has no live list makes the whole request
                // impossible, but the others are still named. Of three ids with one deleted, the
                // card lists two names and the answer is false.
                if (name) section["lists"].push_back(*name);
                else possible = false;
            }
        }
    } else if (operation == "delete_list_group") {
        std::optional<std::string> group;
        if (auto id = arg_text(args, "id")) group = TRY(live_item_name(lw, "group", *id));
        section["group"] = or_null(group);
        possible = group.has_value();
    }
    card["list_change"] = std::move(section);
    TRY(put_sharing(w, stored->sharing, card));
    return possible;
}

db::DbResult<bool> delete_list_section(db::AgentWork& w, const json& payload, Card& card) {
    auto stored = tools::parse_delete_list_payload(payload);
    if (!stored) return false;
    db::AgentListWork lw(w);
    const auto id = stored->list_id.to_string(), to = stored->move_tasks_to.to_string();
    const auto name = TRY(live_item_name(lw, "list", id));
    const auto to_name = TRY(live_item_name(lw, "list", to));
    // The count is cast to text because query_texts returns strings. It is turned back into a
    // number below, with no row read as 0.
    const auto counted = TRY(lw.query_texts("SELECT CAST(COUNT(*) AS TEXT) FROM tasks WHERE list_id = ?1 AND is_deleted = 0", id));
    const auto count = counted.empty() ? 0ULL : std::stoull(counted.front());
    card["delete_list"] = Card{{"list", Card{{"id", id}, {"name", or_null(name)}}},
                               {"task_count", std::min<unsigned long long>(count, 4294967295ULL)},
                               {"move_to", Card{{"id", to}, {"name", or_null(to_name)}}}};
    TRY(put_sharing(w, stored->sharing, card));
    // Both ends must be live: the list to delete and the list that takes its tasks.
    return name.has_value() && to_name.has_value();
}

db::DbResult<bool> export_section(db::AgentWork& w, const json& payload, const std::optional<db::ApiClient>& client,
                                  Card& card) {
    auto stored = tools::parse_export_plain_payload(payload);
    if (!stored || !client) return false;
    // The counts come from the export content itself, read for the lists the connection has now,
    // so they can differ from those at the time it asked.
    auto content = TRY(w.export_content(ops::client_lists(*client)));
    card["export"] = Card{{"format", payload.at("format")},
                          {"task_count", content.tasks.size()},
                          {"list_count", content.lists.size()},
                          {"locked_count", content.omitted_locked}};
    return true;
}

// A payload without sharing effects leaves the card as it was and is no error. Only a failed
// database read is.
db::DbResult<void> import_sharing(db::AgentWork& w, const json& payload, Card& card) {
    auto it = payload.find("sharing");
    if (it == payload.end()) return {};
    auto effects = tools::read_share_changes(*it);
    if (!effects) return {};
    return put_sharing(w, *effects, card);
}

}  // namespace orvane::bridge::confirm
