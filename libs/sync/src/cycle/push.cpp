#include "orvane/sync/cycle/push.hpp"

#include <algorithm>
#include <chrono>
#include <deque>
#include <iterator>
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "cycle/op_records.hpp"
#include "orvane/sync/clients/table_rows.hpp"
#include "orvane/sync/cycle/server_restored.hpp"
#include "orvane/sync/seal/op_seal.hpp"

namespace orvane::sync {
namespace {

using nlohmann::json;

constexpr std::string_view kPushPath = "/rest/v1/rpc/orvane_sync_push";
constexpr std::string_view kListKeysPath = "/rest/v1/orvane_sync_list_keys";
constexpr auto kEpoch = static_cast<std::uint32_t>(kPushEpoch);


json row_json(const SealedOpRow& row) {
    return {{"device_id", row.device_id}, {"op_id", row.op_id},           {"list_id", row.list_id},
            {"epoch", row.epoch},         {"hlc", row.hlc},               {"ciphertext", row.ciphertext},
            {"sig", row.sig}};
}

// The key of the row's list: held, then read again from the account's keys
// once per push, then made and published by this computer.
std::expected<const vault::Key*, SyncError> key_for(StreamContext& ctx, std::string_view list, bool& fetched) {
    if (const vault::Key* key = ctx.keys.list_key(list, kEpoch)) return key;
    if (!fetched) {
        fetched = true;
        if (auto got = ctx.key_steps.fetch_list_keys(ctx.keys); !got) return std::unexpected(got.error());
        if (const vault::Key* key = ctx.keys.list_key(list, kEpoch)) return key;
    }
    if (auto published = publish_list_key(ctx, list); !published) return std::unexpected(published.error());
    if (const vault::Key* key = ctx.keys.list_key(list, kEpoch)) return key;
    return std::unexpected(SyncError::of(SyncError::Kind::KeyMissing));
}

// Signing is most of a row's sealing: a batch is sealed by a few threads at
// once while the one before it is on its way.
constexpr std::size_t kSealWorkers = 4;
constexpr std::size_t kRowsPerSealWorker = 32;

std::expected<json, SyncError> sealed_batch(StreamContext& ctx, const std::vector<db::PushOp>& batch, bool& fetched) {
    // The keys first, here: finding one may ask the server or publish it.
    std::vector<const vault::Key*> keys;
    std::vector<OutboxOp> ops;
    keys.reserve(batch.size());
    ops.reserve(batch.size());
    for (const db::PushOp& row : batch) {
        const std::string list = row.list_id.value_or(std::string(kGlobalList));
        auto key = key_for(ctx, list, fetched);
        if (!key) return std::unexpected(key.error());
        auto op = outbox_op_of(row);
        if (!op) return std::unexpected(SyncError::row("an outbox change of an unknown kind: " + row.entity));
        keys.push_back(*key);
        ops.push_back(std::move(*op));
    }
    std::vector<std::optional<base::Result<SealedOpRow, SealFailure>>> sealed(batch.size());
    auto seal_from = [&](std::size_t first, std::size_t step) {
        for (std::size_t i = first; i < ops.size(); i += step)
            sealed[i] = seal_and_sign_op(ops[i], *keys[i], ctx.keys.signing, ctx.keys.device_id);
    };
    const std::size_t workers =
        std::clamp<std::size_t>(batch.size() / kRowsPerSealWorker, 1,
                                std::min<std::size_t>(kSealWorkers, std::max(1u, std::thread::hardware_concurrency())));
    {
        std::vector<std::jthread> helpers;
        for (std::size_t n = 1; n < workers; ++n) {
            try {
                helpers.emplace_back(seal_from, n, workers);
            } catch (const std::system_error&) {
                // A thread the system refuses leaves its rows to this one.
                break;
            }
        }
        const std::size_t started = helpers.size() + 1;
        seal_from(0, workers);
        for (std::size_t n = started; n < workers; ++n) seal_from(n, workers);
    }
    json rows = json::array();
    for (auto& row : sealed) {
        if (!*row) return std::unexpected(SyncError::row((*row).error().message));
        rows.push_back(row_json(**row));
    }
    return rows;
}

// A refusal: a batch of several changes is halved for the next cycle. One
// edit (one item's rows of one clock with field rows among them, which the
// loader never splits) refused on its own counts an attempt on each of its
// rows and is parked at the limit; halving it again would send the same rows
// for ever.
SyncStep after_refusal(StreamContext& ctx, PushState& state, OutboxPushReport& report,
                       const std::vector<db::PushOp>& batch) {
    if (batch.size() > 1 && !one_edit(batch)) {
        state.batch_size = batch.size() / 2;
        ctx.log.warn("the server refused a batch: pushing half of it next",
                     {{"ops", batch.size()}, {"next", state.batch_size}});
        return {};
    }
    std::vector<std::string> ids;
    for (const db::PushOp& row : batch) ids.push_back(row.op_id);
    TRY(ctx.db.bump_outbox_attempts(ids));
    for (const db::PushOp& row : batch) {
        if (row.attempts + 1 < db::kPushAttemptLimit) continue;
        ++report.parked;
        ctx.log.warn("the server kept refusing an op: parked, not dropped",
                     {{"op_id", row.op_id}, {"entity", row.entity}, {"field", row.field.value_or("<snapshot>")}});
    }
    return {};
}

// Parks the one operation the server will never store; false when the batch
// does not hold it any more.
std::expected<bool, SyncError> park_over_cap(StreamContext& ctx, OutboxPushReport& report,
                                             const std::vector<db::PushOp>& batch, const std::string& op_id) {
    const auto row = std::ranges::find(batch, op_id, &db::PushOp::op_id);
    if (row == batch.end() || TRY(ctx.db.park_outbox_ops({op_id})) == 0) return false;
    ++report.parked;
    ctx.log.warn("the server will never store an op (a value over its cap): parked, not dropped",
                 {{"op_id", op_id}, {"entity", row->entity}, {"field", row->field.value_or("<snapshot>")}});
    return true;
}

// A batch on its way. The request holds its own copy of the rows.
struct Flying {
    std::vector<db::PushOp> batch;
    std::future<TransportAnswer> answer;
    std::size_t bytes = 0;  // of its sealed rows
};

// The batches accepted since the last acknowledgement, acknowledged together
// in one transaction; the work reads the rows, so the future is declared
// after them and waited for before they go.
struct Acking {
    std::vector<db::PushOp> rows;
    std::future<db::DbResult<std::int64_t>> acked;
};

// With no thread for it, it is sent when its answer is taken, and the next
// batch is read after that.
std::future<TransportAnswer> send_push(StreamContext& ctx, json ops) {
    return send_in_background(ctx.transport, {.method = "POST",
                                              .path = std::string(kPushPath),
                                              .bearer = &ctx.access_token,
                                              .body = json{{"p_ops", std::move(ops)}}});
}

std::future<db::DbResult<std::int64_t>> start_ack(StreamContext& ctx, const std::vector<db::PushOp>& rows) {
    auto ack = [&db = ctx.db, &rows] { return db.acknowledge_pushed_ops(rows); };
    try {
        return std::async(std::launch::async, ack);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, ack);
    }
}

}  // namespace

