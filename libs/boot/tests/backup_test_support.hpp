// Shared pieces of the backup, restore and migration tests: a data key, an
// encrypted database filled with tasks, a plaintext legacy database made
// from one, and raw reads of every table to compare files row for row.
#pragma once

#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "orvane/db/database_files.hpp"
#include "orvane/db/database.hpp"

namespace orvane::boot::testing {

namespace fs = std::filesystem;

// Byte i is seed + 7i cut to eight bits, so the default seed gives 3, 10, 17 and so on up to 220.
// Byte 0 is the seed itself, so two different seeds give two different keys.
inline db::DataKey test_key(std::uint8_t seed = 3) {
    std::array<std::uint8_t, 32> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return db::DataKey(bytes);
}

inline std::string key_pragma(const db::DataKey& key) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "PRAGMA key = \"x'";
    for (auto b : key.bytes()) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out + "'\"; PRAGMA cipher_compatibility = 4;";
}

// A raw connection; an optional key. Failures end the test.
class RawDb {
public:
    explicit RawDb(const fs::path& path, const db::DataKey* key = nullptr) {
        // A missing file is created, so the tests also use this class to make new databases.
        // ADD_FAILURE marks the test as failed but lets it run on, since a constructor cannot use
        // the ASSERT macros.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path;
        // The key has to be set before the first statement that touches the file. With no key the
        // connection reads and writes plain SQLite pages.
        if (key) exec(key_pragma(*key));
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs one or more statements split by semicolons and stops at the first that fails. The error
    // text is allocated by SQLite and has to be freed here; freeing null does nothing.
    bool exec(const std::string& sql) {
        char* err = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
        if (rc != SQLITE_OK) ADD_FAILURE() << sql << ": " << (err ? err : "?");
        sqlite3_free(err);
        return rc == SQLITE_OK;
    }
    // Every row as "v1|v2|..." with each value tagged by its type.
    std::vector<std::string> rows(const std::string& sql) {
        // A row of 1, NULL and 'a' becomes "I1|N|Ta". The tags keep the number 1 apart from the
        // text '1', so a changed column type shows up in a comparison.
        std::vector<std::string> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                if (c) row += '|';
                switch (sqlite3_column_type(st, c)) {
                    case SQLITE_NULL: row += "N"; break;
                    case SQLITE_INTEGER: row += "I" + std::to_string(sqlite3_column_int64(st, c)); break;
                    case SQLITE_FLOAT: row += "R" + std::to_string(sqlite3_column_double(st, c)); break;
                    default:
                        // Text and blobs are copied by byte count, so zero bytes inside a value
                        // are kept.
                        row += (sqlite3_column_type(st, c) == SQLITE_TEXT ? "T" : "B") +
                               std::string(reinterpret_cast<const char*>(sqlite3_column_blob(st, c)),
                                           static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
                }
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        return out;
    }
    // The schema and every table's rows in row-id order.
    std::map<std::string, std::vector<std::string>> dump() {
        std::map<std::string, std::vector<std::string>> out;
        // The schema text and user_version go into the same map as the rows, so one == between two
        // dumps covers all three.
        out["(schema)"] = rows("SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
        out["(user_version)"] = rows("PRAGMA user_version");
        for (const auto& t : rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            // rows() puts a type tag before the value, so "Ttasks" has to lose its first character
            // to be a table name again.
            const std::string name = t.substr(1);
            out[name] = rows("SELECT * FROM \"" + name + "\"");
        }
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

inline std::map<std::string, std::vector<std::string>> dump_of(const fs::path& path, const db::DataKey* key = nullptr) {
    RawDb raw(path, key);
    return raw.dump();
}

// An encrypted database under `key` with `tasks` tasks (and their steps).
inline void make_encrypted_database(const fs::path& path, const db::DataKey& key, int tasks) {
    // The product's own opening creates the tables that the INSERT below relies on. The inner
    // scope closes that database before the raw connection opens the file. A failed ASSERT_TRUE
    // leaves only this function, so the calling test goes on.
    db::NullProgressSink quiet;
    {
        auto opened = db::open_database(path, key, quiet);
        ASSERT_TRUE(opened) << db::to_string(opened.error());
    }
    RawDb raw(path, &key);
    // The recursive query counts from 1 up to tasks, and each row is derived from its number. Row
    // 3 is 'Task 3' with the order key t000003, a description and a pin; row 4 has a NULL
    // description and no pin. With 40 tasks, 13 have descriptions and 20 are pinned.
    raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(tasks) +
             ") INSERT INTO tasks (id, list_id, title, description, status, horizon, order_key, created_at, "
             "updated_at, hlc_timestamp, device_id, is_pinned) SELECT printf('%08x-0000-4000-a000-%012x', i, i), "
             "'00000000-0000-4000-8000-000000000001', 'Task ' || i, CASE WHEN i % 3 = 0 THEN 'notes ' || i END, "
             "'active', 'inbox', printf('t%06d', i), '2024-01-01T00:00:00+00:00', '2024-01-01T00:00:00+00:00', "
             "printf('%013d:0000000000:test', i), 'test', i % 2 FROM n;");
    // Moves pages still in a write-ahead log into the main file, so that a copy of the main file
    // alone holds every row.
    raw.exec("PRAGMA wal_checkpoint(TRUNCATE);");
}

// The same database decrypted into a plaintext SQLite file.
inline void make_plaintext_database(const fs::path& plaintext, const db::DataKey& key, int tasks) {
    const auto encrypted = plaintext.parent_path() / "seed-encrypted.db";
    make_encrypted_database(encrypted, key, tasks);
    {
        RawDb raw(encrypted, &key);
        raw.exec("ATTACH DATABASE '" + plaintext.string() + "' AS plaintext KEY '';");
        raw.exec("SELECT sqlcipher_export('plaintext');");
        // sqlcipher_export copies schema and rows but leaves the target's user_version alone, so
        // it is carried over by hand. The value arrives tagged, as in "I7", hence the substr(1).
        const auto version = raw.rows("PRAGMA main.user_version");
        raw.exec("PRAGMA plaintext.user_version = " + version.at(0).substr(1) + ";");
        raw.exec("DETACH DATABASE plaintext;");
    }
    // The connection above is closed by now, so the encrypted seed and its side files can go.
    // Removing a file that does not exist is no error for fs::remove.
    for (const char* s : {"", "-wal", "-shm"}) fs::remove(encrypted.string() + s);
}

}  // namespace orvane::boot::testing
