// One start of the program on a data folder, as far as the page's calls:
// a real vault and database, the real command tables behind the
// dispatcher, the windows a recording port.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <future>
#include <memory>

#include "orvane/ipc/invoke_error.hpp"
#include "orvane/testing/parsed_invoke_error.hpp"
#include "orvane/lock/app_lock/clocks.hpp"
#include "orvane/shell/commands/dispatcher.hpp"
#include "orvane/shell/start/library_commands.hpp"
#include "orvane/shell/windows/port_window_host.hpp"
#include "orvane/shell/start/vault_driver.hpp"
#include "recording_port.hpp"
#include "vault_doubles.hpp"

namespace orvane::shell::testing {

using json = nlohmann::json;

// How a test starts the program; the defaults are the program's own.
struct ProgramStart {
    InstallationOptions installation;
    // Sets the windows up as the test wants them at start.
    std::function<void(RecordingPort&)> before_boot;
    base::Logger log;                          // the driver's and the state's
    const lock::LockClock* lock_clock = nullptr;  // the system clocks when null
    PluginHandler plugins = [](const CommandRequest&, const json&) -> Reply { return "null"; };
};

struct ProgramRun {
    RecordingPort port;
    PortWindowHost windows{port};
    WorkerPool workers{2};
    std::unique_ptr<VaultDriver> driver;
    std::unique_ptr<AppState> state;
    std::unique_ptr<Dispatcher> dispatcher;

    ProgramRun(const std::filesystem::path& folder, const base::Clock& clock, ProgramStart start = {}) {
        if (start.before_boot) start.before_boot(port);
        VaultDriverOptions o = instant_driver_options(folder);
        o.clock = &clock;
        o.log = start.log;
        o.lock.clock = start.lock_clock;
        driver = std::make_unique<VaultDriver>(port, std::move(o));
        start.installation.data_folder = folder;
        start.installation.desktop.windows = &windows;
        state = std::make_unique<AppState>(std::nullopt, clock, start.log, std::move(start.installation));
        dispatcher = std::make_unique<Dispatcher>(library_command_bodies(driver.get()), workers,
                                                  [this] { return state.get(); }, std::move(start.plugins),
                                                  base::Logger{});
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
        EXPECT_TRUE(r) << name << ": " << (r ? std::string() : ipc::failure_text(r.error()));
        return r ? json::parse(*r) : json();
    }
    // The code of a failure as the page reads it; "ok" for an answer.
    static std::string code(const Reply& r) {
        if (r) return "ok";
        if (!r.error().code().empty()) return std::string(r.error().code());
        const std::string text = ipc::failure_text(r.error());
        if (auto parsed = ipc::parse_invoke_error(text)) return parsed->code;
        return text;
    }
};

}  // namespace orvane::shell::testing
