// What an AgentWork works on: the open unit of work (none for a read) and
// its connection, and the database's handle for its env and zone.
#pragma once

#include "core/db_handle.hpp"
#include "core/uow.hpp"
#include "orvane/db/store/agent_work.hpp"

namespace orvane::db {

struct AgentWork::Impl {
    UnitOfWork* uow = nullptr;
    Connection* conn = nullptr;
    const DbHandle* db = nullptr;
};

}  // namespace orvane::db
