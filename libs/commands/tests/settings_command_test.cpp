// The save_settings command through the command table: it needs the
// database, stores the page's record, answers the locale now in force and
// tells the quick-add window the new language; the tray and the open
// windows' titles take it at once.
#include <nlohmann/json.hpp>

#include "commands_fixture.hpp"
#include "orvane/i18n/environment.hpp"

using namespace orvane;
using namespace orvane::commands;
using namespace orvane::commands::testing;

namespace {

// The localisation reads from env and source, and the context gets a raw pointer to it, so these
// three have to outlive the context.
struct SettingsCommand : CommandsFixture {
    i18n::FixedEnvironment env;
    i18n::FixedLocaleSource source;
    std::unique_ptr<i18n::Localisation> l10n;

    // The base SetUp comes first, then the context is replaced by one that knows the localisation.
    // Fixed English values keep the result independent of the machine and make "de" a real change.
    void SetUp() override {
        CommandsFixture::SetUp();
        source.ui_languages = {"en-US"};
        source.locale_name = "en_US.UTF-8";
        l10n = std::make_unique<i18n::Localisation>(env, source);
        ContextOptions o;
        o.l10n = l10n.get();
        make_context(std::move(o));
    }
    // The base goes first here: the context it cleans up still points at the localisation.
    void TearDown() override {
        CommandsFixture::TearDown();
        l10n.reset();
    }
};

TEST_F(SettingsCommand, StoresTheRecordAndAnswersTheLanguageInForce) {
    const nlohmann::json record = {{"language", "de"}, {"private_reminders", true}, {"quiet_hours_start", "22:00"}};
    // The same record is accepted further down, so this refusal is about the missing database and
    // not about the content.
    EXPECT_EQ(call("save_settings", {{"settings", record}}).error(), "ORVANE_LOCKED");

    auto database = open_database();
    // Opened before the save so that the window is there when the language change is announced.
    windows.open_window("quick-add");
    auto reply = call("save_settings", {{"settings", record}});
    ASSERT_TRUE(reply) << reply.error();
    auto answer = nlohmann::json::parse(*reply);
    EXPECT_EQ(answer.at("locale").at("ui_locale"), "de");
    EXPECT_EQ(answer.at("has_ai_key"), false);

    // Read back from the database and not from the reply, because the reply carries just the key
    // flag and the locale.
    auto stored = database.load_settings();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->language, "de");
    EXPECT_EQ(stored->quiet_hours_start, "22:00");
    EXPECT_TRUE(ctx->private_reissue.take()) << "turning private reminders on asks for the reminders to be redone";

    // The events are searched for a match, so others may come before or after it. The payload is
    // JSON, which is why the quotes around de are part of the expected text.
    bool told = false;
    for (const auto& e : windows.events())
        if (e.target == "quick-add" && e.event == "locale-changed" && e.payload == "\"de\"") told = true;
    EXPECT_TRUE(told);

    // The database is open by now, so the missing argument is what gets refused, and the error has
    // to name it.
    EXPECT_NE(ipc::failure_text(call("save_settings").error()).find("settings"), std::string::npos) << "no record is no save";
}

TEST_F(SettingsCommand, ANewLanguageRelabelsTheTrayAndRetitlesTheOpenWindows) {
    auto database = open_database();
    // The tray and both windows are in place before the save. No reopening happens later, so the
    // new texts can only come from the save itself.
    windows.tray_shown = true;
    windows.open_window("main");
    windows.open_window("quick-add");
    // A record with a single field is accepted; the page need not send the rest.
    auto reply = call("save_settings", {{"settings", {{"language", "de"}}}});
    ASSERT_TRUE(reply) << reply.error();

    using Entry = platform::TrayMenuEntry;
    // The whole list is compared, so order counts, including the default-built entries that divide
    // the groups. The ids stay in English whatever the language, as they are not shown text.
    EXPECT_EQ(windows.tray_menu(), (std::vector<Entry>{{"open", "Orvane öffnen"},
                                                       {"quick_add", "Schnellerfassung..."},
                                                       {},
                                                       {"action:new-list", "Neue Liste"},
                                                       {"action:capture-thoughts", "Gedanken festhalten"},
                                                       {"action:today", "Heute"},
                                                       {},
                                                       {"quit", "Beenden"}}));
    EXPECT_EQ(windows.tray_tooltip(), "Orvane - Aufgaben");
    EXPECT_EQ(windows.titles(), (std::map<std::string, std::string>{{"main", "Orvane - Aufgaben"},
                                                                    {"quick-add", "Orvane Schnellerfassung"}}))
        << "the welcome window is not open, so it keeps no title";
}

}  // namespace
