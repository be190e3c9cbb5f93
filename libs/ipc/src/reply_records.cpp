#include "orvane/ipc/reply_records.hpp"

#include "orvane/base/json/value.hpp"

namespace orvane::ipc {

namespace {

using base::json::Writer;

void write_strings(Writer& w, const std::vector<std::string>& texts) {
    w.begin_array();
    for (const auto& t : texts) w.string(t);
    w.end_array();
}

void write_raw_list(Writer& w, const std::vector<std::string>& json_texts) {
    w.begin_array();
    for (const auto& t : json_texts) w.raw(t);
    w.end_array();
}

void raw_or_null(Writer& w, std::string_view name, const std::optional<std::string>& json_text) {
    w.key(name);
    if (json_text) w.raw(*json_text);
    else w.null();
}

}  // namespace

void write_sync_conflicts(Writer& w, const std::vector<SyncConflictReply>& conflicts) {
    w.begin_array();
    for (const auto& c : conflicts) {
        w.begin_object()
            .member("conflict_id", c.conflict_id)
            .member("task_id", c.task_id)
            .member("title", c.title)
            .member("local_title", c.local_title)
            .member("remote_title", c.remote_title)
            .member("local_notes", c.local_notes)
            .member("remote_notes", c.remote_notes)
            .member("remote_hlc", c.remote_hlc)
            .member("on_title", c.on_title)
            .member("on_notes", c.on_notes)
            .end_object();
    }
    w.end_array();
}

void write_new_recovery_kit(Writer& w, const NewRecoveryKit& kit) {
    w.begin_object().key("groups").begin_array();
    for (const auto& g : kit.groups) w.string(g.view());
    w.end_array()
        .member("qr_svg", kit.qr_svg)
        .member("created_at", kit.created_at)
        .member("replaced", kit.replaced)
        .end_object();
}

void serialize_recovery_kit_status(Writer& w, const RecoveryKitStatus& s) {
    w.begin_object()
        .member("state", s.state)
        .member("created_at", s.created_at)
        .member("saved_at", s.saved_at)
        .member("verified_at", s.verified_at)
        .member("new_vault", s.new_vault)
        .member("vault_created_at", s.vault_created_at)
        .member("can_confirm", s.can_confirm)
        .end_object();
}

void write_export_outcome(Writer& w, const ExportOutcome& o) {
    w.begin_object().member("saved", o.saved).member("file_name", o.file_name).end_object();
}

void write_opened_export_file(Writer& w, const OpenedExportFile& f) {
    w.begin_object().member("state", f.state).member("file_name", f.file_name).key("opened_with");
    if (!f.opened_with) w.null();
    else w.string(*f.opened_with == OpenedExportFile::OpenedWith::passphrase ? "passphrase" : "recovery_kit");
    raw_or_null(w, "manifest", f.manifest_json);
    raw_or_null(w, "preview", f.preview_json);
    w.member("guidance", f.guidance).end_object();
}

void write_bridge_status(Writer& w, const BridgeStatus& s) {
    w.begin_object()
        .member("enabled", s.enabled)
        .member("running", s.running)
        .member("available", s.available)
        .member("listening", s.listening)
        .member("listener_problem", s.listener_problem)
        .key("http")
        .begin_object()
        .member("enabled", s.http.enabled)
        .member("listening", s.http.listening)
        .member("port", s.http.port)
        .member("mcp_url", s.http.mcp_url)
        .member("rest_url", s.http.rest_url)
        .member("problem", s.http.problem)
        .end_object()
        .key("clients");
    write_raw_list(w, s.clients_json);
    w.end_object();
}

void write_import_outcome(Writer& w, const ImportOutcome& o) {
    w.begin_object()
        .member("batch_id", o.batch_id)
        .member("imported_count", o.imported_count)
        .member("skipped_count", o.skipped_count)
        .member("message", o.message)
        .key("problems");
    write_strings(w, o.problems);
    w.end_object();
}

void write_passcode_status(Writer& w, const PasscodeStatus& s) {
    w.begin_object().member("set", s.set).key("kind");
    if (!s.kind) w.null();
    else w.string(*s.kind == PasscodeStatus::Kind::pin ? "pin" : "password");
    w.member("attempts_left", s.attempts_left).member("wait_seconds", s.wait_seconds).end_object();
}

void write_undo_outcome(Writer& w, const UndoOutcome& o) {
    w.begin_object().key("items").begin_array();
    for (const auto& item : o.items) {
        w.begin_object()
            .member("activity_id", item.activity_id)
            .member("action", item.action)
            .member("entity", item.entity)
            .member("title", item.title)
            .member("locked", item.locked)
            .member("status", item.status)
            .key("restored");
        write_strings(w, item.restored);
        w.key("kept").begin_array();
        for (const auto& k : item.kept) w.begin_object().member("field", k.field).member("reason", k.reason).end_object();
        w.end_array().member("message", item.message).end_object();
    }
    w.end_array().member("undone", o.undone).member("kept", o.kept).member("message", o.message).end_object();
}

void app_lock_status_reply(Writer& w, const AppLockStatus& s) {
    w.begin_object()
        .member("mode", s.mode)
        .member("idle_minutes", s.idle_minutes)
        .member("locked", s.locked)
        .member("hello_available", s.hello_available)
        .member("hello_unavailable_reason", s.hello_unavailable_reason)
        .member("method", s.method)
        .member("lock_method", s.lock_method)
        .member("passcode_set", s.passcode_set)
        .member("system_auth", s.system_auth)
        .end_object();
}

void write_brain_dump_reply(Writer& w, const BrainDumpReply& r) {
    w.begin_object()
        .member("gentle_greeting", r.gentle_greeting)
        .member("suggested_today_count", r.suggested_today_count)
        .member("suggested_today_duration_minutes", r.suggested_today_duration_minutes)
        .key("tasks")
        .begin_array();
    for (const auto& t : r.tasks) {
        w.begin_object()
            .member("temp_id", t.temp_id)
            .member("title", t.title)
            .member("target_horizon", t.target_horizon)
            .member("do_date", t.do_date)
            .member("due_date", t.due_date)
            .member("estimated_minutes", t.estimated_minutes)
            .member("energy_weight", t.energy_weight)
            .member("suggested_list", t.suggested_list)
            .member("reasoning", t.reasoning)
            .member("source_text", t.source_text)
            .member("scheduled_time", t.scheduled_time)
            .member("recurrence_text", t.recurrence_text)
            .key("recurrence");
        if (t.recurrence) domain::write_recurrence_rule(w, *t.recurrence);
        else w.null();
        w.key("ambiguities");
        write_raw_list(w, t.ambiguities_json);
        w.key("spelling").begin_array();
        for (const auto& s : t.spelling) w.begin_object().member("typed", s.typed).member("fixed", s.fixed).end_object();
        w.end_array().end_object();
    }
    w.end_array().member("provider_used", r.provider_used).member("fallback_notice", r.fallback_notice).end_object();
}

void write_confirmation_decision(Writer& w, const ConfirmationDecision& d) {
    w.begin_object().member("id", d.id).member("status", d.status);
    if (d.result) {
        w.key("result");
        base::json::write_value(w, *d.result);
    }
    if (d.reason) {
        w.key("reason");
        base::json::write_value(w, *d.reason);
    }
    w.end_object();
}

}  // namespace orvane::ipc
