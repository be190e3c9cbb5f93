/*
 * Tests creating, renaming, deleting and listing tags, above all where a tag is carried by tasks
 * the calling client can't see. Tags are put on tasks through create_tasks, and tasks are locked
 * directly in the database through ShareRows. tag_named looks a tag up as one given client sees
 * it, so the same tag can be compared across clients.
 */
#include "ops/op_fixture.hpp"
#include "ops/share_rows.hpp"

namespace orvane::bridge::ops {
namespace {

using nlohmann::json;
using testing::kInbox;
using testing::OpTest;
using testing::ShareRows;

class TagTools : public OpTest {
protected:
    void SetUp() override {
        OpTest::SetUp();
        // Made for delete_tag, which needs the delete scope.
        cleaner = add_client("cleaner", {db::AgentScope::read, db::AgentScope::write, db::AgentScope::delete_},
                             std::nullopt);
        rows.emplace(dir / "orvane.db");
        work = ok(writer, "create_list", {{"name", "Work"}})["list"]["id"];
    }
    // Makes the tags along with the task when they don't exist yet, and returns the task's id.
    std::string tagged(const std::string& title, const std::string& list, std::vector<std::string> tags) {
        return ok(writer, "create_tasks",
                  {{"items", {{{"title", title}, {"list_id", list}, {"tags", tags}, {"create_tags_if_missing", true}}}}})
            ["results"][0]["task"]["id"];
    }
    // Follows the cursor through every page, so a tag is found however many there are. The name
    // must match exactly, case included; null means that this client isn't shown the tag.
    json tag_named(const db::ApiClient& c, std::string_view name) {
        json cursor = nullptr;
        do {
            json args = {{"limit", 200}};
            if (!cursor.is_null()) args["cursor"] = cursor;
            const auto page = ok(c, "list_tags", args);
            for (const auto& t : page["items"])
                if (t["name"] == name) return t;
            cursor = page["next_cursor"];
        } while (!cursor.is_null());
        return nullptr;
    }
    db::ApiClient cleaner;
    std::optional<ShareRows> rows;
    std::string work;
};

TEST_F(TagTools, CreateAndRenameCheckNamesAcrossHiddenTags) {
    // The tag is carried only by a task in Work, which the inbox-only client can't see.
    tagged("Secret plan", work, {"secret"});
    const auto a = ok(writer, "create_tag", {{"name", "  Errands "}, {"client_request_id", "t-1"}});
    EXPECT_EQ(a["changed"], true);
    EXPECT_EQ(a["tag"]["name"], "Errands");
    // The colour a tag gets when none is sent.
    EXPECT_EQ(a["tag"]["color"], "#7c8c74");
    // The name is sent without the outer spaces this time and still counts as the same request, so
    // the first tag is returned.
    const auto again = ok(writer, "create_tag", {{"name", "Errands"}, {"client_request_id", "t-1"}});
    EXPECT_EQ(again["replayed"], true);
    EXPECT_EQ(again["tag"]["id"], a["tag"]["id"]);
    const auto id = a["tag"]["id"];

    // The inbox-only client doesn't see the tag on a Work task.
    const auto hidden = refused(inbox_only, "create_tag", {{"name", "SECRET"}});
    EXPECT_EQ(hidden.code, BridgeErrorCode::name_taken);
    // The name is refused even though this client can't see the tag, but the answer doesn't
    // describe it. The writer, who can see it, gets the existing tag.
    EXPECT_FALSE(hidden.fields.contains("existing"));
    EXPECT_EQ(refused(writer, "create_tag", {{"name", "secret"}}).fields.at("existing")["name"], "secret");

    struct Case {
        const char* label;
        std::string name;
        std::optional<BridgeErrorCode> code;
        bool changed = false;
    };
    // The cases run in order on one tag. " Errands " trims to the current name and changes
    // nothing, while a new spelling in capitals is a change and no clash with itself. The tag ends
    // as "Chores", which the check after the loop expects.
    const std::vector<Case> cases = {
        {"the same name", " Errands ", std::nullopt, false},
        {"its own name in capitals", "ERRANDS", std::nullopt, true},
        {"another tag's name", "Secret", BridgeErrorCode::name_taken},
        {"a new name", "Chores", std::nullopt, true},
    };
    for (const auto& c : cases) {
        // call() is used since a case may end either way; ok() and refused() each expect one
        // outcome.
        auto r = call(writer, "rename_tag", {{"id", id}, {"name", c.name}});
        if (c.code) {
            ASSERT_TRUE(std::holds_alternative<BridgeError>(r)) << c.label;
            EXPECT_EQ(std::get<BridgeError>(r).code, *c.code) << c.label;
        } else {
            ASSERT_TRUE(std::holds_alternative<json>(r)) << c.label;
            EXPECT_EQ(std::get<json>(r)["changed"], c.changed) << c.label;
        }
    }
    // This revision dates from the creation, and the tag has been renamed twice since.
    const auto stale = refused(writer, "rename_tag", {{"id", id}, {"name", "X"}, {"if_revision", a["tag"]["revision"]}});
    EXPECT_EQ(stale.code, BridgeErrorCode::revision_conflict);
    EXPECT_EQ(stale.fields.at("current")["name"], "Chores");
    // A tag nobody uses is anyone's; one only hidden tasks carry is no one's but theirs.
    EXPECT_EQ(ok(inbox_only, "rename_tag", {{"id", id}, {"name", "Odd jobs"}})["changed"], true);
    // Looked up as writer because the inbox-only client can't find the id itself. Even with the id
    // in hand that client gets not_found.
    const auto secret = tag_named(writer, "secret");
    EXPECT_EQ(refused(inbox_only, "rename_tag", {{"id", secret["id"]}, {"name", "Open"}}).code, BridgeErrorCode::not_found);
}

TEST_F(TagTools, DeleteTakesTheTagOffEveryTaskAndCountsTheVisibleOnes) {
    const auto t1 = tagged("One", work, {"home"});
    tagged("Two", std::string(kInbox), {"home"});
    const auto t3 = tagged("Three", work, {"home"});
    // Locked only after tagging. Three tasks carry the tag, but the locked one isn't counted, so
    // the deletion reports 2.
    rows->sql("UPDATE tasks SET is_locked = 1 WHERE id = ?1", t3);
    const auto home = tag_named(writer, "home");
    EXPECT_EQ(refused(cleaner, "delete_tag", {{"id", home["id"]}, {"if_revision", "old"}}).code,
              BridgeErrorCode::revision_conflict);
    // The refused deletion must have left the tag on its tasks.
    EXPECT_EQ(ok(writer, "get_task", {{"id", t1}})["tags"], json::array({"home"}));
    const auto gone = ok(cleaner, "delete_tag", {{"id", home["id"]}, {"if_revision", home["revision"]}});
    EXPECT_EQ(gone, (json{{"id", home["id"]}, {"deleted", true}, {"untagged_tasks", 2}}));
    EXPECT_EQ(ok(writer, "get_task", {{"id", t1}})["tags"], json::array());
    EXPECT_TRUE(tag_named(writer, "home").is_null());
    // Deleting again is not_found, not a quiet success.
    EXPECT_EQ(refused(cleaner, "delete_tag", {{"id", home["id"]}}).code, BridgeErrorCode::not_found);
}

TEST_F(TagTools, ListTagsPagesByNameKeyThenId) {
    // Has to come before any tag is made: with none, the answer is one empty page and no cursor.
    EXPECT_EQ(ok(reader, "list_tags", json::object()), (json{{"items", json::array()}, {"next_cursor", nullptr}}));
    for (int i = 0; i < 250; ++i) {
        char name[8];
        // Padding with zeros makes text order equal number order, t000 to t249, which the sorted
        // check relies on. Four characters and the end mark fit in the buffer.
        std::snprintf(name, sizeof name, "t%03d", i);
        ok(writer, "create_tag", {{"name", name}});
    }
    std::vector<std::string> seen;
    json cursor = nullptr;
    std::vector<std::size_t> sizes;
    do {
        json args = json::object();
        if (!cursor.is_null()) args["cursor"] = cursor;
        const auto page = ok(reader, "list_tags", args);
        sizes.push_back(page["items"].size());
        for (const auto& t : page["items"]) seen.push_back(t["name"]);
        // The limit of five pages in the loop condition ends the test with a failure, not an
        // endless loop, should the cursor never become null.
        cursor = page["next_cursor"];
    } while (!cursor.is_null() && sizes.size() < 5);
    // No limit is sent, so pages have the default size of 100: 250 = 100 + 100 + 50.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{100, 100, 50}));
    EXPECT_TRUE(std::ranges::is_sorted(seen));
    EXPECT_EQ(seen.size(), 250u);

    // A tag only a locked task carries isn't listed; nor one only on tasks
    // outside a limited client's lists.
    const auto locked = tagged("Locked", work, {"Locked-only"});
    rows->sql("UPDATE tasks SET is_locked = 1 WHERE id = ?1", locked);
    EXPECT_TRUE(tag_named(reader, "Locked-only").is_null());
    tagged("Work thing", work, {"work-only"});
    // First shown to be visible to a client that sees Work, so the null for the inbox-only client
    // comes from its limit and not from a missing tag.
    EXPECT_FALSE(tag_named(reader, "work-only").is_null());
    EXPECT_TRUE(tag_named(inbox_only, "work-only").is_null());
    // No task carries t000, and such a tag is listed for a limited client too.
    EXPECT_FALSE(tag_named(inbox_only, "t000").is_null());
}

}  // namespace
}  // namespace orvane::bridge::ops
