// The text index behind the task search: the search finds the same tasks in
// the same order with it as without it (a connection that cannot build it
// reads every row), and the triggers keep it in step with every kind of
// write to the tasks, a replaced file and a damaged index included.
#include <gtest/gtest.h>

#include <filesystem>

#include "orvane/domain/name_key.hpp"
#include "store/store_fixture.hpp"
#include "store/task_queries.hpp"
#include "store/task_search.hpp"
#include "store/task_writes.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "schema/read_indexes.hpp"
#include "orvane/testing/millis_instant.hpp"

namespace orvane::db::testing {
namespace {

// Words of the generated titles: ASCII in mixed case, text beyond ASCII that
// folds to ASCII and that does not, and punctuation.
constexpr const char* kVocab[] = {"Milk", "bread", "NOTES", "report", "Straße", "ÉCOLE", "ﬁle", "Kelvin",
                                  "İstanbul", "ｎｏｔｅｓ", "tax-return", "\"quoted\"", "50%", "a_b", "zanzibar",
                                  "café", "notebook", "x"};
constexpr std::size_t kWords = std::size(kVocab);

// Each a search text; the table of what is compared.
const char* const kTexts[] = {"notes", "NOTES", "note", "notebook", "zanzibar", "milk bread", "ilk brea",
                              "  Milk\t  BREAD ", "strasse", "straße", "école", "ecole", "file", "ﬁle", "kelvin",
                              "istanbul", "i̇stanbul", "ｎｏｔｅｓ", "tax-return", "\"quoted\"", "\"", "50%", "%",
                              "a_b", "_", "ab", "x", "café", "cafe", "bread milk", "nothing-here", "ss", "ote"};

class TaskSearch : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        ASSERT_OK(ensure_read_indexes(conn));
        // Ties in created_at, missing and spaced-out descriptions, finished,
        // deleted and locked tasks.
        for (int i = 0; i < 240; ++i) {
            const std::string id = id_of(i);
            std::string title = std::string(kVocab[i % kWords]) + (i % 4 == 0 ? "  " : " ") +
                                kVocab[(i * 7 + 3) % kWords];
            if (i % 5 == 0) title += std::string("\t") + kVocab[(i * 11 + 1) % kWords];
            char created[40];
            std::snprintf(created, sizeof created, "2025-01-%02dT10:00:00+00:00", 1 + i / 10);
            std::string extra;
            if (i % 3 == 0) extra = "description = 'about " + std::string(kVocab[(i * 5 + 2) % kWords]) + "\n\nand more'";
            if (i % 7 == 0) extra += std::string(extra.empty() ? "" : ", ") + "status = 'completed'";
            if (i % 11 == 0) extra += std::string(extra.empty() ? "" : ", ") + "is_deleted = 1";
            if (i % 13 == 0) extra += std::string(extra.empty() ? "" : ", ") + "is_locked = 1";
            raw_task(id, title, extra, created);
        }
    }
    static std::string id_of(int i) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%08x-0000-4000-8000-%012x", 0xa0000000u + i, i);
        return buf;
    }

    // Every page of the search in turn, as ids.
    static std::vector<std::string> search(Connection& c, std::string_view text, std::uint32_t limit = 7) {
        TaskQuery q;
        q.text = std::string(text);
        q.limit = limit;
        std::vector<std::string> out;
        for (int guard = 0; guard < 400; ++guard) {
            auto page = find_tasks(c, q);
            EXPECT_TRUE(page) << to_string(page.error());
            if (!page) break;
            for (const auto& t : page->tasks) out.push_back(t.id.to_string());
            if (!page->next_cursor) break;
            q.cursor = page->next_cursor;
        }
        return out;
    }

    // The live, unlocked tasks whose title or description key holds the text's, newest first.
    std::vector<std::string> expected(std::string_view text) {
        const auto key = domain::name_key(text);
        auto st = conn.prepare("SELECT id, title, description FROM tasks WHERE is_deleted = 0 AND is_locked = 0 "
                               "ORDER BY created_at DESC, id DESC");
        EXPECT_TRUE(st);
        std::vector<std::string> out;
        while (*st->step()) {
            const auto desc = *st->optional_text(2);
            if (domain::name_key(*st->text(1)).find(key) != std::string::npos ||
                (desc && domain::name_key(*desc).find(key) != std::string::npos))
                out.push_back(*st->text(0));
        }
        return out;
    }

    void expect_same_as_reference(const char* when) {
        SCOPED_TRACE(when);
        ASSERT_OK(task_search_index_ready(conn));
        for (const char* text : kTexts) {
            SCOPED_TRACE(text);
            EXPECT_EQ(search(conn, text), expected(text));
        }
    }
};

