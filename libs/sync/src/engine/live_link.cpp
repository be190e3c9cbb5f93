#include "orvane/sync/engine/live_link.hpp"

#include <utility>

#include "orvane/sync/engine/live_shares.hpp"

namespace orvane::sync {

SyncWake::Kind engine_wake_of(live::SyncWake reason) {
    switch (reason) {
    case live::SyncWake::UserChanged: return SyncWake::Kind::AccountChanged;
    case live::SyncWake::StreamChanged: return SyncWake::Kind::StreamChanged;
    case live::SyncWake::LinkRequest: return SyncWake::Kind::LinkRequestChanged;
    case live::SyncWake::LinkStep: return SyncWake::Kind::LinkStep;
    case live::SyncWake::ShareBegan: return SyncWake::Kind::AccountChanged;
    }
    return SyncWake::Kind::AccountChanged;
}

LiveLink::LiveLink(LiveLinkParts parts) : p_(std::move(parts)) {
    const auto& s = p_.account->backend().settings();
    live::LiveSettings settings{s.base_url, s.anon_key, s.extra_ca};
    channel_ = std::make_unique<live::LiveChannel>(std::move(settings), *this, *this,
                                                   p_.log);
}

// The channel's thread may still be calling in; it is joined before the parts go.
LiveLink::~LiveLink() {
    channel_.reset();
    p_.center->realtime_connected.store(false);
}

void LiveLink::announce_push(const std::string& user_id) {
    channel_->post(live::message::Changed{std::string(live::kUserTopicPrefix) + user_id});
}

// The pass does not say which streams it wrote to; a "changed" on each live
// stream costs the others one quick pull, and the channel drops those it has
// not joined.
void LiveLink::announce_share_push() {
    auto db = p_.usable() && p_.database ? p_.database() : std::nullopt;
    if (!db) return;
    for (const auto& topic : live_topics_of(*db, ""))
        if (topic.starts_with(live::kStreamTopicPrefix)) channel_->post(live::message::Changed{topic});
}

bool LiveLink::stopped_for_erase() { return p_.center->erase.load(); }

bool LiveLink::sync_active() {
    if (p_.center->erase.load() || !p_.usable()) return false;
    switch (p_.center->current().state) {
    case SyncState::linking:
    case SyncState::syncing:
    case SyncState::offline:
    case SyncState::error: return true;
    default: return false;
    }
}

bool LiveLink::linking_with_record() {
    const SyncStatus s = p_.center->current();
    return s.state == SyncState::linking && s.link.has_value();
}

std::expected<live::LiveCredentials, std::string> LiveLink::valid_access_token() {
    auto grant = p_.account->session().valid_access_token();
    if (!grant) return std::unexpected(grant.error());
    return live::LiveCredentials{std::move(grant->user_id), std::move(grant->access_token)};
}

std::optional<std::string> LiveLink::signed_in_user_id() { return p_.account->session().session_user_id(); }

std::set<std::string> LiveLink::wanted_live_topics(const std::string& user_id) {
    auto db = p_.usable() && p_.database ? p_.database() : std::nullopt;
    if (!db) return live::live_topic_set(user_id, {});
    return live_topics_of(*db, user_id);
}

void LiveLink::member_activity(const live::event::Activity& activity) {
    if (!p_.emit || !p_.usable() || !p_.database) return;
    auto db = p_.database();
    if (!db) return;
    if (auto payload = live_activity_payload(*db, activity.stream_id, activity.user_id, activity.editing))
        p_.emit("live-activity", payload->dump());
}

void LiveLink::connection_changed(bool connected) {
    p_.center->realtime_connected.store(connected);
    if (!connected) return;
    // A "shared" notice sent while the channel was away never comes again:
    // the next pass asks the server for the account's streams. After a gap it
    // runs now and pulls what the members wrote meanwhile; the first join of a
    // run leaves it to the pass that comes anyway, since the start's own pass
    // has just asked.
    if (p_.look_for_shares) p_.look_for_shares();
    if (std::exchange(joined_before_, true))
        static_cast<void>(p_.center->send_wake(wake_of(SyncWake::Kind::StreamChanged)));
}

void LiveLink::wake(live::SyncWake reason) {
    // Before the wake, so that the cycle it runs asks the server.
    if (reason == live::SyncWake::ShareBegan && p_.look_for_shares) p_.look_for_shares();
    static_cast<void>(p_.center->send_wake(wake_of(engine_wake_of(reason))));
    if (p_.on_wake) p_.on_wake(reason);
}

}  // namespace orvane::sync
