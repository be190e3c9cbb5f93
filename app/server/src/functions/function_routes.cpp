// The two functions under /functions/v1/: account deletion, and the update
// check that serves the release manifests of a folder.
#include <fstream>
#include <regex>
#include <sstream>

#include "service.hpp"

namespace orvane::server {
namespace {

using nlohmann::json;

// Any value returned commits the transaction, even false; only an error rolls it back.
template <class T>
using Work = std::function<std::expected<T, DbError>(PgConnection&)>;

// Cheap refusals come before the database is asked. If proof_seconds were 300, a proof 300 seconds
// old would pass and one of 301 would not.
Response delete_account(Service& service, const Request& request, const std::optional<Caller>& caller) {
    if (request.method != "POST") return error_reply(405, "PGRST105", "method not allowed");
    if (!caller) return error_reply(401, "PGRST301", "sign in first");
    // Only a proof made moments ago: a token renews itself, and a lost computer holds one.
    if (caller->proved_at <= 0 || unix_now() - caller->proved_at > service.config.proof_seconds)
        return error_reply(401, "PGRST301", "sign in again to delete the account");
    // Parsing without exceptions turns bad JSON into a discarded value, which the object test
    // below refuses. That test comes first because value() throws on anything but an object.
    json body = json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.value("confirm", json()).is_string())
        return error_reply(400, "22023", "confirm must be the account's e-mail address");
    std::string confirm = body["confirm"].get<std::string>();
    auto deleted = service.pool.in_request<bool>(caller->scope(), Work<bool>([&](PgConnection& c) {
        // Only the confirmation is passed; the user's id reaches the transaction through the
        // scope. A NULL answer reads as empty text and so counts as false.
        return map_rows(c.exec("SELECT auth_delete_self($1)", {confirm}),
                        [](const PgResult& r) { return r.text(0, 0) == "t"; });
    }));
    if (!deleted) return db_failure(deleted.error());
    if (!*deleted) return error_reply(400, "22023", "the confirmation is not this account's e-mail address");
    return json_reply(200, {{"deleted", true}});
}

// Numeric parts compared as numbers, others as text; "1.10" is after "1.9".
int compare_versions(std::string_view a, std::string_view b) {
    // Runs until both are used up. A missing part is empty text and sorts first, so "1.2" comes
    // before "1.2.0".
    while (!a.empty() || !b.empty()) {
        // Takes the part up to the next separator and moves the view past it.
        auto cut = [](std::string_view& v) {
            auto dot = v.find_first_of(".-+");
            std::string_view part = v.substr(0, dot);
            v = dot == std::string_view::npos ? std::string_view{} : v.substr(dot + 1);
            return part;
        };
        std::string_view pa = cut(a), pb = cut(b);
        bool na = !pa.empty() && pa.find_first_not_of("0123456789") == std::string_view::npos;
        bool nb = !pb.empty() && pb.find_first_not_of("0123456789") == std::string_view::npos;
        if (na && nb) {
            while (pa.size() > 1 && pa.front() == '0') pa.remove_prefix(1);
            while (pb.size() > 1 && pb.front() == '0') pb.remove_prefix(1);
            // With leading zeros gone, the longer number is the larger, and equal lengths compare
            // correctly as text. Nothing is converted, so long numbers cannot overflow.
            if (pa.size() != pb.size()) return pa.size() < pb.size() ? -1 : 1;
        }
        if (pa != pb) return pa < pb ? -1 : 1;
    }
    return 0;
}

Response update_check(Service& service, const Request& request, const std::optional<Caller>& caller) {
    if (request.method != "GET") return error_reply(405, "PGRST105", "method not allowed");
    // Anyone may ask; a sign-in sent along is still checked, as every route checks it.
    if (caller) {
        // The work is empty because opening the transaction already runs the scope's check.
        auto allowed = service.pool.in_request<bool>(caller->scope(), Work<bool>([](PgConnection&) { return true; }));
        if (!allowed) return db_failure(allowed.error());
    }
    // These words become a file name, so dots and slashes are kept out: windows, x86_64 and nsis
    // give windows-x86_64-nsis.json.
    static const std::regex word(R"(^[a-z0-9_]{1,32}$)");
    std::string parts[3];
    const char* keys[3] = {"target", "arch", "bundle"};
    for (int i = 0; i < 3; ++i) {
        const std::string* value = query_value(request.query, keys[i]);
        if (!value || !std::regex_match(*value, word))
            return error_reply(400, "22023", std::string(keys[i]) + " must be a short lower-case word");
        parts[i] = *value;
    }
    // Optional, and not held to the pattern because it is only compared, never put in a path.
    // Without it the manifest is sent whatever its version.
    const std::string* current = query_value(request.query, "current");
    if (service.config.updates_dir.empty()) return {204, ""};
    auto file = service.config.updates_dir / (parts[0] + "-" + parts[1] + "-" + parts[2] + ".json");
    std::ifstream in(file, std::ios::binary);
    // No manifest for this target means no update, not an error.
    if (!in) return {204, ""};
    std::stringstream text;
    text << in.rdbuf();
    json manifest = json::parse(text.str(), nullptr, false);
    if (!manifest.is_object() || !manifest.value("version", json()).is_string() ||
        !manifest.value("url", json()).is_string() || !manifest.value("signature", json()).is_string())
        return error_reply(500, "PGRST000", "the release manifest on the server is not usable");
    // With 1.10.0 in the manifest, a client on 1.9.0 gets it and one on 1.10.0 gets 204.
    if (current && compare_versions(manifest["version"].get<std::string>(), *current) <= 0) return {204, ""};
    return json_reply(200, manifest);
}

}  // namespace

// Names match exactly, and each handler makes its own method and sign-in checks, because their
// rules differ.
Response handle_function(Service& service, const Request& request, const std::optional<Caller>& caller,
                         std::string_view name) {
    if (name == "delete-account") return delete_account(service, request, caller);
    if (name == "orvane-update") return update_check(service, request, caller);
    if (name == "orvane-invite-mail") return invite_mail(service, request, caller);
    return error_reply(404, "PGRST202", "no such function on this server");
}

}  // namespace orvane::server
