/*
 * Converts share statuses to their stored text and back through one table, so both directions
 * agree. An unknown text is an error when parsed. SQL elsewhere spells out 'active' itself, so a
 * changed text must be changed there too.
 */
#include <array>
#include <string>
#include <utility>

#include "orvane/db/share/share_records.hpp"

namespace orvane::db {

namespace {

// The size is written out, so a new status needs its row here and a higher count.
constexpr std::array<std::pair<ShareStatus, std::string_view>, 4> kTexts{{
    {ShareStatus::active, "active"},
    {ShareStatus::pending_key, "pending_key"},
    {ShareStatus::left, "left"},
    {ShareStatus::stopped, "stopped"},
}};

}  // namespace

std::string_view share_status_text(ShareStatus status) {
    for (const auto& [s, text] : kTexts)
        if (s == status) return text;
    return "active";
}

DbResult<ShareStatus> parse_share_status(std::string_view text) {
    for (const auto& [s, stored] : kTexts)
        if (stored == text) return s;
    return std::unexpected(
        DbError::sql_layer(SqlDetail::conversion, "unknown share status \"" + std::string(text) + "\""));
}

}  // namespace orvane::db