std::optional<std::string> over_cap_op(const json& answer, std::span<const db::PushOp> batch) {
    if (!answer.is_object()) return std::nullopt;
    auto reason = answer.find("reason");
    auto id = answer.find("op_id");
    if (reason == answer.end() || *reason != "too_big" || id == answer.end() || !id->is_string()) return std::nullopt;
    const auto& named = id->get_ref<const std::string&>();
    if (std::ranges::find(batch, named, &db::PushOp::op_id) == batch.end()) return std::nullopt;
    return named;
}

std::expected<void, TransportError> read_push_answer(const json& answer) {
    if (answer.is_object()) {
        auto ok = answer.find("ok");
        if (ok != answer.end() && ok->is_boolean() && !ok->get<bool>()) {
            auto reason = answer.find("reason");
            if (reason == answer.end() || !reason->is_string())
                return std::unexpected(malformed("push answered ok:false without a reason"));
            const auto& text = reason->get_ref<const std::string&>();
            if (text == "quota") return std::unexpected(TransportError{.kind = TransportKind::Quota});
            // Not the batch's fault: this computer's row is not the account's
            // (any more), which the cycle mends by registering it again.
            if (text == "unknown_device")
                return std::unexpected(TransportError{.kind = TransportKind::Refused, .detail = text});
            return std::unexpected(TransportError{.kind = TransportKind::Rejected, .detail = text});
        }
        auto inserted = answer.find("inserted");
        if (ok != answer.end() && ok->is_boolean() && inserted != answer.end() && inserted->is_array()) return {};
    }
    return std::unexpected(malformed("push answered " + std::string(value_kind(answer))));
}

