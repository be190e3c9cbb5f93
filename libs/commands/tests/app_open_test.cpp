/*
 * Checks what record_app_open reports about the time since the last opening and what it stamps for
 * the next one. Tests write the earlier stamps and tasks to a real database, call record() and
 * compare the answer. Since a call to record() moves the stamps itself, a test that loops over
 * times sets them again before each call. The last test covers the widgets refresh.
 */
#include <gtest/gtest.h>

#include "commands_fixture.hpp"
#include "orvane/base/clock.hpp"
#include "orvane/commands/app_open.hpp"
#include "orvane/commands/widgets.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/testing/manual_clock.hpp"

namespace orvane::commands {
namespace {

using namespace std::chrono_literals;

// Times in these tests are offsets from this second. The clock starts here and is not moved, so
// now is the same at each opening.
constexpr std::int64_t kNow = 1'800'000'000;

domain::Timestamp at(std::int64_t seconds) { return *domain::Timestamp::from_unix(seconds); }

struct AppOpen : testing::CommandsFixture {
    base::ManualClock clock{std::chrono::system_clock::time_point(std::chrono::seconds(kNow))};
    base::FixedTimeZoneProvider zones{"UTC"};
    std::optional<db::Database> opened;
    int wakes = 0;

    void SetUp() override {
        CommandsFixture::SetUp();
        opened = open_database();
        ctx->reminder_wake.install([this] { ++wakes; });
    }


