/*
 * Turns a share kind into its stored text and back; a text that is neither kind gives a conversion
 * error instead of a default.
 */
#include <string>

#include "orvane/db/share/share_records.hpp"

namespace orvane::db {

std::string_view share_kind_text(ShareKind kind) { return kind == ShareKind::group ? "group" : "list"; }

DbResult<ShareKind> parse_share_kind(std::string_view text) {
    if (text == "list") return ShareKind::list;
    if (text == "group") return ShareKind::group;
    return std::unexpected(
        DbError::sql_layer(SqlDetail::conversion, "unknown share kind \"" + std::string(text) + "\""));
}

}  // namespace orvane::db
