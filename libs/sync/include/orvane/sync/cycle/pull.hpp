// The pull of what the account's other computers pushed: pages after the
// stored cursor, each row checked against its writer and opened under its
// list's key, each page applied with its cursor in one transaction. The next
// page is fetched, checked and opened while the current one is applied. Rows that
// may pass later (a writer or list key this computer does not know yet)
// stop the pull before them, with the cursor left there.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <vector>

#include "orvane/sync/cycle/stream_context.hpp"
#include "orvane/sync/cycle/push.hpp"

namespace orvane::sync {

inline constexpr std::uint32_t kPullPageSize = 2000;
// A page this long may have more behind it (servers cap pages below the ask).
inline constexpr std::size_t kPullMorePages = 500;
// So may a page whose ciphertexts come to this many bytes: a server also ends a page by its
// bytes, never below this.
inline constexpr std::size_t kPullMoreBytes = 1024 * 1024;

struct OwnPullReport {
    std::uint64_t pulled = 0;              // rows kept after the cursor filter and the group trim
    std::uint64_t echoed = 0;              // this computer's own rows among those opened
    std::uint64_t skipped_sig = 0;         // bad signature or revoked writer
    std::uint64_t skipped_unreadable = 0;  // malformed, unopenable or unreadable
    std::uint64_t applied = 0;
    std::uint64_t refused = 0;             // the database refused them: kept to try again
    bool touched = false;                  // a page changed local data
    // Why the pull stopped before a row to be tried again later.
    std::optional<RowFault> held;
};

// After each applied page: whether the pull started from nothing, the rows
// handed on so far in this pull, whether the page changed local data.
using PullProgressFn = std::function<void(bool catching_up, std::uint64_t rows_so_far, bool changed)>;

// Ends with KeyMissing when a row is held, NeedsUpdate for a payload of a
// newer format (nothing of that page applied), Stopped on a halt, and
// ServerRestored (marked) when the server's counter is below the cursor.
SyncStep pull_operations(StreamContext& ctx, OwnPullReport& report, const PullProgressFn& progress = {});

// A page of the account's stream with the stream's counter as the server
// answered it; a server too old to give the counter gives the rows alone.
struct SyncPage {
    std::vector<PulledRow> rows;
    std::optional<std::int64_t> head;
};

std::expected<SyncPage, TransportError> fetch_sync_page(Transport& transport, const base::SecretString& token,
                                                        std::int64_t cursor, std::uint32_t limit);

}  // namespace orvane::sync
