// Which operations a member's computer takes from a share stream, by the
// role the roster gives their writer.
#include <gtest/gtest.h>

#include "orvane/db/share/share_records.hpp"

namespace orvane::db {
namespace {

// Viewers may write nothing. Collaborators may create, edit and delete tasks and subtasks, but not
// lists or groups. Renaming or recolouring a list and withdrawing a task are left to the owner.
// Some operations are refused even from the owner: local fields such as order_key, do_date and
// is_private, a tag, an unknown kind, and a field in the wrong case ("Title").
TEST(ShareOpAllowed, ByKindFieldAndWriterRole) {
    constexpr auto O = ShareRole::owner, C = ShareRole::collaborator, V = ShareRole::viewer;
    const struct {
        const char* kind;
        // No value means an operation on the item as a whole, with no field named. It has rules of
        // its own: a collaborator may send one for a task but not for a list.
        std::optional<std::string> field;
        ShareRole role;
        bool allowed;
    } cases[] = {
        {"task", "title", O, true},          {"task", "title", C, true},        {"task", "title", V, false},
        {"task", "deleted", C, true},        {"list", "deleted", C, false},     {"list_group", "deleted", C, false},
        {"list", "name", O, true},           {"list", "name", C, false},        {"list", "color_hex", O, true},
        {"list", "color_hex", C, false},     {"list", "order_key", O, false},   {"task", "do_date", O, false},
        {"task", "is_private", O, false},    {"task", "Title", O, false},       {"subtask", "title", C, true},
        {"tag", "name", O, false},           {"task", "withdrawn", O, true},    {"task", "withdrawn", C, false},
        {"tag", "withdrawn", O, false},      {"task", std::nullopt, O, true},   {"task", std::nullopt, C, true},
        {"subtask", std::nullopt, C, true},  {"list", std::nullopt, C, false},  {"list", std::nullopt, O, true},
        {"task", std::nullopt, V, false},    {"tag", std::nullopt, O, false},   {"widget", "title", O, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(share_op_allowed(c.kind, c.field, c.role), c.allowed)
            << c.kind << "." << c.field.value_or("-") << " by " << static_cast<int>(c.role);
}

}  // namespace
}  // namespace orvane::db
