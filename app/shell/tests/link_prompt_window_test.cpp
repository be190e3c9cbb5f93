// The link prompt window through the program's own state, tables and
// dispatcher: a request another computer made, seen while the main window
// is away, opens the window, whose page reads the request, may not approve
// with a wrong-length code, and hands over to the main window; the main
// window may not use the window's commands. A request seen while the main
// window is in front opens nothing: the main page shows it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "orvane/shell/windows/link_prompt_port.hpp"
#include "orvane/sync/engine/sync_service.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "orvane/testing/sync_service_probe.hpp"
#include "program_run.hpp"

namespace orvane::shell {
namespace {

using json = nlohmann::json;
using testing::ProgramRun;

const json kRequest = {{"request_id", "R1"}, {"new_device_id", "dev-desk"}, {"new_device_name", "Desk"},
                       {"created_at", nullptr}, {"expires_at", nullptr}};

bool has(const std::vector<std::string>& calls, std::string_view call) {
    return std::ranges::find(calls, call) != calls.end();
}

TEST(LinkPromptWindow, ARequestOpensTheWindowWhoseCommandsReadAndCloseIt) {
    testing::TempFolder folder;
    base::ManualClock clock{std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000))};
    ProgramRun run(folder.path(), clock);
    LinkPromptPort windows(run.port);
    auto& sync = run.state->sync_service();
    sync.use_prompt_windows(&windows);
    auto& held = sync::SyncServiceProbe::link_prompt(sync);
    base::Logger log;

    run.port.visible = true;
    run.port.in_front = true;
    sync::link::handle_link_request_change(kRequest, held, windows, log);
    EXPECT_FALSE(held.request());
    EXPECT_FALSE(has(run.port.calls(), "open link-request"));

    run.port.in_front = false;
    sync::link::handle_link_request_change(kRequest, held, windows, log);
    EXPECT_TRUE(has(run.port.calls(), "open link-request"));
    run.port.made_windows.push_back("link-request");

    auto asked = run.call("link_prompt_request", json::object(), "link-request");
    ASSERT_TRUE(asked) << ipc::failure_text(asked.error());
    const json answer = json::parse(*asked);
    EXPECT_EQ(answer["request"]["request_id"], "R1");
    EXPECT_EQ(answer["locked"], false);
    EXPECT_FALSE(run.call("link_prompt_request", json::object(), "main"));
    EXPECT_FALSE(run.call("link_prompt_close", json::object(), "quick-add"));

    // A code that is not eight digits is refused before the request is marked as being approved.
    auto bad = run.call("link_approve", {{"requestId", "R1"}, {"code", "1234 567"}}, "link-request");
    EXPECT_EQ(ProgramRun::code(bad), "SYNC_LINK_BAD_CODE");
    EXPECT_FALSE(held.busy());

    // The same computer asking again replaces the request in the open window.
    json again = kRequest;
    again["request_id"] = "R2";
    sync::link::handle_link_request_change(again, held, windows, log);
    EXPECT_TRUE(has(run.port.calls(), "emit to link-request link-prompt-request " + again.dump()));
    EXPECT_EQ((*held.request())["request_id"], "R2");

    run.port.clear();
    auto opened = run.call("link_prompt_open_app", json::object(), "link-request");
    ASSERT_TRUE(opened);
    EXPECT_EQ(*opened, "null");
    EXPECT_TRUE(has(run.port.calls(), "destroy link-request"));
    EXPECT_TRUE(has(run.port.calls(), "show main"));
    EXPECT_FALSE(held.request());
    sync.use_prompt_windows(nullptr);
}

}  // namespace
}  // namespace orvane::shell
