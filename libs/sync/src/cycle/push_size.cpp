/*
 * Keeps a push within the size the server takes. A sealed batch is measured row by row and cut so
 * that the rows and their sealed forms stay in step, if possible without splitting an item's edit.
 * When the server refuses a push for its size, the limits in the caller's PushSize drop to half of
 * what was refused, and the next cut works from those.
 */
#include "orvane/sync/cycle/push_size.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace orvane::sync {

bool refused_for_size(const TransportError& e) {
    return e.kind == TransportKind::Rejected && (e.status == 413 || e.detail == "too many operations in one push");
}

// An estimate, without serializing: {"a":"xyz"} counts 2 + 1 + 6 + 3 = 12 bytes, where the text
// itself has 11.
std::size_t sealed_row_bytes(const nlohmann::json& row) {
    // Quotes, colon and comma around each member; numbers count as their widest.
    std::size_t n = 2;
    for (const auto& [key, value] : row.items())
        n += key.size() + 6 + (value.is_string() ? value.get_ref<const std::string&>().size() : 20);
    return n;
}

bool one_edit(std::span<const db::PushOp> batch) {
    if (batch.empty()) return false;
    const db::PushOp& first = batch.front();
    return std::ranges::all_of(batch, [&](const db::PushOp& row) {
               return row.hlc == first.hlc && row.entity == first.entity && row.entity_id == first.entity_id;
           }) &&
           std::ranges::any_of(batch, [](const db::PushOp& row) { return row.field.has_value(); });
}

// Needs one entry of row_bytes for each row of the batch. A batch with rows gets at least 1, even
// when its first complete edit alone is over size.bytes, so a push can always move on.
std::size_t rows_that_fit(std::span<const db::PushOp> batch, std::span<const std::size_t> row_bytes,
                          const PushSize& size) {
    const std::size_t n = batch.size();
    // The last place each item's rows of one clock appear: a cut before it
    // would send the item's edit in halves.
    using Key = std::tuple<const std::string*, const std::string*, const std::string*>;
    auto key_of = [](const db::PushOp& op) { return Key{&op.hlc, &op.entity, &op.entity_id}; };
    auto less = [](const Key& a, const Key& b) {
        return std::tie(*std::get<0>(a), *std::get<1>(a), *std::get<2>(a)) <
               std::tie(*std::get<0>(b), *std::get<1>(b), *std::get<2>(b));
    };
    std::map<Key, std::size_t, decltype(less)> last(less);
    for (std::size_t i = 0; i < n; ++i) last[key_of(batch[i])] = i;
    std::size_t fit = 0;
    std::size_t bytes = 0;
    // Rows of items A, B, A, C under one clock have their last places at 2, 1, 2, 3. Reach stands
    // at 2 from the first row on, so the batch may end after 3 or 4 rows, not after 1 or 2.
    std::size_t reach = 0;
    for (std::size_t i = 0; i < n && (fit == 0 || bytes <= size.bytes); ++i) {
        bytes += row_bytes[i];
        reach = std::max(reach, size.split_items ? i : last[key_of(batch[i])]);
        // A place the batch may end: every row before it complete.
        if (reach == i && (fit == 0 || bytes <= size.bytes)) fit = i + 1;
    }
    return fit;
}

std::size_t fit_sealed_batch(std::vector<db::PushOp>& batch, nlohmann::json& sealed, const PushSize& size) {
    std::vector<std::size_t> bytes;
    bytes.reserve(sealed.size());
    for (const auto& row : sealed) bytes.push_back(sealed_row_bytes(row));
    const std::size_t keep = rows_that_fit(batch, bytes, size);
    // Both lists are cut to the same count, since row i of one belongs to row i of the other.
    batch.resize(keep);
    sealed.erase(sealed.begin() + static_cast<std::ptrdiff_t>(keep), sealed.end());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < keep; ++i) kept += bytes[i];
    return kept;
}

bool shrink_after_size_refusal(PushSize& size, std::span<const db::PushOp> batch, std::size_t bytes) {
    if (batch.size() < 2) return false;
    // A refused batch of 5 rows and 900 bytes leaves limits of 2 rows and 450 bytes. The floor of
    // 1 keeps either limit from reaching zero.
    size.rows = std::max<std::uint64_t>(1, batch.size() / 2);
    size.bytes = std::max<std::size_t>(1, bytes / 2);
    // Without this, rows_that_fit would answer the whole edit again however small the byte limit
    // became.
    if (one_edit(batch)) size.split_items = true;
    return true;
}

}  // namespace orvane::sync
