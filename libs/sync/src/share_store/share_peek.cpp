#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share_store/share_commands.hpp"

namespace orvane::sync::share_store {

// What the server tells of an invite before it is taken up, for the join
// screen; the sealed link bundle is only for the acceptance and stays here.
ipc::Outcome<std::string> ShareCommands::peek(const ipc::CommandArgs& args) {
    auto invite = args.text("inviteId");
    if (!invite) return std::unexpected(std::move(invite).error());
    auto grant = account_.session().valid_access_token();
    if (!grant) return std::unexpected(ipc::Failure::text(grant.error()));
    Transport transport(account_.backend(), &account_.session(), ctx_.log().with_target("orvane_app_lib::sync"));
    ShareTables tables(transport);
    auto answer = tables.peek_invite(grant->access_token, *invite);
    if (!answer) return std::unexpected(ipc::Failure::bare(transport_failure_code(answer.error())));
    if (answer->is_object()) answer->erase("link_sealed");
    return answer->dump();
}

}  // namespace orvane::sync::share_store
