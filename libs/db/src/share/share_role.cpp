/*
 * Maps share roles to their stored texts, with two ways back: parse_share_role answers an unknown
 * text with an error, read_share_role with viewer.
 */
#include <array>
#include <string>
#include <utility>

#include "orvane/db/share/share_records.hpp"

namespace orvane::db {

namespace {

constexpr std::array<std::pair<ShareRole, std::string_view>, 3> kTexts{{
    {ShareRole::owner, "owner"},
    {ShareRole::collaborator, "collaborator"},
    {ShareRole::viewer, "viewer"},
}};

}  // namespace

std::string_view share_role_text(ShareRole role) {
    for (const auto& [r, text] : kTexts)
        if (r == role) return text;
    return "viewer";
}

DbResult<ShareRole> parse_share_role(std::string_view text) {
    for (const auto& [r, stored] : kTexts)
        if (stored == text) return r;
    return std::unexpected(
        DbError::sql_layer(SqlDetail::conversion, "unknown share role \"" + std::string(text) + "\""));
}

// Since share_op_allowed takes no whole-item operation from a viewer, a text that cannot be read
// does not pass for an owner or a collaborator.
ShareRole read_share_role(std::string_view text) {
    if (text == "owner") return ShareRole::owner;
    if (text == "collaborator") return ShareRole::collaborator;
    return ShareRole::viewer;
}

}  // namespace orvane::db
