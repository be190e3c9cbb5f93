// offload: how a coroutine on the runtime hands blocking work to the
// blocking pool. The coroutine is suspended meanwhile,
// so its async thread serves other coroutines, and resumes on its own
// executor with the result. Call from coroutines running on `runtime`.
//
//   auto reply = co_await ipc::offload(runtime, [&] { return save_task_body(state, payload); });
//
// A body that throws ends the process, as a failed body must not go unseen.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "orvane/base/result.hpp"
#include "orvane/ipc/runtime.hpp"

namespace orvane::ipc {

// Why a blocking job gave no result: the pool was shut down before it ran.
struct JoinError {
    std::string description;

    friend bool operator==(const JoinError&, const JoinError&) = default;
};

namespace detail {

struct Unit {};

template <class R>
using Stored = std::conditional_t<std::is_void_v<R>, Unit, R>;

template <class F>
Stored<std::invoke_result_t<F&>> invoke_stored(F& body) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
        body();
        return Unit{};
    } else {
        return body();
    }
}

// Runs `body` on the pool; the value goes to `*slot` (the suspended
// coroutine's frame) and `handler` resumes the coroutine. A job the pool
// drops resumes it with a join failure, or, when `resume_on_cancel` is off,
// releases it on its executor, which ends the coroutine.
template <class F, class Handler>
class OffloadJob final : public BlockingJob {
public:
    using Value = Stored<std::invoke_result_t<F&>>;

    OffloadJob(F body, std::optional<Value>* slot, bool* cancelled, bool resume_on_cancel, Handler handler)
        : body_(std::move(body)), slot_(slot), cancelled_(cancelled), resume_on_cancel_(resume_on_cancel),
          handler_(std::move(handler)) {}

    void run() noexcept override {
        slot_->emplace(invoke_stored(body_));
        resume();
    }

    void cancel() noexcept override {
        *cancelled_ = true;
        if (resume_on_cancel_) {
            resume();
        } else {
            auto executor = asio::get_associated_executor(handler_);
            asio::post(executor, [dropped = std::move(handler_)]() mutable { (void)dropped; });
        }
    }

private:
    void resume() {
        auto executor = asio::get_associated_executor(handler_);
        asio::post(executor, std::move(handler_));
    }

    F body_;
    std::optional<Value>* slot_;
    bool* cancelled_;
    bool resume_on_cancel_;
    Handler handler_;
};

template <class F>
asio::awaitable<bool> run_on_pool(Runtime& runtime, F body, std::optional<Stored<std::invoke_result_t<F&>>>& slot,
                                  bool resume_on_cancel) {
    bool cancelled = false;
    co_await asio::async_initiate<const asio::use_awaitable_t<>&, void()>(
        [&](auto handler) {
            using Job = OffloadJob<F, decltype(handler)>;
            runtime.blocking_pool().submit(
                std::make_unique<Job>(std::move(body), &slot, &cancelled, resume_on_cancel, std::move(handler)));
        },
        asio::use_awaitable);
    co_return !cancelled;
}

}  // namespace detail

// Runs `body` on a pool thread and gives back its result unchanged. `body`
// may refer to the calling coroutine's locals: they live until it resumes.
// When the runtime shuts down before the body ran, the coroutine ends
// without resuming.
template <class F>
auto offload(Runtime& runtime, F body) -> asio::awaitable<std::invoke_result_t<F&>> {
    using R = std::invoke_result_t<F&>;
    std::optional<detail::Stored<R>> slot;
    co_await detail::run_on_pool(runtime, std::move(body), slot, false);
    if constexpr (!std::is_void_v<R>) co_return std::move(*slot);
}

}  // namespace orvane::ipc
