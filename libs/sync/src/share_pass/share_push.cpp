#include "orvane/sync/share_pass/share_push.hpp"

#include <chrono>
#include <deque>
#include <future>
#include <map>
#include <set>

#include "orvane/db/db_error.hpp"
#include "orvane/sync/cycle/push.hpp"
#include "orvane/sync/cycle/server_restored.hpp"
#include "orvane/sync/share_pass/share_pull.hpp"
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

namespace {

// A batch's rows sealed under the stream's key and signed, as a push sends them.
std::expected<nlohmann::json, SyncError> sealed_rows(const ShareSession& s, const db::ShareState& state,
                                                     const vault::Key& key, const share_store::ShareSigner& signer,
                                                     const std::vector<db::PushOp>& batch) {
    const auto epoch = static_cast<std::uint32_t>(state.epoch);
    nlohmann::json ops = nlohmann::json::array();
    for (const auto& op : batch) {
        auto row = share_store::seal_share_op_row(op, state.stream_id, key, epoch, signer);
        if (!row) return std::unexpected(SyncError::keys({SyncLocalError::Kind::Unreadable, row.error()}));
        ops.push_back({{"device_id", s.device_id},
                       {"op_id", row->op_id},
                       {"epoch", row->epoch},
                       {"hlc", row->hlc},
                       {"ciphertext", row->ciphertext},
                       {"sig", row->sig}});
    }
    return ops;
}

// The last seq this computer pulled of each stream.
std::expected<std::map<std::string, std::int64_t, std::less<>>, SyncError> share_cursors(const ShareSession& s) {
    std::map<std::string, std::int64_t, std::less<>> cursors;
    TRY(s.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        for (const auto& [stream, seq] : TRY(w.load_share_cursors())) cursors.emplace(stream, seq);
        return {};
    }));
    return cursors;
}

// A batch on its way. The request holds its own copy of the rows.
struct SharePushFlying {
    std::vector<db::PushOp> batch;
    std::future<TransportAnswer> answer;
    std::size_t bytes = 0;  // of its sealed rows
};

std::future<TransportAnswer> send_share_push(const ShareSession& s, const std::string& stream_id, nlohmann::json ops) {
    return send_in_background(*s.transport,
                              {.method = "POST",
                               .path = "/rest/v1/rpc/orvane_share_push",
                               .bearer = s.token,
                               .body = nlohmann::json{{"p_stream", stream_id}, {"p_ops", std::move(ops)}}});
}

// One stream's push as a small pipeline, as the account's own push: the next
// batch read and sealed while those before it are on their way, the answers
// taken in the order the batches went. The server numbers a stream's pushes
// under one lock in the order they reach it and keeps an op id sent again as
// the first, so two rules keep it right: a batch read ahead leaves out the
// rows and the items of every batch on its way, and only what an answer says
// the server holds leaves the outbox.
class SharePushPipeline {
public:
    using Result = std::expected<SharePushReport, SyncError>;

    SharePushPipeline(const ShareSession& s, const db::ShareState& state, std::int64_t cursor, const vault::Key& key,
                      const base::Logger& log, PushSize& size, const std::function<void()>& under_way)
        : s_(s), state_(state), cursor_(cursor), key_(key), log_(log), size_(size), under_way_(under_way) {}

    ~SharePushPipeline() { drain(); }

