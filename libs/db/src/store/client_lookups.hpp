// Agent clients found by token hash, kept on a connection of their own so
// that a request's token check neither waits for a pooled connection nor
// decodes the row again. A kept record is used only while the file's
// data_version is the one read before it: any commit on another connection,
// in this process or another, drops them all. This connection only reads,
// so none of its own commits can slip past. Any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "core/connection.hpp"
#include "core/pool.hpp"
#include "orvane/db/store/agent_clients.hpp"

namespace orvane::db {

class ClientLookups {
public:
    explicit ClientLookups(ConnectionMaker maker) : maker_(std::move(maker)) {}

    // None when no client has the hash. A failure closes the connection and
    // drops every record; the next call opens a fresh one.
    DbResult<std::optional<ApiClient>> find(const TokenHash& hash);

    // Never waits, never reads a row: the record when the lock is free and
    // one is kept for the hash under the file's data_version now; else none,
    // which says nothing about the client.
    std::optional<ApiClient> kept_now(const TokenHash& hash);

    // More clients than anyone makes; past it the records start over.
    static constexpr std::size_t kMaxKept = 256;

private:
    DbResult<std::optional<ApiClient>> find_locked(const TokenHash& hash);

    ConnectionMaker maker_;
    mutable std::mutex mutex_;
    std::optional<Connection> conn_;
    std::int64_t version_ = -1;
    std::map<TokenHash, ApiClient> kept_;
};

}  // namespace orvane::db
