/*
 * Checks the settings record first as JSON text and then as a row in an encrypted database. The
 * plain tests send text through app_settings_to_json and app_settings_from_json and need no
 * database. The fixture tests open a new engine in a temporary directory and often compare what
 * the store functions return with the raw row text, which shows writes that a parsed record would
 * hide. That raw access goes through one pooled connection, taken on first use and kept until held
 * is reset.
 */
#include <thread>

#include "db_test_support.hpp"
#include "orvane/domain/time/grammar.hpp"

namespace orvane::db {
namespace {

using testing::open_keyed;
using testing::TempDir;
using testing::text_of;

TEST(AppSettingsText, DefaultsWriteAll34KeysInOrderAndReadBack) {
    const std::string text = app_settings_to_json(default_app_settings());
    // The whole text is compared, so a renamed, moved or added field shows up here. The order
    // counts on reading too, because a JSON array fills the fields by position.
    EXPECT_EQ(text,
              R"({"daily_capacity_minutes":330,"capture_shortcut":"CommandOrControl+Shift+Space",)"
              R"("quiet_hours_enabled":false,"quiet_hours_start":"21:00","quiet_hours_end":"07:30",)"
              R"("morning_digest_enabled":true,"morning_digest_time":"08:30","midday_digest_enabled":false,)"
              R"("midday_digest_time":"13:30","evening_digest_enabled":true,"evening_digest_time":"17:30",)"
              R"("checkins_enabled":false,"reminders_last_seen_at":null,"sound_enabled":true,)"
              R"("private_reminders":false,"user_display_name":"You","display_name_chosen":false,)"
              R"("last_active_at":null,"onboarding_completed":false,"ai_provider":"heuristic",)"
              R"("ai_base_url":"http://127.0.0.1:11434/v1","ai_model":"llama3.2","ai_auto_model":null,)"
              R"("ai_auto_model_checked_on":null,"capture_remind_at_time":true,"capture_date_order":"auto",)"
              R"("capture_learning":true,"app_lock":"off","app_lock_idle_minutes":5,"lock_method":"hello",)"
              R"("recovery_kit_nudges":[],"language":"system","region_format":"system","icloud_backup":true})");
    EXPECT_EQ(app_settings_from_json(text).value(), default_app_settings());

    AppSettings custom;
    // These values are easy to lose in a round trip: the largest unsigned 32-bit number, text with
    // quotes, a line break and a non-ASCII letter, a quarter of a second, and a leap day.
    custom.daily_capacity_minutes = 4294967295u;
    custom.user_display_name = "Zoë \"Z\"\n";
    custom.last_active_at = domain::parse_timestamp_text("2024-03-01T08:00:00.25Z").value();
    custom.ai_auto_model = "qwen";
    custom.ai_auto_model_checked_on = domain::parse_civil_date("2024-02-29").value();
    custom.recovery_kit_nudges = {"a", "b"};
    EXPECT_EQ(app_settings_from_json(app_settings_to_json(custom)).value(), custom);
}

TEST(AppSettingsText, ReadingFillsMissingKeysAndSkipsUnknownOnes) {
    AppSettings capacity = default_app_settings();
    capacity.daily_capacity_minutes = 480;
    AppSettings nulls = default_app_settings();
    AppSettings positional = default_app_settings();
    // Stands for the array case below: 10 goes to the first field and "X" to the second, while the
    // fields past the end of the array keep their defaults.
    positional.daily_capacity_minutes = 10;
    positional.capture_shortcut = "X";
    AppSettings berlin = default_app_settings();
    berlin.last_active_at = domain::parse_timestamp_text("2024-03-01T08:00:00Z").value();
    // Key names are case-sensitive, so "Language" is skipped as unknown and language stays
    // "system". An unknown key is skipped together with its whole value, even a nested object.
    const std::pair<const char*, AppSettings> cases[] = {
        {"{}", default_app_settings()},
        {" \n{\"daily_capacity_minutes\":480}\t ", capacity},
        {R"({"device_id":"abc","Language":"de","ai_api_key":{"x":[1,2]}})", default_app_settings()},
        {R"({"ai_auto_model":null,"ai_auto_model_checked_on":null,"last_active_at":null})", nulls},
        {R"([10,"X"])", positional},
        {R"({"last_active_at":"2024-03-01T10:00:00+02:00"})", berlin},
    };
    for (const auto& [text, want] : cases) {
        auto got = app_settings_from_json(text);
        ASSERT_TRUE(got) << text << ": " << to_string(got.error());
        EXPECT_EQ(*got, want) << text;
    }
    // A time with an offset is kept as an instant: 10:00 at +02:00 is 08:00 UTC, and it is written
    // in the Z form.
    EXPECT_TRUE(app_settings_to_json(berlin).find(R"("last_active_at":"2024-03-01T08:00:00Z")") != std::string::npos);
}

TEST(AppSettingsText, MistypedDuplicatedOrTrailingTextFailsWholeRead) {
    // One bad value fails the whole read; that field does not fall back to its default. Null is
    // refused for a field that is not nullable, 330.0 does not count as an integer, a repeated key
    // fails even when both values agree, and 4294967296 is one past the 32-bit range. The long
    // array has 35 elements for 34 fields, so one element too many fails as well.
    const char* cases[] = {
        R"({"ai_model":null})",
        R"({"daily_capacity_minutes":-1})",
        R"({"daily_capacity_minutes":4294967296})",
        R"({"daily_capacity_minutes":330.0})",
        R"({"daily_capacity_minutes":"330"})",
        R"({"sound_enabled":1})",
        R"({"recovery_kit_nudges":["a",null]})",
        R"({"language":"en","language":"en"})",
        R"({"last_active_at":"yesterday"})",
        R"({} x)",
        R"("settings")",
        R"(null)",
        "",
        R"([1,"a",false,"","",true,"",false,"",true,"",false,null,true,false,"",false,null,false,"","","",null,null,true,"",true,"",5,"",[],"","",true,1])",
    };
    for (const char* text : cases) {
        auto got = app_settings_from_json(text);
        ASSERT_FALSE(got) << text;
        EXPECT_TRUE(got.error().is_json()) << text;
    }
}

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        NullProgressSink quiet;
        EngineOptions options;
        // The log capture goes into the options before the engine opens, because the tests later
        // look up in logs what the store functions wrote through this handle.
        options.env = logs.env();
        auto opened = open_encrypted(dir.path() / "orvane.db", testing::test_key(), quiet, options);
        ASSERT_OK(opened);
        engine.emplace(std::move(*opened));
    }
    // Takes a connection from the pool on the first call and returns that same one until held is
    // reset. A reference obtained before a reset must not be used after it.
    Connection& conn() {
        if (!held) held = std::move(engine->connection().value());
        return held->get();
    }
    // Writes the row text directly, past app_settings_to_json, so a test can store text that the
    // writer would not produce. OR REPLACE lets a test call it repeatedly for the same key.
    void put_settings_text(const std::string& text) {
        ASSERT_OK(conn().execute("INSERT OR REPLACE INTO app_settings VALUES ('app_settings', ?1, 'u')", text));
    }

