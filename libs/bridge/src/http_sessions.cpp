/*
 * Keeps the sessions in one map under one mutex; idle ones go when `add` or `find` next runs, not
 * by a timer. `add` makes room before it inserts, and `find` renews the last use that both kinds
 * of dropping go by. A dropped session lives on while a request still holds its shared pointer.
 */
#include "http_sessions.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ranges>
#include <utility>

#include "orvane/base/hex.hpp"
#include "orvane/base/random.hpp"

namespace orvane::bridge::detail {

namespace {

std::string new_session_id() {
    std::array<std::uint8_t, 16> bytes{};
    (void)base::random_bytes(bytes);
    return base::lower_hex(bytes);
}

}  // namespace

void McpHttpSessions::drop_idle(SteadyTime now) {
    std::erase_if(sessions_, [&](const auto& kept) { return now - kept.second.last_used >= idle_; });
}

template <class Counts>
void McpHttpSessions::drop_least_recent(Counts&& counts) {
    auto oldest = sessions_.end();
    // On equal times the first in id order goes; if `counts` takes none, nothing is erased.
    for (auto it = sessions_.begin(); it != sessions_.end(); ++it)
        if (counts(it->second) && (oldest == sessions_.end() || it->second.last_used < oldest->second.last_used))
            oldest = it;
    if (oldest != sessions_.end()) sessions_.erase(oldest);
}

std::string McpHttpSessions::add(const std::string& client, SteadyTime now) {
    auto id = new_session_id();
    auto session = std::make_shared<McpHttpSession>();
    session->client_id = client;
    std::lock_guard lock(mutex_);
    drop_idle(now);
    const auto theirs = [&](const Kept& k) { return k.session->client_id == client; };
    // A limit of 0 works as 1, so the loop ends once the client has none left. With a limit of 3
    // and 3 kept, one goes and the new one makes 3 again.
    while (static_cast<std::size_t>(std::ranges::count_if(sessions_ | std::views::values, theirs)) >=
           std::max<std::size_t>(per_client_, 1))
        drop_least_recent(theirs);
    while (sessions_.size() >= std::max<std::size_t>(in_all_, 1)) drop_least_recent([](const Kept&) { return true; });
    sessions_[id] = {std::move(session), now};
    return id;
}

std::shared_ptr<McpHttpSession> McpHttpSessions::find(std::string_view id, const std::string& client, SteadyTime now) {
    std::lock_guard lock(mutex_);
    drop_idle(now);
    auto it = sessions_.find(id);
    // Checked before the renewal below, so another client's attempt doesn't keep a session from
    // going idle.
    if (it == sessions_.end() || it->second.session->client_id != client) return nullptr;
    it->second.last_used = now;
    return it->second.session;
}

void McpHttpSessions::keep_only(const std::set<std::string>& client_ids) {
    std::lock_guard lock(mutex_);
    std::erase_if(sessions_, [&](const auto& kept) { return !client_ids.contains(kept.second.session->client_id); });
}

}  // namespace orvane::bridge::detail
