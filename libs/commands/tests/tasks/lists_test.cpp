// List and group commands on a real database, with their codes.
#include "tasks_fixture.hpp"

using namespace orvane;
using namespace orvane::commands::tasks;
using namespace orvane::commands::tasks::testing;
using nlohmann::json;

namespace {

// The tests below call commands by name with JSON text: ok hands back the reply as JSON, refused
// the error as text. Checks on db look past the reply at what was stored.
struct Lists : TaskDb {
    // members is the inside of a JSON object without its braces, so that a caller can splice an id
    // between two raw strings. It goes in unescaped: a quote or backslash in a spliced value would
    // break the JSON.
    json save_list(const std::string& members) { return ok("save_list", "{" + members + "}"); }
};

}  // namespace

// A save with no id makes a list with the default colour and kind; one with the id of a stored
// list edits that list in place.
TEST_F(Lists, SaveListCreatesAndEdits) {
    auto made = save_list(R"("name":"Home")");
    EXPECT_EQ(made["color_hex"], "#b38865");
    EXPECT_EQ(made["kind"], "personal");
    EXPECT_TRUE(made["icon_slug"].is_null());
    const auto id = made["id"].get<std::string>();
    EXPECT_TRUE(base::Uuid::parse(id));
    // An id that is no UUID makes a new list rather than failing.
    EXPECT_NE(save_list(R"("id":"not-an-id","name":"Other")")["id"], "not-an-id");

    // The icon is trimmed before it is stored. The request's members are camelCase while the
    // reply's are snake_case.
    auto shared = save_list(R"("id":")" + id + R"(","name":"Home","isShared":true,"iconSlug":" 🏠 ","colorHex":"#000000")");
    EXPECT_EQ(shared["kind"], "shared");
    EXPECT_EQ(shared["icon_slug"], "🏠");
    EXPECT_EQ(shared["color_hex"], "#000000");
    // Members left out of an edit keep what is stored, so a rename alone must not reset the kind,
    // the icon or the colour.
    auto kept = save_list(R"("id":")" + id + R"(","name":"House")");
    EXPECT_EQ(kept["kind"], "shared");
    EXPECT_EQ(kept["icon_slug"], "🏠");
    EXPECT_EQ(kept["color_hex"], "#000000");
    // Blanks alone clear the icon to null, unlike leaving iconSlug out, which keeps it.
    EXPECT_TRUE(save_list(R"("id":")" + id + R"(","name":"House","iconSlug":"   ")")["icon_slug"].is_null());

    EXPECT_EQ(refused("save_list", R"({"id":")" + id + R"(","name":"House","iconSlug":"1234567890123"})"),
              R"({"code":"LIST_ICON_NOT_EMOJI","args":{}})");
    // No id is given, so this would be a second list; names clash without regard to case, here
    // with the stored House.
    EXPECT_EQ(refused("save_list", R"({"name":"house"})"), "NAME_TAKEN");
    // A result of 0 means that the error text begins with these words; what follows them is left
    // open.
    EXPECT_EQ(refused("save_list", R"({"name":1})").find("invalid args `name` for command `save_list`"), 0u);
}

// A list's name is trimmed of its outer blanks, Unicode ones included, made
// or renamed; blanks alone are refused as the other ways of naming a list
// refuse them, and nothing is stored.
TEST_F(Lists, SaveListTrimsTheNameAndRefusesBlanksAlone) {
    const auto made = save_list(R"("name":"\u00a0 Garden\u3000")");
    EXPECT_EQ(made["name"], "Garden");
    const auto id = made["id"].get<std::string>();
    EXPECT_EQ(save_list(R"("id":")" + id + R"(","name":" Yard\t")")["name"], "Yard");
    // The name is trimmed first and then compared without regard to case, so it meets the stored
    // Yard.
    EXPECT_EQ(refused("save_list", R"({"name":" yard "})"), "NAME_TAKEN");
    for (const char* blank : {R"({"name":""})", R"({"name":" \t "})", R"({"name":"\u00a0\u2003\u3000"})"})
        EXPECT_EQ(refused("save_list", blank), "Validation error: List name cannot be empty") << blank;
    EXPECT_EQ(refused("save_list", R"({"id":")" + id + R"(","name":"\u2003"})"),
              "Validation error: List name cannot be empty");
    // The arrow unwraps the call's outcome, and value() the list, which may be missing.
    EXPECT_EQ(db->get_list(*base::Uuid::parse(id))->value().name, "Yard");
    // The Inbox and the one list made here.
    EXPECT_EQ(db->lists()->size(), 2u);
}

// A name stored past the cap before it came (or by another way) may be sent
// back as it is while the colour changes; a new one past it never.
TEST_F(Lists, ANameStoredPastItsCapMayStayButNoneIsSavedSo) {
    const std::string refused_name = R"({"code":"LIST_NAME_TOO_LONG","args":{}})";
    const auto id = save_list(R"("name":"Home")")["id"].get<std::string>();
    // 1,001 characters; the group test below shows that 1,000 still pass there.
    const std::string longer(1'001, 'h');
    EXPECT_EQ(refused("save_list", R"({"id":")" + id + R"(","name":")" + longer + R"("})"), refused_name);
    // Plain SQL goes round the command's length check and gives the row a name that the command
    // has just refused.
    raw("UPDATE lists SET name = '" + longer + "' WHERE id = '" + id + "'");
    // The name sent equals the stored one, so its length does not stop the edit.
    EXPECT_EQ(save_list(R"("id":")" + id + R"(","name":")" + longer + R"(","colorHex":"#000000")")["color_hex"],
              "#000000");
    // One more h makes 1,002 characters and a different name, so the length already stored excuses
    // nothing.
    EXPECT_EQ(refused("save_list", R"({"id":")" + id + R"(","name":")" + longer + R"(h"})"), refused_name);
    EXPECT_EQ(save_list(R"("id":")" + id + R"(","name":"House")")["name"], "House");
}

// A group's name is held to what a list's may be, counted in characters
// after its outer spaces, made or renamed.
TEST_F(Lists, AGroupsNameLongerThanItMayBeIsRefused) {
    const std::string refused_name = R"({"code":"GROUP_NAME_TOO_LONG","args":{}})";
    std::string full;
    // This character takes two bytes in UTF-8, so the name is 1,000 characters in 2,000 bytes: a
    // limit counted in bytes would show here.
    for (int i = 0; i < 1'000; ++i) full += "\xC3\xA9";
    // Three outer spaces make 1,003 characters as sent; 1,000 remain after trimming, and they
    // pass.
    const auto gid = ok("create_list_group", R"({"name":"  )" + full + R"( ","listIds":[]})")["id"].get<std::string>();
    EXPECT_EQ(refused("create_list_group", R"({"name":")" + full + R"(e","listIds":[]})"), refused_name);
    EXPECT_EQ(refused("rename_list_group", R"({"id":")" + gid + R"(","name":")" + full + R"(e"})"), refused_name);
    EXPECT_EQ(db->list_groups()->size(), 1u);
    // The refused rename left the name as it was, and the outer spaces were not stored.
    EXPECT_EQ(db->list_groups()->front().name, full);
    EXPECT_EQ(ok("rename_list_group", R"({"id":")" + gid + R"(","name":"Home"})")["name"], "Home");
}

TEST_F(Lists, DeleteListMovesTasksToTheInboxAndRefusesTheInbox) {
    const auto list = save_list(R"("name":"Work")")["id"].get<std::string>();
    const auto task = save(R"({"title":"t","list_id":")" + list + R"("})")["id"].get<std::string>();
    EXPECT_EQ(ok("delete_list", R"({"id":")" + list + R"("})"), json());
    // The task outlives its list: its list_id now names the Inbox.
    EXPECT_EQ(stored(task).list_id->to_string(), std::string(kInboxListId));
    EXPECT_EQ(refused("delete_list", R"({"id":")" + std::string(kInboxListId) + R"("})"),
              "Invalid state transition or invariant violation: Inbox can't be deleted: it holds every task that has "
              "no other list");
    // Deleting reports an id that does not parse, where save_list makes a new list from one.
    EXPECT_EQ(refused("delete_list", R"({"id":"x"})"), "UUID parsing failed: invalid character: found `x` at 1");
}

TEST_F(Lists, GroupCommandsAndTheirCodes) {
    const auto a = save_list(R"("name":"A")")["id"].get<std::string>();
    const auto b = save_list(R"("name":"B")")["id"].get<std::string>();
    // One bad id refuses the whole call although the other list exists, and no group is left
    // behind.
    EXPECT_EQ(refused("create_list_group", R"({"name":"G","listIds":[")" + a + R"(","bad"]})"), "NOT_FOUND");
    EXPECT_TRUE(db->list_groups()->empty());
    EXPECT_EQ(refused("create_list_group", R"({"name":"  ","listIds":[]})"),
              "Validation error: List group name cannot be empty");
    auto group = ok("create_list_group", R"({"name":"G","listIds":[")" + a + R"("]})");
    const auto gid = group["id"].get<std::string>();
    EXPECT_EQ(group["name"], "G");
    EXPECT_EQ(db->get_list(*base::Uuid::parse(a)).value()->group_id->to_string(), gid);
    EXPECT_EQ(refused("create_list_group", R"({"name":"g","listIds":[]})"), "NAME_TAKEN");

    ok("create_list_group", R"({"name":"H","listIds":[]})");
    EXPECT_EQ(refused("rename_list_group", R"({"id":")" + gid + R"(","name":"H"})"), "NAME_TAKEN");
    EXPECT_EQ(refused("rename_list_group", R"({"id":"bad","name":"X"})"), "NOT_FOUND");
    EXPECT_EQ(ok("rename_list_group", R"({"id":")" + gid + R"(","name":"G2"})")["name"], "G2");

    EXPECT_EQ(ok("set_list_group", R"({"listIds":[")" + b + R"("],"groupId":")" + gid + R"("})"), json());
    EXPECT_EQ(db->get_list(*base::Uuid::parse(b)).value()->group_id->to_string(), gid);
    // A groupId that names no group is refused, and the list stays in the group it had.
    EXPECT_EQ(refused("set_list_group", R"({"listIds":[")" + b + R"("],"groupId":"bad"})"), "NOT_FOUND");
    EXPECT_EQ(db->get_list(*base::Uuid::parse(b)).value()->group_id->to_string(), gid);
    // Leaving groupId out is the way to take a list out of its group.
    EXPECT_EQ(ok("set_list_group", R"({"listIds":[")" + b + R"("]})"), json());
    EXPECT_FALSE(db->get_list(*base::Uuid::parse(b)).value()->group_id);
    // Only an owned shared group wakes sync, and only after a change that held.
    EXPECT_EQ(ctx->sync_wakes(), 0u);
    // The changes above held but woke nothing, as this flag was off. With it on, a refused call
    // still leaves the count at 0, and the next good one brings it to 1.
    ctx->set_owns_shared_group(true);
    EXPECT_EQ(refused("set_list_group", R"({"listIds":["bad"]})"), "NOT_FOUND");
    EXPECT_EQ(ctx->sync_wakes(), 0u);
    EXPECT_EQ(ok("set_list_group", R"({"listIds":[")" + b + R"("],"groupId":")" + gid + R"("})"), json());
    EXPECT_EQ(ctx->sync_wakes(), 1u);
    ctx->set_owns_shared_group(false);

    EXPECT_EQ(refused("delete_list_group", R"({"id":"bad"})"), "NOT_FOUND");
    EXPECT_EQ(ok("delete_list_group", R"({"id":")" + gid + R"("})"), json());
    auto left = db->get_list(*base::Uuid::parse(a));
    // left is an outcome around an optional, so both are tested before the list is read.
    ASSERT_TRUE(left && *left);  // the group's lists stay, ungrouped
    EXPECT_FALSE((*left)->group_id);
    // Once erasing has begun the lock code is the answer, even for a group that is already
    // deleted: the lock takes precedence over a missing group.
    ctx->begin_erase();
    EXPECT_EQ(refused("delete_list_group", R"({"id":")" + gid + R"("})"), "ORVANE_LOCKED");
}
