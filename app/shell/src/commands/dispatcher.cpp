/*
 * Takes a window's request through the access check, argument reading, command lookup and the app
 * lock's gate, then runs the command's body. A refusal at one of these steps is replied at once
 * and ends the request. The table decides whether the body runs on the calling thread or on a
 * worker.
 */
#include "orvane/shell/commands/dispatcher.hpp"

#include <memory>

#include "orvane/base/secret.hpp"
#include "orvane/ipc/blocking_pool.hpp"
#include "orvane/ipc/command_args.hpp"
#include "orvane/shell/commands/commands.hpp"

namespace orvane::shell {

Dispatcher::Dispatcher(CommandBodies bodies, Executor& workers, std::function<AppState*()> state,
                       PluginHandler plugins, base::Logger log)
    : bodies_(std::move(bodies)), workers_(workers), state_(std::move(state)), plugins_(std::move(plugins)),
      log_(std::move(log)) {}

void Dispatcher::dispatch(CommandRequest request, ReplyFn reply) { route(std::move(request), nullptr, std::move(reply)); }

void Dispatcher::dispatch_in_pieces(CommandRequest request, commands::tasks::ReplyPieces pieces, ReplyFn reply) {
    // The pieces are shared because the job may run after this call has returned; the body itself
    // sees only a raw pointer to them.
    route(std::move(request), std::make_shared<const commands::tasks::ReplyPieces>(std::move(pieces)), std::move(reply));
}

void Dispatcher::route(CommandRequest request, std::shared_ptr<const commands::tasks::ReplyPieces> pieces,
                     ReplyFn reply) {
    // Access is settled before the arguments are read, so a window without permission does not get
    // its text parsed.
    if (auto refusal = check_access(access_table(), request.key, request.window, request.origin)) {
        reply(reject(std::move(*refusal)));
        return;
    }
    auto args = ipc::read_arguments(request.key, request.args);
    if (!args) {
        reply(reject(std::move(args).error()));
        return;
    }
    const CommandInfo* info = find_command(request.key);
    if (!info) {  // a window or event operation: not the lock's business
        reply(plugins_ ? plugins_(request, args->tree) : reject("Command " + request.key + " not allowed by ACL"));
        return;
    }
    AppState* state = state_();
    if (auto* lock = state ? state->app_lock() : nullptr) {
        // With no state or no installed lock this gate is skipped, and the body is called with
        // whatever state pointer there was.
        if (auto code = lock->gate(info->name, request.window)) {
            reply(reject(std::string(*code)));
            return;
        }
    }
    const CommandBody* body = nullptr;
    // This points into bodies_, so the dispatcher must outlive the jobs it has posted. A listed
    // command without a body is answered as not available when it is run.
    if (auto it = bodies_.find(info->name); it != bodies_.end()) body = &it->second;
    auto run = [body, state, name = info->name, pieces](CommandRequest& req, const ipc::ReadArguments& args) -> Reply {
        if (!body) return reject(not_available_error(name));
        CommandCall call{req, state, args.tree, &args.by_key, pieces.get()};
        // Named in the quit's warning when the body is still running then.
        ipc::BlockingPool::WorkLabel doing("command " + std::string(name));
        try {
            // A standard exception becomes a rejection, so the window still gets its reply and the
            // worker thread carries on.
            return (*body)(call);
        } catch (const std::exception& e) {
            return reject(std::string("command failed: ") + e.what());
        }
    };
    if (info->runs == Runs::on_main) {
        reply(run(request, *args));
        return;
    }
    // The text may hold a passcode or a key.
    struct Pending {
        CommandRequest request;
        ipc::ReadArguments args;
        // Runs when the last copy of the job is gone, whether or not the body was ever called.
        ~Pending() {
            base::secure_wipe(request.args);
            ipc::wipe_arguments(args.tree);
        }
    };
    // A std::function must be copyable, so the job holds a shared pointer; copies of the job then
    // share one request instead of duplicating its text.
    auto shared = std::make_shared<Pending>(std::move(request), std::move(*args));
    workers_.post([run, shared, reply = std::move(reply)] { reply(run(shared->request, shared->args)); });
}

}  // namespace orvane::shell
