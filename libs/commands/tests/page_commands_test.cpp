// Replies and errors of the browser, page-error, notification, focus and
// AI-key commands, and the pure pieces behind them.
#include "commands_fixture.hpp"
#include "orvane/commands/ai_key.hpp"
#include "orvane/commands/browser_pages.hpp"
#include "orvane/commands/page_error.hpp"

using namespace orvane;
using namespace orvane::commands;
using namespace orvane::commands::testing;

using PageCommands = CommandsFixture;

// The scheme check is exact: capitals and a leading space are refused along with the other
// schemes. It comes before the browser is asked, as the empty list of opened pages shows.
TEST_F(PageCommands, OpenInBrowserTakesOnlyHttps) {
    for (const char* refused : {"http://example.com", "file:///etc/passwd", "javascript:alert(1)",
                                "orvane-todo://today", " https://example.com", "HTTPS://example.com", ""}) {
        EXPECT_EQ(open_in_browser(&browser, refused).error(), R"({"code":"ONLY_HTTPS","args":{}})") << refused;
    }
    EXPECT_TRUE(browser.opened().empty());
    EXPECT_TRUE(open_in_browser(&browser, "https://example.com/a"));
    EXPECT_EQ(browser.opened(), std::vector<std::string>{"https://example.com/a"});
    // Scripts the browser's next outcome. The number in the refusal reaches the page in args,
    // while a browser that never started has no detail to give.
    browser.answer(platform::BrowserRefused{4});
    EXPECT_EQ(open_in_browser(&browser, "https://example.com").error(),
              R"({"code":"BROWSER_WINDOWS_ERROR","args":{"error":4}})");
    browser.answer(platform::BrowserNotStarted{});
    EXPECT_EQ(open_in_browser(&browser, "https://example.com").error(), R"({"code":"BROWSER_NOT_OPENED","args":{}})");
}

TEST_F(PageCommands, FeedbackAndKeyPages) {
    // Without a form the refusal names where to write instead: the build's address, or one given.
    EXPECT_EQ(call("open_feedback").error(), R"({"code":"FEEDBACK_UNAVAILABLE","args":{"email":"support@orvane-todo.app"}})");
    // Replaces the whole context, because the build's values go in through its options.
    ContextOptions mail;
    mail.build.support_email = "help@example.org";
    make_context(std::move(mail));
    EXPECT_EQ(call("open_feedback").error(), R"({"code":"FEEDBACK_UNAVAILABLE","args":{"email":"help@example.org"}})");
    ContextOptions o;
    // One marker appears twice to show that repeats are replaced too. The values are form-encoded
    // on the way in: "Linux build" becomes Linux+build and the brackets around x86_64 become %28
    // and %29.
    o.build.feedback_url = "https://forms.example/f?v=ORVANE_VERSION&b=ORVANE_BUILD&s=ORVANE_SYSTEM&l=ORVANE_LANGUAGE&again=ORVANE_VERSION";
    make_context(std::move(o));
    EXPECT_EQ(call("open_feedback").value(), "null");
    EXPECT_EQ(browser.opened().back(),
              "https://forms.example/f?v=0.9.15&b=Linux+build&s=linux+%28x86_64%29&l=en&again=0.9.15");

    ContextOptions plain;
    // A configured address gets no exemption from the https rule.
    plain.build.feedback_url = "http://forms.example/f";
    make_context(std::move(plain));
    EXPECT_EQ(call("open_feedback").error(), R"({"code":"ONLY_HTTPS","args":{}})");

    // The provider name is matched after trimming and without regard to case. "heuristic" has no
    // page of its own and gets an error.
    EXPECT_EQ(call("open_ai_key_page", {{"provider", "  OpenAI "}}).value(), "null");
    EXPECT_EQ(browser.opened().back(), "https://platform.openai.com/api-keys");
    EXPECT_EQ(call("open_ai_key_page", {{"provider", "heuristic"}}).error(), R"({"code":"NO_SIGN_UP_PAGE","args":{}})");
    // Encoding works on UTF-8 bytes, so é turns into two escapes, C3 and A9. The space becomes a
    // plus and the tilde stays.
    EXPECT_EQ(encode_form_value("a b~é"), "a+b~%C3%A9");
}

