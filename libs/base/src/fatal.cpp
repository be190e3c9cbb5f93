/*
 * Reports a fatal fault through the installed hook, or on stderr when none is set, then aborts
 * even if the hook returns.
 */
#include "orvane/base/fatal.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace orvane::base {

namespace {

std::atomic<FaultHook> fault_hook{nullptr};

}  // namespace

void set_fault_hook(FaultHook hook) { fault_hook.store(hook); }

void fatal_fault(std::string_view message, std::source_location where) {
    // Loaded once, so the test and the call see the same hook.
    if (auto hook = fault_hook.load()) hook(message, where);
    else std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::abort();
}

}  // namespace orvane::base
