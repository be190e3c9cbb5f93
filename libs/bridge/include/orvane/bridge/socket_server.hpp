// The bridge's local socket server: each connection first sends its agent
// token as one line, then speaks MCP in JSON lines; a refused connection has
// its requests answered with the refusal for a short while, then closes.
// One thread accepts and one serves each connection; stop() wakes them all
// and joins. Any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "orvane/bridge/agent_requests.hpp"
#include "orvane/bridge/blocking_slots.hpp"
#include "orvane/bridge/local_socket.hpp"
#include "orvane/ipc/async_semaphore.hpp"

namespace orvane::bridge {

// One JSON-RPC error response for each request of a message (a batch
// counts element by element); none for notifications, responses and text
// that isn't JSON.
std::vector<nlohmann::json> reject_requests(std::string_view text, int code, std::string_view message,
                                            const std::optional<nlohmann::json>& data);
// The same requests' ids, one at a time as the text is read, nothing of it
// built whole; `each` answers false to stop, and so does the result.
bool for_each_request_id(std::string_view text, const std::function<bool(const nlohmann::json& id)>& each);

// Open connections: one more waits, unread, until one ends. Connections
// not yet admitted as a client: one more is closed at once.
inline constexpr std::size_t kSocketConnectionSlots = 32;
inline constexpr std::size_t kSocketAdmissionSlots = 8;
// Open connections one agent may hold; its next few are answered that it
// is busy, and more than that are closed at once.
inline constexpr std::size_t kSocketClientShare = 16;
inline constexpr std::size_t kSocketBusyLingers = 2;
// Answers to file-sized lines one agent may have built and not yet taken.
inline constexpr std::size_t kSocketLargeAnswersPerClient = 2;
// Places the agents already connected leave for one that holds none.
inline constexpr std::size_t kSocketNewcomerPlaces = 4;
inline constexpr std::string_view kTooManyConnections =
    "This agent has too many connections open to Orvane. Close the ones it no longer uses, then try again.";
inline constexpr std::string_view kAllPlacesTaken =
    "Orvane has as many agent connections open as it takes. Try again in a moment.";
inline constexpr std::string_view kAllPlacesTakenHint =
    "Connect again after retry_after seconds; if it keeps happening, close the connections agents no longer use.";
// The busy answer to a client that found every place taken.
BridgeError all_places_taken();
inline constexpr std::string_view kTooManyConnectionsHint =
    "Reuse a connection that is open, or close one this agent no longer uses, then connect again after retry_after "
    "seconds.";

struct SocketLimits {
    std::chrono::milliseconds handshake{10'000};
    std::chrono::milliseconds linger{10'000};
    std::chrono::milliseconds idle = std::chrono::hours(8);
    // An answer the client takes nothing of for this long ends the connection.
    std::chrono::milliseconds write{10'000};
    // A client that finds every place taken waits this long, unread, for
    // one, then is told Orvane is busy.
    std::chrono::milliseconds place_wait{2'000};
};

class SocketServer {
public:
    SocketServer(const SocketServer&) = delete;
    SocketServer& operator=(const SocketServer&) = delete;
    ~SocketServer();

    // `host` must outlive the server.
    static SocketResult<std::unique_ptr<SocketServer>> start(const std::filesystem::path& folder,
                                                             std::string_view name, const AgentHost& host,
                                                             SocketLimits limits = {});
    bool alive() const { return alive_.load(); }
    // Why the server stopped accepting on its own, once it has.
    std::optional<std::string> problem() const {
        std::lock_guard lock(mutex_);
        return problem_;
    }
    std::size_t close_inactive(const std::set<std::string>& active_ids);
    void stop();
    const std::filesystem::path& path() const { return listener_.path(); }

private:
    SocketServer(LocalListener listener, const AgentHost& host, SocketLimits limits);
    void accept_loop();
    void serve(OwnedFd fd, std::uint64_t id, ipc::AsyncSemaphore::Permit admission);
    // Answers the requests of a refused connection for a while.
    void linger_refused(int fd, const BridgeError& refused);
    // Writes the busy answer to a client given no place.
    void tell_busy(int fd);
    // One of an agent's places for an answer to a file-sized line, given
    // back when the last copy goes; empty: none free.
    using AnswerPlace = std::shared_ptr<void>;
    AnswerPlace try_take_answer_place(const std::string& client_id);
    // Waits for one until `give_up` answers true, asked every half second.
    AnswerPlace take_answer_place(const std::string& client_id, const std::function<bool()>& give_up);

    struct Connection {
        int fd = -1;
        std::optional<std::string> client_id;
        bool busy = false;  // its agent had every place of its share
    };
    enum class Share : std::uint8_t { served, busy, closed };
    // Records the connection's agent, unless the agent's share is used up.
    Share take_share(std::uint64_t id, const std::string& client_id);

    LocalListener listener_;
    const AgentHost& host_;
    SocketLimits limits_;
    OwnedFd wake_read_, wake_write_;
    std::atomic<bool> alive_{true};
    std::atomic<bool> stopping_{false};
    BlockingSlots connection_slots_{kSocketConnectionSlots};
    ipc::AsyncSemaphore admission_slots_{kSocketAdmissionSlots};
    mutable std::mutex mutex_;
    std::optional<std::string> problem_;
    std::uint64_t next_id_ = 0;
    std::map<std::uint64_t, Connection> connections_;
    std::mutex answers_mutex_;
    std::condition_variable answers_changed_;
    std::map<std::string, std::size_t, std::less<>> large_answers_;  // under answers_mutex_
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Worker> workers_;
    std::thread acceptor_;
};

}  // namespace orvane::bridge
