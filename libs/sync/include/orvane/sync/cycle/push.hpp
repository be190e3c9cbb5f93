// The push of this computer's own changes: outbox batches in clock order,
// sealed and signed under their lists' keys, sent to the backend, and taken
// out of the outbox only once the backend accepted them. A refused batch is
// sent at half its size next time, one refused for its size at once in
// smaller pushes; a change refused alone three times, or one the server says
// it will never store, is parked (kept, not pushed) until the next set-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/sync/cycle/push_size.hpp"
#include "orvane/sync/cycle/stream_context.hpp"

namespace orvane::sync {

// Pushes on their way at once: the server takes one while the next ones travel
// and are parsed, so it never waits for this computer to read and seal.
inline constexpr std::size_t kPushesInFlight = 3;
// Accepted rows that may wait behind an acknowledgement still being written
// before the pushes wait for it too: enough to ride out a disk that stalls
// for seconds, few enough that reading past them stays cheap.
inline constexpr std::size_t kAcceptedBacklog = 40 * kPushBatchLimit;

// Outlives a cycle: a size lowered by a refusal carries over until a batch
// is accepted; one lowered for the server's size limits stays.
struct PushState {
    std::uint64_t batch_size = kPushBatchLimit;
    PushSize size;
};

struct OutboxPushReport {
    std::uint64_t pushed = 0;
    std::uint64_t parked = 0;
};

using SyncStep = std::expected<void, SyncError>;

SyncStep push_outbox(StreamContext& ctx, PushState& state, OutboxPushReport& report);

// Makes and publishes the epoch-1 key of `list` (a list id or "global"), or
// takes the one another computer of the account published first.
SyncStep publish_list_key(StreamContext& ctx, std::string_view list);

// The push answer's verdict: nothing when accepted.
std::expected<void, TransportError> read_push_answer(const nlohmann::json& answer);

// The operation of `batch` that a refusal names as holding a value over what
// the server stores. It will never be taken: parked at once, the rest goes on.
std::optional<std::string> over_cap_op(const nlohmann::json& answer, std::span<const db::PushOp> batch);

}  // namespace orvane::sync
