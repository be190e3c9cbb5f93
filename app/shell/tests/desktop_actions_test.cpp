/*
 * Builds the launcher actions in English and Spanish, hands them to an entry that records instead
 * of writing, and compares titles and log fields. A last call makes the entry refuse, to see the
 * failure returned and logged.
 */
#include <gtest/gtest.h>

#include "orvane/base/log_sinks.hpp"
#include "orvane/i18n/environment.hpp"
#include "orvane/shell/windows/desktop_actions.hpp"
#include "orvane/testing/capture_log_sink.hpp"

namespace orvane::shell {
namespace {

// Copies the actions out of the span, which does not own them, so they can be compared after the
// call. With fail set, the write is refused and nothing is recorded.
struct RecordingEntry final : platform::DesktopEntry {
    std::vector<std::vector<platform::DesktopAction>> writes;
    std::optional<std::string> fail;
    std::expected<void, std::string> write(std::span<const platform::DesktopAction> actions) override {
        if (fail) return std::unexpected(*fail);
        writes.emplace_back(actions.begin(), actions.end());
        return {};
    }
};

// Keeps the order of the actions, so the indexes used below check their position as well as their
// title.
std::vector<std::string> titles(const std::vector<platform::DesktopAction>& a) {
    std::vector<std::string> out;
    for (const auto& x : a) out.push_back(x.name + "=" + x.title);
    return out;
}

TEST(DesktopActions, TheFourActionsAreTitledInTheInterfaceLanguage) {
    i18n::FixedEnvironment env;
    i18n::FixedLocaleSource source;
    i18n::Localisation l10n(env, source);
    auto sink = std::make_shared<base::CaptureLogSink>();
    auto router = std::make_shared<base::LogRouter>();
    router->add_sink(sink);
    base::Logger log(router, "orvane_app_lib");
    RecordingEntry entry;
    ASSERT_TRUE(build_desktop_actions(entry, l10n, "en-US", log));
    ASSERT_TRUE(build_desktop_actions(entry, l10n, "es", log));
    ASSERT_EQ(entry.writes.size(), 2u);
    EXPECT_EQ(titles(entry.writes[0])[0], "new-task=New task");
    EXPECT_EQ(titles(entry.writes[0]).size(), 4u);
    EXPECT_EQ(titles(entry.writes[1])[0], "new-task=Nueva tarea");
    EXPECT_EQ(titles(entry.writes[1])[3], "today=Hoy");
    EXPECT_EQ(sink->find("desktop actions written")->field("tasks"), "4");
    // The entry's error text must arrive unchanged in the log's "err" field.
    entry.fail = "read-only";
    EXPECT_FALSE(build_desktop_actions(entry, l10n, "en-US", log));
    EXPECT_EQ(sink->find("desktop actions not written")->field("err"), "read-only");
}

}  // namespace
}  // namespace orvane::shell
