/*
 * Asks glibc to hand unused heap memory back to the system.
 */
#include "orvane/shell/start/memory_release.hpp"

#include <malloc.h>

namespace orvane::shell {

void return_free_memory() { ::malloc_trim(0); }

}  // namespace orvane::shell
