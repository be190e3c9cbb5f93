/*
 * Checks the link that opens the plugin page in the Claude app, and when that link is handed to
 * the browser opener. A recording browser returns a set answer and remembers what it was given.
 */
#include "setup/claude_plugin.hpp"

#include <gtest/gtest.h>

#include "orvane/testing/desktop_doubles.hpp"

namespace orvane::bridge::setup {
namespace {

TEST(ClaudePlugin, TheLinkEncodesEveryByteButTheUnreservedOnes) {
    EXPECT_EQ(claude_plugin_link("claude.ai", "https://github.com/o/p"),
              "claude://claude.ai/customize/plugins/new?marketplace=https%3A%2F%2Fgithub.com%2Fo%2Fp&plugin=orvane-todo");
    // Encoding works byte by byte with capital hex digits, so a two-byte letter becomes %C3%A9. A
    // percent sign is encoded too, so text that is already encoded would be encoded again.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"aZ09-._~", "aZ09-._~"}, {" ", "%20"}, {"+&=", "%2B%26%3D"}, {"\xc3\xa9", "%C3%A9"}, {"", ""}, {"%", "%25"}};
    for (const auto& [text, encoded] : cases) EXPECT_EQ(percent_encode(text), encoded) << text;
}

TEST(ClaudePlugin, OnlyTheAppsOwnLinkIsHandedToTheOpener) {
    struct Case {
        const char* label;
        std::string host;
        platform::BrowserOutcome answer;
        bool opened;
    };
    const std::vector<Case> cases = {
        {"opened", "claude.ai", platform::BrowserOpened{}, true},
        {"the opener refused", "claude.ai", platform::BrowserRefused{4}, false},
        {"no opener started", "claude.ai", platform::BrowserNotStarted{}, false},
        {"a host with a path", "evil.example/x", platform::BrowserOpened{}, false},
        {"a host with a user", "me@evil.example", platform::BrowserOpened{}, false},
        {"no host", "", platform::BrowserOpened{}, false},
    };
    for (const auto& c : cases) {
        // A new browser for each case, so opened() holds nothing from the case before.
        platform::RecordingBrowser browser;
        browser.answer(c.answer);
        auto r = open_claude_plugin(&browser, c.host, "https://github.com/o/p");
        EXPECT_EQ(r.has_value(), c.opened) << c.label;
        if (!r) {
            EXPECT_EQ(ipc::failure_text(r.error()), R"({"code":"CLAUDE_NOT_OPENED","args":{}})") << c.label;
        }
        const bool handed = !browser.opened().empty();
        // Whether the link was handed over depends on the host alone. A refusing opener was still
        // given it, while a bad host never gets that far.
        EXPECT_EQ(handed, c.host.find_first_of("/@") == std::string::npos && !c.host.empty()) << c.label;
    }
    EXPECT_FALSE(open_claude_plugin(nullptr, "claude.ai", "m"));
}

}  // namespace
}  // namespace orvane::bridge::setup
