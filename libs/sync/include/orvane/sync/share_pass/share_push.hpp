// The push of one share stream: this computer's queued changes of the shared
// list or group, sealed under the stream's key, signed with this computer's
// device key, sent in pushes of at most 200 rows and about a mebibyte, up to
// three on their way at once; one the server refuses for its size goes again
// at once in smaller pushes. Only what the server says it holds leaves the
// outbox. Blocks; the caller's thread.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/log.hpp"
#include "orvane/db/share/share_records.hpp"
#include "orvane/db/sync/push_ops.hpp"
#include "orvane/sync/cycle/push_size.hpp"
#include "orvane/sync/share_store/share_cache.hpp"
#include "orvane/sync/share_pass/share_session.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

inline constexpr std::size_t kSharePushBatch = 200;

struct SharePushReport {
    std::uint64_t pushed = 0;
    bool refused = false;  // the server refused; the operations wait
};

// `under_way` is called once, when the server holds a page of the members'
// pull and more is on its way. `size` is lowered where the server refused a
// push for its size.
std::expected<SharePushReport, SyncError> push_stream(const ShareSession& session, share_store::ShareCache& cache,
                                                      const db::ShareState& state, const base::Logger& log,
                                                      PushSize& size, const std::function<void()>& under_way = {});

// Many streams' pushes in one call: at most this many streams (each push
// locks its stream and counts its quota, some tens of milliseconds) and
// rows, the server's bound for one push.
inline constexpr std::size_t kPushStreamsTogether = 20;
inline constexpr std::size_t kPushRowsTogether = 1000;

// The pushes of many streams together, many streams to a call, round after
// round for as long as each stream's answer is the plain one (every row sent
// held); the rows pushed. A stream whose answer is any other, whose call
// was refused whole, or that would go alone, is left for its own `push_stream`, which
// settles it as it settles any push; one with nothing queued costs that no
// request. Fails as `push_stream` fails, and on a restored server.
std::expected<std::uint64_t, SyncError> push_streams_together(const ShareSession& session,
                                                              share_store::ShareCache& cache,
                                                              std::span<const db::ShareState> states,
                                                              const base::Logger& log, const PushSize& size);

// The operations of the batch that the answer's "inserted" lists, in batch
// order; the answer must be an object with an "inserted" array of texts.
std::expected<std::vector<db::PushOp>, TransportError> stored_part(std::span<const db::PushOp> batch,
                                                                   const nlohmann::json& answer);

}  // namespace orvane::sync
