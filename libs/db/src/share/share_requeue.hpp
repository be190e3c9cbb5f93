// A shared item's content queued again, at the clock the caller names.
// Inside the caller's unit of work.
#pragma once

#include <cstdint>

#include "core/uow.hpp"
#include "orvane/db/share/share_work.hpp"

namespace orvane::db::share {

DbResult<std::int64_t> requeue_content(UnitOfWork& uow, const RequeuedContent& content, RequeueClock clock);

}  // namespace orvane::db::share
