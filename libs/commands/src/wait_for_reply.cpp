/*
 * Starts the work on the runtime and blocks on a future until the coroutine fills the shared
 * promise.
 */
#include "wait_for_reply.hpp"

#include <future>
#include <memory>

namespace orvane::commands {

using Reply = ipc::CommandResult<std::string>;

Reply wait_for_reply(ipc::Runtime& runtime, ipc::asio::awaitable<Reply> work) {
    auto done = std::make_shared<std::promise<Reply>>();
    auto answer = done->get_future();
    // The work and the promise are parameters, not captures, because the lambda object is gone
    // after this statement while the coroutine frame keeps its parameters.
    ipc::asio::co_spawn(
        runtime.executor(),
        [](ipc::asio::awaitable<Reply> w, std::shared_ptr<std::promise<Reply>> p) -> ipc::asio::awaitable<void> {
            p->set_value(co_await std::move(w));
        }(std::move(work), done),
        [done](std::exception_ptr e) {
            // A body that never resumed (the runtime shut down) still answers.
            if (e) {
                try {
                    done->set_exception(e);
                } catch (...) {
                }
            }
        });
    try {
        // Other exceptions from the work are rethrown here to the caller.
        return answer.get();
    } catch (const std::future_error&) {
        return std::unexpected(std::string("the command was cancelled"));
    }
}

}  // namespace orvane::commands
