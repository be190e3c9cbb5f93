// The end of a process that met a fault it cannot go on from (a check on
// data built into the program that failed): the process's fault hook is
// told where and how long the message is, then the process aborts. Without
// a hook the message goes to standard error. Any thread.
#pragma once

#include <source_location>
#include <string_view>

namespace orvane::base {

// Given the message and where the fault was met; it must not throw.
using FaultHook = void (*)(std::string_view message, std::source_location where) noexcept;

// Once, by a program's start, before its other threads run.
void set_fault_hook(FaultHook hook);

[[noreturn]] void fatal_fault(std::string_view message, std::source_location where = std::source_location::current());

}  // namespace orvane::base
