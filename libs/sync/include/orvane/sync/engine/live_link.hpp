// The realtime channel joined to the engine: the channel reads this run's
// sync state and session through it, its "changed", "link" and "link-step"
// broadcasts become wake-ups on the engine's channel, and the engine's pushes
// go out as "changed" on the account's topic. A channel that joins has the
// next pass look for new shares, and one that joins again after a gap wakes
// the engine for that pass. One per engine; the channel's thread ends when
// this goes.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "orvane/base/log.hpp"
#include "orvane/db/database.hpp"
#include "orvane/sync/account_service.hpp"
#include "orvane/sync/engine/engine_handle.hpp"
#include "orvane/sync/realtime/live_channel.hpp"

namespace orvane::sync {

// What the engine's own wake channel hears for each realtime reason.
SyncWake::Kind engine_wake_of(live::SyncWake reason);

struct LiveLinkParts {
    SyncCenter* center = nullptr;     // outlives the link
    AccountService* account = nullptr;  // outlives the link
    // The database is open and not being erased.
    std::function<bool()> usable;
    base::Logger log;
    // Every wake-up, also handed to the engine (the link requests look too).
    std::function<void(live::SyncWake)> on_wake;
    // None while locked or erasing: the shares' topics and members are read there.
    std::function<std::optional<db::Database>()> database;
    // A page event to every window.
    std::function<void(std::string_view event, std::string payload)> emit;
    // The next share pass asks the server for the account's streams, however
    // recently it last did.
    std::function<void()> look_for_shares;
};

class LiveLink final : public live::LiveHost, public live::RealtimeSink {
public:
    explicit LiveLink(LiveLinkParts parts);
    ~LiveLink() override;

    void start() { channel_->start(); }
    // The sync state or the session may have changed.
    void wakeup() { channel_->wakeup(); }
    // After a push that sent operations: the account's other computers pull soon.
    void announce_push(const std::string& user_id);
    void post(live::LiveMessage message) { channel_->post(std::move(message)); }
    // A share pass ran: the set of live streams may have changed.
    void shares_changed() { channel_->topics_changed(); }
    // After a share pass that sent operations: the members' computers pull soon.
    void announce_share_push();

    bool stopped_for_erase() override;
    bool sync_active() override;
    bool linking_with_record() override;
    std::expected<live::LiveCredentials, std::string> valid_access_token() override;
    std::optional<std::string> signed_in_user_id() override;
    std::set<std::string> wanted_live_topics(const std::string& user_id) override;
    void connection_changed(bool connected) override;
    void wake(live::SyncWake reason) override;
    void member_activity(const live::event::Activity& activity) override;

private:
    LiveLinkParts p_;
    bool joined_before_ = false;  // the channel's thread alone reads and writes it
    std::unique_ptr<live::LiveChannel> channel_;  // last: its thread stops first
};

// Where the running engine's link is kept; empty before the start and after
// the end.
class LiveSlot {
public:
    std::shared_ptr<LiveLink> get() const {
        std::lock_guard lock(mutex_);
        return link_;
    }
    void put(std::shared_ptr<LiveLink> link) {
        std::lock_guard lock(mutex_);
        link_ = std::move(link);
    }
    std::shared_ptr<LiveLink> take() {
        std::lock_guard lock(mutex_);
        return std::move(link_);
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<LiveLink> link_;
};

}  // namespace orvane::sync
