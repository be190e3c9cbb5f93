// The configuration of an AI command from a real (encrypted, temporary)
// database, with the weekly refresh of the remembered model against the fake.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <random>

#include "fake_provider.hpp"
#include "orvane/ai/command_config.hpp"
#include "orvane/db/database_files.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "run_async.hpp"

namespace orvane::ai {
namespace {

namespace fs = std::filesystem;

// The result is dereferenced without a check, so pass only dates that exist in the calendar.
domain::CivilDate date(int y, int m, int d) { return *domain::new_civil_date(y, m, d); }

// A fresh database, client and catalogue for each test, built in that order because the catalogue
// takes the client by reference. Members are destroyed in reverse, so the catalogue goes before
// the client and the fake server goes last.
struct ConfigFixture : ::testing::Test {
    testing::FakeProvider server;
    boost::asio::io_context io;
    base::ManualClock clock;
    fs::path dir = fs::temp_directory_path() / ("orvane-ai-config-" + std::to_string(std::random_device{}()));
    std::optional<db::Database> database;
    std::unique_ptr<ModelClient> client;
    std::unique_ptr<ModelCatalogue> catalogue;
    // The ages in the case table count from this day: 21 December is seven days back, 27 December
    // one day.
    const domain::CivilDate today = date(2026, 12, 28);

    ConfigFixture() {
        fs::create_directories(dir);
        std::array<std::uint8_t, 32> bytes{};
        // A fixed key, 1, 8, 15 and so on up to 31 * 7 + 1 = 218, so no value wraps in a byte.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
        db::NullProgressSink progress;
        auto opened = db::open_database(dir / "orvane.db", db::DataKey(bytes), progress);
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // open is thrown for gtest to report.
        if (!opened) throw std::runtime_error(db::to_string(opened.error()));
        database = *opened;
        ModelClientOptions o;
        o.addresses.anthropic = server.base() + "/v1";
        client = std::make_unique<ModelClient>(io.get_executor(), clock, std::move(o));
        catalogue = std::make_unique<ModelCatalogue>(*client);
        // The last scripted reply repeats, so this single list serves each fetch a test makes.
        server.script("/v1/models", {{.body = R"({"data":[{"id":"claude-haiku-5-6"},{"id":"claude-haiku-5-5"}]})"}});
    }
    ~ConfigFixture() override {
        // The database is released before its folder is deleted, and the error_code overload keeps
        // a failed delete from throwing out of the destructor.
        database.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void settings(std::string provider, std::string model, std::optional<domain::CivilDate> checked,
                  std::optional<std::string> remembered = std::nullopt) {
        db::AppSettings s;
        s.ai_provider = std::move(provider);
        s.ai_base_url = "";
        s.ai_model = std::move(model);
        s.ai_auto_model_checked_on = checked;
        s.ai_auto_model = std::move(remembered);
        ASSERT_TRUE(database->store_settings(s));
        ASSERT_TRUE(database->save_ai_key(db::AiKeySecret{s.ai_provider, " ", " sk-saved "}));
    }
    AiProviderConfig load() { return testing::run_async(io, load_ai_config(*database, *catalogue, today, base::Logger::null())); }
};

TEST_F(ConfigFixture, RefreshesTheRememberedModelWeekly) {
    struct Case {
        std::string provider, model;
        std::optional<domain::CivilDate> checked;
        bool fetches;
        std::optional<std::string> auto_model;
    };
    // Seven days is already old enough to fetch, one day is not, and a check dated in the future
    // does not fetch either. The name llama3.2 is refreshed under anthropic as an empty one is,
    // while claude-picked and the local provider leave the remembered value alone.
    const Case cases[] = {
        {"anthropic", "", std::nullopt, true, "claude-haiku-5-6"},
        {"anthropic", "llama3.2", date(2026, 12, 21), true, "claude-haiku-5-6"},
        {"anthropic", "", date(2026, 12, 27), false, "old"},
        {"anthropic", "", date(2027, 1, 5), false, "old"},
        {"anthropic", "claude-picked", std::nullopt, false, "old"},
        {"local", "", std::nullopt, false, "old"},
    };
    for (const auto& c : cases) {
        server.clear_log();
        // The remembered model is stored with its provider in front: "anthropic:old" comes back
        // from load() as "old".
        settings(c.provider, c.model, c.checked, normalize_provider(c.provider) + ":old");
        // Each case has its own key, so the catalogue's cache does not answer.
        ASSERT_TRUE(database->save_ai_key(db::AiKeySecret{c.provider, "", "sk-" + c.model + std::to_string(c.fetches)}));
        const auto config = load();
        EXPECT_EQ(!server.log().empty(), c.fetches) << c.provider << " " << c.model;
        EXPECT_EQ(config.auto_model, c.auto_model) << c.provider << " " << c.model;
        if (c.fetches) {
            // Read back from the database, because the refresh must be saved as well as returned;
            // otherwise the next load would fetch again.
            auto stored = database->load_settings();
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->ai_auto_model, "anthropic:claude-haiku-5-6");
            EXPECT_EQ(stored->ai_auto_model_checked_on, today);
        }
    }
}

TEST_F(ConfigFixture, SavedKeyOnlyForItsProviderAndAddress) {
    db::AppSettings s;
    s.ai_provider = "openai";
    s.ai_base_url = "https://x.test/v1/";
    s.ai_auto_model = "anthropic:claude";
    // Provider case, the blanks around address and key, and the slash at the end of the address
    // make no difference, so this key still matches.
    EXPECT_EQ(build_ai_config(s, db::AiKeySecret{"OpenAI", " https://x.test/v1", " sk-1 "}).api_key, "sk-1");
    EXPECT_FALSE(build_ai_config(s, db::AiKeySecret{"anthropic", "https://x.test/v1", "sk-1"}).api_key);
    EXPECT_FALSE(build_ai_config(s, std::nullopt).auto_model);  // remembered for another provider
    // A remembered but empty name differs from none: auto_model is set to "", and effective_model
    // then falls back to the provider's default.
    s.ai_auto_model = "openai:";
    EXPECT_EQ(build_ai_config(s, std::nullopt).auto_model, "");
    EXPECT_EQ(effective_model(build_ai_config(s, std::nullopt)), "gpt-6-luna");
}

}  // namespace
}  // namespace orvane::ai
