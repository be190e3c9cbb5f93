// How much one push carries, for the account's own push and the share push
// alike: at most 200 rows and about a mebibyte of sealed rows. A request the
// server refuses for its size lowers both for as long as the program runs;
// the size is this program's choice, never a fault of the rows, so the rows
// go again smaller at once and no attempt is counted. Plain values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/db/sync/push_ops.hpp"
#include "orvane/sync/transport/transport.hpp"

namespace orvane::sync {

inline constexpr std::uint64_t kPushBatchLimit = 200;
// Three pushes on their way at once stay well within what the server holds
// of one account's bodies.
inline constexpr std::size_t kPushBodyBytes = 1024 * 1024;

struct PushSize {
    std::uint64_t rows = kPushBatchLimit;
    std::size_t bytes = kPushBodyBytes;
    // The server refused one item's edit as too large: its rows may go apart
    // until a push is accepted.
    bool split_items = false;
};

// A refusal of a request for its size alone: too many operations, or a body
// over what the server takes.
bool refused_for_size(const TransportError& e);

// What one sealed row adds to a push's body.
std::size_t sealed_row_bytes(const nlohmann::json& row);

// One item's rows of one clock, among them field rows: the loader never
// splits them unless told to.
bool one_edit(std::span<const db::PushOp> batch);

// How many leading rows of a sealed batch to send: as many as fit the size's
// bytes, cut only where the loader could have ended the batch (between
// clocks, or between the items of one clock), and at least up to the first
// such place, so that rows too large together still go, alone.
std::size_t rows_that_fit(std::span<const db::PushOp> batch, std::span<const std::size_t> row_bytes,
                          const PushSize& size);

// Cuts a sealed batch (its rows and their sealed forms) to what fits the
// size; the rows left out stay queued for the next push. The bytes kept.
std::size_t fit_sealed_batch(std::vector<db::PushOp>& batch, nlohmann::json& sealed, const PushSize& size);

// After `rows` rows of `bytes` were refused for their size: the next push is
// smaller. False when nothing smaller can go (one row alone).
bool shrink_after_size_refusal(PushSize& size, std::span<const db::PushOp> batch, std::size_t bytes);

}  // namespace orvane::sync