    Result run() {
        for (;;) {
            if (share_halted(s_)) return end(SyncError::of(SyncError::Kind::Stopped));
            if (send_next()) continue;
            // A page of the members' pull stored and more on its way: the push
            // is a long one, and a member's pull that meets a full page keeps
            // looking while it goes on.
            if (report_.pushed >= kSharePullPage && !told_ && !flying_.empty() && under_way_) {
                told_ = true;
                under_way_();
            }
            if (flying_.empty()) {
                if (not_ready_) return end(std::move(*not_ready_));
                return report_;
            }
            if (auto over = take_answer()) return std::move(*over);
        }
    }

private:
    // Reads, seals and sends the next batch when there is room for it; true
    // when there is room for another still.
    bool send_next() {
        if (not_ready_ || read_out_ || flying_.size() >= depth_) return false;
        db::BatchesAhead ahead;
        for (const auto& f : flying_) ahead.add_unanswered(f.batch);
        const std::size_t limit = std::min<std::size_t>(kSharePushBatch, size_.rows);
        auto batch = ahead.op_ids.empty()
                         ? s_.db.outbox_batch(state_.stream_id, limit, size_.split_items)
                         : s_.db.outbox_batch_after(state_.stream_id, limit, ahead, size_.split_items);
        if (!batch) {
            not_ready_ = SyncError(std::move(batch).error());
            return false;
        }
        if (batch->empty()) {
            read_out_ = true;
            return false;
        }
        auto ops = sealed(*batch);
        if (!ops) {
            not_ready_ = std::move(ops).error();
            return false;
        }
        const std::size_t bytes = fit_sealed_batch(*batch, *ops, size_);
        flying_.push_back({std::move(*batch), send_share_push(s_, state_.stream_id, std::move(*ops)), bytes});
        return flying_.size() < depth_;
    }

    std::expected<nlohmann::json, SyncError> sealed(const std::vector<db::PushOp>& batch) {
        if (!signer_) {
            auto device = s_.keys->load_sync_device_keys(s_.db);
            if (!device) return std::unexpected(SyncError::keys(std::move(device).error()));
            device_.emplace(std::move(*device));
            signer_.emplace(share_store::ShareSigner{*device_, s_.user_id, s_.device_id});
        }
        return sealed_rows(s_, state_, key_, *signer_, batch);
    }

    // The answer to the oldest push on its way; the push's end when there is one.
    std::optional<Result> take_answer() {
        SharePushFlying done = std::move(flying_.front());
        flying_.pop_front();
        auto answer = done.answer.get();
        if (!answer) {
            if (refused_for_size(answer.error())) return too_large(done);
            const auto kind = answer.error().kind;
            if (kind == TransportKind::Refused || kind == TransportKind::Rejected) return refused(answer.error().text());
            return end(SyncError::transport(std::move(answer).error()));
        }
        if (answer->is_object() && answer->contains("ok") && (*answer)["ok"] == false) {
            const auto reason = answer->find("reason");
            if (reason == answer->end() || !reason->is_string())
                return end(SyncError::transport(malformed("share push answered ok:false without a reason")));
            if (*reason == "quota") return end(SyncError::transport({TransportKind::Quota, {}, {}}));
            if (refused_for_size({TransportKind::Rejected, {}, reason->get<std::string>()})) return too_large(done);
            // One change the server will never store would hold every later
            // one of the share back: it is parked, and the rest goes on.
            if (auto big = over_cap_op(*answer, done.batch)) {
                drain();
                auto parked = s_.db.park_outbox_ops({*big});
                if (!parked) return end(std::move(parked).error());
                if (*parked > 0) {
                    log_.warn("the server will never store a share op (a value over its cap): parked, not dropped",
                              {{"stream", state_.stream_id}, {"op_id", *big}});
                    depth_ = 1;
                    read_out_ = false;
                    return std::nullopt;
                }
            }
            return refused(reason->get<std::string>());
        }
        auto stored = stored_part(done.batch, *answer);
        if (!stored) return end(SyncError::transport(std::move(stored).error()));
        auto gone = let_go(*stored);
        if (!gone) return end(std::move(gone).error());
        if (push_answer_went_back(*answer, cursor_))
            return end(note_server_restored(s_.db, state_.stream_id, cursor_, log_));
        if (stored->size() < done.batch.size()) {
            // What the server does not hold stays queued for the next cycle.
            log_.warn("the server kept only part of a share push; the rest waits",
                      {{"stream", state_.stream_id}, {"kept", stored->size()},
                       {"sent", done.batch.size()}});
            return end();
        }
        // A batch ends early before a clock group it may not split, so its
        // size says nothing of what waits: the push goes on until a load with
        // nothing on its way comes back empty. One that let nothing go would
        // read the same rows again.
        if (*gone == 0) return end();
        depth_ = kPushesInFlight;
        read_out_ = false;
        size_.split_items = false;
        return std::nullopt;
    }

