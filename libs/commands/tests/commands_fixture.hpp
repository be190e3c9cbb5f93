// A context over recording desktop doubles and a runtime, with an
// encrypted database in a temporary folder when a test opens one.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include "orvane/db/database_files.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/commands/command_table.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/db/database.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/testing/desktop_doubles.hpp"
#include "orvane/testing/find_row.hpp"

namespace orvane::commands::testing {

namespace fs = std::filesystem;

// Gives each test its own folder and a context wired to doubles that record what the commands ask
// of the desktop. The context holds pointers to these members, so it is declared after them and is
// destroyed first.
struct CommandsFixture : ::testing::Test {
    fs::path dir;
    ipc::Runtime runtime;
    std::shared_ptr<base::LogRouter> router = std::make_shared<base::LogRouter>();
    std::shared_ptr<base::CaptureLogSink> logs = std::make_shared<base::CaptureLogSink>();
    platform::RecordingWindows windows;
    platform::RecordingBrowser browser;
    platform::RecordingNotifier notifier;
    platform::RecordingLaunchAtLogin login;
    platform::RecordingShortcuts shortcuts;
    // Raised by the callback that make_context installs, so it goes on counting when a test
    // replaces the context.
    int desktop_files_removed = 0;
    std::unique_ptr<Context> ctx;

    void SetUp() override {
        // The process id keeps parallel test processes apart, and the counter the tests within one
        // process.
        static std::atomic<int> n{0};
        dir = fs::temp_directory_path() / ("orvane-commands-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::create_directories(dir);
        router->add_sink(logs);
        make_context({});
    }
    void TearDown() override {
        // The context goes before its folder, so nothing in it still works on files that are being
        // removed. The error code keeps a failed removal from throwing.
        ctx.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Keeps what a test sets, such as sandbox or the webview folder, but replaces the runtime, the
    // log and the whole desktop. Called again it gives a new context without a database, so
    // open_database has to follow it.
    void make_context(ContextOptions o) {
        o.runtime = &runtime;
        o.log = base::Logger(router, "orvane_app_lib");
        o.desktop = {&windows, &browser, &notifier, &login, &shortcuts};
        o.desktop.remove_desktop_files = [this]() -> std::expected<void, std::string> {
            ++desktop_files_removed;
            return {};
        };
        if (o.data_folder.empty()) o.data_folder = dir;
        ctx = std::make_unique<Context>(std::move(o));
    }

    // The key bytes are the same on each call, so the file could be opened again in the same test.
    // Failure throws, because gtest's ASSERT macros work only in functions that return void.
    db::Database open_database() {
        std::array<std::uint8_t, 32> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 5 + 3);
        db::NullProgressSink progress;
        auto opened = db::open_database(dir / "orvane.db", db::DataKey(bytes), progress);
        if (!opened) throw std::runtime_error(db::to_string(opened.error()));
        ctx->install_database(*opened);
        return *opened;
    }

    // Runs a command's body directly, as if sent from the given window. The three tables are
    // searched in turn and a later match replaces an earlier one; an unknown name comes back as an
    // error reply.
    Reply call(std::string_view name, nlohmann::json args = nlohmann::json::object(), std::string window = "main") {
        auto* entry = ::orvane::testing::find_row(core_command_bodies(), name);
        for (const auto& e : ai_command_bodies())
            if (e.name == name) entry = &e;
        for (const auto& e : import_command_bodies())
            if (e.name == name) entry = &e;
        if (!entry) return std::unexpected("no body for " + std::string(name));
        return entry->body(*ctx, Invocation{std::move(args), std::move(window)});
    }
};

}  // namespace orvane::commands::testing
