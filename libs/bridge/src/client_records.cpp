#include "client_records.hpp"

#include <algorithm>

#include "orvane/domain/time/time_format.hpp"

namespace orvane::bridge::detail {

ipc::Failure text_failure(std::string_view text) { return ipc::Failure::text(ipc::ErrorText(std::string(text))); }
ipc::Failure db_failure(const db::DbError& e) { return text_failure(db::to_string(e)); }

ipc::Failure arg_failure(std::string_view command, std::string_view key, std::string_view expected) {
    return text_failure("invalid args `" + std::string(key) + "` for command `" + std::string(command) +
                        "`: expected " + std::string(expected));
}

std::optional<std::string> text_arg(const nlohmann::json& args, std::string_view key) {
    auto it = args.find(key);
    if (it == args.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

nlohmann::json client_record(const db::ApiClient& c) {
    nlohmann::json permissions = nlohmann::json::array();
    for (auto s : c.permissions) permissions.push_back(db::scope_name(s));
    nlohmann::json lists = nullptr;
    if (c.list_allow_list) {
        lists = nlohmann::json::array();
        for (const auto& id : *c.list_allow_list) lists.push_back(id.to_string());
    }
    auto stamp = [](const std::optional<domain::Timestamp>& t) {
        return t ? nlohmann::json(domain::format_timestamp_rfc3339(*t)) : nlohmann::json(nullptr);
    };
    return {{"id", c.id},
            {"name", c.name},
            {"permissions", permissions},
            {"lists", lists},
            {"created_at", domain::format_timestamp_rfc3339(c.created_at)},
            {"last_used_at", stamp(c.last_used_at)},
            {"suspended_reason", c.suspended_reason ? nlohmann::json(*c.suspended_reason) : nlohmann::json(nullptr)},
            {"suspended_at", stamp(c.suspended_at)}};
}

std::string text_of(const nlohmann::json& v) { return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

ipc::Outcome<std::set<db::AgentScope>> scopes_of(const nlohmann::json& value) {
    std::set<db::AgentScope> scopes;
    for (const auto& p : value) {
        auto text = p.is_string() ? p.get<std::string>() : p.dump();
        auto scope = db::scope_from_name(text);
        if (!scope) return std::unexpected(text_failure("Unknown permission \u201c" + text + "\u201d."));
        scopes.insert(*scope);
    }
    return scopes;
}

ipc::Outcome<std::vector<base::Uuid>> list_ids_of(const nlohmann::json& value) {
    std::vector<base::Uuid> lists;
    if (!value.is_array()) return std::unexpected(text_failure(kBadListId));
    for (const auto& l : value) {
        auto parsed = base::Uuid::parse(l.is_string() ? l.get<std::string>() : std::string());
        if (!parsed) return std::unexpected(text_failure(kBadListId));
        if (std::ranges::find(lists, *parsed) == lists.end()) lists.push_back(*parsed);
    }
    return lists;
}

}  // namespace orvane::bridge::detail
