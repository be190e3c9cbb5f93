// What every agent operation runs in: the request's context (the database
// acting as the client, the client, the relay to the page, the request's
// instant and day), the refusals it answers with, and the change notice
// sent after a commit. One request on one thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/clock.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/base/log.hpp"
#include "orvane/bridge/agent_tools.hpp"
#include "orvane/bridge/bridge_error.hpp"
#include "orvane/bridge/export_keys.hpp"
#include "orvane/db/database.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::bridge::ops {

// One committed change as the page hears of it.
struct ChangeEntry {
    std::string client_id, client_name, action;
    std::optional<std::string> batch_id;
    std::int64_t activity_id = 0;
    bool can_undo = false;
    friend bool operator==(const ChangeEntry&, const ChangeEntry&) = default;
};

// Where committed agent writes are told to the page's relay.
class ChangeSink {
public:
    virtual ~ChangeSink() = default;
    virtual void wake() = 0;
    virtual void confirmation_waiting(const db::AgentConfirmation& request) = 0;
    virtual bool is_live() const = 0;
    virtual void push_changes(std::vector<ChangeEntry> entries) = 0;
};

// While no window relay is set up.
class NullChangeSink final : public ChangeSink {
public:
    void wake() override {}
    void confirmation_waiting(const db::AgentConfirmation&) override {}
    bool is_live() const override { return false; }
    void push_changes(std::vector<ChangeEntry>) override {}
};

struct OpContext {
    db::Database database;  // acting as the client
    const db::ApiClient& client;
    ChangeSink& sink;
    domain::Timestamp now;
    domain::CivilDate today;
    const base::TimeZoneProvider& zones;
    const base::Clock& clock;
    base::Logger log;
    // The activity rows this request wrote, for the change notice.
    std::vector<std::int64_t> written;
    // None: this connection can't open or seal .orvane files.
    const ExportKeys* keys = nullptr;
};

using OpResult = std::variant<nlohmann::json, BridgeError>;

inline constexpr std::string_view kInboxId = "00000000-0000-4000-8000-000000000001";
inline constexpr std::string_view kAgentDevice = "agent-api";

// The kind's default message; INTERNAL waits 2 seconds.
BridgeError new_agent_error(BridgeErrorCode code);
// VALIDATION naming one field.
BridgeError field_error(std::string_view field, std::string_view message);
// VALIDATION on a client_request_id an earlier, different request used.
BridgeError request_id_used_elsewhere();
// INTERNAL for a stored request that no longer reads: nothing was changed.
BridgeError unreadable_request();
// Store failures of writes: not-found and share-role refusals pass as such,
// everything else is INTERNAL.
BridgeError bridge_write_error(const base::Logger& log, const db::DbError& e);
// Store failures of reads: INTERNAL, logged.
BridgeError bridge_read_failed(const base::Logger& log, const db::DbError& e);
bool is_retryable(const BridgeError& e);
// "VALIDATION", "NOT_FOUND", ... back to the kind; none for another text.
std::optional<BridgeErrorCode> code_from_text(std::string_view text);

// The client's list allow-list as the store takes it.
db::AgentLists client_lists(const db::ApiClient& client);
bool client_may_use_list(const db::ApiClient& client, const std::optional<base::Uuid>& list_id);

// Sent after a commit that changed data: the rows this request wrote,
// read back by their ids, to the page's relay; then the relay is woken.
void notify_window(OpContext& ctx);

bool can_undo_action(std::string_view action);

}  // namespace orvane::bridge::ops
