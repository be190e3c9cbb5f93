// The program's memory after its heavy moments (the start-up read of every
// task, the daily backup of the whole database): the heap's free pages
// given back to the system. The database's idle connections let a scan's
// pages go on their own and call this when they have.
#pragma once

namespace orvane::shell {

// Gives the heap's free pages back to the system, on every thread's arena;
// what was freed after a large reply or scan otherwise stays counted as the
// program's until a later allocation reuses it.
void return_free_memory();

}  // namespace orvane::shell
