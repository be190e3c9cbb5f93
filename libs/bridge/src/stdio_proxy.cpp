/*
 * Relays a tool's standard input and output to the bridge's local socket, and answers the tool's
 * requests itself with errors when the bridge can't serve it. run_stdio_proxy connects first,
 * reads the client's token only then, sends it as the first line and hands the socket to
 * relay_both_ways, which copies each direction on its own thread. If the relay ends with nothing
 * answered, the bytes kept so far go to refuse_all, which then carries on with standard input. A
 * refusal returns 1, a finished relay 0.
 */
#include "orvane/bridge/stdio_proxy.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <iostream>
#include <thread>
#include <vector>

#include <sodium.h>

#include "orvane/bridge/agent_json.hpp"
#include "orvane/bridge/agent_token.hpp"
#include "orvane/bridge/client_index.hpp"
#include "orvane/bridge/instance_name.hpp"
#include "orvane/bridge/local_socket.hpp"
#include "orvane/bridge/mcp_lines.hpp"
#include "orvane/bridge/mcp_protocol.hpp"
#include "orvane/bridge/socket_server.hpp"

namespace orvane::bridge {

namespace {

constexpr std::size_t kRelayChunk = 65536;

// Uses write rather than send because standard output may be a pipe or a file, where send fails. A
// short write is carried on: if 10 of 25 bytes are taken, the next pass offers the remaining 15.
bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        auto n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool send_all(int fd, std::string_view text) {
    while (!text.empty()) {
        // MSG_NOSIGNAL turns a peer that has closed into an EPIPE error and a false return, where
        // SIGPIPE would by default end the process before it could answer the tool.
        auto n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Answers every request on standard input, after those of `already_read`,
// with `message` until it ends.
int refuse_all(std::string_view message, std::string_view already_read = {}) {
    LastActivity activity(std::chrono::steady_clock::now());
    McpLineCutter cutter(activity, [] {
        auto slot = large_line_slots().try_take();
        return slot ? large_line_permit(std::move(*slot)) : LargeLinePermit{};
    });
    std::vector<McpLine> lines;
    char buffer[8192];
    auto answer = [&](std::string_view text) {
        // A notification or text that isn't JSON yields no reply. A batch with ids 1 and 2 and one
        // notification gets two separate lines, not an array.
        for (const auto& r : reject_requests(text, -32000, message, std::nullopt))
            if (!write_all(STDOUT_FILENO, mcp_json_text(r) + "\n")) return false;
        return true;
    };
    const auto take = [&](std::string_view bytes) {
        cutter.feed(bytes, std::chrono::steady_clock::now(), lines);
        for (auto& l : lines)
            if (!answer(l.text)) return false;
        lines.clear();
        return true;
    };
    // The kept bytes pass through the same cutter as standard input, so a request cut off at the
    // end of already_read is completed by the first bytes read below.
    if (!take(already_read)) return 1;
    for (;;) {
        auto n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (!take({buffer, static_cast<std::size_t>(n)})) return 1;
    }
    // Input may end without a line feed, and the request left in the cutter is still owed an
    // answer.
    if (auto last = cutter.finish(std::chrono::steady_clock::now())) answer(last->text);
    return 1;
}

std::optional<std::string> client_token(std::string_view instance, std::string_view client_id, bool sandbox) {
    platform::FileCredentialStore earlier(agent_credential_folder());
    std::unique_ptr<platform::CredentialStore> kept;
    if (!sandbox) kept = platform::KeyringCredentialStore::for_this_user();
    // With a keyring, the file store is passed along as the earlier store; in the sandbox, or when
    // no keyring is to be had, the file store is the main one and there is no earlier one.
    AgentTokenStore store(kept ? *kept : earlier, std::string(instance), {}, kept ? &earlier : nullptr);
    auto read = store.read(client_id);
    // A failed read and a read that finds no token are treated alike; only the sandbox then tries
    // the environment.
    if (read && *read) return std::string((**read).view());
    if (sandbox)
        if (const char* env = std::getenv("ORVANE_TODO_TOKEN"); env && *env) return std::string(env);
    return std::nullopt;
}

bool dev_sandbox() {
    const char* v = std::getenv("ORVANE_DEV_SANDBOX");
    // Unset, empty and "0" mean off. Any other value turns it on, even "false".
    return v && *v && std::string_view(v) != "0";
}

}  // namespace

std::filesystem::path agent_credential_folder() {
    // An empty variable counts as unset, here and for HOME, so the result never becomes a path
    // relative to the working directory through an empty value.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::filesystem::path(config) / "orvane-todo" / "credentials";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/nonexistent") / ".config" / "orvane-todo" / "credentials";
}

std::string proxy_no_runtime_folder(const std::filesystem::path& looked_in) {
    return "Orvane - To Do can't be reached from here: XDG_RUNTIME_DIR isn't set where this agent runs, and " +
           looked_in.string() +
           ", where Orvane's private connection for agents would be, isn't this user's private folder. Start the "
           "AI tool from your desktop session, or set XDG_RUNTIME_DIR as your desktop session has it, then try "
           "again.";
}

nlohmann::json stdio_launch_spec(std::string_view client_id) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    nlohmann::json env = nlohmann::json::object();
    // The launched proxy works out its instance name from its own environment, so these settings
    // must travel with the command or it would look for another instance's socket. Unset and empty
    // ones are left out.
    for (const char* name : {"ORVANE_DATA_DIR", "ORVANE_DEV_SANDBOX"})
        if (const char* v = std::getenv(name); v && *v) env[name] = v;
    return {{"command", ec ? std::string("orvane-todo") : exe.string()},
            {"args", nlohmann::json::array({"--mcp-stdio", "--client", std::string(client_id)})},
            {"env", env}};
}

namespace {

// The server's line to a client it has no place for.
bool is_no_place_line(std::string_view first_bytes) {
    // Only a complete first line can match. The null id matters too: linger_refused answers with
    // the request's own id, so its refusals go on to the tool unchanged.
    const auto end = first_bytes.find('\n');
    if (end == std::string_view::npos) return false;
    const auto line = parse_agent_json(first_bytes.substr(0, end));
    return line.is_object() && line.contains("id") && line["id"].is_null() && line.contains("error") &&
           line["error"].is_object() && line["error"].value("message", "") == kAllPlacesTaken;
}

}  // namespace

RelayEnd relay_both_ways(int input, int output, int sock) {
    int wake[2] = {-1, -1};
    const bool wakeable = ::pipe2(wake, O_CLOEXEC) == 0;
    OwnedFd wake_read(wake[0]), wake_write(wake[1]);
    // What the tool sent until the server's first answer, for the proxy to
    // answer itself should none come.
    std::mutex kept_lock;
    std::string kept;
    bool answered = false;
    std::atomic<bool> input_over{false};
    std::thread up([&] {
        std::vector<char> buffer(kRelayChunk);
        for (;;) {
            // Without a wake pipe only the first entry is polled, and the second keeps its zero
            // revents, so the check below still holds.
            pollfd fds[2] = {{input, POLLIN, 0}, {wake_read.get(), POLLIN, 0}};
            const int ready = ::poll(fds, wakeable ? 2 : 1, -1);
            if (ready < 0 && errno == EINTR) continue;
            // The wake is checked before the read, so input that arrives at the same moment stays
            // unread for refuse_all.
            if (ready < 0 || fds[1].revents != 0) break;
            auto n = ::read(input, buffer.data(), buffer.size());
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) {
                input_over.store(true);
                break;
            }
            {
                std::lock_guard lock(kept_lock);
                // The size is tested before appending, so kept can pass kLineLimit by just under
                // one chunk: one byte below the limit, a full read still adds 65536.
                if (!answered && kept.size() < kLineLimit) kept.append(buffer.data(), static_cast<std::size_t>(n));
            }
            if (!send_all(sock, {buffer.data(), static_cast<std::size_t>(n)})) break;
        }
        // Either end abandons the other direction: the server's recv below
        // wakes, and no answer waits on a tool that has gone.
        ::shutdown(sock, SHUT_RDWR);
    });
    std::vector<char> buffer(kRelayChunk);
    bool first = true, no_place = false;
    for (;;) {
        auto n = ::recv(sock, buffer.data(), buffer.size(), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        const std::string_view got{buffer.data(), static_cast<std::size_t>(n)};
        // Only the first chunk is examined. A no-place line isn't written to the output, and
        // answered stays false, so the kept requests are handed back.
        if (std::exchange(first, false)) {
            if (is_no_place_line(got)) {
                no_place = true;
                break;
            }
            std::lock_guard lock(kept_lock);
            // Set under the same lock that empties kept, so the other thread can't append again
            // afterwards.
            answered = true;
            std::string().swap(kept);
        }
        if (!write_all(output, got)) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    RelayEnd end;
    // An empty kept is still handed over: the caller must go on to refuse requests the tool has
    // yet to send.
    const auto ended = [&] {
        std::lock_guard lock(kept_lock);
        // The tool ending its input is a plain end; the server ending first
        // without a word, or with no place, leaves the tool's requests to
        // the proxy.
        if (!input_over.load() && (no_place || !answered)) end.unanswered = std::move(kept);
    };
    if (!wakeable) {
        // Nothing can wake a read of the tool's input: it ends with the process.
        ended();
        up.detach();
        return end;
    }
    (void)!::write(wake_write.get(), "x", 1);
    // The wake byte ends a poll and the socket's shutdown ends a blocked send, so the join
    // returns. It comes before ended() so that input_over and kept are final.
    up.join();
    ended();
    return end;
}

int run_stdio_proxy(const std::optional<std::string>& client_id) {
    if (!client_id) return refuse_all(kNoValidClient);
    const bool sandbox = dev_sandbox();
    const auto instance = bridge_instance_name(sandbox, data_dir_override_from_env());
    auto folder = runtime_folder();
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Tested before ec, so when both fail the tool hears about the runtime folder, which its user
    // can put right.
    if (!folder) return refuse_all(proxy_no_runtime_folder(login_runtime_folder()));
    if (ec) return refuse_all(kProxyNotRunning);
    // Connected and checked before the token is read: a stranger on the
    // socket learns nothing, and a user with nothing running hears that first.
    auto connected = connect_checked(*folder / bridge_socket_name(instance, ::getuid()), self);
    if (!connected) {
        // A foreign peer or a permission error means something is there but isn't ours to use;
        // other failures, such as a refused connection, are reported as not running.
        const bool stranger = connected.error().failure == SocketFailure::foreign_peer ||
                              connected.error().os_code == EACCES || connected.error().os_code == EPERM;
        return refuse_all(stranger ? kProxySomethingElse : kProxyNotRunning);
    }
    auto token = client_token(instance, *client_id, sandbox);
    if (!token) {
        // Closed before answering: a tool may keep the proxy waiting for
        // ever, and the connection would hold one of the bridge's few places.
        *connected = OwnedFd{};
        return refuse_all(kProxyNoKey);
    }
    const int sock = connected->get();
    std::string line = *token + "\n";
    sodium_memzero(token->data(), token->size());
    const bool sent = send_all(sock, line);
    // Wiped before the result is looked at, so the failing path clears this second copy of the
    // token as well.
    sodium_memzero(line.data(), line.size());
    if (!sent) {
        *connected = OwnedFd{};
        return refuse_all(kProxyNotRunning);
    }
    auto end = relay_both_ways(STDIN_FILENO, STDOUT_FILENO, sock);
    *connected = OwnedFd{};
    // Not served at all: the tool hears why, as when nothing is running.
    if (end.unanswered) return refuse_all(kProxyNotRunning, *end.unanswered);
    return 0;
}

}  // namespace orvane::bridge
