/*
 * Writes reply structs as JSON through a streaming Writer, field by field, with the member names
 * the receiver reads. Values already held as JSON text are passed through raw, and others go
 * through the writer's typed calls. Since the writer streams, each key must be followed by exactly
 * one value, and each begin needs its end on every path.
 */
#include "orvane/ipc/reply_records.hpp"

#include "orvane/base/json/value.hpp"

namespace orvane::ipc {

namespace {

using base::json::Writer;

// The elements must each be one complete JSON value: they go in unquoted, so a broken one would
// break the whole reply. An empty list gives [].
void write_raw_list(Writer& w, const std::vector<std::string>& json_texts) {
    w.begin_array();
    for (const auto& t : json_texts) w.raw(t);
    w.end_array();
}

// Writes the key in both cases, so an absent value shows as null rather than as a missing member.
// Text that is present must be valid JSON, as it is inserted unchanged.
void raw_or_null(Writer& w, std::string_view name, const std::optional<std::string>& json_text) {
    w.key(name);
    if (json_text) w.raw(*json_text);
    else w.null();
}

}  // namespace

// Writes a bare array, with no object around it, so the caller can place it as a whole document or
// after a key.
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
    // The chain stops right after a key on purpose: the next statement must supply its value,
    // either null or one of two names.
    w.begin_object().member("state", f.state).member("file_name", f.file_name).key("opened_with");
    if (!f.opened_with) w.null();
    else w.string(*f.opened_with == OpenedExportFile::OpenedWith::passphrase ? "passphrase" : "recovery_kit");
    // Both are JSON text from elsewhere; as strings they would arrive quoted and need a second
    // parse.
    raw_or_null(w, "manifest", f.manifest_json);
    raw_or_null(w, "preview", f.preview_json);
    w.member("guidance", f.guidance).end_object();
}

void write_brain_dump_reply(Writer& w, const BrainDumpReply& r) {
    w.begin_object()
        .member("gentle_greeting", r.gentle_greeting)
        .member("suggested_today_count", r.suggested_today_count)
        .member("suggested_today_duration_minutes", r.suggested_today_duration_minutes)
        .key("tasks")
        .begin_array();
    // Tasks keep the order of the vector. Each pass opens one object and closes it at the end,
    // after the nested values that can't be part of the member chain.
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
        // The recurrence key is already written, so both branches must write a value; a task
        // without a rule gets null.
        if (t.recurrence) domain::write_recurrence_rule(w, *t.recurrence);
        else w.null();
        w.key("ambiguities");
        // The entries are JSON texts and go in raw, unlike the spelling pairs below, which are
        // built from typed fields.
        write_raw_list(w, t.ambiguities_json);
        w.key("spelling").begin_array();
        for (const auto& s : t.spelling) w.begin_object().member("typed", s.typed).member("fixed", s.fixed).end_object();
        // Closes the spelling array first and then the task's object.
        w.end_array().end_object();
    }
    // Ends the tasks array, after which the writer is back in the outer object and can take its
    // last two members.
    w.end_array().member("provider_used", r.provider_used).member("fallback_notice", r.fallback_notice).end_object();
}

}  // namespace orvane::ipc
