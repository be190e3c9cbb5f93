// The import commands through the command table: what the lock stops and
// what it lets through, the size limit, the reminder worker woken once per
// change that went in, and the reply's summary sentence.
#include <nlohmann/json.hpp>

#include "commands_fixture.hpp"
#include "orvane/commands/import_run.hpp"
#include "orvane/i18n/environment.hpp"

using namespace orvane;
using namespace orvane::commands;
using namespace orvane::commands::testing;

namespace {

// Runs the import commands with a fixed interface language and counts the wakes of the reminder
// worker in place of a real one.
struct ImportCommands : CommandsFixture {
    i18n::FixedEnvironment env;
    i18n::FixedLocaleSource source;
    std::unique_ptr<i18n::Localisation> l10n;
    int wakes = 0;

    void SetUp() override {
        CommandsFixture::SetUp();
        source.ui_languages = {"en-US"};
        // The context is given a bare pointer to this object, so it is made before the context and
        // released after the base TearDown.
        l10n = std::make_unique<i18n::Localisation>(env, source);
        ContextOptions o;
        o.l10n = l10n.get();
        make_context(std::move(o));
        // The hook belongs to the context, so it has to be installed after make_context.
        ctx->reminder_wake.install([this] { ++wakes; });
    }
    void TearDown() override {
        CommandsFixture::TearDown();
        l10n.reset();
    }
};

// A header and two rows, which is why the preview counts 2 tasks and the import reports 2.
const nlohmann::json kCsv = {{"sourceType", "csv"}, {"rawContent", "Title,List\nOne,Home\nTwo,Home\n"}};

TEST_F(ImportCommands, TheLockStopsWritesButNotThePreview) {
    // One character over the limit. With no database, import_data answers that it is locked and
    // not that the content is too big, so the lock is checked before the size. The preview has no
    // lock to pass and gets to the size check.
    const nlohmann::json big = {{"sourceType", "csv"}, {"rawContent", std::string(kImportContentLimit + 1, 'x')}};
    EXPECT_EQ(call("import_data", big).error(), "ORVANE_LOCKED");
    EXPECT_EQ(call("rollback_import_batch", {{"batchId", "x"}}).error(), "ORVANE_LOCKED");
    EXPECT_EQ(call("preview_import", big).error(), R"({"code":"IMPORT_TOO_BIG","args":{"mb":20}})");
    auto preview = call("preview_import", kCsv);
    ASSERT_TRUE(preview) << preview.error();
    EXPECT_EQ(nlohmann::json::parse(*preview).at("total_tasks"), 2);
    EXPECT_EQ(wakes, 0);
}

TEST_F(ImportCommands, ThePreviewSpeaksTheInterfaceLanguage) {
    l10n->apply_locale_preferences("de", "system");
    // One line is a checklist item and one is prose, so the warning uses the singular form of the
    // German sentence.
    auto preview = call("preview_import", {{"sourceType", "markdown"}, {"rawContent", "- [ ] Eins\nProsa\n"}});
    ASSERT_TRUE(preview) << preview.error();
    EXPECT_EQ(nlohmann::json::parse(*preview).at("warnings"),
              nlohmann::json::array({"1 Zeile, die kein Checklistenpunkt ist, wurde ausgelassen."}));
}

TEST_F(ImportCommands, OnlyChangesThatWentInWakeTheReminderWorker) {
    auto database = open_database();
    // Content that cannot be parsed and a batch id that does not exist are both errors, and
    // neither may wake the worker.
    EXPECT_FALSE(call("import_data", {{"sourceType", "orvane"}, {"rawContent", "{"}}));
    EXPECT_FALSE(call("rollback_import_batch", {{"batchId", "never-issued"}}));
    EXPECT_EQ(wakes, 0);
    auto imported = call("import_data", kCsv);
    ASSERT_TRUE(imported) << imported.error();
    EXPECT_EQ(wakes, 1);
    const auto reply = nlohmann::json::parse(*imported);
    EXPECT_EQ(reply.at("message"), "Imported 2 tasks.");
    EXPECT_EQ(reply.at("problems"), nlohmann::json::array());
    auto undone = call("rollback_import_batch", {{"batchId", reply.at("batch_id")}});
    ASSERT_TRUE(undone) << undone.error();
    // The rollback replies with a bare number, the count of tasks it took back, here both tasks of
    // the import.
    EXPECT_EQ(*undone, "2");
    EXPECT_EQ(wakes, 2);
}

// The 2 rows left out are the one the batch skipped plus the one the database write refused. The
// batch's own warning says the same as the summary, so it appears in neither the message nor the
// problems.
TEST_F(ImportCommands, TheSummaryJoinsItsSentencesInOrder) {
    archive::ImportBatch batch;
    batch.skipped_rows = 1;
    batch.warnings = {"Skipped 1 row that had no title or could not be read."};
    batch.warning_messages = {{"import-warning-skipped", {{"count", std::int64_t{1}}}}};
    batch.skipped_row_reasons = {"Row 2: no title"};
    batch.skipped_row_messages = {{"import-skip-no-title", {{"row", std::int64_t{2}}}}};
    db::BatchWriteOutcome outcome;
    outcome.imported_count = 1;
    outcome.copied_count = 4;
    outcome.problems = {"Row 3 (x): refused"};
    const auto r = import_summary_text(*l10n, batch, outcome, "b-1", "en");
    EXPECT_EQ(r.message, "Imported 1 task. 2 rows were left out. 4 already here came in as copies.");
    EXPECT_EQ(r.skipped_count, 2u);
    // The summary tells how many rows were left out; the problems say why, once each.
    EXPECT_EQ(r.problems, (std::vector<std::string>{"Row 2: no title", "Row 3 (x): refused"}));
    // The first 60 characters pin the order of the reply's fields as well as their values.
    EXPECT_EQ(serialize_import_reply(r).substr(0, 60), R"({"batch_id":"b-1","imported_count":1,"skipped_count":2,"mess)");
    outcome = {};
    outcome.imported_count = 3;
    // With nothing skipped or copied, the second and third sentences disappear.
    EXPECT_EQ(import_summary_text(*l10n, archive::ImportBatch{}, outcome, "b-2", "en").message, "Imported 3 tasks.");
}

}  // namespace
