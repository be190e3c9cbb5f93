// The program's memory after its heavy moments (the start-up read of every
// task, the daily backup of the whole database): the database's page caches
// kept to a budget, and the heap's free pages given back to the system.
#pragma once

#include <cstdint>

namespace orvane::shell {

// What every connection's page cache may hold together. Beyond it, a cache
// reuses its oldest pages instead of growing: a full scan of a large
// folder reads through the cache, it need not keep it.
inline constexpr std::int64_t kDatabaseMemoryBudget = std::int64_t(24) << 20;

// Sets the budget above for the process; before any database is opened.
void limit_database_memory();

// Gives the heap's free pages back to the system, on every thread's arena;
// what was freed after a large reply or scan otherwise stays counted as the
// program's until a later allocation reuses it.
void return_free_memory();

}  // namespace orvane::shell
