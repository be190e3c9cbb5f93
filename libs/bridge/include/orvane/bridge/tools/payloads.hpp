// What a request waiting for the user keeps, and how it is read back when
// the page shows it or the user approves it. Read without the argument
// frame: a payload that does not read is an unreadable request, never a
// guess. Ids are written lower-case hyphenated and read in any of the four
// UUID text forms. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/result.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/bridge/tools/other_args.hpp"

namespace orvane::bridge::tools {

// Why a stored payload can't be read; never shown to an agent.
struct PayloadError {
    std::string text;
};
template <class T>
using PayloadRead = base::Result<T, PayloadError>;

enum class ShareEffect { gains, loses, group_ends, tasks };

struct ShareChange {
    ShareEffect effect = ShareEffect::gains;
    std::optional<std::string> list_id;
    std::optional<std::string> list;
    std::optional<std::string> group_id;
    std::optional<std::string> from;
};
// The same change: effect, group and list (by id, else by name); `from` takes no part.
bool same_share_change(const ShareChange& a, const ShareChange& b);

struct DeleteListPayload {
    base::Uuid list_id;
    base::Uuid move_tasks_to;
    std::vector<ShareChange> sharing;
};
struct ExportPlainPayload {
    ExportFormat format = ExportFormat::csv;
};
struct SharePayload {
    std::string kind;
    std::string local_id;
    std::optional<std::string> stream_id, email, role, user_id, invite_id;
    std::optional<std::vector<std::string>> lists;
};
struct ListChangePayload {
    nlohmann::json args;
    std::vector<ShareChange> sharing;
};

nlohmann::json share_change_to_json(const ShareChange& c);
PayloadRead<std::vector<ShareChange>> read_share_changes(const nlohmann::json& value);

// A waiting delete_task's payload: exactly the key `task_id`, a UUID.
PayloadRead<base::Uuid> parse_delete_task_payload(const nlohmann::json& value);
nlohmann::json delete_list_payload_to_json(const DeleteListPayload& p);
PayloadRead<DeleteListPayload> parse_delete_list_payload(const nlohmann::json& value);
nlohmann::json export_plain_payload_to_json(const ExportPlainPayload& p);
PayloadRead<ExportPlainPayload> parse_export_plain_payload(const nlohmann::json& value);
nlohmann::json share_payload_to_json(const SharePayload& p);
PayloadRead<SharePayload> parse_share_payload(const nlohmann::json& value);
nlohmann::json list_change_payload_to_json(const ListChangePayload& p);
PayloadRead<ListChangePayload> parse_list_change_payload(const nlohmann::json& value);

}  // namespace orvane::bridge::tools
