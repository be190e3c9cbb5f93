// What a ShareWork works on: the open unit of work (none for a read) and its connection.
#pragma once

#include "core/uow.hpp"
#include "orvane/db/share/share_work.hpp"

namespace orvane::db {

struct ShareWork::Impl {
    UnitOfWork* uow = nullptr;
    Connection* conn = nullptr;
};

}  // namespace orvane::db