    // Declaration order sets the teardown order. Members are destroyed in reverse, so held goes
    // before the engine it came from, and dir goes last, after the database in it is closed.
    TempDir dir;
    testing::LogCapture logs;
    std::optional<DbHandle> engine;
    std::optional<PooledConnection> held;
};

TEST_F(SettingsStore, EmptyTableGivesDefaultsAndStoresThem) {
    auto loaded = load_settings(*engine);
    ASSERT_OK(loaded);
    EXPECT_EQ(*loaded, default_app_settings());
    // Nothing else in this test stores settings, so the row must come from load_settings itself.
    // The query names the key because the table also holds a local_user_id row after opening.
    EXPECT_EQ(text_of(conn(), "SELECT value_json FROM app_settings WHERE key = 'app_settings'"),
              app_settings_to_json(default_app_settings()));
}

TEST_F(SettingsStore, UnreadableRowIsAJsonErrorAndStaysAsItIs) {
    put_settings_text(R"({"sound_enabled":1})");
    auto loaded = load_settings(*engine);
    ASSERT_FALSE(loaded);
    EXPECT_TRUE(loaded.error().is_json());
    // The change is not stored, because the row has to be read first and that read fails. Starting
    // from defaults instead would overwrite the text that is there.
    auto updated = update_settings(*engine, [](AppSettings& s) { s.language = "de"; });
    ASSERT_FALSE(updated);
    EXPECT_EQ(text_of(conn(), "SELECT value_json FROM app_settings WHERE key = 'app_settings'"), R"({"sound_enabled":1})");
}

TEST_F(SettingsStore, ConcurrentUpdatesKeepEveryChange) {
    ASSERT_OK(store_settings(*engine, default_app_settings()));
    held.reset();
    constexpr int kThreads = 3, kEach = 15;
    std::vector<std::thread> threads;
    // The worker threads only count failures, and the main thread checks the total after it has
    // joined them.
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i)
                if (!update_settings(*engine, [](AppSettings& s) { ++s.daily_capacity_minutes; })) ++failures;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    // The expected value is 330 + 3 * 15 = 375. If two threads read the same number before either
    // wrote, an increment would be lost, so each update must read and write as one step.
    EXPECT_EQ(load_settings(*engine).value().daily_capacity_minutes, 330u + kThreads * kEach);
}

