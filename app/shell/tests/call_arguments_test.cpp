// A page's argument text as the host hands it on, through the real command
// tables on a real vault: text the program cannot read one way only is
// refused before any body runs, however deep it nests.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <future>

#include "orvane/shell/commands/dispatcher.hpp"
#include "orvane/shell/start/library_commands.hpp"
#include "orvane/shell/start/vault_driver.hpp"
#include "recording_port.hpp"
#include "vault_doubles.hpp"

namespace orvane::shell {
namespace {

using json = nlohmann::json;

// Gives each test its own folder, vault and dispatcher. The bodies are built from the driver's raw
// pointer and the dispatcher looks up the state through this fixture, so the driver has to outlive
// the dispatcher.
struct PageCalls : ::testing::Test {
    testing::TempFolder folder;
    base::SystemClock clock;
    testing::RecordingPort port;
    WorkerPool workers{2};
    std::unique_ptr<VaultDriver> driver;
    std::unique_ptr<AppState> state;
    std::unique_ptr<Dispatcher> dispatcher;

    // The driver comes first because the command bodies take its pointer. The dispatcher may be
    // built before the vault is open, as it asks for the state through a callback. If the boot
    // attempt leaves no open database, the ASSERT ends the set-up and the test body is not run.
    void SetUp() override {
        driver = std::make_unique<VaultDriver>(port, testing::instant_driver_options(folder.path()));
        InstallationOptions installation;
        installation.data_folder = folder.path();
        state = std::make_unique<AppState>(std::nullopt, clock, base::Logger{}, std::move(installation));
        dispatcher = std::make_unique<Dispatcher>(library_command_bodies(driver.get()), workers,
                                                  [this] { return state.get(); }, nullptr, base::Logger{});
        driver->run_boot_attempt(*state, folder.path());
        ASSERT_TRUE(state->context().database().has_value());
    }
    void TearDown() override {
        // The dispatcher goes before the state that its callback hands out; driver and workers are
        // still alive at this point and follow when the members are destroyed.
        dispatcher.reset();
        state.reset();
    }

    // Blocks until the answer arrives, which may be on a worker thread; the promise the callback
    // refers to stays on this stack frame meanwhile. A second answer would make set_value throw,
    // and a missing one would hang the test.
    Reply call(std::string name, std::string args_text) {
        std::promise<Reply> answer;
        dispatcher->dispatch(CommandRequest{std::move(name), "main", PageOrigin::local, std::move(args_text)},
                             [&](Reply r) { answer.set_value(std::move(r)); });
        return answer.get_future().get();
    }
    // Passes a copy of the name on, since the failure message still needs it. A refusal is
    // recorded as a test failure and gives back a null JSON value.
    json ok(std::string name, std::string args_text) {
        auto r = call(name, std::move(args_text));
        EXPECT_TRUE(r) << name << ": " << r.error();
        return r ? json::parse(*r) : json();
    }
};

// Depth 2 gives [["x"]]. The argument object around it adds one level, so nested(125) makes 126
// levels in the whole text.
std::string nested(std::size_t depth) { return std::string(depth, '[') + "\"x\"" + std::string(depth, ']'); }

TEST_F(PageCalls, ValuesNestedPastTheLimitAreRefusedAtAnyDepthAndChangeNothing) {
    auto list = ok("save_list", R"({"name":"Home"})");
    const std::string list_id = list["id"];
    // Puts the list in a group first, so that its group is a known value which a wrongly executed
    // set_list_group would change.
    auto group = ok("create_list_group", R"({"name":"Life","listIds":[")" + list_id + R"("]})");
    // One level inside the limit still reaches the body, as a wrong type.
    auto inside = call("set_list_group", R"({"listIds":[")" + list_id + R"("],"groupId":)" + nested(125) + "}");
    ASSERT_FALSE(inside);
    EXPECT_NE(ipc::failure_text(inside.error()).find("invalid type: sequence, expected a string"), std::string::npos) << ipc::failure_text(inside.error());
    // The larger depths would exhaust the stack of a reader that recursed once per bracket without
    // a limit. The commands differ in what they do, yet must give the same refusal.
    for (std::size_t depth : {200u, 40'000u, 200'000u}) {
        for (const char* name : {"set_list_group", "save_task", "vault_status", "get_os_info"}) {
            auto r = call(name, R"({"listIds":[")" + list_id + R"("],"groupId":)" + nested(depth) + "}");
            ASSERT_FALSE(r) << name << " " << depth;
            EXPECT_NE(ipc::failure_text(r.error()).find("recursion limit exceeded"), std::string::npos) << name << ": " << ipc::failure_text(r.error());
        }
    }
    auto lists = ok("get_bootstrap_state", "{}")["lists"];
    auto home = std::ranges::find_if(lists, [&](const json& l) { return l["id"] == list_id; });
    ASSERT_NE(home, lists.end()) << lists.dump();
    EXPECT_EQ((*home)["group_id"], group["id"]) << lists.dump();
}

TEST_F(PageCalls, AKeyGivenTwiceIsRefusedAtEveryLevel) {
    // The repeated key sits in the argument object, then in the payload, then in an object inside
    // an array. A parser that keeps the last value would quietly save the title "b" in the first
    // case.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"payload":{"title":"a"},"payload":{"title":"b"}})", "duplicate argument `payload`"},
        {R"({"payload":{"title":"a","title":"b"}})", "invalid args `payload` for command `save_task`: duplicate field `title`"},
        {R"({"payload":{"title":"a","subtasks":[{"title":"s","title":"t"}]}})", "duplicate field `title`"},
    };
    for (const auto& [text, want] : cases) {
        auto r = call("save_task", text);
        ASSERT_FALSE(r) << text;
        EXPECT_NE(ipc::failure_text(r.error()).find(want), std::string::npos) << ipc::failure_text(r.error());
    }
    // Zero tasks shows that the refused calls stored nothing; the plain call after it shows that
    // the same command does store one when its keys are unique.
    EXPECT_EQ(ok("get_bootstrap_state", "{}")["tasks"].size(), 0u);
    ok("save_task", R"({"payload":{"title":"a"}})");
    EXPECT_EQ(ok("get_bootstrap_state", "{}")["tasks"].size(), 1u);
}

TEST_F(PageCalls, TextThatIsNotOneObjectIsRefusedForEveryKindOfCall) {
    for (const char* name : {"save_task", "vault_status", "plugin:event|listen"}) {
        // An array is valid JSON but not an object, the second text is never closed, and the third
        // has text after a complete object. The plugin call gets the same refusal although this
        // fixture gives the dispatcher no plugin handler.
        for (const char* text : {"[]", "{\"a\":1", "{} x"}) {
            auto r = call(name, text);
            ASSERT_FALSE(r) << name << " " << text;
            EXPECT_NE(ipc::failure_text(r.error()).find("invalid args for command"), std::string::npos) << ipc::failure_text(r.error());
        }
    }
}

}  // namespace
}  // namespace orvane::shell
