/*
 * Holds the command table against the things that must agree with it: name lookup, window access,
 * the app lock's gate and the places where the bodies live. Several tests walk the whole table, so
 * a new row is checked without being named here. The totals are written out as numbers, so adding
 * or removing a command, or changing its windows, means updating them on purpose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "orvane/base/clock.hpp"
#include "orvane/commands/kit/kit_commands.hpp"
#include "orvane/commands/lock/lock_commands.hpp"
#include "orvane/commands/registry.hpp"
#include "orvane/lock/app_lock/app_lock.hpp"
#include "orvane/shell/commands/access.hpp"
#include "orvane/shell/commands/commands.hpp"
#include "orvane/shell/start/library_commands.hpp"
#include "orvane/shell/updates/update_commands.hpp"
#include "orvane/shell/start/vault_driver.hpp"
#include "orvane/testing/find_row.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "recording_port.hpp"

namespace orvane::shell {
namespace {

TEST(CommandTable, HoldsTheProgramsCommandsOnceEachAndFindsThemExactly) {
    auto table = command_table();
    ASSERT_EQ(table.size(), 173u);
    std::set<std::string_view> names;
    for (const auto& c : table) names.insert(c.name);
    // A set drops repeats, so equal sizes prove that no name occurs twice.
    EXPECT_EQ(names.size(), 173u);
    EXPECT_NE(find_command("save_task"), nullptr);
    EXPECT_EQ(find_command("save-task"), nullptr);
    EXPECT_EQ(find_command("Save_task"), nullptr);
    EXPECT_EQ(find_command("save_tas"), nullptr);
    int on_main = 0;
    // Adding the comparison counts 1 for a row that must run on the main thread and 0 for the
    // others.
    for (const auto& c : table) on_main += c.runs == Runs::on_main;
    EXPECT_EQ(on_main, 3);
    EXPECT_EQ(find_command("link_prompt_close")->runs, Runs::on_main);
}

struct AccessCase {
    const char* key;
    const char* window;
    PageOrigin origin;
    bool allowed;
};

TEST(AccessTable, GrantsEachWindowOnlyWhatItsPageUses) {
    // Command, window and origin must all fit: get_os_info is granted to main, yet a remote page
    // in that window is refused. The label "mai*" is taken literally and does not match main.
    const AccessCase cases[] = {
        {"save_task", "main", PageOrigin::local, true},
        {"save_task", "quick-add", PageOrigin::local, false},
        {"get_bootstrap_state", "quick-add", PageOrigin::local, false},
        {"parse_capture", "quick-add", PageOrigin::local, true},
        {"create_task_from_capture", "quick-add", PageOrigin::local, true},
        {"link_approve", "link-request", PageOrigin::local, true},
        {"link_refuse", "link-request", PageOrigin::local, true},
        {"link_start", "link-request", PageOrigin::local, false},
        {"link_cancel", "link-request", PageOrigin::local, false},
        {"link_prompt_request", "main", PageOrigin::local, false},
        {"link_prompt_close", "main", PageOrigin::local, false},
        {"link_prompt_open_app", "link-request", PageOrigin::local, true},
        {"get_os_info", "welcome", PageOrigin::local, true},
        {"welcome_action", "welcome", PageOrigin::local, true},
        {"welcome_action", "main", PageOrigin::local, false},
        {"plugin:event|listen", "welcome", PageOrigin::local, false},
        {"plugin:event|listen", "main", PageOrigin::local, true},
        {"plugin:event|emit", "main", PageOrigin::local, false},
        {"plugin:window|hide", "quick-add", PageOrigin::local, true},
        {"plugin:window|hide", "main", PageOrigin::local, false},
        {"plugin:window|minimize", "main", PageOrigin::local, true},
        {"plugin:window|minimize", "quick-add", PageOrigin::local, false},
        {"plugin:dialog|message", "main", PageOrigin::local, false},
        {"save_task", "main", PageOrigin::remote, false},
        {"get_os_info", "main", PageOrigin::remote, false},
        {"save_task", "mai*", PageOrigin::local, false},
        {"save_task", "settings", PageOrigin::local, false},
        {"no_such_command", "main", PageOrigin::local, false},
    };
    for (const auto& c : cases) {
        auto refusal = check_access(access_table(), c.key, c.window, c.origin);
        if (c.allowed) {
            EXPECT_FALSE(refusal) << c.key << " from " << c.window;
        } else {
            ASSERT_TRUE(refusal) << c.key << " from " << c.window;
            // An unknown command gets the same text as a forbidden one, so the reply does not tell
            // them apart.
            EXPECT_EQ(*refusal, "Command " + std::string(c.key) + " not allowed by ACL");
        }
    }
}

TEST(AccessTable, HasOneGrantPerWindowInFixedOrder) {
    const auto& t = access_table();
    // The total is above the 173 commands because plugin calls, such as plugin:event|listen, are
    // looked up in the same table.
    EXPECT_EQ(t.allowed.size(), 180u);
    const auto& grants = t.allowed.at("get_os_info");
    ASSERT_EQ(grants.size(), 4u);
    // The four grants are expected in alphabetical order of their window names.
    EXPECT_EQ(grants[0].window_pattern, "link-request");
    EXPECT_EQ(grants[1].window_pattern, "main");
    EXPECT_EQ(grants[2].window_pattern, "quick-add");
    EXPECT_EQ(grants[3].window_pattern, "welcome");
    int main_only = 0;
    // Compares the whole set of windows, so a command granted to main and to another window is not
    // counted. The other 173 - 162 = 11 rows are not main-only.
    for (const auto& c : command_table()) main_only += c.windows == only(Window::main);
    EXPECT_EQ(main_only, 162);
}

// The command list's column and the app lock's gate are two statements of
// one rule; they must not drift apart.
TEST(CommandGate, TheLockGateLetsThroughExactlyWhatTheListSaysWhileLocked) {
    const base::Logger quiet;
    for (const auto& c : command_table()) {
        for (std::string_view window : {"main", "quick-add", "link-request", "welcome"}) {
            // Works out the expected answer from the row alone. A row marked quick_add passes from
            // quick-add and is refused from main, while a row with none of these three marks is
            // refused from all four windows.
            bool allowed = c.while_locked == WhileLocked::any_window ||
                           (c.while_locked == WhileLocked::quick_add && window == "quick-add") ||
                           (c.while_locked == WhileLocked::link_request && window == "link-request");
            auto refusal = lock::ui_lock_gate(c.name, window, true, quiet);
            EXPECT_EQ(!refusal, allowed) << c.name << " from " << window;
            if (refusal) {
                EXPECT_EQ(*refusal, "ORVANE_UI_LOCKED");
            }
            // With the lock off the gate refuses nothing, even from a window without a grant for
            // the command; that question belongs to check_access.
            EXPECT_FALSE(lock::ui_lock_gate(c.name, window, false, quiet)) << "unlocked: " << c.name;
        }
    }
}

// The app lock, Recovery Kit, erase and vault commands answer from their own
// tables: before a database is open they refuse as locked, never as not built.
TEST(LibraryCommands, TheLockAndKitCommandsAnswer) {
    testing::RecordingPort port;
    VaultDriver driver(port, VaultDriverOptions{});
    base::ManualClock clock;
    AppState state(std::nullopt, clock, {});
    // The driver is attached but no boot attempt is made, so the bodies run with no open database.
    driver.attach(state);
    const auto bodies = library_command_bodies(&driver);
    int lock_commands = 0;
    for (const auto& c : command_table()) {
        // A row is picked when its body is in the lock or kit table, or when its library column
        // says "boot"; the rest are skipped.
        const bool lock_or_kit = ::orvane::testing::find_row(commands::lock_command_bodies(), c.name) ||
                                 ::orvane::testing::find_row(commands::kit_command_bodies(), c.name);
        if (!lock_or_kit && c.library != "boot") continue;
        ++lock_commands;
        auto body = bodies.find(c.name);
        ASSERT_NE(body, bodies.end()) << c.name;
        CommandRequest request{std::string(c.name), "main", PageOrigin::local, "{}"};
        const auto args = nlohmann::json::object();
        CommandCall call{request, &state, args};
        // Calls the body directly, past the access check and the lock gate, with an empty argument
        // object. Both a success and a refusal are accepted, as long as the refusal is not
        // NOT_AVAILABLE.
        auto reply = body->second(call);
        if (reply) continue;  // note_app_activity, vault_status and the like
        EXPECT_EQ(ipc::failure_text(reply.error()).find("NOT_AVAILABLE"), std::string::npos) << c.name << ": " << ipc::failure_text(reply.error());
    }
    // Without this count the test would also pass if the selection above matched no row.
    EXPECT_EQ(lock_commands, 30);
}

// The table's library column says where each body is: the registry's rows
// name theirs, the update commands are the shell's, and a row without a body
// belongs to a library not built yet.
TEST(CommandTable, EachRowNamesTheLibraryThatHoldsItsBody) {
    // Built from empty parts because it is asked just for its table of bodies; none of them is
    // run.
    UpdateService updates{UpdateServiceParts{}};
    const auto update_bodies = updates.command_bodies();
    // These names are allowed for a row found neither in the registry nor among the update
    // commands. A registered row may carry one of them too, since the first branch settles it by
    // comparing with the registry.
    const std::set<std::string_view> not_built = {"ai", "archive", "bridge", "sync"};
    for (const auto& c : command_table()) {
        if (const auto* row = commands::find_registered(c.name)) EXPECT_EQ(c.library, row->library) << c.name;
        else if (update_bodies.contains(c.name)) EXPECT_EQ(c.library, "shell") << c.name;
        else EXPECT_TRUE(not_built.contains(c.library)) << c.name << " has no body, yet names " << c.library;
    }
    // And the registry holds no command the table lacks.
    for (const auto& row : commands::registry()) EXPECT_NE(find_command(row.name), nullptr) << row.name;
}

}  // namespace
}  // namespace orvane::shell