// The report holds what helps to find the fault and leaves out what may be the user's own text. A
// message is kept when it has a known form, and stack frames shrink to file name, line and column,
// without function names or folders.
TEST(PageErrorReport, KeepsOnlyTheShape) {
    EXPECT_EQ(page_error_report("error", "TypeError", "Cannot read properties of undefined (reading 'title')",
                                "TypeError: boom\n    at render (app://localhost/assets/index-4f2a.js:12:345)\n    at main.js:1:2"),
              "kind=error error=TypeError message=\"Cannot read properties of undefined (reading 'title')\" "
              "at=index-4f2a.js:12:345,main.js:1:2");
    // One space in the quoted property name is enough to drop the message, since such a name could
    // be user text. The field is left out whole and not shortened.
    EXPECT_EQ(page_error_report("error", "TypeError", "Cannot read properties of undefined (reading 'my title')", ""),
              "kind=error error=TypeError");
    // A kind of 41 characters and a name with a dot are both replaced by "other", and the
    // free-form message disappears.
    EXPECT_EQ(page_error_report(std::string(41, 'k'), "a.b", "secret text", ""), "kind=other error=other");
    // None of these three counts as a frame: one has a number too many, one is not a .js file and
    // one has an eight-digit line number. With no frame left, there is no "at" part.
    EXPECT_EQ(page_error_report("e", "E", "x is not a function", "app.js:1:2:3 app.ts:1:2 app.js:12345678:1"),
              "kind=e error=E message=\"x is not a function\"");
    // Frames written as name@address are understood as well as the "at name (address)" form.
    EXPECT_EQ(page_error_report("e", "E", "", "render@app://localhost/main.js:10:20"), "kind=e error=E at=main.js:10:20");
    std::string twenty;
    // Builds twenty valid frames; the report keeps the first eight, in stack order.
    for (int i = 1; i <= 20; ++i) twenty += " a.js:" + std::to_string(i) + ":1";
    EXPECT_EQ(page_error_report("e", "E", "", twenty),
              "kind=e error=E at=a.js:1:1,a.js:2:1,a.js:3:1,a.js:4:1,a.js:5:1,a.js:6:1,a.js:7:1,a.js:8:1");
}

TEST_F(PageCommands, PageErrorIsLoggedUnderThePageTarget) {
    EXPECT_EQ(call("report_page_error", {{"kind", "error"}, {"name", "Error"}, {"message", "my secret"}, {"stack", ""}}).value(),
              "null");
    auto line = logs->find("page error kind=error error=Error");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->target, "orvane_page");
    EXPECT_EQ(line->level, base::LogLevel::warn);
    // Several keys are missing here, and the error names the first one, so a caller learns of them
    // one at a time.
    EXPECT_EQ(call("report_page_error", {{"kind", "error"}}).error(),
              "invalid args `name` for command `report_page_error`: command report_page_error missing required key name");
}

TEST_F(PageCommands, NotificationsAndFocus) {
    EXPECT_EQ(call("get_reminder_status").value(), R"({"notifications_enabled":true,"sync_error":null})");
    notifier.allowed = false;
    // The last scheduling error is kept on the context and shown as sync_error, apart from whether
    // notifications are allowed.
    ctx->last_reminder_error.set("toast store failed");
    EXPECT_EQ(call("get_reminder_status").value(), R"({"notifications_enabled":false,"sync_error":"toast store failed"})");

    EXPECT_EQ(call("send_test_reminder").value(), "null");
    EXPECT_EQ(notifier.shown().size(), 1u);
    // An error text that is not recognised goes to the page unchanged. The test on a missing
    // notification service shows the contrast.
    notifier.show_error = "no notification daemon";
    EXPECT_EQ(call("send_test_reminder").error(), "no notification daemon");
    EXPECT_EQ(call("open_notification_settings").value(), "null");
    notifier.settings_error = "no settings panel";
    EXPECT_EQ(call("open_notification_settings").error(), "no settings panel");

    EXPECT_EQ(call("get_windows_focus").value(), R"({"supported":false,"active":false})");
    int wakes = 0;
    EXPECT_EQ(call("set_focus_mode", {{"active", true}}).value(), "null");  // no worker yet: only the flag
    EXPECT_TRUE(ctx->focus_mode_active);
    // The wake is called once for the change below. After stop() a further change still succeeds
    // but wakes nobody, so the count stays at 1.
    ctx->reminder_wake.install([&] { ++wakes; });
    EXPECT_EQ(call("set_focus_mode", {{"active", false}}).value(), "null");
    EXPECT_EQ(wakes, 1);
    ctx->reminder_wake.stop();
    EXPECT_EQ(call("set_focus_mode", {{"active", true}}).value(), "null");
    EXPECT_EQ(wakes, 1);
    // Support and activity are separate values on the context: the earlier reply said unsupported
    // because this one had not been set.
    ctx->focus_sessions_followed.set(true);
    ctx->windows_focus_active = true;
    EXPECT_EQ(call("get_windows_focus").value(), R"({"supported":true,"active":true})");
}

