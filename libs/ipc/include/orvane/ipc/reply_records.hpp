// The reply records whose JSON form the command plumbing fixes, each written
// compactly with its members in declaration order; "optional" members are
// written as null when empty. Records written by other libraries (tasks,
// vault and sync status, agent clients, manifests) arrive here as their JSON
// text. Plain values; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/json/writer.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/domain/recurrence.hpp"
#include "orvane/ipc/reply.hpp"

namespace orvane::ipc {

struct SyncConflictReply {
    std::string conflict_id;
    std::string task_id;
    std::string title;
    std::string local_title;
    std::string remote_title;
    std::optional<std::string> local_notes;
    std::optional<std::string> remote_notes;
    std::string remote_hlc;
    bool on_title = false;
    bool on_notes = false;
};

struct NewRecoveryKit {
    std::vector<base::SecretString> groups;  // the recovery code in its groups
    std::string qr_svg;
    std::string created_at;
    bool replaced = false;
};

struct RecoveryKitStatus {
    std::string state;  // "needs_setup", "saved_unverified" or "verified"
    std::optional<std::string> created_at;
    std::optional<std::string> saved_at;
    std::optional<std::string> verified_at;
    bool new_vault = false;
    std::string vault_created_at;
    bool can_confirm = false;
    friend bool operator==(const RecoveryKitStatus&, const RecoveryKitStatus&) = default;
};

struct ExportOutcome {
    bool saved = false;
    std::optional<std::string> file_name;
};

struct OpenedExportFile {
    enum class OpenedWith { passphrase, recovery_kit };
    std::string state;
    std::optional<std::string> file_name;
    std::optional<OpenedWith> opened_with;
    std::optional<std::string> manifest_json;  // as the export library writes it
    std::optional<std::string> preview_json;   // the ImportPreview, likewise
    std::optional<std::string> guidance;
};

struct BridgeHttpStatus {
    bool enabled = false;
    bool listening = false;
    std::optional<std::uint16_t> port;
    std::optional<std::string> mcp_url;
    std::optional<std::string> rest_url;
    std::optional<std::string> problem;
};

struct BridgeStatus {
    bool enabled = false;
    bool running = false;
    bool available = false;
    bool listening = false;
    std::optional<std::string> listener_problem;
    BridgeHttpStatus http;
    std::vector<std::string> clients_json;  // each as the bridge writes an agent client
};

struct ImportOutcome {
    std::string batch_id;
    std::uint64_t imported_count = 0;
    std::uint64_t skipped_count = 0;
    std::string message;
    std::vector<std::string> problems;
};

struct PasscodeStatus {
    enum class Kind { pin, password };
    bool set = false;
    std::optional<Kind> kind;
    std::uint32_t attempts_left = 0;
    std::uint64_t wait_seconds = 0;
};

struct UndoKeptField {
    std::string field;
    std::string reason;
};

struct UndoItem {
    std::int64_t activity_id = 0;
    std::string action;
    std::optional<std::string> entity;
    std::optional<std::string> title;
    bool locked = false;
    std::string status;
    std::vector<std::string> restored;
    std::vector<UndoKeptField> kept;
    std::string message;
};

struct UndoOutcome {
    std::vector<UndoItem> items;
    std::uint64_t undone = 0;
    std::uint64_t kept = 0;  // a count here, a list in each item
    std::string message;
};

struct AppLockStatus {
    std::string mode;
    std::uint32_t idle_minutes = 0;
    bool locked = false;
    bool hello_available = false;
    std::optional<std::string> hello_unavailable_reason;
    std::optional<std::string> method;
    std::string lock_method;
    bool passcode_set = false;
    std::optional<std::string> system_auth;
};

struct SpellingFix {
    std::string typed;
    std::string fixed;
};

struct ProposedTask {
    std::string temp_id;
    std::string title;
    std::string target_horizon;           // "inbox", "today", "upcoming", "later", "someday"
    std::optional<std::string> do_date;   // "YYYY-MM-DD"
    std::optional<std::string> due_date;  // the page form ending in "Z"
    std::uint32_t estimated_minutes = 0;
    std::string energy_weight;  // "quick_win", "low_energy", ...
    std::optional<std::string> suggested_list;
    std::string reasoning;
    std::optional<std::string> source_text;
    std::optional<std::string> scheduled_time;
    std::optional<std::string> recurrence_text;
    std::optional<domain::RecurrenceRule> recurrence;
    std::vector<std::string> ambiguities_json;  // each as the capture library writes it
    std::vector<SpellingFix> spelling;
};

struct BrainDumpReply {
    std::string gentle_greeting;
    std::uint64_t suggested_today_count = 0;
    std::uint32_t suggested_today_duration_minutes = 0;
    std::vector<ProposedTask> tasks;
    std::string provider_used;
    std::optional<std::string> fallback_notice;
};

struct ConfirmationDecision {
    std::string id;
    std::string status;
    std::optional<nlohmann::json> result;  // left out when absent
    std::optional<nlohmann::json> reason;  // left out when absent
};

void write_sync_conflicts(base::json::Writer& w, const std::vector<SyncConflictReply>& conflicts);
void serialize_recovery_kit_status(base::json::Writer& w, const RecoveryKitStatus& status);
void write_export_outcome(base::json::Writer& w, const ExportOutcome& outcome);
void write_opened_export_file(base::json::Writer& w, const OpenedExportFile& file);
void write_brain_dump_reply(base::json::Writer& w, const BrainDumpReply& reply);

// The reply steps of the commands that answer these records.
inline Outcome<std::string> serialize_conflicts_reply(const Outcome<std::vector<SyncConflictReply>>& r) {
    return reply_with(r, write_sync_conflicts);
}
inline Outcome<std::string> serialize_recovery_kit_reply(const Outcome<RecoveryKitStatus>& r) {
    return reply_with(r, serialize_recovery_kit_status);
}
inline Outcome<std::string> serialize_export_reply(const Outcome<ExportOutcome>& r) { return reply_with(r, write_export_outcome); }
inline Outcome<std::string> serialize_encrypted_import_reply(const Outcome<OpenedExportFile>& r) {
    return reply_with(r, write_opened_export_file);
}
inline Outcome<std::string> brain_dump_reply(const Outcome<BrainDumpReply>& r) { return reply_with(r, write_brain_dump_reply); }

}  // namespace orvane::ipc
