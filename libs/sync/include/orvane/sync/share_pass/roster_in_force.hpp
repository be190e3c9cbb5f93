// The roster a pulled row is judged by: the one in force when the server
// stored it, so that what a member wrote as an editor stays readable after
// he is made a viewer or removed, while what he wrote after the change is
// refused. The newest roster serves whenever it lets the author write at the
// row's time; otherwise the server is asked for the version of that time,
// which must carry the owner's signature. A server without that call, or one
// that keeps no version of that time, leaves the newest. One per pull;
// blocks on the server.
#pragma once

#include <expected>
#include <list>
#include <map>
#include <optional>
#include <string>

#include "orvane/base/log.hpp"
#include "orvane/db/share/share_records.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/sync_error.hpp"
#include "orvane/vault/roster.hpp"

namespace orvane::sync {

class RostersInForce {
public:
    // Stays valid for the life of this object, as `newest` does.
    std::expected<const vault::Roster*, SyncError> for_row(ShareTables& tables, const base::SecretString& token,
                                                          const base::Logger& log, const db::ShareState& state,
                                                          const vault::Roster& newest, const ShareOpRow& row);

private:
    struct Span {
        vault::Instant from;
        std::optional<vault::Instant> until;
        std::optional<vault::Roster> roster;  // none: the version did not verify
    };
    const Span* held_span(const std::string& stream, const vault::Instant& at) const;

    std::map<std::string, std::list<Span>, std::less<>> spans_;
    // Per stream, a moment before which the server keeps no version.
    std::map<std::string, vault::Instant, std::less<>> none_before_;
    bool unsupported_ = false;
};

}  // namespace orvane::sync
