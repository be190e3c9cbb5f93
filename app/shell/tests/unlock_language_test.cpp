// Once the vault opens, the saved interface language reaches what the
// program draws outside the page: the tray's menu and tooltip, the main
// and quick-add windows' titles and the quick-add window's event, all
// through the port, and the desktop entry's actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "orvane/base/log_sinks.hpp"
#include "orvane/shell/windows/port_window_host.hpp"
#include "orvane/shell/start/unlock_services.hpp"
#include "orvane/shell/start/vault_driver.hpp"
#include "recording_port.hpp"
#include "vault_doubles.hpp"

namespace orvane::shell {
namespace {

// A quick-add window made before the change (it is made soon after start)
// is retitled; one not made yet takes the title when it is made.
class UnlockLanguage : public ::testing::TestWithParam<bool> {};

TEST_P(UnlockLanguage, TheSavedLanguageRelabelsTheTrayAndRetitlesTheWindowsMade) {
    const bool quick_add_made = GetParam();
    testing::TempFolder folder;
    base::SystemClock clock;
    SteadyWaitClock wait_clock;
    testing::RecordingPort port;
    port.tray_shown = true;
    if (quick_add_made) port.made_windows = {"quick-add"};
    PortWindowHost windows{port};

    VaultDriverOptions o = testing::instant_driver_options(folder.path());
    VaultDriver driver(port, std::move(o));
    InstallationOptions installation;
    installation.data_folder = folder.path();
    installation.desktop.windows = &windows;
    std::vector<std::string> retitled;  // the languages the desktop entry's actions were asked in
    installation.desktop.retitle_desktop_actions = [&](std::string_view locale) { retitled.emplace_back(locale); };
    // No reminders or shortcut: only the language is under test.
    installation.sandbox = true;
    AppState state(std::nullopt, clock, base::Logger{}, std::move(installation));
    driver.run_boot_attempt(state, folder.path());
    auto db = state.context().database();
    ASSERT_TRUE(db.has_value());
    ASSERT_TRUE(db->update_settings([](db::AppSettings& s) { s.language = "fr"; }));
    port.clear();

    AfterUnlockServices services({.port = &port, .clock = &clock, .wait_clock = &wait_clock});
    services.start(state);
    services.shutdown();

    const auto calls = port.calls();
    auto made = [&](const std::string& call) { return std::ranges::find(calls, call) != calls.end(); };
    EXPECT_TRUE(made("tray menu | open=Ouvrir Orvane | quick_add=Saisie rapide... | - | action:new-list=Nouvelle liste"
                     " | action:capture-thoughts=Noter ses idées | action:today=Aujourd’hui | - | quit=Quitter"));
    EXPECT_TRUE(made("tray tooltip Orvane - À faire"));
    EXPECT_TRUE(made("title main Orvane - À faire"));
    EXPECT_EQ(made("title quick-add Orvane - Saisie rapide"), quick_add_made);
    EXPECT_TRUE(made("emit to quick-add locale-changed \"fr\""));
    EXPECT_EQ(retitled, std::vector<std::string>{"fr"});
}

INSTANTIATE_TEST_SUITE_P(QuickAddMadeOrNot, UnlockLanguage, ::testing::Bool());

}  // namespace
}  // namespace orvane::shell
