#include <gtest/gtest.h>

#include "orvane/ipc/error_codes.hpp"
#include "orvane/ipc/reply_records.hpp"

namespace orvane::ipc {
namespace {

template <class T, class W>
std::string written(const T& value, W write) {
    auto reply = reply_with(Outcome<T>(value), write);
    EXPECT_TRUE(reply);
    return reply.value_or("");
}

TEST(Reply, ErrorTextsRejectAsJsonStringsUnchanged) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {ready::needs_verifier, R"("{\"code\":\"NEEDS_VERIFIER\",\"args\":{}}")"},
        {bare::orvane_locked, R"("ORVANE_LOCKED")"},
        {"Import batch 7 is\nold", R"("Import batch 7 is\nold")"},
    };
    for (auto [text, json] : cases) {
        auto reply = Reply::of(serialize_passcode_reply(std::unexpected(std::string(text))));
        EXPECT_FALSE(reply.resolved);
        EXPECT_EQ(reply.json, json);
    }
}

TEST(Reply, FailuresRejectWithTheTextsTheyStandFor) {
    const std::pair<Failure, std::string_view> cases[] = {
        {Failure::coded(code::needs_verifier), R"("{\"code\":\"NEEDS_VERIFIER\",\"args\":{}}")"},
        {Failure::coded(InvokeError(code::passcode_wait).with_count("seconds", 30).with_os_arg()),
         R"("{\"code\":\"PASSCODE_WAIT\",\"args\":{\"os\":\"linux\",\"seconds\":30}}")"},
        {Failure::bare(bare::orvane_locked), R"("ORVANE_LOCKED")"},
        {Failure::text("Import batch 7 is\nold"), R"("Import batch 7 is\nold")"},
    };
    for (const auto& [failure, json] : cases) {
        auto reply = Reply::reject(failure);
        EXPECT_FALSE(reply.resolved);
        EXPECT_EQ(reply.json, json);
    }
    EXPECT_EQ(failure_text(Failure::coded(code::needs_verifier)), ready::needs_verifier);
    // Checks go by code: a text that looks like a code is not one.
    EXPECT_TRUE(Failure::coded(code::hello_busy).is(code::hello_busy));
    EXPECT_FALSE(Failure::text(std::string(ready::hello_busy)).is(code::hello_busy));
    EXPECT_FALSE(Failure::text("").is(""));
}

TEST(Reply, CodesRaisedWithoutArgumentsWriteTheirReadyTexts) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {code::passcode_paused, ready::passcode_paused},
        {code::needs_verifier, ready::needs_verifier},
        {code::hello_no_answer, ready::hello_no_answer},
        {code::hello_busy, ready::hello_busy},
        {code::calendar_no_events, ready::calendar_no_events},
        {code::calendar_no_busy_times, ready::calendar_no_busy_times},
        {code::sandbox_refused, ready::sandbox_refused},
        {code::update_refused, R"({"code":"UPDATE_REFUSED","args":{}})"},
        {code::update_none_ready, R"({"code":"UPDATE_NONE_READY","args":{}})"},
    };
    for (auto [c, text] : cases) {
        EXPECT_EQ(failure_text(Failure::coded(c)), text);
        EXPECT_EQ(Reply::of(std::unexpected(Failure::coded(c))), Reply::reject(Failure::text(std::string(text))));
    }
    // A body's value goes out as it stands.
    EXPECT_EQ(Reply::of(std::string(R"({"a":1})")), Reply::resolve(R"({"a":1})"));
}

TEST(Reply, PlainValues) {
    EXPECT_EQ(reply_value(Outcome<std::uint64_t>(42)).value(), "42");
    EXPECT_EQ(reply_value(Outcome<void>()).value(), "null");
    EXPECT_EQ(reply_value(Outcome<bool>(true)).value(), "true");
    EXPECT_EQ(json_values_reply(std::vector<nlohmann::json>{{{"b", 1}, {"a", "x"}}, nullptr}).value(),
              R"([{"a":"x","b":1},null])");
    EXPECT_EQ(Reply::of(json_values_reply(std::unexpected(std::string("SHARE_GONE")))).json, R"("SHARE_GONE")");
}

TEST(ReplyRecords, SyncConflicts) {
    EXPECT_EQ(written(std::vector<SyncConflictReply>{}, write_sync_conflicts), "[]");
    SyncConflictReply c{"c1", "t1", "Title", "Mine", "Theirs", "my \"notes\"", std::nullopt, "0001:dev", true, false};
    const std::string one =
        R"({"conflict_id":"c1","task_id":"t1","title":"Title","local_title":"Mine","remote_title":"Theirs",)"
        R"("local_notes":"my \"notes\"","remote_notes":null,"remote_hlc":"0001:dev","on_title":true,"on_notes":false})";
    EXPECT_EQ(written(std::vector<SyncConflictReply>{c}, write_sync_conflicts), "[" + one + "]");
    EXPECT_EQ(written(std::vector<SyncConflictReply>{c, c}, write_sync_conflicts), "[" + one + "," + one + "]");
}

