// What a push and a pull of the account's own stream work on: the database,
// the transport with the session's token, the keys, and the erase's halt.
// Borrowed from the caller for one cycle; the push and the pull block the
// worker that runs them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "orvane/base/log.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/db/database.hpp"
#include "orvane/sync/cycle/cycle_keys.hpp"
#include "orvane/sync/transport/transport.hpp"

namespace orvane::sync {

struct StreamContext {
    const db::Database& db;
    Transport& transport;
    const base::SecretString& access_token;
    std::string user_id;
    CycleKeys& keys;
    KeySteps& key_steps;
    // Set by an erase of all data before it waits for running cycles.
    const std::atomic<bool>* halted = nullptr;
    std::function<std::int64_t()> now_ms;  // Unix milliseconds; none: the system clock
    base::Logger log;

    bool is_halted() const { return halted && halted->load(); }
    std::int64_t now() const;
};

}  // namespace orvane::sync
