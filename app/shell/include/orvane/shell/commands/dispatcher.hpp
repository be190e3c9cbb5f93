// The path from a page's call to a command body: the window access check,
// the app lock's gate, then the body, on the main loop for the link-prompt
// commands and on a worker for the rest. Runs the same way with or without
// a window: the GTK host and the tests drive it alike.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/base/log.hpp"
#include "orvane/commands/tasks/snapshot.hpp"
#include "orvane/ipc/command_args.hpp"
#include "orvane/shell/commands/access.hpp"
#include "orvane/shell/commands/app_state.hpp"
#include "orvane/shell/commands/invoke.hpp"
#include "orvane/shell/commands/worker_pool.hpp"

namespace orvane::shell {

struct CommandRequest {
    std::string key;     // command name, or "plugin:..." for a window or event operation
    std::string window;  // the calling window's label
    PageOrigin origin = PageOrigin::local;
    std::string args = "{}";  // the arguments' JSON text as the caller sent it
    // The start-up snapshot read in pieces with its open tasks first: the
    // program's own page asks for it by the scheme; no command caller can.
    bool open_tasks_first = false;
};

struct CommandCall {
    const CommandRequest& request;
    AppState* state;             // null before the setup built it
    const nlohmann::json& args;  // request.args as read by ipc::read_arguments
    const ipc::CommandArgs* by_key = nullptr;  // the same, read by key (none: read args)
    const commands::tasks::ReplyPieces* pieces = nullptr;  // see dispatch_in_pieces
};

using CommandBody = std::function<Reply(CommandCall&)>;
using ReplyFn = std::function<void(Reply)>;
// Bodies by command name; a command without one answers NOT_AVAILABLE.
using CommandBodies = std::map<std::string, CommandBody, std::less<>>;
// Window and event operations, answered by the host on the calling thread.
using PluginHandler = std::function<Reply(const CommandRequest&, const nlohmann::json& args)>;

class Dispatcher {
public:
    Dispatcher(CommandBodies bodies, Executor& workers, std::function<AppState*()> state,
               PluginHandler plugins, base::Logger log);

    // `reply` runs exactly once (unless the workers are shutting down): on
    // the calling thread for refusals, plugin operations and main-loop
    // commands, on a worker for the others. The
    // arguments are read here, once, for every kind of call: text that is
    // not one object, nests too deep or repeats a key is refused.
    void dispatch(CommandRequest request, ReplyFn reply);
    // The same path for a caller that takes the reply in pieces as it is
    // written (the page's read of the snapshot as a response body): a body
    // that can hands them to `pieces`, on the worker, before `reply` gets an
    // empty text; any other body answers its whole text to `reply`, and a
    // refusal writes no piece.
    void dispatch_in_pieces(CommandRequest request, commands::tasks::ReplyPieces pieces, ReplyFn reply);

private:
    void route(CommandRequest request, std::shared_ptr<const commands::tasks::ReplyPieces> pieces, ReplyFn reply);

    CommandBodies bodies_;
    Executor& workers_;
    std::function<AppState*()> state_;
    PluginHandler plugins_;
    base::Logger log_;
};

}  // namespace orvane::shell
