// The export's own pieces under the commands: the two-space JSON layout, the
// pending slot's states, and gathering an archive from a database.
#include <gtest/gtest.h>

#include "commands_fixture.hpp"
#include "export/export_gather.hpp"
#include "export/locked_export.hpp"
#include "export/plain_export.hpp"
#include "orvane/commands/export/pending_import.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/testing/pending_import_probe.hpp"

namespace orvane::commands {
namespace {

TEST(IndentJson, LaysOutOneMemberALine) {
    struct Case {
        std::string_view compact, indented;
    };
    const Case cases[] = {
        {R"({})", "{}"},
        {R"({"a":[],"b":{}})", "{\n  \"a\": [],\n  \"b\": {}\n}"},
        {R"({"tag_ids":["x"]})", "{\n  \"tag_ids\": [\n    \"x\"\n  ]\n}"},
        {R"([1,{"k":null}])", "[\n  1,\n  {\n    \"k\": null\n  }\n]"},
        // Brackets, commas, colons and escaped quotes inside strings stay as they are.
        {R"({"t":"a,b:{c}[d]\"e\\"})", R"({
  "t": "a,b:{c}[d]\"e\\"
})"},
    };
    for (const auto& c : cases) EXPECT_EQ(exports::indent_json(c.compact).view(), c.indented) << c.compact;
}

TEST(LockedExportRefusal, PassesTheVerifiersWordOnOrWrapsIt) {
    struct Case {
        ipc::Failure refusal;
        bool passcode_given;
        std::string_view page_gets;
    };
    const Case cases[] = {
        {ipc::Failure::coded(ipc::InvokeError("PASSCODE_WRONG").with_count("attempts_left", 4)), true,
         R"({"code":"PASSCODE_WRONG","args":{"attempts_left":4}})"},
        // The page asks for the passcode and calls again.
        {ipc::Failure::bare(ipc::bare::passcode_needed), false, "PASSCODE_NEEDED"},
        {ipc::Failure::coded("HELLO_DECLINED"), false,
         R"({"code":"EXPORT_LOCKED_NEEDS_YOU","args":{"why":{"code":"HELLO_DECLINED","args":{}}}})"},
        {ipc::Failure::text("Hello is not set up"), false,
         R"({"code":"EXPORT_LOCKED_NEEDS_YOU","args":{"why":"Hello is not set up"}})"},
        {ipc::Failure::bare(ipc::bare::orvane_locked), false,
         R"({"code":"EXPORT_LOCKED_NEEDS_YOU","args":{"why":"ORVANE_LOCKED"}})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ipc::failure_text(exports::locked_export_refusal(c.refusal, c.passcode_given)), c.page_gets)
            << c.page_gets;
}

ReadyImport ready(std::string_view text, std::string name) {
    return ReadyImport{base::SecretString::copy_of(text), std::move(name)};
}

TEST(PendingImportSlot, HoldsOneFileAndPutsBackOnlyIntoAnEmptySlot) {
    PendingImportSlot slot;
    EXPECT_EQ(PendingImportProbe::state(slot), "empty");
    EXPECT_FALSE(slot.copy_awaiting());

    slot.store(AwaitingPassphrase{{1, 2, 3}, "a.orvane"});
    EXPECT_EQ(PendingImportProbe::state(slot), "awaiting");
    auto copy = slot.copy_awaiting();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(PendingImportProbe::state(slot), "awaiting") << "a copy leaves the file waiting";

    slot.store(ready("{}", "b.orvane"));
    EXPECT_EQ(PendingImportProbe::state(slot), "ready");
    EXPECT_FALSE(slot.copy_awaiting()) << "a ready file waits for no passphrase";

    // A failed import takes the file out and puts it back when nothing came in meanwhile...
    auto taken = slot.take();
    EXPECT_EQ(PendingImportProbe::state(slot), "empty");
    EXPECT_TRUE(slot.put_back(std::get<ReadyImport>(std::move(taken))));
    EXPECT_EQ(PendingImportProbe::state(slot), "ready");

    // ...but never over a file another open stored since.
    auto again = slot.take();
    slot.store(AwaitingPassphrase{{9}, "newer.orvane"});
    EXPECT_FALSE(slot.put_back(std::get<ReadyImport>(std::move(again))));
    ASSERT_TRUE(slot.copy_awaiting());
    EXPECT_EQ(slot.copy_awaiting()->file_name, "newer.orvane");

    // Only a ready file is taken for an import; a waiting one stays.
    EXPECT_FALSE(slot.take_ready());
    EXPECT_EQ(PendingImportProbe::state(slot), "awaiting");
    slot.store(ready("{\"tasks\":[]}", "c.orvane"));
    auto taken_ready = slot.take_ready();
    ASSERT_TRUE(taken_ready);
    EXPECT_EQ(taken_ready->archive.view(), "{\"tasks\":[]}");
    EXPECT_EQ(PendingImportProbe::state(slot), "empty");

    slot.store(ready("{}", "d.orvane"));
    slot.clear();
    EXPECT_EQ(PendingImportProbe::state(slot), "empty");
}

using ExportGather = testing::CommandsFixture;

TEST_F(ExportGather, AnEmptyDatabaseGivesAnArchiveOfEmptyLists) {
    auto database = open_database();
    auto archive = exports::gather_export_archive(database, "9.9.9", ctx->clock());
    ASSERT_TRUE(archive) << archive.error();
    EXPECT_EQ(archive->app_version, "9.9.9");
    EXPECT_TRUE(archive->tasks.empty());
    EXPECT_TRUE(archive->completion_log.empty());
    EXPECT_TRUE(archive->members.empty());
    EXPECT_TRUE(archive->list_groups.empty());
    // The Inbox is always there.
    EXPECT_FALSE(archive->lists.empty());
}

}  // namespace
}  // namespace orvane::commands
