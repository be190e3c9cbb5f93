// The settings save against a real encrypted database.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "orvane/db/engine.hpp"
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

struct DbFixture {
    fs::path dir;
    std::optional<db::DatabaseEngine> engine;
    DbFixture() {
        static std::atomic<int> n{0};
        dir = fs::temp_directory_path() / ("orvane-commands-db-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::create_directories(dir);
        std::array<std::uint8_t, 32> bytes{};
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
        db::NullProgressSink progress;
        auto opened = db::open_encrypted(dir / "orvane.db", db::DataKey(bytes), progress);
        EXPECT_TRUE(opened) << (opened ? "" : db::to_string(opened.error()));
        if (opened) engine.emplace(std::move(*opened));
    }
    ~DbFixture() {
        engine.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

}  // namespace

TEST(SettingsSaveOnDatabase, StoresMergedRecordAndRefusesDamagedRows) {
    DbFixture f;
    ASSERT_TRUE(f.engine);
    DataStoreSettings records(f.engine->store());
    FixedLocaleSource src;
    FixedEnvironment env;
    Localisation l10n(env, src);
    UiLanguageApplier applier(l10n);
    NoShell shell;
    SettingsSaveContext ctx{records, l10n, applier, shell, {}, {}};

    // No row yet: the save reads the defaults, merges and stores.
    ASSERT_TRUE(save_settings(ctx, R"({"daily_capacity_minutes":0,"language":"es"})"));
    auto stored = f.engine->store().load_settings();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->daily_capacity_minutes, 0u);
    EXPECT_EQ(stored->language, "es");
    EXPECT_EQ(l10n.current_locale()->ui_locale, "es");

    // A lock turned on by another command is kept by the next save.
    ASSERT_TRUE(f.engine->store().update_settings([](db::AppSettings& s) { s.app_lock = "hello"; }));
    ASSERT_TRUE(save_settings(ctx, R"({"app_lock":"off"})"));
    EXPECT_EQ(f.engine->store().load_settings()->app_lock, "hello");

    // A damaged row is reported and left as it is.
    auto conn = f.engine->connection();
    ASSERT_TRUE(conn);
    const std::string damaged = R"({"sound_enabled":"yes"})";
    ASSERT_TRUE((*conn)->execute("UPDATE app_settings SET value_json = ?1 WHERE key = 'app_settings'", damaged));
    conn = f.engine->connection();
    auto r = save_settings(ctx, "{}");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "SETTINGS_UNREADABLE");
    auto row = (*conn)->query_optional_text("SELECT value_json FROM app_settings WHERE key = 'app_settings'");
    ASSERT_TRUE(row && *row);
    EXPECT_EQ(**row, damaged);
}

TEST(SettingsSaveOnDatabase, ConcurrentSavesNeverLoseTheLockSetting) {
    DbFixture f;
    ASSERT_TRUE(f.engine);
    DataStoreSettings records(f.engine->store());
    FixedLocaleSource src;
    FixedEnvironment env;
    Localisation l10n(env, src);
    UiLanguageApplier applier(l10n);
    NoShell shell;
    SettingsSaveContext ctx{records, l10n, applier, shell, {}, {}};
    ASSERT_TRUE(f.engine->store().load_settings());

    std::atomic<bool> stop{false};
    std::thread saver([&] {
        while (!stop) {
            (void)save_settings(ctx, R"({"app_lock":"off","sound_enabled":false})");
            // A writer that never pauses starves SQLite's busy handler of the others.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // Each change must survive the saves that overlap it: a save that read
    // the record before the change and wrote after it would bring it back.
    int reverted = 0;
    for (int i = 0; i < 12; ++i) {
        const std::string mode = i % 2 ? "off" : "hello";
        auto changed = f.engine->store().update_settings([&](db::AppSettings& s) { s.app_lock = mode; });
        EXPECT_TRUE(changed) << (changed ? "" : db::to_string(changed.error()));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (f.engine->store().load_settings()->app_lock != mode) ++reverted;
    }
    stop = true;
    saver.join();
    EXPECT_EQ(reverted, 0);
}
