#include "orvane/sync/share_pass/share_push.hpp"

#include <chrono>
#include <set>

#include "orvane/db/db_error.hpp"
#include "orvane/sync/cycle/push.hpp"
#include "orvane/sync/share_store/share_rows.hpp"
#include "orvane/vault/roster.hpp"

namespace orvane::sync {
namespace {


std::uint64_t now_seconds() {
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    return s < 0 ? 0 : static_cast<std::uint64_t>(s);
}

// A member who is not the owner writes only as a collaborator whose access
// has not ended.
bool may_push(const ShareSession& s, const db::ShareState& state) {
    if (state.role == db::ShareRole::owner) return true;
    if (state.role == db::ShareRole::viewer || !state.roster) return false;
    auto roster = share_store::parse_roster(state.stream_id, *state.roster, state.roster_version);
    if (!roster) return false;
    if (roster->owner_user_id == s.user_id) return true;
    const auto* me = vault::find_roster_member(*roster, s.user_id);
    if (!me || me->role != vault::RosterRole::collaborator) return false;
    return !me->access_until || now_seconds() < *me->access_until;
}

}  // namespace

std::expected<std::vector<db::PushOp>, TransportError> stored_part(std::span<const db::PushOp> batch,
                                                                   const nlohmann::json& answer) {
    const auto* inserted = answer.is_object() && answer.contains("inserted") ? &answer["inserted"] : nullptr;
    if (!inserted || !inserted->is_array())
        return std::unexpected(malformed("share push answered " + std::string(value_kind(answer))));
    std::set<std::string, std::less<>> ids;
    for (const auto& id : *inserted)
        if (id.is_string()) ids.insert(id.get<std::string>());
    std::vector<db::PushOp> stored;
    for (const auto& op : batch)
        if (ids.contains(op.op_id)) stored.push_back(op);
    return stored;
}

std::expected<SharePushReport, SyncError> push_stream(const ShareSession& s, share_store::ShareCache& cache,
                                                      const db::ShareState& state, const base::Logger& log) {
    SharePushReport report;
    if (state.status != db::ShareStatus::active || !may_push(s, state)) return report;
    const std::optional<vault::Key> key = cache.current_stream_key(state);
    if (!key) return report;
    const auto epoch = static_cast<std::uint32_t>(state.epoch);
    while (true) {
        if (share_halted(s)) return std::unexpected(SyncError::of(SyncError::Kind::Stopped));
        auto batch = s.db.outbox_batch(state.stream_id, kSharePushBatch);
        if (!batch) return std::unexpected(std::move(batch).error());
        if (batch->empty()) return report;
        auto device = s.keys->load_sync_device_keys(s.db);
        if (!device) return std::unexpected(SyncError::keys(std::move(device).error()));
        const share_store::ShareSigner signer{*device, s.user_id, s.device_id};
        nlohmann::json ops = nlohmann::json::array();
        for (const auto& op : *batch) {
            auto row = share_store::seal_share_op_row(op, state.stream_id, *key, epoch, signer);
            if (!row) return std::unexpected(SyncError::keys({SyncLocalError::Kind::Unreadable, row.error()}));
            ops.push_back({{"device_id", s.device_id},
                           {"op_id", row->op_id},
                           {"epoch", row->epoch},
                           {"hlc", row->hlc},
                           {"ciphertext", row->ciphertext},
                           {"sig", row->sig}});
        }
        BackendRequest request{.method = "POST",
                               .path = "/rest/v1/rpc/orvane_share_push",
                               .bearer = s.token,
                               .body = nlohmann::json{{"p_stream", state.stream_id}, {"p_ops", std::move(ops)}}};
        auto answer = s.transport->send_backend_request(request);
        auto refused = [&](std::string text) {
            log.warn("the server refused a share push; it waits", {{"stream", state.stream_id}, {"error", text}});
            report.refused = true;
            return report;
        };
        if (!answer) {
            const auto kind = answer.error().kind;
            if (kind == TransportKind::Refused || kind == TransportKind::Rejected) return refused(answer.error().text());
            return std::unexpected(SyncError::transport(std::move(answer).error()));
        }
        if (answer->is_object() && answer->contains("ok") && (*answer)["ok"] == false) {
            const auto reason = answer->find("reason");
            if (reason == answer->end() || !reason->is_string())
                return std::unexpected(SyncError::transport(malformed("share push answered ok:false without a reason")));
            if (*reason == "quota") return std::unexpected(SyncError::transport({TransportKind::Quota, {}, {}}));
            // One change the server will never store would hold every later
            // one of the share back: it is parked, and the rest goes on.
            if (auto big = over_cap_op(*answer, *batch)) {
                auto parked = s.db.park_outbox_ops({*big});
                if (!parked) return std::unexpected(std::move(parked).error());
                if (*parked > 0) {
                    log.warn("the server will never store a share op (a value over its cap): parked, not dropped",
                             {{"stream", state.stream_id}, {"op_id", *big}});
                    continue;
                }
            }
            return refused(reason->get<std::string>());
        }
        auto stored = stored_part(*batch, *answer);
        if (!stored) return std::unexpected(SyncError::transport(std::move(stored).error()));
        std::int64_t gone = 0;
        if (!stored->empty()) {
            auto acked = s.db.acknowledge_pushed_ops(*stored);
            if (!acked) return std::unexpected(std::move(acked).error());
            gone = *acked;
        }
        report.pushed += stored->size();
        if (stored->size() < batch->size()) {
            // What the server does not hold stays queued for the next cycle.
            log.warn("the server kept only part of a share push; the rest waits",
                     {{"stream", state.stream_id}, {"kept", std::to_string(stored->size())},
                      {"sent", std::to_string(batch->size())}});
            return report;
        }
        // A batch ends early before a clock group it may not split, so its
        // size says nothing of what waits: the stream's push goes on until a
        // load comes back empty. One that let nothing go would read the same
        // rows again.
        if (gone == 0) return report;
    }
}

}  // namespace orvane::sync
