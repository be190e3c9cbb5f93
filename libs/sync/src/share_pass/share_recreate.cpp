#include "orvane/sync/share_pass/share_recreate.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "orvane/db/db_error.hpp"
#include "orvane/sync/share_pass/stream_key_exchange.hpp"
#include "orvane/sync/share_store/share_rows.hpp"
#include "orvane/sync/share_store/stream_key_apply.hpp"
#include "orvane/vault/crypto.hpp"

namespace orvane::sync {
namespace {

// Groups first: a list in a shared group is made into its group.
std::expected<std::vector<db::ShareState>, SyncError> owned_unlisted(const ShareSession& s,
                                                                     const std::vector<StreamRow>& listed) {
    std::vector<db::ShareState> states;
    TRY(s.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        for (auto& st : TRY(w.list_share_states()))
            if (db::live(st.status) && st.role == db::ShareRole::owner && st.owner_id == s.user_id &&
                !lists_stream(listed, st.stream_id))
                states.push_back(std::move(st));
        return {};
    }));
    std::ranges::stable_partition(states, [](const db::ShareState& st) { return st.kind == db::ShareKind::group; });
    return states;
}

// The roster this computer last took up, as the server stores one; none
// before anyone joined.
struct HeldRoster {
    vault::Roster roster;
    nlohmann::json text;
    std::string sig;
};

std::optional<HeldRoster> held_roster(const db::ShareState& state) {
    if (!state.roster || !state.roster_sig || state.roster_sig->size() != 64 || state.roster_version < 1)
        return std::nullopt;
    auto roster = share_store::parse_roster(state.stream_id, *state.roster, state.roster_version);
    if (!roster) return std::nullopt;
    const std::string_view raw(reinterpret_cast<const char*>(state.roster->data()), state.roster->size());
    auto text = nlohmann::json::parse(raw, nullptr, false);
    if (text.is_discarded()) return std::nullopt;
    return HeldRoster{std::move(*roster), std::move(text), vault::base64_encode(*state.roster_sig)};
}

struct Recreation {
    nlohmann::json args;
    std::uint32_t epoch = 1;  // the epoch the stream goes on under
    std::vector<std::string> members;
};

// The keys go sealed to the account for every epoch up to the one the stream
// goes on under; each member's copy follows once he rejoins. Without the current epoch's
// key (it was only ever on the lost server) the stream moves to a new one, as
// a member who still holds the old key must not read a new key under its number.
std::expected<Recreation, SyncError> recreation(const ShareSession& s, AccountIdentityHolder& holder,
                                                const vault::Identity& account, const db::ShareState& state) {
    const auto mine = vault::public_identity_of(account);
    const auto held_epoch =
        static_cast<std::uint32_t>(std::clamp<std::int64_t>(state.epoch, 1, std::numeric_limits<std::uint32_t>::max() - 1));
    Recreation r;
    nlohmann::json keys = nlohmann::json::array();
    auto fresh = []() -> std::expected<vault::Key, SyncError> {
        auto key = vault::generate_key();
        if (!key) return std::unexpected(SyncError::keys({SyncLocalError::Kind::KeyNotMade, key.error().text()}));
        return std::move(*key);
    };
    const bool current_held = holder.cache().stream_key(state.stream_id, held_epoch).has_value();
    r.epoch = current_held ? held_epoch : held_epoch + 1;
    // The account's copies run from the first epoch to the newest without a
    // gap, as the server's checks expect: one lost here is filled with a key
    // nothing was sealed under (what was is gone with the server's copy).
    for (std::uint32_t epoch = 1; epoch <= r.epoch; ++epoch) {
        auto key = holder.cache().stream_key(state.stream_id, epoch);
        if (!key) key = TRY(fresh());
        keys.push_back(TRY(sealed_key_put(s, account, state.stream_id, epoch, *key, s.user_id, mine)));
    }
    const auto roster = held_roster(state);
    if (roster)
        for (const auto& m : roster->roster.members) r.members.push_back(m.user_id);
    std::optional<std::string> group;
    if (state.kind == db::ShareKind::list)
        TRY(s.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
            group = TRY(w.group_stream_of(state.stream_id));
            return {};
        }));
    r.args = {{"p_stream", state.stream_id},
              {"p_kind", db::share_kind_text(state.kind)},
              {"p_group", group && !group->empty() ? nlohmann::json(*group) : nlohmann::json()},
              {"p_roster", roster ? roster->text : nlohmann::json()},
              {"p_version", roster ? nlohmann::json(state.roster_version) : nlohmann::json()},
              {"p_sig", roster ? nlohmann::json(roster->sig) : nlohmann::json()},
              {"p_keys", std::move(keys)}};
    return r;
}

}  // namespace

std::expected<std::size_t, SyncError> recreate_unlisted_owned(const ShareSession& s, AccountIdentityHolder& holder,
                                                              const std::vector<StreamRow>& listed,
                                                              const base::Logger& log) {
    const auto states = TRY(owned_unlisted(s, listed));
    if (states.empty()) return 0;
    auto account = holder.copy_identity(s.user_id);
    if (!account) return 0;  // the next pass, once the identity is loaded
    std::size_t made = 0;
    for (const auto& state : states) {
        if (share_halted(s)) break;
        auto r = TRY(recreation(s, holder, *account, state));
        BackendRequest request{.method = "POST", .path = "/rest/v1/rpc/orvane_stream_recreate", .bearer = s.token,
                               .body = std::move(r.args)};
        auto answer = s.transport->send_backend_request(request);
        if (!answer) {
            if (answer.error().kind != TransportKind::Refused && answer.error().kind != TransportKind::Rejected)
                return std::unexpected(SyncError::transport(std::move(answer).error()));
            log.warn("the restored server refused to make a share again", {{"stream", state.stream_id},
                                                                          {"error", answer.error().text()}});
            continue;
        }
        if (auto ok = check_ok_answer(*answer); !ok) {
            // Taken: another computer of the account made it first, or someone else holds the id.
            log.warn("a share's stream couldn't be made again on the restored server",
                     {{"stream", state.stream_id}, {"reason", ok.error()}});
            continue;
        }
        // Older epochs' keys are not handed out again: the members hold theirs,
        // and a filled one opens nothing. The current one goes to each member
        // once his own computer has rejoined.
        for (const auto& member : r.members)
            for (std::uint32_t epoch = 1; epoch < r.epoch; ++epoch) holder.mark_delivered(state.stream_id, epoch, member);
        TRY(refresh_stream_keys(s, holder, state, log));
        log.info("a share made since the server's copy was made again on it",
                 {{"stream", state.stream_id}, {"epoch", static_cast<std::int64_t>(r.epoch)},
                  {"members", r.members.size()}});
        ++made;
    }
    return made;
}

}  // namespace orvane::sync
