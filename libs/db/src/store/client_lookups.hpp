// Agent clients found by token hash, kept on a connection of their own so
// that a request's token check neither waits for a pooled connection nor
// decodes the row again. A kept record is used as it is only while the
// file's data_version is the one read before it; after any commit on
// another connection, in this process or another, its row is read again
// before it is used, so a write elsewhere (a task saved) costs one read of
// the row, never the record. This connection only reads, so none of its
// own commits can slip past. Any thread.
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

    // The record, read again if a commit came since it was, when one is
    // kept for the hash; else none, which says nothing about the client.
    // Never opens a connection.
    std::optional<ApiClient> kept_now(const TokenHash& hash);

    // More clients than anyone makes; past it the records start over.
    static constexpr std::size_t kMaxKept = 256;

private:
    struct Kept {
        ApiClient client;
        std::int64_t version = -1;  // the data_version read before the row
    };
    DbResult<std::optional<ApiClient>> find_locked(const TokenHash& hash);
    // The kept record brought up to the data_version now.
    DbResult<std::optional<ApiClient>> fresh(const TokenHash& hash, std::map<TokenHash, Kept>::iterator kept);

    ConnectionMaker maker_;
    mutable std::mutex mutex_;
    std::optional<Connection> conn_;
    std::map<TokenHash, Kept> kept_;
};

}  // namespace orvane::db
