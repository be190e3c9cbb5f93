// Changing what one agent client may do and which lists it reaches. The
// user is asked only when the change widens the client's reach: fewer
// rights or fewer lists never need a proof.
#include <algorithm>

#include "client_records.hpp"
#include "orvane/bridge/bridge_service.hpp"

namespace orvane::bridge {

using namespace detail;

namespace {

// Every list (none) reaches more than any choice of lists.
bool reaches_more(const std::optional<std::vector<base::Uuid>>& before,
                  const std::optional<std::vector<base::Uuid>>& after) {
    // With every list already allowed nothing can widen, so even a switch to chosen lists needs no
    // proof.
    if (!before) return false;
    if (!after) return true;
    // One new id is enough: from {A, B} to {B} is no wider, to {B, C} is wider because of C,
    // though the count stays the same. An empty choice never reaches more.
    return std::ranges::any_of(*after, [&](const base::Uuid& id) { return std::ranges::find(*before, id) == before->end(); });
}

// Order doesn't matter, since sorted copies are compared: [A, B] equals [B, A]. No choice (every
// list) and an empty choice (no list) are different answers.
bool same_lists(const std::optional<std::vector<base::Uuid>>& a, const std::optional<std::vector<base::Uuid>>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    auto x = *a, y = *b;
    std::ranges::sort(x);
    std::ranges::sort(y);
    return x == y;
}

}  // namespace

ipc::Outcome<std::string> BridgeService::set_permissions(const db::Database& database, const nlohmann::json& args,
                                                         const commands::ProveUser& prove) {
    auto id = text_arg(args, "id");
    if (!id) return std::unexpected(arg_failure("bridge_set_permissions", "id", "a string"));
    auto given = args.find("permissions");
    if (given == args.end() || !given->is_array() ||
        !std::ranges::all_of(*given, [](const nlohmann::json& w) { return w.is_string(); }))
        return std::unexpected(arg_failure("bridge_set_permissions", "permissions", "a list of strings"));
    auto scopes = scopes_of(*given);
    if (!scopes) return std::unexpected(scopes.error());
    // Held from the first read to the last, including while the user is asked, so another change
    // under this lock can't alter the rights between the comparison and the write.
    std::lock_guard lock(client_writes_);
    auto found = database.get_api_client(*id);
    if (!found) return std::unexpected(db_failure(found.error()));
    if (!*found) return std::unexpected(text_failure(kClientGone));
    // The includes algorithm needs both ranges in sorted order, which the set from scopes_of
    // gives. Going from {a, b} to {a} doesn't grow; going to {a, c} does.
    const bool grows = !std::ranges::includes((*found)->permissions, *scopes);
    if (grows)
        if (auto proven = prove("hello-reason-bridge-more-access"); !proven) return std::unexpected(proven.error());
    auto written = database.set_client_scopes(*id, *scopes);
    if (!written) return std::unexpected(db_failure(written.error()));
    // Read again so that the reply shows what is stored now; a client that has gone in the
    // meantime gives the same refusal as above.
    auto again = database.get_api_client(*id);
    if (!again) return std::unexpected(db_failure(again.error()));
    if (!*again) return std::unexpected(text_failure(kClientGone));
    log_.info("agent client permissions changed", {{"client", *id}});
    return text_of(client_record(**again));
}

ipc::Outcome<std::string> BridgeService::set_lists(const db::Database& database, const nlohmann::json& args,
                                                   const commands::ProveUser& prove) {
    auto id = text_arg(args, "id");
    if (!id) return std::unexpected(arg_failure("bridge_set_lists", "id", "a string"));
    // A missing or null "lists" leaves this unset, which means every list, so a client limited
    // until now needs a proof. An empty array is a choice of no lists and needs none.
    std::optional<std::vector<base::Uuid>> lists;
    if (auto it = args.find("lists"); it != args.end() && !it->is_null()) {
        auto ids = list_ids_of(*it);
        if (!ids) return std::unexpected(ids.error());
        lists = std::move(*ids);
    }
    std::lock_guard lock(client_writes_);
    auto found = database.get_api_client(*id);
    if (!found) return std::unexpected(db_failure(found.error()));
    if (!*found) return std::unexpected(text_failure(kClientGone));
    if (reaches_more((*found)->list_allow_list, lists))
        if (auto proven = prove("hello-reason-bridge-more-lists"); !proven) return std::unexpected(proven.error());
    const bool changed = !same_lists((*found)->list_allow_list, lists);
    // The same choice in another order is neither written nor logged, but the caller still gets
    // the current record.
    if (changed) {
        auto written = database.set_client_lists(*id, lists);
        if (!written) return std::unexpected(db_failure(written.error()));
        if (!*written) return std::unexpected(text_failure(kClientGone));
        log_.info("agent client lists changed", {{"client", *id}});
    }
    auto again = database.get_api_client(*id);
    if (!again) return std::unexpected(db_failure(again.error()));
    if (!*again) return std::unexpected(text_failure(kClientGone));
    return text_of(client_record(**again));
}

}  // namespace orvane::bridge
