// The copy of a filled database's tasks into another the way the program
// writes them: lists and tags first, then each task with its steps and tag
// links in a unit of work of its own, in a random order fixed by the seed,
// and no ANALYZE. Rows go over column by column, as they are stored; both
// files carry every migration. One thread.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/connection.hpp"

namespace orvane::bench {

inline db::DbResult<void> copy_rows(db::Connection& from, db::Connection& into, std::string_view table,
                                    std::string_view where, const std::optional<std::string>& key) {
    auto read = TRY(from.prepare("SELECT * FROM " + std::string(table) + " WHERE " + std::string(where)));
    if (key) TRY(read.bind_all(*key));
    std::optional<db::Statement> write;
    std::vector<db::SqlValue> row;
    while (TRY(read.step())) {
        row.clear();
        for (int i = 0; i < read.column_count(); ++i) {
            switch (read.storage_class(i)) {
                case SQLITE_INTEGER: row.emplace_back(TRY(read.int64(i))); break;
                case SQLITE_FLOAT: row.emplace_back(TRY(read.real(i))); break;
                case SQLITE_TEXT: row.emplace_back(TRY(read.text(i))); break;
                case SQLITE_BLOB: row.emplace_back(TRY(read.blob(i))); break;
                default: row.emplace_back(std::monostate{});
            }
        }
        if (!write) {
            std::string sql = "INSERT OR IGNORE INTO " + std::string(table) + " VALUES (";
            for (std::size_t i = 0; i < row.size(); ++i) sql += i ? ", ?" : "?";
            write.emplace(TRY(into.prepare(sql + ")")));
        }
        write->reset();
        TRY(write->bind_values(row));
        TRY(write->run());
    }
    return {};
}

inline db::DbResult<void> write_task_by_task(db::Connection& from, db::Connection& into, unsigned seed = 20250320) {
    TRY(into.execute_batch("BEGIN"));
    TRY(copy_rows(from, into, "lists", "true", std::nullopt));
    TRY(copy_rows(from, into, "tags", "true", std::nullopt));
    TRY(into.execute_batch("COMMIT"));
    std::vector<std::string> ids;
    {
        auto st = TRY(from.prepare("SELECT id FROM tasks"));
        while (TRY(st.step())) ids.push_back(TRY(st.text(0)));
    }
    std::mt19937 random(seed);
    std::shuffle(ids.begin(), ids.end(), random);
    for (const auto& id : ids) {
        TRY(into.execute_batch("BEGIN IMMEDIATE"));
        TRY(copy_rows(from, into, "tasks", "id = ?1", id));
        TRY(copy_rows(from, into, "subtasks", "task_id = ?1", id));
        TRY(copy_rows(from, into, "task_tags", "task_id = ?1", id));
        TRY(into.execute_batch("COMMIT"));
    }
    return {};
}

}  // namespace orvane::bench