    // Refused for its size: once the others on their way are settled, its
    // rows go again at once in smaller pushes, one at a time. Only a row too
    // large alone is parked, as the server will never take it.
    std::optional<Result> too_large(const SharePushFlying& done) {
        drain();
        depth_ = 1;
        read_out_ = false;
        if (shrink_after_size_refusal(size_, done.batch, done.bytes)) {
            log_.info("the server refused a share push as too large: sending it in smaller pushes",
                      {{"stream", state_.stream_id}, {"ops", done.batch.size()}, {"bytes", done.bytes},
                       {"next", size_.rows}});
            return std::nullopt;
        }
        auto parked = s_.db.park_outbox_ops({done.batch.front().op_id});
        if (!parked) return end(std::move(parked).error());
        log_.warn("the server will never store a share op (too large alone): parked, not dropped",
                  {{"stream", state_.stream_id}, {"op_id", done.batch.front().op_id}});
        return std::nullopt;
    }

    std::expected<std::int64_t, SyncError> let_go(const std::vector<db::PushOp>& stored) {
        report_.pushed += stored.size();
        if (stored.empty()) return 0;
        auto acked = s_.db.acknowledge_pushed_ops(stored);
        if (!acked) return std::unexpected(std::move(acked).error());
        return *acked;
    }

    Result refused(std::string text) {
        log_.warn("the server refused a share push; it waits", {{"stream", state_.stream_id}, {"error", text}});
        report_.refused = true;
        return end();
    }

    // The push ends once those on their way are settled, whose rows leave
    // too where the server holds them.
    Result end() {
        drain();
        return report_;
    }
    Result end(SyncError e) {
        drain();
        return std::unexpected(std::move(e));
    }

    void drain() {
        while (!flying_.empty()) {
            SharePushFlying f = std::move(flying_.front());
            flying_.pop_front();
            auto answer = f.answer.get();
            if (!answer || (answer->is_object() && answer->contains("ok") && (*answer)["ok"] == false)) continue;
            if (auto stored = stored_part(f.batch, *answer)) static_cast<void>(let_go(*stored));
        }
    }

    const ShareSession& s_;
    const db::ShareState& state_;
    // The last seq this computer pulled of the stream.
    const std::int64_t cursor_;
    const vault::Key& key_;
    const base::Logger& log_;
    PushSize& size_;
    const std::function<void()>& under_way_;
    bool told_ = false;
    SharePushReport report_;
    std::optional<vault::Identity> device_;
    std::optional<share_store::ShareSigner> signer_;
    std::deque<SharePushFlying> flying_;
    // A failure reading or sealing the next batch waits until those on their
    // way are settled.
    std::optional<SyncError> not_ready_;
    // The last read found nothing beside what is on its way.
    bool read_out_ = false;
    // One push until the server took one, as a refused push must go alone.
    std::size_t depth_ = 1;
};

}  // namespace

namespace {

// One stream of the pushes that go together, and its batch of this round.
struct Together {
    const db::ShareState* state = nullptr;
    vault::Key key;
    std::int64_t cursor = 0;
    std::vector<db::PushOp> batch;
    nlohmann::json ops;
    std::size_t bytes = 0;
};

// The calls of a round: runs of a few streams, at most a push's rows and
// the size's bytes in all.
std::vector<std::span<Together>> calls_of(std::span<Together> round, const PushSize& size) {
    std::vector<std::span<Together>> calls;
    std::size_t first = 0, rows = 0, bytes = 0;
    for (std::size_t i = 0; i < round.size(); ++i) {
        if (i > first && (i - first == kPushStreamsTogether || rows + round[i].batch.size() > kPushRowsTogether ||
                          bytes + round[i].bytes > size.bytes)) {
            calls.push_back(round.subspan(first, i - first));
            first = i;
            rows = bytes = 0;
        }
        rows += round[i].batch.size();
        bytes += round[i].bytes;
    }
    if (first < round.size()) calls.push_back(round.subspan(first));
    return calls;
}

}  // namespace

