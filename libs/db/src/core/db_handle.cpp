#include "core/db_handle.hpp"

namespace orvane::db {

const date::time_zone* computer_zone(const DbHandle& db) {
    // Asked on every call: the user may change the zone while the program runs.
    if (db.zones) {
        if (const auto* zone = db.zones->zone()) return zone;
    }
    return base::find_time_zone("UTC");
}

}  // namespace orvane::db
