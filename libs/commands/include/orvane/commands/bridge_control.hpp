// What the page's agent-connection commands ask of the agent bridge, as an
// interface the bridge fills (it lives above this library). The commands
// refuse while the database is closed and prove the user before they call
// here; each call gets the open database and a way to prove the user for a
// given reason. Implementations are safe from any thread and block.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/db/database.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::commands {

// Proves the user for the reason id (a passcode, Hello, or nothing when no
// unlock method is set up), or answers the verifier's refusal.
using ProveUser = std::function<ipc::Outcome<void>(std::string_view reason_id)>;

class BridgeControl {
public:
    virtual ~BridgeControl() = default;
    // Each answers the reply's JSON text; `args` are the page's arguments.
    virtual ipc::Outcome<std::string> set_enabled(const db::Database& database, const nlohmann::json& args,
                                                  const ProveUser& prove) = 0;
    virtual ipc::Outcome<std::string> set_http_enabled(const db::Database& database, const nlohmann::json& args,
                                                       const ProveUser& prove) = 0;
    virtual ipc::Outcome<std::string> create_client(const db::Database& database, const nlohmann::json& args,
                                                    const ProveUser& prove) = 0;
    virtual ipc::Outcome<std::string> list_clients(const db::Database& database) = 0;
    virtual ipc::Outcome<std::string> revoke_client(const db::Database& database, const nlohmann::json& args) = 0;
    virtual ipc::Outcome<std::string> resume_client(const db::Database& database, const nlohmann::json& args,
                                                    const ProveUser& prove) = 0;
    virtual ipc::Outcome<std::string> show_http_key(const db::Database& database, const nlohmann::json& args,
                                                    const ProveUser& prove) = 0;
    // Proving the user only when the client may do or reach more than before.
    virtual ipc::Outcome<std::string> set_permissions(const db::Database& database, const nlohmann::json& args,
                                                      const ProveUser& prove) = 0;
    virtual ipc::Outcome<std::string> set_lists(const db::Database& database, const nlohmann::json& args,
                                                const ProveUser& prove) = 0;
    // The requests agents left waiting for the user: their cards, and the
    // user's answer to one (`args` holds its `id`).
    virtual ipc::Outcome<std::string> list_confirmations(const db::Database& database) = 0;
    virtual ipc::Outcome<std::string> deny_confirmation(const db::Database& database, const nlohmann::json& args) = 0;
    virtual ipc::Outcome<std::string> approve_confirmation(const db::Database& database,
                                                           const nlohmann::json& args) = 0;
    // What agents did, a page at a time, and the user's Undo of it.
    virtual ipc::Outcome<std::string> list_activity(const db::Database& database, const nlohmann::json& args) = 0;
    virtual ipc::Outcome<std::string> undo_activity(const db::Database& database, const nlohmann::json& args) = 0;
    virtual ipc::Outcome<std::string> undo_batch(const db::Database& database, const nlohmann::json& args) = 0;
    // The AI tools on this computer, and Orvane's setup in one of them.
    virtual ipc::Outcome<std::string> detect_tools() = 0;
    virtual ipc::Outcome<std::string> register_tool(const db::Database& database, const nlohmann::json& args) = 0;
    // The Claude desktop app opened on its page for adding Orvane's plug-in.
    virtual ipc::Outcome<std::string> open_claude_plugin() = 0;
};

}  // namespace orvane::commands
