/*
 * Bridges a coroutine to a blocking caller through a promise shared by the body and its completion
 * handler.
 */
#include "wait_on_runtime.hpp"

#include <exception>
#include <future>
#include <memory>

namespace orvane::commands {

using Answer = ipc::Outcome<std::string>;

Answer wait_on_runtime(ipc::Runtime& runtime, ipc::asio::awaitable<Answer> work) {
    auto done = std::make_shared<std::promise<Answer>>();
    auto answer = done->get_future();
    ipc::asio::co_spawn(
        runtime.executor(),
        [](ipc::asio::awaitable<Answer> w, std::shared_ptr<std::promise<Answer>> p) -> ipc::asio::awaitable<void> {
            p->set_value(co_await std::move(w));
        }(std::move(work), done),
        [done](std::exception_ptr e) {
            // A body that never resumed (the runtime shut down) still answers.
            if (e) {
                // set_exception throws if the promise already holds an answer; that answer then
                // stands.
                try {
                    done->set_exception(e);
                } catch (...) {
                }
            }
        });
    try {
        // If the last owner drops the promise unfilled, get() throws a future_error, which becomes
        // the cancelled failure below.
        return answer.get();
    } catch (const std::future_error&) {
        return std::unexpected(ipc::Failure::text("the command was cancelled"));
    }
}

}  // namespace orvane::commands
