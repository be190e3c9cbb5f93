// The language-model configuration from the settings and the saved key, and
// the recording of a recommended model, on a real database.
#include "tasks_fixture.hpp"

#include "orvane/ai/command_config.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/commands/tasks/ai_config.hpp"

using namespace orvane;
using namespace orvane::commands;
using namespace orvane::commands::tasks;
using namespace orvane::commands::tasks::testing;

namespace {

// The auto model is one text of the form provider:model, and leaving it out means that none was
// recommended.
db::AppSettings settings_of(std::string provider, std::string url, std::optional<std::string> auto_model = {}) {
    db::AppSettings s;
    s.ai_provider = std::move(provider);
    s.ai_base_url = std::move(url);
    s.ai_model = "m";
    s.ai_auto_model = std::move(auto_model);
    return s;
}

}  // namespace

// A saved key is used if its provider and address match the settings after normalising: "OpenAI "
// becomes openai, and the address loses its trailing slash. The auto model is what follows the
// first colon, given if the part before it equals the normalised provider, so "ollama:llama3:8b"
// yields "llama3:8b".
TEST(BuildAiConfig, KeyAndAutoModelTable) {
    // The blanks around the key are there to be trimmed: a match must give "sk-1".
    const db::AiKeySecret openai{"openai", "https://api.openai.com/v1", " sk-1 "};
    struct Case {
        std::string name;
        db::AppSettings settings;
        std::optional<db::AiKeySecret> saved;
        std::optional<std::string> key;
        std::optional<std::string> auto_model;
    };
    // The offline and empty-provider rows have a saved key for the very same address and must
    // still get none. A key of spaces trims to nothing and counts as no key, while "openai:" gives
    // an empty model, which is not the same as no model.
    const std::vector<Case> cases = {
        {"provider with a capital and a blank, address with a trailing slash",
         settings_of("OpenAI ", "https://api.openai.com/v1/"), openai, "sk-1", std::nullopt},
        {"another address", settings_of("openai", "https://example.com/v1"), openai, std::nullopt, std::nullopt},
        {"another provider", settings_of("anthropic", "https://api.openai.com/v1"), openai, std::nullopt, std::nullopt},
        {"offline never takes a key", settings_of("offline", "x"), db::AiKeySecret{"heuristic", "x", "k"}, std::nullopt,
         std::nullopt},
        {"empty provider never takes a key", settings_of("", "x"), db::AiKeySecret{"heuristic", "x", "k"},
         std::nullopt, std::nullopt},
        {"a key of spaces", settings_of("openai", "u"), db::AiKeySecret{"openai", "u", "   "}, std::nullopt,
         std::nullopt},
        {"no key saved", settings_of("openai", "u"), std::nullopt, std::nullopt, std::nullopt},
        {"a model holding a colon", settings_of("ollama", "u", "ollama:llama3:8b"), std::nullopt, std::nullopt,
         "llama3:8b"},
        {"the stored prefix is compared exactly", settings_of("openai", "u", "OpenAI:gpt"), std::nullopt, std::nullopt,
         std::nullopt},
        {"the provider is normalised before the compare", settings_of(" OpenAI", "u", "openai:gpt"), std::nullopt,
         std::nullopt, "gpt"},
        {"nothing after the colon", settings_of("openai", "u", "openai:"), std::nullopt, std::nullopt, ""},
        {"no colon", settings_of("openai", "u", "openai"), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto config = ai::build_ai_config(c.settings, c.saved);
        // Normalising serves the comparisons alone and must not leak into the result: "OpenAI "
        // keeps its capital and its blank.
        EXPECT_EQ(config.provider, c.settings.ai_provider);  // as stored
        EXPECT_EQ(config.base_url, c.settings.ai_base_url);
        EXPECT_EQ(config.api_key, c.key);
        EXPECT_EQ(config.auto_model, c.auto_model);
    }
}

// A key sent with the page is trimmed and wins. One that is blank counts as not sent, and the
// saved key is then matched against the page's provider and address.
TEST_F(TaskDb, CurrentAiConfigPrefersTheSentKeyThenAMatchingSavedOne) {
    const auto log = base::Logger::null();
    ASSERT_TRUE(db->save_ai_key({"openai", "https://api.openai.com/v1", "saved"}));
    ASSERT_TRUE(db->update_settings([](db::AppSettings& s) {
        s.ai_provider = "openai";
        s.ai_base_url = "https://api.openai.com/v1";
    }));
    // With no page given, provider and address come from the stored settings.
    EXPECT_EQ(current_ai_config(*db, std::nullopt, log).api_key, "saved");

    // The page's auto model is taken as it stands, without the provider prefix that the stored
    // form needs.
    AiProviderConfig page{"openai", "https://api.openai.com/v1/", "gpt", " sent ", "auto"};
    auto config = current_ai_config(*db, page, log);
    EXPECT_EQ(config.api_key, "sent");
    EXPECT_EQ(config.auto_model, "auto");
    EXPECT_EQ(config.base_url, page.base_url);
    page.api_key = "  ";
    EXPECT_EQ(current_ai_config(*db, page, log).api_key, "saved");
    // The stored settings still name openai, so getting no key here proves that the page's
    // provider decides.
    page.provider = "ollama";
    EXPECT_EQ(current_ai_config(*db, page, log).api_key, std::nullopt);
}

// A recommendation is stored if it names a model, comes from a "live" list and belongs to the
// configured provider, compared after normalising. It is written as "openai:gpt-4", the form that
// build_ai_config splits again, together with the day of the check.
TEST_F(TaskDb, RecommendedModelChangesOnlyItsTwoSettings) {
    const domain::CivilDate today = *domain::new_civil_date(2025, 3, 10);
    ASSERT_TRUE(db->update_settings([](db::AppSettings& s) {
        s.ai_provider = "OpenAI";
        s.daily_capacity_minutes = 100;
    }));
    // The first three rows each fail on one condition: source, model, provider. The accepted row
    // has to stay last, because the rows share one database and a stored model would make
    // has_value() true for a refused row after it.
    const struct {
        ai::ModelListReply list;
        bool stored;
    } cases[] = {
        {{"openai", {}, "gpt-4", "built-in", {}, {}}, false},
        {{"openai", {}, std::nullopt, "live", {}, {}}, false},
        {{"anthropic", {}, "claude", "live", {}, {}}, false},
        {{"openai", {}, "gpt-4", "live", {}, {}}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ai::save_recommended_model(*db, c.list, today, base::Logger::null()), c.stored) << c.list.source;
        auto s = db->load_settings();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->ai_auto_model.has_value(), c.stored) << c.list.source;
        if (c.stored) {
            EXPECT_EQ(s->ai_auto_model, "openai:gpt-4");
            EXPECT_EQ(s->ai_auto_model_checked_on, today);
        }
        EXPECT_EQ(s->daily_capacity_minutes, 100u);
    }
}

TEST_F(TaskDb, ARecommendedModelThatCannotBeStoredIsLoggedWithTheErrorsKind) {
    // This has to come before the trigger, which aborts later updates of the table. The reply
    // below must match this provider for a write to be tried at all.
    ASSERT_TRUE(db->update_settings([](db::AppSettings& s) { s.ai_provider = "OpenAI"; }));
    raw("CREATE TRIGGER refuse_settings BEFORE UPDATE ON app_settings BEGIN SELECT RAISE(ABORT, 'read only'); END");
    auto router = std::make_shared<base::LogRouter>();
    auto sink = std::make_shared<base::CaptureLogSink>();
    router->add_sink(sink);
    const ai::ModelListReply live{"openai", {}, "gpt-4", "live", {}, {}};
    EXPECT_FALSE(ai::save_recommended_model(*db, live, *domain::new_civil_date(2025, 3, 10),
                                            base::Logger(router, "orvane_app_lib")));
    const auto lines = sink->lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "could not save the recommended AI model");
    EXPECT_TRUE(lines[0].field("kind").has_value());
    // The aborted update leaves the record as it was, so no half-stored recommendation can be read
    // back.
    EXPECT_FALSE(db->load_settings()->ai_auto_model.has_value());
}