namespace {

// One cycle's pushes as a small pipeline: the next batch read and sealed
// while those before it are on their way, the answers taken in the order the
// batches went, and the batches the server accepted acknowledged together:
// one acknowledgement at a time, each taking every batch accepted while the
// one before it was written. A slow disk so makes fewer, larger commits
// instead of holding the pushes up. The server numbers pushes in the order
// they reach it and takes an op id sent again as a repeat, so pushes on their
// way store the same whichever comes first, and rows accepted but not yet
// acknowledged when the program ends are sent again, as long as two rules
// hold, each kept in one place below: no two pushes on their way carry one
// row (read_next), and only a batch the server accepted leaves the outbox
// (accept). Order matters in one case, which the read keeps: a task waits
// while a list is on its way unanswered, so that no computer reads a task
// before the list it is in.
class PushPipeline {
public:
    PushPipeline(StreamContext& ctx, PushState& state, OutboxPushReport& report, std::int64_t cursor)
        : ctx_(ctx), state_(state), report_(report), cursor_(cursor) {}

    // Reads, seals and sends the next batch when there is room for it; true
    // when there is room for another still.
    bool send_next() {
        if (flying_.size() >= depth_ || not_ready_) return false;
        auto loaded = read_next(std::min({state_.batch_size, state_.size.rows, kPushBatchLimit}));
        if (!loaded) {
            not_ready_ = SyncError(std::move(loaded).error());
            return false;
        }
        if (loaded->empty()) return false;
        auto ops = sealed_batch(ctx_, *loaded, fetched_);
        if (!ops) {
            not_ready_ = ops.error();
            return false;
        }
        const std::size_t bytes = fit_sealed_batch(*loaded, *ops, state_.size);
        auto answer = send_push(ctx_, std::move(*ops));
        flying_.push_back(Flying{std::move(*loaded), std::move(answer), bytes});
        return flying_.size() < depth_;
    }

    // The next batch is on its way: the batches accepted so far are
    // acknowledged once the acknowledgement before them is written, waited
    // for only when too many accepted rows stand behind it. A failed
    // acknowledgement sends its batches again next cycle, which the backend
    // takes as repeats. The cycle's end when there is one.
    std::optional<SyncStep> acknowledge_accepted() {
        if (accepted_.empty()) return std::nullopt;
        if (acking_ && !ack_written() && accepted_.size() < kAcceptedBacklog) return std::nullopt;
        auto before = settle_ack();
        if (!before) return end(before.error());
        acknowledge();
        // Nothing left the outbox: what is read next could be the same rows.
        if (!*before) {
            drain();
            return SyncStep{};
        }
        return std::nullopt;
    }

    bool idle() const { return flying_.empty(); }

    // Nothing on its way: the cycle ends, unless rows accepted or being
    // acknowledged cut the last read to nothing; then it reads again after
    // their acknowledgement.
    std::optional<SyncStep> when_idle() {
        if (not_ready_) return end(std::move(*not_ready_));
        const bool cut = acking_.has_value() || !accepted_.empty();
        auto settled = settle_ack();
        if (!settled) return end(settled.error());
        bool freed = *settled;
        if (!accepted_.empty()) {
            acknowledge();
            auto last = settle_ack();
            if (!last) return SyncStep(std::unexpected(last.error()));
            freed = freed || *last;
        }
        if (!cut || !freed) return SyncStep{};
        return std::nullopt;
    }