TEST(ReplyRecords, RecoveryKitsAndExports) {
    NewRecoveryKit kit;
    kit.groups.push_back(base::SecretString::copy_of("ABCD"));
    kit.groups.push_back(base::SecretString::copy_of("EF12"));
    kit.qr_svg = "<svg/>";
    kit.created_at = "2025-01-02T03:04:05Z";
    kit.replaced = true;
    std::string out;
    base::json::Writer w(out);
    write_new_recovery_kit(w, kit);
    EXPECT_EQ(out, R"({"groups":["ABCD","EF12"],"qr_svg":"<svg/>","created_at":"2025-01-02T03:04:05Z","replaced":true})");

    EXPECT_EQ(written(RecoveryKitStatus{"saved", "c", std::nullopt, std::nullopt, false, "v", true}, serialize_recovery_kit_status),
              R"({"state":"saved","created_at":"c","saved_at":null,"verified_at":null,"new_vault":false,"vault_created_at":"v","can_confirm":true})");
    EXPECT_EQ(written(ExportOutcome{false, std::nullopt}, write_export_outcome), R"({"saved":false,"file_name":null})");
    EXPECT_EQ(written(OpenedExportFile{"needs_passphrase", "a.orvane", std::nullopt, std::nullopt, std::nullopt, "Type it"},
                      write_opened_export_file),
              R"({"state":"needs_passphrase","file_name":"a.orvane","opened_with":null,"manifest":null,"preview":null,"guidance":"Type it"})");
    EXPECT_EQ(written(OpenedExportFile{"ready", std::nullopt, OpenedExportFile::OpenedWith::recovery_kit, R"({"v":1})",
                                       R"({"tasks":[]})", std::nullopt},
                      write_opened_export_file),
              R"({"state":"ready","file_name":null,"opened_with":"recovery_kit","manifest":{"v":1},"preview":{"tasks":[]},"guidance":null})");
}

