#include "orvane/shell/start/memory_release.hpp"

#include <malloc.h>
#include <sqlite3.h>

namespace orvane::shell {

void limit_database_memory() { sqlite3_soft_heap_limit64(kDatabaseMemoryBudget); }

void return_free_memory() { ::malloc_trim(0); }

}  // namespace orvane::shell
