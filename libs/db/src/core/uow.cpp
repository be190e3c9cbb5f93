/*
 * Carries one write transaction from BEGIN IMMEDIATE to its end and, after a commit that wrote
 * outbox rows, runs the installation's hook. `open_` marks the unit that still has to end the
 * transaction: a move passes that duty on, and the destructor rolls back while it is set.
 */
#include "core/uow.hpp"

#include <mutex>

#include "orvane/base/unicode.hpp"
#include "settings/meta_store.hpp"
#include "capture/share_scope.hpp"
#include "core/transaction.hpp"

namespace orvane::db {

void CommitHookSlot::set(CommitHook hook) {
    auto next = std::make_shared<const CommitHook>(std::move(hook));
    std::shared_ptr<const CommitHook> old;
    {
        std::unique_lock lock(mutex_);
        old = std::exchange(hook_, std::move(next));
    }
    // `old` is released outside the lock; a caller still running it keeps its copy.
}

std::shared_ptr<const CommitHook> CommitHookSlot::get() const {
    std::shared_lock lock(mutex_);
    return hook_;
}

UnitOfWork::UnitOfWork(UnitOfWork&& other) noexcept
    : conn_(other.conn_),
      open_(std::exchange(other.open_, false)),
      changed_(other.changed_),
      sync_capture_(other.sync_capture_),
      sharing_(other.sharing_),
      ctx_(std::move(other.ctx_)),
      ids_(std::move(other.ids_)) {}

UnitOfWork::~UnitOfWork() { rollback_if_open(); }

base::Result<base::Uuid, base::Error> UnitOfWork::new_row_id() {
    if (!ids_) ids_ = std::make_unique<base::UuidBlock>();
    return ids_->next();
}

// ROLLBACK is sent only while the connection is still inside a transaction, since SQLite may
// already have ended it after an error.
void UnitOfWork::rollback_if_open() noexcept {
    if (!open_) return;
    open_ = false;
    if (conn_ && conn_->is_open() && !conn_->is_autocommit()) detail::roll_back_transaction(*conn_);
}

DbResult<UnitOfWork> begin_unit_of_work(Connection& conn, UowContext ctx) {
    TRY(detail::begin_transaction(conn, detail::TxMode::immediate));
    // From here the unit owns the transaction: an early return rolls it back.
    UnitOfWork uow(conn, std::move(ctx));
    // Read under the write lock, so no other connection can change it before this unit ends. A
    // missing row or a value other than "1" leaves capture off.
    auto enabled = TRY(get_meta(conn, "sync_enabled"));
    uow.sync_capture_ = enabled && *enabled == "1";
    if (uow.sync_capture_) uow.sharing_ = TRY(sharing_active(conn));
    return uow;
}

DbResult<void> commit_unit_of_work(UnitOfWork&& uow) {
    UnitOfWork unit(std::move(uow));
    if (auto c = detail::commit_transaction(*unit.conn_); !c) {
        unit.rollback_if_open();
        return std::unexpected(std::move(c).error());
    }
    // Cleared before the hook runs, so the destructor does nothing even if the hook throws.
    unit.open_ = false;
    if (unit.changed_ && unit.ctx_.hook) {
        if (auto hook = unit.ctx_.hook->get(); hook && *hook) (*hook)();
    }
    return {};
}

Actor agent_actor(std::string_view name) {
    const auto trimmed = base::trim_white_space(name);
    auto scalars = base::decode_utf8(trimmed);
    // Cut by decoded characters, not bytes: 45 two-byte letters become 40, which is 80 bytes, and
    // none is split.
    if (scalars.size() > 40) scalars.resize(40);
    Actor actor{"agent", std::nullopt};
    if (!scalars.empty()) actor.n = base::encode_utf8(scalars);
    return actor;
}

}  // namespace orvane::db
