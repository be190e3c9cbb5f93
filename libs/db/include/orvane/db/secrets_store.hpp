// The secrets and list_keys tables: named secret values stored unchanged
// inside the encrypted database, the AiKeySecret record, and the wrapped
// list keys. Connection operations run in the caller's transaction; the pool
// ones take a pooled connection. Any thread, one connection per thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/secret.hpp"
#include "orvane/db/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "orvane/db/pool.hpp"

namespace orvane::db {

inline constexpr std::string_view kAiKeySecretName = "ai_api_key";

// The saved AI provider key with the provider and address it was given for.
// Its texts are wiped when it is destroyed.
struct AiKeySecret {
    std::string provider;
    std::string base_url;
    std::string key;

    AiKeySecret() = default;
    AiKeySecret(std::string p, std::string u, std::string k)
        : provider(std::move(p)), base_url(std::move(u)), key(std::move(k)) {}
    AiKeySecret(const AiKeySecret&) = default;
    AiKeySecret(AiKeySecret&&) = default;
    AiKeySecret& operator=(const AiKeySecret&) = default;
    AiKeySecret& operator=(AiKeySecret&&) = default;
    ~AiKeySecret() { wipe(); }
    void wipe() noexcept;

    friend bool operator==(const AiKeySecret&, const AiKeySecret&) = default;
};

// {"provider":..,"base_url":..,"key":..} in that order.
std::string ai_key_secret_to_json(const AiKeySecret& secret);
// All three keys required, each a string; none for anything else.
std::optional<AiKeySecret> ai_key_secret_from_json(std::string_view text);

// The bytes are the caller's to wipe (SecretBuffer).
DbResult<std::optional<base::SecretBuffer>> get_secret(Connection& conn, std::string_view name);
DbResult<void> put_secret(Connection& conn, std::string_view name, std::span<const std::uint8_t> value,
                          const DbEnv& env = {});
DbResult<bool> delete_secret(Connection& conn, std::string_view name);
DbResult<void> write_ai_key_secret(Connection& conn, const AiKeySecret& secret, const DbEnv& env = {});

DbResult<std::optional<Blob>> get_list_key(Connection& conn, std::string_view list_id, std::int64_t epoch);
// An existing (list, epoch) keeps its created_at; only the wrapped bytes change.
DbResult<void> put_list_key(Connection& conn, std::string_view list_id, std::int64_t epoch,
                            std::span<const std::uint8_t> wrapped, const DbEnv& env = {});

struct ListKeyRow {
    std::string list_id;
    std::int64_t epoch = 0;
    Blob wrapped;
    friend bool operator==(const ListKeyRow&, const ListKeyRow&) = default;
};

DbResult<void> save_ai_key_secret(ConnectionPool& pool, const AiKeySecret& secret, const DbEnv& env = {});
// None when nothing is stored or the stored value does not read (logged at
// warn, target orvane_db::repositories::secrets_repo; the row stays).
DbResult<std::optional<AiKeySecret>> load_ai_key_secret(ConnectionPool& pool, const DbEnv& env = {});
DbResult<std::vector<ListKeyRow>> list_all_list_keys(ConnectionPool& pool);
DbResult<std::int64_t> delete_all_list_keys(ConnectionPool& pool);

}  // namespace orvane::db
