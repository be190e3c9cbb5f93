// The keys of lists deleted here, marked retired on the server: they stay
// there (the lists' operations stay in the stream, and a new computer's pull
// needs them) but no longer count against the account's bound of list keys.
// Run after a push; what fails waits for the next one.
#pragma once

#include "orvane/sync/cycle/stream_context.hpp"

namespace orvane::sync {

// The meta key naming the last deleted list whose keys were retired.
inline constexpr std::string_view kListKeysRetiredThrough = "sync_list_keys_retired_through";

void retire_deleted_list_keys(StreamContext& ctx);

}  // namespace orvane::sync