    // Writes both stamps on each call, with nullopt clearing one, so nothing stays behind from an
    // earlier record().
    void set_previous(std::optional<std::int64_t> active, std::optional<std::int64_t> seen) {
        ASSERT_TRUE(opened->update_settings([&](db::AppSettings& s) {
            s.last_active_at = active ? std::optional(at(*active)) : std::nullopt;
            s.reminders_last_seen_at = seen ? std::optional(at(*seen)) : std::nullopt;
        }));
    }
    std::string add_task(std::string title, std::optional<std::int64_t> reminder,
                         domain::TaskStatus status = domain::TaskStatus::active, bool pinned = false) {
        domain::Task t;
        t.is_pinned = pinned;
        t.id = *base::Uuid::new_v4();
        t.title = std::move(title);
        t.status = status;
        if (reminder) t.reminder_at = at(*reminder);
        // Keys follow the order of creation but compare as text, where a10 comes before a2. A test
        // that relies on the order needs keys of equal length.
        t.order_key = "a" + std::to_string(order++);
        t.created_at = t.updated_at = at(kNow - 10'000'000);
        // The result can be an error or an empty value, so both are checked. The reminder is
        // compared as well: one lost on saving would otherwise look like a reminder that was
        // rightly left out.
        auto saved = opened->write_task(t.id, "#888888", [&](const auto&) { return db::Database::TaskWrite{t, {}}; });
        EXPECT_TRUE(saved && *saved) << (saved ? "" : db::to_string(saved.error()));
        if (saved && *saved) {
            EXPECT_EQ((*saved)->reminder_at, t.reminder_at);
        }
        return t.id.to_string();
    }
    AppOpenRecord record() { return record_app_open(*opened, clock, ctx->log(), ctx->reminder_wake); }
    int order = 0;
};

// A former built-in default is no longer a pick; a model the user chose stays.
TEST_F(AppOpen, ClearsARetiredDefaultModel) {
    // The second name has blanks around it and must still be recognised. The fourth is the
    // beginning of the first and must stay, so matching by prefix would fail here.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"gpt-4o-mini", ""}, {" gemini-1.5-flash ", ""}, {"claude-3-5-haiku-latest", ""},
        {"gpt-4o", "gpt-4o"}, {"llama3.2", "llama3.2"},
    };
    for (const auto& [saved, after] : cases) {
        ASSERT_TRUE(opened->update_settings([&](db::AppSettings& s) {
            s.ai_provider = "openai";
            s.ai_model = saved;
        }));
        record();
        EXPECT_EQ(opened->load_settings()->ai_model, after) << saved;
        EXPECT_EQ(opened->load_settings()->ai_provider, "openai") << saved;
    }
}

// The task was due five seconds ago, but without an earlier look there is nothing to count from,
// so no reminder is reported. The second opening counts from kNow, which is already past the due
// time.
TEST_F(AppOpen, FirstOpeningEver) {
    add_task("due", kNow - 5);
    EXPECT_EQ(record(), (AppOpenRecord{false, 0, {}, true}));
    auto stored = opened->load_settings().value();
    EXPECT_EQ(stored.last_active_at, at(kNow));
    EXPECT_EQ(stored.reminders_last_seen_at, at(kNow));
    // Later openings read what the first one stamped.
    EXPECT_EQ(record(), (AppOpenRecord{false, 0, {}, false}));
}

// Days are whole ones of 86,400 seconds: 259,200 is exactly three, one second less is not away,
// and 345,599 is a second short of four and stays at three. The last case puts the stamp 50
// seconds in the future, which must give zero and not a huge unsigned number.
TEST_F(AppOpen, AwayFromThreeWholeDays) {
    const struct {
        std::int64_t seconds_before;
        bool away;
        std::uint64_t days;
    } cases[] = {{259'199, false, 0}, {259'200, true, 3}, {345'599, true, 3}, {864'000, true, 10}, {-50, false, 0}};
    for (const auto& c : cases) {
        set_previous(kNow - c.seconds_before, std::nullopt);
        auto r = record();
        EXPECT_EQ(r.away, c.away) << c.seconds_before;
        EXPECT_EQ(r.away_days, c.days) << c.seconds_before;
        EXPECT_FALSE(r.first_run);
    }
}

// The window leaves out its start and includes its end. The last activity is set to 60 seconds
// ago, so the reminder at kNow - 999 is reported only if the count runs from the last look and not
// from the last activity.
TEST_F(AppOpen, MissedRemindersFallAfterTheLastSeenUpToNow) {
    const std::int64_t seen = kNow - 1000;
    auto at_seen = add_task("at the last look", seen);
    auto inside = add_task("inside", seen + 1);
    auto at_now = add_task("at now", kNow);
    auto later = add_task("later", kNow + 1);
    auto done = add_task("done", seen + 2, domain::TaskStatus::completed);
    auto gone = add_task("let go", seen + 3, domain::TaskStatus::let_go);
    auto none = add_task("no reminder", std::nullopt);
    set_previous(kNow - 60, seen);
    auto r = record();
    std::vector<std::string> titles;
    for (const auto& m : r.missed_reminders) {
        titles.push_back(m.title);
        EXPECT_FALSE(m.seen);
        EXPECT_EQ(m.id.size(), 36u);
    }
    // Sorted because this test is about which reminders come back; the next one checks their
    // order.
    std::ranges::sort(titles);
    EXPECT_EQ(titles, (std::vector<std::string>{"at now", "inside"}));
}

// The pinned task leads although it was added last, and the others follow their keys, not their
// times: second is due at seen + 9 and third at seen + 1. The forty finished tasks take a0 to a39,
// so the keys that matter, a40 to a43, have equal length and sort as added.
TEST_F(AppOpen, MissedRemindersComeInTheListsOrderAmongManyOtherTasks) {
    const std::int64_t seen = kNow - 1000;
    for (int i = 0; i < 40; ++i) add_task("finished " + std::to_string(i), seen + 5, domain::TaskStatus::completed);
    add_task("second", seen + 9);
    add_task("no reminder", std::nullopt);
    add_task("third", seen + 1);
    add_task("first, pinned", seen + 500, domain::TaskStatus::active, true);
    add_task("seen before", seen - 1);
    set_previous(kNow - 60, seen);
    std::vector<std::string> titles;
    for (const auto& m : record().missed_reminders) titles.push_back(m.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"first, pinned", "second", "third"}));
}

TEST_F(AppOpen, WidgetsRefreshStaysOutOfASandboxedDataFolder) {
    auto today = domain::local_now(clock, zones).date;
    auto env = [](std::optional<std::string> data) {
        // Captures the value by copy, because the returned lookup is used after env has returned.
        return [data](std::string_view name) -> std::optional<std::string> {
            return name == "ORVANE_DATA_DIR" ? data : std::nullopt;
        };
    };
    refresh_widgets_snapshot(*opened, today, env(""), ctx->log());
    refresh_widgets_snapshot(*opened, today, env(std::nullopt), ctx->log());
    EXPECT_FALSE(logs->contains("widgets: could not read Today"));
}

}  // namespace
}  // namespace orvane::commands
