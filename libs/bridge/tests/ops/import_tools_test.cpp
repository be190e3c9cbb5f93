/*
 * Covers preview_import and import_tasks from the encoded data to the waiting request. The data is
 * measured and decoded, then read as CSV or opened as an encrypted export with the keys of the
 * request, and then compared with the tasks and lists already present. A preview only reports; an
 * import stores a request for the user and writes no tasks itself. The expected counts follow from
 * kCsv and from a small archive built in the tests, so a change to either moves them.
 */
#include <sodium.h>

#include "ops/op_fixture.hpp"
#include "orvane/archive/export_file.hpp"
#include "orvane/archive/lossless_archive.hpp"
#include "ops/share_rows.hpp"

namespace orvane::bridge::ops {
namespace {

using nlohmann::json;
using testing::OpTest;
using testing::ShareRows;

std::string base64(std::string_view text) {
    // The length macro counts a closing zero byte that libsodium writes, which pop_back removes
    // again. Three bytes, for example, need 5 places and leave 4 characters.
    std::string out(sodium_base64_ENCODED_LEN(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.pop_back();
    return out;
}

// Three tasks: two name the list Errands, one names no list, and one is done. The counts and list
// names expected below rest on these rows.
constexpr std::string_view kCsv =
    "Title,Notes,List,Tags,Status\n"
    "Buy milk,,Errands,shop,\n"
    "Call mum,,,,\n"
    "Filed taxes,,Errands,,done\n";

class ImportTools : public OpTest {
protected:
    void SetUp() override {
        OpTest::SetUp();
        using S = db::AgentScope;
        importer = add_client("importer", {S::read, S::write, S::import}, std::nullopt);
        // Has no write scope, yet may ask for an import: import and share are enough to reach the
        // user's approval.
        sharer = add_client("sharer", {S::read, S::import, S::share}, std::nullopt);
        // Reaches the Inbox alone, which makes a file that names any other list fall outside its
        // view.
        narrow = add_client("narrow", {S::read, S::import}, std::vector{*base::Uuid::parse(testing::kInbox)});
        rows.emplace(dir / "orvane.db");
    }
    json csv_args(std::string_view csv = kCsv) { return {{"format", "csv"}, {"data", base64(csv)}}; }
    db::ApiClient importer, sharer, narrow;
    std::optional<ShareRows> rows;
};

TEST_F(ImportTools, TheDataIsBoundedBeforeItIsCopiedOrDecoded) {
    const std::string too_big = "That file is over 20 MB, too big to be a task export. Nothing was imported.";
    const std::string not_base64 = "That isn't base64 (the standard alphabet).";
    const std::string not_orvane = "That isn\u2019t a Orvane export (.orvane) file, so Orvane can\u2019t open it.";
    // 27,962,028 characters decode to one byte over 20 MiB; with "==" at
    // the end, to one under, which passes on to the file's opening.
    std::string at_edge(27'962'028, 'A');
    std::string under = at_edge;
    // The last block now holds one byte instead of three, which takes 20,971,521 decoded bytes
    // down to 20,971,519, just below the 20,971,520 of 20 MiB.
    under.replace(under.size() - 4, 4, "AA==");
    std::string spaced;
    // Breaks the same text into lines of 76 characters. White space must not count towards the
    // decoded size, so this version has to get as far as the unbroken one.
    for (std::size_t i = 0; i < under.size(); i += 76) spaced += under.substr(i, 76) + "\n";
    struct Case {
        const char* label;
        std::string format, data;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"only white space", "csv", " \t\r\n ", "The file is empty."},
        {"a vertical tab", "csv", "QUJD\x0b", not_base64},
        {"no padding", "csv", "QUI", not_base64},
        {"trailing bits set", "csv", "QUJ=", not_base64},
        {"text one block over", "csv", std::string(27'962'032, 'A'), too_big},
        {"decoded one byte over", "csv", at_edge, too_big},
        {"spaced text over its own bound", "csv", spaced + std::string(55'924'057 - spaced.size(), ' '), too_big},
        {"decoded one byte under", "orvane", under, not_orvane},
        {"the same with line breaks", "orvane", spaced, not_orvane},
    };
    for (const auto& c : cases) {
        const auto e = refused(importer, "preview_import", {{"format", c.format}, {"data", c.data}});
        // A refusal names its reason either per argument under fields or in its own message, and
        // the table accepts both. The conditional yields a temporary copy, which the reference
        // keeps alive to the end of the loop body.
        const auto& problems = e.fields.contains("fields") ? e.fields.at("fields") : json::array();
        const std::string message = problems.empty() ? e.message : problems[0]["message"].get<std::string>();
        EXPECT_EQ(message, c.message) << c.label;
    }
}

// Seals the archive to the first identity of the given keys and encodes it as a client would send
// it. The choice of keys decides whether the vault in the test can open the file.
std::string sealed_for(const archive::LosslessArchive& a, const ExportKeys& to) {
    auto ids = to.identities();
    auto sealed = archive::seal_export(a, a.exported_at, archive::IdentityProtection{std::move(ids.front())}, base::Logger::null());
    EXPECT_TRUE(sealed);
    return base64(std::string_view(reinterpret_cast<const char*>(sealed->data()), sealed->size()));
}

TEST_F(ImportTools, AnOwnFileLeavesOutWhatAnAgentMustNotBringBack) {
    const testing::FixedKeys vault(7), other(9);
    auto deleter = add_client("deleter", {db::AgentScope::read, db::AgentScope::write, db::AgentScope::delete_},
                              std::nullopt);
    // Created and then deleted through the tools, so that the database remembers this id as
    // deleted when a file brings it back.
    const std::string gone = ok(writer, "create_tasks", {{"items", {{{"title", "Gone here"}}}}})["results"][0]["task"]["id"];
    ok(deleter, "delete_task", {{"id", gone}});
    auto id = [] { return *base::Uuid::new_v4(); };
    auto tag = [&](std::string name) {
        domain::Tag t;
        t.id = id();
        t.name = std::move(name);
        t.color_hex = "#336699";
        return t;
    };
    const auto both = tag("both"), only_locked = tag("secret"), unused = tag("unused");
    auto task = [&](std::string title, std::vector<domain::Tag> tags, bool locked) {
        domain::Task t;
        t.id = id();
        t.title = std::move(title);
        t.is_locked = locked;
        for (const auto& g : tags) t.tag_ids.push_back(g.id);
        t.created_at = t.updated_at = *domain::Timestamp::from_unix(testing::kNow - 50);
        return t;
    };
    // Takes over the id of the task deleted above, and so stands for a task that the user removed
    // after the export was made.
    auto deleted_here = task("Gone here", {}, false);
    deleted_here.id = *base::Uuid::parse(gone);
    // Each tag tests one case: both is on an open and a locked task, secret is on the locked task
    // only, and unused is on none.
    const auto a = archive::new_lossless_archive(
        {task("Open", {both}, false), task("Locked", {both, only_locked}, true), deleted_here}, {},
        {both, only_locked, unused}, {}, "test", clock);
    const json file = {{"format", "orvane"}, {"data", sealed_for(a, vault)}};

    // The file is valid, but without keys on the request it can't be opened, and the refusal says
    // that and does not blame the file.
    EXPECT_EQ(refused(importer, "preview_import", file).message, "Opening .orvane files isn't available on this connection.");
    keys = &vault;
    const auto preview = ok(importer, "preview_import", file);
    // Of the three tasks only Open is counted. The locked one is reported as a number without its
    // title, and the deleted one is left out.
    EXPECT_EQ(preview["task_count"], 1);
    EXPECT_EQ(preview["locked_in_file"], 1);
    EXPECT_EQ(preview["restores_lists"], true);
    EXPECT_EQ(preview["preview"]["sample_titles"], json::array({"Open"}));
    auto tags = preview["preview"]["tags_detected"].get<std::vector<std::string>>();
    // Sorted because the order of the detected tags is not part of what is tested. The tag secret
    // must be missing, since its name would give away something about a locked task.
    std::ranges::sort(tags);
    EXPECT_EQ(tags, (std::vector<std::string>{"both", "unused"}));

    // The request keeps the locked task for the user's approval; the
    // deleted one isn't anywhere.
    EXPECT_EQ(refused(importer, "import_tasks", file).code, BridgeErrorCode::pending_confirmation);
    ASSERT_EQ(sink.waiting.size(), 1u);
    std::optional<db::AgentConfirmation> request;
    // Reads the stored request inside a unit of agent work and hands it out through the captured
    // optional. TRY leaves the lambda with the error if loading fails, and the assertion then
    // stops the test.
    ASSERT_TRUE(database->agent_work(std::nullopt, [&](db::AgentWork& w) -> db::DbResult<bool> {
        request = TRY(w.load_confirmation(sink.waiting[0], true, domain::timestamp_now(clock)));
        return true;
    }));
    ASSERT_TRUE(request && request->payload_json);
    const auto stored = json::parse(*request->payload_json);
    // The two counts are separate: task_count covers the open task and locked_count the locked
    // one, although the stored content holds both.
    EXPECT_EQ(stored["task_count"], 1);
    EXPECT_EQ(stored["locked_count"], 1);
    const auto content = stored["content"].get<std::string>();
    EXPECT_NE(content.find("Locked"), std::string::npos);
    EXPECT_EQ(content.find("Gone here"), std::string::npos);

    // The same archive sealed to other keys, while the request still carries vault. This tells a
    // file for another vault apart from one that is damaged.
    const json elsewhere = {{"format", "orvane"}, {"data", sealed_for(a, other)}};
    EXPECT_EQ(refused(importer, "preview_import", elsewhere).fields.at("fields")[0]["message"],
              "This file opens with a different Recovery Kit. Open it in the Orvane that made it (or one restored "
              "with that Orvane\u2019s Recovery Kit), or ask for a copy saved with a passphrase.");
}

TEST_F(ImportTools, PreviewCountsTheFileAndWhereItLands) {
    ok(writer, "create_tasks", {{"items", {{{"title", "call MUM"}}}}});
    const auto a = ok(importer, "preview_import", csv_args());
    EXPECT_EQ(a["format"], "csv");
    EXPECT_EQ(a["task_count"], 3);
    // Matching ignores case, so call MUM in the database meets Call mum in the file. That leaves 3
    // - 1 = 2 tasks when duplicates are skipped.
    EXPECT_EQ(a["matching_active"], 1);
    EXPECT_EQ(a["task_count_skipping_duplicates"], 2);
    EXPECT_EQ(a["restores_lists"], false);
    EXPECT_EQ(a["preview"]["total_tasks"], 3);
    EXPECT_EQ(a["preview"]["completed_tasks"], 1);
    EXPECT_EQ(a["preview"]["detected_provider"], "csv");
    EXPECT_FALSE(a["preview"].contains("schema_version"));

    // Inbox-only: Errands is outside, named once; tasks without a list pass.
    const auto outside = refused(narrow, "preview_import", csv_args());
    EXPECT_EQ(outside.code, BridgeErrorCode::not_found);
    EXPECT_EQ(outside.fields.at("list"), json::array({"Errands"}));
    // With only a Title column the task names no list, so the client limited to the Inbox may
    // preview it.
    EXPECT_EQ(ok(narrow, "preview_import", csv_args("Title\nCall mum\n"))["task_count"], 1);
}

TEST_F(ImportTools, ImportTasksWaitsForTheUserAndWritesNothing) {
    const auto before = live_tasks();
    const auto e = refused(importer, "import_tasks", csv_args());
    EXPECT_EQ(e.code, BridgeErrorCode::pending_confirmation);
    EXPECT_EQ(e.fields.at("operation"), "import_tasks");
    EXPECT_TRUE(e.message.starts_with("Importing waits for the user to confirm it in Orvane."));
    // The count is compared with the one taken before the call, since the waiting request must not
    // have created any of the three tasks.
    EXPECT_EQ(live_tasks(), before);
    ASSERT_EQ(sink.waiting.size(), 1u);

    ok(writer, "create_tasks", {{"items", {{{"title", "Call mum"}}}}});
    // The file's only task now exists, so skipping duplicates leaves nothing and the call is
    // refused outright. The user is not asked to approve an empty import.
    const json all_there = {{"format", "csv"}, {"data", base64("Title\nCall mum\n")}, {"skip_duplicates", true}};
    EXPECT_EQ(refused(importer, "import_tasks", all_there).fields.at("fields")[0]["message"],
              "There is nothing to import: the file holds no tasks Orvane can read, or every one is already here.");
    // The same data without skip_duplicates still has one task to bring in, so it waits as usual.
    EXPECT_EQ(refused(importer, "import_tasks", {{"format", "csv"}, {"data", base64("Title\nCall mum\n")}}).code,
              BridgeErrorCode::pending_confirmation);
}

TEST_F(ImportTools, TasksIntoAListOthersSeeNeedTheSharePermission) {
    // The list has the name used in kCsv, so the two Errands rows would land in it and become
    // visible to Ann.
    const std::string shared = ok(writer, "create_list", {{"name", "Errands"}})["list"]["id"];
    rows->share("list", shared, "owner", "active", {{"me", "owner", "Me"}, {"ann", "collaborator", "Ann"}});
    EXPECT_EQ(refused(importer, "import_tasks", csv_args()).message,
              "This would change who can see some of the user's lists or tasks, and this connection may not share "
              "lists. Nothing was changed.");
    // A missing permission ends the call before a request is stored, so the user is not asked
    // about an import this client may not make.
    EXPECT_TRUE(sink.waiting.empty());
    EXPECT_EQ(refused(sharer, "import_tasks", csv_args()).code, BridgeErrorCode::pending_confirmation);
    // The preview never asks for it.
    EXPECT_EQ(ok(importer, "preview_import", csv_args())["task_count"], 3);
}

}  // namespace
}  // namespace orvane::bridge::ops
