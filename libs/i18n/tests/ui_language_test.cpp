/*
 * Checks what a change of interface language does to the parts of the program already on screen.
 * The applier puts new texts on the tray menu, tooltip, window titles and jump list, and sends the
 * quick-add window an event. It remembers the last language and does nothing when given it again,
 * so the order of calls within a test matters. The recording shell keeps what it receives and can
 * be made to fail, and the captured logs show the warnings.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "orvane/base/log_sinks.hpp"
#include "orvane/i18n/ui_language.hpp"
#include "orvane/testing/captured_logs.hpp"
#include "orvane/testing/recording_ui_shell.hpp"

using namespace orvane;
using namespace orvane::i18n;

namespace {

using RecordingShell = ::orvane::testing::RecordingUiShell;
using Logs = ::orvane::testing::CapturedLogs;

// The language applier with a recording shell and captured logs.
struct UiLanguageTest : ::testing::Test {
    // Members are built in this order, and later ones use earlier ones: l10n takes env and src,
    // and the applier takes l10n and the logger. Moving one above what it needs would hand over an
    // object that isn't built yet.
    FixedLocaleSource src;
    FixedEnvironment env;
    Localisation l10n{env, src};
    Logs logs;
    UiLanguageApplier applier{l10n, logs.logger()};
    RecordingShell shell;
};

}  // namespace

TEST_F(UiLanguageTest, AppliesOncePerLanguage) {
    // With the welcome window closed, the exact comparison of titles below also shows that a
    // window that isn't open gets none.
    shell.open_windows.erase("welcome");

    applier.apply_ui_language(shell, "fr");
    // The menu is compared entry by entry, order included; the entries with an empty id and label
    // and a true flag are the separators.
    const std::vector<TrayMenuItem> want{
        {"open", "Ouvrir Orvane", false},
        {"quick_add", "Saisie rapide...", false},
        {"", "", true},
        {"action:new-list", "Nouvelle liste", false},
        {"action:capture-thoughts", "Noter ses idées", false},
        {"action:today", "Aujourd’hui", false},
        {"", "", true},
        {"quit", "Quitter", false},
    };
    EXPECT_EQ(shell.menu, want);
    EXPECT_EQ(shell.tooltip, "Orvane - À faire");
    EXPECT_EQ(shell.titles, (std::map<std::string, std::string, std::less<>>{
                                {"main", "Orvane - À faire"}, {"quick-add", "Orvane - Saisie rapide"}}));
    EXPECT_EQ(shell.jump_lists, std::vector<std::string>{"fr"});
    ASSERT_EQ(shell.events.size(), 1u);
    // The payload is JSON, so the language arrives with its quotation marks as part of the text.
    EXPECT_EQ(shell.events[0], std::make_tuple(std::string("quick-add"), std::string("locale-changed"), std::string("\"fr\"")));
    auto line = logs.sink->find("UI language changed; updating the tray and windows");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->target, "orvane_app_lib::locale_ui");
    EXPECT_EQ(line->field("ui_locale"), "fr");

    // Cleared so that the count below covers the second call alone.
    logs.sink->clear();
    applier.apply_ui_language(shell, "fr");  // same language: nothing at all
    EXPECT_EQ(shell.events.size(), 1u);
    EXPECT_EQ(logs.sink->size(), 0u);
}

TEST_F(UiLanguageTest, MissingTrayAndFailuresDoNotStopTheRest) {
    // Without a tray the menu is left alone, but the titles and the event must still go out.
    shell.tray = false;
    applier.apply_ui_language(shell, "de");
    EXPECT_TRUE(shell.menu.empty());
    EXPECT_EQ(shell.titles["welcome"], "Willkommen bei Orvane");
    EXPECT_EQ(shell.events.size(), 1u);
    shell.tray = true;
    applier.apply_ui_language(shell, "de");  // remembered although the tray was missing
    EXPECT_TRUE(shell.menu.empty());

    // A failed menu is a warning and not a stop: the tooltip is a separate step and still changes.
    // The new language, es, is needed because de would be skipped as already applied.
    shell.menu_fails = UiShellError{UiShellError::Code::menu_not_built, "no item"};
    applier.apply_ui_language(shell, "es");
    EXPECT_EQ(shell.tooltip, "Orvane - Tareas");  // tooltip still set
    EXPECT_TRUE(shell.menu.empty());

    // Each failure has its own warning, with the shell's message as `err`.
    shell.menu_fails = UiShellError::menu_not_replaced("tray busy");
    shell.tooltip_fails = UiShellError::tooltip_not_set("no icon");
    shell.emit_fails = UiShellError::event_not_sent("window gone");
    // Switching on to fr makes the applier run again, this time with three failures at once.
    applier.apply_ui_language(shell, "fr");
    // The first warning comes from the es run and the other three from the fr run. One run can't
    // give both menu warnings, as the shell holds a single menu failure at a time, so the logs
    // must not be cleared in between.
    const std::pair<const char*, const char*> warnings[] = {{"tray menu not built", "no item"},
                                                            {"tray menu not replaced", "tray busy"},
                                                            {"tray tooltip not set", "no icon"},
                                                            {"quick-add not told about the language", "window gone"}};
    for (const auto& [message, err] : warnings) {
        auto line = logs.sink->find(message, base::LogLevel::warn);
        ASSERT_TRUE(line) << message;
        EXPECT_EQ(line->field("err"), err) << message;
    }
    EXPECT_EQ(shell.titles["main"], "Orvane - À faire");  // titles still set
}