TEST(ReplyRecords, BridgeStatusWritesAMissingPortAsNull) {
    BridgeStatus s{true, true, true, false, "pipe busy", {true, true, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                   {R"({"id":"a"})", R"({"id":"b"})"}};
    EXPECT_EQ(written(s, write_bridge_status),
              R"({"enabled":true,"running":true,"available":true,"listening":false,"listener_problem":"pipe busy",)"
              R"("http":{"enabled":true,"listening":true,"port":null,"mcp_url":null,"rest_url":null,"problem":null},)"
              R"("clients":[{"id":"a"},{"id":"b"}]})");
    s.http.port = 8080;
    EXPECT_NE(written(s, write_bridge_status).find(R"("port":8080,)"), std::string::npos);
}

TEST(ReplyRecords, ImportPasscodeAndAppLock) {
    EXPECT_EQ(written(ImportOutcome{"b1", 3, 1, "3 imported", {"row 2: no title"}}, write_import_outcome),
              R"({"batch_id":"b1","imported_count":3,"skipped_count":1,"message":"3 imported","problems":["row 2: no title"]})");
    EXPECT_EQ(written(PasscodeStatus{false, std::nullopt, 10, 0}, write_passcode_status),
              R"({"set":false,"kind":null,"attempts_left":10,"wait_seconds":0})");
    EXPECT_EQ(written(PasscodeStatus{true, PasscodeStatus::Kind::pin, 4, 30}, write_passcode_status),
              R"({"set":true,"kind":"pin","attempts_left":4,"wait_seconds":30})");
    EXPECT_EQ(written(AppLockStatus{"idle", 15, false, false, "HELLO_NOT_ON_PC", std::nullopt, "passcode", true, std::nullopt},
                      app_lock_status_reply),
              R"({"mode":"idle","idle_minutes":15,"locked":false,"hello_available":false,"hello_unavailable_reason":"HELLO_NOT_ON_PC",)"
              R"("method":null,"lock_method":"passcode","passcode_set":true,"system_auth":null})");
}

TEST(ReplyRecords, UndoOutcomeHasAKeptCountAndKeptLists) {
    UndoItem item{-4, "update_task", std::nullopt, "Buy milk", true, "partial", {"title"}, {{"notes", "changed since"}}, "m"};
    EXPECT_EQ(written(UndoOutcome{{item}, 1, 1, "Undone"}, write_undo_outcome),
              R"({"items":[{"activity_id":-4,"action":"update_task","entity":null,"title":"Buy milk","locked":true,)"
              R"("status":"partial","restored":["title"],"kept":[{"field":"notes","reason":"changed since"}],"message":"m"}],)"
              R"("undone":1,"kept":1,"message":"Undone"})");
}

TEST(ReplyRecords, BrainDumpTasksWriteMissingDatesAsNull) {
    ProposedTask t;
    t.temp_id = "t0";
    t.title = "Call mum";
    t.target_horizon = "today";
    t.estimated_minutes = 10;
    t.energy_weight = "quick_win";
    t.reasoning = "short";
    t.ambiguities_json = {R"({"kind":"date"})"};
    t.spelling = {{"mum", "mom"}};
    BrainDumpReply r{"Hi", 1, 10, {t}, "offline", std::nullopt};
    EXPECT_EQ(written(r, write_brain_dump_reply),
              R"({"gentle_greeting":"Hi","suggested_today_count":1,"suggested_today_duration_minutes":10,"tasks":[)"
              R"({"temp_id":"t0","title":"Call mum","target_horizon":"today","do_date":null,"due_date":null,)"
              R"("estimated_minutes":10,"energy_weight":"quick_win","suggested_list":null,"reasoning":"short",)"
              R"("source_text":null,"scheduled_time":null,"recurrence_text":null,"recurrence":null,)"
              R"("ambiguities":[{"kind":"date"}],"spelling":[{"typed":"mum","fixed":"mom"}]}],)"
              R"("provider_used":"offline","fallback_notice":null})");

    domain::RecurrenceRule rule{domain::RecurrenceMode{domain::AfterCompletionMode{3}}, std::nullopt, "every 3 days"};
    r.tasks[0].recurrence = rule;
    r.tasks[0].do_date = "2025-03-01";
    auto text = written(r, write_brain_dump_reply);
    EXPECT_NE(text.find(R"("do_date":"2025-03-01",)"), std::string::npos);
    EXPECT_NE(text.find(R"("recurrence":)" + domain::recurrence_rule_to_json(rule) + R"(,"ambiguities")"), std::string::npos);
}

TEST(ReplyRecords, ConfirmationDecisionLeavesOutAbsentMembers) {
    EXPECT_EQ(written(ConfirmationDecision{"c1", "denied", std::nullopt, std::nullopt}, write_confirmation_decision),
              R"({"id":"c1","status":"denied"})");
    EXPECT_EQ(written(ConfirmationDecision{"c1", "approved", nlohmann::json{{"ok", true}}, nlohmann::json(nullptr)},
                      write_confirmation_decision),
              R"({"id":"c1","status":"approved","result":{"ok":true},"reason":null})");
}

}  // namespace
}  // namespace orvane::ipc
