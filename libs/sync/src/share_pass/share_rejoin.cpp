#include "orvane/sync/share_pass/share_rejoin.hpp"

#include <algorithm>
#include <string>

#include "orvane/db/db_error.hpp"

namespace orvane::sync {
namespace {

// A list in a shared group is read through the group's membership.
std::expected<std::vector<db::ShareState>, SyncError> held_unlisted(const ShareSession& s,
                                                                    const std::vector<StreamRow>& listed) {
    std::vector<db::ShareState> states;
    TRY(s.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        for (auto& st : TRY(w.list_share_states())) {
            if (!db::live(st.status) || st.role == db::ShareRole::owner || st.owner_id == s.user_id ||
                lists_stream(listed, st.stream_id))
                continue;
            if (st.kind == db::ShareKind::list) {
                const auto group = TRY(w.group_stream_of(st.stream_id));
                if (group && !group->empty()) continue;
            }
            states.push_back(std::move(st));
        }
        return {};
    }));
    return states;
}

}  // namespace

std::expected<std::size_t, SyncError> rejoin_unlisted_memberships(const ShareSession& s, AccountIdentityHolder& holder,
                                                                  const std::vector<StreamRow>& listed,
                                                                  const base::Logger& log) {
    std::size_t back = 0;
    for (const auto& state : TRY(held_unlisted(s, listed))) {
        if (share_halted(s)) break;
        BackendRequest request{.method = "POST", .path = "/rest/v1/rpc/orvane_stream_rejoin", .bearer = s.token,
                               .body = nlohmann::json{{"p_stream", state.stream_id}, {"p_owner", state.owner_id}}};
        auto answer = s.transport->send_backend_request(request);
        if (!answer) {
            if (answer.error().kind != TransportKind::Refused && answer.error().kind != TransportKind::Rejected)
                return std::unexpected(SyncError::transport(std::move(answer).error()));
            if (holder.first_told(state.stream_id, "refused"))
                log.warn("the restored server refused to let this account back into a share",
                         {{"stream", state.stream_id}, {"error", answer.error().text()}});
            continue;
        }
        if (auto ok = check_ok_answer(*answer); !ok) {
            // Gone: the owner's computer has not made it again yet.
            if (ok.error() != "gone" && holder.first_told(state.stream_id, ok.error()))
                log.warn("a share held here can't be taken up again on the restored server: it stays as it is",
                         {{"stream", state.stream_id}, {"reason", ok.error()}});
            continue;
        }
        // Nothing goes out under the key held here until the owner's computer has
        // sealed the current one: it may have moved to a new one its copy lacked,
        // and what went out under the old one it could no longer read.
        TRY(s.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
            TRY(w.set_share_status(state.stream_id, db::ShareStatus::pending_key, share_now_text()));
            return true;
        }));
        log.info("back in a share on the restored server", {{"stream", state.stream_id}});
        ++back;
    }
    return back;
}

}  // namespace orvane::sync
