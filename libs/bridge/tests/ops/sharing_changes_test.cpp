/*
 * Tests how two sharing snapshots, one before and one after a change, are compared into a list of
 * effects on what other people can see. Each case edits copies of the same base snapshot, runs
 * sharing_changes on the pair and compares the JSON form of the result. The second test checks
 * all_targets_covered, which tells whether the effects of a change all lie within those already
 * approved. Everything works on plain values, with no database.
 */
#include <gtest/gtest.h>

#include "ops/sharing_snapshot.hpp"

namespace orvane::bridge::ops {
namespace {

using nlohmann::json;
using Snap = db::SharingSnapshot;

// Lists a, b, c; group g shared as owner, seen by ann (and h by bob).
Snap base() {
    Snap s;
    s.lists = {{"a", "Alpha"}, {"b", "Beta"}, {"c", "Gamma"}};
    s.shared_groups = {"g", "h"};
    return s;
}
// Both maps are set together so that they agree: the group a list is seen through, and that group
// with the people who see it. A second call for the same list replaces its entry.
void in_group(Snap& s, const std::string& list, const std::string& group, std::set<std::string> people) {
    s.seen_through_group[list] = group;
    s.seen_by_others[list] = {group, std::move(people)};
}

TEST(SharingChanges, EachKindOfChangeNamesItsEffect) {
    struct Case {
        const char* label;
        Snap before, after;
        json effects;
    };
    std::vector<Case> cases;
    {
        // Before and after start out equal in every block, so an expected effect can come only
        // from the edits made there.
        Snap b = base(), a = base();
        cases.push_back({"nothing shared moves", b, a, json::array()});
    }
    {
        Snap b = base(), a = base();
        in_group(b, "a", "g", {"ann"});
        cases.push_back({"out of a shared group", b, a,
                         json::array({{{"effect", "loses"}, {"list_id", "a"}, {"list", "Alpha"}, {"group_id", "g"}}})});
    }
    {
        Snap b = base(), a = base();
        // The list is missing from the before snapshot, so its effect carries the title "New" and
        // no list_id.
        a.lists["n"] = "New";
        in_group(a, "n", "g", {"ann"});
        cases.push_back({"made inside a shared group", b, a,
                         json::array({{{"effect", "gains"}, {"list", "New"}, {"group_id", "g"}}})});
    }
    {
        Snap b = base(), a = base();
        in_group(b, "a", "g", {"ann"});
        // Moving from g to h gives two effects on the same list, and the gain is expected ahead of
        // the loss.
        in_group(a, "a", "h", {"bob"});
        cases.push_back({"from one shared group to another", b, a,
                         json::array({{{"effect", "gains"}, {"list_id", "a"}, {"list", "Alpha"}, {"group_id", "h"}},
                                      {{"effect", "loses"}, {"list_id", "a"}, {"list", "Alpha"}, {"group_id", "g"}}})});
    }
    {
        Snap b = base(), a = base();
        in_group(b, "a", "g", {"ann"});
        // With the group gone from the after snapshot, the list's loss is reported first and then
        // the end of the group itself.
        a.shared_groups.erase("g");
        cases.push_back({"a shared group deleted", b, a,
                         json::array({{{"effect", "loses"}, {"list_id", "a"}, {"list", "Alpha"}, {"group_id", "g"}},
                                      {{"effect", "group_ends"}, {"group_id", "g"}}})});
    }
    {
        Snap b = base(), a = base();
        b.shared_as_owner = {"c"};
        // The empty first part means the list is seen by its own share and not through a group, so
        // the effect has no group_id.
        b.seen_by_others["c"] = {std::nullopt, {"ann"}};
        // The after snapshot no longer knows the list, so the title "Gamma" in the effect has to
        // come from the before one.
        a.lists.erase("c");
        cases.push_back({"a list shared on its own deleted", b, a,
                         json::array({{{"effect", "loses"}, {"list_id", "c"}, {"list", "Gamma"}}})});
    }
    {
        Snap b = base(), a = base();
        b.seen_by_others["c"] = {std::nullopt, {"ann"}};
        a.seen_by_others = b.seen_by_others;
        // Two tasks arrive in the same list, yet one effect is expected per list, not per task.
        // They were in no seen list before, so there is no "from".
        a.tasks_seen = {{"t1", "c"}, {"t2", "c"}};
        cases.push_back({"new tasks into a list others see", b, a,
                         json::array({{{"effect", "tasks"}, {"list_id", "c"}, {"list", "Gamma"}}})});
    }
    {
        Snap b = base(), a = base();
        b.seen_by_others = {{"b", {std::nullopt, {"bob"}}}, {"c", {std::nullopt, {"ann"}}}};
        // Both tasks come from b, so the effect can name it as the one source.
        b.tasks_seen = {{"t1", "b"}, {"t2", "b"}};
        a.seen_by_others = b.seen_by_others;
        a.tasks_seen = {{"t1", "c"}, {"t2", "c"}};
        cases.push_back({"tasks from one seen list into another", b, a,
                         json::array({{{"effect", "tasks"}, {"list_id", "c"}, {"list", "Gamma"}, {"from", "b"}}})});
    }
    {
        Snap b = base(), a = base();
        b.seen_by_others = {{"a", {std::nullopt, {"x"}}}, {"b", {std::nullopt, {"bob"}}}, {"c", {std::nullopt, {"ann"}}}};
        // The tasks come from a and b, so there is no single source and "from" is left out.
        b.tasks_seen = {{"t1", "a"}, {"t2", "b"}};
        a.seen_by_others = b.seen_by_others;
        a.tasks_seen = {{"t1", "c"}, {"t2", "c"}};
        cases.push_back({"tasks from two lists", b, a,
                         json::array({{{"effect", "tasks"}, {"list_id", "c"}, {"list", "Gamma"}}})});
    }
    {
        Snap b = base(), a = base();
        // List a is seen by ann and bob, b by ann alone. A task moved from a to b reaches nobody
        // who couldn't see it already, so no effect is expected.
        in_group(b, "a", "g", {"ann", "bob"});
        in_group(b, "b", "g", {"ann"});
        b.tasks_seen = {{"t1", "a"}};
        a.seen_through_group = b.seen_through_group;
        a.seen_by_others = b.seen_by_others;
        a.tasks_seen = {{"t1", "b"}};
        cases.push_back({"within one group, seen by no one new", b, a, json::array()});
    }
    {
        Snap b = base(), a = base();
        // The gain of the whole list stands for its tasks too; no separate "tasks" effect is
        // expected.
        a.tasks_seen = {{"t1", "c"}};
        in_group(a, "c", "g", {"ann"});
        cases.push_back({"tasks into a list nobody saw before", b, a,
                         json::array({{{"effect", "gains"}, {"list_id", "c"}, {"list", "Gamma"}, {"group_id", "g"}}})});
    }
    for (const auto& c : cases) EXPECT_EQ(sharing_effects_json(sharing_changes(c.before, c.after)), c.effects) << c.label;
}

TEST(SharingChanges, ApprovalCoversTheSameEffectsOnly) {
    using tools::ShareChange;
    using E = tools::ShareEffect;
    const ShareChange loses{E::loses, "a", "Alpha", "g", std::nullopt};
    // Differs from loses in the title and in the last field only; the check below shows that
    // neither counts when effects are matched.
    const ShareChange renamed{E::loses, "a", "Renamed", "g", "b"};
    const ShareChange other_group{E::loses, "a", "Alpha", "h", std::nullopt};
    const ShareChange by_name{E::gains, std::nullopt, "New", "g", std::nullopt};
    const std::vector<ShareChange> none;
    EXPECT_TRUE(all_targets_covered(none, none));
    // The first argument holds the effects to be covered and the second those approved. An empty
    // approval covers only an empty list.
    EXPECT_FALSE(all_targets_covered(std::vector{loses}, none));
    EXPECT_TRUE(all_targets_covered(std::vector{renamed}, std::vector{loses}));
    // The group does count: approval of a loss through g doesn't stretch to h.
    EXPECT_FALSE(all_targets_covered(std::vector{other_group}, std::vector{loses}));
    // Approved effects that don't occur do no harm, but in the next check a single uncovered
    // effect fails the whole list.
    EXPECT_TRUE(all_targets_covered(std::vector{by_name}, std::vector{loses, by_name}));
    EXPECT_FALSE(all_targets_covered(std::vector{loses, by_name}, std::vector{by_name}));
}

}  // namespace
}  // namespace orvane::bridge::ops
