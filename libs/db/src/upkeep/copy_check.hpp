// The proof that an encrypted copy holds exactly what a plaintext database
// holds: schema, version, migration history, and for every table the row
// count and a SHA-256 digest of every stored value in order. Blocking reads
// on connections of its own; the progress sink is called on this thread.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/connection.hpp"
#include "orvane/db/open_options.hpp"

namespace orvane::db {

using CheckResult = base::Result<void, std::string>;

// Success, or one line of English saying what differs or failed.
CheckResult verify_encrypted_copy(const std::filesystem::path& plaintext, const std::filesystem::path& encrypted,
                                  const DataKey& key, ProgressSink& progress);
base::Result<Connection, std::string> open_copy_for_check(const std::filesystem::path& encrypted,
                                                          const DataKey& key);
// Column 0 of every row as text; statements with parameters are refused.
DbResult<std::vector<std::string>> query_text_rows(Connection& conn, std::string_view sql);
// One 64-digit hex digest of the table's values, row-id order unless the
// table has no row ids.
DbResult<std::vector<std::string>> table_contents_digest(Connection& conn, std::string_view table);
std::string quote_identifier(std::string_view name);

}  // namespace orvane::db
