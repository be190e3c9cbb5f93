// The agent bridge of one run: whether agent connections are on, the
// loopback HTTP listener brought in line with the settings and the active
// clients, the status the page shows, and the page's client commands. It
// starts once the database is open and stops before an erase or at exit.
// Any thread; the listener's work runs on the runtime.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/bridge/agent_requests.hpp"
#include "orvane/bridge/export_keys.hpp"
#include "orvane/bridge/http_server.hpp"
#include "orvane/bridge/socket_server.hpp"
#include "orvane/commands/bridge_control.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/platform/credential_store.hpp"

namespace orvane::bridge::ops {
class WindowRelay;
}
namespace orvane::bridge::detail {
class ReadRelay;
}
namespace orvane::bridge::setup {
class ForgetAgentsThread;
}

namespace orvane::bridge {

struct BridgeOptions {
    std::string instance;                       // bridge_instance_name
    bool data_dir_overridden = false;           // picks the port range
    std::optional<std::filesystem::path> index; // the client index file
    platform::CredentialStore* credentials = nullptr;  // required
    // Where earlier versions kept tokens; none: nowhere else.
    platform::CredentialStore* earlier_credentials = nullptr;
    const ToolCatalogue* tools = nullptr;       // the whole catalogue when null
    HttpLimits http_limits;
    // The local socket's folder; none: no socket.
    std::optional<std::filesystem::path> socket_folder;
    // The vault's export identities for .orvane files; none: agents can't
    // open or make them. Outlives the service.
    const ExportKeys* export_keys = nullptr;
};

// The 16 ports tried for the HTTP listener, from the socket's name.
std::vector<std::uint16_t> http_port_candidates(std::string_view socket_name, bool overridden);
// The saved port text when it lies in the instance's range.
std::optional<std::uint16_t> saved_port_in_range(std::string_view text, bool overridden);

class BridgeService final : public commands::BridgeControl {
public:
    BridgeService(commands::Context& context, BridgeOptions options);
    ~BridgeService() override;

    // Once the database is installed: decides whether connections are on.
    void start();
    void stop();
    // Before an erase: stops, deletes every client with its activity and
    // waiting requests, then removes every kept token of this installation,
    // the index's and the database's clients alike.
    void stop_and_forget_clients();
    // Brings the HTTP listener in line with the settings and clients.
    void apply(const db::Database& database);

    ipc::Outcome<std::string> set_enabled(const db::Database& database, const nlohmann::json& args,
                                          const commands::ProveUser& prove) override;
    ipc::Outcome<std::string> set_http_enabled(const db::Database& database, const nlohmann::json& args,
                                               const commands::ProveUser& prove) override;
    ipc::Outcome<std::string> create_client(const db::Database& database, const nlohmann::json& args,
                                            const commands::ProveUser& prove) override;
    ipc::Outcome<std::string> list_clients(const db::Database& database) override;
    ipc::Outcome<std::string> revoke_client(const db::Database& database, const nlohmann::json& args) override;
    ipc::Outcome<std::string> resume_client(const db::Database& database, const nlohmann::json& args,
                                            const commands::ProveUser& prove) override;
    ipc::Outcome<std::string> show_http_key(const db::Database& database, const nlohmann::json& args,
                                            const commands::ProveUser& prove) override;
    ipc::Outcome<std::string> set_permissions(const db::Database& database, const nlohmann::json& args,
                                              const commands::ProveUser& prove) override;
    ipc::Outcome<std::string> set_lists(const db::Database& database, const nlohmann::json& args,
                                        const commands::ProveUser& prove) override;
    // In request_decisions.cpp.
    ipc::Outcome<std::string> list_confirmations(const db::Database& database) override;
    ipc::Outcome<std::string> deny_confirmation(const db::Database& database, const nlohmann::json& args) override;
    ipc::Outcome<std::string> approve_confirmation(const db::Database& database, const nlohmann::json& args) override;
    // In undo/activity_commands.cpp.
    ipc::Outcome<std::string> list_activity(const db::Database& database, const nlohmann::json& args) override;
    ipc::Outcome<std::string> undo_activity(const db::Database& database, const nlohmann::json& args) override;
    ipc::Outcome<std::string> undo_batch(const db::Database& database, const nlohmann::json& args) override;
    // In setup/setup_commands.cpp.
    ipc::Outcome<std::string> detect_tools() override;
    ipc::Outcome<std::string> register_tool(const db::Database& database, const nlohmann::json& args) override;
    ipc::Outcome<std::string> open_claude_plugin() override;
    // A revoked client's entry out of the desktop apps now; none: the ones
    // remembered from before.
    void forget_in_desktop_apps(const db::Database& database, const std::optional<std::string>& revoked);

private:
    bool available() const;
    ipc::Outcome<std::string> status(const db::Database& database);
    nlohmann::ordered_json http_status(const db::Database& database);
    // Whether the last start failed on a saved port another program holds;
    // the answer is given once.
    bool stop_http();
    // `taken_before`: the flag a stop just before this one gave.
    ipc::Outcome<void> switch_http_off(const db::Database& database, bool taken_before = false);
    void apply_socket(const std::optional<std::set<std::string>>& active);
    void build_forget_thread();
    // A timer on the runtime that writes the refusals held back in minutes
    // over by `at`, unless the service has gone by then.
    void write_refusals_at(SteadyTime at);

    commands::Context& context_;
    BridgeOptions options_;
    base::Logger log_;
    BadTokenState bad_tokens_;
    RequestWindows windows_;
    LastUsedTouches touches_;
    RefusalLog refusals_;
    struct Alive {
        std::mutex mutex;
        bool alive = true;
    };
    std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
    RecentZoneName zone_name_;
    ConnectionSightings sightings_;
    // Tells the page what agents changed; before the catalogue that uses it.
    std::unique_ptr<ops::WindowRelay> relay_;
    std::unique_ptr<detail::ReadRelay> reads_;
    // Takes revoked agents out of desktop apps again while one runs.
    std::unique_ptr<setup::ForgetAgentsThread> forget_;
    std::unique_ptr<ToolCatalogue> own_tools_;
    AgentHost host_;
    std::atomic<bool> running_{false};
    std::atomic<std::uint64_t> switched_off_{0};
    std::atomic<std::uint64_t> http_switched_off_{0};
    std::mutex client_writes_;
    std::mutex http_mutex_;
    std::unique_ptr<HttpListener> http_;
    std::optional<std::string> http_problem_;
    bool http_saved_port_taken_ = false;
    std::mutex socket_mutex_;
    std::unique_ptr<SocketServer> socket_;
    std::optional<std::string> socket_problem_;
};

}  // namespace orvane::bridge
