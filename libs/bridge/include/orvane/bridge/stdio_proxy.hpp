// Stdio mode: an AI tool starts the program with --mcp-stdio --client <id>;
// the proxy finds that client's token, connects to the running instance's
// local socket (checked to be this user's copy of this program), sends the
// token line and relays lines both ways. Without a token or a server, every
// request the tool sends is answered with the reason. Blocking; the main
// thread runs it.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/platform/credential_store.hpp"

namespace orvane::bridge {

inline constexpr std::string_view kNoValidClient =
    "Orvane - To Do was started with --mcp-stdio but without a valid --client <id>. Use the setup that Settings > "
    "Agent connections shows.";

// The proxy's own answers when it cannot relay.
inline constexpr std::string_view kProxyNotRunning =
    "Orvane isn't running. Open Orvane - To Do on this computer and unlock it, then try again. Agent connections "
    "must be on, with this agent added, in Settings > Agent connections.";
// Names the folder looked in instead.
std::string proxy_no_runtime_folder(const std::filesystem::path& looked_in);
inline constexpr std::string_view kProxySomethingElse =
    "Something other than Orvane - To Do is answering on Orvane's private connection, so nothing was sent to it. "
    "Restart the computer, then open Orvane - To Do.";
inline constexpr std::string_view kProxyNoKey =
    "This computer has no key saved for this connection. In Orvane - To Do, open Settings > Agent connections and add "
    "the agent again.";

// The file store earlier versions kept agent tokens in, in the user's config
// folder: still read, and cleared as tokens are replaced or removed. The
// developer sandbox keeps its tokens there, away from the login keyring.
std::filesystem::path agent_credential_folder();

// {"command", "args", "env"} an AI tool starts the proxy with.
nlohmann::json stdio_launch_spec(std::string_view client_id);

struct RelayEnd {
    // The server ended before its first answer, or said it had no place
    // for this client, while the tool's input was still open: what the
    // tool had sent (its first MiB), none of it answered.
    std::optional<std::string> unanswered;
};
// Copies `input` to the connected socket `sock` and `sock` to `output`, both
// at once, until either direction ends; the other is then abandoned and the
// socket shut both ways. The descriptors stay open.
RelayEnd relay_both_ways(int input, int output, int sock);

// The exit code; no client id: the arguments named no valid client.
int run_stdio_proxy(const std::optional<std::string>& client_id);

}  // namespace orvane::bridge
