// Which pulled operations name an author of a shared task, whether they
// completed it, and the clock of the status they wrote.
#include <gtest/gtest.h>

#include "orvane/sync/share_pass/share_authors.hpp"

namespace orvane::sync {
namespace {

db::RemoteOp op(std::string entity, std::optional<std::string> field, nlohmann::json val,
                std::optional<std::map<std::string, std::string>> fc = std::nullopt) {
    db::RemoteOp o;
    o.e = std::move(entity);
    o.id = "T1";
    o.f = std::move(field);
    o.val = std::move(val);
    o.hlc = "1700000000000:7:dev";
    o.fc = std::move(fc);
    return o;
}

TEST(ShareAuthors, AnotherMembersTaskOperationsNameTheirAuthor) {
    // The operations carry this clock with its counter as a plain 7. Matching it here shows that
    // the counter is padded to four digits, just as 1699:3:zz becomes 1699:0003:zz.
    const std::string own = "1700000000000:0007:dev";
    const struct {
        const char* name;
        db::RemoteOp op;
        const char* author;
        // Empty when the operation names no author. Within it the clock is set only if a status
        // was written: completing and opening again both carry one, a title does not.
        std::optional<ShareAuthor> want;
    } cases[] = {
        {"a title", op("task", "title", "Milk"), "grace", ShareAuthor{"T1", "grace", false, std::nullopt}},
        {"completed", op("task", "status", "completed"), "grace", ShareAuthor{"T1", "grace", true, own}},
        {"opened again", op("task", "status", "active"), "grace", ShareAuthor{"T1", "grace", false, own}},
        {"a whole task, done", op("task", std::nullopt, {{"status", "completed"}, {"title", "x"}}), "grace",
         ShareAuthor{"T1", "grace", true, own}},
        {"a whole task, its status's own clock",
         op("task", std::nullopt, {{"status", "completed"}}, std::map<std::string, std::string>{{"status", "1699:3:zz"}}),
         "grace", ShareAuthor{"T1", "grace", true, "1699:0003:zz"}},
        {"a whole task, an unreadable status clock",
         op("task", std::nullopt, {{"status", "completed"}}, std::map<std::string, std::string>{{"status", "x"}}),
         "grace", ShareAuthor{"T1", "grace", true, own}},
        {"a whole task", op("task", std::nullopt, {{"title", "x"}}), "grace",
         ShareAuthor{"T1", "grace", false, std::nullopt}},
        {"this account's own", op("task", "title", "Milk"), "ada", std::nullopt},
        {"a step", op("subtask", "is_completed", true), "grace", std::nullopt},
        {"a list", op("list", "name", "x"), "grace", std::nullopt},
        {"no author", op("task", "title", "x"), "", std::nullopt},
    };
    // The last argument is this account, so its own operations yield nothing, and neither does an
    // empty author. A whole task uses the clock given for its status if that can be read, and
    // otherwise falls back to the operation's own, as the case with x shows.
    for (const auto& c : cases) EXPECT_EQ(share_author_of(c.op, c.author, "ada"), c.want) << c.name;
}

}  // namespace
}  // namespace orvane::sync
