/*
 * Joins the session's token and user id with the device id into one SyncIdentity, and holds small
 * helpers for link events, activity words and groups being shared. The group list lives in shared
 * state: hold adds an id and returns a guard, and releasing the guard takes the id off again.
 */
#include "orvane/sync/identity/sync_session.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "orvane/sync/identity/sync_identity.hpp"

namespace orvane::sync {

std::expected<std::string, std::string> sync_device_id(DeviceIdentity& identity, const db::Database* db) {
    auto account = identity.device_id();
    // With no database there is no stored rejoin id to look up, so the account's own id is used.
    if (!account || !db) return account;
    return effective_sync_device_id(*db, *account);
}

// A missing token and a missing device id both give nullopt; the reason isn't passed on.
std::optional<SyncIdentity> load_sync_identity(Session& session, DeviceIdentity& identity, const db::Database* db,
                                               std::string device_name) {
    auto grant = session.valid_access_token();
    if (!grant) return std::nullopt;
    auto device = sync_device_id(identity, db);
    if (!device) return std::nullopt;
    return SyncIdentity{std::move(grant->access_token), std::move(grant->user_id), std::move(*device),
                        std::move(device_name)};
}

std::string link_request_end_event(std::string_view request_id, std::string_view ended) {
    nlohmann::ordered_json event = {{"ended", ended}, {"request_id", request_id}};
    return event.dump();
}

GroupsBeingShared::Guard GroupsBeingShared::hold(std::string group_id) {
    {
        std::lock_guard lock(state_->mutex);
        // Ids may repeat. A group held twice stays listed until both guards are released.
        state_->ids.push_back(group_id);
    }
    // The guard keeps the list alive, so it may outlive its owner.
    std::shared_ptr<State> state = state_;
    return Guard(new std::string(std::move(group_id)), [state](const std::string* id) {
        {
            std::lock_guard lock(state->mutex);
            auto& ids = state->ids;
            // Removes one entry by moving the last one into its place, so order isn't kept:
            // releasing a from [a, b, c] leaves [c, b].
            if (auto it = std::ranges::find(ids, *id); it != ids.end()) {
                *it = std::move(ids.back());
                ids.pop_back();
            }
        }
        delete id;
    });
}

std::vector<std::string> GroupsBeingShared::list() const {
    std::lock_guard lock(state_->mutex);
    return state_->ids;
}

std::expected<ActivityKind, std::string> read_activity_kind(std::string_view text) {
    if (text == "adding") return ActivityKind::adding;
    if (text == "editing") return ActivityKind::editing;
    return std::unexpected("unknown variant `" + std::string(text) + "`, expected `adding` or `editing`");
}

}  // namespace orvane::sync
