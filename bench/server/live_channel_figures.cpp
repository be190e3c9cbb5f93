// The realtime channel's part of a change reaching another computer: two
// channels of one account against a running orvane-server, one posting
// "changed", the other's engine woken. Prints the median and the worst of
// the rounds in milliseconds. Rounds are spaced past the 2-second throttle,
// so each broadcast wakes at once, as the first of a burst does.
// Run by bench_live_channel.py with the server's settings in the environment.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "orvane/sync/backend.hpp"
#include "orvane/sync/realtime/live_channel.hpp"

using namespace orvane::sync;
using namespace orvane::sync::live;
using Clock = std::chrono::steady_clock;

namespace {

struct Host : LiveHost {
    std::string user = std::getenv("ORVANE_TEST_ACCOUNT_USER");
    std::string token = std::getenv("ORVANE_TEST_ACCOUNT_TOKEN");
    bool stopped_for_erase() override { return false; }
    bool sync_active() override { return true; }
    bool linking_with_record() override { return false; }
    std::expected<LiveCredentials, std::string> valid_access_token() override {
        return LiveCredentials{user, orvane::base::SecretString::copy_of(token)};
    }
    std::optional<std::string> signed_in_user_id() override { return user; }
    std::set<std::string> wanted_live_topics(const std::string& u) override { return live_topic_set(u, {}); }
    // As the channel last told: a connection has joined its topics.
    std::atomic<bool> connected{false};
    void connection_changed(bool now) override { connected = now; }
};

struct Sink : RealtimeSink {
    std::mutex mutex;
    std::condition_variable woke;
    std::optional<Clock::time_point> at;
    void wake(SyncWake r) override {
        if (r != SyncWake::UserChanged) return;
        std::lock_guard lock(mutex);
        at = Clock::now();
        woke.notify_all();
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    auto b = BackendSettings::from_environment();
    const LiveSettings settings{b.base_url, b.anon_key, b.extra_ca};
    Host ha, hb;
    Sink sa, sb;
    LiveChannel a(settings, ha, sa, {}), other(settings, hb, sb, {});
    a.start();
    other.start();
    for (int i = 0; i < 200 && !(ha.connected && hb.connected); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Until the other's join is in, a broadcast has nobody to reach.
    std::this_thread::sleep_for(std::chrono::seconds(1));

    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
        {
            std::lock_guard lock(sb.mutex);
            sb.at.reset();
        }
        const auto sent = Clock::now();
        a.post(message::Changed{"orvane-user:" + ha.user});
        std::unique_lock lock(sb.mutex);
        if (!sb.woke.wait_for(lock, std::chrono::seconds(5), [&] { return sb.at.has_value(); })) continue;
        ms.push_back(std::chrono::duration<double, std::milli>(*sb.at - sent).count());
    }
    if (ms.empty()) {
        std::printf("no broadcast arrived\n");
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("changed to the other computer's wake: median %.2f ms, max %.2f ms (%zu of %d arrived)\n",
                ms[ms.size() / 2], ms.back(), ms.size(), rounds);
    return 0;
}