TEST_F(SettingsStore, LegacyAiKeyMovesIntoSecrets) {
    // The spaces around the key are trimmed in the move, and as this text has no ai_base_url, the
    // secret gets the default one.
    put_settings_text(R"({"ai_api_key":"  sk-123  ","ai_provider":"openai","language":"fr"})");
    auto loaded = load_settings(*engine);
    ASSERT_OK(loaded);
    EXPECT_EQ(loaded->language, "fr");
    // The raw text is searched because the reader skips unknown keys, so a parsed record could not
    // show a leftover key.
    EXPECT_EQ(text_of(conn(), "SELECT value_json FROM app_settings WHERE key = 'app_settings'").find("ai_api_key"),
              std::string::npos);
    auto secret = load_ai_key_secret(*engine);
    ASSERT_OK(secret);
    ASSERT_TRUE(secret->has_value());
    EXPECT_EQ(**secret, (AiKeySecret{"openai", std::string(kDefaultAiBaseUrl), "sk-123"}));
    EXPECT_EQ(text_of(conn(), "SELECT CAST(value AS TEXT) FROM secrets WHERE name = 'ai_api_key'"),
              R"({"provider":"openai","base_url":"http://127.0.0.1:11434/v1","key":"sk-123"})");
    const auto line = logs.sink->find("the AI key moved from the settings into secrets", base::LogLevel::info);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->target, "orvane_db::repositories::system_repo");
    EXPECT_EQ(line->field("moved"), "true");
    EXPECT_FALSE(upgrade_settings(*engine).value()) << "a second move finds nothing";
}

TEST_F(SettingsStore, UnusableLegacyKeysAreOnlyDropped) {
    // The result is true because the row is rewritten without the key, although null, blank text
    // and a number give no secret.
    for (const char* text : {R"({"ai_api_key":null,"b":1,"a":2})", R"({"ai_api_key":"   ","b":1,"a":2})",
                             R"({"ai_api_key":7,"b":1,"a":2})"}) {
        put_settings_text(text);
        logs.sink->clear();
        EXPECT_TRUE(upgrade_settings(*engine).value()) << text;
        // The rewritten object has its keys sorted: b, a goes in and a, b comes out.
        EXPECT_EQ(text_of(conn(), "SELECT value_json FROM app_settings WHERE key = 'app_settings'"), R"({"a":2,"b":1})");
        EXPECT_EQ(testing::int_of(conn(), "SELECT count(*) FROM secrets"), 0) << text;
        EXPECT_EQ(logs.sink->find("the AI key moved from the settings into secrets")->field("moved"), "false");
    }
    // Text that does not parse, is not an object or has no ai_api_key stays exactly as stored, and
    // the result is false.
    for (const char* untouched : {"not json", "[1]", R"({"a":1})"}) {
        put_settings_text(untouched);
        EXPECT_FALSE(upgrade_settings(*engine).value()) << untouched;
        EXPECT_EQ(text_of(conn(), "SELECT value_json FROM app_settings WHERE key = 'app_settings'"), untouched);
    }
}

TEST_F(SettingsStore, LocalUserIdIsReadOrReplacedWhenUnreadable) {
    const std::string migrated = text_of(conn(), "SELECT value_json FROM app_settings WHERE key = 'local_user_id'");
    held.reset();
    auto id = store_local_user_id(*engine);
    ASSERT_OK(id);
    // The id is stored as a JSON string, so the quotes are part of the row text.
    EXPECT_EQ("\"" + id->to_string() + "\"", migrated);

    // A line break after the string is JSON whitespace, so the same id must come back without a
    // warning.
    ASSERT_OK(conn().execute("UPDATE app_settings SET value_json = ?1 WHERE key = 'local_user_id'",
                             "\"" + id->to_string() + "\"\n"));
    held.reset();
    EXPECT_EQ(store_local_user_id(*engine).value(), *id);
    EXPECT_FALSE(logs.sink->contains("stored local user id is unreadable; making a new one"));

    ASSERT_OK(conn().execute("UPDATE app_settings SET value_json = '\"not-a-uuid\"' WHERE key = 'local_user_id'"));
    held.reset();
    auto fresh = store_local_user_id(*engine);
    ASSERT_OK(fresh);
    EXPECT_NE(*fresh, *id);
    EXPECT_TRUE(logs.sink->contains("stored local user id is unreadable; making a new one", base::LogLevel::warn));
    // The new id is written back as well as returned; otherwise the next call would meet the
    // unreadable text again and make yet another id.
    EXPECT_EQ(text_of(conn(), "SELECT value_json FROM app_settings WHERE key = 'local_user_id'"),
              "\"" + fresh->to_string() + "\"");
}

}  // namespace
}  // namespace orvane::db

namespace orvane::db {
namespace {

TEST_F(SettingsStore, UpdateGivesTheRecordAsItWasAndStoresTheChange) {
    held.reset();
    auto before = update_settings(*engine, [](AppSettings& s) { s.language = "de"; });
    ASSERT_OK(before);
    EXPECT_EQ(before->language, "system");
    EXPECT_EQ(load_settings(*engine).value().language, "de");
}

}  // namespace
}  // namespace orvane::db
