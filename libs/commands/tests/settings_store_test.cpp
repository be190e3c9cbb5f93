// The settings save against a real encrypted database.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include <sqlite3.h>

#include "orvane/db/database_files.hpp"
#include "orvane/db/database.hpp"
#include "orvane/commands/settings_save.hpp"

using namespace orvane;
using namespace orvane::commands;
using namespace orvane::i18n;
namespace fs = std::filesystem;

namespace {

struct NoShell final : UiShell {
    bool has_tray(std::string_view) const override { return false; }
    base::Result<void, UiShellError> set_tray_menu(std::string_view, const std::vector<TrayMenuItem>&) override { return {}; }
    base::Result<void, UiShellError> set_tray_tooltip(std::string_view, std::string_view) override { return {}; }
    bool is_window_open(std::string_view) const override { return false; }
    base::Result<void, UiShellError> set_window_title(std::string_view, std::string_view) override { return {}; }
    void refresh_jump_list(std::string_view) override {}
    base::Result<void, UiShellError> emit_to(std::string_view, std::string_view, std::string_view) override { return {}; }
};

// An encrypted database in a temporary folder, and what a save runs with.
struct SettingsSaveOnDatabase : ::testing::Test {
    fs::path dir;
    std::optional<db::Database> engine;
    std::array<std::uint8_t, 32> key_bytes{};
    std::optional<DataStoreSettings> records;
    FixedLocaleSource src;
    FixedEnvironment env;
    Localisation l10n{env, src};
    UiLanguageApplier applier{l10n};
    NoShell shell;

    void SetUp() override {
        static std::atomic<int> n{0};
        dir = fs::temp_directory_path() / ("orvane-commands-db-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::create_directories(dir);
        auto& bytes = key_bytes;
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
        db::NullProgressSink progress;
        auto opened = db::open_database(dir / "orvane.db", db::DataKey(bytes), progress);
        ASSERT_TRUE(opened) << db::to_string(opened.error());
        engine.emplace(std::move(*opened));
        records.emplace(*engine);
    }
    void TearDown() override {
        records.reset();
        engine.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Runs one statement on the file from outside the database library, the
    // way a damaged row would be found; gives the first column of its row.
    std::optional<std::string> raw(const std::string& sql) {
        sqlite3* h = nullptr;
        std::optional<std::string> out;
        if (sqlite3_open((dir / "orvane.db").c_str(), &h) == SQLITE_OK) {
            std::string hex;
            for (auto b : key_bytes) {
                static const char* digits = "0123456789abcdef";
                hex += digits[b >> 4];
                hex += digits[b & 15];
            }
            const std::string keying = "PRAGMA key = \"x'" + hex + "'\"; PRAGMA cipher_compatibility = 4;";
            sqlite3_exec(h, keying.c_str(), nullptr, nullptr, nullptr);
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
                sqlite3_column_text(st, 0))
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        sqlite3_close(h);
        return out;
    }

    base::Result<std::string, SettingsError> save(std::string_view json) {
        SettingsSaveContext ctx{*records, l10n, applier, shell, {}, {}};
        return save_settings(ctx, json);
    }
};

}  // namespace

TEST_F(SettingsSaveOnDatabase, StoresMergedRecordAndRefusesDamagedRows) {
    // No row yet: the save reads the defaults, merges and stores.
    ASSERT_TRUE(save(R"({"daily_capacity_minutes":0,"language":"es"})"));
    auto stored = engine->load_settings();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->daily_capacity_minutes, 0u);
    EXPECT_EQ(stored->language, "es");
    EXPECT_EQ(l10n.current_locale()->ui_locale, "es");

    // A lock turned on by another command is kept by the next save.
    ASSERT_TRUE(engine->update_settings([](db::AppSettings& s) { s.app_lock = "hello"; }));
    ASSERT_TRUE(save(R"({"app_lock":"off"})"));
    EXPECT_EQ(engine->load_settings()->app_lock, "hello");

    // A damaged row is reported and left as it is.
    const std::string damaged = R"({"sound_enabled":"yes"})";
    raw("UPDATE app_settings SET value_json = '" + damaged + "' WHERE key = 'app_settings'");
    auto r = save("{}");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().code, SettingsError::Code::unreadable);
    EXPECT_EQ(raw("SELECT value_json FROM app_settings WHERE key = 'app_settings'"), damaged);
}

TEST_F(SettingsSaveOnDatabase, ConcurrentSavesNeverLoseTheLockSetting) {
    ASSERT_TRUE(engine->load_settings());

    std::atomic<bool> stop{false};
    std::thread saver([&] {
        while (!stop) {
            (void)save(R"({"app_lock":"off","sound_enabled":false})");
            // A writer that never pauses starves SQLite's busy handler of the others.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // Each change must survive the saves that overlap it: a save that read
    // the record before the change and wrote after it would bring it back.
    int reverted = 0;
    for (int i = 0; i < 12; ++i) {
        const std::string mode = i % 2 ? "off" : "hello";
        auto changed = engine->update_settings([&](db::AppSettings& s) { s.app_lock = mode; });
        EXPECT_TRUE(changed) << (changed ? "" : db::to_string(changed.error()));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (engine->load_settings()->app_lock != mode) ++reverted;
    }
    stop = true;
    saver.join();
    EXPECT_EQ(reverted, 0);
}
