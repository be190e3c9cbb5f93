#include "capture/share_role.hpp"

namespace orvane::db {

ShareRole parse_share_role(std::string_view text) {
    if (text == "owner") return ShareRole::owner;
    if (text == "collaborator") return ShareRole::collaborator;
    return ShareRole::viewer;
}

std::string_view share_role_text(ShareRole role) {
    switch (role) {
        case ShareRole::owner: return "owner";
        case ShareRole::collaborator: return "collaborator";
        case ShareRole::viewer: break;
    }
    return "viewer";
}

std::optional<std::string> parse_stream_id(std::string_view text) {
    if (text == "global") return std::nullopt;
    return std::string(text);
}

}  // namespace orvane::db
