/*
 * Checks the path of a log record from a Logger through the LogRouter's filter to the sinks, and
 * the text a line sink makes of it. The filter is first tested alone with a table of directives.
 * The fixture then joins a router on a manual clock with a capturing sink, so later tests can
 * assert exact records, times and the effect of a stop. A default-built Logger is null and drops
 * what it is given.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "orvane/base/clock.hpp"
#include "orvane/base/log.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/testing/manual_clock.hpp"

namespace orvane::base {
namespace {

using namespace std::chrono;

constexpr std::string_view default_filter =
    "warn,orvane_app_lib=info,orvane_db=info,orvane_ai=info,orvane_import=info,orvane_nlp=info,orvane_domain=info";

TEST(LogFilter, DirectivesChooseTheLevelPerTarget) {
    struct Case {
        std::string_view directives;
        std::string_view target;
        LogLevel level;
        bool enabled;
    };
    // The most specific covering directive decides: for orvane_db::pool::worker,
    // orvane_db::pool=error beats orvane_db=debug and a warn is refused. Without a covering
    // directive the bare level applies, and without that the target is off.
    const Case cases[] = {
        {default_filter, "orvane_db::repositories::task_repo", LogLevel::info, true},
        {default_filter, "orvane_db::repositories::task_repo", LogLevel::debug, false},
        {default_filter, "orvane_vault::boot", LogLevel::info, false},
        {default_filter, "orvane_vault::boot", LogLevel::warn, true},
        {default_filter, "orvane_app_lib::update", LogLevel::info, true},
        {"info,orvane_db=debug", "orvane_db", LogLevel::debug, true},
        {"info,orvane_db=debug", "orvane_dbx", LogLevel::debug, false},  // a module path, not a string prefix
        {"info,orvane_db=debug", "orvane_i18n", LogLevel::info, true},
        {"orvane_db=debug,orvane_db::pool=error", "orvane_db::pool::worker", LogLevel::warn, false},
        {"orvane_db=debug,orvane_db::pool=error", "orvane_db::pool", LogLevel::error, true},
        {"orvane_db=warn", "orvane_nlp", LogLevel::error, false},  // nothing covers it: off
        {"orvane_db", "orvane_db::x", LogLevel::trace, true},       // bare target: every level
        {"info,orvane_db=off", "orvane_db", LogLevel::error, false},
        {"WARN,Orvane_Db=Debug", "Orvane_Db", LogLevel::debug, true},  // level names in any case
        {"orvane_db=trace,orvane_db=warn", "orvane_db", LogLevel::info, false},  // the later one wins
        {"info,orvane_db[open]=trace", "orvane_db", LogLevel::debug, false},     // span directives match nothing
        {" info , orvane_db = debug ,", "orvane_db", LogLevel::debug, true},
        {"", "orvane_db", LogLevel::error, false},
    };
    for (const auto& c : cases) {
        const auto filter = LogFilter::parse(c.directives);
        ASSERT_TRUE(filter.has_value()) << c.directives << ": " << filter.error().message;
        EXPECT_EQ(filter->enabled(c.target, c.level), c.enabled) << c.directives << " / " << c.target;
    }
}

TEST(LogFilter, RefusesWhatItCannotRead) {
    for (std::string_view bad : {"orvane_db=loud", "=info", "orvane db=info", "orvane_db=", "orvane_db[x=info",
                                 "lots of noise"}) {
        const auto filter = LogFilter::parse(bad);
        ASSERT_FALSE(filter.has_value()) << bad;
        EXPECT_EQ(filter.error().kind, Error::Kind::invalid_argument);
        EXPECT_NE(filter.error().message.find("invalid log directive"), std::string::npos);
    }
}

// Members are built in the order declared and destroyed in reverse. The router takes the clock's
// address and the logger takes the router, so the clock has to stay first.
struct LogFixture : testing::Test {
    ManualClock clock{sys_days{2024y / 3 / 1} + 8h + 5min + 1s + 250us};
    std::shared_ptr<LogRouter> router =
        std::make_shared<LogRouter>(LogFilter::parse("info,orvane_db=debug").value(), &clock);
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
    Logger log{router, "orvane_db::repositories::task_repo"};

    void SetUp() override { router->add_sink(capture); }
};

// Two of the four calls get through. The debug record for orvane_vault falls under the plain info
// level, and trace is more verbose than the debug that orvane_db allows.
TEST_F(LogFixture, CaptureSinkRecordsTargetLevelMessageAndFields) {
    log.warn("skipping unreadable row", {{"entity", "task"}, {"error", std::string("bad text")}, {"row", 7}});
    log.with_target("orvane_vault").debug("not shown");
    log.with_target("orvane_vault").info("vault opened", {{"fresh", false}});
    log.log(LogLevel::trace, "too verbose");

    const auto lines = capture->lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::warn);
    EXPECT_EQ(lines[0].target, "orvane_db::repositories::task_repo");
    EXPECT_EQ(lines[0].message, "skipping unreadable row");
    EXPECT_EQ(lines[0].field("entity"), "task");
    EXPECT_EQ(lines[0].field("row"), "7");
    EXPECT_EQ(lines[0].field("missing"), std::nullopt);
    EXPECT_EQ(lines[1].target, "orvane_vault");
    EXPECT_TRUE(capture->contains("vault opened", LogLevel::info));
    EXPECT_FALSE(capture->contains("vault opened", LogLevel::warn));
    EXPECT_TRUE(log.enabled(LogLevel::debug));
    EXPECT_FALSE(log.enabled(LogLevel::trace));

    capture->clear();
    EXPECT_EQ(capture->size(), 0u);
}

TEST_F(LogFixture, StopTakesEffect) {
    log.error("kept");
    router->stop();
    log.error("after stop");
    EXPECT_EQ(capture->size(), 1u);
    // Error is the most severe level and passes this filter, so the stop and not the filter
    // explains the refusal.
    EXPECT_FALSE(log.enabled(LogLevel::error));
}

TEST_F(LogFixture, LineFormat) {
    std::string line;
    // The lambda keeps a reference to the local line, while the router belongs to the fixture and
    // outlives it, so nothing may be logged once this body returns.
    router->add_sink(std::make_shared<LogLineSink>([&](std::string_view l) { line = l; }));
    log.with_target("orvane_app_lib::update")
        .warn("update download failed",
              {{"error", "HTTP 404: \"gone\"\n"}, {"version", "1.2.0"}, {"tries", 3u}, {"ok", false}});
    // Strings are quoted and escaped, numbers and booleans stand bare, and the level is padded to
    // five characters.
    EXPECT_EQ(line,
              "2024-03-01T08:05:01.000250Z  WARN orvane_app_lib::update: update download failed "
              "error=\"HTTP 404: \\\"gone\\\"\\n\" version=\"1.2.0\" tries=3 ok=false\n");

    const std::pair<LogLevel, std::string_view> labels[] = {
        {LogLevel::error, "ERROR"}, {LogLevel::warn, " WARN"}, {LogLevel::info, " INFO"},
        {LogLevel::debug, "DEBUG"}, {LogLevel::trace, "TRACE"}};
    for (const auto& [level, label] : labels) {
        const LogRecord record{clock.now(), level, "t", "m", {}};
        // The timestamp takes 27 characters and a space follows, so the label starts at 28.
        EXPECT_EQ(format_log_line(record).substr(28, 5), label);
    }
}

TEST(Logger, NullLoggerDropsEverything) {
    const Logger log;
    EXPECT_TRUE(log.is_null());
    EXPECT_FALSE(log.enabled(LogLevel::error));
    log.error("nowhere", {{"k", "v"}});
    // Changing the target of a null logger must not give it a way out.
    EXPECT_TRUE(Logger::null().with_target("x").is_null());
}

}  // namespace
}  // namespace orvane::base