    // The answer to the oldest push on its way.
    std::optional<SyncStep> take_answer() {
        Flying done = std::move(flying_.front());
        flying_.pop_front();
        auto answer = done.answer.get();
        if (!answer) {
            if (refused_for_size(answer.error())) return too_large(done);
            // Any other request refused as sent is a refused batch: halved,
            // and one change refused alone is parked.
            if (answer.error().kind == TransportKind::Rejected) {
                static_cast<void>(settle_ack());
                if (auto kept = after_refusal(ctx_, state_, report_, done.batch); !kept) return end(kept.error());
            }
            return end(SyncError::transport(std::move(answer.error())));
        }
        if (auto verdict = read_push_answer(*answer); !verdict) {
            if (refused_for_size(verdict.error())) return too_large(done);
            return refused(done, *answer, verdict.error());
        }
        if (push_answer_went_back(*answer, cursor_)) {
            accept(std::move(done.batch));
            return end(note_server_restored(ctx_.db, "account", cursor_, ctx_.log));
        }
        accept(std::move(done.batch));
        state_.batch_size = kPushBatchLimit;
        state_.size.split_items = false;
        depth_ = kPushesInFlight;
        // A batch the loader ended early before a clock group does not mean
        // the outbox is empty: go on until a load comes back empty, or a
        // first sync would move one short batch per cycle.
        return std::nullopt;
    }

    // A failure is reported once the pushes on their way are settled, whose
    // rows leave too where they were accepted.
    SyncStep end(SyncError e) {
        drain();
        return std::unexpected(std::move(e));
    }

private:
    // Refused for its size: once the others on their way are settled, its
    // rows go again at once in smaller pushes, one at a time. No failure and
    // no attempt counts; only a row too large alone is parked, as the server
    // will never take it.
    std::optional<SyncStep> too_large(Flying& done) {
        drain();
        depth_ = 1;
        if (shrink_after_size_refusal(state_.size, done.batch, done.bytes)) {
            ctx_.log.info("the server refused a push as too large: sending it in smaller pushes",
                          {{"ops", done.batch.size()}, {"bytes", done.bytes}, {"next", state_.size.rows}});
            return std::nullopt;
        }
        auto parked = park_over_cap(ctx_, report_, done.batch, done.batch.front().op_id);
        if (!parked) return end(parked.error());
        return std::nullopt;
    }

    std::optional<SyncStep> refused(Flying& done, const json& answer, TransportError why) {
        // The attempts are written after the acknowledgement under way, not beside it.
        static_cast<void>(settle_ack());
        if (auto big = over_cap_op(answer, done.batch)) {
            auto parked = park_over_cap(ctx_, report_, done.batch, *big);
            if (!parked) return end(parked.error());
            // The rest of the batch is read again without it.
            if (*parked) {
                depth_ = 1;
                return std::nullopt;
            }
        }
        if (why.kind == TransportKind::Rejected)
            if (auto kept = after_refusal(ctx_, state_, report_, done.batch); !kept) return end(kept.error());
        return end(SyncError::transport(std::move(why)));
    }

    // A batch read ahead leaves out the rows of every batch before it not yet
    // acknowledged, whose acknowledgements move the bases it would carry: so
    // no two pushes on their way carry one row.
    db::DbResult<std::vector<db::PushOp>> read_next(std::uint64_t limit) {
        db::BatchesAhead ahead;
        for (const Flying& f : flying_) ahead.add_unanswered(f.batch);
        ahead.add(accepted_);
        if (acking_) ahead.add(acking_->rows);
        return ahead.op_ids.empty() ? ctx_.db.outbox_batch(std::nullopt, limit, state_.size.split_items)
                                    : ctx_.db.outbox_batch_after(std::nullopt, limit, ahead, state_.size.split_items);
    }

    // Only a batch the server accepted leaves the outbox: this is the one way
    // a batch reaches an acknowledgement.
    void accept(std::vector<db::PushOp> batch) {
        if (accepted_.empty()) accepted_ = std::move(batch);
        else std::ranges::move(batch, std::back_inserter(accepted_));
    }

    void acknowledge() {
        acking_.emplace(Acking{std::move(accepted_), {}});
        accepted_.clear();
        acking_->acked = start_ack(ctx_, acking_->rows);
    }

    bool ack_written() const {
        return acking_->acked.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
    }

