// Units of work: one write transaction (BEGIN IMMEDIATE) on one pooled
// connection that knows whether sync capture is on, rolls back when dropped
// uncommitted and calls the after-commit hook once when it wrote outbox rows.
// Also the per-thread actor. A unit and its connection belong to one thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "orvane/db/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "orvane/db/json_columns.hpp"

namespace orvane::db {

class UnitOfWork;

// The after-commit callback: no arguments, quick, never blocking.
using CommitHook = std::function<void()>;

// The one after-commit hook of an installation; empty until set. Shared by
// every unit of work of that installation; any thread.
class CommitHookSlot {
public:
    // Replaces (and releases) any earlier callback.
    void set(CommitHook hook);
    // A copy of the current callback handle, or null.
    std::shared_ptr<const CommitHook> get() const;

private:
    mutable std::shared_mutex mutex_;
    std::shared_ptr<const CommitHook> hook_;
};

// Brings a repeating task's series fields up to date before the task is sent
// whole into a share stream; provided by the task store's repeat code.
using SeriesRefresher = std::function<DbResult<void>(UnitOfWork& uow, std::string_view task_id)>;

// What the units of work of one installation share. Cheap to copy.
struct UowContext {
    DbEnv env;
    std::shared_ptr<CommitHookSlot> hook;  // none: no hook is ever called
    SeriesRefresher refresh_series;        // none: nothing to refresh
};

class UnitOfWork {
public:
    UnitOfWork(UnitOfWork&& other) noexcept;
    UnitOfWork& operator=(UnitOfWork&&) = delete;
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;
    // Rolls back when still open.
    ~UnitOfWork();

    Connection& connection() { return *conn_; }
    const UowContext& context() const { return ctx_; }
    const DbEnv& env() const { return ctx_.env; }

    // Set by the outbox writer for every row it inserts; nothing else sets it.
    bool changed() const { return changed_; }
    void mark_changed() { changed_ = true; }
    // sync_enabled was exactly "1" at begin (or capture was switched on).
    bool sync_capture() const { return sync_capture_; }
    // Some share is active; asked only with sync capture on.
    bool sharing() const { return sharing_; }
    // For turning sync on inside this unit.
    void enable_sync_capture(bool sharing) {
        sync_capture_ = true;
        sharing_ = sharing;
    }

private:
    friend DbResult<UnitOfWork> begin_unit_of_work(Connection& conn, UowContext ctx);
    friend DbResult<void> commit_unit_of_work(UnitOfWork&& uow);
    UnitOfWork(Connection& conn, UowContext ctx) : conn_(&conn), ctx_(std::move(ctx)) {}
    void rollback_if_open() noexcept;

    Connection* conn_ = nullptr;
    bool open_ = true;
    bool changed_ = false;
    bool sync_capture_ = false;
    bool sharing_ = false;
    UowContext ctx_;
};

// BEGIN IMMEDIATE (waits up to the busy timeout), then reads sync_enabled and,
// with capture on, whether any share is active. A connection already inside a
// transaction fails with the Sqlite kind.
DbResult<UnitOfWork> begin_unit_of_work(Connection& conn, UowContext ctx = {});
// COMMIT; on success, when an outbox row was written, calls the hook once on
// this thread. A failed commit rolls back and calls nothing.
DbResult<void> commit_unit_of_work(UnitOfWork&& uow);

// Puts the callback into the context's slot (made when missing).
void set_commit_hook(UowContext& ctx, CommitHook hook);

// An "agent" actor named by the client's name: trimmed, first 40 characters,
// no name when nothing is left.
Actor agent_actor(std::string_view name);

// Holds the thread's previous actor and puts it back when dropped.
class [[nodiscard]] ActorGuard {
public:
    ActorGuard(ActorGuard&&) noexcept;
    ActorGuard& operator=(ActorGuard&&) = delete;
    ActorGuard(const ActorGuard&) = delete;
    ActorGuard& operator=(const ActorGuard&) = delete;
    ~ActorGuard();

private:
    friend ActorGuard set_current_actor(Actor actor);
    explicit ActorGuard(std::optional<Actor> previous) : previous_(std::move(previous)) {}
    std::optional<Actor> previous_;
    bool active_ = true;
};

// Makes `actor` the current thread's actor until the guard drops.
ActorGuard set_current_actor(Actor actor);
// A copy of the current thread's actor, or none.
std::optional<Actor> current_actor();

}  // namespace orvane::db
