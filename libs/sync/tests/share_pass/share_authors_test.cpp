// Which pulled operations name an author of a shared task, and whether they completed it.
#include <gtest/gtest.h>

#include "orvane/sync/share_pass/share_authors.hpp"

namespace orvane::sync {
namespace {

db::RemoteOp op(std::string entity, std::optional<std::string> field, nlohmann::json val) {
    db::RemoteOp o;
    o.e = std::move(entity);
    o.id = "T1";
    o.f = std::move(field);
    o.val = std::move(val);
    return o;
}

TEST(ShareAuthors, AnotherMembersTaskOperationsNameTheirAuthor) {
    const struct {
        const char* name;
        db::RemoteOp op;
        const char* author;
        std::optional<ShareAuthor> want;
    } cases[] = {
        {"a title", op("task", "title", "Milk"), "grace", ShareAuthor{"T1", "grace", false}},
        {"completed", op("task", "status", "completed"), "grace", ShareAuthor{"T1", "grace", true}},
        {"opened again", op("task", "status", "active"), "grace", ShareAuthor{"T1", "grace", false}},
        {"a whole task, done", op("task", std::nullopt, {{"status", "completed"}, {"title", "x"}}), "grace",
         ShareAuthor{"T1", "grace", true}},
        {"a whole task", op("task", std::nullopt, {{"title", "x"}}), "grace", ShareAuthor{"T1", "grace", false}},
        {"this account's own", op("task", "title", "Milk"), "ada", std::nullopt},
        {"a step", op("subtask", "is_completed", true), "grace", std::nullopt},
        {"a list", op("list", "name", "x"), "grace", std::nullopt},
        {"no author", op("task", "title", "x"), "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(share_author_of(c.op, c.author, "ada"), c.want) << c.name;
}

}  // namespace
}  // namespace orvane::sync
