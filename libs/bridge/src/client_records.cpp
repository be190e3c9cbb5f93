/*
 * Turns database clients, errors and page arguments into the forms that the bridge's commands
 * exchange with the page. Arguments are checked on the way in by text_arg, scopes_of and
 * list_ids_of, which give typed values or a refusal. On the way out client_record builds an
 * ordered object and text_of makes it the reply's text.
 */
#include "client_records.hpp"

#include <algorithm>

#include "orvane/domain/time/time_format.hpp"
#include "orvane/ipc/db_errors.hpp"

namespace orvane::bridge::detail {

ipc::Failure text_failure(std::string_view text) { return ipc::Failure::text(ipc::ErrorText(std::string(text))); }
ipc::Failure db_failure(const db::DbError& e) { return ipc::db_error_failure(e); }

// For key "id" and command "bridge_set_lists" the text reads: invalid args `id` for command
// `bridge_set_lists`: expected a string.
ipc::Failure arg_failure(std::string_view command, std::string_view key, std::string_view expected) {
    return text_failure("invalid args `" + std::string(key) + "` for command `" + std::string(command) +
                        "`: expected " + std::string(expected));
}

// A missing key and a value of another type look the same to the caller; an empty string passes.
std::optional<std::string> text_arg(const nlohmann::json& args, std::string_view key) {
    auto it = args.find(key);
    if (it == args.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

Record client_record(const db::ApiClient& c, const std::optional<LastConnection>& last) {
    Record permissions = Record::array();
    for (auto s : c.permissions) permissions.push_back(db::scope_name(s));
    // Null tells the page that every list is reachable, while an empty array means none is, so the
    // two must stay apart.
    Record lists = nullptr;
    if (c.list_allow_list) {
        lists = Record::array();
        for (const auto& id : *c.list_allow_list) lists.push_back(id.to_string());
    }
    auto stamp = [](const std::optional<domain::Timestamp>& t) {
        return t ? Record(domain::format_timestamp_rfc3339(*t)) : Record(nullptr);
    };
    Record out = Record::object();
    out["id"] = c.id;
    out["name"] = c.name;
    out["permissions"] = std::move(permissions);
    out["lists"] = std::move(lists);
    out["created_at"] = domain::format_timestamp_rfc3339(c.created_at);
    out["last_used_at"] = stamp(c.last_used_at);
    out["suspended_reason"] = c.suspended_reason ? Record(*c.suspended_reason) : Record(nullptr);
    // Rounded down to whole milliseconds: 1.9996 s becomes 1.999 s, never a later moment than the
    // real one.
    out["last_connected_at"] =
        last ? stamp(domain::Timestamp::from_time_point(std::chrono::floor<std::chrono::milliseconds>(last->at)))
             : Record(nullptr);
    // Null both when no connection was passed in and when its program isn't known.
    out["connected_from"] = last && last->program ? Record(*last->program) : Record(nullptr);
    return out;
}

// Compact, on one line. The replace handler puts U+FFFD in place of invalid UTF-8, where the
// default handler would throw, for instance on a broken client name.
std::string text_of(const Record& v) { return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

ipc::Outcome<std::set<db::AgentScope>> scopes_of(const nlohmann::json& value) {
    std::set<db::AgentScope> scopes;
    for (const auto& p : value) {
        // A value that isn't a string is shown as its JSON text, so 5 is refused as permission
        // “5”.
        auto text = p.is_string() ? p.get<std::string>() : p.dump();
        auto scope = db::scope_from_name(text);
        if (!scope) return std::unexpected(text_failure("Unknown permission \u201c" + text + "\u201d."));
        // The set merges repeated words and keeps the scopes sorted, which the comparison in
        // set_permissions relies on.
        scopes.insert(*scope);
    }
    return scopes;
}

ipc::Outcome<std::vector<base::Uuid>> list_ids_of(const nlohmann::json& value) {
    std::vector<base::Uuid> lists;
    if (!value.is_array()) return std::unexpected(text_failure(kBadListId));
    for (const auto& l : value) {
        auto parsed = base::Uuid::parse(l.is_string() ? l.get<std::string>() : std::string());
        // One bad id refuses the whole array; no partial choice is returned.
        if (!parsed) return std::unexpected(text_failure(kBadListId));
        // The first appearance keeps its place: [A, B, A] gives [A, B].
        if (std::ranges::find(lists, *parsed) == lists.end()) lists.push_back(*parsed);
    }
    return lists;
}

}  // namespace orvane::bridge::detail
