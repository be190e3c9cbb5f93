// Long work on the data at start (here the move of an old unencrypted task
// database under the vault) ends with a notification when nobody is looking
// at the main window, and quietly when the window is in front.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>

#include "orvane/db/database_files.hpp"
#include "orvane/db/database.hpp"
#include "orvane/platform/notifier.hpp"
#include "program_run.hpp"

namespace orvane::shell {
namespace {

namespace fs = std::filesystem;

// Wall time as it is; each look at the steady clock is a second later, so
// the migration's few steps take longer than the notification's threshold.
struct SlowSteadyClock final : base::Clock {
    mutable std::atomic<std::int64_t> seconds{0};
    std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
    std::chrono::steady_clock::time_point steady_now() const override {
        return std::chrono::steady_clock::time_point(std::chrono::seconds(++seconds));
    }
};

struct RecordingNotifier final : platform::Notifier {
    std::vector<std::string> shown;
    std::optional<bool> notifications_allowed() override { return true; }
    std::optional<std::string> show(std::string_view title, std::string_view body) override {
        shown.push_back(std::string(title) + "|" + std::string(body));
        return std::nullopt;
    }
    std::optional<std::string> open_settings() override { return std::nullopt; }
};

void exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << sql << ": " << (err ? err : "");
    sqlite3_free(err);
}

// An unencrypted task database with the current schema, as an older version
// of the program left it.
void make_unencrypted_database(const fs::path& path) {
    std::array<std::uint8_t, 32> bytes{};
    bytes.fill(7);
    const db::DataKey key(bytes);
    const auto seed = path.parent_path() / "seed.db";
    {
        db::NullProgressSink quiet;
        auto opened = db::open_database(seed, key, quiet);
        ASSERT_TRUE(opened) << db::to_string(opened.error());
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(seed.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    std::string hex;
    for (int i = 0; i < 32; ++i) hex += "07";
    exec(raw, "PRAGMA key = \"x'" + hex + "'\"; PRAGMA cipher_compatibility = 4;");
    exec(raw, "ATTACH DATABASE '" + path.string() + "' AS plain KEY '';");
    exec(raw, "SELECT sqlcipher_export('plain');");
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA main.user_version", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const int version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    exec(raw, "PRAGMA plain.user_version = " + std::to_string(version) + ";");
    exec(raw, "DETACH DATABASE plain;");
    sqlite3_close_v2(raw);
    for (const char* s : {"", "-wal", "-shm"}) fs::remove(seed.string() + s);
}

class VaultDone : public ::testing::TestWithParam<bool> {};

TEST_P(VaultDone, LongWorkEndsWithANotificationUnlessTheWindowIsInFront) {
    const bool in_front = GetParam();
    testing::TempFolder folder;
    make_unencrypted_database(folder.path() / "orvane.db");
    SlowSteadyClock clock;
    RecordingNotifier notifier;
    InstallationOptions installation;
    installation.desktop.notifier = &notifier;
    testing::ProgramRun run(folder.path(), clock,
                            {.installation = std::move(installation),
                             .before_boot = [&](testing::RecordingPort& port) { port.in_front = in_front; }});
    ASSERT_TRUE(run.state->context().database()) << "the old database moved under the vault";
    if (in_front) EXPECT_TRUE(notifier.shown.empty());
    else EXPECT_EQ(notifier.shown, std::vector<std::string>{"Orvane finished updating your data.|"});
}

INSTANTIATE_TEST_SUITE_P(InFrontOrNot, VaultDone, ::testing::Bool());

}  // namespace
}  // namespace orvane::shell