TEST_F(TaskSearch, FindsWhatTheFullReadFinds) {
    // A read-only connection cannot build the index: it reads every row.
    auto plain = Connection::open(dir.path() / "store.db", 0x8041);
    ASSERT_OK(plain);
    ASSERT_OK(configure_connection(*plain, test_key()));
    std::vector<std::vector<std::string>> before;
    for (const char* text : kTexts) before.push_back(search(*plain, text));
    EXPECT_FALSE(*task_search_index_ready(*plain));

    for (std::size_t i = 0; i < std::size(kTexts); ++i) {
        SCOPED_TRACE(kTexts[i]);
        EXPECT_EQ(search(conn, kTexts[i]), before[i]);
        EXPECT_EQ(before[i], expected(kTexts[i]));
    }
    EXPECT_TRUE(*task_search_index_ready(conn));
    // A word that occurs in a few tasks, and one whose tasks are most of them.
    EXPECT_FALSE(search(conn, "zanzibar").empty());
    EXPECT_GT(search(conn, "notes").size(), 30u);
}

TEST_F(TaskSearch, TriggersKeepTheIndexInStep) {
    ASSERT_EQ(search(conn, "milk"), expected("milk"));  // builds it
    ASSERT_TRUE(*task_search_index_ready(conn));
    struct Write {
        const char* name;
        const char* sql;
    };
    const Write writes[] = {
        {"insert", "INSERT INTO tasks (id, title, description, created_at, updated_at, hlc_timestamp, device_id) "
                   "VALUES ('ffffffff-0000-4000-8000-000000000001', 'fresh zanzibar milk', 'with NOTES', "
                   "'2025-03-01T00:00:00+00:00', '2025-03-01T00:00:00+00:00', '1:0:d', 'd')"},
        {"title changed", "UPDATE tasks SET title = 'now about bread' WHERE rowid % 9 = 1"},
        {"description cleared", "UPDATE tasks SET description = NULL WHERE rowid % 6 = 0"},
        {"description set beyond ASCII", "UPDATE tasks SET description = 'große ｎｏｔｅｓ' WHERE rowid % 10 = 2"},
        {"text made ASCII again", "UPDATE tasks SET title = 'plain milk', description = NULL WHERE rowid % 10 = 2"},
        {"other columns only", "UPDATE tasks SET order_key = 'z', is_locked = 0 WHERE rowid % 4 = 3"},
        {"replaced by id", "INSERT OR REPLACE INTO tasks (id, title, created_at, updated_at, hlc_timestamp, device_id) "
                           "SELECT id, 'replaced zanzibar', created_at, updated_at, hlc_timestamp, device_id FROM tasks "
                           "WHERE rowid % 8 = 5"},
        {"id changed", "UPDATE tasks SET id = 'eeeeeeee-0000-4000-8000-000000000001' "
                       "WHERE id = 'ffffffff-0000-4000-8000-000000000001'"},
        {"upsert", "INSERT INTO tasks (id, title, created_at, updated_at, hlc_timestamp, device_id) "
                   "VALUES ('eeeeeeee-0000-4000-8000-000000000001', 'upserted notes', '2025-03-01T00:00:00+00:00', "
                   "'2025-03-01T00:00:00+00:00', '1:0:d', 'd') ON CONFLICT (id) DO UPDATE SET title = excluded.title"},
        {"deleted rows", "DELETE FROM tasks WHERE rowid % 5 = 4"},
        {"soft deletes", "UPDATE tasks SET is_deleted = 1 WHERE rowid % 7 = 6"},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        ASSERT_TRUE(conn.execute_batch("PRAGMA foreign_keys = OFF"));
        auto r = conn.execute_batch(w.sql);
        ASSERT_TRUE(conn.execute_batch("PRAGMA foreign_keys = ON"));
        ASSERT_OK(r);
        expect_same_as_reference(w.name);
        // The index holds one entry per task and nothing for tasks gone.
        EXPECT_EQ(int_of(conn, "SELECT count(*) FROM task_search_docs"), int_of(conn, "SELECT count(*) FROM tasks"));
        EXPECT_EQ(int_of(conn, "SELECT count(*) FROM task_search"), int_of(conn, "SELECT count(*) FROM tasks"));
        EXPECT_EQ(int_of(conn, "SELECT count(*) FROM task_search_docs d WHERE NOT EXISTS "
                               "(SELECT 1 FROM tasks t WHERE t.id = d.task_id)"),
                  0);
    }
    // The store's own row writers, as a save, an import or a sync apply runs them.
    {
        domain::Task t;
        t.id = *base::Uuid::parse("dddddddd-0000-4000-8000-000000000001");
        t.title = "written by the store zanzibar";
        t.description = "NOTES for the import";
        t.created_at = *orvane::testing::timestamp_from_millis(1'740'000'000'000);
        t.updated_at = t.created_at;
        t.hlc_timestamp = "1740000000000:0000:dev";
        t.device_id = "dev";
        t.order_key = "n5";
        ASSERT_OK(insert_task_row(conn, t));
        expect_same_as_reference("inserted by the store");
        t.title = "renamed by the store";
        t.description = std::nullopt;
        ASSERT_OK(update_task_row(conn, t));
        expect_same_as_reference("updated by the store");
    }
    // A rolled-back write leaves the index as it was.
    ASSERT_TRUE(conn.execute_batch("BEGIN; UPDATE tasks SET title = 'gone zanzibar'; ROLLBACK;"));
    expect_same_as_reference("rolled back");
}

