/*
 * Checks how command results become the JSON sent to the caller, and whether the reply resolves or
 * rejects. Failures are tried first as plain error texts and then as Failure values, and both
 * routes have to end in the same rejected JSON string. The record tests go through the written()
 * helper, which wraps a value as a success and runs the given writer over it. They compare full
 * strings, so member names, member order and explicit nulls are part of what is fixed.
 */
#include <gtest/gtest.h>

#include "orvane/ipc/error_codes.hpp"
#include "orvane/ipc/reply_records.hpp"

namespace orvane::ipc {
namespace {

// Wraps the value in a successful Outcome and returns what the writer made of it. If the reply is
// an error, the check fails and an empty string comes back, so the caller's comparison fails too
// instead of reading a missing value.
template <class T, class W>
std::string written(const T& value, W write) {
    auto reply = reply_with(Outcome<T>(value), write);
    EXPECT_TRUE(reply);
    return reply.value_or("");
}

TEST(Reply, ErrorTextsRejectAsJsonStringsUnchanged) {
    // The first text is itself JSON. It is sent as a string and not as an object, so its quotes
    // are escaped once more and the receiver has to parse the text a second time.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {ready::needs_verifier, R"("{\"code\":\"NEEDS_VERIFIER\",\"args\":{}}")"},
        {bare::orvane_locked, R"("ORVANE_LOCKED")"},
        {"Import batch 7 is\nold", R"("Import batch 7 is\nold")"},
    };
    for (auto [text, json] : cases) {
        // The export serializer gets an error here, so no record is written and the text alone
        // decides the reply.
        auto reply = Reply::of(serialize_export_reply(std::unexpected(std::string(text))));
        EXPECT_FALSE(reply.resolved);
        EXPECT_EQ(reply.json, json);
    }
}

TEST(Reply, FailuresRejectWithTheTextsTheyStandFor) {
    // Coded failures are written out as their JSON text before being quoted, while bare codes and
    // free texts are just quoted. The second case adds seconds before os and still gets os first.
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
    // Outside a reply the same failure gives the text without the outer quotes and escapes.
    EXPECT_EQ(failure_text(Failure::coded(code::needs_verifier)), ready::needs_verifier);
    // Checks go by code: a text that looks like a code is not one.
    EXPECT_TRUE(Failure::coded(code::hello_busy).is(code::hello_busy));
    // The text equals what the coded failure would write, but is() compares the code a failure was
    // raised with, so callers can't detect a code from a text.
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
        // A failure raised by code and one carrying the finished text must give equal replies, so
        // a caller can't tell which of them a command used.
        EXPECT_EQ(Reply::of(std::unexpected(Failure::coded(c))), Reply::reject(Failure::text(std::string(text))));
    }
    // A body's value goes out as it stands.
    EXPECT_EQ(Reply::of(std::string(R"({"a":1})")), Reply::resolve(R"({"a":1})"));
}

TEST(Reply, PlainValues) {
    EXPECT_EQ(reply_value(Outcome<std::uint64_t>(42)).value(), "42");
    // A command without a result still has to send valid JSON, hence null and not an empty reply.
    EXPECT_EQ(reply_value(Outcome<void>()).value(), "null");
    EXPECT_EQ(reply_value(Outcome<bool>(true)).value(), "true");
}

TEST(ReplyRecords, SyncConflicts) {
    EXPECT_EQ(written(std::vector<SyncConflictReply>{}, write_sync_conflicts), "[]");
    // The values are positional, so a field added or moved in the struct shifts them. The nullopt
    // stands for the remote notes and must come out as null, not be left out.
    SyncConflictReply c{"c1", "t1", "Title", "Mine", "Theirs", "my \"notes\"", std::nullopt, "0001:dev", true, false};
    const std::string one =
        R"({"conflict_id":"c1","task_id":"t1","title":"Title","local_title":"Mine","remote_title":"Theirs",)"
        R"("local_notes":"my \"notes\"","remote_notes":null,"remote_hlc":"0001:dev","on_title":true,"on_notes":false})";
    EXPECT_EQ(written(std::vector<SyncConflictReply>{c}, write_sync_conflicts), "[" + one + "]");
    // Two records show the comma between them; the empty list and the single record above have
    // none.
    EXPECT_EQ(written(std::vector<SyncConflictReply>{c, c}, write_sync_conflicts), "[" + one + "," + one + "]");
}

TEST(ReplyRecords, RecoveryKitsAndExports) {
    EXPECT_EQ(written(RecoveryKitStatus{"saved", "c", std::nullopt, std::nullopt, false, "v", true}, serialize_recovery_kit_status),
              R"({"state":"saved","created_at":"c","saved_at":null,"verified_at":null,"new_vault":false,"vault_created_at":"v","can_confirm":true})");
    EXPECT_EQ(written(ExportOutcome{false, std::nullopt}, write_export_outcome), R"({"saved":false,"file_name":null})");
    // With no manifest or preview yet, both members are still written as null, so the reader finds
    // the same members in either state.
    EXPECT_EQ(written(OpenedExportFile{"needs_passphrase", "a.orvane", std::nullopt, std::nullopt, std::nullopt, "Type it"},
                      write_opened_export_file),
              R"({"state":"needs_passphrase","file_name":"a.orvane","opened_with":null,"manifest":null,"preview":null,"guidance":"Type it"})");
    // Manifest and preview are given as finished JSON and pasted in without quotes, so the strings
    // have to be valid JSON already. The opened_with enum is written as its name.
    EXPECT_EQ(written(OpenedExportFile{"ready", std::nullopt, OpenedExportFile::OpenedWith::recovery_kit, R"({"v":1})",
                                       R"({"tasks":[]})", std::nullopt},
                      write_opened_export_file),
              R"({"state":"ready","file_name":null,"opened_with":"recovery_kit","manifest":{"v":1},"preview":{"tasks":[]},"guidance":null})");
}

TEST(ReplyRecords, BrainDumpTasksWriteMissingDatesAsNull) {
    // Leaves the dates, suggested list, source text, time and recurrence unset; these are the
    // members expected as null below.
    ProposedTask t;
    t.temp_id = "t0";
    t.title = "Call mum";
    t.target_horizon = "today";
    t.estimated_minutes = 10;
    t.energy_weight = "quick_win";
    t.reasoning = "short";
    // Each entry is a finished JSON object that is placed in the array as it stands, unlike the
    // spelling pairs, whose first and second become typed and fixed.
    t.ambiguities_json = {R"({"kind":"date"})"};
    t.spelling = {{"mum", "mom"}};
    // The task is copied into the reply, so later changes have to go through r.tasks[0] and not t.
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
    // The expected part comes from the domain's own serializer, so the rule must be embedded as
    // that exact text. The \"ambiguities\" after it shows that it sits as an unquoted value in its
    // place.
    EXPECT_NE(text.find(R"("recurrence":)" + domain::recurrence_rule_to_json(rule) + R"(,"ambiguities")"), std::string::npos);
}

}  // namespace
}  // namespace orvane::ipc
