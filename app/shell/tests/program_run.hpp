// One start of the program on a data folder, as far as the page's calls:
// a real vault and database, the real command tables behind the
// dispatcher, the windows a recording port.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <future>
#include <memory>

#include "orvane/shell/commands/dispatcher.hpp"
#include "orvane/shell/start/library_commands.hpp"
#include "orvane/shell/windows/port_window_host.hpp"
#include "orvane/shell/start/vault_driver.hpp"
#include "recording_port.hpp"
#include "vault_doubles.hpp"

namespace orvane::shell::testing {

using json = nlohmann::json;

struct ProgramRun {
    RecordingPort port;
    PortWindowHost windows{port};
    WorkerPool workers{2};
    std::unique_ptr<VaultDriver> driver;
    std::unique_ptr<AppState> state;
    std::unique_ptr<Dispatcher> dispatcher;

    // `before_boot` sets the windows up as the test wants them at start.
    ProgramRun(const std::filesystem::path& folder, const base::Clock& clock, InstallationOptions installation = {},
        const std::function<void(RecordingPort&)>& before_boot = {}) {
        if (before_boot) before_boot(port);
        VaultDriverOptions o = instant_driver_options(folder);
        o.clock = &clock;
        driver = std::make_unique<VaultDriver>(port, std::move(o));
        installation.data_folder = folder;
        installation.desktop.windows = &windows;
        state = std::make_unique<AppState>(std::nullopt, clock, base::Logger{}, std::move(installation));
        dispatcher = std::make_unique<Dispatcher>(library_command_bodies(driver.get()), workers,
                                                  [this] { return state.get(); },
                                                  [](const CommandRequest&, const json&) -> Reply { return "null"; }, base::Logger{});
        driver->run_boot_attempt(*state, folder);
    }
    ~ProgramRun() {
        dispatcher.reset();
        state.reset();
    }
    db::Database database() { return *state->context().database(); }
    Reply call(std::string name, json args = json::object(), std::string window = "main") {
        std::promise<Reply> answer;
        dispatcher->dispatch(CommandRequest{std::move(name), std::move(window), PageOrigin::local, args.dump()},
                             [&](Reply r) { answer.set_value(std::move(r)); });
        return answer.get_future().get();
    }
    json ok(std::string name, json args = json::object()) {
        auto r = call(name, std::move(args));
        EXPECT_TRUE(r) << name << ": " << (r ? "" : r.error());
        return r ? json::parse(*r) : json();
    }
};

}  // namespace orvane::shell::testing
