#include "orvane/bridge/socket_server.hpp"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <sodium.h>

#include "orvane/base/json/reader.hpp"
#include "orvane/bridge/agent_json.hpp"
#include "orvane/bridge/agent_token.hpp"
#include "orvane/bridge/mcp_line_session.hpp"
#include "orvane/bridge/mcp_lines.hpp"
#include "orvane/bridge/mcp_service.hpp"

namespace orvane::bridge {

namespace {

using Clock = std::chrono::steady_clock;

bool request_id(const nlohmann::json& id) { return id.is_number() || id.is_string(); }

// Waits for `fd` to read or the wake pipe to fire, until `deadline`: 1 to
// read, 0 on the deadline, -1 when woken or on an error.
int wait_readable(int fd, int wake, Clock::time_point deadline) {
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return 0;
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
        int r = ::poll(fds, 2, static_cast<int>(std::min<long long>(left, 60'000)));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 || fds[1].revents) return -1;
        if (r > 0) return 1;
    }
}

// When a write gives up: at `deadline`, which moves on by `renewed_by` each
// time the socket takes some (a client that reads none of its answers); a
// zero `renewed_by` holds it fixed, however much the socket takes on the way.
struct WriteLimit {
    Clock::time_point deadline;
    std::chrono::milliseconds renewed_by{0};
};

// Writes all of `text`; false past the limit, on the wake pipe, or on an error.
bool write_all(int fd, int wake, std::string_view text, WriteLimit limit) {
    while (!text.empty()) {
        auto n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) {
            text.remove_prefix(static_cast<std::size_t>(n));
            if (limit.renewed_by.count() > 0) limit.deadline = Clock::now() + limit.renewed_by;
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit.deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd fds[2] = {{fd, POLLOUT, 0}, {wake, POLLIN, 0}};
        int r = ::poll(fds, 2, static_cast<int>(std::min<long long>(left, 60'000)));
        if (r < 0 && errno != EINTR) return false;
        if (r > 0 && fds[1].revents) return false;
    }
    return true;
}

// Refusals made and not yet written, at most about this much.
constexpr std::size_t kRefusalBuffer = 64 * 1024;

}  // namespace

BridgeError all_places_taken() {
    return BridgeError{BridgeErrorCode::rate_limited, std::string(kAllPlacesTaken), 1,
                       std::string(kAllPlacesTakenHint), {}};
}

namespace {

// Walks a message without building it: the id of each request of it, a
// batch element by element, as each one's object closes.
class RequestIds final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit RequestIds(const std::function<bool(const nlohmann::json&)>& each) : each_(each) {}

    bool null() override { return value(nullptr); }
    bool boolean(bool v) override { return value(v); }
    bool number_integer(number_integer_t v) override { return value(v); }
    bool number_unsigned(number_unsigned_t v) override { return value(v); }
    bool number_float(number_float_t v, const string_t&) override { return value(v); }
    bool string(string_t& v) override { return value(v); }
    bool binary(binary_t&) override { return value(nullptr); }
    bool start_object(std::size_t) override {
        open(true);
        return true;
    }
    bool end_object() override {
        const bool message = depth_ == message_depth_;
        --depth_;
        key_.clear();
        if (!message) return true;
        const bool request = method_ && id_;
        method_ = false;
        auto id = std::exchange(id_, std::nullopt);
        return !request || each_(*id);
    }
    bool start_array(std::size_t) override {
        open(false);
        return true;
    }
    bool end_array() override {
        --depth_;
        key_.clear();
        return true;
    }
    bool key(string_t& k) override {
        key_ = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    void open(bool object) {
        // The message is the whole text, or each element of a batch.
        if (depth_ == 0) message_depth_ = object ? 1 : 2;
        // An object or array is neither a method name nor an id.
        if (depth_ == message_depth_) value(nullptr);
        ++depth_;
        if (object && depth_ == message_depth_) {
            method_ = false;
            id_.reset();
        }
        key_.clear();
    }
    bool value(const nlohmann::json& v) {
        if (depth_ == message_depth_) {
            // A key given twice counts as its last value, as when parsed whole.
            if (key_ == "method") method_ = v.is_string();
            if (key_ == "id") id_ = request_id(v) ? std::optional(v) : std::nullopt;
        }
        key_.clear();
        return true;
    }
    const std::function<bool(const nlohmann::json&)>& each_;
    std::size_t depth_ = 0, message_depth_ = 1;
    bool method_ = false;
    std::optional<nlohmann::json> id_;
    std::string key_;
};

}  // namespace

bool for_each_request_id(std::string_view text, const std::function<bool(const nlohmann::json& id)>& each) {
    // Checked whole first: text that isn't JSON gets no answer at all, not
    // answers up to where it breaks.
    if (!nesting_within(text, base::json::max_depth) || !nlohmann::json::accept(text)) return true;
    RequestIds walker(each);
    return nlohmann::json::sax_parse(text.begin(), text.end(), &walker);
}

std::vector<nlohmann::json> reject_requests(std::string_view text, int code, std::string_view message,
                                            const std::optional<nlohmann::json>& data) {
    std::vector<nlohmann::json> out;
    nlohmann::json error = {{"code", code}, {"message", message}};
    if (data) error["data"] = *data;
    for_each_request_id(text, [&](const nlohmann::json& id) {
        out.push_back({{"jsonrpc", "2.0"}, {"id", id}, {"error", error}});
        return true;
    });
    return out;
}

SocketServer::SocketServer(LocalListener listener, const AgentHost& host, SocketLimits limits)
    : listener_(std::move(listener)), host_(host), limits_(limits) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) == 0) {
        wake_read_ = OwnedFd(fds[0]);
        wake_write_ = OwnedFd(fds[1]);
    }
}

SocketResult<std::unique_ptr<SocketServer>> SocketServer::start(const std::filesystem::path& folder,
                                                                std::string_view name, const AgentHost& host,
                                                                SocketLimits limits) {
    auto listener = listen_local_socket(folder, name);
    if (!listener) return std::unexpected(listener.error());
    std::unique_ptr<SocketServer> server(new SocketServer(std::move(*listener), host, limits));
    if (!server->wake_read_) return std::unexpected(SocketError{SocketFailure::io, "no wake pipe", errno});
    server->acceptor_ = std::thread([s = server.get()] { s->accept_loop(); });
    return server;
}

SocketServer::~SocketServer() { stop(); }

void SocketServer::stop() {
    if (!stopping_.exchange(true)) {
        connection_slots_.wake();
        large_line_slots().wake();
        answers_changed_.notify_all();
        char b = 1;
        (void)!::write(wake_write_.get(), &b, 1);
        std::lock_guard lock(mutex_);
        for (auto& [id, c] : connections_) ::shutdown(c.fd, SHUT_RDWR);
    }
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<Worker> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& w : workers) w.thread.join();
}

std::size_t SocketServer::close_inactive(const std::set<std::string>& active_ids) {
    std::size_t closed = 0;
    std::lock_guard lock(mutex_);
    for (auto& [id, c] : connections_)
        if (c.client_id && !active_ids.contains(*c.client_id)) {
            ::shutdown(c.fd, SHUT_RDWR);
            ++closed;
        }
    return closed;
}

void SocketServer::accept_loop() {
    int failures = 0;
    // Set once a client found every place taken: the next ones are told at
    // once, until a place is free again.
    bool full = false;
    while (!stopping_.load()) {
        pollfd fds[2] = {{listener_.fd(), POLLIN, 0}, {wake_read_.get(), POLLIN, 0}};
        int r = ::poll(fds, 2, -1);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 || fds[1].revents) break;
        // Past the limit a client waits in the queue, unread, a short while
        // for a connection to end; then it is told Orvane is busy.
        auto connection_slot = connection_slots_.try_take();
        if (!connection_slot && !full) {
            const auto give_up = Clock::now() + limits_.place_wait;
            connection_slot = connection_slots_.take([&] { return stopping_.load() || Clock::now() >= give_up; },
                                                     std::chrono::milliseconds(50));
        }
        if (stopping_.load()) break;
        full = !connection_slot;
        auto peer = listener_.accept_same_user();
        if (!peer) {
            if (peer.error().failure == SocketFailure::foreign_peer) continue;
            if (peer.error().os_code == EINTR || peer.error().os_code == EAGAIN) continue;
            // Out of descriptors and the like: a pause, then again; ten in a
            // row and the server gives up and says so.
            ++failures;
            host_.log.warn("agent bridge: a connection couldn't be accepted",
                           {{"kind", peer.error().message}, {"failures", failures}});
            if (failures >= 10) {
                std::lock_guard lock(mutex_);
                problem_ = "Orvane's private connection for agents stopped working. Turn agent connections off and on "
                           "again; if that doesn't help, restart your computer.";
                break;
            }
            pollfd wake = {wake_read_.get(), POLLIN, 0};
            if (::poll(&wake, 1, 100) > 0) break;
            continue;
        }
        failures = 0;
        if (!connection_slot) {
            tell_busy(peer->get());
            continue;
        }
        auto admission_slot = admission_slots_.try_acquire();
        if (!admission_slot) continue;  // the peer's end closes with `peer`
        std::lock_guard lock(mutex_);
        if (stopping_.load()) break;
        // Threads of connections that ended are joined as new ones come.
        std::erase_if(workers_, [](Worker& w) {
            if (!w.done->load()) return false;
            w.thread.join();
            return true;
        });
        const auto id = next_id_++;
        connections_[id] = Connection{peer->get(), std::nullopt};
        auto done = std::make_shared<std::atomic<bool>>(false);
        workers_.push_back({std::thread([this, fd = std::move(*peer), id, done, slot = std::move(*connection_slot),
                                         admission = std::move(*admission_slot)]() mutable {
                                serve(std::move(fd), id, std::move(admission));
                                slot.release();
                                done->store(true);
                            }),
                            done});
    }
    alive_.store(false);
}

SocketServer::AnswerPlace SocketServer::try_take_answer_place(const std::string& client_id) {
    std::lock_guard lock(answers_mutex_);
    auto& held = large_answers_[client_id];
    if (held >= kSocketLargeAnswersPerClient) return nullptr;
    ++held;
    return AnswerPlace(this, [this, client_id](void*) {
        {
            std::lock_guard lock(answers_mutex_);
            if (auto it = large_answers_.find(client_id); it != large_answers_.end() && --it->second == 0)
                large_answers_.erase(it);
        }
        answers_changed_.notify_all();
    });
}

SocketServer::AnswerPlace SocketServer::take_answer_place(const std::string& client_id,
                                                          const std::function<bool()>& give_up) {
    for (;;) {
        if (auto place = try_take_answer_place(client_id)) return place;
        if (give_up()) return nullptr;
        std::unique_lock lock(answers_mutex_);
        answers_changed_.wait_for(lock, std::chrono::milliseconds(500));
    }
}

void SocketServer::tell_busy(int fd) {
    // One line the socket takes at once, its id unknown as nothing is read;
    // what the client sent is dropped before the close, so it gets the line
    // rather than a reset.
    const auto line = mcp_json_text({{"jsonrpc", "2.0"},
                                     {"id", nullptr},
                                     {"error",
                                      {{"code", -32001},
                                       {"message", kAllPlacesTaken},
                                       {"data", bridge_error_to_json(all_places_taken())}}}}) +
                      "\n";
    (void)!::send(fd, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(fd, SHUT_WR);
    char drop[8192];
    while (::recv(fd, drop, sizeof drop, MSG_DONTWAIT) > 0) {
    }
}

SocketServer::Share SocketServer::take_share(std::uint64_t id, const std::string& client_id) {
    std::lock_guard lock(mutex_);
    auto it = connections_.find(id);
    if (it == connections_.end()) return Share::closed;
    // One agent's connections, a program reconnecting in a loop say, never
    // take the places the other agents need: an agent holding none is
    // always served, and the others together leave places for it, each
    // to a share that shrinks as more agents connect.
    std::size_t served = 0, busy = 0, held = 0;
    std::set<std::string_view> agents;
    for (const auto& [other, c] : connections_) {
        if (!c.client_id) continue;
        ++held;
        if (!c.busy) agents.insert(*c.client_id);
        if (c.client_id == client_id) ++(c.busy ? busy : served);
    }
    constexpr auto room = kSocketConnectionSlots - kSocketNewcomerPlaces;
    const auto agent_share =
        std::min(kSocketClientShare, std::max<std::size_t>(1, room / (agents.size() + (served == 0 ? 1 : 0))));
    const auto share = served == 0 || (served < agent_share && held < room) ? Share::served
                       : busy < kSocketBusyLingers && held < room           ? Share::busy
                                                                            : Share::closed;
    if (share != Share::closed) {
        it->second.client_id = client_id;
        it->second.busy = share == Share::busy;
    }
    return share;
}

void SocketServer::linger_refused(int fd, const BridgeError& refused) {
    // A refusal isn't the session's own line: its keys go in sorted order,
    // the error the same in each, written once.
    const auto error = mcp_json_text(
        {{"code", -32001}, {"message", refused.message}, {"data", bridge_error_to_json(refused)}});
    LastActivity activity(Clock::now());
    // The process's large-line permits are for served agents: a refused
    // client's longer line is skipped to its line feed, unanswered.
    McpLineCutter cutter(activity, nullptr);
    std::vector<McpLine> lines;
    char buffer[8192];
    // Fixed: neither lines arriving nor answers taken move it.
    const auto linger_end = Clock::now() + limits_.linger;
    // Answers go out as they are made, a batch's thousands never all held.
    std::string out;
    bool open = true;
    const auto flush = [&] {
        open = open && write_all(fd, wake_read_.get(), out, {linger_end});
        out.clear();
        return open;
    };
    while (open && wait_readable(fd, wake_read_.get(), linger_end) == 1) {
        auto n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        const auto used = cutter.feed({buffer, static_cast<std::size_t>(n)}, Clock::now(), lines);
        for (auto& l : lines) {
            for_each_request_id(l.text, [&](const nlohmann::json& id) {
                out += "{\"error\":" + error + ",\"id\":" + mcp_json_text(id) + ",\"jsonrpc\":\"2.0\"}\n";
                return out.size() < kRefusalBuffer || flush();
            });
            if (!open) break;
        }
        lines.clear();
        if (!out.empty()) flush();
        if (used < static_cast<std::size_t>(n)) break;
    }
}

void SocketServer::serve(OwnedFd fd, std::uint64_t id, ipc::AsyncSemaphore::Permit admission) {
    const int wake = wake_read_.get();
    // The token line, a byte at a time, so the first MCP line stays unread.
    std::string line;
    line.reserve(kTokenLength);
    bool too_long = false, got = false;
    const auto handshake_end = Clock::now() + limits_.handshake;
    while (!got) {
        if (wait_readable(fd.get(), wake, handshake_end) != 1) break;
        char b;
        auto n = ::recv(fd.get(), &b, 1, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (b == '\n') {
            got = true;
        } else if (line.size() < 256) {
            line.push_back(b);
        } else {
            too_long = true;
        }
    }
    auto forget = [&] {
        std::lock_guard lock(mutex_);
        connections_.erase(id);
    };
    if (!got) {
        sodium_memzero(line.data(), line.size());
        forget();
        return;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::optional<std::string> token = too_long ? std::string() : line;
    sodium_memzero(line.data(), line.size());
    auto gate = check_agent_access(host_, AgentCaller{token, BridgeTransport::pipe, false});
    if (auto* refused = std::get_if<BridgeError>(&gate)) {
        linger_refused(fd.get(), *refused);
        if (token) sodium_memzero(token->data(), token->size());
        forget();
        return;
    }
    const auto& client_id = std::get<AdmittedClient>(gate).record.id;
    const auto share = take_share(id, client_id);
    if (share != Share::served) {
        // Told it is busy, the connection keeps its admission place while it
        // lingers: so a few of them at most, the rest closed at once.
        if (share == Share::busy)
            linger_refused(fd.get(), refuse_logged(host_, "connect", client_id,
                                                   BridgeError{BridgeErrorCode::rate_limited,
                                                               std::string(kTooManyConnections), 1,
                                                               std::string(kTooManyConnectionsHint), {}}));
        if (token) sodium_memzero(token->data(), token->size());
        forget();
        return;
    }
    admission.release();
    log_served_connection(host_, client_id);
    std::atomic<bool> ended{false};
    McpServiceOptions options;
    options.transport = BridgeTransport::pipe;
    options.session_token = token;
    if (auto peer = peer_credentials(fd.get())) options.program = connecting_program_name(peer->pid);
    options.token_refused = [&ended] { ended.store(true); };
    const auto handlers = bridge_mcp_handlers(host_, std::move(options));
    McpLineSession session(handlers);

    LastActivity activity(Clock::now());
    // A permit waited for is handed to the cutter when it asks again. Only
    // an agent that may import reads a file-sized line: another's is skipped
    // and never holds a permit.
    std::optional<LargeLinePermit> waited;
    // One of the agent's places for answers to file-sized lines, taken with
    // the permit and kept until the answer is written: an agent that reads
    // none of them holds two, its further ones not even built.
    AnswerPlace line_place;
    McpLineCutter cutter(activity, [&]() -> std::optional<LargeLinePermit> {
        if (!token_grants(host_, token, db::AgentScope::import)) {
            waited.reset();
            return std::nullopt;
        }
        if (waited) return std::exchange(waited, std::nullopt);
        if (!line_place) line_place = try_take_answer_place(client_id);
        if (!line_place) return LargeLinePermit{};
        auto slot = large_line_slots().try_take();
        return slot ? large_line_permit(std::move(*slot)) : LargeLinePermit{};
    });
    // Its skipped import is answered, once read to its end, as refused.
    cutter.answer_skipped_imports();
    // The connection gives up waiting for a permit when the bridge stops or
    // the connection is closed; a client that only ended its sending still
    // waits for its answers.
    const auto closed = [&] {
        if (stopping_.load()) return true;
        pollfd p = {fd.get(), 0, 0};
        return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)) != 0;
    };
    std::vector<McpLine> lines;
    char buffer[8192];
    std::string_view pending;
    const auto answer = [&] {
        for (auto& l : lines) {
            const auto place = l.permit ? std::exchange(line_place, nullptr) : nullptr;
            auto reply = session.take(l.text);
            // Built, the answer needs the permit no more: a client slow to
            // read it doesn't hold another agent's import, only its own
            // place until it is written.
            if (l.permit) {
                l.permit.release();
                // What building it took goes back to the system now, not
                // whenever this connection's thread allocates again.
                ::malloc_trim(0);
            }
            if (reply.line) {
                reply.line->push_back('\n');  // in place: an answer of megabytes isn't copied
                if (!write_all(fd.get(), wake, *reply.line, {Clock::now() + limits_.write, limits_.write})) ended.store(true);
            }
            if (reply.close) ended.store(true);
            if (ended.load()) break;
        }
        lines.clear();
        // A file-sized line skipped or cut keeps no place.
        if (!cutter.large_line_deadline() && !cutter.waiting_for_permit()) line_place.reset();
    };
    bool input_over = false;
    while (!ended.load()) {
        if (pending.empty()) {
            // A client that starts a file-sized line and stalls does not keep
            // its buffer for the whole idle time.
            auto until = activity.idle_deadline(limits_.idle);
            if (auto large = cutter.large_line_deadline(); large && *large < until) until = *large;
            if (wait_readable(fd.get(), wake, until) != 1) break;
            auto n = ::recv(fd.get(), buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                input_over = n == 0;
                break;
            }
            pending = {buffer, static_cast<std::size_t>(n)};
        }
        pending.remove_prefix(cutter.feed(pending, Clock::now(), lines));
        if (cutter.timed_out(Clock::now())) break;
        answer();
        if (cutter.waiting_for_permit()) {
            // The rest stays unread until one of the agent's answers is
            // taken and one of the process's permits is free.
            if (!line_place) line_place = take_answer_place(client_id, closed);
            if (!line_place) break;
            auto slot = large_line_slots().take(closed, std::chrono::milliseconds(500));
            if (!slot) break;
            waited = large_line_permit(std::move(*slot));
        }
    }
    // The last line may come without its line feed.
    if (input_over && !ended.load())
        if (auto last = cutter.finish(Clock::now())) {
            lines.push_back(std::move(*last));
            answer();
        }
    if (token) sodium_memzero(token->data(), token->size());
    forget();
}

}  // namespace orvane::bridge