TEST_F(TaskSearch, ReplacedOrDamagedFilesAreRebuilt) {
    const auto file = dir.path() / "store.db";
    const auto copy_to = [&](const std::filesystem::path& to) {
        ASSERT_TRUE(conn.execute_batch("PRAGMA wal_checkpoint(TRUNCATE)"));
        std::filesystem::copy_file(file, to, std::filesystem::copy_options::overwrite_existing);
    };
    // A file saved before the index existed, and one saved after, as a restore brings them back.
    copy_to(dir.path() / "without.db");
    ASSERT_EQ(search(conn, "notes"), expected("notes"));
    copy_to(dir.path() / "with.db");
    ASSERT_TRUE(conn.execute_batch("UPDATE tasks SET title = 'after the copy zanzibar' WHERE rowid % 3 = 0"));
    for (const char* name : {"without.db", "with.db"}) {
        SCOPED_TRACE(name);
        conn.close();
        std::filesystem::remove(file.string() + "-wal");
        std::filesystem::remove(file.string() + "-shm");
        std::filesystem::copy_file(dir.path() / name, file, std::filesystem::copy_options::overwrite_existing);
        conn = open_keyed(file);
        ASSERT_TRUE(conn.execute_batch("UPDATE tasks SET description = 'zanzibar notes' WHERE rowid % 4 = 1"));
        expect_same_as_reference(name);
    }
    // A missing trigger (a copy made by hand, a bad restore) means the whole index is remade.
    ASSERT_TRUE(conn.execute_batch("DROP TRIGGER task_search_update"));
    EXPECT_FALSE(*task_search_index_ready(conn));
    ASSERT_TRUE(conn.execute_batch("UPDATE tasks SET title = 'unseen zanzibar' WHERE rowid % 5 = 0"));
    expect_same_as_reference("trigger dropped");
    EXPECT_TRUE(*task_search_index_ready(conn));
    // VACUUM may renumber the rowids of tasks; the index does not depend on them.
    ASSERT_TRUE(conn.execute_batch("DELETE FROM tasks WHERE rowid % 3 = 1; VACUUM;"));
    expect_same_as_reference("after vacuum");
}

TEST_F(TaskSearch, EmptyDatabaseKeepsNoIndex) {
    ASSERT_TRUE(conn.execute_batch("DELETE FROM tasks"));
    EXPECT_TRUE(search(conn, "milk").empty());
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'task_search%'"), 0);
}

}  // namespace
}  // namespace orvane::db::testing
