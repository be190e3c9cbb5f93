// Which programs each agent client has connected from in this run, so the
// page hears of a client's first connection from each program once (at most
// eight programs a client), and the name of the program behind a socket
// peer. Any thread.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orvane::bridge {

struct ConnectedClient {
    std::string client_id;
    std::string client_name;
    std::optional<std::string> program;

    friend bool operator==(const ConnectedClient&, const ConnectedClient&) = default;
};

// {"client_id":…,"client_name":…,"program":… or null}, in that order.
std::string connected_client_payload(const ConnectedClient& client);

struct LastConnection {
    std::chrono::system_clock::time_point at;
    std::optional<std::string> program;
};

class ConnectionSightings {
public:
    static constexpr std::size_t kProgramsPerClient = 8;

    // The record to announce, or none when this was seen before; an
    // announced one is the client's last connection from then on.
    std::optional<ConnectedClient> note(const std::string& client_id, const std::string& client_name,
                                        const std::optional<std::string>& program,
                                        std::chrono::system_clock::time_point at = {});
    std::optional<LastConnection> last(const std::string& client_id) const;
    void forget(const std::string& client_id);

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<std::optional<std::string>>, std::less<>> seen_;
    std::map<std::string, LastConnection, std::less<>> last_;
};

// The file name of a program path (control characters left out, at most
// 64 characters, trimmed), or none.
std::optional<std::string> program_display_name(const std::string& path);
// The program behind a peer: its executable's file name, or, when the peer
// runs this very executable (the stdio proxy), that of the program that
// started it. None when it can't be told or the parent's id was reused.
std::optional<std::string> connecting_program_name(pid_t pid);

}  // namespace orvane::bridge
