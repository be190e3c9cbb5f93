/*
 * Opens the database under the vault's data key. The sink only points at the progress callback,
 * which must therefore live until the call returns.
 */
#include "database_gate.hpp"
#include "orvane/db/database_files.hpp"

namespace orvane::boot::detail {

db::DbResult<db::Database> open_database(const std::filesystem::path& path, const vault::Key& dek,
                                         const ProgressCallback& progress, const db::OpenOptions& options) {
    CallbackSink sink(&progress);
    const db::DataKey key(dek.span());
    return db::open_database(path, key, sink, options);
}

}  // namespace orvane::boot::detail
