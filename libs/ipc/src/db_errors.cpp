#include "orvane/ipc/db_errors.hpp"

#include "orvane/ipc/error_codes.hpp"

namespace orvane::ipc {

ErrorText db_error_into_string(db::DbError&& error) { return db::to_string(error); }

ErrorText db_error_or_not_found_into_string(db::DbError&& error) {
    if (error.is_not_found()) return ErrorText(bare::not_found);
    return db::to_string(error);
}

SyncKeyError sync_key_error_from_db(const db::DbError& error) { return SyncKeyError::database(db::to_string(error)); }

}  // namespace orvane::ipc