// The D-Bus error is turned into a code the page can translate, where other texts are passed on as
// they are.
TEST_F(PageCommands, NoNotificationServiceIsSaidWithItsCode) {
    // As on a desktop with no notification daemon on the bus: the server
    // gives no answer and a notification fails with D-Bus's own words,
    // while the settings still say notifications are on.
    notifier.answers = false;
    notifier.allowed = true;
    notifier.show_error =
        "GDBus.Error:org.freedesktop.DBus.Error.ServiceUnknown: The name org.freedesktop.Notifications was not "
        "provided by any .service files";
    EXPECT_EQ(call("send_test_reminder").error(), R"({"code":"NOTIFICATIONS_UNAVAILABLE","args":{}})");
    EXPECT_TRUE(notifier.shown().empty());
    // The missing service overrules allowed being true. The field notifications_available appears
    // here but not in the replies of a working service, which the test above compares in full.
    EXPECT_EQ(call("get_reminder_status").value(),
              R"({"notifications_enabled":false,"sync_error":null,"notifications_available":false})");
}

TEST_F(PageCommands, AiKeySavedRemovedAndMatched) {
    auto database = open_database();
    (void)database.update_settings([](db::AppSettings& s) {
        // Provider and address are stored untidy on purpose. The match below must still hold for
        // "openai" and for the address without its final slash.
        s.ai_provider = " OpenAI ";
        s.ai_base_url = "https://api.openai.com/v1/";
    });
    EXPECT_EQ(call("set_ai_key", {{"key", "  sk-123  "}}).value(), R"({"has_ai_key":true})");
    EXPECT_EQ(database.load_ai_key().value()->key, "sk-123");
    EXPECT_TRUE(logs->contains("AI key saved"));
    // The log may say that a key was saved but must not carry it as a field.
    EXPECT_FALSE(logs->find("AI key saved")->field("key"));
    EXPECT_TRUE(saved_ai_key_matches(database, "openai", "https://api.openai.com/v1", {}));
    EXPECT_FALSE(saved_ai_key_matches(database, "anthropic", "https://api.openai.com/v1", {}));

    // Null, an empty text and plain spaces all mean removal. The first round deletes the key saved
    // above; the other two find nothing, and still succeed.
    for (nlohmann::json blank : {nlohmann::json(nullptr), nlohmann::json(""), nlohmann::json("   ")}) {
        EXPECT_EQ(call("set_ai_key", {{"key", blank}}).value(), R"({"has_ai_key":false})");
        EXPECT_FALSE(database.load_ai_key().value());
    }
    // The last round had no key left to delete, so its log line says so.
    EXPECT_EQ(logs->lines().back().field("removed"), "false");

    (void)database.update_settings([](db::AppSettings& s) { s.ai_provider = "offline"; });
    // With this provider the answer is false even though a real key was sent.
    EXPECT_EQ(call("set_ai_key", {{"key", "sk-1"}}).value(), R"({"has_ai_key":false})");
}

TEST(AiProviderArg, ObjectAndArrayForms) {
    // Wraps the value under "config", the key the reader is asked for. Null and an absent key both
    // read as no config, which is not an error.
    auto read = [](nlohmann::json v) { return read_ai_provider_arg({{"config", v}}, "config", "list_ai_models"); };
    EXPECT_EQ(read(nullptr).value(), std::nullopt);
    EXPECT_EQ(read_ai_provider_arg(nlohmann::json::object(), "config", "list_ai_models").value(), std::nullopt);
    // The array form goes by position. The last two of the five elements may be left off, but with
    // only two given the third is missing and the length is reported.
    EXPECT_EQ(read({"openai", "https://a", "gpt"}).value(), (AiProviderConfig{"openai", "https://a", "gpt", {}, {}}));
    // In the object form an unknown key such as "note" is ignored and a null api_key counts as not
    // given.
    EXPECT_EQ(read({{"provider", "p"}, {"base_url", "u"}, {"model", "m"}, {"note", 1}, {"api_key", nullptr}}).value(),
              (AiProviderConfig{"p", "u", "m", {}, {}}));
    EXPECT_EQ(read({"openai", "https://a"}).error(),
              "invalid args `config` for command `list_ai_models`: invalid length 2, expected struct AiProviderConfig with 5 elements");
    EXPECT_EQ(read({{"provider", "p"}, {"model", "m"}}).error(),
              "invalid args `config` for command `list_ai_models`: missing field `base_url`");
    EXPECT_FALSE(read(7));
}
