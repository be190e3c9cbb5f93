#include "db_test_support.hpp"

namespace orvane::db::testing {
namespace {

// A task written together with the list it names, on a real encrypted file:
// the list is found or made, the task lands in it with its tags, and a task
// that cannot be stored takes the new list down with it.
class TaskInNamedList : public DatabaseTest {
protected:
    Database::TaskInList task_titled(std::string title, std::vector<std::string> tags = {}) {
        return [title = std::move(title), tags = std::move(tags)](const domain::List&) {
            Database::TaskWrite w;
            w.task.id = *base::Uuid::new_v4();
            w.task.title = title;
            w.task.created_at = w.task.updated_at = *domain::Timestamp::from_unix(1741608000, 0);
            w.task.device_id = "client-app";
            w.task.version = 1;
            w.task.order_key = "0|hzzzzz:";
            w.tag_names = tags;
            return w;
        };
    }
};

TEST_F(TaskInNamedList, MakesTheListOnceAndPutsTheTaskInItWithItsTags) {
    auto first = db->create_task_in_named_list("  Health ", "#b38865", "#7c8c74", task_titled("Call the dentist", {"teeth", " ", "teeth"}));
    ASSERT_TRUE(first) << to_string(first.error());
    auto list = db->get_list(*first->list_id);
    ASSERT_TRUE(list && *list);
    EXPECT_EQ((*list)->name, "Health");
    EXPECT_EQ((*list)->color_hex, "#b38865");
    EXPECT_EQ(count("SELECT count(*) FROM task_tags WHERE task_id = '" + first->id.to_string() + "'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tags WHERE name = 'teeth' AND color_hex = '#7c8c74'"), 1);

    // The same name in another case finds the list instead of making a second.
    auto second = db->create_task_in_named_list("health", "#000000", "#7c8c74", task_titled("Floss"));
    ASSERT_TRUE(second) << to_string(second.error());
    EXPECT_EQ(second->list_id, first->list_id);
    EXPECT_EQ(count("SELECT count(*) FROM lists WHERE is_deleted = 0"), 2);  // the Inbox and Health

    auto blank = db->create_task_in_named_list(" \t", "#b38865", "#7c8c74", task_titled("x"));
    ASSERT_FALSE(blank);
    EXPECT_TRUE(blank.error().is_validation());
    EXPECT_EQ(blank.error().message, "List name cannot be empty");
}

TEST_F(TaskInNamedList, ATaskThatCannotBeStoredLeavesNoNewListOrTagBehind) {
    run("CREATE TRIGGER refuse_tasks BEFORE INSERT ON tasks BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    auto refused = db->create_task_in_named_list("Health", "#b38865", "#7c8c74", task_titled("Call the dentist", {"teeth"}));
    ASSERT_FALSE(refused);
    EXPECT_EQ(count("SELECT count(*) FROM lists WHERE name = 'Health'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tags WHERE name = 'teeth'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 0);
}

}  // namespace
}  // namespace orvane::db::testing
