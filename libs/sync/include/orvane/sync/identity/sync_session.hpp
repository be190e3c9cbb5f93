// Who syncs from this computer right now: the access token, the account,
// the device id (with its rejoin suffix once the database is open) and the
// name; plus the small shared records of linking and sharing: the end of a
// link request as the page hears it, the list groups whose sharing is being
// set up, and what another person is doing in a shared list.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/secret.hpp"
#include "orvane/db/database.hpp"
#include "orvane/sync/device_identity.hpp"
#include "orvane/sync/session.hpp"

namespace orvane::sync {

// `db` none: not open yet (locked, or an erase under way): the account
// device id as it is.
std::expected<std::string, std::string> sync_device_id(DeviceIdentity& identity, const db::Database* db);

struct SyncIdentity {
    base::SecretString access_token;
    std::string user_id;
    std::string device_id;
    std::string device_name;
};

// None reads as signed out: no valid token, or no device id.
std::optional<SyncIdentity> load_sync_identity(Session& session, DeviceIdentity& identity, const db::Database* db,
                                               std::string device_name = device_display_name());

// The payload of "sync-link-request": {"ended":…,"request_id":…}, `ended`
// "approved" or "refused".
std::string link_request_end_event(std::string_view request_id, std::string_view ended);

// The list groups whose sharing is being set up, for as long as the code
// that sets it up holds the group's guard. Safe from any thread.
class GroupsBeingShared {
public:
    using Guard = std::shared_ptr<const std::string>;
    Guard hold(std::string group_id);
    std::vector<std::string> list() const;

private:
    struct State {
        std::mutex mutex;
        std::vector<std::string> ids;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

enum class ActivityKind : std::uint8_t { adding, editing };
// "adding" or "editing"; any other word is an unrecognised variant.
std::expected<ActivityKind, std::string> read_activity_kind(std::string_view text);

}  // namespace orvane::sync
