// The realtime socket of this process: one thread of its own runs one
// websocket (TLS, the system roots plus the backend's extra CA) while sync is
// active, joins the user topic and the topics of the local shares, sends a
// heartbeat, carries the broadcasts posted to it and hands every incoming
// frame to the dispatch. Failed attempts wait 5 s, doubling up to 120 s; a
// connection that was made and lost waits 5 s; every connection ends after
// 45 minutes so the next one starts with a fresh access token. Nothing is
// kept while it is down: sync then works by polling, only later.
// post/wakeup/topics_changed may be called from any thread and never block.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <expected>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/db/share/share_records.hpp"
#include "orvane/sync/realtime/live_dispatch.hpp"
#include "orvane/sync/realtime/live_protocol.hpp"

namespace orvane::sync::live {

struct LiveCredentials {
    std::string user_id;
    base::SecretString access_token;
};

// What the channel reads of the program's state; implemented by the sync
// engine. Calls come from the channel's own thread and may block briefly.
class LiveHost {
public:
    virtual ~LiveHost() = default;
    virtual bool stopped_for_erase() = 0;
    // The sync state is "linking", "syncing", "offline" or "error".
    virtual bool sync_active() = 0;
    // The state is "linking" and holds a link record.
    virtual bool linking_with_record() = 0;
    // The error text ("signed_out", "offline") when there is no token.
    virtual std::expected<LiveCredentials, std::string> valid_access_token() = 0;
    virtual std::optional<std::string> signed_in_user_id() = 0;
    // The user topic, plus the stream topics of shares that are pending a key
    // or active while the app is unlocked.
    virtual std::set<std::string> wanted_live_topics(const std::string& user_id) = 0;
    // A connection has joined its topics (true) or has ended (false).
    virtual void connection_changed(bool) {}
};

struct LiveTimings {
    std::chrono::milliseconds first_delay{5'000};
    std::chrono::milliseconds longest_delay{120'000};
    std::chrono::milliseconds idle_wait{30'000};
    std::chrono::milliseconds open_within{20'000};
    std::chrono::milliseconds heartbeat{25'000};
    std::chrono::milliseconds check{30'000};
    std::chrono::milliseconds lifetime{45 * 60'000};
};

// The waits between attempts: 5, 10, 20 ... up to 120 s while no attempt
// gets a websocket; 5 s again after one that did.
class LiveBackoff {
public:
    explicit LiveBackoff(const LiveTimings& t) : first_(t.first_delay), longest_(t.longest_delay), delay_(first_) {}
    // An attempt ended; `connected`: it had a websocket.
    void ended(bool connected) {
        if (connected) delay_ = first_;
    }
    // The wait after a failed attempt; the next one is twice as long.
    std::chrono::milliseconds failed() {
        auto wait = delay_;
        delay_ = std::min(delay_ * 2, longest_);
        return wait;
    }

private:
    std::chrono::milliseconds first_, longest_, delay_;
};

// The wanted set for a user and the (stream id, status) of the local shares.
std::set<std::string> live_topic_set(const std::string& user_id,
                                     const std::vector<std::pair<std::string, db::ShareStatus>>& share_states);

struct LiveSettings {
    std::string backend_address;  // https://host[:port]
    std::string anon_key;
    std::string extra_ca;  // a PEM file trusted beside the system roots
};

class LiveChannel {
public:
    LiveChannel(LiveSettings settings, LiveHost& host, RealtimeSink& sink, base::Logger log, LiveTimings timings = {});
    ~LiveChannel();
    LiveChannel(const LiveChannel&) = delete;
    LiveChannel& operator=(const LiveChannel&) = delete;

    // Starts the channel's thread once; later calls do nothing.
    void start();
    // Queues a broadcast; dropped unless a connection has its topic joined.
    void post(LiveMessage message);
    // The sync state may have changed: an idle channel looks again, a
    // connected one checks the state at once.
    void wakeup();
    // The set of local shares changed.
    void topics_changed();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::sync::live
