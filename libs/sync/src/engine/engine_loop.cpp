// The engine task: waits on its channel and its earliest deadline on one
// strand, and hands each turn to the blocking pool, where the cycle's
// backend and database calls may block.
#include <memory>

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/strand.hpp>

#include "orvane/ipc/offload.hpp"
#include "orvane/sync/engine/engine.hpp"

namespace orvane::sync {

namespace {

namespace asio = base::asio;
using Strand = asio::strand<asio::io_context::executor_type>;

asio::awaitable<void> engine_task(EngineParts parts, std::shared_ptr<asio::steady_timer> timer) {
    EngineHandle& handle = *parts.center->handle();
    EngineCore core({parts.center, parts.host, parts.clock, parts.random, parts.log});
    // Wake-ups and deadlines take turns when both are there, so a stream of
    // edits cannot hold a due timer back, nor a timer the edits.
    bool timer_first = false;
    for (;;) {
        // A closed channel ends the task before any further turn.
        if (handle.wakes.closed()) break;
        std::optional<SyncWake> wake;
        const bool deadline_passed = parts.clock->steady_now() >= core.next_deadline();
        if (timer_first && deadline_passed) wake = wake_of(SyncWake::Kind::Timer);
        if (!wake) wake = handle.wakes.try_take();
        if (!wake && deadline_passed) wake = wake_of(SyncWake::Kind::Timer);
        timer_first = !timer_first;
        if (!wake) {
            timer->expires_after(core.next_deadline() - parts.clock->steady_now());
            boost::system::error_code ec;
            co_await timer->async_wait(asio::redirect_error(asio::use_awaitable, ec));
            continue;
        }
        const bool go_on = co_await ipc::offload(*parts.runtime, [&core, w = *wake] {
            ipc::BlockingPool::WorkLabel doing("a sync turn");
            return core.turn(w);
        });
        if (!go_on) break;
    }
    handle.wakes.on_send({});
    handle.served.close();
}

}  // namespace

void run_sync_engine(EngineParts parts) {
    EngineHandle* handle = parts.center->handle();
    if (!handle || !parts.runtime) return;
    Strand strand = asio::make_strand(parts.runtime->io());
    auto timer = std::make_shared<asio::steady_timer>(strand);
    // A send cuts the wait short; the cancel runs on the strand, after the
    // task has gone to wait.
    handle->wakes.on_send([strand, weak = std::weak_ptr<asio::steady_timer>(timer)] {
        asio::post(strand, [weak] {
            if (auto t = weak.lock()) t->cancel();
        });
    });
    asio::co_spawn(strand, engine_task(std::move(parts), timer), asio::detached);
}

}  // namespace orvane::sync
