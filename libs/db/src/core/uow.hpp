// Units of work: one write transaction (BEGIN IMMEDIATE) on one pooled
// connection that knows whether sync capture is on, rolls back when dropped
// uncommitted and calls the after-commit hook once when it wrote outbox rows.
// A unit and its connection are used by one thread at a time; its steps may
// run on different threads in turn (its actor is in its context).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "core/connection.hpp"
#include "orvane/base/uuid_block.hpp"
#include "orvane/db/db_env.hpp"
#include "json/json_columns.hpp"
#include "orvane/db/capture/actor.hpp"

namespace orvane::db {

class UnitOfWork;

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
    // Who the unit's changes are made by; none: the local user. Held here,
    // not by the thread, so that it follows a body moved to another thread.
    std::optional<Actor> actor;
    // The unit undoes an agent's logged action (carried like the actor).
    bool undoing_agent_action = false;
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

    // Called by the outbox writer for every row it inserts; nothing else calls it.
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
    // A random id for a row the unit writes (its outbox operations, some
    // thousands for an import), taken from one block of random bytes.
    base::Result<base::Uuid, base::Error> new_row_id();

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
    std::unique_ptr<base::UuidBlock> ids_;  // made at the first id
};

// BEGIN IMMEDIATE (waits up to the busy timeout), then reads sync_enabled and,
// with capture on, whether any share is active. A connection already inside a
// transaction fails with the Sqlite kind.
DbResult<UnitOfWork> begin_unit_of_work(Connection& conn, UowContext ctx = {});
// COMMIT; on success, when an outbox row was written, calls the hook once on
// this thread. A failed commit rolls back and calls nothing.
DbResult<void> commit_unit_of_work(UnitOfWork&& uow);

// An "agent" actor named by the client's name: trimmed, first 40 characters,
// no name when nothing is left.
Actor agent_actor(std::string_view name);


}  // namespace orvane::db
