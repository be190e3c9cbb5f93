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
#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "core/db_handle.hpp"
#include "orvane/db/settings/secret_records.hpp"

namespace orvane::db {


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

DbResult<void> save_ai_key_secret(const DbHandle& db, const AiKeySecret& secret);
// None when nothing is stored or the stored value does not read (logged at
// warn, target orvane_db::repositories::secrets_repo; the row stays).
DbResult<std::optional<AiKeySecret>> load_ai_key_secret(const DbHandle& db);
DbResult<std::vector<ListKeyRow>> list_all_list_keys(const DbHandle& db);
DbResult<std::int64_t> delete_all_list_keys(const DbHandle& db);

}  // namespace orvane::db