    // Waits for the acknowledgement under way; false when it let nothing go.
    std::expected<bool, SyncError> settle_ack() {
        if (!acking_) return true;
        auto acked = acking_->acked.get();
        const std::size_t rows = acking_->rows.size();
        acking_.reset();
        if (!acked) return std::unexpected(std::move(acked).error());
        report_.pushed += rows;
        return *acked > 0;
    }

    // Waits for every push still on its way, then acknowledges those accepted.
    void drain() {
        while (!flying_.empty()) {
            Flying f = std::move(flying_.front());
            flying_.pop_front();
            if (auto answer = f.answer.get(); answer && read_push_answer(*answer)) accept(std::move(f.batch));
        }
        static_cast<void>(settle_ack());
        if (accepted_.empty()) return;
        acknowledge();
        static_cast<void>(settle_ack());
    }

    StreamContext& ctx_;
    PushState& state_;
    OutboxPushReport& report_;
    // The last seq this computer pulled of the account's stream.
    const std::int64_t cursor_;
    bool fetched_ = false;
    std::optional<Acking> acking_;
    // Accepted since the acknowledgement under way began, in push order.
    std::vector<db::PushOp> accepted_;
    std::deque<Flying> flying_;
    // A failure reading or sealing the next batch waits until those on their
    // way are settled.
    std::optional<SyncError> not_ready_;
    // One push until the server accepted one: a cycle that meets a refusal or
    // a server it cannot reach sends one batch, as a halved batch must go alone.
    std::size_t depth_ = 1;
};

}  // namespace

SyncStep push_outbox(StreamContext& ctx, PushState& state, OutboxPushReport& report) {
    PushPipeline push(ctx, state, report, TRY(ctx.db.sync_cursor()));
    for (;;) {
        if (ctx.is_halted()) return push.end(SyncError::of(SyncError::Kind::Stopped));
        if (push.send_next()) continue;
        if (auto over = push.acknowledge_accepted()) return std::move(*over);
        if (auto over = push.idle() ? push.when_idle() : push.take_answer()) return std::move(*over);
    }
}

SyncStep publish_list_key(StreamContext& ctx, std::string_view list) {
    auto made = ctx.key_steps.create_list_key(list, kEpoch);
    if (!made) return std::unexpected(made.error());
    const json row = list_key_row_to_json(
        {std::string(ctx.user_id), std::string(list), kPushEpoch, made->wrapped, std::nullopt, ctx.keys.device_id});
    auto sent = ctx.transport.send_with_session_retry({.method = "POST", .path = std::string(kListKeysPath),
                                                       .bearer = &ctx.access_token, .body = row,
                                                       .prefer = "return=minimal"});
    std::string wrapped = made->wrapped;
    if (!sent) {
        if (sent.error().status != 409)
            return std::unexpected(
                SyncError::transport(classify_backend_response(kListKeysPath, sent.error(), ctx.transport.log())));
        // Another computer of the account stored this list's key first.
        auto theirs = ctx.transport.send_backend_request(
            {.method = "GET",
             .path = std::string(kListKeysPath) + "?" + eq_filter("list_id", list) + "&epoch=eq.1&select=*",
             .bearer = &ctx.access_token});
        if (!theirs) return std::unexpected(SyncError::transport(std::move(theirs.error())));
        auto rows = expect_rows(*theirs);
        if (!rows) return std::unexpected(SyncError::transport(std::move(rows.error())));
        if ((*rows)->empty())
            return std::unexpected(SyncError::transport(
                malformed("the list key of " + std::string(list) + " the server refused to replace is not there")));
        const json& first = (*rows)->front();
        auto w = first.find("wrapped");
        if (!first.is_object() || w == first.end() || !w->is_string())
            return std::unexpected(SyncError::transport(malformed("a list key row without its wrapped key")));
        auto by = first.find("created_by");
        ctx.log.info("another computer made this list's key first: taking it",
                     {{"list_id", list},
                      {"created_by", by != first.end() && by->is_string() ? by->get<std::string>() : "?"}});
        wrapped = w->get<std::string>();
    }
    auto adopted = ctx.key_steps.adopt_list_key(list, kEpoch, wrapped);
    if (!adopted) return std::unexpected(adopted.error());
    ctx.keys.open.list_keys.insert_or_assign(std::pair{std::string(list), kEpoch}, std::move(*adopted));
    return {};
}

}  // namespace orvane::sync