std::expected<std::uint64_t, SyncError> push_streams_together(const ShareSession& s, share_store::ShareCache& cache,
                                                              std::span<const db::ShareState> states,
                                                              const base::Logger& log, const PushSize& size) {
    std::vector<Together> going;
    const auto cursors = TRY(share_cursors(s));
    for (const auto& state : states) {
        if (state.status != db::ShareStatus::active || !may_push(s, state)) continue;
        auto key = cache.current_stream_key(state);
        if (!key) continue;
        const auto cursor = cursors.find(state.stream_id);
        going.push_back({&state, std::move(*key), cursor == cursors.end() ? 0 : cursor->second, {}, {}, 0});
    }
    if (going.empty()) return 0;
    auto device = s.keys->load_sync_device_keys(s.db);
    if (!device) return std::unexpected(SyncError::keys(std::move(device).error()));
    const share_store::ShareSigner signer{*device, s.user_id, s.device_id};
    ShareTables tables(*s.transport);
    const std::size_t limit = std::min<std::size_t>(kSharePushBatch, size.rows);
    std::uint64_t pushed = 0;
    while (!going.empty()) {
        if (share_halted(s)) return std::unexpected(SyncError::of(SyncError::Kind::Stopped));
        std::vector<Together> round;
        for (auto& t : going) {
            auto batch = TRY(s.db.outbox_batch(t.state->stream_id, limit, size.split_items));
            if (batch.empty()) continue;
            auto ops = TRY(sealed_rows(s, *t.state, t.key, signer, batch));
            t.bytes = fit_sealed_batch(batch, ops, size);
            t.batch = std::move(batch);
            t.ops = std::move(ops);
            round.push_back(std::move(t));
        }
        going.clear();
        for (auto call : calls_of(round, size)) {
            // A stream alone goes by its own push, as it always did.
            if (call.size() < 2) continue;
            std::vector<nlohmann::json> pushes;
            for (auto& t : call) pushes.push_back({{"p_stream", t.state->stream_id}, {"p_ops", std::move(t.ops)}});
            auto answers = tables.call_many(*s.token, "orvane_share_push", "p_pushes", pushes);
            if (!answers) {
                const auto& e = answers.error();
                // Refused whole, for its size say, or by a server without the call: each stream goes alone.
                if (refused_for_size(e) || e.kind == TransportKind::Refused || e.kind == TransportKind::Rejected ||
                    (e.kind == TransportKind::RetryLater && e.status == 404))
                    continue;
                return std::unexpected(SyncError::transport(std::move(answers).error()));
            }
            for (std::size_t i = 0; i < call.size(); ++i) {
                auto& t = call[i];
                const auto& answer = (*answers)[i];
                // Anything but the plain answer is the stream's own push to settle.
                if (!answer.is_object() || answer.value("ok", false) != true) continue;
                auto stored = stored_part(t.batch, answer);
                if (!stored) continue;
                pushed += stored->size();
                std::int64_t gone = 0;
                if (!stored->empty()) gone = TRY(s.db.acknowledge_pushed_ops(*stored));
                if (push_answer_went_back(answer, t.cursor))
                    return std::unexpected(note_server_restored(s.db, t.state->stream_id, t.cursor, log));
                if (stored->size() == t.batch.size() && gone > 0) going.push_back(std::move(t));
            }
        }
    }
    return pushed;
}

std::expected<SharePushReport, SyncError> push_stream(const ShareSession& s, share_store::ShareCache& cache,
                                                      const db::ShareState& state, const base::Logger& log,
                                                      PushSize& size, const std::function<void()>& under_way) {
    if (state.status != db::ShareStatus::active || !may_push(s, state)) return SharePushReport{};
    const std::optional<vault::Key> key = cache.current_stream_key(state);
    if (!key) return SharePushReport{};
    std::int64_t cursor = 0;
    TRY(s.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        const auto cursors = TRY(w.load_share_cursors());
        if (auto found = cursors.find(state.stream_id); found != cursors.end()) cursor = found->second;
        return {};
    }));
    return SharePushPipeline(s, state, cursor, *key, log, size, under_way).run();
}

}  // namespace orvane::sync
