// Every command body of the program by name, each adapted at registration to
// one shape: the services it runs on and the page's call. A body blocks the
// calling thread, which must not be the main loop. The program and
// orvane-invoke both answer through it, with the same services, so a tool's
// answer is the program's. Built once; read from any thread.
//
//   const auto* row = commands::find_registered("save_task");
//   auto reply = row->run(services, commands::Call{args, args_text, "main"});
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/boot/boot_commands.hpp"
#include "orvane/commands/command_table.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/commands/tasks/snapshot.hpp"
#include "orvane/commands/tasks/task_context.hpp"

namespace orvane::commands {

// What the bodies run on at one call. A body whose service is absent (the
// program's state before its setup) answers ORVANE_LOCKED.
struct Services {
    Context* context = nullptr;             // core, app lock and Recovery Kit bodies
    tasks::TaskContext* tasks = nullptr;    // task and list bodies, run on the caller's thread
    boot::BootCommands* vault = nullptr;    // the vault boot bodies
};

// One call, its arguments read once by ipc::read_arguments.
struct Call {
    const nlohmann::json& args;
    std::string_view args_text;  // the same arguments as the caller's text
    std::string_view window;     // the calling window's label
    const ipc::CommandArgs* by_key = nullptr;  // the same, read by key (none: read args)
    // Where a caller takes the reply in pieces: a body that can writes it
    // there and answers an empty text; the others answer as always.
    const tasks::ReplyPieces* pieces = nullptr;
    bool open_tasks_first = false;  // the snapshot in two parts, when in pieces
};

struct Registered {
    std::string_view name;
    std::string_view library;  // the library that holds the body
    std::function<Reply(const Services&, const Call&)> run;
};

// In byte order of the name; a command that is not here has no body yet.
std::span<const Registered> registry();
const Registered* find_registered(std::string_view name);

}  // namespace orvane::commands
