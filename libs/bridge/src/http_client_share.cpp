/*
 * Shares the connection places out among agents. admit_within_share counts the other connections
 * under the mutex and answers at once; admitted_within_share repeats that question on a timer
 * while the answer is to wait. The count is taken afresh at each call, so a share moves as agents
 * come and go.
 */
#include "http_listener_state.hpp"

#include <algorithm>
#include <chrono>
#include <set>
#include <string_view>

#include <boost/asio/redirect_error.hpp>

namespace orvane::bridge::detail {

// Names the client without weighing its share. An id no longer in the map is ignored.
void HttpListenerState::admit(std::uint64_t id, const std::string& client) {
    std::lock_guard lock(mutex);
    if (auto it = connections.find(id); it != connections.end()) {
        it->second.client_id = client;
        it->second.admission.release();
    }
}

HttpListenerState::ShareAnswer HttpListenerState::admit_within_share(std::uint64_t id, const std::string& client) {
    std::lock_guard lock(mutex);
    auto it = connections.find(id);
    if (it == connections.end()) return ShareAnswer::admitted;
    std::size_t theirs = 0, waiting = 0, held = 0;
    std::set<std::string_view> agents;
    for (const auto& [other, c] : connections) {
        // The connection itself is skipped, so asking again while it waits doesn't count it
        // against its own agent.
        if (other == id || !c.client_id || c.lingering) continue;
        // Waiting, a connection holds its place all the same.
        ++held;
        if (c.waiting_share) {
            if (*c.client_id == client) ++waiting;
            continue;
        }
        agents.insert(*c.client_id);
        if (*c.client_id == client) ++theirs;
    }
    // The inner min keeps room at 1 or more, however many places are set aside for newcomers.
    const auto room = kHttpConnectionSlots - std::min(limits.newcomer_places, kHttpConnectionSlots - 1);
    // An agent holding nothing isn't in the set yet, so it is added to the divisor, which
    // therefore can't be zero. Say room is 48 and two other agents are connected: a newcomer makes
    // three, and the share is 16 unless client_share is lower.
    const auto share =
        std::min(limits.client_share, std::max<std::size_t>(1, room / (agents.size() + (theirs == 0 ? 1 : 0))));
    it->second.client_id = client;
    it->second.admission.release();
    // An agent's first connection gets in even when held has reached room; that is what the
    // newcomer places are for. theirs leaves this connection out, hence the strict comparison.
    if (theirs == 0 || (theirs < share && held < room)) {
        it->second.waiting_share = false;
        return ShareAnswer::admitted;
    }
    // One already waiting keeps its turn; the limit on waiters applies to new ones only. Once held
    // reaches room, waiting ones are refused too.
    if (held < room && (it->second.waiting_share || waiting < kHttpShareWaiters)) {
        it->second.waiting_share = true;
        return ShareAnswer::wait;
    }
    it->second.waiting_share = true;  // counts as waiting until it is answered
    return ShareAnswer::refused;
}

asio::awaitable<bool> HttpListenerState::admitted_within_share(std::uint64_t id, const std::string& client,
                                                                 tcp::socket& socket) {
    auto answer = admit_within_share(id, client);
    if (answer != ShareAnswer::wait) co_return answer == ShareAnswer::admitted;
    auto tick = std::make_shared<asio::steady_timer>(socket.get_executor());
    // Registered so that serve's wake, when a connection ends, can cut the pause short; the 5 ms
    // expiry covers the rest.
    waiters.add(tick);
    const auto give_up = std::chrono::steady_clock::now() + limits.admission_wait;
    while (answer == ShareAnswer::wait && !stopping.load() && std::chrono::steady_clock::now() < give_up) {
        tick->expires_after(std::chrono::milliseconds(5));
        boost::system::error_code ec;
        co_await tick->async_wait(asio::redirect_error(asio::use_awaitable, ec));
        answer = admit_within_share(id, client);
    }
    waiters.remove(tick);
    // Still waiting at the deadline or at a stop counts as refused.
    co_return answer == ShareAnswer::admitted;
}

}  // namespace orvane::bridge::detail
